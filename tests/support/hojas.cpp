/*
 * Builds the expected data for grid-sheet tests of a template whose groups hold two lines: a
 * template version's parameters, the cells a saved sheet should hold, the cells that gesture
 * characters click, and typing cases outside result columns. The column layout of each group comes
 * from primergrupo() and segundogrupo(), which clicsdedoslineas() and tecleosfueraderesultados()
 * both read. Template code 3 has no reference columns; every other code has one per group.
 */
#include "support/hojas.h"

#include "support/mundo.h"

namespace tavtest {

namespace {

// The columns of one group of a grid sheet.
struct Grupo {
    int nombre;
    int resultado;
    int referencia; // -1: none
};

// Code 3: name 1, result 2, no reference; any other code: name 1, result 2, reference 3.
Grupo primergrupo(int plantilla) {
    return {1, 2, plantilla == 3 ? -1 : 3};
}

Grupo segundogrupo(int plantilla) {
    // The second group follows the first: {3, 4, -1} under code 3, {4, 5, 6} otherwise.
    return plantilla == 3 ? Grupo{3, 4, -1} : Grupo{4, 5, 6};
}

} // namespace

// Starts from the references plantilladedoslineas() gives the parameters and replaces one only for
// row 1 of column 3 (the first) or 6 (the second); e.g. (1, 6, "x") gives {"60-100", "x"}.
QStringList referenciasdedoslineas(int fila, int columna, const QString& valor) {
    QStringList referencias{QStringLiteral("60-100"), QStringLiteral("5-10 mil")};
    if (fila == 1 && (columna == 3 || columna == 6))
        referencias[columna == 3 ? 0 : 1] = valor;
    return referencias;
}

// Cells come as "letter+row=value": the first two values go to B1 and B2, the rest to D (code 3)
// or E; empty values are dropped unless `vacias`. After each group's second value, code 3 adds a
// "8=     VALORES" cell and code 4 a reference cell, C1 or F1, from `referencias`. Example, code
// 4, values {"9","","7","8"}, default references: B1=9, C1=60-100, E1=7, E2=8, F1=5-10 mil,
// W=comment.
QStringList hojadedoslineas(int plantilla, const QStringList& valores, const QString& comentario, bool vacias,
                            const QStringList& referencias) {
    const QChar segunda = plantilla == 3 ? QLatin1Char('D') : QLatin1Char('E');
    QStringList celdas;
    for (int i = 0; i < valores.size(); ++i) {
        const QChar letra = i < 2 ? QLatin1Char('B') : segunda;
        if (vacias || !valores[i].isEmpty())
            celdas << QString(letra) + QString::number(i % 2 + 1) + QLatin1Char('=') + valores[i];
        if (plantilla == 3 && i % 2 == 1)
            celdas << QString(letra) + QStringLiteral("8=     VALORES");
        if (plantilla == 4 && i % 2 == 1)
            celdas << (i < 2 ? QStringLiteral("C1=") : QStringLiteral("F1=")) + referencias.value(i / 2);
    }
    return celdas << QStringLiteral("W=") + comentario;
}

qint64 plantilladedoslineas(int plantilla) {
    // The lines of the first group: 11 on hematology, 16 on urinalysis (its heading row aside), 17 on
    // chemistry.
    const int primeras = plantilla == 2 ? 11 : plantilla == 3 ? 16 : 17;
    QList<qint64> lineas{addParameter({QStringLiteral("Primera"), {}, {{4, QStringLiteral("60-100")}}}),
                         addParameter({QStringLiteral("Segunda"), {}, {}})};
    // Line breaks pad the first group to its length, so Tercera opens the second; e.g. code 2: 2
    // parameters and 9 breaks make 11 lines.
    while (lineas.size() < primeras)
        lineas << lineBreak();
    lineas << addParameter({QStringLiteral("Tercera"), {}, {{4, QStringLiteral("5-10 mil")}}})
           << addParameter({QStringLiteral("Cuarta"), {}, {}});
    return addTemplateVersion(plantillas::desdecodigo(plantilla), lineas);
}

// Characters for gestosRejilla(): a and b click rows 1 and 2 of the first group's result, A and B
// of the second's; [ and ] click row 1 of each reference, only where references exist.
QHash<QChar, std::pair<int, int>> clicsdedoslineas(int plantilla) {
    const Grupo uno = primergrupo(plantilla);
    const Grupo dos = segundogrupo(plantilla);
    QHash<QChar, std::pair<int, int>> clics{{QLatin1Char('a'), {1, uno.resultado}},
                                            {QLatin1Char('b'), {2, uno.resultado}},
                                            {QLatin1Char('A'), {1, dos.resultado}},
                                            {QLatin1Char('B'), {2, dos.resultado}}};
    if (uno.referencia >= 0) {
        clics.insert(QLatin1Char('['), {1, uno.referencia});
        clics.insert(QLatin1Char(']'), {1, dos.referencia});
    }
    return clics;
}

QList<Tecleo> tecleosfueraderesultados(int plantilla) {
    const Grupo uno = primergrupo(plantilla);
    const Grupo dos = segundogrupo(plantilla);
    // From the second group's result, this many arrows to the left reach column `columna`.
    const auto hasta = [&](int columna) { return QString(dos.resultado - columna, QLatin1Char('<')); };
    // Each case clicks the second group's first result ("A"), arrows to another cell, types, then
    // steps out and back by arrows and types again: the cell must keep both typings, as in
    // "Primeraxx".
    QList<Tecleo> casos{
        {QStringLiteral("first name after an arrow"),
         QStringLiteral("A") + hasta(uno.nombre) + QStringLiteral("x><x"), 1, uno.nombre,
         QStringLiteral("Primeraxx"), QString()},
        {QStringLiteral("second name after an arrow"), QStringLiteral("A<x><x"), 1, dos.nombre,
         QStringLiteral("Terceraxx"), QString()},
    };
    // Code 3 has no reference columns, so only the name cases apply.
    if (uno.referencia < 0)
        return casos;
    // A '<' after the first reference lands on the first result, where "9" is typed; "a9" clicks
    // and types it directly.
    casos << Tecleo{QStringLiteral("first reference after an arrow, then its result"),
                    QStringLiteral("A") + hasta(uno.referencia) + QStringLiteral("*><*<9"),
                    1,
                    uno.referencia,
                    QStringLiteral("60-100**"),
                    QStringLiteral("9")}
          << Tecleo{QStringLiteral("second reference clicked twice"),
                    QStringLiteral("]*]*"),
                    1,
                    dos.referencia,
                    QStringLiteral("5-10 mil**"),
                    QString()}
          << Tecleo{QStringLiteral("second reference clicked again after a result"),
                    QStringLiteral("]*a9]*"),
                    1,
                    dos.referencia,
                    QStringLiteral("5-10 mil**"),
                    QStringLiteral("9")};
    // Hematology's first reference column takes no typing after a click.
    if (plantilla == 4)
        casos << Tecleo{QStringLiteral("first reference clicked twice"),
                        QStringLiteral("[*[*"),
                        1,
                        uno.referencia,
                        QStringLiteral("60-100**"),
                        QString()};
    return casos;
}

} // namespace tavtest
