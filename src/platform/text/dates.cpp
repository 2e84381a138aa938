#include "platform/text/dates.h"

namespace tav::text {

namespace {

// The value of text[from, from + count) when it is all ASCII digits, else -1.
int digitsAt(QStringView text, qsizetype from, qsizetype count) {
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
    if (s1 < 1 || s1 > 2 || s2 - s1 - 1 < 1 || s2 - s1 - 1 > 2 || t.size() - s2 - 1 != 4)
        return {};
    const int d = digitsAt(t, 0, s1);
    const int m = digitsAt(t, s1 + 1, s2 - s1 - 1);
    const int y = digitsAt(t, s2 + 1, 4);
    if (d < 0 || m < 0 || y < 0)
        return {};
    return QDate(y, m, d);
}

QDate dateFromIso(QStringView text) {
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
