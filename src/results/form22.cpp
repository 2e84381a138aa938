/*
 * Sets up the clinical chemistry results grid: the constructor names the template, buttons and
 * labels for the grid base, and cargar() gives the grid seven columns whose parameter-name
 * headings are left blank.
 */
#include "results/form22.h"

#include "results/reglas/plantillas.h"

Form22::Form22()
    : VentanaRejilla({plantillas::descripcion(plantillas::Plantilla::QuimicaClinica).titulo,
                      QStringLiteral("Guardar"), QStringLiteral("Crear PDF"), QStringLiteral("Label9"),
                      QStringLiteral("Label10")},
                     {plantillas::Plantilla::QuimicaClinica, true}) {}

void Form22::cargar() {
    disenarrejilla(18, 400, {0, 2300, 1800, 1400, 2200, 2000, 1600},
                   {QString(), QString(), QStringLiteral("  R e p o r t e"), QStringLiteral("     Normal"),
                    QString(), QStringLiteral("     R e p o r t e"), QStringLiteral("  Normal")});
}
