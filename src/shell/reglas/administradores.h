#pragma once

#include <QString>
#include <QStringList>

/// The administrator check of `Form11` and `Form342`.
namespace autorizacion {

/// The distinct login names of the users of role 1, in the order of their first stored row.
QStringList administradores();

/// True when the first stored row (lowest code) whose `usuario` equals `usuario` exactly is of role 1
/// and its stored hash verifies `password` (exact, letter case included).
bool autorizado(const QString& usuario, const QString& password);

} // namespace autorizacion
