/*
 * Tests the two administrator sign-in windows, Form11 before a discount and Form342 before
 * amending a saved format, through their shared VentanaAutorizacion controls Combo1, Text1 and
 * Command1. Each test gets a fresh Entorno whose window registries start empty. init registers
 * recording doubles as the targets a success opens, so the tests can see whether, when and with
 * what the target opened. The four employees added give two administrator names, one of them
 * stored twice, and one non-administrator. usuariocambio starts as "anterior", so any change shows
 * that Form342 recorded a success.
 */
#include "entorno.h"
#include "support/rechazos.h"

#include "shell/autorizacion.h"
#include "shell/form11.h"
#include "shell/form342.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>

using namespace tav;

namespace {

// Messages the windows are expected to show. kDescuento and kFormato are each window's own refusal
// of a wrong password.
const QString kSinUsuario = QStringLiteral("Debe ingresar el Nombre de Usuario");
const QString kSinContrasena = QStringLiteral("Debe ingresar la Contrasena");
const QString kDescuento =
    QStringLiteral("Es necesario una cuenta de Administrador para aplicar descuento o recargo");
const QString kFormato =
    QStringLiteral("Es necesario una cuenta de Administrador para modificar un formato guardado");

// Billing's discount dialog as Form11 sees it: it notes each opening and whether Form11 had closed.
class DescuentoDoble : public forms::Form, public DialogoDescuento {
public:
    // The state is kept per type by forms::state, so the test reads it back through descuento()
    // after the double has run.
    struct State {
        int veces = 0;
        bool autorizacionAbierta = false;
    };
    void mostrardescuento() override {
        State& s = forms::state<DescuentoDoble>();
        ++s.veces;
        // Recording whether Form11 is still loaded when the discount opens lets a test check that
        // the sign-in closed first.
        s.autorizacionAbierta = forms::isLoaded<Form11>();
    }
};

// The amendment chooser as Form342 sees it: it notes who authorised each opening and where it stands.
class ElegidorDoble : public forms::Form, public ElegidorCambios {
public:
    struct State {
        QStringList aperturas;
        bool autorizacionAbierta = false;
    };
    void mostrarelegidor(const QString& administrador, int left, int top) override {
        State& s = forms::state<ElegidorDoble>();
        s.aperturas << QStringLiteral("%1 en %2,%3").arg(administrador).arg(left).arg(top);
        // Recording whether Form342 is still loaded when the chooser opens lets a test check that
        // the dialog closed before the chooser.
        s.autorizacionAbierta = forms::isLoaded<Form342>();
    }
};

// Returns the combo's item texts in display order.
QStringList entradas(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// For a name not in the list, including the empty one, findText gives -1, so the combo is left
// with no choice. The "no user chosen" row relies on this.
void elegir(VentanaAutorizacion& w, const QString& usuario, const QString& password) {
    w.Combo1->setCurrentIndex(w.Combo1->findText(usuario));
    escribir(w.Text1, password);
}

// The wait message, with the number of seconds left as the window reports it.
QString espere(int segundos) {
    return QStringLiteral("Demasiados intentos fallidos. Espere %1 segundos antes de intentarlo de nuevo.")
        .arg(segundos);
}

} // namespace

class AuthorisationTest : public QObject {
    Q_OBJECT
private:
    // The Entorno is rebuilt in init and destroyed in cleanup, so registries, clock, dialogs and
    // database never leak between tests.
    std::unique_ptr<Entorno> e_;
    static DescuentoDoble::State& descuento() { return forms::state<DescuentoDoble>(); }
    static ElegidorDoble::State& elegidor() { return forms::state<ElegidorDoble>(); }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        // The registries start empty, so each test registers the doubles again after building its
        // Entorno.
        forms::Registry<DialogoDescuento>::add<DescuentoDoble>();
        forms::Registry<ElegidorCambios>::add<ElegidorDoble>();
        usuariocambio = QStringLiteral("anterior");
        // "jefa" is added twice with different passwords. With no rol given, an employee is listed
        // as an administrator, and "maria", with rol 2, is not.
        tavtest::addEmployee({.usuario = QStringLiteral("jefa"), .password = QStringLiteral("Jefa1")});
        tavtest::addEmployee(
            {.usuario = QStringLiteral("maria"), .password = QStringLiteral("Maria1"), .rol = 2});
        tavtest::addEmployee({.usuario = QStringLiteral("admin"), .password = QStringLiteral("Clave1")});
        tavtest::addEmployee({.usuario = QStringLiteral("jefa"), .password = QStringLiteral("Otra2")});
    }
    void cleanup() { e_.reset(); }

    void listHoldsAdministratorsOnce() {
        Form342& w = forms::get<Form342>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Autenticaciòn de Usuario"));
        // The shared name "jefa" is listed once and in first-insertion order, and the
        // non-administrator is left out.
        QCOMPARE(entradas(w.Combo1), (QStringList{"jefa", "admin"}));
        QCOMPARE(w.Combo1->currentText(), QString());
        QCOMPARE(w.Text1->echoMode(), QLineEdit::Password);
        // Typing a name that is not listed does not select it, so only administrators can be
        // chosen.
        tavtest::typeText(w.Combo1, QStringLiteral("maria"));
        QCOMPARE(w.Combo1->currentText(), QString());
    }

    void discountAuthorised() {
        e_->forms.onModal<Form11>([](Form11& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Acceso restringido"));
            elegir(w, QStringLiteral("admin"), QStringLiteral("Clave1"));
            pulsar(w.Command1);
        });
        // showModal blocks, and the handler given to onModal drives the dialog while it is shown.
        forms::get<Form11>().showModal();
        QVERIFY(e_->forms.done());
        QCOMPARE(descuento().veces, 1);
        QVERIFY2(!descuento().autorizacionAbierta, "the dialog closes before the discount opens");
        QVERIFY(e_->dialogs.shown().isEmpty());
        // A discount success does not record the administrator's name. Only Form342 writes
        // usuariocambio.
        QCOMPARE(usuariocambio, QStringLiteral("anterior"));
    }

    // Enter in the password box presses "Aceptar"; Escape closes the dialog and authorises nothing.
    void keysAcceptAndClose_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("descuentos");
        QTest::newRow("enter") << int(Qt::Key_Return) << 1;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0;
    }
    void keysAcceptAndClose() {
        QFETCH(int, tecla);
        QFETCH(int, descuentos);
        e_->forms.onModal<Form11>([tecla](Form11& w) {
            elegir(w, QStringLiteral("admin"), QStringLiteral("Clave1"));
            QTest::keyClick(w.Text1, Qt::Key(tecla));
        });
        forms::get<Form11>().showModal();
        QVERIFY(e_->forms.done());
        QCOMPARE(descuento().veces, descuentos);
        // After either key the dialog is unloaded, whether or not a discount opened.
        QVERIFY(!forms::isLoaded<Form11>());
    }

    void refusals_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("mensaje"); // empty: the window's own refusal
        QTest::newRow("no user chosen") << ""
                                        << "Clave1" << kSinUsuario;
        QTest::newRow("no password") << "admin"
                                     << "" << kSinContrasena;
        QTest::newRow("wrong password") << "admin"
                                        << "Clave2" << QString();
        // Passwords are compared with case, so the upper-case form is refused.
        QTest::newRow("password in another case") << "admin"
                                                  << "CLAVE1" << QString();
        QTest::newRow("another administrator's password") << "admin"
                                                          << "Jefa1" << QString();
        // For a name stored twice, the second row's password is refused, while the first row's
        // ("Jefa1") is accepted elsewhere in this file.
        QTest::newRow("second row of a shared name") << "jefa"
                                                     << "Otra2" << QString();
    }
    void refusals() {
        QFETCH(QString, usuario);
        QFETCH(QString, password);
        QFETCH(QString, mensaje);
        // Every refusal row is checked against both windows, and each window shows its own message
        // for a wrong password.
        for (bool esFormato : {false, true}) {
            e_->dialogs.clearShown();
            VentanaAutorizacion& w = esFormato ? static_cast<VentanaAutorizacion&>(forms::get<Form342>())
                                               : static_cast<VentanaAutorizacion&>(forms::get<Form11>());
            w.showModeless();
            elegir(w, usuario, password);
            // An empty expected message falls back to the window's own refusal text.
            e_->dialogs.expectMessage(!mensaje.isEmpty() ? mensaje : esFormato ? kFormato : kDescuento);
            pulsar(w.Command1);
            QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::None);
            QCOMPARE(e_->dialogs.last().title, QStringLiteral("Tavirelmon"));
            // A refused window stays loaded and visible so the user can try again.
            QVERIFY(w.isLoaded() && w.isVisible());
            QCOMPARE(usuariocambio, QStringLiteral("anterior"));
            w.unload();
        }
        QCOMPARE(descuento().veces, 0);
        QCOMPARE(elegidor().aperturas, QStringList());
    }

    // Five wrong passwords in a row for one name, in either window, make that name wait, longer
    // after each further miss; a try that must wait is refused even with the right password, and the
    // right one after the wait authorises. Another name does not wait.
    void wrongPasswordsMakeTheNameWait() {
        Form11& descuentos = forms::get<Form11>();
        Form342& formatos = forms::get<Form342>();
        descuentos.showModeless();
        formatos.showModeless();
        const auto intentar = [this](VentanaAutorizacion& w, const QString& usuario, const QString& password,
                                     const QString& mensaje) {
            elegir(w, usuario, password);
            e_->dialogs.expectMessage(mensaje);
            pulsar(w.Command1);
        };
        // Misses 0 to 4 alternate between the windows using Clave2 to Clave6. Because the count
        // belongs to the name, not the window, five misses in total trigger the wait.
        for (int i = 0; i < 5; ++i)
            intentar(i % 2 ? static_cast<VentanaAutorizacion&>(formatos) : descuentos,
                     QStringLiteral("admin"), QStringLiteral("Clave%1").arg(i + 2),
                     i % 2 ? kFormato : kDescuento);
        // On the sixth try even the right password is refused, with a 30 second wait and a
        // critical icon.
        intentar(formatos, QStringLiteral("admin"), QStringLiteral("Clave1"), espere(30));
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::Critical);
        intentar(descuentos, QStringLiteral("admin"), QStringLiteral("Clave1"), espere(30));
        QCOMPARE(usuariocambio, QStringLiteral("anterior"));
        QCOMPARE(elegidor().aperturas, QStringList());
        QCOMPARE(descuento().veces, 0);

        // Another administrator's name has misses of its own.
        intentar(formatos, QStringLiteral("jefa"), QStringLiteral("Mala"), kFormato);

        // 29.5 s later, 0.5 s remain, and the message rounds this up to 1 second.
        e_->clock.advance(29'500);
        intentar(formatos, QStringLiteral("admin"), QStringLiteral("Clave1"), espere(1));
        e_->clock.advance(500);
        // Once the 30 s have passed, a wrong password gets the ordinary refusal but starts a 60 s
        // wait, twice the first.
        intentar(formatos, QStringLiteral("admin"), QStringLiteral("Clave9"), kFormato);
        intentar(formatos, QStringLiteral("admin"), QStringLiteral("Clave1"), espere(60));
        // After the full 60 s, the right password authorises and records "admin".
        e_->clock.advance(60'000);
        QCOMPARE(usuariocambio, QStringLiteral("anterior"));
        elegir(formatos, QStringLiteral("admin"), QStringLiteral("Clave1"));
        pulsar(formatos.Command1);
        QCOMPARE(usuariocambio, QStringLiteral("admin"));
        QCOMPARE(elegidor().aperturas.size(), 1);
        QVERIFY(!forms::isLoaded<Form342>());

        // The success forgot the misses: one wrong password does not wait again.
        intentar(descuentos, QStringLiteral("admin"), QStringLiteral("Clave7"), kDescuento);
        elegir(descuentos, QStringLiteral("admin"), QStringLiteral("Clave1"));
        pulsar(descuentos.Command1);
        QCOMPARE(descuento().veces, 1);
    }

    void noAdministratorLeavesListEmpty() {
        // With every employee at rol 2, no one is listed, so even a real password fails for lack
        // of a chosen name.
        data::exec(QStringLiteral("UPDATE empleados SET rol = 2"));
        Form11& w = forms::get<Form11>();
        w.showModeless();
        QCOMPARE(w.Combo1->count(), 0);
        escribir(w.Text1, QStringLiteral("Maria1"));
        e_->dialogs.expectMessage(kSinUsuario);
        pulsar(w.Command1);
    }

    void amendmentRecordsAdministratorOnlyOnSuccess() {
        // A non-administrator signs in, so amending a format needs Form342.
        MDIForm1& principal = entrar(QStringLiteral("maria"), QStringLiteral("Maria1"));
        principal.modifval->trigger();
        Form342& w = forms::get<Form342>();
        QVERIFY(w.isVisible());
        QVERIFY(principal.Area->isAncestorOf(&w));
        // The position goes through pixels, so the expected values are 3500 and 2500 rounded the
        // same way.
        QCOMPARE(w.leftTwips(), forms::toTwips(forms::toPixels(3500)));
        QCOMPARE(w.topTwips(), forms::toTwips(forms::toPixels(2500)));

        elegir(w, QStringLiteral("admin"), QStringLiteral("Clave1"));
        pulsar(w.Command1);
        QCOMPARE(usuariocambio, QStringLiteral("admin"));
        // On success the chooser opens once, at left 3500 and top 1500, with the authorising
        // administrator's name.
        QCOMPARE(elegidor().aperturas, QStringList{"admin en 3500,1500"});
        QVERIFY(!elegidor().autorizacionAbierta);
        QVERIFY(!forms::isLoaded<Form342>());

        // A failed try in a reopened dialog leaves the name the last success recorded.
        principal.modifval->trigger();
        Form342& otra = forms::get<Form342>();
        // One administrator's name with another's password is refused, and usuariocambio keeps
        // "admin".
        elegir(otra, QStringLiteral("jefa"), QStringLiteral("Clave1"));
        e_->dialogs.expectMessage(kFormato);
        pulsar(otra.Command1);
        QCOMPARE(usuariocambio, QStringLiteral("admin"));
        QCOMPARE(elegidor().aperturas.size(), 1);
    }

    // Before result amendments, a refused sign-in gives the keys back to the password, its value
    // selected: the password typed next replaces the one refused, "Aceptar" refuses as often as it
    // is pressed, and the right one typed then authorises.
    void aRefusedPasswordIsTypedOver_data() {
        QTest::addColumn<bool>("mano");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("mensaje");
        // Each refusal runs with both a hand-like click and an instant click on "Aceptar".
        for (const bool mano : {true, false}) {
            const char* como = mano ? "hand's click" : "instant click";
            QTest::addRow("wrong password, %s", como) << mano << "Clave9" << kFormato;
            QTest::addRow("no password, %s", como) << mano << "" << kSinContrasena;
        }
    }
    void aRefusedPasswordIsTypedOver() {
        QFETCH(bool, mano);
        QFETCH(QString, password);
        QFETCH(QString, mensaje);
        MDIForm1& principal = entrar(QStringLiteral("maria"), QStringLiteral("Maria1"));
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        principal.modifval->trigger();
        Form342& w = forms::get<Form342>();
        tavtest::choose(w.Combo1, QStringLiteral("admin"));
        QTest::mouseClick(w.Text1, Qt::LeftButton);
        tavtest::teclearaqui(password);
        // Presses Command1 with the chosen kind of click and expects mensaje each time, with the
        // keys returned to Text1.
        tavtest::rechazadodosveces(e_->dialogs, w.Command1,
                                   mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo, mensaje,
                                   QStringLiteral("Text1"));
        tavtest::teclearaqui(QStringLiteral("Clave1"));
        // The refused password was selected, so typing replaced it instead of appending to it.
        QCOMPARE(w.Text1->text(), QStringLiteral("Clave1"));
        QCOMPARE(elegidor().aperturas, QStringList());
        // A carriage return is Enter in the password box, which presses "Aceptar".
        tavtest::teclearaqui(QStringLiteral("\r"));
        QVERIFY(e_->dialogs.done());
        QCOMPARE(usuariocambio, QStringLiteral("admin"));
        QCOMPARE(elegidor().aperturas, QStringList{"admin en 3500,1500"});
    }

    void unregisteredTargetOnlyCloses() {
        // With no target registered, a success has nothing to open, yet the window still closes
        // and records the name.
        forms::testing::clearRegistries();
        Form342& w = forms::get<Form342>();
        w.showModeless();
        elegir(w, QStringLiteral("jefa"), QStringLiteral("Jefa1"));
        pulsar(w.Command1);
        QVERIFY(!forms::isLoaded<Form342>());
        QCOMPARE(usuariocambio, QStringLiteral("jefa"));
    }
};

TAV_TEST(AuthorisationTest);
#include "tst_authorisation.moc"
