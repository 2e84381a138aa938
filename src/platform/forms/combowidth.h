#pragma once

#include <QString>

class QComboBox;

namespace tav::forms {

/// The width `combo` needs to show `text` whole: the text in the box's font with the room a text
/// field keeps beside it, plus the frame and the arrow as the box's style draws them.
int comboWidthFor(const QComboBox& combo, const QString& text);

/// Keeps `combo` at least as wide as the widest text it shows: every entry of its list, the text in
/// its field and its placeholder. It follows the entries, the text, the font and the style as they
/// change, and only ever widens the box: a width or minimum set narrower grows to the texts, one set
/// wider stays. Every window's combo box gets this when the window makes it.
void widenToTexts(QComboBox* combo);

} // namespace tav::forms
