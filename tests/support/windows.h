#pragma once

#include "platform/forms/form.h"

class QPushButton;

namespace tav::widgets {
class DataGrid;
}

namespace tavtest {

/// Waits until `window`, just shown, is exposed on the (offscreen) screen.
void waitExposed(QWidget& window);

/// Loads the window W (its default instance) and shows it as a separate window, as a test drives it
/// without a modal loop.
template <class W> W& showWindow() {
    W& w = tav::forms::get<W>();
    w.showModeless();
    waitExposed(w);
    return w;
}

/// Clicks row `row` of a bound list (on its second column), as a user makes that row current.
void selectRow(tav::widgets::DataGrid* grid, int row);

/// Clicks `button` as a user would; the test fails when it is disabled.
void clickEnabled(QPushButton* button);

} // namespace tavtest
