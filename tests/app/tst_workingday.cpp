// One working day of a laboratory, from a machine that never ran the program to the evening backup,
// driven through the windows as its users do: menus, panel shortcuts, typed keys and clicks, the
// dialogs answered by script and the reports read from their previews. The stages share one world
// and run in order; a stage that fails skips the rest of the day.

#include "app/arranque.h"
#include "app/form4.h"
#include "app/form7.h"
#include "app/fprimeradministrador.h"
#include "app/frmsplash.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "billing/fcobrar.h"
#include "billing/fcorteventastarjeta.h"
#include "billing/fcxc.h"
#include "billing/fdatostarjeta.h"
#include "billing/form31.h"
#include "billing/form32.h"
#include "billing/form8.h"
#include "billing/fpagarfacturas.h"
#include "inventory/descargo.h"
#include "inventory/form14.h"
#include "inventory/form15.h"
#include "inventory/form16.h"
#include "inventory/form28.h"
#include "inventory/form29.h"
#include "inventory/ingresocompra.h"
#include "inventory/proveedores.h"
#include "inventory/provinsumos.h"
#include "jornada.h"
#include "masterdata/fbuscarcliente.h"
#include "masterdata/form3.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "masterdata/fseguro.h"
#include "masterdata/fsegurosprecios.h"
#include "orders/fbuscarorden.h"
#include "orders/fdoctores.h"
#include "orders/forden.h"
#include "orders/fpagocomisiones.h"
#include "orders/freporcomision.h"
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/widgets/clickablelabel.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flexgrid.h"
#include "results/form19.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/form23.h"
#include "results/guardadoblanco.h"
#include "results/mparametros.h"
#include "results/relplapar.h"
#include "shared/abrirbasedatos.h"
#include "shared/reglas/sesion.h"
#include "shell/fdatos.h"
#include "shell/form342.h"
#include "shell/frmbackup.h"
#include "storedresults/fimpresionresult.h"
#include "storedresults/form37.h"
#include "storedresults/mdihematologia.h"
#include "storedresults/menucambio.h"
#include "support/caja.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "workqueue/form3view.h"

#include "platform/widgets/datebox.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>
#include <tuple>

// Each private slot is one stage of the day, and QtTest runs them in declaration order. The stages
// build on each other: codes and invoice numbers that one stage stores in the fields below are
// read by later stages. A stage therefore cannot be moved ahead of the stage that fills what it
// uses. Jornada is a private base.
class WorkingDayTest : public QObject, Jornada {
    Q_OBJECT

    bool roto_ = false;

    // What the day creates, as the windows stored it.
    qint64 seguro_ = 0;
    // Doctor code, read back from the doctores table after the doctors window saved it. It is
    // later passed as the doctor of Ana's morning invoice and used to pick the doctor in both
    // commission windows.
    qint64 rosa_ = 0;
    // Exam codes, each filled through a pointer in the exam table of examsAndTheInsurersPrices
    // once the exams window has saved that exam. They stay 0 if that stage is skipped.
    qint64 hemograma_ = 0, orina_ = 0, glucosa_ = 0, heces_ = 0, embarazo_ = 0;
    // Patient codes, looked up by first name after the patients window stores them. Bruno is the
    // only one registered with the insurer, so only his invoices are charged to it.
    qint64 ana_ = 0, bruno_ = 0, sofia_ = 0, jose_ = 0;
    // Invoice numbers of the day. fBruno_ and fBruno2_ are charged to the insurer, fAnulada_ is
    // the duplicate glucose invoice voided at noon, and fCotizada_ comes from the imported
    // quotation. The other six stay valid, and they are the set every report checks.
    qint64 fAna_ = 0, fSofia_ = 0, fJose_ = 0, fBruno_ = 0, fBruno2_ = 0, fAnulada_ = 0, fCotizada_ = 0;

private slots:
    // One Dia serves the whole run, so the database, clock, scripted windows and dialogs carry
    // over from stage to stage. It is released only after the last stage.
    void initTestCase() { d_ = std::make_unique<Dia>(); }
    void cleanupTestCase() { d_.reset(); }
    void init() {
        // Once a stage has failed, the later ones would start from a world missing its data, so
        // they are skipped rather than failing for the wrong reason.
        if (roto_)
            QSKIP("an earlier stage of the day failed");
        // The record of shown dialogs and the captured report previews are emptied, so each
        // stage's checks, such as "no dialog shown" or "the last preview", see only what that
        // stage produced.
        d_->dialogs.clearShown();
        d_->previews.clear();
    }
    void cleanup() {
        // A handler registered with onModal, or an expected dialog, that was never consumed means
        // the stage took a different path through the windows than scripted. The stage then fails
        // even when all its own checks passed.
        QVERIFY2(d_->forms.done(), "a window the stage expected never opened");
        QVERIFY2(d_->dialogs.done(), "a dialog the stage expected was never shown");
        // roto_ only ever turns true. A failure in this stage, or in the two checks above, marks
        // the day broken for the init of every later stage.
        roto_ = roto_ || QTest::currentTestFailed();
    }

    // 07:30: the program starts on a machine that never ran it; the first administrator is created
    // and signs in.
    void firstStartAndFirstAdministrator() {
        // The database file must not exist yet: the stage proves that the first start creates it
        // at d_->basedatos() rather than reusing one.
        iniciarprograma();
        QVERIFY(forms::isLoaded<frmSplash>());
        QVERIFY(!QFileInfo::exists(d_->basedatos()));
        // The handler is registered before the splash timer fires because the administrator dialog
        // is modal and opens from inside the startup. It types the name and the same password
        // twice, then confirms with Command1.
        d_->forms.onModal<FPrimerAdministrador>([](FPrimerAdministrador& a) {
            typeText(a.Text1, QStringLiteral("jefe"));
            typeText(a.Text2, kClave);
            typeText(a.Text3, kClave);
            click(a.Command1);
        });
        // The splash timer is fired by hand to run the startup step. processDeletes then flushes
        // deferred deletions, so the splash and the dialog are really gone before the checks.
        forms::get<frmSplash>().Timer1->fire();
        tavtest::processDeletes();
        QVERIFY(QFileInfo::exists(d_->basedatos()));
        // After startup, the program's data source points to the newly created file, the one
        // administrator with rol 1 exists, and six Plantilla rows were seeded.
        QCOMPARE(tav::data::findDataSource()->path, d_->basedatos());
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE rol = 1")), 1);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Plantilla")), 6);

        Form7& login = forms::get<Form7>();
        QVERIFY(login.isVisible());
        typeText(login.Text1, QStringLiteral("jefe"));
        // The trailing carriage return in the password box submits the login, the way users press
        // Enter.
        typeText(login.Text2, kClave + QStringLiteral("\r"));
        tavtest::processDeletes();
        esperarrevisionbasedatos();
        QVERIFY(principal().isVisible());
        QCOMPARE(sesion::usuario(), QStringLiteral("jefe"));
        QCOMPARE(sesion::rol(), 1);
        // No stage has set the clock yet, so the panel shows the date the Dia starts on, in
        // day/month/year order.
        QCOMPARE(panel().Label4->text(), QStringLiteral("11/08/2014"));
        // A clean first start shows no message box at all.
        QVERIFY(d_->dialogs.shown().isEmpty());
    }

    // The laboratory's data, the referring doctor and the insurer.
    void laboratoryDoctorAndInsurer() {
        // The handler comes first, then the menu action: tavtest::run triggers the action, and the
        // window it opens modally is answered by the handler. Every later stage uses the same
        // order.
        d_->forms.onModal<FDatos>([](FDatos& w) {
            pulsar(w.boton2);
            typeText(w.Text1, QStringLiteral("Laboratorio Clinico San Rafael"));
            typeText(w.Text2, QStringLiteral("Su salud en buenas manos"));
            typeText(w.Text4, QStringLiteral("Barrio El Centro"));
            tavtest::clickOption(w.Option2);
            tavtest::clickOption(w.Option4);
            tavtest::clickOption(w.Option5);
            pulsar(w.boton);
            w.close();
        });
        tavtest::run(principal().dat);
        // The three flags are concatenated without separators, so the trailing "000" means
        // ticketera, pidecontrasena and terceraedadauto were all stored as 0 after the options
        // clicked here.
        QCOMPARE(texto(QStringLiteral("SELECT nombre_lab || '|' || eslogan_lab || '|' || ticketera || "
                                      "pidecontrasena || terceraedadauto FROM datos")),
                 QStringLiteral("Laboratorio Clinico San Rafael|Su salud en buenas manos|000"));

        // The doctors window announces an empty table when it opens, so the message is expected
        // before the window is run.
        d_->dialogs.expectMessage(QStringLiteral("No existen Doctores ingresados"));
        d_->forms.onModal<Fdoctores>([](Fdoctores& w) {
            click(w.agregar);
            typeText(w.Text1, QStringLiteral("Rosa"));
            typeText(w.Text2, QStringLiteral("Mejia"));
            // The 10 typed in Text6 matches the afternoon's commission: 34.55 is 10% of Ana's
            // 345.50 invoice, the one carrying this doctor.
            typeText(w.Text6, QStringLiteral("10"));
            click(w.guardar);
            w.close();
        });
        tavtest::run(principal().doc);
        rosa_ = numero(QStringLiteral("SELECT cod_doctor FROM doctores WHERE apellido_doctor = 'Mejia'"));
        QVERIFY(rosa_ > 0);

        d_->forms.onModal<Fseguro>([this](Fseguro& w) {
            click(w.agregar);
            typeText(w.Text2, QStringLiteral("Seguros Atlas"));
            // Expected inside the handler, just before guardar, because the confirmation appears
            // only when the insurer is saved.
            d_->dialogs.expectMessage(QStringLiteral("El nuevo seguro ha sido ingresado a sus datos"));
            click(w.guardar);
            w.close();
        });
        tavtest::run(principal().Contseg);
        // The insurer's code is read back by name. It is needed for Bruno's registration, the
        // price list, the insurer payment and the receivables report.
        seguro_ = numero(QStringLiteral("SELECT Cod_Seguro FROM seguros WHERE Empresa = 'Seguros Atlas'"));
        QVERIFY(seguro_ > 0);
    }

    // Exam types and exams through the exams window of the panel, then the insurer's price list.
    void examsAndTheInsurersPrices() {
        // Clicking the panel's Image2 opens the exams window without a modal loop, so the stage
        // works on it directly. Its empty-table message is expected before the click.
        d_->dialogs.expectMessage(QStringLiteral("no existe ningun examen creado hasta el momento"));
        QTest::mouseClick(panel().Image2, Qt::LeftButton);
        Form6& w = forms::get<Form6>();
        QVERIFY(w.isVisible());
        // Exam types must exist before any exam. The types window opens modally from Command1,
        // adds the five types with one Command1 each, and closes with Command3.
        d_->forms.onModal<Form3>([](Form3& t) {
            for (const char* tipo :
                 {"Hematologia", "Uroanalisis", "Quimica", "Parasitologia", "Inmunologia"}) {
                typeText(t.Text1, QString::fromLatin1(tipo));
                click(t.Command1);
            }
            click(t.Command3);
        });
        click(w.Command1);
        // codigo points at the field that receives the stored exam code, so the loop fills
        // hemograma_ through embarazo_ in one pass.
        struct Examen {
            const char* tipo;
            const char* nombre;
            const char* precio;
            qint64* codigo;
        };
        const Examen examenes[] = {{"Hematologia", "Hemograma", "150", &hemograma_},
                                   {"Uroanalisis", "Examen General de Orina", "80", &orina_},
                                   {"Quimica", "Glucosa", "75.50", &glucosa_},
                                   {"Parasitologia", "Examen de Heces", "60", &heces_},
                                   {"Inmunologia", "Prueba de Embarazo", "120", &embarazo_}};
        for (const Examen& e : examenes) {
            click(w.agregar);
            // The type combo lists entries as "<code>_<type>", so the type's code is read from
            // TipoExamen first to build the exact entry to choose.
            const qint64 tipo =
                numero(QStringLiteral("SELECT cod_tipo_examen FROM TipoExamen WHERE tipo_examen = ?"),
                       {QString::fromLatin1(e.tipo)});
            tavtest::choose(w.Combo1, QStringLiteral("%1_%2").arg(tipo).arg(QString::fromLatin1(e.tipo)));
            tavtest::choose(w.Combo2, QStringLiteral("Si"));
            typeText(w.Text2, QString::fromLatin1(e.nombre));
            typeText(w.Text3, QString::fromLatin1(e.precio));
            d_->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
            click(w.guardar);
            *e.codigo = numero(QStringLiteral("SELECT cod_descripcionexamen FROM Examenes WHERE examen = ?"),
                               {QString::fromLatin1(e.nombre)});
            // The exam's code is read back by name, and a failed check names the exam that was not
            // stored.
            QVERIFY2(*e.codigo > 0, e.nombre);
        }
        // The five prices add up to 150 + 80 + 75.50 + 60 + 120 = 485.50, that is 48550 cents,
        // which confirms the decimal price 75.50 was stored whole.
        QCOMPARE(centavos(QStringLiteral("SELECT SUM(precio) FROM Examenes")), 48550);

        // The insurer's list: every exam at its price, the blood count at 140.
        d_->forms.onModal<FSegurosPrecios>([this](FSegurosPrecios& p) {
            // Combo entries begin with the insurer's code and two spaces. The loop keeps the last
            // entry matching that prefix, and the check fails if none does.
            const QString prefijo = QString::number(seguro_) + QStringLiteral("  ");
            int entrada = -1;
            for (int i = 0; i < p.Combo1->count(); ++i)
                if (p.Combo1->itemText(i).startsWith(prefijo))
                    entrada = i;
            QVERIFY(entrada >= 0);
            elegir(p.Combo1, p.Combo1->itemText(entrada));
            // A click on row 1 and a shift-click on row 5 select all five exams, and Command7
            // moves them to the insurer's list in Grid2 at their prices.
            clickCell(p.Grid1, 1, 1);
            QTest::mouseClick(p.Grid1->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              p.Grid1->cellRect(5, 1).center());
            click(p.Command7);
            const int fila = tavtest::rowOf(p.Grid2, QString::number(hemograma_));
            QVERIFY(fila > 0);
            clickCell(p.Grid2, fila, 2);
            // As many backspaces as the cell holds characters erase the current price before 140
            // is typed, so the blood count's 150 becomes 140 instead of being appended to.
            typeText(p.Grid2, QString(p.Grid2->text().size(), QLatin1Char('\b')) + QStringLiteral("140"));
            d_->dialogs.expectMessage(QStringLiteral("Los examenes se asignaron exitosamente"));
            click(p.Command3);
            p.close();
        });
        tavtest::run(principal().PRESEG);
        // There are five rows for the insurer, one per exam, and the blood count is at 140.00,
        // that is 14000 cents.
        QCOMPARE(
            numero(QStringLiteral("SELECT COUNT(*) FROM RelSeguroPrecios WHERE cod_seguro = ?"), {seguro_}),
            5);
        QCOMPARE(centavos(QStringLiteral("SELECT precio FROM RelSeguroPrecios WHERE cod_seguro = ? AND "
                                         "Cod_descripcionexamen = ?"),
                          {seguro_, hemograma_}),
                 14000);
    }

    // The supplier and the supplies the laboratory buys.
    void supplierAndSupplies() {
        // The expected text ends in a space, as the suppliers window shows it.
        d_->dialogs.expectMessage(QStringLiteral("No existe ningun proveedor ingresado hasta el momento "));
        d_->forms.onModal<Proveedores>([this](Proveedores& w) {
            click(w.agregar);
            typeText(w.Text2, QStringLiteral("Drogueria Nacional"));
            d_->dialogs.expectMessage(QStringLiteral("El nuevo proveedor se ha sido ingresado a sus datos"));
            click(w.guardar);
            w.close();
        });
        tavtest::run(principal().FMIIP);
        // The supplier name was typed in mixed case and is read back upper-cased.
        QCOMPARE(texto(QStringLiteral("SELECT prvnom FROM proveedor")), QStringLiteral("DROGUERIA NACIONAL"));

        // Command5 starts a new supply and Command1 saves it; each supply gets its name, unit and
        // price in turn.
        d_->forms.onModal<Form16>([](Form16& w) {
            for (const auto& [nombre, unidad, precio] :
                 {std::tuple{"Reactivo de glucosa", "ml", "0.50"}, std::tuple{"Tubo lila", "unidad", "3"}}) {
                click(w.Command5);
                typeText(w.Text1, QString::fromLatin1(nombre));
                typeText(w.Text4, QString::fromLatin1(unidad));
                typeText(w.Text3, QString::fromLatin1(precio));
                click(w.Command1);
            }
            w.close();
        });
        tavtest::run(principal().FMDIIinsumos);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Insumos")), 2);
        // The tubes' price of 3 reads back as 300 cents.
        QCOMPARE(centavos(QStringLiteral("SELECT precio_Item FROM Insumos WHERE nombre_Item = 'Tubo lila'")),
                 300);
    }

    // The result templates: parameters with their reference values, the composition of the grid
    // templates and a stored free-text format.
    void resultTemplates() {
        struct Parametro {
            const char* nombre;
            const char* unidad;
            QStringList referencias; // man, woman, child, everyone
        };
        const Parametro parametros[] = {
            {"Hemoglobina", "g/dL", {"13-17", "12-15", "11-14", ""}},
            {"Hematocrito", "%", {"", "", "", "37-52"}},
            {"Color", "", {"", "", "", ""}},
            {"Glucosa en ayunas", "mg/dL", {"", "", "", "70-110"}},
        };
        d_->forms.onModal<mparametros>([&](mparametros& w) {
            for (const Parametro& p : parametros) {
                click(w.agregar);
                typeText(w.Text2, QString::fromUtf8(p.nombre));
                typeText(w.Text3, QString::fromUtf8(p.unidad));
                // The boxes are listed in the order of referencias, so Text5, Text6, Text7 and
                // Text4 receive the man, woman, child and everyone values. An empty string leaves
                // a box empty.
                const QList<QLineEdit*> cajas{w.Text5, w.Text6, w.Text7, w.Text4};
                for (int i = 0; i < 4; ++i)
                    typeText(cajas[i], p.referencias[i]);
                // The confirmation follows every guardar, so it is expected once per parameter,
                // each time just before the click.
                d_->dialogs.expectMessage(QStringLiteral("El nuevo parametro ha sido ingresado a sus datos"));
                click(w.guardar);
            }
            w.close();
        });
        tavtest::run(principal().parametros);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM valparametros")), 5);

        struct Composicion {
            const char* plantilla;
            QStringList lineas;
            // The closing message expected when that template's composition is saved.
            const char* cierre;
        };
        const Composicion composiciones[] = {
            {"Hematologia",
             {"Hemoglobina", "Hematocrito"},
             "El formato de Hematologia se ha guardado con la version 1"},
            {"Uroanalisis", {"Color"}, "El formato de Uroanalisis se ha guardado con la version 1"},
            {"Quimica - Clinica",
             {"Glucosa en ayunas"},
             "El formato de Quimica Clinica se ha guardado con la version 1"},
        };
        d_->forms.onModal<relplapar>([&](relplapar& w) {
            for (const Composicion& c : composiciones) {
                elegir(w.Combo1, QString::fromLatin1(c.plantilla));
                for (const QString& linea : c.lineas) {
                    // Each parameter is found by its exact text in List1, scrolled into view so
                    // its rectangle is on screen, clicked, and added with Command4. A parameter
                    // missing from the list fails with its name.
                    const QList<QListWidgetItem*> hallado = w.List1->findItems(linea, Qt::MatchExactly);
                    QVERIFY2(!hallado.isEmpty(), qPrintable(linea));
                    w.List1->scrollToItem(hallado.first());
                    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {},
                                      w.List1->visualItemRect(hallado.first()).center());
                    click(w.Command4);
                }
                // Command8 asks to confirm the composition, which is answered Yes, and then shows
                // the closing message. Expectations are queued in the order the dialogs appear.
                d_->dialogs.expectMessage(kComposicion, Answer::Yes)
                    .expectMessage(QString::fromLatin1(c.cierre));
                click(w.Command8);
            }
            w.close();
        });
        tavtest::run(principal().modresul);
        // Two lines for Hematologia and one each for Uroanalisis and Quimica - Clinica make the
        // four version 1 rows.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM PlantillaParametro WHERE version = 1")), 4);

        // The free-text format of the pregnancy test, kept under "Inmunologia".
        d_->forms.onModal<Form19>([this](Form19& w) {
            // The carriage return breaks the text into two lines. The format ends in "Resultado: "
            // so that the technician can later append the result after it.
            typeText(w.Rich1, QStringLiteral("PRUEBA DE EMBARAZO EN ORINA\rResultado: "));
            // The save dialog is modal and opens from the plantilla action, so its handler is
            // registered inside Form19's handler before the action is triggered.
            d_->forms.onModal<Guardadoblanco>([](Guardadoblanco& g) {
                typeText(g.Text1, QStringLiteral("Embarazo"));
                elegir(g.Combo1, QStringLiteral("4  Inmunologia"));
                click(g.Command1);
            });
            d_->dialogs.expectMessage(QStringLiteral("Los datos se han almacenado satisfactoriamente"));
            w.plantilla->trigger();
            w.salir->trigger();
        });
        tavtest::run(principal().agreforresul);
        // The format is checked under code 4, the code of the "4  Inmunologia" entry chosen in the
        // save dialog.
        QCOMPARE(
            texto(QStringLiteral("SELECT submenu FROM submenusformatoblanco WHERE codigo_formatoblanco = 4")),
            QStringLiteral("Embarazo"));
    }

    // The day's patients: an adult, an insured man, a child and a senior.
    void patients() {
        d_->dialogs.expectMessage(QStringLiteral("no existe ningun paciente creado hasta el momento"));
        // Image1 opens the patients window directly, and its empty-table message is expected
        // before the click.
        QTest::mouseClick(panel().Image1, Qt::LeftButton);
        Form5& w = forms::get<Form5>();
        // The last argument of paciente is the insurer code, and 0 registers the patient without
        // one. On the day's date Sofía is 4 and José is 74.
        paciente(w, QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("Femenino"),
                 QDate(1985, 3, 15), 0);
        paciente(w, QStringLiteral("Bruno"), QStringLiteral("Diaz"), QStringLiteral("Masculino"),
                 QDate(1970, 6, 1), seguro_);
        paciente(w, QStringLiteral("Sofía"), QStringLiteral("Mejía"), QStringLiteral("Femenino"),
                 QDate(2010, 5, 20), 0);
        paciente(w, QStringLiteral("José"), QStringLiteral("Cruz"), QStringLiteral("Masculino"),
                 QDate(1940, 1, 10), 0);
        // Codes are read back by first name, so the accented names must be stored exactly as
        // typed.
        ana_ = codigopaciente(QStringLiteral("Ana"));
        bruno_ = codigopaciente(QStringLiteral("Bruno"));
        sofia_ = codigopaciente(QStringLiteral("Sofía"));
        jose_ = codigopaciente(QStringLiteral("José"));
        QVERIFY(ana_ && bruno_ && sofia_ && jose_);
        // Bruno's row carries the insurer code, which makes his invoices offerable to it.
        QCOMPARE(numero(QStringLiteral("SELECT cod_seguro FROM Pacientes WHERE cod_paciente = ?"), {bruno_}),
                 seguro_);
    }

    // 07:50: a quotation for the senior patient's blood sugar, before he decides.
    void aQuotation() {
        // The clock is set at the start of each stage, so the dates the windows store, checked
        // later as 2014-08-11, come from the test's clock.
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(7, 50)));
        d_->forms.onModal<FOrden>([this](FOrden& f) {
            // Enter in the client name box opens the client search modally, and the handler picks
            // José's row by his code.
            d_->forms.onModal<FBuscarCliente>([this](FBuscarCliente& b) {
                const int fila = tavtest::rowOf(b.Grid1, QString::number(jose_));
                QVERIFY(fila > 0);
                clickCell(b.Grid1, fila, 1);
            });
            typeText(f.clinom, QStringLiteral("\r"));
            // The quotation grid takes a line on its last row: the quantity goes in column 0, then
            // Right, then the exam code followed by Enter.
            f.Factura->setRow(f.Factura->rows() - 1);
            f.Factura->setCol(0);
            typeText(f.Factura, QStringLiteral("1"));
            QTest::keyClick(f.Factura, Qt::Key_Right);
            typeText(f.Factura, QString::number(glucosa_) + QStringLiteral("\r"));
            click(f.generar);
            // One glucose at 75.50. generar computes the total shown before the order is saved.
            QCOMPARE(f.totfact->text(), QStringLiteral("75.50"));
            d_->dialogs.expectMessage(QStringLiteral("La Orden se guardo Satisfactoriamente."));
            click(f.guardarfact);
            f.close();
        });
        tavtest::run(principal().Ord);
        // The quotation is an orden row that is not yet voided, and no invoice exists. SQLite
        // prints the stored 75.50 as 75.5 in the concatenation.
        QCOMPARE(texto(QStringLiteral("SELECT cod_paciente || '|' || total || '|' || anulada FROM orden")),
                 QStringLiteral("%1|75.5|0").arg(jose_));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Factura")), 0);
    }

    // 08:00 to 10:00: the desk bills in cash, by card, on credit with a first instalment and to the
    // insurer.
    void invoicesOfTheMorning() {
        // cobrar takes the window from facturagenerada, the cash amount, the card amount and
        // whether the invoice is on credit, and returns the stored invoice number.
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(8, 0)));
        // Ana's invoice is 150 + 75.50 + 120 = 345.50, paid in cash, with Rosa as the referring
        // doctor.
        fAna_ = cobrar(facturagenerada(ana_, {{1, hemograma_}, {1, glucosa_}, {1, embarazo_}}, rosa_),
                       QStringLiteral("345.50"), QString(), false);
        QCOMPARE(forms::get<factura3>().totfact->text(), QStringLiteral("345.50"));
        // Sofía's 80 + 60 = 140 is paid entirely by card.
        fSofia_ = cobrar(facturagenerada(sofia_, {{1, orina_}, {1, heces_}}), QString(),
                         QStringLiteral("140"), false);
        // José's 150 blood count goes on credit with 50 paid now.
        fJose_ = cobrar(facturagenerada(jose_, {{1, hemograma_}}), QStringLiteral("50"), QString(), true);

        // The insured patient's two invoices go to the insurer, at its prices.
        for (qint64* f : {&fBruno_, &fBruno2_}) {
            // The pointer selects both the field to fill and the exam: the blood count for fBruno_
            // and the glucose for fBruno2_.
            factura3& w =
                facturagenerada(bruno_, f == &fBruno_ ? QList<std::pair<int, qint64>>{{1, hemograma_}}
                                                      : QList<std::pair<int, qint64>>{{1, glucosa_}});
            // Saving Bruno's invoice asks whether to charge the insurer. Yes bills it at the
            // insurer's prices and opens a receivable. The number is then read from Txt_numfact,
            // since cobrar is not used here.
            d_->dialogs.expectMessage(kCargarAlSeguro, Answer::Yes).expectMessage(kFacturaGuardada);
            tavtest::cerrarsemaforo(d_->forms);
            click(w.guardarfact);
            *f = w.Txt_numfact->text().toLongLong();
        }
        // A second glucose for Ana, paid in cash; it is voided at noon as a duplicate.
        fAnulada_ = cobrar(facturagenerada(ana_, {{1, glucosa_}}), QStringLiteral("75.50"), QString(), false);

        auto fila = [](qint64 f) {
            return texto(
                QStringLiteral("SELECT pagada || '|' || credito || '|' || efectivo || '|' || tarjeta || "
                               "'|' || abono || '|' || total FROM Factura WHERE factura = ?"),
                {f});
        };
        // The columns are pagada, credito, efectivo, tarjeta, abono and total. José's row reads
        // unpaid, on credit, 50 in cash and as instalment, out of 150.
        QCOMPARE(fila(fAna_), QStringLiteral("1|0|345.5|0.0|345.5|345.5"));
        QCOMPARE(fila(fSofia_), QStringLiteral("1|0|0.0|140.0|140.0|140.0"));
        QCOMPARE(fila(fJose_), QStringLiteral("0|1|50.0|0.0|50.0|150.0"));
        // The insurer's blood count is billed at 140, not the list price of 150.
        QCOMPARE(centavos(QStringLiteral("SELECT total FROM Factura WHERE factura = ?"), {fBruno_}), 14000);
        // Both of Bruno's invoices are open receivables. The queue holds Ana 3 + Sofía 2 + José 1
        // + Bruno 1 + 1 + the duplicate 1 = 9 rows.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM cxc WHERE estado = 0")), 2);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Datostarjeta WHERE factura = ?"), {fSofia_}), 1);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM creditos WHERE factura = ?"), {fJose_}), 1);
        QCOMPARE(numero(QStringLiteral("SELECT cod_doctor FROM Factura WHERE factura = ?"), {fAna_}), rosa_);
        // One queue row per unit of every exam billed.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 9);
    }

    // 09:30: the senior patient comes back for his quotation; the desk imports it into an invoice
    // and he pays it in cash.
    void quotationTurnedIntoAnInvoice() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(9, 30)));
        // Image4 opens the invoice window directly. The order search is modal and is answered by
        // the handler registered before importaOrden is clicked.
        QTest::mouseClick(panel().Image4, Qt::LeftButton);
        factura3& f = forms::get<factura3>();
        d_->forms.onModal<FbuscarOrden>([](FbuscarOrden& b) {
            // The morning's quotation is the only order, so the row holding "1" is taken as its
            // number.
            const int fila = tavtest::rowOf(b.Grid1, QStringLiteral("1"));
            QVERIFY(fila > 0);
            clickCell(b.Grid1, fila, 1);
        });
        click(f.importaOrden);
        // Importing fills in the patient and the 75.50 total from the quotation.
        QCOMPARE(f.clinom->text(), QStringLiteral("José Cruz"));
        QCOMPARE(f.totfact->text(), QStringLiteral("75.50"));
        fCotizada_ = cobrar(f, QStringLiteral("75.50"), QString(), false);
        // Turning the quotation into an invoice voids the order, recording the day's date and the
        // signed-in user.
        QCOMPARE(texto(QStringLiteral("SELECT anulada || '|' || anulacion || '|' || quien_anulo FROM orden")),
                 QStringLiteral("1|2014-08-11|jefe"));
        QCOMPARE(
            texto(QStringLiteral("SELECT cod_paciente || '|' || total || '|' || pagada FROM Factura WHERE "
                                 "factura = ?"),
                  {fCotizada_}),
            QStringLiteral("%1|75.5|1").arg(jose_));
        // The imported glucose adds one queue row: 9 + 1 = 10.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 10);
    }

    // 10:30: the technician fills the sheets on the work bench: hematology, chemistry, the
    // pregnancy test from its stored format, urinalysis and parasitology.
    void workBenchFillsTheSheets() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(10, 30)));
        // The work bench tree labels each pending exam as "<correlativo>  <patient>", so the node
        // text is built from that exam's queue row.
        auto nodo = [](qint64 factura, qint64 examen, const QString& nombre) {
            const qint64 c =
                numero(QStringLiteral("SELECT correlativo FROM EvaluadoTemporal WHERE factura = ? AND "
                                      "cod_descripcionexamen = ?"),
                       {factura, examen});
            return QStringLiteral("%1  %2").arg(c).arg(nombre);
        };
        const QString ana = QStringLiteral("Ana Lopez");
        const QString sofia = QStringLiteral("Sofía Mejía");
        d_->forms.onModal<Form3view>([&](Form3view& mesa) {
            // llenar opens the given sheet for the node under the template entry, and the lambda
            // fills and saves it. Each sheet's save confirmation is expected before guardar.
            llenar<Form20>(mesa, {nodo(fAna_, hemograma_, ana)}, QStringLiteral("2  Hematologia"),
                           [this](Form20& w) {
                               QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("Hemoglobina"));
                               // Ana is female, so the reference column shows the woman's range,
                               // 12-15, joined with the unit.
                               QCOMPARE(w.Grid1->textMatrix(1, 3), QStringLiteral("12-15 g/dL"));
                               // A value typed at row r, column 2 is stored as cell B<r>, as the
                               // checks after the bench show.
                               typeCell(w.Grid1, 1, 2, QStringLiteral("13.5"));
                               typeCell(w.Grid1, 2, 2, QStringLiteral("41"));
                               d_->dialogs.expectMessage(kGuardado);
                               w.guardar->trigger();
                               w.salir->trigger();
                           });
            llenar<Form22>(mesa, {nodo(fAna_, glucosa_, ana)}, QStringLiteral("4  Quimica - Clinica"),
                           [this](Form22& w) {
                               QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("Glucosa en ayunas"));
                               typeCell(w.Grid1, 1, 2, QStringLiteral("92"));
                               d_->dialogs.expectMessage(kGuardado);
                               w.guardar->trigger();
                               w.salir->trigger();
                           });
            llenar<Form19>(mesa, {nodo(fAna_, embarazo_, ana)}, QStringLiteral("1  Formato en Blanco"),
                           [this](Form19& w) {
                               // Choosing "Embarazo" loads the stored format. The cursor is moved
                               // to the end so that NEGATIVO follows "Resultado: ".
                               tavtest::chooseItem(w.inmunologia, QStringLiteral("Embarazo"));
                               QVERIFY(
                                   w.Rich1->toPlainText().startsWith(QStringLiteral("PRUEBA DE EMBARAZO")));
                               w.Rich1->moveCursor(QTextCursor::End);
                               typeText(w.Rich1, QStringLiteral("NEGATIVO"));
                               d_->dialogs.expectMessage(kGuardado);
                               w.guardar->trigger();
                               w.salir->trigger();
                           });
            llenar<Form21>(mesa, {nodo(fSofia_, orina_, sofia)}, QStringLiteral("3  Uroanalisis"),
                           [this](Form21& w) {
                               typeCell(w.Grid1, 1, 2, QStringLiteral("Amarillo"));
                               d_->dialogs.expectMessage(kGuardado);
                               w.guardar->trigger();
                               w.salir->trigger();
                           });
            llenar<Form23>(mesa, {nodo(fSofia_, heces_, sofia)}, QStringLiteral("5  Parasitologia"),
                           [this](Form23& w) {
                               typeText(w.Text1, QStringLiteral("Cafe"));
                               typeText(w.Text3, QStringLiteral("Pastosa"));
                               d_->dialogs.expectMessage(kGuardado);
                               w.guardar->trigger();
                               w.salir->trigger();
                           });
            mesa.close();
        });
        tavtest::run(principal().llenaresul);

        // Reads one stored value by invoice, template code and cell name.
        auto celda = [](qint64 factura, int plantilla, const QString& c) {
            return texto(
                QStringLiteral("SELECT valor FROM resultados WHERE num_factura = ? AND Cod_Plantilla = ? "
                               "AND celda = ?"),
                {factura, plantilla, c});
        };
        QCOMPARE(celda(fAna_, 2, QStringLiteral("B1")), QStringLiteral("13.5"));
        QCOMPARE(celda(fAna_, 2, QStringLiteral("B2")), QStringLiteral("41"));
        QCOMPARE(celda(fAna_, 4, QStringLiteral("B1")), QStringLiteral("92"));
        // The free-text format is stored as the single cell "1" under template 1, holding the
        // whole text.
        QVERIFY(celda(fAna_, 1, QStringLiteral("1")).endsWith(QStringLiteral("Resultado: NEGATIVO")));
        QCOMPARE(celda(fSofia_, 3, QStringLiteral("B1")), QStringLiteral("Amarillo"));
        // Five saved sheets give five stored formats and five detail lines marked evaluated, and
        // take five rows off the queue of 10.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(DISTINCT iduniversalformato) FROM resultados")), 5);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM FacturaDetalle WHERE evaluado = 1")), 5);
        // What is left for the afternoon: the credit, the insurer's and the voided-to-be invoices.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 5);
    }

    // 11:00: the pending prints: "Imprimir" to the PDF printer marks the lines printed, "Crear PDF"
    // marks nothing.
    void pendingPrints() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(11, 0)));
        // Both outputs are files in the day's directory, so the checks below can test that
        // something was written.
        const QString hoja = d_->archivo(QStringLiteral("hemograma.pdf"));
        const QString copia = d_->archivo(QStringLiteral("quimica.pdf"));
        d_->forms.onModal<FImpresionResult>([&](FImpresionResult& w) {
            // Five exams were evaluated on the bench, so five rows follow the header row.
            QCOMPARE(w.Grid1->rows() - 1, 5);
            // The rows are found by exam name in column 4.
            const int hematologia = tavtest::rowOf(w.Grid1, QStringLiteral("Hemograma"), 4);
            QVERIFY(hematologia > 0);
            // Clicking a row opens its sheet modally, so the handler is registered before the
            // click. The printer expectation answers the print with the file hoja.
            d_->forms.onModal<Form20>([&](Form20& s) {
                d_->dialogs.expectDefaultPrinter(hoja);
                s.imprimir->trigger();
                s.salir->trigger();
            });
            clickCell(w.Grid1, hematologia, 1);
            const int quimica = tavtest::rowOf(w.Grid1, QStringLiteral("Glucosa"), 4);
            QVERIFY(quimica > 0);
            d_->forms.onModal<Form22>([&](Form22& s) {
                // The PDF action gets its own printer expectation, which writes to copia.
                d_->dialogs.expectPrinter(true, copia);
                s.pdf->trigger();
                s.salir->trigger();
            });
            clickCell(w.Grid1, quimica, 1);
            w.close();
        });
        tavtest::run(principal().imprere);
        QVERIFY(QFileInfo(hoja).size() > 0);
        QVERIFY(QFileInfo(copia).size() > 0);
        // Only the printed line counts a print: the blood count has num_impresion 1, while the
        // glucose exported to PDF keeps 0.
        QCOMPARE(numero(QStringLiteral("SELECT num_impresion FROM FacturaDetalle WHERE factura = ? AND "
                                       "cod_descripcionexamen = ?"),
                        {fAna_, hemograma_}),
                 1);
        QCOMPARE(numero(QStringLiteral("SELECT num_impresion FROM FacturaDetalle WHERE factura = ? AND "
                                       "cod_descripcionexamen = ?"),
                        {fAna_, glucosa_}),
                 0);
    }

    // 11:30: the administrator amends the stored blood count with a reason from the list.
    void storedSheetAmended() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(11, 30)));
        // The modification menu takes credentials first: Form342 gets the user and password, then
        // Form37 searches the stored sheets of the typed invoice.
        tavtest::run(principal().modifval);
        Form342& a = forms::get<Form342>();
        tavtest::choose(a.Combo1, QStringLiteral("jefe"));
        tavtest::escribir(a.Text1, kClave);
        pulsar(a.Command1);
        Form37& c = forms::get<Form37>();
        tavtest::escribir(c.Text1, QString::number(fAna_));
        // The hematology sheet is found in column 2 and opened by a click in that column.
        const int fila = tavtest::rowOf(c.Grid1, QStringLiteral("Hematologia"), 2);
        QVERIFY(fila > 0);
        clickCell(c.Grid1, fila, 2);
        mdihematologia& h = forms::get<mdihematologia>();
        QVERIFY(h.isVisible());
        // The 13.5 stored by the bench is loaded before the change.
        QCOMPARE(h.celda(1, 2), QStringLiteral("13.5"));
        // A reason is chosen in the change menu before the cell is clicked and edited.
        elegir(forms::get<menucambio>().Combo1, QStringLiteral("Error de Prueba"));
        clickCell(h.Grid1, 1, 2);
        typeText(h.Grid1, QStringLiteral("12.9"));
        d_->dialogs.expectMessage(QStringLiteral("El proceso se Realizo con Exito!!!"));
        pulsar(h.guardar);
        QCOMPARE(
            texto(QStringLiteral("SELECT valor FROM resultados WHERE num_factura = ? AND Cod_Plantilla = 2 "
                                 "AND celda = 'B1'"),
                  {fAna_}),
            QStringLiteral("12.9"));
        // The change is logged with the signed-in user and the day's date.
        QCOMPARE(texto(QStringLiteral("SELECT usuario || '|' || fecha FROM historialcambios")),
                 QStringLiteral("jefe|2014-08-11"));
        // The panel is still shown after the amendment.
        QVERIFY(panel().isVisible());
    }

    // 12:00: a wrong invoice is voided with its reason.
    void anInvoiceVoided() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(12, 0)));
        // Form32 takes the invoice number, and Command1 opens Form31. Form31's Command1 asks for
        // confirmation and then for the reason through an input dialog; both are scripted before
        // the click.
        tavtest::run(principal().anular);
        Form32& p = forms::get<Form32>();
        tavtest::escribir(p.Text1, QString::number(fAnulada_));
        click(p.Command1);
        Form31& barra = forms::get<Form31>();
        d_->dialogs.expectMessage(QStringLiteral("Esta seguro que desea anular la factura"), Answer::Yes);
        d_->dialogs.expectInput(QStringLiteral("Paciente facturado dos veces"));
        click(barra.Command1);
        QCOMPARE(
            texto(QStringLiteral("SELECT anulada || '|' || motivo_anulacion FROM Factura WHERE factura = ?"),
                  {fAnulada_}),
            QStringLiteral("1|Paciente facturado dos veces"));
        // The voided invoice's exam leaves the work queue.
        QCOMPARE(
            numero(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal WHERE factura = ?"), {fAnulada_}),
            0);
        // Command2 of the bar is clicked next. Form32 is then closed only if it is still loaded,
        // and deferred deletions are flushed before the next stage.
        click(barra.Command2);
        if (forms::isLoaded<Form32>())
            p.close();
        tavtest::processDeletes();
    }

    // 15:00: the insurer pays one of its two invoices; the commission of the morning's doctor is
    // paid.
    void insurerAndDoctorPaid() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(15, 0)));
        d_->forms.onModal<Fpagarfacturas>([this](Fpagarfacturas& w) {
            // The insurer is found by its code, stored as item data, and then chosen by its text.
            const int i = w.Combo1->findData(seguro_);
            QVERIFY(i >= 0);
            elegir(w.Combo1, w.Combo1->itemText(i));
            // Both of Bruno's invoices are listed. Only fBruno_ is ticked in column 0, and it is
            // paid with the transfer reference typed in Text2.
            QCOMPARE(w.Grid1->rows() - 1, 2);
            clickCell(w.Grid1, tavtest::rowOf(w.Grid1, QString::number(fBruno_)), 0);
            click(w.Command1);
            tavtest::escribir(w.Text2, QStringLiteral("TR-5501"));
            d_->dialogs.expectMessage(QStringLiteral("Las facturas se cancelaron exitosamente"));
            click(w.Command3);
            w.close();
        });
        tavtest::run(principal().pagad);
        // Only the paid invoice's receivable is closed; fBruno2_ stays open.
        QCOMPARE(numero(QStringLiteral("SELECT estado FROM cxc WHERE factura = ?"), {fBruno_}), 1);
        QCOMPARE(numero(QStringLiteral("SELECT estado FROM cxc WHERE factura = ?"), {fBruno2_}), 0);

        d_->forms.onModal<Fpagocomisiones>([this](Fpagocomisiones& w) {
            // Rosa has one invoice, Ana's, and ticking it gives the commission of 34.55.
            elegircodigo(w.Combo1, rosa_);
            QCOMPARE(w.Grid1->rows() - 1, 1);
            clickCell(w.Grid1, 1, 0);
            click(w.Command1);
            QCOMPARE(w.txttotal->text(), QStringLiteral("34.55"));
            d_->dialogs.expectMessage(QStringLiteral("Confirma el pago de las facturas"), Answer::Yes);
            d_->dialogs.expectMessage(QStringLiteral("Las facturas se pagaron exitosamente"));
            click(w.Command3);
            w.close();
        });
        tavtest::run(principal().comi);
        // The paid commission is stored on Ana's invoice as 3455 cents.
        QCOMPARE(centavos(QStringLiteral("SELECT comision_pagada FROM Factura WHERE factura = ?"), {fAna_}),
                 3455);
    }

    // 18:00: the reports of the day agree with what the windows stored.
    void reportsOfTheDay() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(18, 0)));
        // The valid invoices are 345.50 + 140 + 150 + 140 + 75.50 + 75.50 = 926.50. José's credit
        // counts at its full 150 though only 50 was paid, and the voided 75.50 is left out.
        const qint64 validas = centavos(QStringLiteral("SELECT SUM(total) FROM Factura WHERE fecha = ? AND "
                                                       "anulada = 0"),
                                        {QStringLiteral("2014-08-11")});
        QCOMPARE(validas, 34550 + 14000 + 15000 + 14000 + 7550 + 7550);

        // The daily cut: the day's valid invoices and their total, the voided one left out.
        tavtest::run(principal().cortedia);
        // The daily cut is the only preview, laid out as DataReport2.
        QCOMPARE(d_->previews.layouts(), QStringList{QStringLiteral("DataReport2")});
        const QString corte = textosdelreporte(d_->previews);
        // Every valid invoice number must appear among the report's texts, and the last page must
        // carry the 926.50 total. On failure, the whole report text is printed.
        for (qint64 f : {fAna_, fSofia_, fJose_, fBruno_, fBruno2_, fCotizada_})
            QVERIFY2(d_->previews.last().document.texts().contains(QString::number(f)), qPrintable(corte));
        QVERIFY2(!d_->previews.last().document.texts().contains(QString::number(fAnulada_)),
                 qPrintable(corte));
        QVERIFY2(ultimapagina(d_->previews).contains(QStringLiteral("926.50")), qPrintable(corte));

        // The sales of the date range of today, and the day's card sale.
        d_->previews.clear();
        // The range window starts on today's date, so its report covers the same six invoices and
        // the same total.
        tavtest::run(principal().corteintervalo);
        Form8& ventas = forms::get<Form8>();
        QCOMPARE(ventas.DT1->text(), QStringLiteral("11/08/2014"));
        click(ventas.Command1);
        QVERIFY2(ultimapagina(d_->previews).contains(QStringLiteral("926.50")),
                 qPrintable(textosdelreporte(d_->previews)));
        ventas.close();
        d_->previews.clear();
        d_->forms.onModal<Fcorteventastarjeta>([](Fcorteventastarjeta& w) {
            click(w.Command1);
            w.close();
        });
        tavtest::run(principal().FMRVT);
        const QString tarjetas = textosdelreporte(d_->previews);
        const QStringList filastarjeta = d_->previews.last().document.texts();
        // Sofía's invoice is in the card cut and Ana's cash invoice is not. The last page shows
        // Sofía's 140.00.
        QVERIFY2(filastarjeta.contains(QString::number(fSofia_)) &&
                     !filastarjeta.contains(QString::number(fAna_)) &&
                     ultimapagina(d_->previews).contains(QStringLiteral("140.00")),
                 qPrintable(tarjetas));

        // The insurer's receivables: its charged invoices less what it paid.
        const qint64 pendiente = centavos(QStringLiteral("SELECT SUM(f.total) FROM Factura f JOIN cxc c ON "
                                                         "c.factura = f.factura WHERE c.estado = 0"));
        // The insurer's open receivables are both Bruno invoices, 140 + 75.50, less the 140 paid,
        // which leaves 75.50.
        QCOMPARE(pendiente, 14000 + 7550 - 14000);
        d_->previews.clear();
        d_->forms.onModal<Fcxc>([this](Fcxc& w) {
            // The receivables report for the insurer lists only the open invoice, fBruno2_, with
            // its 75.50.
            elegircodigo(w.Combo1, seguro_);
            click(w.Command2);
            w.close();
        });
        tavtest::run(principal().faccob);
        const QString cuentas = textosdelreporte(d_->previews);
        QVERIFY2(d_->previews.last().document.texts().contains(QString::number(fBruno2_)),
                 qPrintable(cuentas));
        QVERIFY2(!d_->previews.last().document.texts().contains(QString::number(fBruno_)),
                 qPrintable(cuentas));
        QVERIFY2(cuentas.contains(QStringLiteral("75.50")), qPrintable(cuentas));

        // The commission report of the doctor shows what was paid.
        d_->previews.clear();
        d_->forms.onModal<FreporComision>([this](FreporComision& w) {
            elegircodigo(w.Combo1, rosa_);
            tavtest::clickOption(w.Option2);
            click(w.Command1);
            w.close();
        });
        tavtest::run(principal().rcomi);
        const QString comisiones = textosdelreporte(d_->previews);
        // The report shows the 34.55 paid to the doctor.
        QVERIFY2(comisiones.contains(QStringLiteral("34.55")), qPrintable(comisiones));

        // The profit report of the day: no exam has a supply cost yet, so the day's profit is its
        // revenue, the daily cut's total; the voided invoice is not in it.
        d_->previews.clear();
        d_->forms.onModal<Form29>([](Form29& w) {
            // Both date boxes default to today.
            QCOMPARE(w.DT1->text(), QStringLiteral("11/08/2014"));
            QCOMPARE(w.DT2->text(), QStringLiteral("11/08/2014"));
            click(w.Command1);
        });
        tavtest::run(principal().FMganancias);
        QCOMPARE(d_->previews.layouts(), QStringList{QStringLiteral("DataReport10")});
        const QStringList ganancias = d_->previews.last().document.texts();
        for (qint64 f : {fAna_, fSofia_, fJose_, fBruno_, fBruno2_, fCotizada_})
            QVERIFY2(ganancias.contains(QString::number(f)), qPrintable(ganancias.join(QLatin1Char('|'))));
        QVERIFY2(!ganancias.contains(QString::number(fAnulada_)),
                 qPrintable(ganancias.join(QLatin1Char('|'))));
        QVERIFY2(ultimapagina(d_->previews).contains(QStringLiteral("926.50")),
                 qPrintable(ganancias.join(QLatin1Char('|'))));
    }

    // 18:30: the glucose test's supplies are defined in the inventory window; its supply cost follows.
    void examSupplies() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(18, 30)));
        // The reagent's code and the chemistry type code are needed to find their rows in the
        // inventory grids.
        const qint64 reactivo =
            numero(QStringLiteral("SELECT Cod_Item FROM Insumos WHERE nombre_Item = 'Reactivo de glucosa'"));
        const qint64 quimica =
            numero(QStringLiteral("SELECT cod_tipo_examen FROM TipoExamen WHERE tipo_examen = 'Quimica'"));
        d_->forms.onModal<form14>([&](form14& w) {
            click(w.Command1);
            // Command1 asks whether to show the subcategory. Yes lists the types, so the chemistry
            // row can be opened and the glucose row then chosen.
            d_->dialogs.expectMessage(QStringLiteral("Desea presentar la subcategoria"), Answer::Yes);
            clickCell(w.Grid1, tavtest::rowOf(w.Grid1, QString::number(quimica), 1), 2);
            clickCell(w.Grid1, tavtest::rowOf(w.Grid1, QString::number(glucosa_), 1), 2);
            // The supply list is modal and opens from Command3. Its entries start with the supply
            // code and eight spaces, and the matching one is clicked. QFAIL ends only the handler,
            // but the failure still fails the stage.
            d_->forms.onModal<Form15>([reactivo](Form15& p) {
                const QString prefijo = QString::number(reactivo) + QStringLiteral("        ");
                for (int i = 0; i < p.List1->count(); ++i) {
                    QListWidgetItem* item = p.List1->item(i);
                    if (item->text().startsWith(prefijo)) {
                        QTest::mouseClick(p.List1->viewport(), Qt::LeftButton, {},
                                          p.List1->visualItemRect(item).center());
                        return;
                    }
                }
                QFAIL("the supply is not listed");
            });
            click(w.Command3);
            // Quantity 2 goes in column 3 of Grid2, and Command4 saves the relation.
            typeCell(w.Grid2, 1, 3, QStringLiteral("2"));
            d_->dialogs.expectMessage(QStringLiteral("Insumos relacionados con el examen exitosamente"));
            click(w.Command4);
            w.close();
        });
        tavtest::run(principal().FMinsumosexamen);
        QCOMPARE(
            texto(QStringLiteral(
                      "SELECT Cod_Item || '|' || cantidad FROM Relacion WHERE cod_descripcionexamen = ?"),
                  {glucosa_}),
            QStringLiteral("%1|2").arg(reactivo));
        // The exam's supply cost is 2 × 0.50 = 1.00, that is 100 cents.
        QCOMPARE(centavos(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"),
                          {glucosa_}),
                 100);
    }

    // 18:45: in the inventory window the supplier is linked to what it sells, a purchase of the
    // glucose reagent raises its stock and the glucose test's cost, spilt reagent is written off and
    // the stock count shows what is left.
    void purchaseAndWriteOff() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(18, 45)));
        // The single supplier's code.
        const qint64 proveedor = numero(QStringLiteral("SELECT prvcod FROM proveedor"));
        const QString reactivo = QStringLiteral("Reactivo de glucosa");
        d_->forms.onModal<form14>([&](form14& w) {
            // The inventory window's own actions open the supplier link, purchase and write-off
            // windows. Each is answered by a handler registered before its action is run.
            d_->forms.onModal<ProvInsumos>([&](ProvInsumos& p) {
                elegircodigo(p.Combo1, proveedor);
                for (const QString& nombre : {reactivo, QStringLiteral("Tubo lila")}) {
                    clickCell(p.Grid1, tavtest::rowOf(p.Grid1, nombre, 1), 1);
                    click(p.Command1);
                }
                // Both supplies are now linked, so the total reads 2.
                QCOMPARE(p.txttotal->text(), QStringLiteral("2"));
                d_->dialogs.expectMessage(QStringLiteral("Los Insumos se asignaron exitosamente"));
                click(p.Command3);
                p.close();
            });
            tavtest::run(w.relprovins);

            d_->forms.onModal<Ingresocompra>([&](Ingresocompra& c) {
                elegircodigo(c.Combo1, proveedor);
                clickCell(c.Grid1, tavtest::rowOf(c.Grid1, reactivo, 1), 1);
                click(c.Command4);
                // 100 units at .6 each make the 60.00 total checked after generar.
                typeCell(c.Grid2, 1, 3, QStringLiteral("100"));
                typeCell(c.Grid2, 1, 4, QStringLiteral(".6"));
                click(c.generar);
                QCOMPARE(c.totfact->text(), QStringLiteral("60.00"));
                typeText(c.Text1, QStringLiteral("501"));
                // Command1 asks whether to save the purchase, which is answered Yes, and then
                // confirms it.
                d_->dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "), Answer::Yes)
                    .expectMessage(QStringLiteral("La compra se guardo Satisfactoriamente."));
                click(c.Command1);
                c.close();
            });
            tavtest::run(w.mancompras);

            d_->forms.onModal<descargo>([&](descargo& x) {
                clickCell(x.Grid1, tavtest::rowOf(x.Grid1, reactivo, 1), 1);
                typeText(x.Text4, QStringLiteral("Derramado"));
                typeText(x.Text3, QStringLiteral("5"));
                d_->dialogs.expectMessage(QStringLiteral("descargo exitoso"));
                // Return in the quantity box performs the write-off of 5.
                QTest::keyClick(x.Text3, Qt::Key_Return);
                x.close();
            });
            tavtest::run(w.DesIns);

            // The stock action produces the stock count preview checked below.
            tavtest::run(w.stock);
            w.close();
        });
        // This opens the inventory window itself; every handler registered above runs inside it.
        tavtest::run(principal().FMinsumosexamen);

        // The purchase is stored with the supplier, the day's date and 60.0.
        QCOMPARE(texto(QStringLiteral("SELECT prvcod || '|' || fecha || '|' || total FROM compra WHERE "
                                      "numcompra = 501")),
                 QStringLiteral("%1|2014-08-11|60.0").arg(proveedor));
        QCOMPARE(
            numero(QStringLiteral("SELECT COUNT(*) FROM proveedoresinsumos WHERE prvcod = ?"), {proveedor}),
            2);
        // 100 bought, 5 written off; the reagent's price is the mean of the old 0.50 and the purchase's
        // 0.60, so the glucose test's two ml cost 1.10.
        QCOMPARE(centavos(QStringLiteral("SELECT stock FROM Insumos WHERE nombre_Item = ?"), {reactivo}),
                 9500);
        QCOMPARE(
            centavos(QStringLiteral("SELECT precio_Item FROM Insumos WHERE nombre_Item = ?"), {reactivo}),
            55);
        QCOMPARE(centavos(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"),
                          {glucosa_}),
                 110);
        QCOMPARE(texto(QStringLiteral("SELECT motivo || '|' || fechades FROM descargar")),
                 QStringLiteral("Derramado|2014-08-11"));

        // The stock count lists the reagent with what is left.
        QCOMPARE(d_->previews.layouts(), QStringList{QStringLiteral("DataReport8")});
        const QStringList recuento = d_->previews.last().document.texts();
        // The count lists the reagent with 95 left.
        QVERIFY2(recuento.contains(reactivo) && recuento.contains(QStringLiteral("95")),
                 qPrintable(recuento.join(QLatin1Char('|'))));

        // The tubes were never bought: they are the one supply at its minimum.
        d_->previews.clear();
        // Form28's Command1 produces the low-stock report, DataReport12.
        d_->forms.onModal<Form28>([](Form28& w) {
            click(w.Command1);
            w.close();
        });
        tavtest::run(principal().FMagotados);
        QCOMPARE(d_->previews.layouts(), QStringList{QStringLiteral("DataReport12")});
        const QStringList agotados = d_->previews.last().document.texts();
        QVERIFY2(agotados.contains(QStringLiteral("Tubo lila")) && !agotados.contains(reactivo),
                 qPrintable(agotados.join(QLatin1Char('|'))));
    }

    // 19:00: the backup; the copy opens as a database that holds the day.
    void backupHoldsTheDay() {
        d_->clock.set(QDateTime(QDate(2014, 8, 11), QTime(19, 0)));
        // The name given to the save dialog; the copy is opened below as this name plus ".db".
        const QString destino = d_->archivo(QStringLiteral("cierre"));
        d_->forms.onModal<frmBackup>([&](frmBackup& w) {
            // The copy ends with copiaTerminada. The spy catches it whether it arrived before the
            // wait or arrives within 60 seconds.
            QSignalSpy fin(&w, &frmBackup::copiaTerminada);
            d_->dialogs.expectSaveFile(destino);
            click(w.Command1);
            QVERIFY(!fin.isEmpty() || fin.wait(60000));
            // The signal's first argument must be an empty string.
            QCOMPARE(fin.first().first().toString(), QString());
            d_->dialogs.expectMessage(QStringLiteral("Su base de Datos se respaldo exitosamente"));
            // The timer is fired at most ten times and stops as soon as the window is unloaded, so
            // the loop is bounded. The success message is expected along the way.
            for (int tick = 0; tick < 10 && forms::isLoaded<frmBackup>(); ++tick)
                w.Timer1->fire();
        });
        tavtest::run(principal().respaldo);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM respaldos")), 1);

        const QString conexion = QStringLiteral("copia del dia");
        {
            // The copy is opened on its own named connection, so the program's connection is left
            // untouched.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
            db.setDatabaseName(destino + QStringLiteral(".db"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), SUM(total) FROM Factura WHERE anulada = 0")));
            QVERIFY(q.next());
            // The copy holds the six valid invoices at 92650 cents and the amended 12.9, the day's
            // last changes before the backup.
            QCOMPARE(q.value(0).toInt(), 6);
            QCOMPARE(qRound64(q.value(1).toDouble() * 100), 92650);
            QVERIFY(q.exec(
                QStringLiteral("SELECT COUNT(*) FROM resultados WHERE celda = 'B1' AND valor = '12.9'")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            db.close();
        }
        QSqlDatabase::removeDatabase(conexion);
    }
};

TAV_TEST(WorkingDayTest);
#include "tst_workingday.moc"
