/*
 * Converts dates between the shown "dd/MM/yyyy" text, the stored ISO text and QDate, and reads
 * what a masked date box shows. Each reader locates its fields by separator positions or fixed
 * places, then reads each field with digitsAt(), which refuses anything but ASCII digits. Whether
 * the day exists is left to QDate, except in boxTextOfWrittenDate(), which never checks it.
 */
#include "platform/text/dates.h"

namespace tav::text {

namespace {

// The value of text[from, from + count) when it is all ASCII digits, else -1.
int digitsAt(QStringView text, qsizetype from, qsizetype count) {
    // A count of zero or less, or a range running past the end, gives -1 instead of reading
    // outside the view.
    if (count <= 0 || from + count > text.size())
        return -1;
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return -1;
        v = v * 10 + (text[i].unicode() - u'0');
    }
    return v;
}

} // namespace

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString isoDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate dateFromText(QStringView text) {
    const QStringView t = text.trimmed();
    const qsizetype s1 = t.indexOf(u'/');
    const qsizetype s2 = s1 < 0 ? -1 : t.indexOf(u'/', s1 + 1);
    // Day and month must be one or two characters and the year exactly four. For "5/3/2014": s1 =
    // 1, s2 = 3 and 8 - 3 - 1 = 4. With no second slash, s2 is -1 and the month length check
    // fails.
    if (s1 < 1 || s1 > 2 || s2 - s1 - 1 < 1 || s2 - s1 - 1 > 2 || t.size() - s2 - 1 != 4)
        return {};
    const int d = digitsAt(t, 0, s1);
    const int m = digitsAt(t, s1 + 1, s2 - s1 - 1);
    const int y = digitsAt(t, s2 + 1, 4);
    if (d < 0 || m < 0 || y < 0)
        return {};
    // QDate yields an invalid date for a day that does not exist, such as 31/02.
    return QDate(y, m, d);
}

TypedDateReading readTypedDate(QStringView shown) {
    // These are the eight digit places of "dd/mm/yyyy"; places 2 and 5 hold the slashes and are
    // not counted.
    static constexpr int kLugares[] = {0, 1, 3, 4, 6, 7, 8, 9};
    int digitos = 0;
    for (const int i : kLugares)
        digitos += i < shown.size() && digitsAt(shown, i, 1) >= 0;
    // Only a ten-character text with no digit is blank. Any other length is incomplete, even when
    // it holds eight digits.
    if (digitos == 0 && shown.size() == 10)
        return {TypedDate::Blank, {}};
    if (digitos < 8 || shown.size() != 10)
        return {TypedDate::Incomplete, {}};
    const QDate date(digitsAt(shown, 6, 4), digitsAt(shown, 3, 2), digitsAt(shown, 0, 2));
    if (!date.isValid())
        return {TypedDate::Impossible, {}};
    return {TypedDate::Date, date};
}

std::optional<QString> boxTextOfWrittenDate(QStringView text) {
    const QStringView t = text.trimmed();
    // Eight bare digits are split as two for the day, two for the month and four for the year; the
    // digits are not checked as a date.
    if (t.size() == 8 && digitsAt(t, 0, 8) >= 0)
        return t.left(2).toString() + QLatin1Char('/') + t.mid(2, 2).toString() + QLatin1Char('/') +
               t.mid(4).toString();
    const auto separador = [](QChar c) { return c == u'/' || c == u'-' || c == u'.'; };
    qsizetype s1 = 0;
    while (s1 < t.size() && !separador(t[s1]))
        ++s1;
    // The two separators need not be the same ("3/5-1987" passes). When no separator is found, s1
    // reaches the text's size and the length checks below refuse the text.
    qsizetype s2 = s1 + 1;
    while (s2 < t.size() && !separador(t[s2]))
        ++s2;
    const qsizetype dia = s1;
    const qsizetype mes = s2 - s1 - 1;
    if (dia < 1 || dia > 2 || mes < 1 || mes > 2 || t.size() - s2 - 1 != 4)
        return std::nullopt;
    const int d = digitsAt(t, 0, dia);
    const int m = digitsAt(t, s1 + 1, mes);
    if (d < 0 || m < 0 || digitsAt(t, s2 + 1, 4) < 0)
        return std::nullopt;
    // Pads to two digits, so "3-5-1987" becomes "03/05/1987".
    const auto dos = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return dos(d) + QLatin1Char('/') + dos(m) + QLatin1Char('/') + t.mid(s2 + 1).toString();
}

QDate dateFromIso(QStringView text) {
    // The hyphens are checked at fixed places, so "2014-3-05" is refused before any digit is read.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    const int y = digitsAt(text, 0, 4);
    const int m = digitsAt(text, 5, 2);
    const int d = digitsAt(text, 8, 2);
    if (d < 0 || m < 0 || y < 0)
        return {};
    return QDate(y, m, d);
}

} // namespace tav::text
