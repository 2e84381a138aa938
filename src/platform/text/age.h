#pragma once

#include <QDate>
#include <QString>

namespace tav::text {

/// The months of age from `birth` to `today` as the system counts them: the calendar-month boundaries
/// between the two dates, (year difference × 12) + month difference, the day of the month ignored.
/// Someone born on 31 January is one month old on 1 February. 0 when either date is invalid.
int ageMonths(const QDate& birth, const QDate& today);

/// The whole years of age: ageMonths() ÷ 12 rounded down (so a birth date in a later month than
/// today gives a negative number). The senior discount tests this number. 0 when either date is invalid.
int ageYears(const QDate& birth, const QDate& today);

/// The age text the system shows and stores: the whole years, " Años ", the remaining months (0 to 11),
/// " meses" ("34 Años 5 meses", "0 Años 0 meses"), both counted as ageMonths() counts them.
/// An invalid birth date or today gives "".
QString ageText(const QDate& birth, const QDate& today);

/// The year of `today` minus the year of `birth`, whatever the day and month; 0 when either date is
/// invalid.
int yearDifference(const QDate& birth, const QDate& today);

/// Whether a patient counts as a child for reference values: the calendar-year difference from birth
/// to today is below 15, unless the patient's flag `eadulto` ("Evaluar como adulto") is set. A patient
/// without a (valid) birth date counts as an adult.
bool isChild(const QDate& birth, const QDate& today, bool eadulto);

} // namespace tav::text
