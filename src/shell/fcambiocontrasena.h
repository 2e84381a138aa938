#pragma once

#include "shell/dialogocuenta.h"

/// The password change "Cambio de contraseña": whoever types an account's login name and its current
/// password gives that account a new one, typed twice. Passwords are checked against, and stored as,
/// hashes.
class FcambioContrasena : public DialogoCuenta {
    Q_OBJECT
public:
    FcambioContrasena();

    void Command1_Click();

    QLabel* Label5;
    QLineEdit* Text4;
};
