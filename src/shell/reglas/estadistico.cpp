#include "shell/reglas/estadistico.h"

#include "platform/data/db.h"
#include "platform/text/dates.h"

#include <QSqlQuery>

namespace estadistico {

QList<Fila> examenes(const QDate& desde, const QDate& hasta) {
    // One pass over the invoices of the range and their lines, both read from their indexes alone:
    // the lines of invoices not voided summed per exam code, then named from the catalogue.
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT Examenes.cod_descripcionexamen, Examenes.examen, s.cantidad, s.subtotal FROM "
                       "(SELECT FacturaDetalle.cod_descripcionexamen AS codigo, SUM(FacturaDetalle.cantidad) "
                       "AS cantidad, "
                       "SUM(FacturaDetalle.subtotal) AS subtotal FROM Factura "
                       "JOIN FacturaDetalle ON FacturaDetalle.factura = Factura.factura "
                       "WHERE Factura.anulada = 0 AND Factura.fecha >= ? AND Factura.fecha <= ? "
                       "GROUP BY FacturaDetalle.cod_descripcionexamen) s "
                       "JOIN Examenes ON Examenes.cod_descripcionexamen = s.codigo "
                       "ORDER BY Examenes.cod_descripcionexamen"),
        {tav::text::isoDate(desde), tav::text::isoDate(hasta)});
    QList<Fila> filas;
    while (q.next())
        filas.append({q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toDouble()});
    return filas;
}

} // namespace estadistico
