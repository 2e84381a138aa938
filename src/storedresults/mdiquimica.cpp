/*
 * Sets up the clinical-chemistry amendment window. It hands VentanaCambio the template, the title
 * and the names of the five header labels, and looks those labels up for the public fields.
 */
#include "storedresults/mdiquimica.h"

#include "results/edicionrejilla.h"

mdiquimica::mdiquimica()
    : VentanaCambio({plantillas::Plantilla::QuimicaClinica, QStringLiteral("QUIMICA - CLINICA"),
                     QStringLiteral("Label11"), QStringLiteral("Label3"), QStringLiteral("Label1"),
                     QStringLiteral("Label4"), QStringLiteral("Label2"), true}) {
    Label11 = etiqueta(QStringLiteral("Label11"));
    Label3 = etiqueta(QStringLiteral("Label3"));
    Label1 = etiqueta(QStringLiteral("Label1"));
    Label4 = etiqueta(QStringLiteral("Label4"));
    Label2 = etiqueta(QStringLiteral("Label2"));
}

void mdiquimica::cargar() {
    // Column 0 has zero width, and columns 1 and 4 carry no heading; only the report and normal
    // columns are titled.
    disenarrejilla(*Grid1, 18, 400, {0, 2300, 1300, 1400, 2200, 1800, 1600},
                   {QString(), QString(), QStringLiteral("  R e p o r t e"), QStringLiteral("     Normal"),
                    QString(), QStringLiteral("     R e p o r t e"), QStringLiteral("  Normal")});
}
