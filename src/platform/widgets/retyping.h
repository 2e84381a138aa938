#pragma once

class QWidget;

namespace tav::widgets {

/// A control whose value is typed by keys it takes itself (a grid whose cells append typed keys):
/// it can make the next key typed replace the value it shows, as right after the value became current.
class ReplacesOnTyping {
public:
    virtual ~ReplacesOnTyping() = default;
    virtual void replaceOnTyping() = 0;
};

/// Starts following the box that had the focus last, typed in or not: one box for the whole program,
/// as the keys go to one window at a time (once per run; later calls do nothing).
void followTyping();

/// After a message tied to no box that only informs or refuses has closed: the keys go where the
/// correction is typed. When the focus of `window` (the window that asked) stands on a box that takes
/// typing, its value is selected; when it stands on a button that was pressed, or nowhere, it goes back
/// to the box that had the focus last, if that box stands in the same frame, with its value selected.
/// What is typed next replaces the value. Any other control that has the focus (a list, a check box,
/// an option button) keeps it.
void backToTyping(QWidget* window);

/// After a message refusing what `box` holds has closed: the focus goes into `box`, its window
/// activated, with its value selected (a ReplacesOnTyping box arms itself), so the next key corrects it.
/// A box that takes no typing (a list, a combo box to choose from) only takes the focus; a read-only,
/// disabled or hidden one is left alone, and false says so.
bool backToBox(QWidget* box);

} // namespace tav::widgets
