/*
 * Builds the card-sales report over amb1's grouped recordset: the shared header from encabezado(),
 * a group header per date with the date and column headings, one detail row per payment, a group
 * footer summing the three money columns, and a report footer with the grand totals.
 */
#include "shared/reportes/reporventastarjeta.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using tav::report::Column;
using tav::report::Section;

ReporVentasTarjeta::ReporVentasTarjeta() : Layout(QStringLiteral("ReporVentasTarjeta")) {
    using reportesbase::kMoneda;
    title = QStringLiteral("Ventas con tarjeta");
    width = 8745;
    const QString rows = QStringLiteral("repventastarjeta");
    // `rows` names the detail member under the grouping, and every total below sums that same
    // member.
    setDataMember(QStringLiteral("repventastarjeta_Grouping"), {rows});
    setDataSource(&amb1().rsrepventastarjeta_Grouping);

    reportesbase::encabezado(*this);
    reportHeader().name = QStringLiteral("encabezado");

    Section& h = groupHeader(0);
    h.field(QStringLiteral("txt_fecha"), {0, 0, 4000, 300}, QStringLiteral("fecha"),
            QStringLiteral("d\"/\"MMMM\"/\"yyyy"))
        .setBold()
        .setFontSize(10);
    // The card holder's name takes what the numbers leave.
    const int amount = 1150;
    // The widths add up exactly to `width`: 800+900+2195+1400+3×1150 = 8745, so the money columns
    // span x 5295 to 8745.
    const std::vector<Column> columns{
        {QStringLiteral("Factura"), QStringLiteral("factura"), 800, {}, Qt::AlignCenter},
        {QStringLiteral("Cargo"), QStringLiteral("Num_autorizacion"), 900, {}, Qt::AlignCenter},
        {QStringLiteral("Nombre"), QStringLiteral("Num_Tarjeta"), 2195},
        {QStringLiteral("Identidad:"), QStringLiteral("Num_identidad"), 1400},
        {QStringLiteral("Monto"), QStringLiteral("tarjeta"), amount, kMoneda, Qt::AlignRight},
        {QStringLiteral("%"), QStringLiteral("SUB"), amount, kMoneda, Qt::AlignRight},
        {QStringLiteral("Total"), QStringLiteral("VALTOTAL"), amount, kMoneda, Qt::AlignRight},
    };
    reportesbase::columnas(h, 350, detail(), 0, columns);
    h.setHeight(650);
    detail().setHeight(250);

    Section& f = groupFooter(0);
    // The rule covers just the money columns, from 8745 − 3×1150 = 5295 to 8745.
    f.line(QStringLiteral("reglaSumas"), {width - 3 * amount, 20, width, 20});
    // `right` is each money column's right edge: 6445, 7595 and 8745 for Monto, % and Total.
    int right = width - 2 * amount;
    for (const char* field : {"tarjeta", "SUB", "VALTOTAL"}) {
        reportesbase::total(f, 60, {}, 0, 0, QString::fromLatin1(field), rows, right, amount);
        right += amount;
    }
    f.setHeight(400);

    Section& r = reportFooter();
    int y = 100;
    for (auto [caption, field] : {std::pair{"Sub Total:", "tarjeta"}, std::pair{"Porcentaje:", "SUB"},
                                  std::pair{"Total:", "VALTOTAL"}}) {
        // Captions 1800 wide start at 8745 − 3400 = 5345, with the totals at y 100, 400 and 700.
        reportesbase::total(r, y, QString::fromLatin1(caption), width - 1600 - 1800, 1800,
                            QString::fromLatin1(field), rows, width);
        y += 300;
    }
    // After the loop y is 1000, so the footer is 1100 tall.
    r.setHeight(y + 100);
}
