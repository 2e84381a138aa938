#include "platform/forms/form.h"
#include "platform/forms/forminternal.h"
#include "platform/forms/placement.h"
#include "platform/widgets/retyping.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>

#include <utility>

// Who owns a window, who gets the keys, and what the keys typed into a control do first.

namespace tav::forms {

using namespace internal;

namespace {

int qtKeyFor(int keyAscii) {
    switch (keyAscii) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    default:
        break;
    }
    if (keyAscii >= 0x20 && keyAscii < 0x100)
        return QChar(keyAscii).toUpper().unicode();
    return Qt::Key_unknown;
}

// An editing chord (Ctrl or Meta with a key: select all, copy, paste, cut, undo) belongs to the box,
// never to a handler that filters typed characters; Enter, Backspace and Escape stay characters.
// AltGr arrives as Ctrl+Alt on some systems and types a character.
bool editingChord(const QKeyEvent* ke) {
    const Qt::KeyboardModifiers mods = ke->modifiers();
    if (!(mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    const bool altGr = (mods & Qt::AltModifier) && (mods & Qt::ControlModifier) && !ke->text().isEmpty() &&
                       ke->text().at(0).isPrint();
    return !altGr;
}

// Hands the characters typed into a control to a KeyPress handler first.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(Form* owner, QWidget* target, std::function<void(int&)> handler)
        : QObject(target), owner_(owner), handler_(std::move(handler)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (resending_ || e->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const QString text = ke->text();
        // Delete carries the text "\x7f" on some keyboards but is an editing key, like the arrows.
        if (text.isEmpty() || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab ||
            ke->key() == Qt::Key_Delete || text.at(0) == QChar(0x7f) || editingChord(ke))
            return false;
        const int original = text.at(0).unicode();
        int keyAscii = original;
        QPointer<KeyPressFilter> self(this);
        QPointer<QObject> target(o);
        Form* owner = owner_.get();
        if (!owner)
            return false;
        guard(owner, [&] { handler_(keyAscii); });
        if (!self || !target || !owner_.get() || !owner->isLoaded())
            return true;
        if (keyAscii == original)
            return false;
        if (keyAscii != 0) {
            QKeyEvent changed(QEvent::KeyPress, qtKeyFor(keyAscii), ke->modifiers(),
                              QString(QChar(keyAscii)));
            resending_ = true;
            QCoreApplication::sendEvent(o, &changed);
            if (self)
                resending_ = false;
        }
        return true;
    }

private:
    LiveForm owner_;
    std::function<void(int&)> handler_;
    bool resending_ = false;
};

// Runs a handler when a control receives one kind of event.
class EventHook : public QObject {
public:
    EventHook(Form* owner, QWidget* target, int type, std::function<void()> handler)
        : QObject(target), owner_(owner), type_(type), handler_(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != type_ || passing(e))
            return false;
        if (Form* owner = owner_.get())
            guard(owner, handler_);
        return false;
    }

private:
    // A LostFocus runs when the focus moves to another control, not while the window only loses it
    // for a moment (a message box shown by a handler, another program, a menu or a list opening):
    // a validating handler would otherwise run again under its own message box.
    static bool passing(const QEvent* e) {
        if (e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(e)->reason();
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
               reason == Qt::MenuBarFocusReason;
    }

    LiveForm owner_;
    int type_;
    std::function<void()> handler_;
};

// True when the window system is told whose window `window` is: Qt tells it (WM_TRANSIENT_FOR) for
// an owned dialog or tool window, never for a plain window, which the owner, clicked or raised,
// would then cover.
bool toldOwned(const QWidget& window) {
    const Qt::WindowType tipo = window.windowType();
    return tipo == Qt::Dialog || tipo == Qt::Tool;
}

// Whether `w` is a control of `form` that can take the keys now.
bool canTakeKeys(const Form& form, const QWidget* w) {
    return w && form.isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(&form);
}

// Whether `w` is a control of `form` that Tab stops at now.
bool tabStop(const Form& form, const QWidget* w) {
    return canTakeKeys(form, w) && (w->focusPolicy() & Qt::TabFocus);
}

// The first control of `form` in its tab order that takes the keys, or nullptr.
QWidget* firstControl(Form& form) {
    for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
        if (tabStop(form, w))
            return w;
    return nullptr;
}

// The control `form` opens with: the one it chose as it loaded (`elegido`, as the invoice's patient
// box), else the first box in its tab order that takes typing, else its first control.
QWidget* openingControl(Form& form, QWidget* elegido) {
    if (canTakeKeys(form, elegido))
        return elegido;
    for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
        if (tabStop(form, w) && widgets::takesTyping(w))
            return w;
    return firstControl(form);
}

} // namespace

namespace detail {

void connectKeyPress(Form* owner, QWidget* target, std::function<void(int&)> handler) {
    auto* filter = new KeyPressFilter(owner, target, std::move(handler));
    target->installEventFilter(filter);
    if (QWidget* proxy = target->focusProxy())
        proxy->installEventFilter(filter);
}

void connectEvent(Form* owner, QWidget* target, int type, std::function<void()> handler) {
    target->installEventFilter(new EventHook(owner, target, type, std::move(handler)));
}

} // namespace detail

namespace internal {

void bringToFront(QWidget* w) {
    static const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (headless)
        return;
    w->raise();
    w->activateWindow();
}

// The window whose handler shows `form`: the innermost running handler's window, else the main
// window; nullptr when neither is on the screen.
QWidget* callerOf(const Form& form) {
    for (auto it = callers().rbegin(); it != callers().rend(); ++it) {
        const Form* f = it->get();
        if (f && f != &form && f->isLoaded() && f->window() != &form && f->window()->isVisible())
            return f->window();
    }
    QWidget* principal = childHost() ? childHost()->window() : nullptr;
    return principal && principal != &form && principal->isVisible() ? principal : nullptr;
}

// True when `window` owns `other`, directly or through the windows it owns.
bool ownsWindow(const QWidget& window, const QWidget& other) {
    for (const QWidget* w = other.parentWidget(); w; w = w->parentWidget())
        if (w == &window)
            return true;
    return false;
}

// The window that owns the top-level window `form` while it shows: the window whose handler shows
// it, else the main window. A window of the program's own owns it, one that unloads only by its own
// unload (never a preview holding a window's bar, which goes with its close box). The main window
// is owned by none; nullptr also when no window is on the screen.
QWidget* ownerOf(const Form& form) {
    QWidget* principal = childHost() ? childHost()->window() : nullptr;
    if (&form == principal)
        return nullptr;
    QWidget* dueno = callerOf(form);
    if (dueno && !qobject_cast<Form*>(dueno))
        dueno = principal && principal != &form && principal->isVisible() ? principal : nullptr;
    return dueno && !ownsWindow(form, *dueno) ? dueno : nullptr;
}

// Gives the top-level window `window` the owner `owner` (none: null), keeping its place, its
// placement state and whether it is shown. An owned plain window becomes a dialog, so that the
// window system keeps it above its owner; it keeps its frame's buttons.
void moveTo(QWidget& window, QWidget* owner) {
    const QPoint donde = window.pos();
    const bool movido = window.testAttribute(Qt::WA_Moved);
    const bool visible = window.isVisible();
    Qt::WindowFlags flags = window.windowFlags() | Qt::Window;
    if (owner && !toldOwned(window))
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    window.setParent(owner, flags);
    window.move(donde);
    window.setAttribute(Qt::WA_Moved, movido);
    if (visible)
        window.show();
}

// Gives the keys to `form`, just shown: opening (`abriendo`), to its opening control with the box's
// value selected as Tab selects it, so that what the clerk types at once replaces it; shown again, to
// the control it had them in (`elegido`), else to its first control. `elegido` is the window's focus
// as it stood before showing: a child window's is lost as it enters the main window's area.
// A child window's activation gives the keys while the main window is active; the main window may not
// be (a message shown while the window loaded has just closed), and the keys then land in `form` once
// it is active again, or at once when no window of the program is active.
void takeKeys(Form& form, QWidget* elegido, bool abriendo) {
    QWidget* destino = nullptr;
    if (abriendo) {
        destino = openingControl(form, elegido);
    } else {
        const QWidget* foco = form.window()->focusWidget();
        if (foco && form.isAncestorOf(foco))
            return;
        destino = canTakeKeys(form, elegido) ? elegido : firstControl(form);
    }
    if (!destino)
        return;
    destino->setFocus(Qt::OtherFocusReason);
    if (abriendo)
        widgets::selectForTyping(destino);
    QWidget* principal = form.window();
    if (!form.isWindow() && !QApplication::activeWindow() && principal->isVisible())
        principal->activateWindow();
}

// A top-level window shown for the first time opens over its caller; one placed already (moveTwips,
// a move by its opener, an earlier showing) keeps its place.
void placeForShowing(Form& form) {
    if (form.isWindow() && !form.testAttribute(Qt::WA_Moved))
        placeOver(form, callerOf(form));
}
} // namespace internal

using namespace internal;

void Form::takeOwner() {
    if (!isWindow())
        return;
    // Owned by the window that opens it (the main window when no other one does): the window
    // system keeps it above that window whatever the clerk does with it (clicked, raised,
    // maximised), and raising it never raises the main window over a caller that stands above
    // the main window.
    QWidget* dueno = ownerOf(*this);
    if (dueno && (parentWidget() != dueno || !toldOwned(*this)))
        moveTo(*this, dueno);
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool sinteclas = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (sinteclas && defaultButton_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto* enfocado = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* boton =
            enfocado && enfocado->isEnabled() && enfocado->isVisible() ? enfocado : defaultButton_.data();
        if (boton->isEnabled() && boton->isVisible())
            boton->click();
        return;
    }
    if (sinteclas && event->key() == Qt::Key_Escape) {
        if (cancelButton_) {
            if (cancelButton_->isEnabled() && cancelButton_->isVisible())
                cancelButton_->click();
            return;
        }
        if (escapeCloses_ && isWindow()) {
            close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace tav::forms
