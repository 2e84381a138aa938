/*
 * Tests the FPrimerAdministrador dialog, which opens before the login while no administrator row
 * exists, and checks what each way of leaving it writes to the database. Each test registers its
 * dialog actions with e_->forms.onModal before abrirlogin or showModeless runs, because the dialog
 * is modal and the actions must run inside it. Each test also queues its expected refusal text
 * with e_->dialogs.expectMessage before that text can appear. Results are read straight from the
 * empleados and usuariosmodulos tables through data::exec and data::scalar, not through the
 * dialog.
 */
#include "entorno.h"

#include "app/fprimeradministrador.h"
#include "app/mdiform1.h"
#include "platform/data/db.h"
#include "platform/data/password.h"
#include "support/rechazos.h"

using namespace tav;

// Each slot starts from a new Entorno made in init, so an employee row added by one test is never
// seen by the next.
class FirstAdministratorTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;

    // All three boxes are cleared before typing because typeText adds to what a box already holds;
    // a second call in one test, as in mismatchThenCorrected, would otherwise leave "dos" followed
    // by "uno" in Text3.
    static void escribir(FPrimerAdministrador& d, const QString& usuario, const QString& uno,
                         const QString& dos) {
        d.Text1->clear();
        d.Text2->clear();
        d.Text3->clear();
        tavtest::typeText(d.Text1, usuario);
        tavtest::typeText(d.Text2, uno);
        tavtest::typeText(d.Text3, dos);
    }
    // Counts every employee row of any role, which is how tests see whether a click created an
    // administrator.
    static qint64 empleados() {
        return data::scalar(QStringLiteral("SELECT COUNT(*) FROM empleados")).toLongLong();
    }

private slots:
    void init() { e_ = std::make_unique<Entorno>(); }
    void cleanup() { e_.reset(); }

    // A matching pair of passwords creates exactly one row with rol 1 and modules 1, 2 and 3, and
    // the same name and password then log in.
    void acceptCreatesAdministrator() {
        e_->forms.onModal<FPrimerAdministrador>([](FPrimerAdministrador& d) {
            escribir(d, QStringLiteral("Jefe Lab"), QStringLiteral("Contraseña 1"),
                     QStringLiteral("Contraseña 1"));
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        // The dialog closes on acceptance, and abrirlogin goes on to show the login, which sets
        // pantallaactual to 7.
        Form7& login = abrirlogin();
        QVERIFY(login.isVisible());
        QCOMPARE(pantallaactual, 7);
        QSqlQuery q =
            data::exec(QStringLiteral("SELECT cod_empleado, usuario, rol, Password FROM empleados"));
        QVERIFY(q.next());
        const qint64 codigo = q.value(0).toLongLong();
        QCOMPARE(q.value(1).toString(), QStringLiteral("Jefe Lab"));
        QCOMPARE(q.value(2).toInt(), 1);
        const QString hash = q.value(3).toString();
        // The stored column must not contain the typed text; verifyPassword then proves it is a
        // hash of that text.
        QVERIFY2(!hash.contains(QStringLiteral("Contraseña")), "the password is stored hashed");
        QVERIFY(data::verifyPassword(hash, QStringLiteral("Contraseña 1")));
        // A second row would mean the click inserted twice.
        QVERIFY(!q.next());
        QSqlQuery m = data::exec(
            QStringLiteral(
                "SELECT cod_modulo FROM usuariosmodulos WHERE cod_empleado = ? ORDER BY cod_modulo"),
            {codigo});
        QList<int> modulos;
        while (m.next())
            modulos << m.value(0).toInt();
        // ORDER BY fixes the order, so the list comparison checks the exact set {1, 2, 3} and
        // rejects duplicates.
        QCOMPARE(modulos, (QList<int>{1, 2, 3}));

        ingresar(QStringLiteral("Jefe Lab"), QStringLiteral("Contraseña 1"));
        QVERIFY(forms::get<MDIForm1>().isVisible());
        QCOMPARE(sesion::rol(), 1);
    }

    // Each row is one refused entry. Every refusal uses the Critical icon except a name that
    // already exists, which is shown with Icon::None.
    void refusalsKeepDialogOpen_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("uno");
        QTest::addColumn<QString>("dos");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        const int critico = int(dialogs::Icon::Critical);
        QTest::newRow("passwords differ")
            << "jefe"
            << "abc"
            << "abC"
            << "La contraseña no coincide, porfavor vuelva a escribirla" << critico;
        // A name of two blanks counts as no name at all, so blanks are not accepted as a user.
        QTest::newRow("no name") << "  "
                                 << "abc"
                                 << "abc"
                                 << "Debe especificar un usuario para el administrador" << critico;
        QTest::newRow("no password") << "jefe"
                                     << ""
                                     << ""
                                     << "Debe especificar una contraseña para el administrador" << critico;
        // The clash is with the role 2 employee that the test adds, so an existing name is refused
        // whatever its role.
        QTest::newRow("name of a limited user")
            << "maria"
            << "abc"
            << "abc"
            << "Debe seleccionar un nuevo usuario, el presente usuario ya existe" << int(dialogs::Icon::None);
    }
    void refusalsKeepDialogOpen() {
        QFETCH(QString, usuario);
        QFETCH(QString, uno);
        QFETCH(QString, dos);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        // This row gives the duplicate-name case something to clash with, and it is why every
        // count in the test expects 1 rather than 0.
        tavtest::addEmployee({.usuario = QStringLiteral("maria"), .password = QStringLiteral("m"), .rol = 2});
        e_->dialogs.expectMessage(mensaje);
        e_->forms.onModal<FPrimerAdministrador>([&](FPrimerAdministrador& d) {
            escribir(d, usuario, uno, dos);
            QTest::mouseClick(d.Command1, Qt::LeftButton);
            // After the refusal the dialog stays loaded and visible with nothing written; only
            // Command2 ends it.
            QVERIFY(d.isLoaded() && d.isVisible());
            QCOMPARE(empleados(), 1);
            // Then the user gives up.
            QTest::mouseClick(d.Command2, Qt::LeftButton);
        });
        // Giving up in the dialog means the login is never loaded, even though abrirlogin was
        // called.
        abrirlogin();
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon(icono));
        QCOMPARE(e_->dialogs.last().title, QStringLiteral("Tavirelmon"));
        QCOMPARE(empleados(), 1);
        QVERIFY(!forms::isLoaded<Form7>());
    }

    // A refusal does not spoil the dialog: the first click is refused, the second is accepted, and
    // exactly one row results.
    void mismatchThenCorrected() {
        e_->dialogs.expectMessage(QStringLiteral("La contraseña no coincide, porfavor vuelva a escribirla"));
        e_->forms.onModal<FPrimerAdministrador>([](FPrimerAdministrador& d) {
            escribir(d, QStringLiteral("jefe"), QStringLiteral("uno"), QStringLiteral("dos"));
            QTest::mouseClick(d.Command1, Qt::LeftButton);
            escribir(d, QStringLiteral("jefe"), QStringLiteral("uno"), QStringLiteral("uno"));
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        QVERIFY(abrirlogin().isVisible());
        QCOMPARE(empleados(), 1);
    }

    // A box refused at "Aceptar" after the clerk typed on in another box: the refusal names it, the
    // keys go back into it with its text selected, and what is typed next replaces it.
    void aRefusedBoxIsTypedOver_data() {
        // Entries come in pairs; a trailing unpaired entry is ignored by the loop below.
        QTest::addColumn<QStringList>("tecleo"); // box, text, box, text... clicked by hand and typed
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("arreglo");
        QTest::addColumn<QString>("usuario"); // the administrator created after the correction
        const int critico = int(dialogs::Icon::Critical);
        // Trace: Text1 gets "jefe" and then " lab", giving "jefe lab". Text3 holds "unx" against
        // "uno", so the refusal lands in Text3. Typing "uno" over it makes the pair match, and the
        // administrator created is "jefe lab".
        QTest::newRow("confirmation differs, the name mended last")
            << QStringList{"Text1", "jefe", "Text2", "uno", "Text3", "unx", "Text1", " lab"}
            << "La contraseña no coincide, porfavor vuelva a escribirla" << critico << "Text3"
            << "uno"
            << "jefe lab";
        QTest::newRow("blank name, the confirmation typed last")
            << QStringList{"Text1", "  ", "Text2", "uno", "Text3", "uno"}
            << "Debe especificar un usuario para el administrador" << critico << "Text1"
            << "jefe"
            << "jefe";
        QTest::newRow("name of a limited user, the confirmation typed last")
            << QStringList{"Text1", "maria", "Text2", "uno", "Text3", "uno"}
            << "Debe seleccionar un nuevo usuario, el presente usuario ya existe" << int(dialogs::Icon::None)
            << "Text1"
            << "jefe"
            << "jefe";
    }
    void aRefusedBoxIsTypedOver() {
        QFETCH(QStringList, tecleo);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        QFETCH(QString, caja);
        QFETCH(QString, arreglo);
        QFETCH(QString, usuario);
        tavtest::addEmployee({.usuario = QStringLiteral("maria"), .password = QStringLiteral("m"), .rol = 2});
        e_->forms.onModal<FPrimerAdministrador>([&](FPrimerAdministrador& d) {
            // The dialog must be the active window before the clicks and keys below can reach its
            // boxes.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // The pairs are typed in order, so the last box typed into can differ from the box
            // that gets refused.
            for (qsizetype i = 0; i + 1 < tecleo.size(); i += 2) {
                auto* box = d.findChild<QLineEdit*>(tecleo[i]);
                tavtest::clic(box, tavtest::Clic::Mano);
                // End moves the cursor after the existing text, so each typed piece is appended
                // wherever the click put the cursor.
                QTest::keyClick(box, Qt::Key_End);
                tavtest::teclearaqui(tecleo[i + 1]);
            }
            auto* refusada = d.findChild<QLineEdit*>(caja);
            // The text is kept from before the refusal so the test can check that the refusal
            // selects the box's whole content.
            const QString refusado = refusada->text();
            tavtest::rechazadoenlacaja(e_->dialogs, d.Command1, tavtest::Clic::Mano, {mensaje, mensaje},
                                       caja);
            QCOMPARE(int(e_->dialogs.last().icon), icono);
            QCOMPARE(refusada->selectedText(), refusado);
            QCOMPARE(empleados(), 1);
            // Typing replaces the selection, so the box then holds exactly the correction and none
            // of the refused text.
            tavtest::teclearaqui(arreglo);
            QCOMPARE(refusada->text(), arreglo);
            tavtest::clic(d.Command1, tavtest::Clic::Mano);
        });
        QVERIFY(abrirlogin().isVisible());
        // Only one row has rol 1; the role 2 row added above keeps its own name.
        QCOMPARE(data::scalar(QStringLiteral("SELECT usuario FROM empleados WHERE rol = 1")).toString(),
                 usuario);
    }

    // Command2 with valid entries still creates nothing: the login never loads, pantallaactual
    // stays 0 and the program may end.
    void cancelEndsProgram() {
        e_->forms.onModal<FPrimerAdministrador>([](FPrimerAdministrador& d) {
            escribir(d, QStringLiteral("jefe"), QStringLiteral("uno"), QStringLiteral("uno"));
            QTest::mouseClick(d.Command2, Qt::LeftButton);
        });
        Form7& login = forms::get<Form7>();
        // Showing the login runs the dialog first. After the cancel the login stays hidden and is
        // unloaded.
        login.showModeless();
        QVERIFY(!login.isVisible());
        QVERIFY(!forms::isLoaded<Form7>());
        QCOMPARE(empleados(), 0);
        QCOMPARE(pantallaactual, 0);
        // Deferred deletions must run before programCanEnd, or a form waiting to be deleted could
        // still count as open.
        tavtest::processDeletes();
        QVERIFY(forms::programCanEnd());
    }

    // Enter in a box accepts, Escape cancels as "Cancelar" does.
    void keysAcceptAndCancel_data() {
        // The number of rows each key should leave: Return creates the administrator, Escape
        // creates none.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<qint64>("creados");
        QTest::newRow("enter") << int(Qt::Key_Return) << qint64(1);
        QTest::newRow("escape") << int(Qt::Key_Escape) << qint64(0);
    }
    void keysAcceptAndCancel() {
        QFETCH(int, tecla);
        QFETCH(qint64, creados);
        e_->forms.onModal<FPrimerAdministrador>([tecla](FPrimerAdministrador& d) {
            escribir(d, QStringLiteral("Jefe"), QStringLiteral("uno"), QStringLiteral("uno"));
            // The key goes to Text3, the last box typed into, so Return and Escape act from inside
            // a box and not from a button.
            QTest::keyClick(d.Text3, Qt::Key(tecla));
        });
        forms::get<Form7>().showModeless();
        // done confirms the registered handler actually ran, so a dialog that never opened cannot
        // pass.
        QVERIFY(e_->forms.done());
        QCOMPARE(empleados(), creados);
        // The login stays loaded only when an administrator was created.
        QCOMPARE(forms::isLoaded<Form7>(), creados == 1);
    }

    // No onModal handler is registered. With a rol 1 row present the dialog is skipped and
    // abrirlogin shows the login directly.
    void notShownWhenAdministratorExists() {
        tavtest::addEmployee({.usuario = QStringLiteral("maria"), .password = QStringLiteral("m"), .rol = 2});
        tavtest::addEmployee({.usuario = QStringLiteral("jefe"), .password = QStringLiteral("j"), .rol = 1});
        QVERIFY(abrirlogin().isVisible());
    }
};

TAV_TEST(FirstAdministratorTest);
#include "tst_firstadmin.moc"
