#pragma once

#include "shell/dialogocuenta.h"
#include "shell/reglas/intentos.h"

/// The password change "Cambio de contraseña": whoever types an account's login name and its current
/// password gives that account a new one, typed twice; a limited user only his own. Passwords are
/// checked against, and stored as, hashes. A wrong name or password is said; after five misses for a
/// name each further try waits longer. No new password may be the login name, the first password
/// every new user is given.
class FcambioContrasena : public DialogoCuenta {
    Q_OBJECT
public:
    /// Kept across openings of the window for the whole run.
    struct State {
        Intentos intentos;
    };

    FcambioContrasena();

    void Form_Load() override;

    void Command1_Click();

    /// The change a user whose password is still the login name makes at the login, before the main
    /// window opens: the window opens modally with the name `usuario` and the current password
    /// `actual` filled in and fixed, so the user types only the new password twice; a successful
    /// change closes it. True once the password was changed; false when the user left it unchanged.
    static bool cambioinicial(const QString& usuario, const QString& actual);

signals:
    /// The password was changed.
    void cambiada();

public:
    QLabel* Label5;
    QLineEdit* Text4;

private:
    // Opened by cambioinicial(): a successful change closes the window.
    bool inicial_ = false;
};
