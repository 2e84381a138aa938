/*
 * Lists the work-queue units (`EvaluadoTemporal` rows) of one invoice, optionally filtered by
 * their decrement flag and always ordered by `correlativo`. The two named wrappers pick the
 * filter.
 */
#include "shared/reglas/llenado.h"

#include "platform/data/db.h"

#include <QSqlQuery>

using tav::data::exec;

namespace funciones {

QString UnidadCola::entrada() const {
    // Example: exam 12, correlativo 3 and name "Glucosa" give "12/3   Glucosa".
    return QString::number(examen) + QLatin1Char('/') + QString::number(correlativo) + QStringLiteral("   ") +
           nombre;
}

QList<UnidadCola> unidadescola(qint64 factura, Unidades cuales) {
    QString sql = QStringLiteral("SELECT factura, correlativo, cod_descripcionexamen, examen, decrementado "
                                 "FROM EvaluadoTemporal WHERE factura = ? ");
    QVariantList valores{factura};
    // Todas adds no filter; each of the other kinds binds 1 or 0 to the `decrementado` condition.
    if (cuales != Unidades::Todas) {
        sql += QStringLiteral("AND decrementado = ? ");
        valores << (cuales == Unidades::Decrementadas ? 1 : 0);
    }
    // ORDER BY goes on last, after the optional condition.
    QSqlQuery q = exec(sql + QStringLiteral("ORDER BY correlativo"), valores);
    QList<UnidadCola> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                    q.value(3).toString(), q.value(4).toInt() != 0});
    return out;
}

QList<UnidadCola> llenarpendientes(qint64 factura) {
    return unidadescola(factura, Unidades::PorDecrementar);
}

QList<UnidadCola> mostrardecrementados(qint64 factura) {
    return unidadescola(factura, Unidades::Decrementadas);
}

} // namespace funciones
