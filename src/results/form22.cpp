#include "results/form22.h"

#include "platform/widgets/flexgrid.h"

Form22::Form22()
    : VentanaRejilla({QStringLiteral("QUIMICA - CLINICA"), QStringLiteral("Guardar"),
                      QStringLiteral("Crear PDF"), QStringLiteral("Label9"), QStringLiteral("Label10")},
                     {{2, 3, 5, 6}, false, {{2, u'B'}, {5, u'E'}}, 17, true}) {}

void Form22::cargar() {
    Grid1->setCols(7);
    Grid1->setRows(18);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setRowHeight(0, 400);
    const int anchos[] = {0, 2300, 1300, 1400, 2200, 1800, 1600};
    const QString cabecera[] = {QString(),
                                QString(),
                                QStringLiteral("  R e p o r t e"),
                                QStringLiteral("     Normal"),
                                QString(),
                                QStringLiteral("     R e p o r t e"),
                                QStringLiteral("  Normal")};
    for (int c = 0; c < 7; ++c) {
        Grid1->setColWidth(c, anchos[c]);
        Grid1->setTextMatrix(0, c, cabecera[c]);
        if (!cabecera[c].isEmpty()) {
            Grid1->setRow(0);
            Grid1->setCol(c);
            Grid1->setCellFontBold(true);
        }
    }
    Grid1->setRow(1);
    Grid1->setCol(1);
    ajustarrejilla();
}
