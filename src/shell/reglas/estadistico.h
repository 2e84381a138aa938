#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

/// The figures of the exam statistics "Examenes mas realizados".
namespace estadistico {

/// One exam's units and amount billed over a range.
struct Fila {
    QString examen;
    qint64 cantidad = 0;
    double subtotal = 0;
};

/// The lines of the invoices not voided dated from `desde` to `hasta` (both included), summed per
/// exam and ordered by exam code; an exam no longer in the catalogue is left out.
QList<Fila> examenes(const QDate& desde, const QDate& hasta);

} // namespace estadistico
