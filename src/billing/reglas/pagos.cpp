/*
 * Settles credit in the database: lists insurers and pending receivables for paging, records an
 * insurer's payment over several receivables, and records instalments on credit invoices. estado
 * gathers an invoice's total, flags and instalments, summing what cuotas returns. abonar calls
 * estado inside its own transaction, checks it, inserts the next `creditos` row and rewrites
 * `Factura.abono` and `pagada`. Both writers decide on rows as they stand inside their
 * transaction, so a change made meanwhile at another desk is refused, not overwritten.
 */
#include "billing/reglas/pagos.h"

#include "platform/data/db.h"
#include "platform/text/dates.h"

#include <QSqlQuery>
#include <QVariant>

using tav::data::exec;

namespace pagos {

namespace {

// COALESCE keeps a missing first or last name from making the whole concatenation NULL; the name
// then has a blank at one end.
const QString kNombre = QStringLiteral(
    "COALESCE(Pacientes.nombre_paciente, '') || ' ' || COALESCE(Pacientes.apellido_paciente, '')");
const QString kFecha = QStringLiteral("Factura.fecha");

} // namespace

QString yapagadaText() {
    return QStringLiteral("Una de las facturas ya fue pagada en otra estacion. No se guardo ningun cambio.");
}

QList<Seguro> seguros() {
    QList<Seguro> out;
    QSqlQuery q = exec(QStringLiteral("SELECT Cod_Seguro, Empresa FROM seguros ORDER BY Cod_Seguro"));
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

tav::data::PagedRows::Query pendientes(qint64 seguro) {
    return {QStringLiteral("cxc INNER JOIN Pacientes ON Pacientes.cod_paciente = cxc.cod_paciente "
                           "INNER JOIN seguros ON seguros.Cod_Seguro = Pacientes.cod_seguro "
                           "INNER JOIN Factura ON Factura.factura = cxc.factura "
                           "AND Factura.cod_paciente = Pacientes.cod_paciente"),
            QStringLiteral("cxc.factura"),
            tav::data::PagedRows::columnsAt({{kPendienteFactura, QStringLiteral("cxc.factura")},
                                             {kPendienteNombre, kNombre},
                                             {kPendienteTotal, QStringLiteral("Factura.total")},
                                             {kPendienteFecha, kFecha}}),
            // Through the insurer's patients, not through every pending receivable: the unary plus keeps
            // the state's index out.
            QStringLiteral("Pacientes.cod_seguro = ? AND +cxc.estado = 0"),
            {seguro},
            QStringLiteral("cxc.factura")};
}

bool pagar(const QList<qint64>& facturas, const QDate& fecha, const QString& referencia) {
    tav::data::Transaction t;
    const QString dia = tav::text::isoDate(fecha);
    for (qint64 factura : facturas) {
        // Only a receivable still at `estado` 0 is changed. A row paid elsewhere, or absent,
        // affects 0 rows.
        QSqlQuery cxc = exec(QStringLiteral("UPDATE cxc SET estado = 1, fecha_pago = ?, referencia = ? "
                                            "WHERE factura = ? AND estado = 0"),
                             {dia, referencia, factura});
        // Returning before commit leaves the transaction uncommitted, so the updates made for
        // earlier invoices in the list are not kept.
        if (cxc.numRowsAffected() != 1)
            return false;
        exec(QStringLiteral("UPDATE Factura SET pagada = 1 WHERE factura = ?"), {factura});
    }
    t.commit();
    return true;
}

tav::data::PagedRows::Query creditospendientes() {
    return {QStringLiteral("Factura INNER JOIN Pacientes ON Pacientes.cod_paciente = Factura.cod_paciente"),
            QStringLiteral("Factura.factura"),
            tav::data::PagedRows::columnsAt({{kCreditoFactura, QStringLiteral("Factura.factura")},
                                             {kCreditoNombre, kNombre},
                                             {kCreditoFecha, kFecha},
                                             {kCreditoTotal, QStringLiteral("Factura.total")}}),
            QStringLiteral("Factura.pagada = 0 AND Factura.credito = 1"),
            {},
            QStringLiteral("Pacientes.nombre_paciente, Factura.factura")};
}

Estado estado(qint64 factura) {
    Estado e;
    QSqlQuery q = exec(
        QStringLiteral("SELECT total, pagada, credito, anulada FROM Factura WHERE factura = ?"), {factura});
    if (!q.next())
        return e;
    e.existe = true;
    e.total = Money::fromDouble(q.value(0).toDouble());
    // Pending means unpaid and on credit: `pagada` 0 with `credito` 1. An invoice paid in full
    // (`credito` 0) is never pending.
    e.pendiente = q.value(1).toInt() == 0 && q.value(2).toInt() == 1;
    e.anulada = q.value(3).toInt() != 0;
    for (const Cuota& c : cuotas(factura))
        e.abonado += c.abono;
    // The count is read apart from the instalment list; with no `creditos` rows it is 0.
    QSqlQuery n = exec(QStringLiteral("SELECT COUNT(numero) FROM creditos WHERE factura = ?"), {factura});
    e.cuotas = n.next() ? n.value(0).toLongLong() : 0;
    return e;
}

QList<Cuota> cuotas(qint64 factura) {
    QList<Cuota> out;
    QSqlQuery q =
        exec(QStringLiteral("SELECT fecha, abono, numero FROM creditos WHERE factura = ? ORDER BY numero"),
             {factura});
    while (q.next())
        out.append({tav::text::dateFromIso(q.value(0).toString()), Money::fromDouble(q.value(1).toDouble()),
                    q.value(2).toLongLong()});
    return out;
}

Abono abonar(qint64 factura, const QDate& fecha, Money monto) {
    tav::data::Transaction t;
    Abono a;
    a.estado = estado(factura);
    // Voided is checked first, so a voided invoice reports Anulada even when it is also no longer
    // pending.
    if (a.estado.existe && a.estado.anulada) {
        a.resultado = Abono::Resultado::Anulada;
        return a;
    }
    if (!a.estado.existe || !a.estado.pendiente) {
        a.resultado = Abono::Resultado::NoPendiente;
        return a;
    }
    // E.g. a total of 100.00 with 60.00 paid leaves 40.00. An amount of 50.00 is refused; 40.00
    // goes through and settles the invoice.
    if (monto > a.estado.saldo()) {
        a.resultado = Abono::Resultado::MayorQueSaldo;
        return a;
    }
    // With no rows MAX is NULL, which reads as 0, so the first instalment is numbered 1. Otherwise
    // it is the highest number plus one, even when numbers have gaps.
    a.numero =
        tav::data::scalar(QStringLiteral("SELECT MAX(numero) FROM creditos WHERE factura = ?"), {factura})
            .toLongLong() +
        1;
    exec(QStringLiteral("INSERT INTO creditos (factura, fecha, abono, numero) VALUES (?, ?, ?, ?)"),
         {factura, tav::text::isoDate(fecha), monto.toDouble(), a.numero});
    // The Estado is brought up to date in memory instead of being read again, and the stored
    // `abono` is written from this sum.
    a.estado.abonado += monto;
    a.estado.cuotas += 1;
    // Settled only when the balance is exactly zero. Then `pagada` becomes 1 and the invoice
    // leaves creditospendientes.
    const bool saldada = a.estado.saldo().isZero();
    tav::data::execOne(QStringLiteral("UPDATE Factura SET abono = ?, pagada = ? WHERE factura = ?"),
                       {a.estado.abonado.toDouble(), saldada ? 1 : 0, factura});
    if (saldada)
        a.estado.pendiente = false;
    t.commit();
    a.resultado = saldada ? Abono::Resultado::Saldada : Abono::Resultado::Abonado;
    return a;
}

QString anuladaText() {
    return QStringLiteral("La factura esta anulada");
}

} // namespace pagos
