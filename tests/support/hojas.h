#pragma once

#include <QString>
#include <QStringList>

namespace tavtest {

/// The stored cells of a two-line sheet of template `plantilla` (2 hematology, 3 urinalysis, 4
/// chemistry) as `celdas` lists them: `valores` are rows 1 and 2 of the first result column, then of
/// the second ("D" cells on urinalysis, "E" on the others); urinalysis carries its second heading and
/// `comentario` is the comment. With `vacias` false, an empty value is not stored.
QStringList hojadedoslineas(int plantilla, const QStringList& valores, const QString& comentario,
                            bool vacias);

} // namespace tavtest
