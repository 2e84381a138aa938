/*
 * Reads an invoice number from typed text and fetches one invoice's extra-amount kind and voided
 * flag, keeping no state between calls.
 */
#include "billing/reglas/consultafactura.h"

#include "platform/data/db.h"
#include "platform/text/number.h"

#include <QSqlQuery>

#include <cmath>

namespace consultafactura {

std::optional<qint64> numeroescrito(const QString& texto) {
    const std::optional<double> valor = tav::text::wholeNumber(texto);
    // The whole text must parse as one number with no fraction, below about 9.2e18, which is near
    // the qint64 maximum, before the trimmed text is converted to an integer.
    if (!valor || *valor != std::floor(*valor) || *valor >= 9.2e18)
        return std::nullopt;
    return tav::text::valInt(texto.trimmed());
}

QString mensajenumero() {
    return QStringLiteral("Escriba el numero de factura solo con digitos");
}

std::optional<Estado> estado(qint64 factura) {
    QSqlQuery q = tav::data::exec(QStringLiteral("SELECT adicional, anulada FROM Factura WHERE factura = ?"),
                                  {factura});
    if (!q.next())
        return std::nullopt;
    return Estado{q.value(0).toString(), q.value(1).toLongLong() != 0};
}

QString tipoadicional(const Estado& estado) {
    return estado.adicional.isEmpty() ? QStringLiteral("Otros") : estado.adicional;
}

} // namespace consultafactura
