/*
 * Builds the stock report. A page header holds the title and the headings of seven columns, there
 * is one detail row per supply of RepInsumos, and a report footer sums the invested value.
 */
#include "shared/reportes/datareport8.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport8::DataReport8() : Layout(QStringLiteral("DataReport8")) {
    width = 8595;
    setDataMember(QStringLiteral("RepInsumos"));
    setDataSource(&amb1().rsRepInsumos);
    encabezado(*this);

    auto& cabecera = pageHeader().setHeight(750);
    titulo(cabecera, QStringLiteral("titulo"), {0, 0, width, 400},
           QStringLiteral("Reporte de Insumos Existentes"));
    // The widths add up to 8595, the layout's width, and the headings start at 450, under the
    // 400-tall title. The second "Existencia" heading stands over the Invertido column.
    columnas(cabecera, 450, detail().setHeight(250), 0,
             {{QStringLiteral("Codigo"), QStringLiteral("Cod_Item"), 800},
              {QStringLiteral("Nombre Item"), QStringLiteral("nombre_Item"), 1750},
              {QStringLiteral("Precio"), QStringLiteral("precio_Item"), 1100, kMoneda, Qt::AlignRight},
              {QStringLiteral("Unidad"), QStringLiteral("unidad"), 900},
              {QStringLiteral("Existencia"), QStringLiteral("stock"), 1000, {}, Qt::AlignRight},
              {QStringLiteral("Cantidad Minima"), QStringLiteral("cminima"), 1450, {}, Qt::AlignRight},
              {QStringLiteral("Existencia"), QStringLiteral("Invertido"), 1595, kMoneda, Qt::AlignRight}});

    // With total's default sum width of 1600, the box spans 6995 to 8595, against the Invertido
    // column that starts at 7000.
    total(reportFooter().setHeight(400), 100, QStringLiteral("Total Invertido"), 4000, 2000,
          QStringLiteral("Invertido"), {}, width);
}
