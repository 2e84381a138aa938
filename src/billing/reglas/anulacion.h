#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

/// Voiding an invoice. An invoice is never deleted: it keeps its lines, receivable, instalments and
/// card data, and only leaves the work queue.
namespace anulacion {

enum class Resultado {
    Anulada,   ///< voided now
    YaAnulada, ///< voided before: its first reason and date stay, nothing is written
    NoExiste,  ///< no invoice has that number: nothing is written
};

/// Voids invoice `factura` in one transaction: sets `anulada`, `motivo_anulacion` (`motivo` as
/// typed; empty text, never NULL, when no reason was given) and `fecha_anulacion` (`hoy`, ISO) on its row
/// when it is not voided yet, and deletes its `EvaluadoTemporal` rows. Throws tav::data::DbError on a
/// database failure; nothing stays written.
Resultado anular(qint64 factura, const QString& motivo, const QDate& hoy);

} // namespace anulacion
