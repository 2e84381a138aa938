#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <stdexcept>

/// The one rule for a quantity of a supply that a user types (a purchase line, a write-off, a
/// decrement cell, an exam's relation): one number from 0 to 99999.99 with at most two decimals, so
/// that stocks, totals and costs built from it never overflow. Every window reads its quantities
/// through leer() and every save that writes them checks them again with exigir().
namespace cantidades {

/// Whether a quantity may be 0. An exam's relation and a decrement cell take 0 and read an empty
/// cell as 0; a purchase line and a write-off need a quantity above 0.
enum class Cero { Admitido, Rechazado };

/// The largest quantity a user types.
inline constexpr double kMaxima = 99999.99;

/// The quantity a box or cell holds: its whole text, blanks around it aside, one number written
/// plainly (digits with at most one '.'), with at most two decimals (trailing zeros aside) and within
/// the range of `cero`. An empty text is 0 where 0 is taken. Nothing for any other text ("-3", "12/5",
/// "1.005", "100000", a number of 400 digits).
std::optional<double> leer(QStringView texto, Cero cero);

/// Whether a quantity cell holding `texto` takes the key `tecla` typed at its end: a digit, unless two
/// decimals already follow the point; the point, when the text holds none. Every other key is dropped.
bool tomatecla(QStringView texto, QChar tecla);

/// True when `cantidad` is a quantity leer() gives: a number of hundredths within the range of `cero`.
bool valida(double cantidad, Cero cero);

/// Refused by exigir(): a quantity out of the rule reached a save.
class FueraDeRango : public std::invalid_argument {
public:
    FueraDeRango();
};

/// Throws FueraDeRango unless valida(`cantidad`, `cero`). Saves call it inside their transaction,
/// before they write, so that nothing unbounded is ever stored.
void exigir(double cantidad, Cero cero);

/// The refusal of a quantity out of the range of `cero`: "La cantidad debe ser un numero entre 0 y
/// 99999.99, con dos decimales como maximo" (from 0.01 where 0 is refused).
QString textorango(Cero cero);

} // namespace cantidades
