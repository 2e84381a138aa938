#pragma once

// Whether a grid shows every text of its cells whole, for the sheets' widening columns.

#include <QList>
#include <QString>

#include <utility>
#include <vector>

class QComboBox;

namespace tav::widgets {
class FlexGrid;
} // namespace tav::widgets

namespace tav::report {
struct Document;
struct Item;
struct Page;
} // namespace tav::report

namespace tavtest {

/// The widest reference values and units a laboratory gives its lines.
inline const QList<std::pair<const char*, const char*>> kAnchos = {
    {"Leucocitos", "4.5 - 11.0 x10^3/µL"},
    {"Plaquetas", "150 - 450 x10^3/µL"},
    {"Eritrocitos", "4.2 - 5.4 x10^6/µL"},
    {"Colesterol total", "menor de 200 mg/dL"},
};

/// Fails the running test unless every text of `g` is shown whole: each column at least as wide as
/// its heading in the header's font with the header's margins and as each cell in its font with a
/// cell's margins, never narrower than the least width `minimos` (twips) gives it, and no scroll bar.
void todoCabe(const tav::widgets::FlexGrid* g, const QList<int>& minimos);

/// Whether column `col` of `g` shows each of its cells below the header whole: the column as wide as
/// the widest cell's text in the grid's font (bold where the cell is) with a cell's margins. Empty
/// when it does; else the first cell cut, with its text and the widths. Reads the grid as it stands.
QString columnaCortada(const tav::widgets::FlexGrid* g, int col);

/// Whether `combo` shows `texto` whole: the field its style leaves inside the box, less a text
/// field's margins, as wide as the text in the box's font. Empty when it does; else what is short.
QString comboCorta(const QComboBox* combo, const QString& texto);

/// Fails the running test unless every heading `g` shows is whole: its text, in the header's font
/// (bold where the heading cell is), no wider than the room its style leaves for a label in the
/// section that draws it. `donde` names the grid in the failure.
void cabecerasEnteras(const tav::widgets::FlexGrid* g, const QString& donde);

/// Fails the running test unless every label of `page` (its headings) prints whole: its text, in its
/// font measured as the printer draws it (twips), no wider than its box, and the page painted at
/// 300 dpi shows the label's ink as wide as the text's own outline in that box, no letter cut.
void etiquetasEnteras(const tav::report::Page& page, const QString& donde);

/// Fails the running test unless every text of `page` prints whole inside the page: a one-line text
/// no wider than its box and a wrapping one with all its lines inside its box, in its font measured
/// as the printer draws it (twips), its box within the page.
void textosEnteros(const tav::report::Page& page, const QString& donde);

/// The text items drawn for `control` (any letter case) on every page of `doc`, in order.
std::vector<const tav::report::Item*> textosDe(const tav::report::Document& doc, const QString& control);

} // namespace tavtest
