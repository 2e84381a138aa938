#pragma once

#include <QStringView>

#include <string>

// Exact decimal arithmetic shared by the number, money and report format conversions; not part of
// the public API.
namespace tav::text::detail {

/// A decimal value: sign × digits × 10^-scale, digits being ASCII '0'..'9' (never empty).
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int scale = 0;
};

/// The number at the start of `text` as the system reads it: blanks skipped, an optional sign,
/// digits and one '.', nothing else. No number gives zero.
Decimal leadingDecimal(QStringView text);

/// `v` to fifteen significant digits, as the database's ROUND reads a real number: a computed
/// 3 × 1.005 (3.0149999999999997) is the 3.015 it was meant to be. Amounts of 10^13 and more, which
/// need every digit, stay as they are.
double meantValue(double v);

/// The shortest decimal that reads back as meantValue(v) (12.345 stays 12.345, not 12.3449999...),
/// so that rounding works on the value as it was typed, stored or computed. NaN is zero, infinities
/// the largest double.
Decimal decimalOf(double v);

/// `d` rounded half away from zero to `places` decimals and returned as an integer count of
/// 10^-places. False when it does not fit in 127 bits.
bool scaled(const Decimal& d, int places, __int128& out);

/// `d` at `places` decimals (half away from zero), saturated to ±INT64_MAX.
qint64 scaledSaturated(const Decimal& d, int places);

/// Saturates to the symmetric range ±INT64_MAX, so that negation never overflows.
qint64 saturate(__int128 v);

} // namespace tav::text::detail
