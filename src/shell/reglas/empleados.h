#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

/// Rules of the user accounts kept in `empleados`, apart from the windows that keep them.
namespace empleados {

/// The text that the fixed administrator message reads when a change would leave no user of role 1.
QString textoultimoadministrador();

/// The role stored for a chosen role: 1 for the administrator, 2 for any other or none.
int rolde(std::optional<int> rol);

/// The role entry shown for a stored role: the value followed by "_Administrador" when it is 1,
/// else by "_Usuario Limitado".
QString textorol(const QVariant& rol);

/// True when a row of `empleados` holds exactly `usuario` (letter case included).
bool usuarioexiste(const QString& usuario);

/// True when the employee `codigo` is of role 1 and no other employee is: deleting that employee or
/// taking the role away from it would leave the program without an administrator.
bool ultimoadministrador(qint64 codigo);

/// The query of the employees list: the columns `campos` of every employee, by code.
QString lista(const QStringList& campos);

/// The modules every new user is given.
const QList<int>& modulosiniciales();

/// An employee as the employees window edits one; `rol` is the role chosen in the role box, none
/// when none is. `fecha_nacimiento` stores the date of joining as typed.
struct Empleado {
    QString nombre;
    QString apellido;
    QString direccion;
    QString telefono;
    QString celular;
    QString ingreso;
    QString usuario;
    std::optional<int> rol;
};

enum class Resultado {
    Guardado,
    FaltaNombre,
    FaltaApellido,
    FaltaDireccion,
    FaltaIngreso,
    FaltaUsuario,
    FaltaRol,
    FaltaContrasena,
    ContrasenaDistinta,  ///< the password and its confirmation differ
    UsuarioExiste,       ///< another row holds the login name
    UltimoAdministrador, ///< the change would leave no user of role 1
    NoExiste,            ///< the employee is no longer stored
    Cambiado,            ///< another desk changed the accounts meanwhile; nothing was written
};

/// Adds `e` with modules modulosiniciales() and its login name as first password (stored hashed), in
/// one transaction, after checking the boxes in the window's order: name, surname, address, date of
/// joining, login name, role, then that the login name is free. Empty phones are stored as NULL.
Resultado agregar(const Empleado& e);

/// Writes the boxes of `e` (the login name never changes; an empty box as empty text) and its role
/// into employee `codigo`, unless that would leave no administrator.
Resultado modificar(qint64 codigo, const Empleado& e);

/// Deletes employee `codigo` (its module rows stay), unless it is the last administrator.
Resultado eliminar(qint64 codigo);

/// Adds the first administrator: role 1, modules modulosiniciales(), `password` stored hashed. The
/// name must not be blank, the password not empty and equal to `confirmacion`, the name free.
Resultado agregaradministrador(const QString& usuario, const QString& password, const QString& confirmacion);

/// The codes, in stored order, of the rows whose login name is exactly `usuario` and whose stored
/// hash verifies `password`. Only the rows of that name are read; a name no row holds costs one
/// check all the same.
QList<qint64> cuentas(const QString& usuario, const QString& password);

/// True when `password` is still the first password every new user is given: the login name
/// `usuario` itself (letter case and blanks count). A login with it changes it before the main window
/// opens, and no new password may be it.
bool contrasenainicial(const QString& usuario, const QString& password);

/// Gives each of `codigos` a fresh hash of `nueva`, in one transaction; NoExiste, writing nothing,
/// when one of them is gone.
Resultado cambiarcontrasena(const QList<qint64>& codigos, const QString& nueva);

} // namespace empleados
