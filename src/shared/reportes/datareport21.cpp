/*
 * Builds a list over `amb1().rsRepremitidos`. Column captions repeat on each page header, each
 * detail row shows invoice, date and exam, and the report footer shows a count of the rows.
 */
#include "shared/reportes/datareport21.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport21::DataReport21() : Layout(QStringLiteral("DataReport21")) {
    title = QStringLiteral("Examenes Remitidos");
    width = 8535;
    setDataMember(QStringLiteral("Repremitidos"));
    setDataSource(&amb1().rsRepremitidos);
    encabezado(*this);

    // Captions go in the 300-high page header and fields in the 250-high detail band. The widths
    // 1500+1800+5235 add up to 8535.
    columnas(pageHeader().setHeight(300), 0, detail().setHeight(250), 0,
             {{QStringLiteral("Factura"), QStringLiteral("factura"), 1500},
              {QStringLiteral("Fecha"), QStringLiteral("fecha"), 1800},
              {QStringLiteral("Descipcion de Examen"), QStringLiteral("examen"), 5235}});

    auto& pieReporte = reportFooter().setHeight(400);
    pieReporte
        .label(QStringLiteral("lbl_cuenta"), {0, 100, 3300, 250},
               QStringLiteral("Total de Examenes Remitidos"))
        .setBold();
    // Sits right after the 3300-wide caption on the same row.
    pieReporte.count(QStringLiteral("cuenta"), {3300, 100, 1000, 250}).setBold();
}
