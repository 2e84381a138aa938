#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tav::report {

/// Formats `value` with a display format as the layouts write them: number formats with `0`, `#`, `,`,
/// `.`, `%` and quoted literals, in up to four `;` sections (positive;negative;zero;null), such as
/// `"L." #,##0.00;("L." #,##0.00)`; date formats with d, dd, ddd, dddd, m/M .. mmmm/MMMM (Spanish
/// month names), yy, yyyy, h, hh, n/nn (minutes; m after h), s, ss, with "..." and '...' literals; and
/// the named formats "Short Date" (dd/mm/yyyy), "Long Date" (d' de 'mmmm' de 'yyyy) and "Long Time".
/// Dates are taken from QDate/QDateTime values and from ISO text ("YYYY-MM-DD", optionally with a
/// time). Numbers round half away from zero on the decimal they were written as (1.005 gives 1.01),
/// as the money conversions of platform/text do. A null value prints empty (or the fourth section); a value
/// the format cannot apply to prints as plain text. With an empty format the value prints as
/// displayText() shows it.
QString formatValue(const QVariant& value, const QString& format);

/// How a value prints without a display format: numbers in plain decimal notation without trailing
/// zeros, dates (QDate, or ISO text "YYYY-MM-DD") as dd/mm/yyyy, text as it is, null as empty text.
QString displayText(const QVariant& value);

} // namespace tav::report
