#include "results/form20.h"

#include "platform/widgets/flexgrid.h"

Form20::Form20()
    : VentanaRejilla({QStringLiteral("HEMATOLOGIA"), QStringLiteral("Guardar Resultados"),
                      QStringLiteral("Crear PDF"), QStringLiteral("Label9"), QStringLiteral("Label10")},
                     {{2, 5, 6}, true, {{2, u'B'}, {5, u'E'}}, 11, false}) {}

void Form20::cargar() {
    Grid1->setCols(7);
    Grid1->setRows(14);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setRowHeight(0, 400);
    const int anchos[] = {0, 2300, 1300, 1700, 2200, 1400, 1700};
    const char* titulos[] = {"",
                             "          Hematimetría",
                             "  Resultado",
                             "     Normal",
                             "        Leucograma",
                             "     Resultado",
                             "  Valor Normal"};
    for (int c = 0; c < 7; ++c) {
        Grid1->setColWidth(c, anchos[c]);
        Grid1->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
        if (c > 0) {
            Grid1->setRow(0);
            Grid1->setCol(c);
            Grid1->setCellFontBold(true);
        }
    }
    Grid1->setRow(1);
    Grid1->setCol(1);
    ajustarrejilla();
}
