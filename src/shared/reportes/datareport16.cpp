/*
 * Builds the layout for one sheet per row of the `tempo` member of `amb1().rstempo`. It starts
 * with the shared header from `encabezado`, then a detail band with the patient's name, sex, date
 * and age. The report footer shows a "VALORES NORMALES" title over three blocks of reference
 * ranges placed side by side.
 */
#include "shared/reportes/datareport16.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport16::DataReport16() : Layout(QStringLiteral("DataReport16")) {
    width = 8535;
    margins.setTop(100);
    margins.setBottom(500);
    setDataMember(QStringLiteral("tempo"));
    setDataSource(&amb1().rstempo);
    encabezado(*this);

    // Most of the band is left blank for the results written by hand.
    auto& detalle = detail().setHeight(6480);
    etiquetaCampo(detalle, 0, 100, QStringLiteral("Nombre:"), 900, QStringLiteral("nombre"), 3700);
    etiquetaCampo(detalle, 4700, 100, QStringLiteral("Sexo:"), 700, QStringLiteral("Sexo"), 1400);
    // The date box starts at 6900 and is 1635 wide, so it ends at 8535, the layout width; right
    // alignment puts the date against the right edge.
    detalle.field(QStringLiteral("txt_fecha"), {6900, 100, 1635, 250}, QStringLiteral("fecha"))
        .setAlignment(Qt::AlignRight);
    etiquetaCampo(detalle, 0, 400, QStringLiteral("Edad:"), 900, QStringLiteral("edad"), 1500);

    auto& pieReporte = reportFooter().setHeight(2300);
    titulo(pieReporte, QStringLiteral("lbl_valores"), {0, 0, width, 300}, QStringLiteral("VALORES NORMALES"),
           10);
    // Each inner list becomes one label, with its entries joined by newlines.
    const QStringList bloques[] = {{QStringLiteral("WBC 3.5 - 10.0"), QStringLiteral("LY % 17 - 48"),
                                    QStringLiteral("MO % 4.0 - 10.0"), QStringLiteral("GR % 43.0 - 76.0")},
                                   {QStringLiteral("RBC 3.80 - 5.80"), QStringLiteral("Hgb 11.0 - 16.5"),
                                    QStringLiteral("HCT 33.0 - 43.0"), QStringLiteral("MCV 80.0 - 97.0"),
                                    QStringLiteral("MCH 26.5 - 36.0"), QStringLiteral("MCHC 31.0 - 35.0"),
                                    QStringLiteral("RDW 11.5 - 16.5")},
                                   {QStringLiteral("PLT 150 - 500"), QStringLiteral("PCT 0.10 - 1.00"),
                                    QStringLiteral("MPV 5.0 - 11.0"), QStringLiteral("PDW 12.0 - 18.0")}};
    int x = 0;
    int n = 1;
    // Labels are named valores1 to valores3 and start at x = 0, 2800 and 5600. Each is 1800 wide,
    // so the last ends at 7400, inside the 8535 width.
    for (const QStringList& bloque : bloques) {
        pieReporte.label(QStringLiteral("valores%1").arg(n++), {x, 400, 1800, 1850}, bloque.join(u'\n'))
            .setWordWrap();
        x += 2800;
    }
}
