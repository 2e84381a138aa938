#pragma once

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace tavtest {

/// The reference values of row 1 of each group of a sheet of plantilladedoslineas() ("60-100",
/// "5-10 mil"), with `valor` in place of the one in cell (`fila`, `columna`) when that is one of them.
QStringList referenciasdedoslineas(int fila = 0, int columna = 0, const QString& valor = {});

/// The stored cells of a two-line sheet of template `plantilla` (2 hematology, 3 urinalysis, 4
/// chemistry) as `celdas` lists them: `valores` are rows 1 and 2 of the first result column, then of
/// the second ("D" cells on urinalysis, "E" on the others); urinalysis carries its second heading,
/// chemistry the reference values of row 1 of each group after that group's results (`referencias`:
/// "C1", then "F1"), and `comentario` is the comment. With `vacias` false, an empty value is not
/// stored.
QStringList hojadedoslineas(int plantilla, const QStringList& valores, const QString& comentario, bool vacias,
                            const QStringList& referencias = referenciasdedoslineas());

/// Adds a version of grid template `plantilla` whose lines stand beside the cells hojadedoslineas()
/// names: "Primera" (reference value "60-100") and "Segunda" on rows 1 and 2 of the first group,
/// "Tercera" (reference value "5-10 mil") and "Cuarta" on rows 1 and 2 of the second. The reference
/// values are everyone's (a urinalysis sheet shows none). Returns the version.
qint64 plantilladedoslineas(int plantilla);

/// The cells that the typing tests click by a letter on a sheet of plantilladedoslineas(), as
/// gestosRejilla() takes them: "a" and "b" the results of rows 1 and 2 of the first group, "A" and "B"
/// of the second; on hematology and chemistry "[" and "]" the reference values of row 1 of each group.
QHash<QChar, std::pair<int, int>> clicsdedoslineas(int plantilla);

/// Typing into a name or a reference value of a sheet of plantilladedoslineas(): the gestures (the
/// clicks of clicsdedoslineas()), the cell they type into and what it holds after them, and what the
/// first result ("B1") holds after them; empty `primera`: what it held before.
struct Tecleo {
    QString caso;
    QString gestos;
    int fila = 0;
    int columna = 0;
    QString valor;
    QString primera;
};
/// The cases of template `plantilla`, each typed twice: the names of both groups reached by the
/// arrows, and the reference values reached by the arrows and by clicks, a result typed between.
QList<Tecleo> tecleosfueraderesultados(int plantilla);

} // namespace tavtest
