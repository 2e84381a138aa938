#pragma once

#include "platform/data/recordset.h"
#include "platform/data/statement.h"
#include "platform/text/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <optional>
#include <vector>

/// Referring doctors' commissions: the invoices still unpaid to a doctor, their payment and the
/// filter of the commission report.
namespace comisiones {

/// The rate of doctor `codigo` in percent; nothing when the doctor's row is gone.
std::optional<double> tasa(qint64 codigo);

/// `total` × `porsentaje` / 100, rounded half away from zero to the cent.
tav::text::Money comision(tav::text::Money total, double porsentaje);

/// An invoice whose commission is still unpaid, with its commission at the doctor's rate.
struct Pendiente {
    qint64 factura = 0;
    QDate fecha;
    tav::text::Money total;
    tav::text::Money comision;
};

/// The number, date and total of the invoices pendientes() lists, in its order: read from the index
/// of the commissions still to pay, so that a doctor's paid invoices are never read.
tav::data::Statement consultapendientes(qint64 doctor);

/// The invoices of doctor `doctor` not voided whose commission is unpaid, oldest first.
std::vector<Pendiente> pendientes(qint64 doctor, double porsentaje);

/// One invoice to pay with the commission shown for it.
struct Pago {
    qint64 factura = 0;
    tav::text::Money comision;
};

enum class Pagado {
    Pagado,
    YaPagada, ///< one of them was paid meanwhile (or is gone): nothing written
    Anulada,  ///< one of them was voided meanwhile: nothing written
};

/// Marks the invoices of `pagos` paid on `fecha`, each with its commission, in one transaction;
/// every one must still be an unpaid invoice of `doctor` that is not voided, as read inside that
/// transaction.
Pagado pagar(qint64 doctor, const QList<Pago>& pagos, const QDate& fecha);

/// The groups of the commission report (doctor, date, name, paid flag): paid or pending, of one
/// doctor or of all, dated from `desde` to `hasta` both included.
tav::data::Filter filtro(bool pagadas, std::optional<qint64> doctor, const QDate& desde, const QDate& hasta);

} // namespace comisiones
