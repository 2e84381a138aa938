/*
 * Reads and checks a typed supply quantity. leer() trims the text, turns an empty text into 0 or
 * nothing according to `cero`, and parses the rest with tav::text::wholeNumber. It refuses more
 * than two real decimals or a value above kMaxima, rounds to hundredths and ends with valida().
 * tomatecla() filters keys as they are typed, and exigir() repeats valida() at save time, throwing
 * FueraDeRango.
 */
#include "shared/reglas/cantidades.h"

#include "platform/text/number.h"

#include <cmath>

namespace cantidades {

namespace {

// Decimals beyond the second, trailing zeros aside ("1.500" has two, "1.005" three).
bool masdedosdecimales(QStringView texto) {
    const qsizetype punto = texto.indexOf(u'.');
    if (punto < 0)
        return false;
    QStringView decimales = texto.mid(punto + 1);
    // Only trailing zeros are dropped: "1.050" leaves "05", two decimals, and is taken.
    while (decimales.endsWith(u'0'))
        decimales.chop(1);
    return decimales.size() > 2;
}

} // namespace

std::optional<double> leer(QStringView texto, Cero cero) {
    const QStringView t = texto.trimmed();
    if (t.isEmpty())
        return cero == Cero::Admitido ? std::optional<double>(0.0) : std::nullopt;
    // A number too long for a double reads as the largest one: refused by the range below.
    const std::optional<double> n = tav::text::wholeNumber(t);
    if (!n || masdedosdecimales(t) || *n > kMaxima)
        return std::nullopt;
    // The nearest double to its hundredths, as valida() expects it.
    const double cantidad = std::round(*n * 100) / 100;
    if (!valida(cantidad, cero))
        return std::nullopt;
    return cantidad;
}

bool tomatecla(QStringView texto, QChar tecla) {
    const qsizetype punto = texto.indexOf(u'.');
    if (tecla == u'.')
        return punto < 0;
    if (tecla < u'0' || tecla > u'9')
        return false;
    // The count is of characters after the point: "12.3" gives 4-2-1 = 1, so a digit is taken;
    // "12.34" gives 2, so it is dropped.
    return punto < 0 || texto.size() - punto - 1 < 2;
}

bool valida(double cantidad, Cero cero) {
    if (!std::isfinite(cantidad) || cantidad < 0 || cantidad > kMaxima)
        return false;
    if (cero == Cero::Rechazado && cantidad == 0)
        return false;
    // Exact equality rejects any double that is not its own rounding to hundredths: 0.1+0.2 is
    // 0.30000000000000004, which rounds to 0.3, differs, and is refused.
    return std::round(cantidad * 100) / 100 == cantidad;
}

FueraDeRango::FueraDeRango() : std::invalid_argument("A supply quantity out of its range reached a save") {}

void exigir(double cantidad, Cero cero) {
    if (!valida(cantidad, cero))
        throw FueraDeRango();
}

QString textorango(Cero cero) {
    return cero == Cero::Admitido
               ? QStringLiteral(
                     "La cantidad debe ser un numero entre 0 y 99999.99, con dos decimales como maximo")
               : QStringLiteral(
                     "La cantidad debe ser un numero entre 0.01 y 99999.99, con dos decimales como maximo");
}

} // namespace cantidades
