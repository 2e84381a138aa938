/*
 * Shared helpers of the report windows: an inclusive date filter on `fecha`, the insurer list in
 * code order, and the reading of an insurer code typed as text.
 */
#include "billing/reglas/reportesventas.h"

#include "platform/data/db.h"
#include "platform/text/number.h"

#include <QSqlQuery>

#include <cmath>

namespace reportesventas {

using tav::data::Filter;

Filter rango(const QDate& desde, const QDate& hasta) {
    return Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, desde) &&
           Filter::compare(QStringLiteral("fecha"), Filter::Op::LessEqual, hasta);
}

std::vector<Seguro> seguros() {
    std::vector<Seguro> out;
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT Cod_Seguro, Empresa FROM seguros ORDER BY Cod_Seguro"));
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

std::optional<qint64> codigoescrito(const QString& texto) {
    const std::optional<double> numero = tav::text::wholeNumber(texto);
    // A code is whole and small enough to be read exactly.
    if (!numero || *numero != std::floor(*numero) || *numero > 9.0e15)
        return std::nullopt;
    return tav::text::valInt(texto.trimmed());
}

} // namespace reportesventas
