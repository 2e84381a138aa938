#pragma once

namespace tav::forms {

/// Keeps a double click in the window where it began, in every window of the program. Qt pairs two
/// presses of one button close in time and place into a double click wherever they land; when the
/// first click closes its window or its drop-down list (a combo box's list, a menu), or opens a window
/// under the mouse (a list's row that opens that row's window), the second press would land on what
/// stands under the mouse then. A press that Qt pairs so, or one within the double-click interval
/// and distance of the first press with its button (Qt forgets the first press when the mouse strays
/// between the two), made in another top-level window than the first press, in another child window
/// of the main window's area, or in a window or list hidden since, acts on nothing: no press, no
/// double click, no move or release reaches a control until the buttons are up. A double click within
/// one window (a row chosen, a word selected) is delivered as before. Installed once by the window
/// runtime, with the first window; calling it again does nothing.
void installDoubleClickInOneWindow();

} // namespace tav::forms
