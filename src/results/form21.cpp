#include "results/form21.h"

#include "platform/widgets/flexgrid.h"

Form21::Form21()
    : VentanaRejilla({QStringLiteral("UROANALISIS"), QStringLiteral("Guardar"),
                      QStringLiteral("Imprimir PDF"), QStringLiteral("Label9"), QStringLiteral("Label10")},
                     {{2, 4}, false, {{2, u'B'}, {4, u'D'}}, 17, true}) {}

void Form21::cargar() {
    Grid1->setCols(5);
    Grid1->setRows(18);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setRowHeight(0, 250);
    const int anchos[] = {0, 3700, 1600, 3700, 1600};
    const QString cabecera[] = {QString(), QStringLiteral("FISICO"), QStringLiteral("    VALORES"),
                                QStringLiteral("    MICROSCOPIO"), QStringLiteral("     VALORES")};
    const QString segunda[] = {QString(), QStringLiteral("EXAMEN QUIMICO CUALITATIVO"),
                               QStringLiteral("     VALORES"), QStringLiteral("   OTROS"),
                               QStringLiteral("     VALORES")};
    // The second heading is shaded with the colour of an active window's border.
    const QColor sombra = palette().color(QPalette::Active, QPalette::Mid);
    for (int c = 0; c < 5; ++c) {
        Grid1->setColWidth(c, anchos[c]);
        Grid1->setTextMatrix(0, c, cabecera[c]);
        Grid1->setTextMatrix(8, c, segunda[c]);
        if (c == 0)
            continue;
        Grid1->setCol(c);
        Grid1->setRow(0);
        Grid1->setCellFontBold(true);
        Grid1->setRow(8);
        Grid1->setCellFontBold(true);
        Grid1->setCellBackColor(sombra);
    }
    Grid1->setRow(1);
    Grid1->setCol(1);
    ajustarrejilla();
}
