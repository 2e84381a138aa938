/*
 * Builds the purchases per supplier report. A group header holds the supplier's code and name over
 * three column headings, each purchase gets one row, and a group footer sums the purchases'
 * totals.
 */
#include "shared/reportes/datareport9.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport9::DataReport9() : Layout(QStringLiteral("DataReport9")) {
    width = 8535;
    setDataMember(QStringLiteral("Repcomp_Grouping"), {QStringLiteral("Repcomp")});
    setDataSource(&amb1().rsRepcomp_Grouping);
    encabezado(*this);

    auto& cabecera = groupHeader(0).setHeight(650);
    const int x =
        etiquetaCampo(cabecera, 0, 0, QStringLiteral("Proveedor:"), 1200, QStringLiteral("prvcod"), 800);
    cabecera.field(QStringLiteral("txt_prvnom"), {x, 0, 5000, 250}, QStringLiteral("prvnom"));
    // The headings start at 350, under the supplier line, and the band's 650 leaves 50 under them.
    columnas(cabecera, 350, detail().setHeight(250), 0,
             {{QStringLiteral("Fecha"), QStringLiteral("fecha"), 2000, {}, Qt::AlignCenter},
              {QStringLiteral("Numero de Compra"), QStringLiteral("numcompra"), 2500, {}, Qt::AlignCenter},
              {QStringLiteral("Total"), QStringLiteral("total"), 2000, QStringLiteral("\"L.\" #,##0"),
               Qt::AlignRight}});

    // With an empty caption, total places no label, only the sum box, from 6500 - 2000 = 4500 to
    // 6500, under the Total column (2000 + 2500 = 4500). The detail prints totals with no
    // decimals, while this sum uses total's default two-decimal format.
    total(groupFooter(0).setHeight(400), 50, {}, 0, 0, QStringLiteral("total"), QStringLiteral("Repcomp"),
          6500, 2000);
}
