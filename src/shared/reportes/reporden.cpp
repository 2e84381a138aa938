/*
 * Builds the order or quotation form. The standard laboratory header gets a title line appended,
 * and a group header per order shows number, date, patient and address over five exam columns. A
 * group footer stacks subtotal, adjustment and total at the right, with the user who made the
 * order below. Controls placed through the helpers are found afterwards by their derived names, as
 * with "txt_orden".
 */
#include "shared/reportes/reporden.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using tav::report::Column;
using tav::report::Control;
using tav::report::Section;

reporOrden::reporOrden() : Layout(QStringLiteral("reporOrden")) {
    using reportesbase::kMoneda;
    title = QStringLiteral("Cotizacion / Orden");
    width = 8535;
    setDataMember(QStringLiteral("rorden"), {QStringLiteral("Command7")});
    setDataSource(&amb1().rsrorden);

    reportesbase::encabezado(*this);
    // This replaces the name "Encabezado" that encabezado just gave the band; tituloEncabezado
    // goes through reportHeader(), not the name, so it still finds the band.
    reportHeader().name = QStringLiteral("encabezado");
    // The standard header is 1920 tall, so the title goes at 1920 and the band grows to 2320.
    reportesbase::tituloEncabezado(*this, QStringLiteral("lblTitulo"), QStringLiteral("Cotizacion / Orden"));

    Section& h = groupHeader(0);
    reportesbase::etiquetaCampo(h, 0, 0, QStringLiteral("Orden No."), 1300, QStringLiteral("orden"), 1500);
    // The field exists under this name because etiquetaCampo named it "txt_" plus "orden" on the
    // line above.
    h.control(QStringLiteral("txt_orden"))->setForeColor(Qt::red).setBold().setFontSize(11);
    // The date field is width - 6000 = 2535 wide, so, starting at 5000 + 1000, it ends exactly at
    // the layout's edge.
    reportesbase::etiquetaCampo(h, 5000, 0, QStringLiteral("Fecha:"), 1000, QStringLiteral("fecha"),
                                width - 6000, QStringLiteral("dd/MMM/yyyy"));
    reportesbase::etiquetaCampo(h, 0, 300, QStringLiteral("Paciente:"), 1300, QStringLiteral("nombre"),
                                width - 1300);
    reportesbase::etiquetaCampo(h, 0, 600, QStringLiteral("Direccion:"), 1300,
                                QStringLiteral("direccion_paciente"), width - 1300);
    // The widths add up to 600 + 700 + 4435 + 1400 + 1400 = 8535, the layout's width.
    const std::vector<Column> columns{
        {QStringLiteral("CANT."), QStringLiteral("cantidad"), 600, {}, Qt::AlignCenter},
        {QStringLiteral("CODIGO"), QStringLiteral("cod_descripcionexamen"), 700, {}, Qt::AlignCenter},
        {QStringLiteral("EXAMEN"), QStringLiteral("examen"), 4435},
        {QStringLiteral("PRECIO"), QStringLiteral("precio"), 1400, kMoneda, Qt::AlignRight},
        {QStringLiteral("SUB TOTAL"), QStringLiteral("subtotal"), 1400, kMoneda, Qt::AlignRight},
    };
    reportesbase::columnas(h, 950, detail(), 0, columns);
    // The headings sit at 950 and take 250, and the band leaves 50 under them.
    h.setHeight(1250);
    detail().setHeight(250);

    Section& f = groupFooter(0);
    f.line(QStringLiteral("reglaPie"), {0, 20, width, 20});
    // Each caption ends beside its amount, the adjustment's name as the fixed ones.
    const int caption = 4500;
    const int value = width - 1700;
    // The y given here must equal the offset used to translate captionBox for the same line, or
    // the caption and its amount would sit on different lines.
    const auto line = [&](int y, Control& label, const QString& dataField) {
        label.setAlignment(Qt::AlignRight).setBold();
        f.field(QStringLiteral("txt_") + dataField, {value, y, 1700, 250}, dataField, kMoneda)
            .setAlignment(Qt::AlignRight);
    };
    // The caption box is 8535 - 1700 - 4500 - 100 = 2235 wide, ending 100 before the amounts at
    // 6835.
    const QRect captionBox(caption, 0, value - caption - 100, 250);
    line(60,
         f.label(QStringLiteral("lbl_sub_total"), captionBox.translated(0, 60), QStringLiteral("SUB-TOTAL:")),
         QStringLiteral("sub_total"));
    // The adjustment's caption is a field bound to "adicional", so its text comes from the data,
    // while its amount comes from "valadicional".
    line(360,
         f.field(QStringLiteral("txt_adicional"), captionBox.translated(0, 360), QStringLiteral("adicional")),
         QStringLiteral("valadicional"));
    line(660, f.label(QStringLiteral("lbl_total"), captionBox.translated(0, 660), QStringLiteral("TOTAL:")),
         QStringLiteral("total"));
    f.label(QStringLiteral("lbl_faturado"), {0, 1000, 4000, 250}, QStringLiteral("Orden Elaborada Por:"))
        .setBold();
    f.field(QStringLiteral("txt_faturado"), {0, 1250, 4000, 250}, QStringLiteral("faturado"));
    // The last field at 1250 takes 250, and the band leaves 100 under it.
    f.setHeight(1600);
}
