/*
 * Builds a list over `amb1().rsfactanuladas`. The shared header's laboratory and address captions
 * are blanked. The page header holds a title, column captions and a rule, and each detail row
 * shows one voided invoice.
 */
#include "shared/reportes/datareport23.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using tav::report::Column;
using tav::report::Section;

DataReport23::DataReport23() : Layout(QStringLiteral("DataReport23")) {
    title = QStringLiteral("Facturas Anuladas");
    width = 8790;
    setDataMember(QStringLiteral("factanuladas"));
    setDataSource(&amb1().rsfactanuladas);

    reportesbase::encabezado(*this);
    // These controls only exist once `encabezado` has run, so the caption clearing has to follow
    // it.
    control(QStringLiteral("laboratorio"))->caption.clear();
    control(QStringLiteral("direccion"))->caption.clear();

    Section& p = pageHeader();
    reportesbase::titulo(p, QStringLiteral("lblTitulo"), {0, 0, width, 400},
                         QStringLiteral("Reporte de Facturas Anuladas"), 14);
    // The widths 1100+1300+1700+1300+3390 add up to 8790. The total format prefixes "L." and shows
    // negative amounts in parentheses.
    const std::vector<Column> columns{
        {QStringLiteral("FACTURA"), QStringLiteral("factura"), 1100, {}, Qt::AlignCenter},
        {QStringLiteral("FECHA FAC"), QStringLiteral("fecha"), 1300, {}, Qt::AlignCenter},
        {QStringLiteral("TOTAL"), QStringLiteral("total"), 1700,
         QStringLiteral("\"L.\" #,##0.00;(\"L.\" #,##0.00)"), Qt::AlignRight},
        {QStringLiteral("FECHA ANUL"), QStringLiteral("fecha_anulacion"), 1300, QStringLiteral("dd/MM/yyyy"),
         Qt::AlignCenter},
        {QStringLiteral("MOTIVO"), QStringLiteral("motivo_anulacion"), 3390},
    };
    reportesbase::columnas(p, 500, detail(), 0, columns);
    // The rule at 760 sits below the caption row that starts at 500, and the band height of 800
    // keeps it inside.
    p.line(QStringLiteral("reglaTitulos"), {0, 760, width, 760});
    p.setHeight(800);
    detail().setHeight(250);
}
