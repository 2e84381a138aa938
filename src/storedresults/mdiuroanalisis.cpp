/*
 * Sets up the urinalysis amendment window. It hands VentanaCambio the template, the title and the
 * header labels' names. cargar shapes the grid with one heading row, then writes, bolds and shades
 * a second heading across row 8.
 */
#include "storedresults/mdiuroanalisis.h"

#include "platform/widgets/flexgrid.h"
#include "results/edicionrejilla.h"

mdiuroanalisis::mdiuroanalisis()
    : VentanaCambio({plantillas::Plantilla::Uroanalisis, QStringLiteral("UROANALISIS"),
                     QStringLiteral("Label2"), QStringLiteral("Label3"), QStringLiteral("Label6"),
                     QStringLiteral("Label1"), QStringLiteral("Label5"), true}) {
    Label2 = etiqueta(QStringLiteral("Label2"));
    Label3 = etiqueta(QStringLiteral("Label3"));
    Label6 = etiqueta(QStringLiteral("Label6"));
    Label1 = etiqueta(QStringLiteral("Label1"));
    Label5 = etiqueta(QStringLiteral("Label5"));
}

void mdiuroanalisis::cargar() {
    // Eighteen rows: row 0 holds the first heading and rows 1 to 17 hold results, with row 8 given
    // over to the second heading.
    disenarrejilla(*Grid1, 18, 250, {0, 3700, 1600, 3700, 1600},
                   {QString(), QStringLiteral("FISICO"), QStringLiteral("    VALORES"),
                    QStringLiteral("    MICROSCOPIO"), QStringLiteral("     VALORES")});
    // The second heading, row 8, is shaded with the colour of an active window's border.
    const QString segunda[] = {QString(), QStringLiteral("EXAMEN QUIMICO CUALITATIVO"),
                               QStringLiteral("     VALORES"), QStringLiteral("   OTROS"),
                               QStringLiteral("     VALORES")};
    // Taken from this window's own palette, so the shade follows the current style.
    const QColor sombra = palette().color(QPalette::Active, QPalette::Mid);
    QList<resultados::CeldaRejilla> encabezado;
    // Only columns 1 to 4 are filled; column 0 has zero width.
    for (int c = 1; c < 5; ++c)
        encabezado.append({8, c, segunda[c], false});
    // The heading cells are the sheet's own: the save stores those of the result columns.
    ponerceldas(encabezado);
    for (int c = 1; c < 5; ++c) {
        Grid1->setCellFontBold(8, c, true);
        Grid1->setCellBackColor(8, c, sombra);
    }
}
