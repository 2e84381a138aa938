/*
 * Builds the invoice form from shared pieces. cabeceraFactura fills the group header and the
 * detail row, condiciones and importeEnCaja build parts of the foot, and lineasFijas switches the
 * layout's sections to fixed lines. vistaPrevia composes them in order: data member, laboratory
 * header, invoice head, foot, then lineasFijas after the footer is built. Most widths derive from
 * layout.width, so the layout's width must be set before any of these run.
 */
#include "shared/reportes/reportesfactura.h"

#include "shared/reportes/reportesbase.h"

using tav::report::Column;
using tav::report::Control;
using tav::report::Layout;
using tav::report::Section;

namespace reportesfactura {

namespace {

// The height of one text line and the step between the lines of the invoice head.
constexpr int kLine = 250;
// The width of each boxed amount in the foot.
constexpr int kValueWidth = 1500;

} // namespace

void cabeceraFactura(Layout& layout, const QString& amountFormat, bool anulada) {
    Section& h = layout.groupHeader(0);
    const int w = layout.width;
    // The right-hand column starts 300 past the middle. With a width of 8000 it would start at
    // 4300, leaving the invoice number field 8000 - 4300 - 1300 = 2400 wide and ending at the
    // edge.
    const int right = w / 2 + 300;
    const int caption = 1900;
    reportesbase::etiquetaCampo(h, 0, 0, QStringLiteral("Fecha:"), caption, QStringLiteral("fecha"), 1800);
    reportesbase::etiquetaCampo(h, right, 0, QStringLiteral("Factura N°"), 1300, QStringLiteral("factura"),
                                w - right - 1300);
    // The field exists under this name because etiquetaCampo has just named it "txt_factura".
    Control& number = *h.control(QStringLiteral("txt_factura"));
    number.setForeColor(Qt::red).setBold().setFontSize(11);
    reportesbase::etiquetaCampo(h, 0, kLine, QStringLiteral("Codigo Paciente"), caption,
                                QStringLiteral("cod_paciente"), 1800);
    reportesbase::etiquetaCampo(h, 0, 2 * kLine, QStringLiteral("Nombre Paciente"), caption,
                                QStringLiteral("nombre_paciente"), right - caption);
    // The surname goes on the line below the name, uncaptioned, and lines up with the name's field
    // at caption.
    h.field(QStringLiteral("txt_apellido_paciente"), {caption, 3 * kLine, right - caption, kLine},
            QStringLiteral("apellido_paciente"));
    // Four lines of 250 plus 50 put the next block at 1050. The void mark takes 450 of it (400
    // tall plus 50), moving the address to 1500.
    int y = 4 * kLine + 50;
    if (anulada) {
        h.label(QStringLiteral("lblAnulada"), {0, y, w, 400}, QStringLiteral("FACTURA ANULADA"))
            .setAlignment(Qt::AlignCenter)
            .setForeColor(Qt::red)
            .setFontSize(16)
            .setBold();
        y += 450;
    }
    reportesbase::etiquetaCampo(h, 0, y, QStringLiteral("Direccion Paciente"), caption,
                                QStringLiteral("direccion_paciente"), w - caption);
    // The invoice kind goes in the right-hand column on the second line, beside the patient code.
    reportesbase::etiquetaCampo(h, right, kLine, QStringLiteral("Tipo Factura"), 1300,
                                QStringLiteral("tipo_factura"), w - right - 1300);
    // The headings start 80 below the address line: at 1380, or at 1830 with the mark.
    y += kLine + 80;

    const int amountWidth = 1600;
    // The exam column takes what the others leave, so the four widths always add up to the
    // layout's width.
    const std::vector<Column> columns{
        {QStringLiteral("Codigo"), QStringLiteral("cod_descripcionexamen"), 1100, {}, Qt::AlignCenter},
        {QStringLiteral("Cantidad"), QStringLiteral("cantidad"), 1000, {}, Qt::AlignCenter},
        {QStringLiteral("Examen"), QStringLiteral("examen"), w - 2100 - amountWidth},
        {QStringLiteral("Precio"), QStringLiteral("subtotal"), amountWidth, amountFormat, Qt::AlignRight},
    };
    reportesbase::columnas(h, y, layout.detail(), 0, columns);
    int x = 0;
    // One rule is drawn between each pair of columns and none at the edges, which the frame box
    // covers. Four columns give rules 1 to 3 at 1100, 2100 and w - 1600.
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        x += columns[i].width;
        h.line(QStringLiteral("reglaColumna") + QString::number(i + 1), {x, y, x, y + kLine});
    }
    h.box(QStringLiteral("marcoTitulos"), {0, y, w, kLine});
    // The band ends 30 under the heading row, e.g. 1380 + 250 + 30 = 1660 without the mark.
    h.setHeight(y + kLine + 30);
    layout.detail().setHeight(kLine);
}

void lineasFijas(Layout& layout) {
    // Only the sections that sections() returns at this call are changed, and vistaPrevia calls it
    // after building the footer.
    for (Section* s : layout.sections())
        s->setFixedLines();
}

void condiciones(Section& section, const QRect& rect) {
    section.box(QStringLiteral("cajaCondiciones"), rect);
    // The text is inset 60 on each side, so the box {0, 100, 3400, 1200} gives a text area {60,
    // 160, 3280, 1080}.
    section.label(QStringLiteral("lblCondiciones"), rect.adjusted(60, 60, -60, -60), kCondiciones)
        .setWordWrap()
        .setAlignment(Qt::AlignCenter)
        .setFontSize(7)
        .setBold();
}

Control& importeEnCaja(Section& section, const QString& labelName, int x, int y, const QString& caption,
                       const QString& dataField, int right, const QString& format, const QString& fixedText) {
    // The caption spans from x up to where the value box begins, at right - 1500.
    Control& label = section.label(labelName, {x, y, right - kValueWidth - x, kLine}, caption).setBold();
    // The value inside the box stops 60 short of its right border, so right-aligned digits do not
    // touch the frame.
    const QRect value(right - kValueWidth, y, kValueWidth, kLine);
    section.box(QStringLiteral("caja_") + labelName, value);
    // An empty dataField prints fixedText instead of a field, as for the fixed "0.00" tax.
    if (dataField.isEmpty()) {
        section.label(labelName + QStringLiteral("_valor"), value.adjusted(0, 0, -60, 0), fixedText)
            .setAlignment(Qt::AlignRight);
    } else {
        section.field(QStringLiteral("txt_") + dataField, value.adjusted(0, 0, -60, 0), dataField, format)
            .setAlignment(Qt::AlignRight);
    }
    return label;
}

void vistaPrevia(Layout& layout, bool anulada) {
    layout.setDataMember(QStringLiteral("rfact1"), {QStringLiteral("Command1")});
    reportesbase::encabezado(layout);
    cabeceraFactura(layout, reportesbase::kDecimal, anulada);

    Section& f = layout.groupFooter(0);
    const int w = layout.width;
    const QString& amount = reportesbase::kDecimal;
    condiciones(f, {0, 100, 3400, 1200});
    f.label(QStringLiteral("lblFacturado"), {3500, 100, 1700, kLine}, QStringLiteral("Faturado por:"))
        .setBold();
    f.field(QStringLiteral("txt_faturado"), {3500, 100 + kLine, 1700, kLine}, QStringLiteral("faturado"));
    // The amount lines start at 5300 and stand 300 apart, from 100 to 1000.
    const int x = 5300;
    importeEnCaja(f, QStringLiteral("lblSubTotal"), x, 100, QStringLiteral("Sub Total"),
                  QStringLiteral("sub_total"), w, amount);
    importeEnCaja(f, QStringLiteral("lblImpuesto"), x, 400, QStringLiteral("Impuesto %"), {}, w, amount,
                  QStringLiteral("0.00"));
    // The adjustment line repeats importeEnCaja's geometry by hand because its caption is a field
    // bound to "adicional", not fixed text.
    f.field(QStringLiteral("txt_adicional"), {x, 700, w - kValueWidth - x, kLine},
            QStringLiteral("adicional"))
        .setBold();
    f.box(QStringLiteral("caja_adicional"), {w - kValueWidth, 700, kValueWidth, kLine});
    f.field(QStringLiteral("txt_valadicional"), {w - kValueWidth, 700, kValueWidth - 60, kLine},
            QStringLiteral("valadicional"), amount)
        .setAlignment(Qt::AlignRight);
    importeEnCaja(f, QStringLiteral("lblTotal"), x, 1000, QStringLiteral("Total"), QStringLiteral("total"), w,
                  amount);
    // The last amount line at 1000 ends at 1250, and 1350 leaves room under it and under the
    // conditions box, which ends at 1300.
    f.setHeight(1350);
    lineasFijas(layout);
}

} // namespace reportesfactura
