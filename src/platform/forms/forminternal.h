#pragma once

// What the window runtime's files share among themselves: the windows alive, the handlers running,
// who owns a window and who gets the keys. Not for windows: they use form.h.

#include <QPointer>

#include <vector>

class QWidget;

namespace tav::forms {

class Form;

namespace internal {

// Whether `form` is built and not yet being destroyed. A window's controls outlive its destructor
// (QWidget destroys them after it, and a QPointer to it is cleared later still), and the focused one
// sends a focus-out as it goes: no handler of the window may run from then on.
bool living(const Form* form);

// A window that may go meanwhile. A QPointer<Form> would cast the half-destroyed object to a Form
// while its controls go; this one reads as null from the moment the window's destruction begins.
class LiveForm {
public:
    explicit LiveForm(Form* form) : object_(form), form_(form) {}
    Form* get() const { return object_ && living(form_) ? form_ : nullptr; }

private:
    QPointer<QObject> object_;
    Form* form_;
};

// The windows whose handlers run, innermost last: a window shown from a handler opens over its window.
const std::vector<LiveForm>& callers();

// Whether tests fire the timers by hand.
bool manualTimers();

// The window whose handler shows `form`: the innermost running handler's window, else the main
// window; nullptr when neither is on the screen.
QWidget* callerOf(const Form& form);

// True when `window` owns `other`, directly or through the windows it owns.
bool ownsWindow(const QWidget& window, const QWidget& other);

// The window that owns the top-level window `form` while it shows (see formkeys.cpp).
QWidget* ownerOf(const Form& form);

// Gives the top-level window `window` the owner `owner` (none: null), keeping its place, its
// placement state and whether it is shown.
void moveTo(QWidget& window, QWidget* owner);

// Gives the keys to `form`, just shown (see formkeys.cpp).
void takeKeys(Form& form, QWidget* elegido, bool abriendo);

// A top-level window shown for the first time opens over its caller; one placed already keeps its place.
void placeForShowing(Form& form);

// Raises a top-level window; headless platforms have no stacking to change.
void bringToFront(QWidget* w);

} // namespace internal

} // namespace tav::forms
