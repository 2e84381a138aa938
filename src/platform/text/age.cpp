/*
 * Computes ages from a birth date and today by counting calendar-month boundaries. The years and
 * the age text both come from that one month count by floor division, so they always agree; the
 * child test uses only the calendar-year difference.
 */
#include "platform/text/age.h"

namespace tav::text {

namespace {

// Division rounded down, also for a negative month count.
int floorDiv12(int m) {
    // Rounds down rather than toward zero: -1 (a birth month later in the same year) gives -((1 +
    // 11) / 12) = -1, where plain division would give 0.
    return m >= 0 ? m / 12 : -((-m + 11) / 12);
}

} // namespace

int ageMonths(const QDate& birth, const QDate& today) {
    if (!birth.isValid() || !today.isValid())
        return 0;
    return (today.year() - birth.year()) * 12 + (today.month() - birth.month());
}

int ageYears(const QDate& birth, const QDate& today) {
    return floorDiv12(ageMonths(birth, today));
}

QString ageText(const QDate& birth, const QDate& today) {
    if (!birth.isValid() || !today.isValid())
        return {};
    const int m = ageMonths(birth, today);
    const int years = floorDiv12(m);
    return QString::number(years) + QStringLiteral(" Años ") + QString::number(m - 12 * years) +
           QStringLiteral(" meses");
}

int yearDifference(const QDate& birth, const QDate& today) {
    if (!birth.isValid() || !today.isValid())
        return 0;
    return today.year() - birth.year();
}

bool isChild(const QDate& birth, const QDate& today, bool eadulto) {
    // Uses the calendar-year difference, not ageYears(): someone born in December of year Y has a
    // difference of 15 in January of Y + 15, so counts as an adult, though ageYears() gives 14.
    return !eadulto && birth.isValid() && today.isValid() && yearDifference(birth, today) < 15;
}

} // namespace tav::text
