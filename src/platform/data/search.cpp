/*
 * Builds case-insensitive LIKE conditions, and cuts typed text to a length limit without splitting
 * a character. likeAnyCase escapes the cut text and finds up to kMaxCaseLetters letters above 0x7f
 * whose cases differ. It writes one pattern for each upper/lower choice of those letters, at most
 * 16, joined by OR.
 */
#include "platform/data/search.h"

#include "platform/data/db.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace tav::data {

namespace {

constexpr int kMaxCaseLetters = 4;

// A letter beyond A to Z whose two cases differ: the database's LIKE does not fold it.
bool foldedByHand(QChar c) {
    return c.unicode() > 0x7f && c.isLetter() && c.toLower() != c.toUpper();
}

} // namespace

QString leftCharacters(const QString& text, int maxChars) {
    if (text.size() <= maxChars)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype end = 0;
    // at counts UTF-16 units. The loop stops after maxChars clusters, and end is where the last
    // kept cluster finishes.
    for (qsizetype at = graphemes.toNextBoundary(); at > 0 && count < maxChars;
         at = graphemes.toNextBoundary()) {
        end = at;
        ++count;
    }
    return text.left(end);
}

QString searchText(const QString& text) {
    return leftCharacters(text, kMaxSearchChars);
}

SqlCondition likeAnyCase(const QString& column, const QString& text, LikeMatch match) {
    const QString escaped = likeEscape(searchText(text));
    QList<qsizetype> letters;
    for (qsizetype i = 0; i < escaped.size() && letters.size() < kMaxCaseLetters; ++i)
        if (foldedByHand(escaped.at(i)))
            letters.append(i);
    QStringList patterns;
    // Bit b of mask picks the case of the b-th letter. For example, "ñá" gives "ñá", "Ñá", "ñÁ"
    // and "ÑÁ".
    for (int mask = 0; mask < (1 << letters.size()); ++mask) {
        QString p = escaped;
        for (int b = 0; b < letters.size(); ++b) {
            const QChar c = p.at(letters[b]);
            p[letters[b]] = (mask & (1 << b)) ? c.toUpper() : c.toLower();
        }
        if (match == LikeMatch::Contains)
            p.prepend(QLatin1Char('%'));
        // Prefix patterns start with the text itself, so a NOCASE index on the column can still
        // serve them.
        p.append(QLatin1Char('%'));
        if (!patterns.contains(p))
            patterns.append(p);
    }
    SqlCondition c;
    QStringList parts;
    for (const QString& p : patterns) {
        parts.append(column + QStringLiteral(" LIKE ? ESCAPE '\\'"));
        c.values.append(p);
    }
    c.sql = parts.size() == 1 ? parts.first()
                              : QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

} // namespace tav::data
