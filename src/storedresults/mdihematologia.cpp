/*
 * Sets up the hematology amendment window. It hands VentanaCambio the template, the title and the
 * names of the five header labels, looks those labels up for the public fields, and shapes the
 * result grid in cargar.
 */
#include "storedresults/mdihematologia.h"

#include "results/edicionrejilla.h"

mdihematologia::mdihematologia()
    : VentanaCambio({plantillas::Plantilla::Hematologia, QStringLiteral("HEMATOLOGIA"),
                     QStringLiteral("Label1"), QStringLiteral("Label3"), QStringLiteral("Label6"),
                     QStringLiteral("Label4"), QStringLiteral("Label5"), false}) {
    Label1 = etiqueta(QStringLiteral("Label1"));
    Label3 = etiqueta(QStringLiteral("Label3"));
    Label6 = etiqueta(QStringLiteral("Label6"));
    Label4 = etiqueta(QStringLiteral("Label4"));
    Label5 = etiqueta(QStringLiteral("Label5"));
}

void mdihematologia::cargar() {
    // Column 0 has zero width and an empty heading; the seven widths pair one to one with the
    // seven headings.
    disenarrejilla(*Grid1, 14, 400, {0, 2300, 1300, 1700, 2200, 1400, 1700},
                   {QString(), QStringLiteral("          Hematimetría"), QStringLiteral("  Resultado"),
                    QStringLiteral("     Normal"), QStringLiteral("        Leucograma"),
                    QStringLiteral("     Resultado"), QStringLiteral("  Valor Normal")});
}
