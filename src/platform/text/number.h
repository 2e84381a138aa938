#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace tav::text {

/// Reads the decimal number at the start of `text`, as the system reads every number box, caption,
/// grid cell and list entry: leading blanks (space, tab, line ends) are skipped, an optional '+' or
/// '-' must stand right before the number, then digits with at most one '.' as the decimal point.
/// Reading stops at the first other character, so "12abc" is 12, "1,234" is 1, "1e3" is 1 (no
/// exponents, thousands separators or blanks inside a number) and ".5" is 0.5. A text with no number
/// at its start ("abc", "", "-", ".") gives 0. Numbers beyond the range of a double give ±DBL_MAX.
double val(QStringView text);

/// The number at the start of `text` (as val() reads it) as a 64-bit integer, for codes and numbers
/// that are whole: the fractional part is dropped (towards zero, so "12.9" is 12 and "-12.9" is -12)
/// and the digits are read exactly, with no detour through a double. Values beyond the 64-bit range
/// give ±INT64_MAX, which no stored code reaches.
qint64 valInt(QStringView text);

/// The number a box holds when its whole text, blanks around it aside, is one number written plainly:
/// digits with at most one '.' and at least one digit ("17", "12.5", ".5", "7."), read as val()
/// reads it; nothing for any other text ("12/5", "1.2.3", "1e2", "-3", "+3", "", "abc"). For boxes
/// whose text must never be read up to its first odd character.
std::optional<double> wholeNumber(QStringView text);

} // namespace tav::text
