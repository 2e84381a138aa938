/*
 * Builds the purchases report: the laboratory header, a page title, and a header band for each
 * purchase with its number, date and supplier details over a five-column table of its lines. A
 * footer shows the purchase's stored total, and the report footer sums those totals. Positions
 * chain through what etiquetaCampo returns: the number's field ends at 0 + 2000 + 1000 = 3000,
 * which is where the date field starts.
 */
#include "shared/reportes/datareport7.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport7::DataReport7() : Layout(QStringLiteral("DataReport7")) {
    width = 8625;
    setDataMember(QStringLiteral("RepCompras_Grouping"), {QStringLiteral("RepCompras")});
    setDataSource(&amb1().rsRepCompras_Grouping);
    encabezado(*this);

    titulo(pageHeader().setHeight(450), QStringLiteral("titulo"), {0, 0, width, 400},
           QStringLiteral("Compras por Proveedor"));

    auto& cabecera = groupHeader(0).setHeight(1650);
    const int x = etiquetaCampo(cabecera, 0, 0, QStringLiteral("NUMERO DE COMPRA"), 2000,
                                QStringLiteral("numcompra"), 1000);
    cabecera.field(QStringLiteral("txt_fecha"), {x, 0, 1500, 250}, QStringLiteral("fecha"));
    // The supplier's name field starts where the code field ends, at 0 + 2000 + 1000 = 3000, as on
    // the line above.
    const int x2 =
        etiquetaCampo(cabecera, 0, 250, QStringLiteral("PROVEEDOR"), 2000, QStringLiteral("prvcod"), 1000);
    cabecera.field(QStringLiteral("txt_prvnom"), {x2, 250, 5000, 250}, QStringLiteral("prvnom"));
    etiquetaCampo(cabecera, 0, 500, QStringLiteral("CONTACTO"), 2000, QStringLiteral("prvref"), 6000);
    etiquetaCampo(cabecera, 0, 750, QStringLiteral("TELEFONO"), 2000, QStringLiteral("prvtel"), 6000);
    etiquetaCampo(cabecera, 0, 1000, QStringLiteral("COREO ELECTRONICO"), 2000, QStringLiteral("prvcor"),
                  6000);
    // The widths add up to 1000 + 3025 + 1200 + 1700 + 1700 = 8625, the layout's width, so the
    // table fills the page. The headings sit at 1350, under the five caption lines that end at
    // 1250, and the band's 1650 leaves 50 under them.
    columnas(
        cabecera, 1350, detail().setHeight(250), 0,
        {{QStringLiteral("Codigo"), QStringLiteral("cod_item"), 1000},
         {QStringLiteral("Nombre Item"), QStringLiteral("nombre_Item"), 3025},
         {QStringLiteral("Cantidad"), QStringLiteral("cantidad"), 1200, {}, Qt::AlignRight},
         {QStringLiteral("Precio Compra"), QStringLiteral("preciodecompra"), 1700, kMoneda, Qt::AlignRight},
         {QStringLiteral("Sub Total"), QStringLiteral("subtotal"), 1700, kMoneda, Qt::AlignRight}});

    // The purchase's own total, as stored, not a sum of its lines.
    auto& pie = groupFooter(0).setHeight(400);
    // 5225 is where the Precio Compra column starts (1000 + 3025 + 1200), and the amount at width
    // - 1700 = 6925 sits under Sub Total.
    pie.label(QStringLiteral("lbl_total"), {5225, 50, 1700, 250}, QStringLiteral("TOTAL")).setBold();
    pie.field(QStringLiteral("txt_total"), {width - 1700, 50, 1700, 250}, QStringLiteral("total"), kMoneda)
        .setAlignment(Qt::AlignRight)
        .setBold();

    // One value per purchase: the sum runs over the grouping level, not over the lines.
    total(reportFooter().setHeight(400), 100, QStringLiteral("TOTAL GENERAL"), 5225, 1700,
          QStringLiteral("total"), QStringLiteral("RepCompras_Grouping"), width, 1700);
}
