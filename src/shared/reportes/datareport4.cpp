/*
 * Builds a blank invoice form over `amb1().rsCommand5`. The page header holds captions with rules
 * for writing on, then a framed caption row. Each detail row draws three ruled lines with column
 * dividers and edges. The page footer holds the biller caption and four boxes for amounts.
 */
#include "shared/reportes/datareport4.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using tav::report::Column;
using tav::report::Section;

namespace {

constexpr int kLine = 250;

// A caption with a short rule after it to write the value on.
void captionToFill(Section& s, const QString& name, int x, int y, const QString& caption, int captionWidth,
                   int ruleWidth) {
    s.label(QStringLiteral("lbl_") + name, {x, y, captionWidth, kLine}, caption).setBold();
    s.line(QStringLiteral("regla_") + name,
           {x + captionWidth, y + kLine - 20, x + captionWidth + ruleWidth, y + kLine - 20});
}

} // namespace

DataReport4::DataReport4() : Layout(QStringLiteral("DataReport4")) {
    title = QStringLiteral("Re-impresion de Factura");
    width = 8790;
    margins.setTop(500);
    setDataMember(QStringLiteral("Command5"));
    setDataSource(&amb1().rsCommand5);

    reportesbase::encabezado(*this);

    Section& p = pageHeader();
    const int right = 5000;
    captionToFill(p, QStringLiteral("fecha"), 0, 0, QStringLiteral("Fecha:"), 1900, 2100);
    // Right-hand captions start at 5000; their rule is 8790 − 5000 − 1300 = 2490 wide, so it ends
    // at the layout width.
    captionToFill(p, QStringLiteral("factura"), right, 0, QStringLiteral("Factura N°"), 1300,
                  width - right - 1300);
    captionToFill(p, QStringLiteral("cod_paciente"), 0, 350, QStringLiteral("Codigo Paciente"), 1900, 2100);
    // A rule of width − 1900 after a 1900-wide caption ends at the right edge.
    captionToFill(p, QStringLiteral("nombre_paciente"), 0, 700, QStringLiteral("Nombre Paciente"), 1900,
                  width - 1900);
    captionToFill(p, QStringLiteral("direccion_paciente"), 0, 1050, QStringLiteral("Direccion Paciente"),
                  1900, width - 1900);
    captionToFill(p, QStringLiteral("tipo_factura"), right, 350, QStringLiteral("Tipo Factura"), 1300,
                  width - right - 1300);

    // No data field is given, so these entries produce captions only. The widths
    // 1100+1000+3890+1400+1400 add up to 8790.
    const std::vector<Column> columns{
        {QStringLiteral("Codigo"), {}, 1100},    {QStringLiteral("Cantidad"), {}, 1000},
        {QStringLiteral("Examen"), {}, 3890},    {QStringLiteral("Precio"), {}, 1400},
        {QStringLiteral("Sub Total"), {}, 1400},
    };
    const int top = 1450;
    reportesbase::encabezadosColumnas(p, top, columns);
    p.box(QStringLiteral("marcoTitulos"), {0, top, width, kLine});
    p.setHeight(top + kLine);

    // Three ruled lines per row of the command, with the column rules.
    Section& d = detail();
    d.setHeight(3 * kLine);
    int x = 0;
    // Stopping one short of the end draws only the four inner dividers, at 1100, 2100, 5990 and
    // 7390. The outer edges are drawn separately below.
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        x += columns[i].width;
        d.line(QStringLiteral("reglaColumna") + QString::number(i + 1), {x, 0, x, 3 * kLine});
    }
    d.line(QStringLiteral("reglaIzquierda"), {0, 0, 0, 3 * kLine});
    d.line(QStringLiteral("reglaDerecha"), {width, 0, width, 3 * kLine});
    // Horizontal rules at 250, 500 and 750; the last one is the bottom of the band.
    for (int row = 1; row <= 3; ++row)
        d.line(QStringLiteral("renglon") + QString::number(row), {0, row * kLine, width, row * kLine});

    Section& f = pageFooter();
    f.label(QStringLiteral("lblFacturado"), {0, 100, 1700, kLine}, QStringLiteral("Faturado por:")).setBold();
    f.line(QStringLiteral("reglaFacturado"), {1700, 100 + kLine - 20, 4200, 100 + kLine - 20});
    const int caption = 5400;
    // Boxes start at 8790 − 1800 = 6990, so each caption is 6990 − 5400 = 1590 wide.
    const int box = width - 1800;
    int y = 100;
    for (auto [name, text] : {std::pair{"lblSubTotal", "Sub Total"}, std::pair{"lblImpuesto", "Impuesto %"},
                              std::pair{"lblTotal", "Total"}, std::pair{"lblOtro", ""}}) {
        const QString labelName = QString::fromLatin1(name);
        // An empty text gets no label, so `lblOtro` prints only its box.
        if (*text)
            f.label(labelName, {caption, y, box - caption, kLine}, QString::fromUtf8(text)).setBold();
        f.box(QStringLiteral("caja_") + labelName, {box, y, 1800, kLine});
        y += 300;
    }
    // Four rows at y 100, 400, 700 and 1000 leave y at 1300, so the footer is 1400 high.
    f.setHeight(y + 100);
}
