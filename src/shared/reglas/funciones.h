#pragma once

#include <QtGlobal>

/// Procedures that several subsystems call when they save or print result sheets and when supply
/// prices change. Each writes inside the caller's transaction when one is open (a nested save point),
/// so a failure rolls back with the caller's whole save.
namespace funciones {

/// Closes one work-queue entry: deletes the `EvaluadoTemporal` row (`factura`, `correlativo`) and marks
/// an invoice line of its exam evaluated with the session's user as technician, `idformato` as sheet
/// id and today's date. The line marked is the first of that exam on the invoice, in stored order,
/// that is not yet evaluated; the first one when all are. Returns false, having written nothing, when
/// the queue row or an invoice line of its exam is missing (another desk closed it first); the caller
/// then rolls back its save. Database errors throw tav::data::DbError.
bool marcarevaluado(qint64 factura, qint64 correlativo, qint64 idformato);

/// Marks printed (`num_impresion` = 1) every invoice line that sheet `idformato` reports. Sheet id 0
/// (a window without a stored sheet) marks nothing.
void marcarimpreso(qint64 idformato);

/// Recomputes every exam's supply cost `Examenes.valor`: the sum over its `Relacion` rows of the
/// supply's unit price times the quantity used, unrounded. An exam without supplies costs 0; a supply
/// row without price or quantity, or naming a missing supply, adds nothing.
void calcularvalorexamenes();

/// Shows the progress window `semaforo` modally; returns when it has closed by itself, the keys back
/// with the window it stood over.
void mostrarsemaforo();

} // namespace funciones
