#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

/// The login: the module check of "Ingresar", the password check and the limits of role 2.
namespace accesos {

/// Code of the last `empleados` row whose `usuario` equals `usuario` exactly (letter case and blanks
/// count); nothing when no row holds that name.
std::optional<qint64> codigoempleado(const QString& usuario);

/// True when `usuariosmodulos` gives the employee `codEmpleado` the module `modulo`.
bool tienemodulo(qint64 codEmpleado, int modulo);

/// A row of `empleados` that the typed name and password match.
struct Coincidencia {
    qint64 codEmpleado = 0;
    int rol = 0;
    QString hash; ///< the stored hash that verified the password
};

/// The rows, in stored order, whose `usuario` equals `usuario` exactly and whose stored hash verifies
/// `password`. Only the rows of that name are read, so a login checks one hash however many users the
/// laboratory has; a name that no row holds costs one check all the same.
QList<Coincidencia> coincidencias(const QString& usuario, const QString& password);

/// Stores a fresh hash of `password` for each of `filas` whose hash was made with weaker limits than
/// the current ones (unless another desk changed it meanwhile).
void rehacerhashes(const QList<Coincidencia>& filas, const QString& password);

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
