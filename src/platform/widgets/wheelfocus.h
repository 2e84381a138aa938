#pragma once

namespace tav::widgets {

/// Makes the wheel change only the control that has the focus, in every window of the program. Over
/// a combo box or a number box without the focus the wheel changes no value: it goes on
/// to what holds the control (a scrolled area scrolls) or does nothing. Over a list it scrolls the
/// rows as before. No control takes the focus from the wheel. Installed once on the application (the
/// program's start, the test runner); calling it again does nothing.
void installWheelOnlyWhenFocused();

} // namespace tav::widgets
