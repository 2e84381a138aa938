#pragma once

class QWidget;

namespace tav::widgets {

/// A control whose value is typed by keys it takes itself (a grid whose cells append typed keys):
/// it can make the next key typed replace the value it shows, as right after the value became current.
class ReplacesOnTyping {
public:
    virtual ~ReplacesOnTyping() = default;
    /// Whether its value is typed at all: a grid whose rows are only picked is not.
    virtual bool typed() const { return true; }
    virtual void replaceOnTyping() = 0;
};

/// Starts recording the last box that got the focus while it took typing (takesTyping()); a read-only
/// box, such as a date box showing a stored date, is never recorded: one box for the whole program, as
/// the keys go to one window at a time (once per run; later calls do nothing).
void followTyping();

/// Whether the keys `widget` gets are typed into a box: a text box, an editable combo box, a date box
/// or a grid whose cells take typed keys (or a control inside one, as a grid's view), shown, enabled
/// and not read-only.
bool takesTyping(QWidget* widget);

/// Whether `widget` is a button pressed to act; a check box or an option button holds a value chosen.
bool pressedButton(const QWidget* widget);

/// Selects the whole value of the box `widget` stands in, when it takes typing (takesTyping()), as
/// Tab into it does, so that what is typed next replaces it (a ReplacesOnTyping box arms itself); a
/// text shows from its start. A text of several lines, which Tab does not select, and anything else
/// are left as they are.
void selectForTyping(QWidget* widget);

/// After a message tied to no box that only informs or refuses has closed: the keys go where the
/// correction is typed. When the focus of `window` (the window that asked) stands on a box that takes
/// typing, its value is selected; when it stands on a button that was pressed, or nowhere, it goes back
/// to the box followTyping() recorded, if that box stands in the same frame and takes typing still,
/// with its value selected. What is typed next replaces the value. Any other control that has the
/// focus (a list, a check box, an option button, a read-only box) keeps it.
void backToTyping(QWidget* window);

/// After a message refusing what `box` holds has closed: the focus goes into `box`, its window
/// activated, with its value selected when it takes typing (selectForTyping()), so the next key
/// corrects it. A box that takes keys but no typing (a list, a combo box to choose from, a read-only
/// box whose Enter opens a search) only takes the focus; a disabled or hidden one, or one that takes
/// no focus, is left alone, and false says so.
bool backToBox(QWidget* box);

} // namespace tav::widgets
