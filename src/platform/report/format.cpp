/*
 * Turns report values into text, by a control's format string or, without one, by a default
 * display. formatValue() reads each format once through readFormat(), which resolves named
 * formats, decides whether the format writes dates and parses its ';' sections into number
 * patterns. Dates then go through formatDate(), numbers through formatNumber(), which rounds with
 * roundedDigits() and lays the digits out with formatDigits(). A value that fits neither falls
 * back to displayText().
 */
#include "platform/report/format.h"

#include "platform/text/dates.h"
#include "platform/text/decimal.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tav::report {

namespace {

const char* const kMonths[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                               "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
const char* const kMonthsShort[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                    "jul", "ago", "sep", "oct", "nov", "dic"};
const char* const kDays[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};
const char* const kDaysShort[] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};

// Splits a format into its ';' sections, leaving separators inside quotes alone.
QStringList sections(const QString& format) {
    // A backslash and the character after it are copied together, so an escaped ';' neither splits
    // nor opens a quote; quote marks stay in the section for parseNumber(). An empty format gives
    // one empty section.
    QStringList out;
    QString cur;
    QChar quote;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"') {
            quote = c;
        } else if (c == u'\\' && i + 1 < format.size()) {
            cur += c;
            cur += format[++i];
            continue;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// One section's layout: minInt counts each '0' before the point, maxDec each placeholder after it,
// and minDec reaches the last '0' after it. For "#,##0.0#" that is minInt 1, minDec 1, maxDec 2
// and grouping on; literals before the first placeholder form the prefix, the rest the suffix.
struct NumberPattern {
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool point = false;
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

NumberPattern parseNumber(const QString& section) {
    NumberPattern p;
    QString literal;
    // Pending literal text goes to the prefix until a placeholder or the point has been seen, and
    // to the suffix after.
    auto flushLiteral = [&] {
        (p.hasDigits ? p.suffix : p.prefix) += literal;
        literal.clear();
    };
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const int end = section.indexOf(u'"', i + 1);
            literal += section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\' && i + 1 < section.size()) {
            literal += section[++i];
        } else if (c == u'0' || c == u'#') {
            // Literals between digit placeholders print after the number.
            if (p.hasDigits)
                p.suffix += literal;
            else
                flushLiteral();
            literal.clear();
            p.hasDigits = true;
            if (p.point) {
                ++p.maxDec;
                if (c == u'0')
                    p.minDec = p.maxDec;
            } else if (c == u'0') {
                ++p.minInt;
            }
        } else if (c == u'.' && !p.point) {
            if (!p.hasDigits)
                flushLiteral();
            p.point = true;
            p.hasDigits = true;
        } else if (c == u',' && p.hasDigits && !p.point) {
            // A comma groups only between a placeholder and the point; anywhere else it stays
            // literal text, as does a second '.'.
            p.grouping = true;
        } else {
            // The '%' still prints as literal text, and digitsFor() multiplies the value by 100
            // for it.
            if (c == u'%')
                p.percent = true;
            literal += c;
        }
    }
    flushLiteral();
    return p;
}

// `magnitude` (not negative) rounded half away from zero to `decimals` places, as digits with a '.'
// when decimals > 0. Rounding works on the value meant (fifteen significant digits, then the shortest
// decimal that reads back as it), so 1.005 (stored as 1.00499999...) rounds to 1.01 as it was
// written, and a computed 3.0149999999999997 to 3.02, as the money conversions and ROUND do.
QString roundedDigits(double magnitude, int decimals) {
    const QString s =
        QString::number(text::detail::meantValue(magnitude), 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = s.indexOf(u'.');
    const QString whole = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    // With 2.345 and two decimals, frac is "345" and its third digit is '5', so "234" is carried
    // to "235" and returned as "2.35". A carry through nines grows the integer: 9.996 gives "999",
    // then "000", then "1000", so "10.00".
    const bool up = frac.size() > decimals && frac[decimals] >= u'5';
    frac = frac.left(decimals).leftJustified(decimals, u'0');
    QString digits = whole + frac;
    if (up) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == u'9')
            digits[i--] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    if (decimals == 0)
        return digits;
    return digits.left(digits.size() - decimals) + u'.' + digits.right(decimals);
}

// True when a value rounds to nothing at the pattern's decimals, as 0.004 under "0.00";
// formatNumber() then uses the zero section and shows no minus sign.
bool allZero(const QString& digits) {
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0' || c == u'.'; });
}

// A magnitude's digits as rounded for `p` (roundedDigits()).
QString digitsFor(double magnitude, const NumberPattern& p) {
    return roundedDigits(p.percent ? magnitude * 100 : magnitude, p.maxDec);
}

// Rounded digits laid out as `p` shows them.
QString formatDigits(const QString& digits, const NumberPattern& p) {
    // Trailing zeros beyond minDec are dropped, so "1.50" under "0.0#" reads "1.5". A lone integer
    // zero vanishes when no '0' precedes the point, so "#.00" prints 0.5 as ".50"; grouping puts a
    // comma every three digits from the right, "1234567" becoming "1,234,567".
    QString intPart = digits;
    QString frac;
    const qsizetype dot = digits.indexOf(u'.');
    if (dot >= 0) {
        intPart = digits.left(dot);
        frac = digits.mid(dot + 1);
    }
    while (frac.size() > p.minDec && frac.endsWith(u'0'))
        frac.chop(1);
    if (intPart == QLatin1String("0") && p.minInt == 0)
        intPart.clear();
    while (intPart.size() < p.minInt)
        intPart.prepend(u'0');
    if (p.grouping) {
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    }
    QString out = p.prefix + intPart;
    if (p.point)
        out += u'.' + frac;
    return out + p.suffix;
}

bool toNumber(const QVariant& value, double* out) {
    // A bool counts as 1 or 0. Text counts only when all of it, trimmed, reads as a number in Qt's
    // C-locale form, so "1,5" or "12 kg" are no numbers and reach displayText().
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        *out = value.toDouble();
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        *out = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

// A number format read into its sections' patterns: positive, negative, zero and null, each present
// when the format gives it.
struct NumberFormat {
    NumberPattern positive;
    std::optional<NumberPattern> negative;
    std::optional<NumberPattern> zero;
    std::optional<NumberPattern> null;
};

NumberFormat numberFormat(const QString& format) {
    // An empty second or third section counts as absent: under "0.00;;\"cero\"" a negative falls
    // back to the positive pattern with a '-' in front, while zero prints "cero".
    const QStringList secs = sections(format);
    NumberFormat f;
    f.positive = parseNumber(secs[0]);
    if (secs.size() >= 2 && !secs[1].isEmpty())
        f.negative = parseNumber(secs[1]);
    if (secs.size() >= 3 && !secs[2].isEmpty())
        f.zero = parseNumber(secs[2]);
    if (secs.size() >= 4)
        f.null = parseNumber(secs[3]);
    return f;
}

QString formatNumber(double v, const NumberFormat& f) {
    // The zero test always rounds with the positive pattern's decimals. Under "0.00;(0.00)", -1.5
    // takes the negative section with the magnitude 1.5 and prints "(1.50)"; with no negative
    // section the '-' goes before the prefix, so "$0" prints -3 as "-$3".
    const QString digits = digitsFor(std::abs(v), f.positive);
    if (allZero(digits))
        return f.zero ? formatDigits(digitsFor(0, *f.zero), *f.zero)
                      : formatDigits(digitsFor(0, f.positive), f.positive);
    if (v < 0) {
        if (f.negative)
            return formatDigits(digitsFor(-v, *f.negative), *f.negative);
        return u'-' + formatDigits(digits, f.positive);
    }
    return formatDigits(digits, f.positive);
}

bool isDateFormat(const QString& format) {
    // Any d, m, y, h, n or s outside quotes and escapes makes the whole format a date format;
    // single and double quotes toggle one shared flag.
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            quoted = !quoted;
        } else if (c == u'\\') {
            ++i;
        } else if (!quoted && QStringLiteral("dmyhns").contains(c.toLower())) {
            return true;
        }
    }
    return false;
}

QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString formatDate(const QDateTime& dt, const QString& format) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    // Holds whether the last letter run was hours; literal characters between runs leave it alone,
    // so in "hh:mm" the "mm" gives minutes while in "dd/mm" it gives the month. Only one or two m
    // letters take minutes.
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            const int end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < format.size()) {
            out += format[i + 1];
            i += 2;
            continue;
        }
        const QChar l = c.toLower();
        int run = 1;
        while (i + run < format.size() && format[i + run].toLower() == l)
            ++run;
        if (!QStringLiteral("dmyhns").contains(l)) {
            out += c;
            ++i;
            continue;
        }
        i += run;
        if (l == u'd') {
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += two(d.day());
            else if (run == 3)
                out += QString::fromUtf8(kDaysShort[d.dayOfWeek() - 1]);
            else
                out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]);
        } else if (l == u'm' && afterHour && run <= 2) {
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (l == u'm') {
            if (run == 1)
                out += QString::number(d.month());
            else if (run == 2)
                out += two(d.month());
            else if (run == 3)
                out += QString::fromUtf8(kMonthsShort[d.month() - 1]);
            else
                out += QString::fromUtf8(kMonths[d.month() - 1]);
        } else if (l == u'y') {
            // One y gives the day of the year, two the year's last two digits, three or more the
            // year padded to four digits: day 65 of year 987 gives 65, 87 and 0987.
            if (run == 1)
                out += QString::number(d.dayOfYear());
            else if (run == 2)
                out += two(d.year() % 100);
            else
                out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        } else if (l == u'h') {
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
        } else if (l == u'n') {
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (l == u's') {
            out += run == 1 ? QString::number(t.second()) : two(t.second());
        }
        afterHour = l == u'h';
    }
    return out;
}

// Four names, matched trimmed and in any case, stand for fixed patterns; the long date quotes " de
// " so its 'd' is not read as a day. Any other text is the format itself.
QString namedFormat(const QString& format) {
    const QString f = format.trimmed().toLower();
    if (f == QLatin1String("short date"))
        return QStringLiteral("dd/mm/yyyy");
    if (f == QLatin1String("long date"))
        return QStringLiteral("d' de 'mmmm' de 'yyyy");
    if (f == QLatin1String("long time"))
        return QStringLiteral("hh:nn:ss");
    if (f == QLatin1String("short time"))
        return QStringLiteral("hh:nn");
    return format;
}

// The value as a date when it is a QDate, a QDateTime or ISO text; an invalid QDateTime otherwise.
QDateTime asDateTime(const QVariant& value) {
    // Text of exactly ten characters goes through text::dateFromIso(); longer text with '-' at
    // indexes 4 and 7 is read as ISO date and time, a space before the time becoming the 'T'
    // Qt::ISODate needs.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString: {
        QString s = value.toString().trimmed();
        if (s.size() == 10) {
            const QDate d = text::dateFromIso(s);
            return d.isValid() ? d.startOfDay() : QDateTime();
        }
        if (s.size() >= 16 && s[4] == u'-' && s[7] == u'-') {
            if (s[10] == u' ')
                s[10] = u'T';
            return QDateTime::fromString(s, Qt::ISODate);
        }
        return {};
    }
    default:
        return {};
    }
}

// A format as read: its named format resolved, whether it writes dates, and its number patterns.
struct ReadFormat {
    QString format;
    bool date = false;
    NumberFormat number;
};

// Each format is read once: a report formats thousands of values in the few formats of its controls.
const ReadFormat& readFormat(const QString& format) {
    // The cache is per thread, keyed by the format as given, and never shrinks. An insertion may
    // rehash the table, so a returned reference is used before the next format is read, as
    // formatValue() does.
    thread_local QHash<QString, ReadFormat> known;
    const auto found = known.constFind(format);
    if (found != known.constEnd())
        return *found;
    ReadFormat r;
    r.format = namedFormat(format);
    r.date = isDateFormat(r.format);
    r.number = numberFormat(r.format);
    return *known.insert(format, r);
}

} // namespace

QString displayText(const QVariant& value) {
    // Null or invalid values give empty text. A whole double below 1e15 in size prints without
    // decimals, 3.0 as "3"; others print with fifteen significant digits. A QDateTime at midnight
    // and ISO date text print as dates.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        if (std::abs(v) < 1e15 && v == std::trunc(v))
            return QString::number(static_cast<qint64>(v));
        return QString::number(v, 'g', 15);
    }
    case QMetaType::QDate:
        return text::dateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return {};
        return dt.time() == QTime(0, 0) ? text::dateText(dt.date())
                                        : formatDate(dt, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    case QMetaType::QString: {
        const QString s = value.toString();
        const QDate d = text::dateFromIso(s);
        return d.isValid() ? text::dateText(d) : s;
    }
    default:
        return value.toString();
    }
}

QString formatValue(const QVariant& value, const QString& format) {
    if (format.isEmpty())
        return displayText(value);
    const ReadFormat& read = readFormat(format);
    const QString& f = read.format;
    // A null value prints only the literal text of the fourth section, or nothing without one.
    if (value.isNull() || !value.isValid()) {
        const std::optional<NumberPattern>& null = read.number.null;
        return null ? null->prefix + null->suffix : QString();
    }
    if (read.date) {
        const QDateTime dt = asDateTime(value);
        // A date format given a value that is no date falls back to displayText(), as does a value
        // that is neither date nor number under a number format.
        return dt.isValid() ? formatDate(dt, f) : displayText(value);
    }
    double number = 0;
    if (toNumber(value, &number))
        return formatNumber(number, read.number);
    return displayText(value);
}

} // namespace tav::report
