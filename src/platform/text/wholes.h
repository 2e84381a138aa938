#pragma once

#include <QtGlobal>

#include <optional>

namespace tav::text {

// A double cast to an integer it does not fit is undefined: these take a computed or stored double
// (twips, pixels, cents, counts) to an integer on a checked path. Each drops the fractional part as a
// cast does; round first where rounding is wanted.

/// `v` without its fractional part when that fits in an int; nothing for NaN, infinities and numbers
/// beyond (2147483647.9 is 2147483647, 2147483648 is nothing).
std::optional<int> checkedInt(double v);

/// `v` without its fractional part when that fits in a 64-bit integer; nothing otherwise.
std::optional<qint64> checkedInt64(double v);

/// As checkedInt(), but a number beyond the range gives the nearest end of it and NaN gives 0.
int clampedInt(double v);

/// As checkedInt64(), but a number beyond the range gives the nearest end of it and NaN gives 0.
qint64 clampedInt64(double v);

} // namespace tav::text
