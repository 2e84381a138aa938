#pragma once

#include <QList>
#include <QtGlobal>

/// The work queue of billed exams (`EvaluadoTemporal`) as billing fills it.
namespace colatrabajo {

/// How many queue rows one invoice line of quantity `cantidad` gives: the quantity rounded to a
/// whole number (halves to even) when it is above 1, else one; at most facturacion::kCantidadMaxima.
qint64 unidades(double cantidad);

/// Which lines of an invoice go on the queue.
enum class Lineas {
    Todas,      ///< every line (the invoice saves)
    SinEvaluar, ///< only the lines not evaluated yet (the older pending list)
};

/// Puts the exams of invoice `factura` on the work queue: one row per unit of each of its stored
/// lines (of `lineas`) whose exam is in `Examenes` (exams that take no result sheet too), in line
/// order, with the invoice, the exam code, a copy of the exam's name and `decrementado` 0. An invoice
/// that already has queue rows gets none. Runs inside the caller's transaction when one is open (the
/// invoice saves, the older pending list), so a failure rolls back with the caller's whole save; the
/// invoice's lines are read, never changed. Returns the `correlativo` of each row added, in order.
/// Database errors throw tav::data::DbError.
QList<qint64> encolarfactura(qint64 factura, Lineas lineas = Lineas::Todas);

} // namespace colatrabajo
