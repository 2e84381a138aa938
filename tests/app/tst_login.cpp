/*
 * Tests the login form and what follows it: checking name and password against empleados, the
 * module 1 permission, the forced password change on a first login, renewal of a weaker stored
 * hash, Enter and Salir handling, and the controls disabled for roles other than 1. Tests add
 * users with tavtest::addEmployee, queue expected messages and modal handlers before calling
 * ingresar, then read the outcome through sesion::, forms:: and the empleados table. Every refusal
 * is checked by verificarRechazo, so all refusals must leave the same end state. Tests that raise
 * the hash cost set it back to Lowest before asserting, so a failed check cannot leave later tests
 * hashing slowly.
 */
#include "entorno.h"

#include "app/accesos.h"
#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/form9.h"
#include "platform/data/db.h"
#include "platform/data/password.h"
#include "shell/fcambiocontrasena.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>

using namespace tav;
using tavtest::Employee;

namespace {

// These texts are compared exactly against the recorded dialogs, so any change to the wording
// shown must be made here too.
const QString kPermisos = QStringLiteral("No tiene permisos para accesar al modulo indicado");
const QString kIncorrecto = QStringLiteral("Usuario o contraseña incorrectos");
const QString kCambiada = QStringLiteral("Su contraseña ha sido modificada satisfactoriamente");
const QString kIgualAlUsuario = QStringLiteral("La nueva contraseña no puede ser igual al nombre de usuario");

// Reads the hash stored for a name, so a test can compare it before and after a window or verify a
// password against it.
QString hashde(const QString& usuario) {
    return data::scalar(QStringLiteral("SELECT Password FROM empleados WHERE usuario = ?"), {usuario})
        .toString();
}

// What a user does in the password change window that a first login opens: its boxes as the login
// leaves them, then the new password typed twice and "Cambiar", or "Salir".
void cambiarprimera(FcambioContrasena& w, const QString& nueva) {
    // The change window opens with Text1 holding the login name, and both Text1 and Text2 are
    // read-only.
    QCOMPARE(w.Text1->text(), QStringLiteral("nuevo"));
    QVERIFY(w.Text1->isReadOnly());
    QVERIFY(w.Text2->isReadOnly());
    // At this point the main window must not be loaded and there must be no session yet.
    QVERIFY2(!forms::isLoaded<MDIForm1>() && !sesion::activa(), "nothing opens before the change");
    tavtest::escribir(w.Text3, nueva);
    tavtest::escribir(w.Text4, nueva);
    tavtest::click(w.Command1);
}

} // namespace

// The default addEmployee user is "admin" with password "clave", role 1 and module 1, as the
// logins in this class show.
class LoginTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;

    // Checks what a refused login leaves: its one message, no session, no window, and nothing that
    // keeps the program running.
    void verificarRechazo(const QString& mensaje) {
        // Exactly one message is allowed, so a refusal that also shows a second dialog fails here.
        QCOMPARE(e_->dialogs.messages(), QStringList{mensaje});
        QCOMPARE(e_->dialogs.last().title, QStringLiteral("Tavirelmon"));
        // Only the permission refusal uses the Critical icon; a wrong name or password uses
        // Icon::None.
        QCOMPARE(e_->dialogs.last().icon,
                 mensaje == kPermisos ? dialogs::Icon::Critical : dialogs::Icon::None);
        QVERIFY(!forms::isLoaded<Form7>());
        QVERIFY(!forms::isLoaded<MDIForm1>());
        QVERIFY(!sesion::activa());
        // A refused login closes the login form and leaves nothing open, so the program is free to
        // end.
        QVERIFY(forms::programCanEnd());
    }

private slots:
    void init() { e_ = std::make_unique<Entorno>(); }
    void cleanup() { e_.reset(); }

    void loadShowsLaboratoryName() {
        tavtest::addEmployee();
        // The laboratory name is read from the datos table when the login loads and is shown in
        // Label2.
        data::exec(QStringLiteral("INSERT INTO datos (nombre_lab) VALUES (?)"),
                   {QStringLiteral("Laboratorio Ñandú")});
        Form7& login = abrirlogin();
        QCOMPARE(login.windowTitle(), QStringLiteral("Control de Acceso"));
        QCOMPARE(login.Label2->text(), QStringLiteral("Laboratorio Ñandú"));
        QCOMPARE(pantallaactual, 7);
        QCOMPARE(login.Text2->echoMode(), QLineEdit::Password);
        // Unloading the login sets pantallaactual back from 7 to 0.
        login.unload();
        QCOMPARE(pantallaactual, 0);
    }

    // With no datos row, Label2 stays empty and logging in still works.
    void emptyDatosLeavesNameEmpty() {
        tavtest::addEmployee();
        QCOMPARE(abrirlogin().Label2->text(), QString());
        ingresar(QStringLiteral("admin"), QStringLiteral("clave"));
        QVERIFY(sesion::activa());
    }

    // For refused rows rol is 0 and is never read. For accepted rows it also chooses which
    // employee code to expect.
    void loginTable_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("rol");
        QTest::newRow("administrator") << "admin"
                                       << "Clave1" << QString() << 1;
        QTest::newRow("limited user") << "maria"
                                      << "sécreta ñ" << QString() << 2;
        // Names are compared exactly: a different case or a trailing blank is treated as an
        // unknown user.
        QTest::newRow("name in other case") << "Admin"
                                            << "Clave1" << kIncorrecto << 0;
        QTest::newRow("name with a blank") << "admin "
                                           << "Clave1" << kIncorrecto << 0;
        QTest::newRow("unknown user") << "nadie"
                                      << "Clave1" << kIncorrecto << 0;
        QTest::newRow("empty name") << ""
                                    << "" << kIncorrecto << 0;
        // The password is right, but this user has only modules 2 and 3, so the refusal is about
        // permission and not about the password.
        QTest::newRow("no module 1") << "pedro"
                                     << "pedro" << kPermisos << 0;
        QTest::newRow("password in other case") << "admin"
                                                << "clave1" << kIncorrecto << 0;
        QTest::newRow("wrong password") << "maria"
                                        << "Clave1" << kIncorrecto << 0;
        QTest::newRow("empty password") << "admin"
                                        << "" << kIncorrecto << 0;
    }
    // An unknown name and a wrong password get one answer: the name's existence shows nowhere.
    void loginTable() {
        QFETCH(QString, usuario);
        QFETCH(QString, password);
        QFETCH(QString, mensaje);
        QFETCH(int, rol);
        // admin takes the default role 1, so the expected codEmpleado is admin's when rol is 1 and
        // the role 2 user's otherwise.
        const qint64 admin =
            tavtest::addEmployee({.usuario = QStringLiteral("admin"), .password = QStringLiteral("Clave1")});
        const qint64 maria = tavtest::addEmployee({.usuario = QStringLiteral("maria"),
                                                   .password = QStringLiteral("sécreta ñ"),
                                                   .rol = 2,
                                                   .modulos = {1}});
        tavtest::addEmployee(
            {.usuario = QStringLiteral("pedro"), .password = QStringLiteral("pedro"), .modulos = {2, 3}});
        // A message is queued only for refused rows; on success any dialog at all would be
        // unexpected.
        if (!mensaje.isEmpty())
            e_->dialogs.expectMessage(mensaje);

        ingresar(usuario, password);

        if (!mensaje.isEmpty()) {
            verificarRechazo(mensaje);
            return;
        }
        // A successful login shows no dialog, unloads the login form and puts the name in Form4's
        // Label2.
        QVERIFY(e_->dialogs.shown().isEmpty());
        QVERIFY(!forms::isLoaded<Form7>());
        QVERIFY(forms::get<MDIForm1>().isVisible());
        QCOMPARE(forms::get<Form4>().Label2->text(), usuario);
        QCOMPARE(sesion::usuario(), usuario);
        QCOMPARE(sesion::rol(), rol);
        QCOMPARE(sesion::codEmpleado(), rol == 1 ? admin : maria);
        // usuariovalido becomes 1 only on success; the first-login tests below expect it to stay
        // 0.
        QCOMPARE(usuariovalido, 1);
    }

    // Two rows of one name: the module check takes the later row, the password any of them.
    void twoRowsOfOneName_data() {
        // fila says which row's employee code the session should hold: 1 for the first row, 2 for
        // the later row, 0 when refused.
        QTest::addColumn<QList<int>>("modulosPrimera");
        QTest::addColumn<QList<int>>("modulosSegunda");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("rol");
        // Trace: the password "uno" matches the first row, which has module 1, but the later row
        // has only module 2, so the login is refused.
        QTest::newRow("later row lacks module 1")
            << QList<int>{1} << QList<int>{2} << "uno" << kPermisos << 0 << 0;
        // The first row has no modules, yet its password "uno" is accepted because the later row
        // has module 1. The session then takes the first row's code and role 1.
        QTest::newRow("first row's password")
            << QList<int>{} << QList<int>{1} << "uno" << QString() << 1 << 1;
        // The same modules, but "dos" matches the later row, so the session has role 2 and that
        // row's code.
        QTest::newRow("later row's password")
            << QList<int>{} << QList<int>{1} << "dos" << QString() << 2 << 2;
        QTest::newRow("neither password") << QList<int>{} << QList<int>{1} << "tres" << kIncorrecto << 0 << 0;
    }
    void twoRowsOfOneName() {
        QFETCH(QList<int>, modulosPrimera);
        QFETCH(QList<int>, modulosSegunda);
        QFETCH(QString, password);
        QFETCH(QString, mensaje);
        QFETCH(int, fila);
        QFETCH(int, rol);
        const qint64 primera = tavtest::addEmployee({.usuario = QStringLiteral("ana"),
                                                     .password = QStringLiteral("uno"),
                                                     .rol = 1,
                                                     .modulos = modulosPrimera});
        const qint64 segunda = tavtest::addEmployee({.usuario = QStringLiteral("ana"),
                                                     .password = QStringLiteral("dos"),
                                                     .rol = 2,
                                                     .modulos = modulosSegunda});
        if (!mensaje.isEmpty())
            e_->dialogs.expectMessage(mensaje);

        ingresar(QStringLiteral("ana"), password);

        if (!mensaje.isEmpty()) {
            verificarRechazo(mensaje);
            return;
        }
        QCOMPARE(sesion::codEmpleado(), fila == 1 ? primera : segunda);
        QCOMPARE(sesion::rol(), rol);
        // The exa item is enabled only for role 1, so the role taken from the matching row also
        // decides the limits.
        QCOMPARE(forms::get<MDIForm1>().exa->isEnabled(), rol == 1);
    }

    // A hash stored with weaker limits than the program's is renewed by the next successful login.
    void loginRenewsAWeakerHash() {
        // The hash is stored at the Lowest cost. Raising the cost afterwards makes that stored
        // hash weaker than the program's setting.
        tavtest::addEmployee({.usuario = QStringLiteral("admin"), .password = QStringLiteral("Clave1")});
        const QString debil = data::scalar(QStringLiteral("SELECT Password FROM empleados")).toString();
        data::setHashCost(data::HashCost::Interactive);
        entrar(QStringLiteral("admin"), QStringLiteral("Clave1"));
        const QString nuevo = data::scalar(QStringLiteral("SELECT Password FROM empleados")).toString();
        // The hash is judged before the cost goes back to Lowest, so it is checked against the
        // Interactive limits that the login used.
        const bool renovado = !data::needsRehash(nuevo);
        // The cost is reset before the checks, because a failing QVERIFY returns at once and would
        // otherwise leave it at Interactive.
        data::setHashCost(data::HashCost::Lowest);
        QVERIFY(sesion::activa());
        QVERIFY(nuevo != debil);
        QVERIFY2(renovado, qPrintable(nuevo));
        QVERIFY(data::verifyPassword(nuevo, QStringLiteral("Clave1")));
    }

    // A new user's first password is the login name: the change window comes before the main window,
    // which opens once the password is changed, with no second login.
    void firstPasswordIsChangedBeforeTheMainWindow() {
        // The default administrator is added so the first-administrator dialog does not open
        // before this login.
        tavtest::addEmployee();
        const qint64 codigo = tavtest::addEmployee({.usuario = QStringLiteral("nuevo"),
                                                    .password = QStringLiteral("nuevo"),
                                                    .rol = 2,
                                                    .modulos = {1}});
        // The handler must be registered before ingresar, because the change window opens modally
        // inside the login.
        e_->forms.onModal<FcambioContrasena>(
            [](FcambioContrasena& w) { cambiarprimera(w, QStringLiteral("Señal 9")); });
        e_->dialogs.expectMessage(kCambiada);

        ingresar(QStringLiteral("nuevo"), QStringLiteral("nuevo"));

        QVERIFY(e_->forms.done());
        // The only message shown is the confirmation: no refusal, and no second login.
        QCOMPARE(e_->dialogs.messages(), QStringList{kCambiada});
        QVERIFY(!forms::isLoaded<FcambioContrasena>());
        QVERIFY(!forms::isLoaded<Form7>());
        QVERIFY(forms::get<MDIForm1>().isVisible());
        QCOMPARE(sesion::usuario(), QStringLiteral("nuevo"));
        QCOMPARE(sesion::codEmpleado(), codigo);
        QCOMPARE(sesion::rol(), 2);
        QVERIFY(data::verifyPassword(hashde(QStringLiteral("nuevo")), QStringLiteral("Señal 9")));
        // The new hash accepts the new password and no longer accepts the login name.
        QVERIFY(!data::verifyPassword(hashde(QStringLiteral("nuevo")), QStringLiteral("nuevo")));

        // The next login goes straight in with the new password.
        forms::get<MDIForm1>().sesion->trigger();
        tavtest::processDeletes();
        ingresar(QStringLiteral("nuevo"), QStringLiteral("Señal 9"));
        QVERIFY(sesion::activa());
        // The count is still one, so the second login showed nothing and did not open the change
        // window again.
        QCOMPARE(e_->dialogs.shown().size(), 1);
    }

    // Leaving the change window unchanged opens nothing: the login stays, its password box emptied, for
    // another try or "Salir". The login name as the new password is refused and the window stays.
    void firstPasswordLeftUnchanged_data() {
        // Each row is one way to leave the change window: its Salir button, Escape, the close box,
        // or a refused attempt followed by Salir.
        QTest::addColumn<QString>("como");
        QTest::newRow("Salir") << "Salir";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close box";
        QTest::newRow("the login name refused, then Salir") << "login name";
    }
    void firstPasswordLeftUnchanged() {
        QFETCH(QString, como);
        tavtest::addEmployee({.usuario = QStringLiteral("nuevo"), .password = QStringLiteral("nuevo")});
        // The hash is saved so the test can prove that leaving the window wrote nothing.
        const QString antes = hashde(QStringLiteral("nuevo"));
        if (como == QLatin1String("login name"))
            e_->dialogs.expectMessage(kIgualAlUsuario);
        e_->forms.onModal<FcambioContrasena>([&](FcambioContrasena& w) {
            // Using the login name as the new password is refused with the Critical icon, and the
            // window stays open until Command2.
            if (como == QLatin1String("login name")) {
                cambiarprimera(w, QStringLiteral("nuevo"));
                QVERIFY(w.isVisible());
                QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::Critical);
                tavtest::click(w.Command2);
            } else if (como == QLatin1String("Escape")) {
                QTest::keyClick(w.Text3, Qt::Key_Escape);
            } else if (como == QLatin1String("close box")) {
                w.close();
            } else {
                tavtest::click(w.Command2);
            }
        });

        ingresar(QStringLiteral("nuevo"), QStringLiteral("nuevo"));

        QVERIFY(e_->forms.done());
        QVERIFY(!forms::isLoaded<FcambioContrasena>());
        QVERIFY(!forms::isLoaded<MDIForm1>());
        QVERIFY(!sesion::activa());
        // usuariovalido stays 0, and no session, no main window and no new hash result from any
        // way of leaving.
        QCOMPARE(usuariovalido, 0);
        QCOMPARE(hashde(QStringLiteral("nuevo")), antes);
        Form7& login = forms::get<Form7>();
        QVERIFY(login.isVisible());
        // The name is kept and only the password box is emptied, ready for another try.
        QCOMPARE(login.Text1->text(), QStringLiteral("nuevo"));
        QCOMPARE(login.Text2->text(), QString());
        QCOMPARE(e_->dialogs.messages(),
                 como == QLatin1String("login name") ? QStringList{kIgualAlUsuario} : QStringList{});
    }

    // Only the login name itself, exactly, is a first password: any other goes straight in.
    void otherPasswordsGoStraightIn_data() {
        // Each password differs from the login name: a different text, a different case, or a
        // trailing blank. Each of them logs in with no change window.
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("password");
        QTest::newRow("another password") << "maria"
                                          << "Clave1";
        QTest::newRow("the name in another case") << "ana"
                                                  << "Ana";
        QTest::newRow("the name with a blank") << "luis"
                                               << "luis ";
    }
    void otherPasswordsGoStraightIn() {
        QFETCH(QString, usuario);
        QFETCH(QString, password);
        // Only the name and password are given, so the user takes the default role and modules and
        // the login is accepted.
        tavtest::addEmployee({.usuario = usuario, .password = password});
        ingresar(usuario, password);
        QVERIFY(e_->dialogs.shown().isEmpty());
        QVERIFY(!forms::isLoaded<FcambioContrasena>());
        QVERIFY(forms::get<MDIForm1>().isVisible());
        QCOMPARE(sesion::usuario(), usuario);
    }

    // Enter after the name only moves on to the password box, so the password is never typed in clear
    // where the name goes; Enter in the password box logs in.
    void enterMovesToThePasswordThenLogsIn_data() {
        QTest::addColumn<QString>("usuario");
        QTest::newRow("name typed") << "admin";
        QTest::newRow("no name yet") << "";
    }
    void enterMovesToThePasswordThenLogsIn() {
        QFETCH(QString, usuario);
        tavtest::addEmployee();
        Form7& login = abrirlogin();
        // The login must be the active window for the typed keys to reach the widget that has
        // focus.
        QApplication::setActiveWindow(&login);
        QVERIFY(QTest::qWaitForWindowActive(&login));
        QCOMPARE(tavtest::foco(), QStringLiteral("Text1"));
        // The trailing "\r" ends the typing with Enter, which only moves the focus to Text2.
        tavtest::typeText(QApplication::focusWidget(), usuario + QStringLiteral("\r"));
        QCOMPARE(tavtest::foco(), QStringLiteral("Text2"));
        QCOMPARE(login.Text1->text(), usuario);
        QCOMPARE(login.Text2->text(), QString());
        QVERIFY2(forms::isLoaded<Form7>(), "Enter in the user name box must not log in");
        QVERIFY(!sesion::activa());
        QVERIFY(e_->dialogs.shown().isEmpty());
        // With no name typed, Enter still only moves the focus and shows no refusal; there is
        // nothing to log in with.
        if (usuario.isEmpty())
            return;

        tavtest::typeText(QApplication::focusWidget(), QStringLiteral("clave\r"));
        // The login form is deleted later, so deletions are processed before checking that it is
        // unloaded.
        tavtest::processDeletes();
        QVERIFY(!forms::isLoaded<Form7>());
        QVERIFY(sesion::activa());
        QVERIFY(forms::get<MDIForm1>().isVisible());
    }

    void salirOnLoginEndsProgram() {
        tavtest::addEmployee();
        // Command2 on the login closes it and sets pantallaactual to 0, leaving the program free
        // to end.
        QTest::mouseClick(abrirlogin().Command2, Qt::LeftButton);
        QVERIFY(!forms::isLoaded<Form7>());
        QCOMPARE(pantallaactual, 0);
        QVERIFY(forms::programCanEnd());
    }

    // The limits of role 2 hold for every role that is not 1.
    void roleTwoLimitsAppliedAndResetAtNextLogin_data() {
        QTest::addColumn<int>("rol");
        QTest::newRow("role 2") << 2;
        QTest::newRow("role 3") << 3;
    }
    void roleTwoLimitsAppliedAndResetAtNextLogin() {
        QFETCH(int, rol);
        tavtest::addEmployee();
        tavtest::addEmployee(
            {.usuario = QStringLiteral("maria"), .password = QStringLiteral("m"), .rol = rol});
        // The expected table in its exact order; QCOMPARE of the lists fails if
        // accesos::limitesrol2 adds, drops or reorders an entry.
        const QStringList esperados = {
            QStringLiteral("Form4.Image2"),      QStringLiteral("Form4.Image3"),
            QStringLiteral("Form4.Label7"),      QStringLiteral("Form4.Label8"),
            QStringLiteral("MDIForm1.exa"),      QStringLiteral("MDIForm1.emple"),
            QStringLiteral("MDIForm1.cortedia"), QStringLiteral("MDIForm1.corteintervalo"),
            QStringLiteral("MDIForm1.blanc"),    QStringLiteral("MDIForm1.lista"),
            QStringLiteral("MDIForm1.respaldo"), QStringLiteral("MDIForm1.repexpa"),
            QStringLiteral("MDIForm1.dat"),      QStringLiteral("MDIForm1.MNMIST"),
            QStringLiteral("MDIForm1.FMRVT"),    QStringLiteral("MDIForm1.comi"),
        };
        QStringList tabla;
        for (const auto& c : accesos::limitesrol2())
            tabla << QStringLiteral("%1.%2").arg(QLatin1String(c.ventana), QLatin1String(c.control));
        QCOMPARE(tabla, esperados);

        // Every control's enabled state, by "window.name", across the panel and the main window.
        auto estado = [] {
            QMap<QString, bool> m;
            // Hidden actions are skipped, so a menu not shown to a limited user is absent from the
            // map rather than listed as disabled.
            for (QAction* a : forms::get<MDIForm1>().findChildren<QAction*>())
                if (!a->objectName().isEmpty() && a->isVisible())
                    m[QStringLiteral("MDIForm1.") + a->objectName()] = a->isEnabled();
            for (QWidget* w : forms::get<Form4>().findChildren<QWidget*>())
                if (!w->objectName().isEmpty())
                    m[QStringLiteral("Form4.") + w->objectName()] = w->isEnabled();
            return m;
        };

        ingresar(QStringLiteral("maria"), QStringLiteral("m"));
        QCOMPARE(sesion::rol(), rol);
        QVERIFY(!sesion::esAdministrador());
        const auto limitado = estado();
        // Each control is disabled exactly when it is in the table, and enabled otherwise.
        for (auto it = limitado.begin(); it != limitado.end(); ++it)
            QVERIFY2(it.value() == !esperados.contains(it.key()), qPrintable(it.key()));
        // The lower bound stops the loop from passing on an almost empty map, which would happen
        // if estado found few controls.
        QVERIFY(limitado.size() > 70);

        // A disabled item ignores its shortcut: Ctrl+R does nothing for a limited user.
        MDIForm1& principal = forms::get<MDIForm1>();
        QSignalSpy respaldo(principal.respaldo, &QAction::triggered);
        QSignalSpy busqueda(principal.busqueda, &QAction::triggered);
        QApplication::setActiveWindow(&principal);
        // The handler unloads any Form9 at once, so a modal Form9 opened by the Ctrl+B item cannot
        // block the test.
        e_->forms.onModal<Form9>([](Form9& w) { w.unload(); });
        QTest::keyClick(&principal, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(&principal, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(respaldo.count(), 0);
        // The enabled search item fires once, while the disabled respaldo item ignores Ctrl+R.
        QCOMPARE(busqueda.count(), 1);

        principal.sesion->trigger();
        tavtest::processDeletes();
        QVERIFY(!sesion::activa());
        // A role 1 login right after the limited one must undo every limit set for that user.
        ingresar(QStringLiteral("admin"), QStringLiteral("clave"));
        const auto completo = estado();
        // The menu "Inventario" shows to administrators only.
        QVERIFY(!limitado.contains(QStringLiteral("MDIForm1.FMinv")));
        QVERIFY(completo.contains(QStringLiteral("MDIForm1.FMinv")));
        auto sinInventario = completo;
        sinInventario.remove(QStringLiteral("MDIForm1.FMinv"));
        // Apart from FMinv, the administrator sees the same controls as the limited user, and
        // every one of them is enabled.
        QCOMPARE(sinInventario.keys(), limitado.keys());
        for (auto it = completo.begin(); it != completo.end(); ++it)
            QVERIFY2(it.value(), qPrintable(it.key()));
    }

    // A thousand users: the login checks the one hash of the typed name. Every other row holds a hash
    // at the full interactive cost, so checking them all would take minutes.
    void loginAmongThousandUsersChecksOneHash() {
        data::setHashCost(data::HashCost::Interactive);
        // One costly hash is made and reused for all 999 rows, then the cost goes back to Lowest
        // so that jefe's own hash is cheap.
        const QString costoso = data::hashPassword(QStringLiteral("otra"));
        data::setHashCost(data::HashCost::Lowest);
        {
            // The 1998 inserts run inside one transaction and are made permanent only by commit.
            data::Transaction t;
            // 999 rows plus jefe give the thousand users.
            for (int i = 0; i < 999; ++i) {
                const qint64 codigo =
                    data::exec(
                        QStringLiteral("INSERT INTO empleados (rol, usuario, Password) VALUES (?, ?, ?)"),
                        {2, QStringLiteral("usuario%1").arg(i), costoso})
                        .lastInsertId()
                        .toLongLong();
                // Each filler user gets module 1, so each is a valid login apart from its
                // password.
                data::exec(
                    QStringLiteral("INSERT INTO usuariosmodulos (cod_empleado, cod_modulo) VALUES (?, ?)"),
                    {codigo, 1});
            }
            t.commit();
        }
        tavtest::addEmployee({.usuario = QStringLiteral("jefe"), .password = QStringLiteral("j")});
        abrirlogin();
        ingresar(QStringLiteral("jefe"), QStringLiteral("j"));
        // Reaching the session quickly shows that only jefe's hash was checked.
        QCOMPARE(sesion::usuario(), QStringLiteral("jefe"));
    }
};

TAV_TEST(LoginTest);
#include "tst_login.moc"
