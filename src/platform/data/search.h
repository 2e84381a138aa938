#pragma once

#include <QString>
#include <QVariantList>

namespace tav::data {

/// The longest typed search text a query takes, in characters: no stored name or description is
/// longer, and a longer pasted text would only make a pattern the database refuses.
inline constexpr int kMaxSearchChars = 200;

/// `text` cut to kMaxSearchChars characters at most, never inside a character: a surrogate pair, or a
/// letter with the accents that follow it, stays whole or goes whole.
QString searchText(const QString& text);

/// `text` cut to at most `maxChars` characters (grapheme clusters), never inside one.
QString leftCharacters(const QString& text, int maxChars);

enum class LikeMatch {
    Prefix,   ///< the column begins with the text
    Contains, ///< the column holds the text anywhere
};

/// A condition and its bound values.
struct SqlCondition {
    QString sql;
    QVariantList values;
};

/// `column` begins with or contains the typed `text` (taken through searchText()), ignoring letter
/// case for every letter, Spanish ones included ("peña" finds "PEÑA"). The database's own LIKE ignores
/// the case of A to Z only, so the condition is `column LIKE ? ESCAPE '\'` once for each way of
/// writing the text's other letters (á, ñ, ü...) in either case, joined by OR: a prefix search still
/// reads a NOCASE index on the column, one range per way. Both cases are tried for the first four
/// such letters; later ones match as typed. Every character of the text matches itself (`%`, `_`
/// and `\` are escaped). `column` is a fixed name, never typed text.
SqlCondition likeAnyCase(const QString& column, const QString& text, LikeMatch match);

} // namespace tav::data
