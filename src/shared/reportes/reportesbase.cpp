/*
 * Places controls into report sections at explicit coordinates. The helpers return either the x
 * just past what they placed, for chaining positions along a line, or the control, for further
 * styling. Control names derive from the data field with fixed prefixes ("lbl_", "txt_", "sum_",
 * "fondo_"), which layouts rely on to look controls up later. The layout's width must be set
 * before encabezado, which reads it, and encabezado must run before tituloEncabezado, which reads
 * the header's height.
 */
#include "shared/reportes/reportesbase.h"

#include "shared/reglas/amb1.h"

using tav::report::Column;
using tav::report::Control;
using tav::report::Layout;
using tav::report::Section;

namespace reportesbase {

namespace {

const QString kEncabezado = QStringLiteral("Encabezado");

} // namespace

int encabezado(Layout& layout, Variante variante) {
    Section& s = layout.reportHeader();
    s.name = kEncabezado;
    const int w = layout.width;
    // The Comision variant narrows the logo from 2430 to 2100, so the name block starts 100 past
    // it, at 2200 instead of 2530.
    const int logoWidth = variante == Variante::Comision ? 2100 : 2430;
    s.picture(QStringLiteral("logo"), {0, 0, logoWidth, 1080});
    const int right = logoWidth + 100;
    // The Comision variant centres the tax line at 700 under the name; otherwise the name alone
    // sits lower, at 200, and 600 tall.
    if (variante == Variante::Comision) {
        s.label(QStringLiteral("laboratorio"), {right, 100, w - right, 550}, QStringLiteral("Laboratorio"))
            .setAlignment(Qt::AlignCenter)
            .setFontSize(16)
            .setBold()
            .setWordWrap();
        s.label(QStringLiteral("rtn"), {right, 700, w - right, 250}, QStringLiteral("RTN"))
            .setAlignment(Qt::AlignCenter)
            .setFontSize(9);
    } else {
        s.label(QStringLiteral("laboratorio"), {right, 200, w - right, 600}, QStringLiteral("Laboratorio"))
            .setAlignment(Qt::AlignCenter)
            .setFontSize(16)
            .setBold()
            .setWordWrap();
    }
    s.line(QStringLiteral("reglaEncabezado"), {0, 1140, w, 1140}).setForeColor(Qt::gray);
    // Room for two lines: address, phones, fax and e-mail run long.
    s.label(QStringLiteral("direccion"), {0, 1180, w, 440}, QStringLiteral("Direccion"))
        .setAlignment(Qt::AlignCenter)
        .setFontSize(9)
        .setWordWrap();
    // The address box ends at 1180 + 440 = 1620, and without a tax line the band ends 40 below it.
    // Estandar puts the tax line right at 1620 and grows the band to 1920.
    int height = 1660;
    if (variante == Variante::Estandar) {
        s.label(QStringLiteral("rtn"), {0, 1620, w, 250}, QStringLiteral("RTN"))
            .setAlignment(Qt::AlignRight)
            .setFontSize(9);
        height = 1920;
    }
    s.setHeight(height);
    return height;
}

Control& tituloEncabezado(Layout& layout, const QString& name, const QString& text) {
    Section& s = layout.reportHeader();
    // The band's current height decides where the title goes, so it lands below whatever the band
    // holds, e.g. at 1920 after a standard header. The 400 added leaves 50 under the 350-tall
    // title.
    const int top = s.height;
    s.setHeight(top + 400);
    return titulo(s, name, {0, top, layout.width, 350}, text);
}

Control& titulo(Section& section, const QString& name, const QRect& rect, const QString& text,
                double points) {
    return section.label(name, rect, text).setAlignment(Qt::AlignCenter).setFontSize(points).setBold();
}

int etiquetaCampo(Section& section, int x, int y, const QString& caption, int captionWidth,
                  const QString& dataField, int fieldWidth, const QString& format, int height) {
    section.label(QStringLiteral("lbl_") + dataField, {x, y, captionWidth, height}, caption).setBold();
    section.field(QStringLiteral("txt_") + dataField, {x + captionWidth, y, fieldWidth, height}, dataField,
                  format);
    // For example, x 0 with a caption of 2000 and a field of 1000 returns 3000. Two calls in one
    // section with the same dataField give two labels and two fields the same names.
    return x + captionWidth + fieldWidth;
}

int encabezadosColumnas(Section& section, int top, const std::vector<Column>& columns, const QColor& ground,
                        int left, int height) {
    // The total width is needed first, to size the ground box before any heading is placed.
    int width = 0;
    for (const Column& c : columns)
        width += c.width;
    if (ground.isValid()) {
        // The box name carries top, so two heading bands at different heights in one section get
        // different names.
        section.box(QStringLiteral("fondo_") + QString::number(top), {left, top, width, height})
            .setBackColor(ground)
            .setLineWidth(0);
    }
    int x = left;
    for (const Column& c : columns) {
        // A column without a field is named after its heading, e.g. "lbl_Codigo".
        const QString base = c.dataField.isEmpty() ? c.heading : c.dataField;
        section.label(QStringLiteral("lbl_") + base, {x, top, c.width, height}, c.heading)
            .setAlignment(Qt::AlignCenter)
            .setBold();
        x += c.width;
    }
    return x;
}

void columnas(Section& headings, int top, Section& rows, int rowTop, const std::vector<Column>& columns,
              const QColor& ground, int left, int height) {
    // Headings and fields walk the same widths from the same left, so each field sits right under
    // its heading.
    encabezadosColumnas(headings, top, columns, ground, left, height);
    int x = left;
    for (const Column& c : columns) {
        if (!c.dataField.isEmpty()) {
            rows.field(QStringLiteral("txt_") + c.dataField, {x, rowTop, c.width, height}, c.dataField,
                       c.format)
                .setAlignment(c.alignment);
        }
        // x advances for a column without a field too, which keeps the later fields under their
        // headings.
        x += c.width;
    }
}

Control& total(Section& section, int y, const QString& caption, int captionLeft, int captionWidth,
               const QString& dataField, const QString& level, int right, int sumWidth, const QString& format,
               int height) {
    // An empty caption places the sum alone, as in DataReport9's group footer.
    if (!caption.isEmpty()) {
        section.label(QStringLiteral("lbl_sum_") + dataField, {captionLeft, y, captionWidth, height}, caption)
            .setBold();
    }
    // The sum box is sumWidth wide and ends at right; right 8625 with 1500 spans 7125 to 8625.
    return section
        .sum(QStringLiteral("sum_") + dataField, {right - sumWidth, y, sumWidth, height}, dataField, level,
             format)
        .setAlignment(Qt::AlignRight)
        .setBold();
}

Section& examenesPorTipo(Layout& layout) {
    layout.setDataMember(QStringLiteral("rexamenes"), {QStringLiteral("rlistaexamenes")});
    layout.setDataSource(&amb1().rsrexamenes);
    // encabezado and the title below both read layout.width, so the caller sets it before calling
    // this.
    encabezado(layout);

    titulo(layout.pageHeader().setHeight(450), QStringLiteral("titulo"), {0, 0, layout.width, 400},
           QStringLiteral("Listado de Examenes y Tipos de Examenes"));

    Section& cabecera = layout.groupHeader(0).setHeight(650);
    cabecera
        .field(QStringLiteral("txt_cod_tipo_examen"), {0, 0, 1000, 300}, QStringLiteral("cod_tipo_examen"))
        .setBold()
        .setFontSize(10);
    cabecera.field(QStringLiteral("txt_tipo_examen"), {1000, 0, 6000, 300}, QStringLiteral("tipo_examen"))
        .setBold()
        .setFontSize(10);
    return cabecera;
}

} // namespace reportesbase
