/*
 * Voids one invoice inside a single transaction. It reads the invoice's flag and returns early
 * when the row is missing or already voided; otherwise it marks the row and clears its queue rows,
 * then commits.
 */
#include "billing/reglas/anulacion.h"

#include "platform/data/db.h"

namespace anulacion {

Resultado anular(qint64 factura, const QString& motivo, const QDate& hoy) {
    tav::data::Transaction t;
    const QVariant anulada =
        tav::data::scalar(QStringLiteral("SELECT anulada FROM Factura WHERE factura = ?"), {factura});
    // An invalid value means no row matched, and returning here leaves nothing written.
    if (!anulada.isValid())
        return Resultado::NoExiste;
    if (anulada.toLongLong() != 0)
        return Resultado::YaAnulada;
    // A reason nobody gave (the box cancelled) is empty text, never a missing value.
    tav::data::execOne(QStringLiteral("UPDATE Factura SET anulada = 1, motivo_anulacion = ?, "
                                      "fecha_anulacion = ? WHERE factura = ? AND anulada = 0"),
                       {motivo.isNull() ? QStringLiteral("") : motivo, hoy.toString(Qt::ISODate), factura});
    // This runs only after a successful void, so a second call on a voided invoice never touches
    // the queue.
    tav::data::exec(QStringLiteral("DELETE FROM EvaluadoTemporal WHERE factura = ?"), {factura});
    t.commit();
    return Resultado::Anulada;
}

} // namespace anulacion
