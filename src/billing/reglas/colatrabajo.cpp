/*
 * Fills the exam work queue for one invoice. unidades turns a stored line quantity into a row
 * count. encolarfactura reads the invoice's lines joined to their exams and inserts one queue row
 * per unit inside a transaction, collecting the new row ids in line order.
 */
#include "billing/reglas/colatrabajo.h"

#include "billing/reglas/facturacion.h"
#include "platform/data/db.h"
#include "platform/text/wholes.h"

#include <QSqlQuery>

#include <cmath>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;

namespace colatrabajo {

qint64 unidades(double cantidad) {
    // The negated test also catches NaN, so zero, negative and non-numeric quantities each give
    // one row.
    if (!(cantidad > 1))
        return 1;
    // No line takes more units than a typed quantity may hold: a larger stored one (or one beyond any
    // integer) would queue rows without end.
    constexpr qint64 kMaxima = facturacion::kCantidadMaxima;
    if (cantidad >= double(kMaxima))
        return kMaxima;
    // The default rounding mode rounds halves to even.
    return tav::text::clampedInt64(std::nearbyint(cantidad));
}

QList<qint64> encolarfactura(qint64 factura, Lineas lineas) {
    Transaction transaction;
    QList<qint64> correlativos;
    // An invoice that already has any queue row is skipped, so a second call never queues its
    // exams twice.
    if (scalar(QStringLiteral("SELECT 1 FROM EvaluadoTemporal WHERE factura = ? LIMIT 1"), {factura})
            .isValid())
        return correlativos;
    const QString sinevaluar =
        lineas == Lineas::SinEvaluar ? QStringLiteral("AND d.evaluado = 0 ") : QString();
    QSqlQuery filas =
        exec(QStringLiteral("SELECT d.cantidad, e.cod_descripcionexamen, e.examen FROM FacturaDetalle d "
                            "INNER JOIN Examenes e ON e.cod_descripcionexamen = d.cod_descripcionexamen "
                            "WHERE d.factura = ? ") +
                 sinevaluar + QStringLiteral("ORDER BY d.id"),
             {factura});
    while (filas.next()) {
        const qint64 n = unidades(filas.value(0).toDouble());
        for (qint64 i = 0; i < n; ++i) {
            // The insert's lastInsertId is read at once, giving that row's correlativo in the
            // order the rows were added.
            correlativos.append(
                exec(QStringLiteral("INSERT INTO EvaluadoTemporal (factura, cod_descripcionexamen, examen, "
                                    "decrementado) VALUES (?, ?, ?, 0)"),
                     {factura, filas.value(1), filas.value(2)})
                    .lastInsertId()
                    .toLongLong());
        }
    }
    transaction.commit();
    return correlativos;
}

} // namespace colatrabajo
