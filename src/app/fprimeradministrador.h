#pragma once

#include "shell/dialogocuenta.h"

/// The first-administrator dialog: shown by the login window's load when no user of role 1 exists.
/// It creates that user (role 1, modules 1 to 3) with the password typed twice; "Cancelar" leaves
/// none, and the login window then ends the program.
class FPrimerAdministrador : public DialogoCuenta {
    Q_OBJECT
public:
    FPrimerAdministrador();

    void Command1_Click();
};
