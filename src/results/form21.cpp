#include "results/form21.h"

#include "platform/widgets/flexgrid.h"
#include "results/reglas/plantillas.h"

Form21::Form21()
    : VentanaRejilla({plantillas::descripcion(plantillas::Plantilla::Uroanalisis).titulo,
                      QStringLiteral("Guardar"), QStringLiteral("Imprimir PDF"), QStringLiteral("Label9"),
                      QStringLiteral("Label10")},
                     {plantillas::Plantilla::Uroanalisis, true}) {}

void Form21::cargar() {
    disenarrejilla(18, 250, {0, 3700, 1600, 3700, 1600},
                   {QString(), QStringLiteral("FISICO"), QStringLiteral("    VALORES"),
                    QStringLiteral("    MICROSCOPIO"), QStringLiteral("     VALORES")});
    // The second heading, row 8, is shaded with the colour of an active window's border.
    const QString segunda[] = {QString(), QStringLiteral("EXAMEN QUIMICO CUALITATIVO"),
                               QStringLiteral("     VALORES"), QStringLiteral("   OTROS"),
                               QStringLiteral("     VALORES")};
    const QColor sombra = palette().color(QPalette::Active, QPalette::Mid);
    QList<resultados::CeldaRejilla> encabezado;
    for (int c = 1; c < 5; ++c)
        encabezado.append({8, c, segunda[c], false});
    // The heading cells are the sheet's own: the save stores those of the result columns.
    ponerceldas(encabezado);
    for (int c = 1; c < 5; ++c) {
        Grid1->setCellFontBold(8, c, true);
        Grid1->setCellBackColor(8, c, sombra);
    }
}
