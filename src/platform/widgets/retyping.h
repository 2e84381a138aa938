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

/// Starts following which box of each window the user types in (once per run; later calls do nothing).
void followTyping();

/// After a message that only informs or refuses has closed: the keys go where the correction is typed.
/// When the focus of `window` (the window that asked) stands on a box that takes typing, its value is
/// selected; when it stands on a button or nowhere (the clicked button kept it), it goes back to the box
/// of that window typed in last, with its value selected. What is typed next replaces the value. Any
/// other control that has the focus (a list, a check box) keeps it.
void backToTyping(QWidget* window);

/// After a message refusing what `box` holds has closed: the focus goes into `box`, its window
/// activated, with its value selected (a ReplacesOnTyping box arms itself), so the next key corrects it.
void backToBox(QWidget* box);

} // namespace tav::widgets
