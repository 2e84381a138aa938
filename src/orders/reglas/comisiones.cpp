/*
 * Reads and writes doctors' commissions in the doctores and Factura tables. tasa and pendientes
 * give the rate and the invoices still unpaid at that rate. pagar marks a set of invoices paid in
 * one transaction. filtro builds the filter that the commission report applies.
 */
#include "orders/reglas/comisiones.h"

#include "platform/data/db.h"
#include "platform/text/dates.h"

#include <QSqlQuery>
#include <QVariant>

using tav::data::exec;
using tav::data::Filter;
using tav::text::Money;

namespace comisiones {

std::optional<double> tasa(qint64 codigo) {
    QSqlQuery q = exec(QStringLiteral("SELECT porsentaje FROM doctores WHERE cod_doctor = ?"), {codigo});
    if (!q.next())
        return std::nullopt;
    // A NULL rate reads as 0.
    return q.value(0).toDouble();
}

// For example, a total of 1500.00 at a rate of 10 is multiplied by 0.1, giving 150.00.
Money comision(Money total, double porsentaje) {
    return total.times(porsentaje / 100.0);
}

tav::data::Statement consultapendientes(qint64 doctor) {
    // The flags stand as literals, as the partial index names them, so that the index serves.
    return {QStringLiteral("SELECT factura, fecha, total FROM Factura WHERE cod_doctor = ? "
                           "AND pagada_doc = 0 AND anulada = 0 ORDER BY fecha, factura"),
            {doctor}};
}

// Rows come out by date and then by invoice. Each commission is computed from the rate given, not
// read from the table.
std::vector<Pendiente> pendientes(qint64 doctor, double porsentaje) {
    std::vector<Pendiente> lista;
    const tav::data::Statement c = consultapendientes(doctor);
    QSqlQuery q = exec(c.sql, c.values);
    while (q.next()) {
        const Money total = Money::fromDouble(q.value(2).toDouble());
        lista.push_back({q.value(0).toLongLong(), tav::text::dateFromIso(q.value(1).toString()), total,
                         comision(total, porsentaje)});
    }
    return lista;
}

Pagado pagar(qint64 doctor, const QList<Pago>& pagos, const QDate& fecha) {
    tav::data::Transaction t;
    // Each update matches only an unpaid, non-cancelled invoice of this doctor, and exactly one
    // row must change.
    for (const Pago& p : pagos) {
        QSqlQuery q =
            exec(QStringLiteral("UPDATE Factura SET pagada_doc = 1, fecha_pag_doc = ?, comision_pagada = ? "
                                "WHERE factura = ? AND cod_doctor = ? AND pagada_doc = 0 AND anulada = 0"),
                 {tav::text::isoDate(fecha), p.comision.toDouble(), p.factura, doctor});
        if (q.numRowsAffected() == 1)
            continue;
        // The transaction rolls back; the reason is read before it does.
        const QVariant anulada = tav::data::scalar(
            QStringLiteral(
                "SELECT anulada FROM Factura WHERE factura = ? AND cod_doctor = ? AND pagada_doc = 0"),
            {p.factura, doctor});
        // If the invoice is still unpaid but cancelled, the result is Anulada. If no unpaid row is
        // found, for example because another station paid it, the result is YaPagada.
        return anulada.isValid() && anulada.toInt() != 0 ? Pagado::Anulada : Pagado::YaPagada;
    }
    // The commit comes only after every payment has matched. An empty list commits nothing and
    // still returns Pagado.
    t.commit();
    return Pagado::Pagado;
}

Filter filtro(bool pagadas, std::optional<qint64> doctor, const QDate& desde, const QDate& hasta) {
    // pagadas selects pagada_doc 1 or 0. Both ends of the date range are kept, so desde equal to
    // hasta covers exactly that one day.
    Filter f = Filter::equals(QStringLiteral("pagada_doc"), qlonglong(pagadas ? 1 : 0));
    if (doctor)
        f = f && Filter::equals(QStringLiteral("cod_doctor"), qlonglong(*doctor));
    return f && Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, desde) &&
           Filter::compare(QStringLiteral("fecha"), Filter::Op::LessEqual, hasta);
}

} // namespace comisiones
