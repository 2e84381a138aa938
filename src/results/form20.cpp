/*
 * Sets up the hematology results grid: the constructor hands the grid base the template's title,
 * the button and label names and the template, and cargar() gives the grid seven columns, each
 * with its heading.
 */
#include "results/form20.h"

#include "results/reglas/plantillas.h"

Form20::Form20()
    : VentanaRejilla({plantillas::descripcion(plantillas::Plantilla::Hematologia).titulo,
                      QStringLiteral("Guardar Resultados"), QStringLiteral("Crear PDF"),
                      QStringLiteral("Label9"), QStringLiteral("Label10")},
                     {plantillas::Plantilla::Hematologia, false}) {}

void Form20::cargar() {
    disenarrejilla(14, 400, {0, 2300, 1300, 1700, 2200, 1500, 1700},
                   {QString(), QStringLiteral("          Hematimetría"), QStringLiteral("  Resultado"),
                    QStringLiteral("     Normal"), QStringLiteral("        Leucograma"),
                    QStringLiteral("     Resultado"), QStringLiteral("  Valor Normal")});
}
