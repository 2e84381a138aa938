#pragma once

// Whether a grid shows every text of its cells whole, for the sheets' widening columns.

#include <QList>

#include <utility>

namespace tav::widgets {
class FlexGrid;
} // namespace tav::widgets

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

} // namespace tavtest
