/*
 * Reads the administrator accounts from `empleados`: administradores() lists the role-1 login
 * names, and autorizado() checks a name and password against the first row holding that name.
 */
#include "shell/reglas/administradores.h"

#include "platform/data/db.h"
#include "platform/data/password.h"

#include <QSqlQuery>

namespace autorizacion {

QStringList administradores() {
    QStringList nombres;
    // GROUP BY folds repeated login names into one entry, and ORDER BY MIN(cod_empleado) places
    // each name by its lowest code.
    QSqlQuery q = tav::data::exec(QStringLiteral("SELECT usuario FROM empleados WHERE rol = ? AND usuario IS "
                                                 "NOT NULL GROUP BY usuario ORDER BY MIN(cod_empleado)"),
                                  {1});
    while (q.next())
        nombres.append(q.value(0).toString());
    return nombres;
}

bool autorizado(const QString& usuario, const QString& password) {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT rol, Password FROM empleados WHERE usuario = ? ORDER BY cod_empleado"),
        {usuario});
    if (!q.next())
        return false;
    // Only the first row counts, and a NULL role fails before any hash is checked.
    return !q.value(0).isNull() && q.value(0).toLongLong() == 1 &&
           tav::data::verifyPassword(q.value(1).toString(), password);
}

} // namespace autorizacion
