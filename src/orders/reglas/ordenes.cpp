/*
 * Stores an order with its lines and reads a typed order number. guardar() opens a transaction
 * and, inside it, calls comprobar() to re-read the patient, each exam and each quantity, then
 * siguiente() for the number, and then inserts the orden row and every ordenDetalle row. The
 * checks, the number and the writes therefore all share that one transaction. numeroescrito() and
 * mensajenumero() are plain text helpers that touch no database.
 */
#include "orders/reglas/ordenes.h"

#include "platform/data/db.h"
#include "platform/text/dates.h"

#include <QVariant>

namespace ordenes {

using tav::data::DbError;
using tav::data::exec;
using tav::data::scalar;

namespace consultas {

QString ultimaorden() {
    // The key's own index answers MAX at once, whatever the number of orders.
    return QStringLiteral("SELECT MAX(orden) FROM orden");
}

} // namespace consultas

namespace {

// What the save names must still be there when it writes: another desk may have deleted the patient
// or an exam since "Generar".
void comprobar(const Orden& o) {
    // An absent patient is detected by scalar() returning an invalid QVariant when the query
    // yields no row.
    if (!scalar(QStringLiteral("SELECT 1 FROM Pacientes WHERE cod_paciente = ?"), {o.paciente}).isValid())
        throw DbError(QStringLiteral("The order's patient no longer exists"));
    for (const Orden::Renglon& r : o.lineas) {
        if (!facturacion::cantidadvalida(r.cantidad))
            throw DbError(QStringLiteral("An order line's quantity is out of range"));
        if (!scalar(QStringLiteral("SELECT 1 FROM Examenes WHERE cod_descripcionexamen = ?"), {r.examen})
                 .isValid())
            throw DbError(QStringLiteral("An order line's exam no longer exists"));
    }
}

// Maps the kind to the text stored in the adicional column; no kind gives a null QVariant, which
// binds as NULL.
QVariant tipo(const std::optional<facturacion::TipoAdicion>& t) {
    if (!t)
        return {};
    return *t == facturacion::TipoAdicion::Descuento ? QStringLiteral("Descuento")
                                                     : QStringLiteral("Recargo");
}

} // namespace

qint64 siguiente() {
    const QVariant ultima = scalar(consultas::ultimaorden());
    // MAX over an empty table is NULL, so numbering starts at 1; with orders 1 to 41 stored, the
    // next is 42.
    return ultima.isNull() ? 1 : ultima.toLongLong() + 1;
}

qint64 guardar(const Orden& o, const QString& usuario) {
    tav::data::Transaction transaction;
    comprobar(o);
    // Read after the checks and inside the same transaction as the inserts that use it.
    const qint64 numero = siguiente();
    // Without a doctor, cod_doctor binds a null QVariant (NULL). When there is an amount but no
    // kind, tipo() still yields NULL for adicional.
    exec(QStringLiteral(
             "INSERT INTO orden (orden, fecha, faturado, cod_paciente, sub_total, total, cod_doctor, "
             "valadicional, adicional) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {numero, tav::text::isoDate(o.fecha), usuario, o.paciente, o.subtotal.toDouble(), o.total.toDouble(),
          o.doctor ? QVariant(*o.doctor) : QVariant(),
          o.adicional ? QVariant(o.adicional->toDouble()) : QVariant(),
          o.adicional ? tipo(o.tipoadicion) : QVariant()});
    // Every line carries the same numero, which ties each ordenDetalle row to its orden row.
    for (const Orden::Renglon& r : o.lineas)
        exec(QStringLiteral(
                 "INSERT INTO ordenDetalle (orden, cantidad, cod_descripcionexamen, precio, subtotal) "
                 "VALUES (?, ?, ?, ?, ?)"),
             {numero, r.cantidad, r.examen, r.precio.toDouble(), r.importe.toDouble()});
    transaction.commit();
    return numero;
}

std::optional<qint64> numeroescrito(const QString& texto) {
    const QString t = texto.trimmed();
    // Eighteen digits always fit a 64-bit number.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    // Checked character by character because toLongLong alone would also accept a leading sign, as
    // in "-3" or "+3".
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

QString mensajenumero() {
    return QStringLiteral("Debe ingresar el numero de la Orden/Cotizacion, solo con digitos.");
}

} // namespace ordenes
