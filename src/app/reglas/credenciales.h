#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

/// The login's checks: the module of "Ingresar" and the password of a name.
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

} // namespace accesos
