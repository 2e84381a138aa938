#pragma once

#include <QString>
#include <QVariant>

namespace tav::widgets {

/// The text a grid cell shows for a value read from the database: empty for null, dates (a QDate,
/// or ISO text "YYYY-MM-DD" as dates are stored) as DD/MM/YYYY, flags as "True"/"False", numbers in
/// plain decimal digits with "." as the decimal point (real numbers to fifteen significant digits,
/// so a computed 0.1 + 0.2 shows as 0.3), and any other text as it is. Bound grids
/// use it for every cell, so a window that fills a grid by hand from a recordset can match them.
QString cellText(const QVariant& value);

/// The text of a cell of a list whose real numbers are all amounts of money: a real number in the
/// system's amount pattern "#.00" (amountText(): "3243.80", "200.00", ".50"), any other value as
/// cellText() writes it.
QString amountCellText(const QVariant& value);

} // namespace tav::widgets
