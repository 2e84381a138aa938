#pragma once

class QLineEdit;

namespace tav::widgets {

/// Makes `box` an amount box: an edit that would leave a negative amount or one above
/// text::kMaxTypedCents in it (a typed key, a paste through the keyboard or the menu, a drop) is
/// refused and the box keeps its text. Texts set by the program are not checked: a save reads the
/// box through text::typedAmount() all the same.
void makeAmountBox(QLineEdit* box);

} // namespace tav::widgets
