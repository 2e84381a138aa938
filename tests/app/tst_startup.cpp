/*
 * Drives the program's first start on a machine that has never run it. Each test builds an
 * Arranque, which resets global state, points the configuration and data folders at fresh
 * temporary directories and fixes the clock at 23:59:58, and then calls iniciarprograma() to show
 * the splash. Tests fire the splash timer or send keys and clicks, then check which windows load,
 * whether the database file and data-source entry come into being, and what session follows.
 * Arranque's destructor closes the connection and clears both folders, so no test sees another's
 * database.
 */
#include "entorno.h"

#include "app/arranque.h"
#include "app/form4.h"
#include "app/fprimeradministrador.h"
#include "app/frmsplash.h"
#include "app/mdiform1.h"
#include "masterdata/form5.h"
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/password.h"
#include "platform/widgets/clickablelabel.h"
#include "shared/abrirbasedatos.h"
#include "shell/reglas/version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QTemporaryDir>

using namespace tav;

namespace {

// Reads a whole file for byte-by-byte comparison. It returns an empty array when the file cannot
// be opened, so a missing file compares equal to an empty one.
QByteArray contenido(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The program as it starts on a machine that has never run it: no data source, no database.
class StartupTest : public QObject {
    Q_OBJECT
private:
    // Member order matters. clockScope is built from clock, so it must stay declared after it. The
    // destructor body runs before any member is destroyed, so the connection closes while the
    // temporary folders still exist.
    struct Arranque {
        QTemporaryDir datos;
        QTemporaryDir config;
        tavtest::FormsHarness forms;
        tavtest::ScriptedDialogs dialogs;
        // Two seconds before midnight, so the panel's clock test can cross into the next day with
        // a three-second advance.
        tavtest::FixedClock clock{QDateTime(QDate(2014, 3, 5), QTime(23, 59, 58))};
        tavtest::ClockScope clockScope{clock};

        Arranque() {
            reiniciarEstadoGlobal();
            data::setConfigFolder(config.path());
            data::setDefaultDataFolder(datos.path());
        }
        ~Arranque() {
            // The connection closes first, so the database file inside datos is no longer open
            // when QTemporaryDir removes the folder.
            data::closeConnection();
            data::setConfigFolder(QString());
            data::setDefaultDataFolder(QString());
            reiniciarEstadoGlobal();
        }
        // The path where the first run is expected to create the database, inside the default data
        // folder set in the constructor.
        QString baseDatos() const { return QDir(datos.path()).filePath(QStringLiteral("lab.db")); }
        // Nothing of the database exists yet: no connection, no file, no data-source entry.
        bool intacto() const {
            // All three checks must hold: any connection, file or registered source counts as the
            // database having been touched.
            return !data::isConnected() && !QFileInfo::exists(baseDatos()) && !data::findDataSource();
        }
    };
    std::unique_ptr<Arranque> a_;

    frmSplash& splash() { return forms::get<frmSplash>(); }

private slots:
    void init() {
        // A new Arranque is made before iniciarprograma, so every test starts with empty folders
        // and the splash showing.
        a_ = std::make_unique<Arranque>();
        iniciarprograma();
    }
    void cleanup() { a_.reset(); }

    void versionText_data() {
        QTest::addColumn<int>("mayor");
        QTest::addColumn<int>("menor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("texto");
        // The version is joined without padding: 4, 0 and 11 give "Version 4.0.11", and 10, 2 and
        // 7 give "Version 10.2.7".
        QTest::newRow("this release") << 4 << 0 << 11 << "Version 4.0.11";
        QTest::newRow("no leading zeros") << 10 << 2 << 7 << "Version 10.2.7";
    }
    void versionText() {
        QFETCH(int, mayor);
        QFETCH(int, menor);
        QFETCH(int, revision);
        QFETCH(QString, texto);
        QCOMPARE(textoversion(mayor, menor, revision), texto);
    }

    void splashShowsTitleAndVersionAndTouchesNoDatabase() {
        QVERIFY(splash().isVisible());
        QCOMPARE(splash().lblProductName->text(), QStringLiteral("Tavirelmon"));
        QCOMPARE(splash().lblVersion->text(), QStringLiteral("Version 4.0.11"));
        // The splash waits 2000 ms. Tests call fire() themselves instead of waiting for the
        // timeout.
        QCOMPARE(splash().Timer1->interval(), 2000);
        QVERIFY(splash().Timer1->isEnabled());
        QVERIFY(a_->intacto());
    }

    void keyPressEndsProgram() {
        // A key on the splash ends the program before the login window loads and before any
        // database is opened.
        QTest::keyClick(&splash(), Qt::Key_A);
        QVERIFY(!forms::isLoaded<frmSplash>());
        QVERIFY(!forms::isLoaded<Form7>());
        QVERIFY(forms::programCanEnd());
        QVERIFY(a_->intacto());
    }

    void clicksOnLabelsAndPictureDoNothing() {
        frmSplash& s = splash();
        for (QWidget* w :
             std::initializer_list<QWidget*>{s.lblVersion, s.lblProductName, s.imgLogo, s.lblWarning}) {
            QTest::mouseClick(w, Qt::LeftButton);
            QVERIFY2(forms::isLoaded<frmSplash>(), qPrintable(w->objectName()));
        }
        // The frame's bare area: its right top corner, away from every label.
        const QPoint vacio(s.Frame1->width() - 4, 4);
        // The point must be bare, so that the click reaches Frame1 itself and not one of its
        // labels.
        QVERIFY(!s.Frame1->childAt(vacio));
        QTest::mouseClick(s.Frame1, Qt::LeftButton, Qt::NoModifier, vacio);
        QVERIFY(!forms::isLoaded<frmSplash>());
        QVERIFY(!forms::isLoaded<Form7>());
        QVERIFY(forms::programCanEnd());
        QVERIFY(a_->intacto());
    }

    // Splash, first run of the database, first administrator, login, main window with the panel.
    void wholeStartFromSplashToMainWindow() {
        // The handler is registered before the timer fires, because the first-run path opens the
        // modal first-administrator window from inside fire(). The handler types the user and the
        // same password twice, then accepts.
        a_->forms.onModal<FPrimerAdministrador>([](FPrimerAdministrador& d) {
            tavtest::typeText(d.Text1, QStringLiteral("jefe"));
            tavtest::typeText(d.Text2, QStringLiteral("Señal9"));
            tavtest::typeText(d.Text3, QStringLiteral("Señal9"));
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        splash().Timer1->fire();
        // Lets deferred deletions run, so the isLoaded checks below see the splash gone.
        tavtest::processDeletes();

        QVERIFY(!forms::isLoaded<frmSplash>());
        QVERIFY(a_->forms.done());
        QVERIFY(QFileInfo::exists(a_->baseDatos()));
        QCOMPARE(data::findDataSource()->path, a_->baseDatos());
        Form7& login = forms::get<Form7>();
        QVERIFY(login.isVisible());
        // pantallaactual is 7 while the login window is shown, and it drops to 0 once the login
        // succeeds.
        QCOMPARE(pantallaactual, 7);
        QVERIFY(!sesion::activa());

        tavtest::typeText(login.Text1, QStringLiteral("jefe"));
        // The trailing "\r" submits the login from the password box.
        tavtest::typeText(login.Text2, QStringLiteral("Señal9\r"));
        tavtest::processDeletes();

        QVERIFY(a_->dialogs.shown().isEmpty());
        QVERIFY(!forms::isLoaded<Form7>());
        QCOMPARE(pantallaactual, 0);
        MDIForm1& principal = forms::get<MDIForm1>();
        QVERIFY(principal.isVisible());
        QCOMPARE(principal.windowTitle(),
                 QStringLiteral("Tavirelmon 4.0 - Sistema de Gestion de Laboratorios Clinicos"));
        Form4& panel = forms::get<Form4>();
        QVERIFY(panel.isVisible());
        QVERIFY(principal.Area->isAncestorOf(&panel));
        QCOMPARE(panel.leftTwips(), 0);
        QCOMPARE(panel.topTwips(), 0);
        QCOMPARE(panel.Label2->text(), QStringLiteral("jefe"));
        QCOMPARE(sesion::usuario(), QStringLiteral("jefe"));
        // The first administrator gets role 1, the same role that the query in the double-click
        // test looks up.
        QCOMPARE(sesion::rol(), 1);

        // The date is the day the panel opened; the clock shows its design text until the first tick.
        QCOMPARE(panel.Label4->text(), QStringLiteral("05/03/2014"));
        // The design text is kept to prove that the first tick replaces it.
        const QString diseno = panel.Label5->text();
        QCOMPARE(panel.Timer1->interval(), 1000);
        panel.Timer1->fire();
        QCOMPARE(panel.Label5->text(), textohora(QTime(23, 59, 58)));
        QVERIFY(panel.Label5->text() != diseno);
        // 23:59:58 plus 3 s gives 00:00:01 of the next day. Label4 still shows 05/03/2014 because
        // the tick updates only the time.
        a_->clock.advance(3000);
        panel.Timer1->fire();
        QCOMPARE(panel.Label5->text(), textohora(QTime(0, 0, 1)));
        QCOMPARE(panel.Label4->text(), QStringLiteral("05/03/2014"));
    }

    // A double click on "Aceptar" of the first administrator stores the administrator; its second
    // press lands on the sign-in's "Ingresar", which shows where the first window stood, and presses
    // nothing: no refused sign-in with empty boxes ends the program.
    void doubleClickOnAceptarLeavesTheSignInUntouched() {
        QPoint donde;
        a_->forms.onModal<FPrimerAdministrador>([&donde](FPrimerAdministrador& d) {
            tavtest::typeText(d.Text1, QStringLiteral("jefe"));
            tavtest::typeText(d.Text2, QStringLiteral("Señal9"));
            tavtest::typeText(d.Text3, QStringLiteral("Señal9"));
            tavtest::waitFramed(d);
            // Keeps the screen point the helper returns for Command1, so the second press of the
            // double click can land on the same spot after this window is gone.
            donde = tavtest::clicdemanoenpantalla(d.Command1);
        });
        splash().Timer1->fire();
        QVERIFY(a_->forms.done());
        QVERIFY(forms::isLoaded<Form7>());
        tavtest::waitFramed(forms::get<Form7>());
        // The window manager takes the first window's frame away a moment after it goes.
        QTRY_COMPARE(QApplication::widgetAt(donde), forms::get<Form7>().Command1);

        // The second press lands on "Ingresar" while the boxes are empty. It must raise no message
        // and must not let the program end.
        tavtest::segundoclicdemano(donde);
        tavtest::processDeletes();
        QVERIFY(a_->dialogs.shown().isEmpty());
        QVERIFY(forms::isLoaded<Form7>());
        Form7& login = forms::get<Form7>();
        QVERIFY(login.isVisible());
        QCOMPARE(login.Text1->text(), QString());
        QVERIFY(!forms::programCanEnd());
        QCOMPARE(data::scalar(QStringLiteral("SELECT usuario FROM empleados WHERE rol = 1")).toString(),
                 QStringLiteral("jefe"));
    }

    // A damaged database opens as a sound one does: the login window comes without a word, the check
    // of every page after start says it once, and a save made later in a window is refused with that
    // message and nothing reaches the file.
    void damagedDatabaseIsSaidOnceAfterStartAndNeverWritten() {
        // Creates a sound database with a known employee and a patient, then closes it so the
        // index is damaged in a closed file.
        data::createDatabase(a_->baseDatos());
        tavtest::addEmployee({.usuario = QStringLiteral("jefe"), .password = QStringLiteral("Señal9")});
        tavtest::addPatient();
        data::closeConnection();
        // Invoices are not read on the way: what fails is the save, not a read of the damaged part.
        tavtest::danarindice(a_->baseDatos(), QStringLiteral("Factura_fecha"));
        // Registering the source makes the start open this existing database instead of running
        // the first-run path.
        QVERIFY(data::registerDataSource({QStringLiteral("QSQLITE"), a_->baseDatos(), {}, {}}));

        splash().Timer1->fire();
        tavtest::processDeletes();
        Form7& login = forms::get<Form7>();
        QVERIFY(login.isVisible());
        QVERIFY(a_->dialogs.shown().isEmpty());

        const QString texto =
            QStringLiteral(
                "La base de datos %1 esta dañada y desde ahora no se guarda ningun cambio en ella. "
                "Haga una copia en la ventana de Respaldo (Mantenimientos del Sistema, Realizar "
                "Copia de Respaldo Base de Datos) y llame al encargado del sistema.")
                .arg(QDir::toNativeSeparators(a_->baseDatos()));
        a_->dialogs.expectMessage(texto);
        // The message is expected before the wait, so the scripted dialog answers it when the
        // check reports the damage.
        esperarrevisionbasedatos();
        QCOMPARE(a_->dialogs.shown().size(), 1);
        QCOMPARE(a_->dialogs.last().icon, dialogs::Icon::Critical);

        tavtest::typeText(login.Text1, QStringLiteral("jefe"));
        tavtest::typeText(login.Text2, QStringLiteral("Señal9\r"));
        tavtest::processDeletes();
        QVERIFY(forms::isLoaded<MDIForm1>());
        // Snapshots the file bytes and the WAL size after login. The refused save must change
        // neither.
        const QByteArray antes = contenido(a_->baseDatos());
        const qint64 wal = QFileInfo(a_->baseDatos() + QStringLiteral("-wal")).size();

        // Image1 on the panel opens the patients window, where a new patient is typed and saved.
        QTest::mouseClick(forms::get<Form4>().Image1, Qt::LeftButton);
        Form5& pacientes = forms::get<Form5>();
        tavtest::pulsar(pacientes.agregar);
        tavtest::typeText(pacientes.Text2, QStringLiteral("Luis"));
        tavtest::typeText(pacientes.Text3, QStringLiteral("Mejia"));
        a_->dialogs.expectMessage(texto);
        tavtest::pulsar(pacientes.guardar);
        QCOMPARE(a_->dialogs.shown().size(), 2);
        QCOMPARE(a_->dialogs.last().icon, dialogs::Icon::Critical);
        // Still one patient, the one added before the damage: the refused save wrote nothing.
        QCOMPARE(data::scalar(QStringLiteral("SELECT count(*) FROM Pacientes")).toInt(), 1);
        QCOMPARE(contenido(a_->baseDatos()), antes);
        QCOMPARE(QFileInfo(a_->baseDatos() + QStringLiteral("-wal")).size(), wal);
    }

    void clockTextHasSecondsAndNoZone() {
        // For 14:05:09, the text must contain "05" and "09", so minutes and seconds keep their
        // leading zero.
        const QString texto = textohora(QTime(14, 5, 9));
        QVERIFY2(texto.contains(QStringLiteral("05")) && texto.contains(QStringLiteral("09")),
                 qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("UTC")), qPrintable(texto));
    }
};

TAV_TEST(StartupTest);
#include "tst_startup.moc"
