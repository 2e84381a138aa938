#pragma once

#include "platform/report/layout.h"

#include <QColor>
#include <QString>

#include <vector>

/// What the report layouts repeat: the laboratory header "Encabezado", column tables with
/// their heading bands, captioned fields and the display formats and colours they share.
namespace reportesbase {

/// Money as the reports print it: "L.", a blank, thousands separators and two decimals.
inline const QString kMoneda = QStringLiteral("\"L.\" #,##0.00");
/// An amount with two decimals and no currency text.
inline const QString kDecimal = QStringLiteral("0.00");

/// The light grey ground of heading bands.
inline const QColor kGris{0xE0, 0xE0, 0xE0};
/// The silver ground of total lines.
inline const QColor kPlata{0xC0, 0xC0, 0xC0};
/// Dark grey text.
inline const QColor kGrisOscuro{0x40, 0x40, 0x40};

/// How the laboratory header lays out its controls.
enum class Variante {
    Estandar, ///< logo at the left, name to its right, a rule, the address line, the tax line
    SinRtn,   ///< as Estandar without the tax line (the letterhead)
    Comision, ///< a narrower logo, the tax line centred under the name, the address line below both
};

/// Builds the report header "Encabezado" of `layout`: the picture `logo` and the labels
/// `laboratorio`, `direccion` and `rtn` (none with Variante::SinRtn), which the header procedure
/// fills; their captions here are placeholders. Returns the band's height, below which a layout may
/// add its title lines (raising the height as it does).
int encabezado(tav::report::Layout& layout, Variante variante = Variante::Estandar);

/// Adds a title line `text` across the report header below what it holds and raises its height.
tav::report::Control& tituloEncabezado(tav::report::Layout& layout, const QString& name, const QString& text);

/// A bold title label centred in `rect`.
tav::report::Control& titulo(tav::report::Section& section, const QString& name, const QRect& rect,
                             const QString& text, double points = 12);

/// A bold caption label `caption` at (`x`, `y`), `captionWidth` wide, followed by the field box
/// `dataField` `fieldWidth` wide, both `height` tall. The label is named "lbl_" and the field "txt_"
/// followed by the field's name. Returns the x after the field.
int etiquetaCampo(tav::report::Section& section, int x, int y, const QString& caption, int captionWidth,
                  const QString& dataField, int fieldWidth, const QString& format = {}, int height = 250);

/// A column table: the headings, centred, in `headings` at `top` on a ground of `ground` (invalid:
/// none) as wide as the columns, and the field boxes in `rows` at `rowTop` with the columns'
/// formats and alignments, from `left`, each row `height` tall. A column without a field prints its heading
/// only. Headings are named "lbl_" and fields "txt_" followed by the field's name (or the heading when it has
/// none).
void columnas(tav::report::Section& headings, int top, tav::report::Section& rows, int rowTop,
              const std::vector<tav::report::Column>& columns, const QColor& ground = kGris, int left = 0,
              int height = 250);

/// Headings only, centred, on a ground of `ground`: the heading row of a table whose fields a layout places
/// itself. Returns the x after the last heading.
int encabezadosColumnas(tav::report::Section& section, int top,
                        const std::vector<tav::report::Column>& columns, const QColor& ground = kGris,
                        int left = 0, int height = 250);

/// A caption `caption` and a SUM box of `dataField` over the rows of `level` side by side, the
/// sum right-aligned and ending at `right`. Names: "lbl_sum_" and "sum_" followed by the field.
tav::report::Control& total(tav::report::Section& section, int y, const QString& caption, int captionLeft,
                            int captionWidth, const QString& dataField, const QString& level, int right,
                            int sumWidth = 1600, const QString& format = kMoneda, int height = 250);

/// The exam list by exam type that DataReport3 and DataReport14 share: binds `layout` to the
/// command `rexamenes` of amb1 (exam types, each with its exams in `rlistaexamenes`), builds the
/// laboratory header, the page title "Listado de Examenes y Tipos de Examenes" and a group header
/// holding the type's code and name. Returns that group header (650 tall) for the layout's column
/// headings below them.
tav::report::Section& examenesPorTipo(tav::report::Layout& layout);

} // namespace reportesbase
