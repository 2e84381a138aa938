/*
 * Implements the payment rules as free functions with no shared state. They filter keys, check
 * typed amounts against the invoice total, read amount and charge-number text, and look up whether
 * a patient is insured.
 */
#include "billing/reglas/cobro.h"

#include "platform/data/db.h"
#include "platform/text/number.h"

#include <QSqlQuery>

namespace cobro {

bool teclamonto(int keyAscii) {
    return keyAscii == 8 || keyAscii == 13 || (keyAscii >= 46 && keyAscii <= 57);
}

Revision revisar(Money total, Money efectivo, Money tarjeta, Money cheque, bool cuotas) {
    Revision r;
    r.pago = {efectivo, tarjeta, cheque, Money(), cuotas};
    r.suma = cheque + efectivo + tarjeta;
    // Example: a total of 100.00 paid in instalments with 40+0+0 passes and sets the first
    // instalment to 40.00. With 100+0+0 it is refused, since an instalment may not reach the
    // total.
    if (!cuotas && r.suma != total)
        r.rechazo = QStringLiteral("no coinciden los datos");
    else if (cuotas && r.suma >= total)
        r.rechazo = QStringLiteral("el total no puede ser mayor");
    else if (cuotas)
        r.pago.abono = r.suma;
    return r;
}

std::optional<Money> monto(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return Money();
    return tav::text::wholeTypedAmount(texto);
}

QString textomonto(const QString& texto) {
    if (texto.isEmpty())
        return texto;
    const std::optional<Money> m = tav::text::wholeTypedAmount(texto);
    return m ? m->toText() : texto;
}

std::optional<qint64> numerocargo(const QString& texto) {
    const QString t = texto.trimmed();
    // Eighteen digits always fit in 64 bits.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    // Only ASCII digits pass, so signs, inner blanks and other scripts' digits yield nothing.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return tav::text::valInt(t);
}

std::optional<bool> asegurado(qint64 paciente) {
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT asegurado FROM Pacientes WHERE cod_paciente = ?"), {paciente});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt() != 0;
}

} // namespace cobro
