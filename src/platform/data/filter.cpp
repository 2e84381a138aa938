/*
 * Parses typed filter text into groups of conditions, where the groups are joined by "or" and the
 * conditions inside a group by "and", and tests one stored value against one condition. The Parser
 * walks the text once with a single cursor and reads a field, an operator and a value for each
 * condition. Filters built in code through equals, compare and like produce the same one-condition
 * groups, and && and || merge groups by cross product and by concatenation. test() picks its
 * comparison from the type of the condition's value: date, boolean, text or number. Every parse
 * error is thrown as DbError quoting the whole text.
 */
#include "platform/data/recordset.h"
#include "platform/data/rowset.h"

#include <QDate>
#include <QRegularExpression>

namespace tav::data {

namespace {

[[noreturn]] void bad(const QString& text, const QString& why) {
    throw DbError(QStringLiteral("invalid filter \"%1\": %2").arg(text, why));
}

// Day/month/year (the fixed short date format) or ISO year-month-day.
QDate parseDate(const QString& s) {
    const QStringList dmy = s.split(QLatin1Char('/'));
    if (dmy.size() == 3) {
        bool a = false, b = false, c = false;
        const int d = dmy[0].toInt(&a), m = dmy[1].toInt(&b), y = dmy[2].toInt(&c);
        if (a && b && c && dmy[2].size() == 4)
            return QDate(y, m, d);
        return {};
    }
    if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-'))
        return QDate::fromString(s, Qt::ISODate);
    return {};
}

// Checks the shape only, not whether the date is valid; a length of at least ten lets a timestamp
// such as "2024-03-05 10:00" pass, and callers then use its first ten characters.
bool isIsoDateText(const QString& s) {
    return s.size() >= 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-') && s[0].isDigit();
}

// The date a stored value holds: ISO text (a timestamp's date part too), day/month/year text,
// or a date type.
QDate dateOf(const QVariant& v) {
    // Text is tried as ISO first, timestamps included, and then as day/month/year after trimming;
    // numbers and other types give an invalid date, which test() counts as no match.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QString: {
        const QString s = v.toString();
        if (isIsoDateText(s))
            return QDate::fromString(s.left(10), Qt::ISODate);
        return parseDate(s.trimmed());
    }
    default:
        return {};
    }
}

// Every ordering is built from ==, != and < alone, so T needs no other operators, and Greater
// swaps the arguments; Like has no meaning here and gives false.
template <typename T> bool cmp(Filter::Op op, const T& a, const T& b) {
    switch (op) {
    case Filter::Op::Equal:
        return a == b;
    case Filter::Op::NotEqual:
        return a != b;
    case Filter::Op::Less:
        return a < b;
    case Filter::Op::Greater:
        return b < a;
    case Filter::Op::LessEqual:
        return !(b < a);
    case Filter::Op::GreaterEqual:
        return !(a < b);
    case Filter::Op::Like:
        break;
    }
    return false;
}

// Turns a three-way comparison result into the operator's answer by comparing it with zero: c = -3
// with LessEqual gives true.
bool cmpOrder(Filter::Op op, int c) {
    return cmp(op, c, 0);
}

// The pieces are a pattern split on '*', so a single piece means there was no star and the whole
// value must match, ignoring case. Otherwise the first piece must start s and the last must end it
// (they are empty when the pattern starts or ends with '*'), and the middle pieces are found left
// to right between them. Example: {"a","b","c"} against "aXbYc": "b" is found at 2, and 2 + 1 <=
// end 4, so it matches.
bool globMatch(const QString& s, const QStringList& pieces) {
    if (pieces.size() == 1)
        return s.compare(pieces[0], Qt::CaseInsensitive) == 0;
    const QString& first = pieces.first();
    const QString& last = pieces.last();
    // This keeps the prefix and suffix from overlapping: "aba" fails the pattern "ab*ba" although
    // it starts with "ab" and ends with "ba".
    if (s.size() < first.size() + last.size())
        return false;
    if (!s.startsWith(first, Qt::CaseInsensitive) || !s.endsWith(last, Qt::CaseInsensitive))
        return false;
    qsizetype from = first.size();
    const qsizetype end = s.size() - last.size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        if (pieces[i].isEmpty())
            continue;
        const qsizetype at = s.indexOf(pieces[i], from, Qt::CaseInsensitive);
        // A middle piece must end before the suffix begins, or it would be using characters the
        // suffix already took.
        if (at < 0 || at + pieces[i].size() > end)
            return false;
        from = at + pieces[i].size();
    }
    return true;
}

// Spells each operator with the same symbols the parser accepts.
QString opText(Filter::Op op) {
    switch (op) {
    case Filter::Op::Equal:
        return QStringLiteral("=");
    case Filter::Op::NotEqual:
        return QStringLiteral("<>");
    case Filter::Op::Less:
        return QStringLiteral("<");
    case Filter::Op::Greater:
        return QStringLiteral(">");
    case Filter::Op::LessEqual:
        return QStringLiteral("<=");
    case Filter::Op::GreaterEqual:
        return QStringLiteral(">=");
    case Filter::Op::Like:
        return QStringLiteral("like");
    }
    return {};
}

// Text is quoted with inner quotes doubled, the way quoted() reads it back; dates are written
// day/month/year and booleans as true or false, the bare forms that bare() takes; other types use
// QVariant's own text.
QString valueText(const QVariant& v) {
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

bool isIdentStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool isIdentChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Holds a reference to the text, not a copy, so it must not outlive the string it was given; i_ is
// the one cursor that every reader moves forward.
class Parser {
public:
    explicit Parser(const QString& text) : s_(text) {}

    // "and" adds to the current group and "or" closes it, so "a = 1 and b = 2 or c = 3" gives
    // {{a=1, b=2}, {c=3}}: "and" binds tighter and there are no parentheses. A trailing "or" with
    // nothing after it fails inside condition().
    QList<QList<Filter::Condition>> run() {
        QList<QList<Filter::Condition>> groups;
        QList<Filter::Condition> group;
        for (;;) {
            group.append(condition());
            skipBlanks();
            if (atEnd())
                break;
            const QString word = identifier();
            if (word.compare(QStringLiteral("and"), Qt::CaseInsensitive) == 0)
                continue;
            if (word.compare(QStringLiteral("or"), Qt::CaseInsensitive) == 0) {
                groups.append(group);
                group.clear();
                continue;
            }
            // Also catches a second field name where a connective belongs, as in "a = 1 b = 2";
            // the position reported is 1-based and falls after the word.
            bad(s_, QStringLiteral("expected \"and\" or \"or\" at position %1").arg(i_ + 1));
        }
        groups.append(group);
        return groups;
    }

private:
    const QString& s_;
    qsizetype i_ = 0;

    bool atEnd() const { return i_ >= s_.size(); }
    void skipBlanks() {
        while (!atEnd() && s_[i_].isSpace())
            ++i_;
    }

    // Skips blanks, then takes a letter or underscore followed by letters, digits or underscores;
    // anything else is an error at its 1-based position.
    QString identifier() {
        skipBlanks();
        if (atEnd() || !isIdentStart(s_[i_]))
            bad(s_, QStringLiteral("expected a field name at position %1").arg(i_ + 1));
        const qsizetype start = i_;
        while (!atEnd() && isIdentChar(s_[i_]))
            ++i_;
        return s_.mid(start, i_ - start);
    }

    // Two-character operators are tried before their one-character prefixes, so "<=" is not read
    // as "<" followed by "=". "like" is a word matched without regard to case, and the cursor is
    // reset before failing so the error points at the start of that word.
    Filter::Op op() {
        skipBlanks();
        auto take = [&](const char* t) {
            const QString tok = QString::fromLatin1(t);
            if (s_.mid(i_, tok.size()) != tok)
                return false;
            i_ += tok.size();
            return true;
        };
        if (take("<="))
            return Filter::Op::LessEqual;
        if (take(">="))
            return Filter::Op::GreaterEqual;
        if (take("<>"))
            return Filter::Op::NotEqual;
        if (take("="))
            return Filter::Op::Equal;
        if (take("<"))
            return Filter::Op::Less;
        if (take(">"))
            return Filter::Op::Greater;
        if (!atEnd() && isIdentStart(s_[i_])) {
            const qsizetype save = i_;
            if (identifier().compare(QStringLiteral("like"), Qt::CaseInsensitive) == 0)
                return Filter::Op::Like;
            i_ = save;
        }
        bad(s_, QStringLiteral("expected an operator at position %1").arg(i_ + 1));
    }

    // Expects the cursor on the opening quote. A doubled quote stands for one, so 'O''Brien' gives
    // O'Brien; reaching the end before a closing quote is an error.
    QString quoted() {
        ++i_; // opening quote
        QString out;
        for (;;) {
            if (atEnd())
                bad(s_, QStringLiteral("unterminated quoted text"));
            const QChar c = s_[i_++];
            if (c == QLatin1Char('\'')) {
                if (!atEnd() && s_[i_] == QLatin1Char('\'')) {
                    out += c;
                    ++i_;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }

    // A bare token: a number, a day/month/year date, true or false.
    QVariant bare() {
        // The token runs to the next blank, so "x = 5and" reads "5and" and fails. The checks go in
        // order: true or false, then any token with a slash must be a date, then integers before
        // doubles, so "42" stays a qlonglong.
        const qsizetype start = i_;
        while (!atEnd() && !s_[i_].isSpace())
            ++i_;
        const QString tok = s_.mid(start, i_ - start);
        if (tok.isEmpty())
            bad(s_, QStringLiteral("expected a value at position %1").arg(start + 1));
        if (tok.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (tok.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return false;
        if (tok.contains(QLatin1Char('/'))) {
            const QDate d = parseDate(tok);
            if (!d.isValid())
                bad(s_, QStringLiteral("\"%1\" is not a date").arg(tok));
            return d;
        }
        bool ok = false;
        const qlonglong n = tok.toLongLong(&ok);
        if (ok)
            return n;
        // Plain decimal notation only: digits with at most one point, an optional sign and exponent.
        static const QRegularExpression number(
            QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
        if (number.match(tok).hasMatch()) {
            const double d = tok.toDouble(&ok);
            if (ok)
                return d;
        }
        bad(s_, QStringLiteral("\"%1\" is not a value").arg(tok));
    }

    // Quoted text after like becomes a glob: '*smith' splits into {"", "smith"} with anchoredStart
    // false and anchoredEnd true. Other quoted text that reads as a date ('05/03/2024' or
    // '2024-03-05') becomes a QDate; otherwise it stays text. like without a quoted pattern is
    // refused.
    Filter::Condition condition() {
        Filter::Condition c;
        c.field = identifier();
        c.op = op();
        skipBlanks();
        if (atEnd())
            bad(s_, QStringLiteral("missing value after \"%1\"").arg(c.field));
        if (s_[i_] == QLatin1Char('\'')) {
            const QString text = quoted();
            if (c.op == Filter::Op::Like) {
                c.pieces = text.split(QLatin1Char('*'));
                c.anchoredStart = !text.startsWith(QLatin1Char('*'));
                c.anchoredEnd = !text.endsWith(QLatin1Char('*'));
                c.value = text;
                return c;
            }
            const QDate d = parseDate(text.trimmed());
            c.value = d.isValid() ? QVariant(d) : QVariant(text);
            // For a text value the date is invalid and isoDate is left empty; test() reads isoDate
            // only for date values.
            c.isoDate = d.toString(Qt::ISODate);
            return c;
        }
        if (c.op == Filter::Op::Like)
            bad(s_, QStringLiteral("like needs a quoted pattern"));
        c.value = bare();
        if (c.value.typeId() == QMetaType::QDate)
            c.isoDate = c.value.toDate().toString(Qt::ISODate);
        return c;
    }
};

} // namespace

// Blank text gives a filter with no groups and no text; otherwise the text is kept exactly as
// typed.
Filter Filter::parse(const QString& text) {
    Filter f;
    if (text.trimmed().isEmpty())
        return f;
    f.groups_ = Parser(text).run();
    f.text_ = text;
    return f;
}

Filter Filter::equals(const QString& field, const QVariant& value) {
    return compare(field, Op::Equal, value);
}

// Like is sent on to a contains match on the value's text. A date value also gets its ISO form,
// which test() uses.
Filter Filter::compare(const QString& field, Op op, const QVariant& value) {
    if (op == Op::Like)
        return like(field, value.toString(), Match::Contains);
    Condition c;
    c.field = field;
    c.op = op;
    c.value = value;
    if (value.typeId() == QMetaType::QDate)
        c.isoDate = value.toDate().toString(Qt::ISODate);
    Filter f;
    f.groups_ = {{c}};
    f.text_ = field + QLatin1Char(' ') + opText(op) + QLatin1Char(' ') + valueText(value);
    return f;
}

// The typed text is taken literally, so a '*' in it is not split. Prefix gives {text, ""} and
// contains gives {"", text, ""}; with empty text either form matches every non-null value.
Filter Filter::like(const QString& field, const QString& typedText, Match match) {
    Condition c;
    c.field = field;
    c.op = Op::Like;
    c.value = typedText;
    c.anchoredStart = match == Match::Prefix;
    c.anchoredEnd = false;
    c.pieces = match == Match::Prefix ? QStringList{typedText, QString()}
                                      : QStringList{QString(), typedText, QString()};
    Filter f;
    f.groups_ = {{c}};
    f.text_ = field + QStringLiteral(" like ") + valueText(typedText) +
              (match == Match::Prefix ? QStringLiteral(" (prefix)") : QStringLiteral(" (contains)"));
    return f;
}

// An empty filter leaves the other side unchanged. Otherwise (A or B) and (C or D) spreads out
// into A+C, A+D, B+C and B+D, so the number of groups is the product of both counts.
Filter Filter::operator&&(const Filter& other) const {
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    Filter f;
    for (const auto& a : groups_)
        for (const auto& b : other.groups_)
            f.groups_.append(a + b);
    f.text_ = QLatin1Char('(') + text_ + QStringLiteral(") and (") + other.text_ + QLatin1Char(')');
    return f;
}

// If either side is empty the result is empty too, matching how && treats an empty side as no
// condition; otherwise the groups are simply placed one after the other.
Filter Filter::operator||(const Filter& other) const {
    if (isEmpty() || other.isEmpty())
        return Filter();
    Filter f;
    f.groups_ = groups_ + other.groups_;
    f.text_ = QLatin1Char('(') + text_ + QStringLiteral(") or (") + other.text_ + QLatin1Char(')');
    return f;
}

// Each field is listed once, compared without regard to case, and the first spelling seen is kept.
QStringList Filter::fields() const {
    QStringList out;
    for (const auto& g : groups_)
        for (const auto& c : g)
            if (!out.contains(c.field, Qt::CaseInsensitive))
                out.append(c.field);
    return out;
}

// A null stored value never matches, not even with <>. Like ignores the value's type and matches
// the value's text against the pieces.
bool Filter::test(const Condition& c, const QVariant& v) {
    if (v.isNull())
        return false;
    if (c.op == Op::Like)
        return globMatch(v.toString(), c.pieces);
    switch (c.value.typeId()) {
    case QMetaType::QDate: {
        const QDate want = c.value.toDate();
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            // ISO text orders as dates; compare without building a QDate per row.
            if (isIsoDateText(s))
                return cmpOrder(c.op, QStringView(s).left(10).compare(
                                          c.isoDate.isEmpty() ? want.toString(Qt::ISODate) : c.isoDate));
        }
        // Other text and date types are converted; a value that gives no valid date does not
        // match.
        const QDate d = dateOf(v);
        return d.isValid() && cmp(c.op, d, want);
    }
    case QMetaType::Bool: {
        bool ok = false;
        // The stored value is read as a number, and any nonzero value counts as true; text that is
        // not a number does not match.
        const double d = v.toDouble(&ok);
        return ok && cmp(c.op, d != 0.0, c.value.toBool());
    }
    case QMetaType::QString: {
        const QString want = c.value.toString();
        // A stored value for which isNumberType holds is compared with quoted text that reads as a
        // number, and the comparison is numeric: stored 10 > '9' holds, whereas the text order of
        // "10" and "9" would deny it.
        if (isNumberType(v)) {
            bool ok = false;
            const double n = want.trimmed().toDouble(&ok);
            if (ok)
                return cmp(c.op, v.toDouble(), n);
        }
        return cmpOrder(c.op, v.toString().compare(want, Qt::CaseInsensitive));
    }
    // Numbers and anything else are compared as doubles: stored "5.0" equals a condition of 5, and
    // a stored value that does not convert to a number fails.
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok && cmp(c.op, d, c.value.toDouble());
    }
    }
}

} // namespace tav::data
