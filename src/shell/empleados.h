#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

/// Rules of the user accounts kept in `empleados`, apart from the employees window.
namespace empleados {

/// The text that the fixed administrator message reads when a change would leave no user of role 1.
QString textoultimoadministrador();

/// The role a role entry stands for ("1     Administrador", "2_Usuario Limitado"): 1 when the number
/// at its start is 1, else 2, so no other value is ever stored.
int rolde(const QString& entrada);

/// The role entry shown for a stored role: the value followed by "_Administrador" when it is 1,
/// else by "_Usuario Limitado".
QString textorol(const QVariant& rol);

/// True when a row of `empleados` holds exactly `usuario` (letter case included).
bool usuarioexiste(const QString& usuario);

/// True when the employee `codigo` is of role 1 and no other employee is: deleting that employee or
/// taking the role away from it would leave the program without an administrator.
bool ultimoadministrador(qint64 codigo);

} // namespace empleados
