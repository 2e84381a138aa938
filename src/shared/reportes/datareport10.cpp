/*
 * Lists the profit of each invoice line from `RepFacgan` in seven columns, followed by a report
 * footer that totals `Expr3`.
 */
#include "shared/reportes/datareport10.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport10::DataReport10() : Layout(QStringLiteral("DataReport10")) {
    title = QStringLiteral("Reporte de Ganancias por Examenes Realizados.");
    width = 8640;
    setDataMember(QStringLiteral("RepFacgan"));
    setDataSource(&amb1().rsRepFacgan);
    encabezado(*this);
    tituloEncabezado(*this, QStringLiteral("titulo"), QStringLiteral("Reporte de Ganancias por Facturas"));

    // Widths 700 + 1000 + 2790 + 750 + 1150 + 1100 + 1150 add up to 8640, the full report width.
    columnas(
        pageHeader().setHeight(300), 0, detail().setHeight(250), 0,
        {{QStringLiteral("Factura"), QStringLiteral("factura"), 700},
         {QStringLiteral("Fecha"), QStringLiteral("fecha"), 1000},
         {QStringLiteral("Examen"), QStringLiteral("examen"), 2790},
         {QStringLiteral("Cantidad"), QStringLiteral("cantidad"), 750, QStringLiteral("0"), Qt::AlignRight},
         {QStringLiteral("Precio"), QStringLiteral("Expr1"), 1150, kMoneda, Qt::AlignRight},
         {QStringLiteral("Valor"), QStringLiteral("Expr2"), 1100, kMoneda, Qt::AlignRight},
         {QStringLiteral("Ganancia"), QStringLiteral("Expr3"), 1150, kMoneda, Qt::AlignRight}});

    // The profit total is taken from the same `Expr3` field as the Ganancia column.
    total(reportFooter().setHeight(400), 100, QStringLiteral("Ganancia Total"), 4000, 2000,
          QStringLiteral("Expr3"), {}, width);
}
