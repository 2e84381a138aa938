/*
 * Writes a PNG picture and a tab-order text file for each window of the application into the
 * folder named by TAV_SCREENSHOTS, and skips when it is unset. Its single test walks the program
 * as a user would. It first shows the first-administrator window before any data exists. Then
 * llenar fills a small laboratory, the admin logs in, and each menu window is opened in turn.
 * Modal windows are pictured by onModal handlers that are set before the call that opens them;
 * each handler saves and then unloads its window. Modeless windows are pictured directly. The run
 * ends by logging in as the role-2 user pedro and leaving the system.
 */
#include "dobles.h"

#include "app/registro.h"

#include "app/form4.h"
#include "app/form7.h"
#include "app/fprimeradministrador.h"
#include "app/frmsplash.h"
#include "app/mdiform1.h"
#include "app/salida.h"
#include "masterdata/fbuscararticulo.h"
#include "masterdata/fbuscarcliente.h"
#include "masterdata/form3.h"
#include "masterdata/form30.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "masterdata/fseguro.h"
#include "masterdata/fsegurosprecios.h"
#include "shared/paneles.h"
#include "shared/reglas/funciones.h"
#include "shared/semaforo.h"
#include "shell/cumples.h"
#include "shell/fcambiocontrasena.h"
#include "shell/fdatos.h"
#include "shell/festadistico.h"
#include "shell/form1.h"
#include "shell/form11.h"
#include "shell/form342.h"
#include "shell/form38.h"
#include "shell/frmbackup.h"
#include "support/fixedclock.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTextStream>

// Pictures of every window as a user sees it, with a few rows in each, for looking over the layouts.
// Runs only when TAV_SCREENSHOTS names the folder to write the PNG files into.
class TstCapturas : public QObject {
    Q_OBJECT

    QString carpeta;

    // processEvents runs first, so queued layout and paint events reach the window before grab
    // renders it.
    void guardar(QWidget* w, const QString& nombre) {
        QApplication::processEvents();
        QVERIFY(w->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
        // The tab order beside the picture: each stop's name and place.
        QFile orden(QDir(carpeta).filePath(nombre + QStringLiteral(".tab.txt")));
        QVERIFY(orden.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&orden);
        // Walks the focus chain from the widget after w until it comes back to w or reaches null.
        // A stop is written only if it lies inside w, takes focus by Tab and would be shown along
        // with w. Each one becomes a line "name ClassName x,y", with x,y measured from w's
        // top-left corner and " disabled" appended when the widget is disabled.
        for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
            if (!w->isAncestorOf(n) || !(n->focusPolicy() & Qt::TabFocus) || !n->isVisibleTo(w))
                continue;
            const QPoint at = n->mapTo(w, QPoint(0, 0));
            out << n->objectName() << ' ' << n->metaObject()->className() << ' ' << at.x() << ',' << at.y()
                << (n->isEnabled() ? "" : " disabled") << '\n';
        }
    }

    // Adds two employees: the default one, and pedro with role 2 and module 1. pedro logs in once
    // the admin session has closed.
    static void llenar() {
        tavtest::addEmployee();
        tavtest::addEmployee({.usuario = QStringLiteral("pedro"),
                              .password = QStringLiteral("bata blanca"),
                              .rol = 2,
                              .modulos = {1},
                              .nombre = QStringLiteral("Pedro"),
                              .apellido = QStringLiteral("Hernandez Castillo")});
        tav::data::exec(QStringLiteral("INSERT INTO datos (nombre_lab, eslogan_lab, rtn_lab, direccion_lab, "
                                       "telefono_lab, fax_lab, correo_lab) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("Laboratorio Clinico San Rafael"), QStringLiteral("Su salud primero"),
                         QStringLiteral("08011999123456"), QStringLiteral("Barrio El Centro, 3a calle"),
                         QStringLiteral("2234-5678"), QStringLiteral("2234-5679"),
                         QStringLiteral("info@sanrafael.hn")});
        addInsurer(1, QStringLiteral("Seguros Atlantida"));
        addInsurer(2, QStringLiteral("Pan American Life"));
        const qint64 hema = tavtest::addExamType(QStringLiteral("Hematologia"));
        const qint64 quim = tavtest::addExamType(QStringLiteral("Quimica Sanguinea"));
        QList<qint64> examenes;
        const QStringList nombres = {
            QStringLiteral("Hemograma completo"), QStringLiteral("Glucosa en ayunas"),
            QStringLiteral("Colesterol total"),   QStringLiteral("Trigliceridos"),
            QStringLiteral("Acido urico"),        QStringLiteral("Creatinina")};
        // The first exam is Hematologia and the other five are Quimica Sanguinea. Prices rise by
        // 35 from 120, so Creatinina (i = 5) costs 295.
        for (int i = 0; i < nombres.size(); ++i)
            examenes << tavtest::addExam(
                {.tipo = i == 0 ? hema : quim, .examen = nombres[i], .precio = 120.0 + 35 * i});
        // Only insurer 1 gets prices: 110 for Hemograma completo and 80 for Glucosa en ayunas.
        addInsurerPrice(1, examenes[0], 110);
        addInsurerPrice(1, examenes[1], 80);
        const QStringList pn = {QStringLiteral("Maria Jose"), QStringLiteral("Carlos Alberto"),
                                QStringLiteral("Ana Lucia"),  QStringLiteral("Jose Manuel"),
                                QStringLiteral("Rosa Elena"), QStringLiteral("Luis Fernando")};
        const QStringList pa = {QStringLiteral("Rodriguez Mejia"), QStringLiteral("Martinez Flores"),
                                QStringLiteral("Lopez Zelaya"),    QStringLiteral("Hernandez Paz"),
                                QStringLiteral("Garcia Banegas"),  QStringLiteral("Diaz Ordonez")};
        // For patient i, sex alternates starting with Femenino, and the birth date is
        // 19(60+5i)-08-1i, so patient 5 is born 1985-08-15. The insurer is i % 3, giving 0, 1, 2,
        // 0, 1, 2. Each patient gets one invoice dated 2014-08-10, -09 or -08 by i % 3, billing
        // exam i once and exam (i + 2) % 6 twice.
        for (int i = 0; i < pn.size(); ++i) {
            const qint64 p =
                tavtest::addPatient({.nombre = pn[i],
                                     .apellido = pa[i],
                                     .sexo = i % 2 ? QStringLiteral("Masculino") : QStringLiteral("Femenino"),
                                     .fechaNacimiento = QStringLiteral("19%1-08-1%2").arg(60 + i * 5).arg(i),
                                     .seguro = i % 3});
            tavtest::addInvoice(
                {.paciente = p,
                 .fecha = QStringLiteral("2014-08-%1").arg(10 - i % 3, 2, 10, QLatin1Char('0')),
                 .lineas = {{.examen = examenes[i]}, {.examen = examenes[(i + 2) % 6], .cantidad = 2}}});
        }
        tav::data::exec(QStringLiteral("INSERT INTO doctores (nombre_doctor, apellido_doctor, porsentaje, "
                                       "dir_doctor, tel_doctor) VALUES (?, ?, 10, ?, ?)"),
                        {QStringLiteral("Roberto"), QStringLiteral("Aguilar"), QStringLiteral("Col. Palmira"),
                         QStringLiteral("9988-7766")});
        tav::data::exec(
            QStringLiteral("INSERT INTO respaldos (fecha_res, usuario) VALUES ('2014-08-01', 'admin')"));
    }

    // The handler is set before abrir is called, because the window opens inside abrir. The
    // handler pictures and unloads the window, and processDeletes afterwards handles the pending
    // deletions.
    template <class T> void modal(Entorno& e, const QString& nombre, const std::function<void()>& abrir) {
        e.forms.onModal<T>([&](T& w) {
            guardar(&w, nombre);
            w.unload();
        });
        abrir();
        tavtest::processDeletes();
    }

private slots:
    void savesAPictureOfEachWindow() {
        carpeta = qEnvironmentVariable("TAV_SCREENSHOTS");
        if (carpeta.isEmpty())
            QSKIP("set TAV_SCREENSHOTS to a folder to take the pictures");
        QDir().mkpath(carpeta);
        Entorno e;
        registrarventanas();
        // The fixed clock, installed by the scope, keeps each date the windows show the same from
        // run to run.
        tavtest::FixedClock clock;
        tavtest::ClockScope scope{clock};

        // Pictured before llenar has added any employee.
        tav::forms::get<FPrimerAdministrador>().showModeless();
        guardar(&tav::forms::get<FPrimerAdministrador>(), QStringLiteral("FPrimerAdministrador"));
        tav::forms::unload<FPrimerAdministrador>();
        tavtest::processDeletes();

        llenar();
        tav::forms::get<frmSplash>().showModeless();
        guardar(&tav::forms::get<frmSplash>(), QStringLiteral("frmSplash"));
        tav::forms::unload<frmSplash>();
        tavtest::processDeletes();

        Form7& login = tav::forms::get<Form7>();
        login.showModeless();
        // This picture is taken with only the user name typed, before the password.
        tavtest::typeText(login.Text1, QStringLiteral("admin"));
        guardar(&login, QStringLiteral("Form7"));
        tavtest::typeText(login.Text2, QStringLiteral("clave"));
        QTest::mouseClick(login.Command1, Qt::LeftButton);
        tavtest::processDeletes();
        MDIForm1& mdi = tav::forms::get<MDIForm1>();
        // A fixed size keeps the main-window pictures the same size from one run to the next.
        mdi.resize(1280, 960);
        guardar(&mdi, QStringLiteral("MDIForm1-admin"));

        // paci_Click opens Form5 inside the main window, so both the main window and Form5 are
        // pictured.
        mdi.paci_Click();
        guardar(&mdi, QStringLiteral("MDIForm1-Form5"));
        guardar(&tav::forms::get<Form5>(), QStringLiteral("Form5"));
        mdi.exa_Click();
        guardar(&tav::forms::get<Form6>(), QStringLiteral("Form6"));
        // Form3 opens modally from Form6's Command1.
        modal<Form3>(e, QStringLiteral("Form3"), [] { tav::forms::get<Form6>().Command1_Click(); });
        mdi.emple_Click();
        guardar(&tav::forms::get<Form1>(), QStringLiteral("Form1"));
        guardar(&mdi, QStringLiteral("MDIForm1-Form1"));

        modal<Fseguro>(e, QStringLiteral("Fseguro"), [&] { mdi.Contseg_Click(); });
        // setCurrentIndex alone emits no activated signal, which Qt sends only for a user's
        // choice. So it is emitted by hand, letting the window react to entry 1 as it would to a
        // user before the picture is taken.
        e.forms.onModal<FSegurosPrecios>([&](FSegurosPrecios& w) {
            w.Combo1->setCurrentIndex(1);
            emit w.Combo1->activated(1);
            guardar(&w, QStringLiteral("FSegurosPrecios"));
            w.unload();
        });
        mdi.PRESEG_Click();
        modal<FcambioContrasena>(e, QStringLiteral("FcambioContrasena"), [&] { mdi.contra_Click(); });
        modal<FDatos>(e, QStringLiteral("FDatos"), [&] { mdi.dat_Click(); });
        modal<frmBackup>(e, QStringLiteral("frmBackup"), [&] { mdi.respaldo_Click(); });
        modal<Form38>(e, QStringLiteral("Form38"), [&] { mdi.rer_Click(); });
        // Entry 7 is chosen and Command1 clicked before the picture, so the picture shows what
        // that choice produces.
        e.forms.onModal<cumples>([&](cumples& w) {
            w.Combo1->setCurrentIndex(7);
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            guardar(&w, QStringLiteral("cumples"));
            w.unload();
        });
        mdi.cumple_Click();
        e.forms.onModal<FESTADISTICO>([&](FESTADISTICO& w) {
            // The date is set to 1 August 2014, before the invoice dates llenar wrote (8 to 10
            // August), and Command1 is clicked before the picture.
            w.DT1->setDate(QDate(2014, 8, 1));
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            guardar(&w, QStringLiteral("FESTADISTICO"));
            w.unload();
        });
        mdi.repexamas_Click();
        modal<Form30>(e, QStringLiteral("Form30"), [&] { mdi.repexpa_Click(); });
        // Form11 is opened modally by a direct call rather than from a menu.
        modal<Form11>(e, QStringLiteral("Form11"), [] { tav::forms::get<Form11>().showModal(); });
        modal<semaforo>(e, QStringLiteral("semaforo"), [] { funciones::mostrarsemaforo(); });

        // Form342 opens modeless, so it is pictured and unloaded here without a handler.
        mdi.modifval_Click();
        guardar(&tav::forms::get<Form342>(), QStringLiteral("Form342"));
        tav::forms::unload<Form342>();

        FBuscarCliente& bc = tav::forms::get<FBuscarCliente>();
        bc.showModeless();
        guardar(&bc, QStringLiteral("FBuscarCliente"));
        tav::forms::unload<FBuscarCliente>();
        // The article search takes its insurer from the invoice double. Insurer 1 is the only one
        // llenar gave prices to, and the double is unloaded right after the search.
        tav::forms::get<DobleFactura3>().varseg() = 1;
        FBuscarArticulo& ba = tav::forms::get<FBuscarArticulo>();
        ba.showModeless();
        guardar(&ba, QStringLiteral("FBuscarArticulo"));
        tav::forms::unload<FBuscarArticulo>();
        tav::forms::unload<DobleFactura3>();
        tavtest::processDeletes();

        // The list opens a print preview as a top-level window; each visible preview found is
        // pictured and closed.
        mdi.lista_Click();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintPreviewDialog*>(w) && w->isVisible()) {
                guardar(w, QStringLiteral("preview"));
                w->close();
            }

        e.dialogs.clearShown();
        // After logout, pedro (role 2) logs in, so the main window and Form4 are pictured as that
        // role sees them.
        mdi.cerrarsesion();
        tavtest::processDeletes();
        Form7& login2 = tav::forms::get<Form7>();
        login2.showModeless();
        tavtest::typeText(login2.Text1, QStringLiteral("pedro"));
        tavtest::typeText(login2.Text2, QStringLiteral("bata blanca"));
        QTest::mouseClick(login2.Command1, Qt::LeftButton);
        tavtest::processDeletes();
        MDIForm1& mdi2 = tav::forms::get<MDIForm1>();
        mdi2.resize(1280, 960);
        guardar(&mdi2, QStringLiteral("MDIForm1-rol2"));
        guardar(&tav::forms::get<Form4>(), QStringLiteral("Form4-rol2"));
        salirdelsistema();
        tavtest::processDeletes();
        tav::forms::testing::clearRegistries();
    }
};

TAV_TEST(TstCapturas);

#include "tst_screenshots.moc"
