/*
 * Builds the doctors' commission report. It uses the Comision variant of the laboratory header,
 * extended with a print date and time line, and a group header per doctor with code and name over
 * five invoice columns. A group footer sums the commissions and a report footer gives the general
 * sum. Both totals are coloured using the sum control that total returns and the caption's derived
 * name "lbl_sum_comi".
 */
#include "shared/reportes/reporcomision.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

ReporComision::ReporComision() : Layout(QStringLiteral("ReporComision")) {
    width = 8625;
    setDataMember(QStringLiteral("comision_Grouping"), {QStringLiteral("comision")});
    setDataSource(&amb1().rscomision_Grouping);
    auto& enc = reportHeader();
    // With Variante::Comision, encabezado returns 1660, so the print line sits at 1660 and the
    // band grows to 1960, leaving 50 under it.
    const int alto = encabezado(*this, Variante::Comision);
    enc.label(QStringLiteral("lbl_impresion"), {0, alto, 1500, 250}, QStringLiteral("Fecha Impresion"))
        .setBold();
    enc.label(QStringLiteral("fecha_impresion"), {1500, alto, 1200, 250}, QStringLiteral("%d"));
    enc.label(QStringLiteral("hora_impresion"), {2700, alto, 1200, 250}, QStringLiteral("%t"));
    enc.setHeight(alto + 300);

    auto& cabecera = groupHeader(0).setHeight(900);
    etiquetaCampo(cabecera, 0, 0, QStringLiteral("Codigo:"), 900, QStringLiteral("Cod_doctor"), 1000);
    etiquetaCampo(cabecera, 0, 250, QStringLiteral("Doctor:"), 900, QStringLiteral("nombre"), 5000);
    // The widths 1200 + 3025 + 1400 + 1500 + 1500 = 8625 fill the layout, and the headings at 600
    // come below the two captioned lines.
    columnas(cabecera, 600, detail().setHeight(250), 0,
             {{QStringLiteral("No. Factura"), QStringLiteral("factura"), 1200, {}, Qt::AlignCenter},
              {QStringLiteral("Nombre Paciente"), QStringLiteral("nombrepac"), 3025},
              {QStringLiteral("Fecha Factura"), QStringLiteral("fecha"), 1400, QStringLiteral("d/MMM/yyyy"),
               Qt::AlignCenter},
              {QStringLiteral("Total factura"), QStringLiteral("total"), 1500, kMoneda, Qt::AlignRight},
              {QStringLiteral("Comision"), QStringLiteral("comi"), 1500, kMoneda, Qt::AlignRight}});

    auto& pie = groupFooter(0).setHeight(400);
    // The sum spans width - 1500 = 7125 to 8625, exactly the Comision column, and the caption runs
    // from 4625 to 7125, ending where the sum begins.
    total(pie, 50, QStringLiteral("  TOTAL COMISION:"), 4625, 2500, QStringLiteral("comi"),
          QStringLiteral("comision"), width, 1500);
    // The label exists because the caption passed to total is not empty; here only the caption
    // gets the silver ground, while the report footer colours both parts.
    pie.control(QStringLiteral("lbl_sum_comi"))->setBackColor(kPlata);

    auto& pieReporte = reportFooter().setHeight(400);
    total(pieReporte, 100, QStringLiteral("  TOTAL GENERAL:"), 4625, 2500, QStringLiteral("comi"),
          QStringLiteral("comision"), width, 1500)
        .setBackColor(kPlata);
    pieReporte.control(QStringLiteral("lbl_sum_comi"))->setBackColor(kPlata);
}
