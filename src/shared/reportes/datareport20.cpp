/*
 * Builds an invoice on a narrow ticket roll, one invoice per group of `rfact1`, with `Command1` as
 * its child member. From top to bottom it has a centered laboratory header, the invoice number,
 * date and patient, column captions, one detail row per exam, and a footer with the amounts and a
 * closing note. Once every band is built, the controls of the group header, detail and footer are
 * made one point smaller.
 */
#include "shared/reportes/datareport20.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using tav::report::Section;

namespace {

// Every single-line row is 250 high; rows are stacked in steps of this value.
constexpr int kLine = 250;
// The left part, up to 1700, holds captions; each amount fills the space from here to `kRight`,
// which is 1550 wide.
constexpr int kCaption = 1700;
// Amounts end inside the 58 mm roll, which is a little narrower than the layout.
constexpr int kRight = 3250;

// One caption and its amount on a line of the foot.
void amountLine(Section& s, int y, const QString& labelName, const QString& caption,
                const QString& dataField) {
    // The value field is named `txt_` plus the data field, for example `txt_total`, and uses the
    // shared decimal format.
    s.label(labelName, {0, y, kCaption, kLine}, caption).setBold();
    s.field(QStringLiteral("txt_") + dataField, {kCaption, y, kRight - kCaption, kLine}, dataField,
            reportesbase::kDecimal)
        .setAlignment(Qt::AlignRight);
}

} // namespace

DataReport20::DataReport20() : Layout(QStringLiteral("DataReport20")) {
    title = QStringLiteral("Factura Ticket");
    width = 3330;
    margins = QMargins(0, 0, 0, 1440);
    paper = tav::report::PaperSize::ticket58();
    // Invoice fields come from the `rfact1` row of the group, and exam lines from `Command1`.
    setDataMember(QStringLiteral("rfact1"), {QStringLiteral("Command1")});
    setDataSource(&amb1().rsrfact1);

    // The roll is too narrow for the logo: its picture has no width and prints nothing.
    Section& e = reportHeader();
    e.name = QStringLiteral("Encabezado");
    e.label(QStringLiteral("laboratorio"), {0, 0, width, 500}, QStringLiteral("Laboratorio"))
        .setAlignment(Qt::AlignCenter)
        .setBold()
        .setFontSize(10)
        .setWordWrap();
    e.picture(QStringLiteral("logo"), {0, 500, 0, 300});
    // Centered on the roll: (3330 − 2550) / 2 = 390 is the left edge, leaving 390 on each side.
    e.label(QStringLiteral("direccion"), {(width - 2550) / 2, 550, 2550, 750}, QStringLiteral("Direccion"))
        .setAlignment(Qt::AlignCenter)
        .setWordWrap();
    e.label(QStringLiteral("rtn"), {0, 1300, width, kLine}, QStringLiteral("RTN"))
        .setAlignment(Qt::AlignCenter);
    e.setHeight(1600);

    Section& h = groupHeader(0);
    h.label(QStringLiteral("lbl_factura"), {0, 0, 1100, kLine}, QStringLiteral("Factura N°")).setBold();
    // The invoice number takes 1100 to 1950; the date then fills up to `kRight`, so it is 1300
    // wide.
    h.field(QStringLiteral("txt_factura"), {1100, 0, 850, kLine}, QStringLiteral("factura"))
        .setForeColor(Qt::red)
        .setBold();
    h.field(QStringLiteral("txt_fecha"), {1950, 0, kRight - 1950, kLine}, QStringLiteral("fecha"),
            QStringLiteral("dd/MM/yyyy"))
        .setAlignment(Qt::AlignRight);
    h.label(QStringLiteral("lbl_nombre"), {0, 300, width, kLine}, QStringLiteral("Nombre del Paciente:"))
        .setBold();
    h.field(QStringLiteral("txt_nombre"), {0, 300 + kLine, width, kLine}, QStringLiteral("nombre"));
    // Column captions go below the patient name: 300 + 2×250 + 100 = 900.
    const int top = 300 + 2 * kLine + 100;
    h.label(QStringLiteral("lbl_cantidad"), {0, top, 600, kLine}, QStringLiteral(" Cant.")).setBold();
    h.label(QStringLiteral("lbl_examen"), {600, top, 1800, kLine}, QStringLiteral("Examen")).setBold();
    h.label(QStringLiteral("lbl_subtotal"), {2400, top, kRight - 2400, kLine}, QStringLiteral("Precio"))
        .setBold()
        .setAlignment(Qt::AlignRight);
    h.line(QStringLiteral("reglaTitulos"), {0, top + kLine, width, top + kLine});
    // The band ends 30 below the rule at 1150, so its height is 1180.
    h.setHeight(top + kLine + 30);

    // Long exam names wrap inside a box as tall as the band.
    Section& d = detail();
    d.setHeight(660);
    d.field(QStringLiteral("txt_cantidad"), {0, 0, 600, kLine}, QStringLiteral("cantidad"))
        .setAlignment(Qt::AlignCenter);
    d.field(QStringLiteral("txt_examen"), {600, 0, 1800, 660}, QStringLiteral("examen")).setWordWrap();
    // Price and the amounts in the footer share the same right edge, `kRight`.
    d.field(QStringLiteral("txt_subtotal"), {2400, 0, kRight - 2400, kLine}, QStringLiteral("subtotal"),
            reportesbase::kDecimal)
        .setAlignment(Qt::AlignRight);

    Section& f = groupFooter(0);
    f.name = QStringLiteral("rfact1_Footer");
    f.line(QStringLiteral("reglaPie"), {0, 30, width, 30});
    amountLine(f, 60, QStringLiteral("lblSubTotal"), QStringLiteral("Sub Total"),
               QStringLiteral("sub_total"));
    // Tax is printed as the fixed caption "0.00", not read from a data field.
    f.label(QStringLiteral("lblImpuesto"), {0, 60 + kLine, kCaption, kLine}, QStringLiteral("Impuesto"))
        .setBold();
    f.label(QStringLiteral("lblImpuesto_valor"), {kCaption, 60 + kLine, kRight - kCaption, kLine},
            QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);
    // The caption is empty here, so only the `valadicional` amount prints on this line.
    amountLine(f, 60 + 2 * kLine, QStringLiteral("Etiqueta3"), QString(), QStringLiteral("valadicional"));
    amountLine(f, 60 + 3 * kLine, QStringLiteral("lblTotal"), QStringLiteral("Total"),
               QStringLiteral("total"));
    amountLine(f, 60 + 4 * kLine, QStringLiteral("lblAbono"), QStringLiteral("Pago"),
               QStringLiteral("abono"));
    amountLine(f, 60 + 5 * kLine, QStringLiteral("lblSaldo"), QStringLiteral("Saldo"),
               QStringLiteral("deuda"));
    f.label(QStringLiteral("lblExijala"), {0, 60 + 6 * kLine + 100, width, 500},
            QStringLiteral("La factura es beneficio de todos EXIJALA!!!"))
        .setAlignment(Qt::AlignCenter)
        .setWordWrap()
        .setBold();
    // The note spans 1660 to 2160; with 50 more below it, the height comes to 60 + 1500 + 650 =
    // 2210.
    f.setHeight(60 + 6 * kLine + 650);

    // The roll's body prints a point smaller so that names and amounts fit its width.
    for (Section* band : {&h, &d, &f})
        for (const auto& c : band->controls())
            c->font.pointSize -= 1;
}
