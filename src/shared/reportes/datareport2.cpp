/*
 * Builds the daily sales cut over `rcorte_Grouping`, with `rcorte` rows nested inside. Each group
 * header has a title, the group date, and the column captions. The detail band lists invoices.
 * Each group footer sums the four money columns, and the report footer adds the grand total on a
 * silver background.
 */
#include "shared/reportes/datareport2.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using tav::report::Column;
using tav::report::Section;

DataReport2::DataReport2() : Layout(QStringLiteral("DataReport2")) {
    using reportesbase::kMoneda;
    title = QStringLiteral("Corte Diario de Ventas Realizadas.");
    width = 8535;
    margins.setTop(500);
    const QString rows = QStringLiteral("rcorte");
    setDataMember(QStringLiteral("rcorte_Grouping"), {rows});
    setDataSource(&amb1().rsrcorte_Grouping);

    reportesbase::encabezado(*this);

    Section& h = groupHeader(0);
    reportesbase::titulo(h, QStringLiteral("lblTitulo"), {0, 0, 5000, 350},
                         QStringLiteral("Corte de Ventas Diarias"));
    // The date fills the space from 5200 to the right edge of the layout, on the same row as the
    // title.
    h.field(QStringLiteral("txt_fecha"), {5200, 0, width - 5200, 350}, QStringLiteral("fecha"),
            QStringLiteral("d/MM/yyyy"))
        .setBold()
        .setFontSize(12);
    // The four money columns share this width, and the totals below are placed using it. The
    // column widths 700+1835+1100+4×1225 add up to 8535, the layout width.
    const int amount = 1225;
    const std::vector<Column> columns{
        {QStringLiteral("Factura"), QStringLiteral("factura"), 700, {}, Qt::AlignCenter},
        {QStringLiteral("Nombre Paciente:"), QStringLiteral("nombre"), 1835},
        {QStringLiteral("Faturado por"), QStringLiteral("faturado"), 1100},
        {QStringLiteral("Efectivo"), QStringLiteral("efectivo"), amount, kMoneda, Qt::AlignRight},
        {QStringLiteral("Tarjeta"), QStringLiteral("tarjeta"), amount, kMoneda, Qt::AlignRight},
        {QStringLiteral("cheque"), QStringLiteral("cheque"), amount, kMoneda, Qt::AlignRight},
        {QStringLiteral("Total"), QStringLiteral("total"), amount, kMoneda, Qt::AlignRight},
    };
    reportesbase::columnas(h, 450, detail(), 0, columns);
    h.setHeight(750);
    detail().setHeight(250);

    Section& f = groupFooter(0);
    f.line(QStringLiteral("reglaTotales"), {0, 20, width, 20});
    f.label(QStringLiteral("lblTotales"), {2000, 60, 1500, 250}, QStringLiteral("TOTALES")).setBold();
    // The right edge of the `efectivo` column is 8535 − 3×1225 = 4860, the same as
    // 700+1835+1100+1225. Stepping by `amount` gives 6085, 7310 and 8535, so each sum ends under
    // its own column.
    int right = width - 3 * amount;
    for (const char* field : {"efectivo", "tarjeta", "cheque", "total"}) {
        reportesbase::total(f, 60, {}, 0, 0, QString::fromLatin1(field), rows, right, amount);
        right += amount;
    }
    f.setHeight(400);

    Section& r = reportFooter();
    // The caption sits at 8535 − 1225 − 2000 = 5310 and is 2000 wide, so it ends exactly where the
    // 1225-wide total column starts.
    reportesbase::total(r, 60, QStringLiteral("TOTAL GENERAL:"), width - amount - 2000, 2000,
                        QStringLiteral("total"), rows, width, amount)
        .setBackColor(reportesbase::kPlata);
    r.setHeight(400);
}
