/*
 * Tests the password change window against a fresh database holding two employees, "admin" and
 * "maria", rebuilt for each test. Each test opens the window, fills the login, current, new and
 * confirmation boxes through llenar, and presses Command1 to change or Command2 to leave. It then
 * checks the scripted dialogs and the stored hashes. Every expected message is registered before
 * the click that raises it. A change needs the login and current password to match a row exactly,
 * and the confirmation is compared only after that.
 */
#include "shell2fixture.h"

#include "shell/fcambiocontrasena.h"

#include <QAction>

using namespace tav;

namespace {

// Both texts must equal, character for character, the messages the window raises: one on success
// and one when the confirmation differs from the new password.
const QString kCambiada = QStringLiteral("Su contraseña ha sido modificada satisfactoriamente");
const QString kNoCoincide = QStringLiteral("La contraseña no coincide, porfavor vuelva a escribirla");

// Fills the boxes in the order login, current password, new password, confirmation. escribir
// clears each box first, so refilling an open window replaces the old text rather than appending
// to it.
void llenar(FcambioContrasena& w, const QString& usuario, const QString& actual, const QString& nueva,
            const QString& confirmacion) {
    escribir(w.Text1, usuario);
    escribir(w.Text2, actual);
    escribir(w.Text3, nueva);
    escribir(w.Text4, confirmacion);
}

} // namespace

class PasswordChangeTest : public QObject {
    Q_OBJECT
private:
    // Created in init and reset in cleanup, so each test starts on a new database and a closed
    // window.
    std::unique_ptr<Entorno> e_;
    // maria's hash taken before any test acts; comparing against it proves that nothing was
    // written.
    QString hashMaria_;

    // Shows the shared window modeless, so the test can keep driving it after it appears.
    // menuOpensItModally takes the modal path instead.
    FcambioContrasena& abrir() {
        FcambioContrasena& w = forms::get<FcambioContrasena>();
        w.showModeless();
        return w;
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        tavtest::addEmployee({.usuario = QStringLiteral("admin"), .password = QStringLiteral("Clave1")});
        tavtest::addEmployee(
            {.usuario = QStringLiteral("maria"), .password = QStringLiteral("Señal 7"), .rol = 2});
        // Taken after both employees exist, so the baseline is the hash stored for "Señal 7".
        hashMaria_ = hashde(QStringLiteral("maria"));
    }
    void cleanup() { e_.reset(); }

    void changeStoresNewHashAndKeepsWindowOpen() {
        FcambioContrasena& w = abrir();
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambio de contraseña"));
        // Only the three password boxes must hide their input; the login box is not checked.
        for (QLineEdit* t : {w.Text2, w.Text3, w.Text4})
            QCOMPARE(t->echoMode(), QLineEdit::Password);
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QStringLiteral("Ñandú 8"),
               QStringLiteral("Ñandú 8"));
        e_->dialogs.expectMessage(kCambiada);
        pulsar(w.Command1);
        // The success message carries no icon and uses the application title.
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::None);
        QCOMPARE(e_->dialogs.last().title, QStringLiteral("Tavirelmon"));
        const QString hash = hashde(QStringLiteral("maria"));
        // The stored value is a hash and not the plain text: it accepts the new password and
        // rejects the old one.
        QVERIFY(!hash.contains(QStringLiteral("Ñandú")));
        QVERIFY(data::verifyPassword(hash, QStringLiteral("Ñandú 8")));
        QVERIFY(!data::verifyPassword(hash, QStringLiteral("Señal 7")));
        // After a success the window stays open and keeps its boxes filled.
        QVERIFY(w.isVisible());
        QCOMPARE(w.Text4->text(), QStringLiteral("Ñandú 8"));

        // The same boxes again: the current password typed is now the old one.
        pulsar(w.Command1);
        // The current password box still holds "Señal 7", which no longer matches. The second
        // click therefore takes the silent path: no new dialog and the same hash.
        QCOMPARE(e_->dialogs.shown().size(), 1);
        QCOMPARE(hashde(QStringLiteral("maria")), hash);

        pulsar(w.Command2);
        QVERIFY(!forms::isLoaded<FcambioContrasena>());
    }

    // Enter in the last box changes the password; Escape leaves as "Salir" does.
    void keysChangeAndLeave() {
        FcambioContrasena& w = abrir();
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QStringLiteral("Ñandú 8"),
               QStringLiteral("Ñandú 8"));
        e_->dialogs.expectMessage(kCambiada);
        // Return in the confirmation box acts as Command1, and Escape acts as Command2.
        QTest::keyClick(w.Text4, Qt::Key_Return);
        QVERIFY(data::verifyPassword(hashde(QStringLiteral("maria")), QStringLiteral("Ñandú 8")));
        QTest::keyClick(w.Text4, Qt::Key_Escape);
        QVERIFY(!forms::isLoaded<FcambioContrasena>());
    }

    // Each row fails to identify maria by her exact login and password. The rows show that the
    // login and the password are both matched case-sensitively, and that one user's password does
    // not unlock another account.
    void noMatchIsSilent_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("actual");
        QTest::newRow("wrong current password") << "maria"
                                                << "Señal 8";
        QTest::newRow("current password in another case") << "maria"
                                                          << "SEÑAL 7";
        QTest::newRow("login name in another case") << "Maria"
                                                    << "Señal 7";
        QTest::newRow("unknown login name") << "pedro"
                                            << "Señal 7";
        QTest::newRow("another user's password") << "maria"
                                                 << "Clave1";
        QTest::newRow("empty boxes") << ""
                                     << "";
    }
    void noMatchIsSilent() {
        QFETCH(QString, usuario);
        QFETCH(QString, actual);
        FcambioContrasena& w = abrir();
        // Even with a mismatched confirmation nothing is said: the account was not proven.
        llenar(w, usuario, actual, QStringLiteral("nueva"), QStringLiteral("otra"));
        pulsar(w.Command1);
        // Not even the mismatched confirmation is reported.
        QVERIFY(e_->dialogs.shown().isEmpty());
        QCOMPARE(hashde(QStringLiteral("maria")), hashMaria_);
    }

    // The right credentials with a confirmation that differs only in letter case give a critical
    // message and leave the hash unchanged.
    void mismatchedConfirmationWritesNothing() {
        FcambioContrasena& w = abrir();
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QStringLiteral("nueva"),
               QStringLiteral("Nueva"));
        e_->dialogs.expectMessage(kNoCoincide);
        pulsar(w.Command1);
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::Critical);
        QCOMPARE(hashde(QStringLiteral("maria")), hashMaria_);
    }

    // An empty new password is accepted, but it is still stored as a non-empty hash that verifies
    // against the empty string.
    void emptyNewPasswordIsStoredHashed() {
        FcambioContrasena& w = abrir();
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QString(), QString());
        e_->dialogs.expectMessage(kCambiada);
        pulsar(w.Command1);
        const QString hash = hashde(QStringLiteral("maria"));
        QVERIFY(!hash.isEmpty());
        QVERIFY(data::verifyPassword(hash, QString()));
    }

    // There are three "maria" rows, two with "Señal 7" and one with "otra". The success message is
    // expected once for each changed row. The rows come back in cod_empleado order, so the result
    // is {true, true, false}.
    void everyMatchingRowChanges() {
        tavtest::addEmployee(
            {.usuario = QStringLiteral("maria"), .password = QStringLiteral("Señal 7"), .rol = 2});
        tavtest::addEmployee(
            {.usuario = QStringLiteral("maria"), .password = QStringLiteral("otra"), .rol = 2});
        FcambioContrasena& w = abrir();
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QStringLiteral("x9"),
               QStringLiteral("x9"));
        e_->dialogs.expectMessage(kCambiada).expectMessage(kCambiada);
        pulsar(w.Command1);
        QSqlQuery q = data::exec(
            QStringLiteral("SELECT Password FROM empleados WHERE usuario = ? ORDER BY cod_empleado"),
            {QStringLiteral("maria")});
        QList<bool> nueva;
        while (q.next())
            nueva << data::verifyPassword(q.value(0).toString(), QStringLiteral("x9"));
        QCOMPARE(nueva, (QList<bool>{true, true, false}));
    }

    // Signed in as maria, the menu action opens the window modally. The callback changes admin's
    // password, which shows that the window is not tied to the signed-in user. done() confirms
    // that the callback ran.
    void menuOpensItModally() {
        MDIForm1& principal = entrar(QStringLiteral("maria"), QStringLiteral("Señal 7"));
        e_->forms.onModal<FcambioContrasena>([](FcambioContrasena& w) {
            QCOMPARE(w.Text1->text(), QString());
            llenar(w, QStringLiteral("admin"), QStringLiteral("Clave1"), QStringLiteral("Clave2"),
                   QStringLiteral("Clave2"));
            pulsar(w.Command1);
            pulsar(w.Command2);
        });
        e_->dialogs.expectMessage(kCambiada);
        principal.contra->trigger();
        QVERIFY(e_->forms.done());
        QVERIFY(data::verifyPassword(hashde(QStringLiteral("admin")), QStringLiteral("Clave2")));
    }
};

TAV_TEST(PasswordChangeTest);
#include "tst_passwordchange.moc"
