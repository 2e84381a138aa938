#pragma once

#include "shell/dialogocuenta.h"
#include "shell/reglas/intentos.h"

/// The password change "Cambio de contraseña": whoever types an account's login name and its current
/// password gives that account a new one, typed twice; a limited user only his own. Passwords are
/// checked against, and stored as, hashes. A wrong name or password is said; after five misses for a
/// name each further try waits longer.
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

    QLabel* Label5;
    QLineEdit* Text4;
};
