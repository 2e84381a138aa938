#pragma once

#include "app/reglas/credenciales.h"

#include <QList>

/// The login routine and the limits of role 2 on the main window and the panel.
namespace accesos {

/// One control that the limits of role 2 disable: the window and the control's name.
struct ControlLimitado {
    const char* ventana;
    const char* control;
};

/// The controls disabled for every role that is not 1, in the order they are disabled.
const QList<ControlLimitado>& limitesrol2();

/// Disables the controls of limitesrol2() on the loaded panel `Form4` and main window `MDIForm1`.
void aplicarlimitesrol2();

/// How a login ended.
enum class Ingreso {
    Entro,                ///< signed in: the main window is open
    Rechazado,            ///< wrong name or password, or no module 1: the message was shown
    ContrasenaSinCambiar, ///< the first password was not changed: no session, the login stays
};

/// The login routine: checks the name and password typed in the login window `Form7`. With no match
/// (an unknown name included) it shows "Usuario o contraseña incorrectos"; when the last row of that
/// name lacks module 1, "No tiene permisos para accesar al modulo indicado". Otherwise it renews
/// hashes of weaker limits; when the password is still the login name (a new user's) the user must
/// change it first in the password change window, and nothing more happens unless he does. Then it
/// starts the session, opens the main window with the panel, shows the user's name there, applies
/// the limits of role 2 when a matching row is not of role 1 and closes the login window.
Ingreso validarusuario();

} // namespace accesos
