/*
 * Reads the employee tables for the login: the code behind a name, whether a module is granted,
 * and which rows of a name verify a typed password. The rows that coincidencias returns are the
 * input of rehacerhashes, so a rehash only rewrites hashes that have just verified.
 */
#include "app/reglas/credenciales.h"

#include "platform/data/db.h"
#include "platform/data/password.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::scalar;

namespace accesos {

std::optional<qint64> codigoempleado(const QString& usuario) {
    // MAX picks the highest code when several rows share the name. With no row, MAX yields NULL,
    // which becomes nothing.
    const QVariant codigo =
        scalar(QStringLiteral("SELECT MAX(cod_empleado) FROM empleados WHERE usuario = ?"), {usuario});
    if (codigo.isNull() || !codigo.isValid())
        return std::nullopt;
    return codigo.toLongLong();
}

bool tienemodulo(qint64 codEmpleado, int modulo) {
    return scalar(QStringLiteral(
                      "SELECT COUNT(*) FROM usuariosmodulos WHERE cod_empleado = ? AND cod_modulo = ?"),
                  {codEmpleado, modulo})
               .toLongLong() > 0;
}

QList<Coincidencia> coincidencias(const QString& usuario, const QString& password) {
    QList<Coincidencia> filas;
    QSqlQuery q = exec(QStringLiteral("SELECT cod_empleado, Password, rol FROM empleados WHERE usuario = ? "
                                      "ORDER BY cod_empleado"),
                       {usuario});
    bool alguna = false;
    while (q.next()) {
        alguna = true;
        const QString hash = q.value(1).toString();
        // Every row of the name is checked, not only the first, so two rows with the same name and
        // password both match.
        if (tav::data::verifyPassword(hash, password))
            filas.append({q.value(0).toLongLong(), q.value(2).toInt(), hash});
    }
    // A name no row holds costs what a wrong password costs, so the time tells nothing either.
    if (!alguna)
        tav::data::verifyNothing(password);
    return filas;
}

void rehacerhashes(const QList<Coincidencia>& filas, const QString& password) {
    for (const Coincidencia& f : filas) {
        // A hash already made with the current limits is left alone.
        if (!tav::data::needsRehash(f.hash))
            continue;
        // Only the hash that was checked is replaced: a change made meanwhile at another desk stays.
        exec(QStringLiteral("UPDATE empleados SET Password = ? WHERE cod_empleado = ? AND Password = ?"),
             {tav::data::hashPassword(password), f.codEmpleado, f.hash});
    }
}

} // namespace accesos
