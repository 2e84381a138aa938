/*
 * Converts supply stock between doubles and whole hundredths, formats it for lists, and reads and
 * writes `Insumos.stock`. sumar calls leer and then escribir, so the caller's transaction has to
 * cover both.
 */
#include "shared/reglas/stock.h"

#include "platform/data/db.h"
#include "platform/text/wholes.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace stock {

namespace {

// Below 2^53 every whole number of hundredths is exact in a double.
constexpr double kLimite = 9e15;

} // namespace

// std::round rounds halves away from zero: 0.125 becomes 12.5 and then 13. The clamp to ±9e15
// hundredths keeps the value within exact double range before the conversion.
qint64 centesimas(double valor) {
    // NaN passes the clamp and comes out as 0.
    return tav::text::clampedInt64(std::clamp(std::round(valor * 100), -kLimite, kLimite));
}

double valor(qint64 centesimas) {
    return double(centesimas) / 100;
}

double redondeado(double v) {
    return valor(centesimas(v));
}

QString texto(double v) {
    const qint64 c = centesimas(v);
    const qint64 a = c < 0 ? -c : c;
    QString out = QString::number(a / 100);
    // Example: 2.5 gives a = 250 and resto 50, which ends in zero, so "2.5"; 0.01 gives resto 1,
    // padded to "01".
    if (const qint64 resto = a % 100; resto != 0)
        out +=
            QLatin1Char('.') + (resto % 10 == 0 ? QString::number(resto / 10)
                                                : QStringLiteral("%1").arg(resto, 2, 10, QLatin1Char('0')));
    // Example: -1.25 becomes c = -125 and is formatted from 125 as "1.25", then the sign is put
    // back.
    return c < 0 ? QLatin1Char('-') + out : out;
}

QString leida(QStringView columna) {
    return QStringLiteral("(ROUND(%1 * 100) / 100)").arg(columna);
}

std::optional<qint64> leer(qint64 codigo) {
    const QVariant v =
        tav::data::scalar(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {codigo});
    // An invalid value means no supply has this code; a NULL stock reads as 0.
    if (!v.isValid())
        return std::nullopt;
    return centesimas(v.toDouble());
}

void escribir(qint64 codigo, qint64 c) {
    tav::data::execOne(QStringLiteral("UPDATE Insumos SET stock = ? WHERE Cod_Item = ?"), {valor(c), codigo});
}

std::optional<qint64> sumar(qint64 codigo, qint64 c) {
    const std::optional<qint64> antes = leer(codigo);
    if (!antes)
        return std::nullopt;
    escribir(codigo, *antes + c);
    return *antes + c;
}

} // namespace stock
