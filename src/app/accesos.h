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
};

/// The rows, in stored order, whose `usuario` equals `usuario` exactly and whose stored hash verifies
/// `password`. Only the rows of that name are read, so a login checks one hash however many users the
/// laboratory has.
QList<Coincidencia> coincidencias(const QString& usuario, const QString& password);

/// One control that the limits of role 2 disable: the window and the control's name.
struct ControlLimitado {
    const char* ventana;
    const char* control;
};

/// The controls disabled for every role that is not 1, in the order they are disabled.
const QList<ControlLimitado>& limitesrol2();

/// Disables the controls of limitesrol2() on the loaded panel `Form4` and main window `MDIForm1`.
void aplicarlimitesrol2();

/// The login routine: checks the name and password typed in the login window `Form7`. On a match it
/// starts the session, opens the main window with the panel, shows the user's name there, applies
/// the limits of role 2 when a matching row is not of role 1 and closes the login window; with no
/// match it shows "Usuario o contraseña incorrectos".
void validarusuario();

} // namespace accesos
