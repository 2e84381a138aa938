/*
 * Tests the password-change window FcambioContrasena. Each slot gets a fresh Entorno in which init
 * has added the employees "admin" and "maria". A slot opens the window and fills its four boxes:
 * login name, current password, new password and confirmation. It then presses Command1, the
 * change button, or Command2, which closes the window. It checks the scripted dialog messages and
 * the hash stored for "maria" through hashde and data::verifyPassword. The hash taken right after
 * init lets a test show that a refused change wrote nothing, and the hand-driven clock tests the
 * wait imposed after repeated misses.
 */
#include "entorno.h"
#include "support/rechazos.h"

#include "shell/fcambiocontrasena.h"

#include <QAction>

using namespace tav;

namespace {

// The messages are compared as exact strings, so any change to the window's wording has to be made
// here as well.
const QString kCambiada = QStringLiteral("Su contraseña ha sido modificada satisfactoriamente");
const QString kNoCoincide = QStringLiteral("La contraseña no coincide, porfavor vuelva a escribirla");
const QString kIncorrecto = QStringLiteral("Usuario o contraseña incorrectos");

// For example, espere(30) is the message shown on the first try after five misses for a name.
QString espere(int segundos) {
    return QStringLiteral("Demasiados intentos fallidos. Espere %1 segundos antes de intentarlo de nuevo.")
        .arg(segundos);
}

// Fills the boxes in the order login name, current password, new password and confirmation; tests
// that type by hand use their own order.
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
    // Created in init and dropped in cleanup, so no database row, queued dialog or clock time
    // carries from one slot to the next.
    std::unique_ptr<Entorno> e_;
    // Maria's stored hash straight after init; tests compare against it to show that a refused
    // change stored nothing.
    QString hashMaria_;

    // Gets the window from the forms registry and shows it modeless, so a test can drive it
    // directly with no modal loop; menuOpensItModally reaches it through the menu instead.
    FcambioContrasena& abrir() {
        FcambioContrasena& w = forms::get<FcambioContrasena>();
        w.showModeless();
        return w;
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        // Admin's "Clave1" serves as another user's password in noMatchIsReported and as the
        // account the limited user tries to change.
        tavtest::addEmployee({.usuario = QStringLiteral("admin"), .password = QStringLiteral("Clave1")});
        tavtest::addEmployee(
            {.usuario = QStringLiteral("maria"), .password = QStringLiteral("Señal 7"), .rol = 2});
        hashMaria_ = hashde(QStringLiteral("maria"));
    }
    void cleanup() { e_.reset(); }

    void changeStoresNewHashAndKeepsWindowOpen() {
        FcambioContrasena& w = abrir();
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambio de contraseña"));
        // The three password boxes must hide what is typed; Text1, the login name, is not checked
        // here.
        for (QLineEdit* t : {w.Text2, w.Text3, w.Text4})
            QCOMPARE(t->echoMode(), QLineEdit::Password);
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QStringLiteral("Ñandú 8"),
               QStringLiteral("Ñandú 8"));
        // The expected message is queued before the press because the window shows it during the
        // press.
        e_->dialogs.expectMessage(kCambiada);
        pulsar(w.Command1);
        // A successful change is announced with no icon, under the title "Tavirelmon".
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::None);
        QCOMPARE(e_->dialogs.last().title, QStringLiteral("Tavirelmon"));
        const QString hash = hashde(QStringLiteral("maria"));
        // The stored value must never contain the plain new password; it is checked only through
        // verifyPassword.
        QVERIFY(!hash.contains(QStringLiteral("Ñandú")));
        QVERIFY(data::verifyPassword(hash, QStringLiteral("Ñandú 8")));
        QVERIFY(!data::verifyPassword(hash, QStringLiteral("Señal 7")));
        // The window stays open after a change and keeps its boxes, which is why the next press
        // sends the same values again.
        QVERIFY(w.isVisible());
        QCOMPARE(w.Text4->text(), QStringLiteral("Ñandú 8"));

        // The same boxes again: the current password typed is now the old one.
        e_->dialogs.expectMessage(kIncorrecto);
        // The current box still holds "Señal 7", which is no longer maria's password, so this
        // press is refused and the hash stays as stored above.
        pulsar(w.Command1);
        QCOMPARE(e_->dialogs.shown().size(), 2);
        QCOMPARE(hashde(QStringLiteral("maria")), hash);

        // Closing unloads the window from the registry rather than only hiding it.
        pulsar(w.Command2);
        QVERIFY(!forms::isLoaded<FcambioContrasena>());
    }

    // No account takes its login name as a new password, the first password every new user has; the
    // name in another case is another password.
    void loginNameAsNewPassword_data() {
        // "aceptada" tells whether the change should go through; only an exact, case-sensitive
        // match with the login name is refused.
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("the login name") << "maria" << false;
        QTest::newRow("in another case") << "Maria" << true;
    }
    void loginNameAsNewPassword() {
        QFETCH(QString, nueva);
        QFETCH(bool, aceptada);
        FcambioContrasena& w = abrir();
        // The new password and its confirmation are the same, so only the login-name rule can
        // refuse the change.
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), nueva, nueva);
        e_->dialogs.expectMessage(
            aceptada ? kCambiada
                     : QStringLiteral("La nueva contraseña no puede ser igual al nombre de usuario"));
        pulsar(w.Command1);
        // A refusal is shown as Critical, while the success notice has no icon.
        QCOMPARE(e_->dialogs.last().icon, aceptada ? dialogs::Icon::None : dialogs::Icon::Critical);
        QCOMPARE(data::verifyPassword(hashde(QStringLiteral("maria")), nueva), aceptada);
        // The hash moves exactly when the change is accepted.
        QCOMPARE(hashde(QStringLiteral("maria")) == hashMaria_, !aceptada);
        QVERIFY(w.isVisible());
    }

    // Enter in the last box changes the password; Escape leaves as "Salir" does.
    void keysChangeAndLeave() {
        FcambioContrasena& w = abrir();
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QStringLiteral("Ñandú 8"),
               QStringLiteral("Ñandú 8"));
        e_->dialogs.expectMessage(kCambiada);
        // Return in the confirmation box acts as the change button.
        QTest::keyClick(w.Text4, Qt::Key_Return);
        QVERIFY(data::verifyPassword(hashde(QStringLiteral("maria")), QStringLiteral("Ñandú 8")));
        // Escape unloads the window just as Command2 does.
        QTest::keyClick(w.Text4, Qt::Key_Escape);
        QVERIFY(!forms::isLoaded<FcambioContrasena>());
    }

    void noMatchIsReported_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("actual");
        // Every row fails to prove the account: a wrong password, the right password or name in
        // another case, an unknown name, another user's password, or nothing typed at all.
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
    // An unproven account is said to be so, an unknown name alike; a mismatched confirmation is not
    // mentioned before the account is proven.
    void noMatchIsReported() {
        QFETCH(QString, usuario);
        QFETCH(QString, actual);
        FcambioContrasena& w = abrir();
        // The new password and its confirmation differ on purpose, so the message must still be
        // kIncorrecto; this proves the account is checked before the confirmation.
        llenar(w, usuario, actual, QStringLiteral("nueva"), QStringLiteral("otra"));
        // With an empty login name no message is expected at all, and the exact list of messages
        // shown is compared below, so an extra message fails the test.
        if (!usuario.isEmpty())
            e_->dialogs.expectMessage(kIncorrecto);
        pulsar(w.Command1);
        QCOMPARE(e_->dialogs.messages(), usuario.isEmpty() ? QStringList() : QStringList{kIncorrecto});
        QCOMPARE(hashde(QStringLiteral("maria")), hashMaria_);
    }

    // After five misses for a name each further try waits, longer after every miss; the wait is said.
    void missesMakeTheNextTryWait() {
        FcambioContrasena& w = abrir();
        // Each try types the name and the current password with a matching new pair, so only the
        // account check or the wait can refuse it.
        auto intentar = [&](const QString& usuario, const QString& actual, const QString& mensaje) {
            llenar(w, usuario, actual, QStringLiteral("Nueva 1"), QStringLiteral("Nueva 1"));
            e_->dialogs.expectMessage(mensaje);
            pulsar(w.Command1);
        };
        // Five wrong passwords for maria; the sixth try, even with the right password, gets
        // espere(30).
        for (int i = 0; i < 5; ++i)
            intentar(QStringLiteral("maria"), QStringLiteral("mala"), kIncorrecto);
        // Even the right password waits now, and another name does not.
        intentar(QStringLiteral("maria"), QStringLiteral("Señal 7"), espere(30));
        // The wait message is Critical, like the other refusals.
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::Critical);
        // Misses are counted per name: admin is checked normally while maria waits.
        intentar(QStringLiteral("admin"), QStringLiteral("mala"), kIncorrecto);
        // After 29.5 s, 500 ms of the 30 s remain, and they are shown rounded up as one second.
        e_->clock.advance(29'500);
        intentar(QStringLiteral("maria"), QStringLiteral("Señal 7"), espere(1));
        // At the full 30 s the try reaches the password check again; that miss makes the next wait
        // 60 s, twice the first.
        e_->clock.advance(500);
        intentar(QStringLiteral("maria"), QStringLiteral("mala"), kIncorrecto);
        intentar(QStringLiteral("maria"), QStringLiteral("Señal 7"), espere(60));
        // None of the tries above stored anything.
        QCOMPARE(hashde(QStringLiteral("maria")), hashMaria_);

        // Reopening the window does not forget; once the wait is over the right password passes.
        pulsar(w.Command2);
        // A reopened window still knows maria's wait, so the count of misses is not kept in the
        // window.
        FcambioContrasena& otra = abrir();
        llenar(otra, QStringLiteral("maria"), QStringLiteral("Señal 7"), QStringLiteral("Nueva 1"),
               QStringLiteral("Nueva 1"));
        e_->dialogs.expectMessage(espere(60));
        pulsar(otra.Command1);
        // Once the 60 s have passed, the right password changes the stored hash.
        e_->clock.advance(60'000);
        e_->dialogs.expectMessage(kCambiada);
        pulsar(otra.Command1);
        QVERIFY(data::verifyPassword(hashde(QStringLiteral("maria")), QStringLiteral("Nueva 1")));
    }

    // A limited user's window holds his own name, which he cannot change, and no other account.
    void limitedUserChangesOnlyHisOwnPassword() {
        // Starts a session as "maria", so the window opens as it does for a limited user; the
        // session is closed at the end of the slot.
        sesion::iniciar(QStringLiteral("maria"), 2, 2);
        FcambioContrasena& w = abrir();
        QCOMPARE(w.Text1->text(), QStringLiteral("maria"));
        w.Text1->setFocus();
        // Typing into the name box leaves it unchanged.
        tavtest::typeText(w.Text1, QStringLiteral("x"));
        QCOMPARE(w.Text1->text(), QStringLiteral("maria"));

        const QString hashAdmin = hashde(QStringLiteral("admin"));
        // setText writes even into a read-only QLineEdit, so the refusal below has to come from
        // the check made at the press.
        w.Text1->setText(QStringLiteral("admin"));
        escribir(w.Text2, QStringLiteral("Clave1"));
        escribir(w.Text3, QStringLiteral("tomada"));
        escribir(w.Text4, QStringLiteral("tomada"));
        // A limited user naming another account is refused as Critical, and admin's hash is
        // compared to show it was not touched.
        e_->dialogs.expectMessage(QStringLiteral("Solo puede cambiar su propia contraseña"));
        pulsar(w.Command1);
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::Critical);
        QCOMPARE(hashde(QStringLiteral("admin")), hashAdmin);

        // The new password and its confirmation still hold "tomada"; only the name and the current
        // password are typed again.
        w.Text1->setText(QStringLiteral("maria"));
        escribir(w.Text2, QStringLiteral("Señal 7"));
        e_->dialogs.expectMessage(kCambiada);
        pulsar(w.Command1);
        QVERIFY(data::verifyPassword(hashde(QStringLiteral("maria")), QStringLiteral("tomada")));
        // Ends the session started at the top of this slot.
        sesion::cerrar();
    }

    // A refused change gives the keys to the box it is about, its value selected, whichever box was
    // typed in last: what is typed next replaces the value refused, "Cambiar" refuses as often as it
    // is pressed, and the change mended is stored.
    void aRefusedBoxIsTypedOver_data() {
        // Each row runs once with a hand's click and once with an instant click, as
        // tavtest::Clic::Mano and Clic::Instantaneo.
        QTest::addColumn<bool>("mano");
        QTest::addColumn<QStringList>("tecleo"); // box name, then its keys, typed after a click into it
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("arreglo");
        for (const bool mano : {true, false}) {
            const char* como = mano ? "hand's click" : "instant click";
            QTest::addRow("confirmation mismatched, %s", como)
                << mano
                << QStringList{"Text1", "maria", "Text2", "Señal 7", "Text3", "nueva", "Text4", "Nueva"}
                << kNoCoincide << "Text4"
                << "nueva";
            // Here the new password is typed last, yet the keys must still go to the confirmation
            // box where the mismatch is.
            QTest::addRow("confirmation mismatched, new password typed last, %s", como)
                << mano
                << QStringList{"Text1", "maria", "Text2", "Señal 7", "Text4", "Nueva", "Text3", "nueva"}
                << kNoCoincide << "Text4"
                << "nueva";
            // A wrong current password sends the keys to Text2, and typing "Señal 7" over it mends
            // the refusal.
            QTest::addRow("wrong current password, %s", como)
                << mano << QStringList{"Text1", "maria", "Text2", "Mala", "Text3", "nueva", "Text4", "nueva"}
                << kIncorrecto << "Text2"
                << "Señal 7";
        }
    }
    void aRefusedBoxIsTypedOver() {
        QFETCH(bool, mano);
        QFETCH(QStringList, tecleo);
        QFETCH(QString, mensaje);
        QFETCH(QString, caja);
        QFETCH(QString, arreglo);
        FcambioContrasena& w = abrir();
        // The window must be active so that the clicks and the keys typed afterwards reach its
        // boxes.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Takes the list in pairs of box name and keys; the i + 1 bound skips an unpaired last
        // name.
        for (qsizetype i = 0; i + 1 < tecleo.size(); i += 2) {
            QTest::mouseClick(w.findChild<QLineEdit*>(tecleo[i]), Qt::LeftButton);
            tavtest::teclearaqui(tecleo[i + 1]);
        }
        // Presses the change button with the chosen kind of click and checks the refusal `mensaje`
        // with the keys in box `caja`, as the comment above the data describes.
        tavtest::rechazadodosveces(e_->dialogs, w.Command1,
                                   mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo, mensaje, caja);
        // The box must then hold exactly `arreglo`: the refused value was selected, so typing
        // replaced it.
        tavtest::teclearaqui(arreglo);
        QCOMPARE(w.findChild<QLineEdit*>(caja)->text(), arreglo);
        // The refusals stored nothing.
        QCOMPARE(hashde(QStringLiteral("maria")), hashMaria_);
        e_->dialogs.expectMessage(kCambiada);
        tavtest::clic(w.Command1, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
        // Every queued message has been shown, and no more.
        QVERIFY(e_->dialogs.done());
        QVERIFY(data::verifyPassword(hashde(QStringLiteral("maria")), QStringLiteral("nueva")));
    }

    void mismatchedConfirmationWritesNothing() {
        FcambioContrasena& w = abrir();
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QStringLiteral("nueva"),
               QStringLiteral("Nueva"));
        e_->dialogs.expectMessage(kNoCoincide);
        pulsar(w.Command1);
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::Critical);
        QCOMPARE(hashde(QStringLiteral("maria")), hashMaria_);
    }

    void emptyNewPasswordIsStoredHashed() {
        FcambioContrasena& w = abrir();
        // Empty new and confirmation boxes are accepted: the stored hash is not empty and matches
        // an empty password.
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QString(), QString());
        e_->dialogs.expectMessage(kCambiada);
        pulsar(w.Command1);
        const QString hash = hashde(QStringLiteral("maria"));
        QVERIFY(!hash.isEmpty());
        QVERIFY(data::verifyPassword(hash, QString()));
    }

    void everyMatchingRowChanges() {
        // Together with init's row there are now three "maria" rows; the first two have "Señal 7"
        // and the last has "otra".
        tavtest::addEmployee(
            {.usuario = QStringLiteral("maria"), .password = QStringLiteral("Señal 7"), .rol = 2});
        tavtest::addEmployee(
            {.usuario = QStringLiteral("maria"), .password = QStringLiteral("otra"), .rol = 2});
        FcambioContrasena& w = abrir();
        llenar(w, QStringLiteral("maria"), QStringLiteral("Señal 7"), QStringLiteral("x9"),
               QStringLiteral("x9"));
        // One success notice is expected for each row whose current password matches, which is two
        // here.
        e_->dialogs.expectMessage(kCambiada).expectMessage(kCambiada);
        pulsar(w.Command1);
        QSqlQuery q = data::exec(
            QStringLiteral("SELECT Password FROM empleados WHERE usuario = ? ORDER BY cod_empleado"),
            {QStringLiteral("maria")});
        QList<bool> nueva;
        while (q.next())
            nueva << data::verifyPassword(q.value(0).toString(), QStringLiteral("x9"));
        // Read in cod_employee order: the two matching rows verify "x9" and the third keeps its
        // own password.
        QCOMPARE(nueva, (QList<bool>{true, true, false}));
    }

    // The menu opens it modally; for a limited user it holds his own name, which he cannot change.
    void menuOpensItModally_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("nombre");
        // The administrator gets an empty, editable name box; the limited user gets his own name,
        // read-only.
        QTest::newRow("administrator") << "admin"
                                       << "Clave1" << QString();
        QTest::newRow("limited user") << "maria"
                                      << "Señal 7"
                                      << "maria";
    }
    void menuOpensItModally() {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QString, nombre);
        // Signs in through the login window and returns the main window.
        MDIForm1& principal = entrar(usuario, clave);
        // Runs when the window is shown modally; the callback makes the change and closes the
        // window so that trigger() can return.
        e_->forms.onModal<FcambioContrasena>([&](FcambioContrasena& w) {
            QCOMPARE(w.Text1->text(), nombre);
            QCOMPARE(w.Text1->isReadOnly(), !nombre.isEmpty());
            if (nombre.isEmpty())
                escribir(w.Text1, QStringLiteral("maria"));
            escribir(w.Text2, QStringLiteral("Señal 7"));
            escribir(w.Text3, QStringLiteral("Clave2"));
            escribir(w.Text4, QStringLiteral("Clave2"));
            pulsar(w.Command1);
            pulsar(w.Command2);
        });
        e_->dialogs.expectMessage(kCambiada);
        // Triggers the main window's "contra" action, which opens the password window.
        principal.contra->trigger();
        QVERIFY(e_->forms.done());
        QVERIFY(data::verifyPassword(hashde(QStringLiteral("maria")), QStringLiteral("Clave2")));
    }
};

TAV_TEST(PasswordChangeTest);
#include "tst_passwordchange.moc"
