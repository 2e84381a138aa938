#pragma once

#include "platform/forms/combowidth.h"

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QLayout;
class QMenu;

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

class QEventLoop;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace tav::forms {

class Form;
struct Asking;

/// The text shown (critical icon) when a handler fails on the database; nothing it wrote stays.
QString failureText();

/// Runs `handler` as a handler of `owner`: while it runs the window is busy (its unload waits to
/// destroy it) and the program cannot end. A tav::data::DbError, or any other exception, that leaves
/// the handler is caught here: the transaction it was in has rolled back on the way out, and the user
/// sees failureText() with the critical icon (for a tav::data::WritesRefused, its own text); the window
/// stays open and usable. A handler that runs
/// inside another's open transaction (a click made from code) passes the failure on to that one.
/// `owner` may be null for code that belongs to no window.
void guard(Form* owner, const std::function<void()>& handler);

/// A slot for a signal that code emits outside any window's handler table (a recordset telling its
/// grids that its rows changed): runs `slot` through guard(), so no failure crosses the toolkit's
/// signal code. Inside a transaction the failure fails that transaction, as a handler's would.
template <class F> auto guarded(F slot) {
    // The return type lets a signal's extra arguments drop off, as for any functor slot.
    return
        [slot](auto... args) -> decltype(slot(args...), void()) { guard(nullptr, [&] { slot(args...); }); };
}

/// Reports a failure that no handler can take (a page of rows read while the grid paints): as the
/// failure of the handler still running, or once control is back in the event loop.
void reportLater(std::exception_ptr failure);

/// Pixels for a measure in twips (15 twips to the pixel at 96 dpi), rounded to the nearest pixel.
int toPixels(int twips);
/// Twips for a measure in pixels.
int toTwips(int pixels);

namespace detail {

Form* instance(std::type_index type);
void adopt(Form* form, std::type_index type);
void* state(std::type_index type, std::shared_ptr<void> (*make)());
void connectKeyPress(Form* owner, QWidget* target, std::function<void(int&)> handler);
void connectEvent(Form* owner, QWidget* target, int type, std::function<void()> handler);

template <class> struct MemberOf;
template <class R, class C, class... P> struct MemberOf<R (C::*)(P...)> { using type = C; };
template <class R, class C, class... P> struct MemberOf<R (C::*)(P...) const> { using type = C; };

// Calls a handler with the signal's arguments when it takes them, else with none.
template <class H, class... A> void call(Form* self, H& handler, A&... args) {
    if constexpr (std::is_member_function_pointer_v<H>) {
        using C = typename MemberOf<H>::type;
        auto* object = static_cast<C*>(self);
        if constexpr (std::is_invocable_v<H, C*, A&...>)
            std::invoke(handler, object, args...);
        else
            std::invoke(handler, object);
    } else if constexpr (std::is_invocable_v<H&, A&...>) {
        handler(args...);
    } else {
        handler();
    }
}

} // namespace detail

/// The base of every window. A window builds its controls in its constructor (its design state),
/// names each one after the system's name for it, connects its handlers with on() and onKeyPress(),
/// and overrides Form_Load and Form_Unload where it has them. Windows are reached only through
/// get<T>(), which keeps one default instance per window class.
class Form : public QWidget {
    Q_OBJECT
public:
    ~Form() override;

    /// Runs once per load, after the constructor has built the controls.
    virtual void Form_Load() {}
    /// Runs when the window is unloaded; setting `cancel` to a value other than 0 keeps it loaded.
    virtual void Form_Unload(int& cancel) { Q_UNUSED(cancel) }
    /// Whether the user lets the window go now. Asked before what the window holds would be dropped
    /// by a user's action: its close box, the main window closing every window (mayCloseAll), a
    /// panel window replaced by another. A window holding unsaved work asks its question here and
    /// answers false to stay as it is; the default lets it go. A plain unload() does not ask.
    virtual bool puedecerrar() { return true; }

    /// Unloads the window: runs Form_Unload (which may cancel: then false), unloads the windows it
    /// hosts as children, hides it and forgets it as the default instance, so the next get<T>()
    /// loads a new one from the design state. The widgets are destroyed once none of its handlers
    /// runs any more. No effect (true) on a window already unloaded.
    bool unload();
    /// False once unload() has succeeded.
    bool isLoaded() const { return loaded_; }

    // The show calls do nothing on a window no longer loaded (one that unloaded itself in its
    // Form_Load): an unloaded window never shows again.

    /// Shows the window modally and returns when it has been unloaded or hidden. Shown for the first
    /// time, it opens centred over the window whose handler shows it, else over the main window, else
    /// on the screen; a window placed already (moveTwips, a move by its opener, an earlier showing)
    /// keeps its place. Its whole frame is kept inside the available area of its screen. It is owned
    /// by the window that opens it (else the main window) and stays above it, its caller in sight.
    /// In tests an interceptor (testing::setModalInterceptor) drives it instead, and nothing waits.
    void showModal();
    /// Shows the window as a separate top-level window, placed and owned as showModal() places and
    /// owns it (the main window itself is owned by none); the caller does not wait.
    void showModeless();
    /// Shows the window as a child of the main window (the host set with setChildHost), where it was
    /// moved to if it was, else at the place its design gives (setChildPlace). A window already shown
    /// there stays, with its contents. Without a host it is shown top-level, as showModeless() does.
    void showChild();
    /// Marks the window by design as a child of the main window's area standing at `left`, `top`
    /// twips there until it is moved elsewhere: it knows its place before it first shows, and a
    /// message asked while it opens (in its Form_Load) stands over that place.
    void setChildPlace(int left, int top);
    /// Moves the window to `left`, `top` twips (in the host's area for a child window). A window
    /// placed so keeps its place when shown.
    void moveTwips(int left, int top);
    /// Sets the size of the window's client area in twips.
    void resizeTwips(int width, int height);
    int leftTwips() const;
    int topTwips() const;

    /// Hiding or showing a child window hides or shows its frame in the host with it. A window hidden
    /// while it has the keys hands them to the window it belongs to first.
    void setVisible(bool visible) override;

    /// The button that Enter presses in this window (a dialog's default button), drawn as the
    /// default; nullptr for none. Enter on another focused button presses that one; a control that
    /// takes Enter itself keeps it.
    void setDefaultButton(QPushButton* button);
    QPushButton* defaultButton() const;
    /// The button that Escape presses (a dialog's Cancel or Salir); nullptr for none.
    void setCancelButton(QPushButton* button);
    /// For a dialog without such a button: Escape closes the window as its close box does. Windows
    /// where typing would be lost keep Escape to themselves (the default).
    void setEscapeCloses(bool closes);
    /// Marks the window as a strip of shortcuts along the top of the main window's area (its panel),
    /// which asks nothing itself: a message shown while one of its handlers runs or while it has the
    /// focus stands over the child window worked in before it, else over the working area, never
    /// over the strip.
    void setStrip(bool strip);
    bool isStrip() const { return strip_; }

protected:
    Form();

    static QMenu* nameMenu(QMenu* menu, const QString& name);

    /// Creates a control of class W with `parent` (the window itself by default), named `name`.
    template <class W> W* make(const QString& name, QWidget* parent = nullptr) {
        W* w = new W(parent ? parent : this);
        w->setObjectName(name);
        if constexpr (std::is_base_of_v<QComboBox, W>)
            widenToTexts(w);
        return w;
    }

    /// A menu named `name` (its action too, so tests find either) added to `parent`, a menu bar or
    /// a menu.
    template <class Parent> QMenu* makeMenu(Parent* parent, const QString& name, const QString& text) {
        return nameMenu(parent->addMenu(text), name);
    }

    /// A push button named `name` showing `text`, child of `parent` (the window by default) and added
    /// to `layout` when one is given. It never turns into the default button on focus, so Enter in a
    /// box reaches the box's own handler.
    QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent = nullptr,
                            QLayout* layout = nullptr);

    /// A label named `name` showing `text`, child of `parent` (the window by default).
    QLabel* makeLabel(const QString& name, const QString& text = {}, QWidget* parent = nullptr);

    /// An item of `menu` named `name`; with a shortcut, the shortcut works anywhere in this window.
    QAction* makeMenuItem(QMenu* menu, const QString& name, const QString& text,
                          const QString& shortcut = {});

    /// Connects `signal` of `sender` to `handler`, a member function of the window (or a callable),
    /// run through guard(). The handler takes the signal's arguments or none.
    template <class Sender, class Signal, class Handler>
    QMetaObject::Connection on(Sender* sender, Signal signal, Handler handler) {
        return QObject::connect(sender, signal, this, [this, handler](auto&&... args) mutable {
            guard(this, [&] { detail::call(this, handler, args...); });
        });
    }

    /// Connects a KeyPress handler to `target` (a control, or the window itself): for every key that
    /// carries a character (Enter is 13, Backspace 8; Delete, Tab and the arrows carry none) the
    /// handler gets its code as KeyAscii and may set it to 0 to discard the key, or to another code
    /// to type that character instead. Editing keys never reach the handler and always act on the
    /// control: Delete, the arrows, Home and End with or without Shift, and every Ctrl or Meta chord
    /// (select all, copy, paste, cut, undo) but those with Enter, Backspace or Escape. Keys that
    /// reach the target's focus proxy (the text box of an editable combo box) count as the target's;
    /// make a combo box editable before connecting it.
    template <class Handler> void onKeyPress(QWidget* target, Handler handler) {
        detail::connectKeyPress(
            this, target, [this, handler](int& keyAscii) mutable { detail::call(this, handler, keyAscii); });
    }

    /// Runs `handler` (through guard()) when `target` receives an event of `type`, such as
    /// QEvent::FocusOut for a LostFocus handler or QEvent::MouseButtonDblClick; the event then goes
    /// on to the target as usual. A FocusOut runs it only when the focus moves on, not when the window
    /// loses the focus for a while (another window, a menu or a popup list takes it).
    template <class Handler> void onEvent(QWidget* target, QEvent::Type type, Handler handler) {
        detail::connectEvent(this, target, type, [this, handler]() mutable { detail::call(this, handler); });
    }

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend void guard(Form*, const std::function<void()>&);
    friend void detail::adopt(Form*, std::type_index);
    friend Asking asking();

    QMdiSubWindow* subWindow() const;
    void takeOwner();
    void enter();
    void leave();
    void destroyWhenIdle();

    int busy_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
    bool destroyPending_ = false;
    bool escapeCloses_ = false;
    bool strip_ = false;
    bool shown_ = false;               // shown at least once since it was loaded
    std::optional<QPoint> childPlace_; // in pixels, in the main window's area
    QEventLoop* modalLoop_ = nullptr;
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
};

/// A timer of a window (Interval in milliseconds, Enabled, ticks through on(timer, &Timer::timeout,
/// ...)). It ticks on the event loop while its window is loaded, enabled and with an interval above
/// 0; tests fire it by hand.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(Form* owner, const QString& name, int intervalMs, bool enabled = true);

    int interval() const { return interval_; }
    /// Setting the interval restarts the count; 0 stops the timer.
    void setInterval(int ms);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Ticks once now, as the event loop would; nothing happens when the timer could not tick or
    /// its last tick's handler still runs.
    void fire();

signals:
    void timeout();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void restart();
    bool canTick() const;

    QPointer<Form> owner_;
    int interval_;
    bool enabled_;
    int timerId_ = 0;
    bool ticking_ = false;
};

/// The default instance of window T, created and loaded (constructor, then Form_Load) on first
/// touch, hidden until it is shown.
template <class T> T& get() {
    static_assert(std::is_base_of_v<Form, T>);
    if (Form* f = detail::instance(typeid(T)))
        return static_cast<T&>(*f);
    T* form = new T;
    detail::adopt(form, typeid(T));
    return *form;
}

/// True while the default instance of T is loaded.
template <class T> bool isLoaded() {
    return detail::instance(typeid(T)) != nullptr;
}

/// Unloads the default instance of T when it is loaded (see Form::unload); true when it is gone.
template <class T> bool unload() {
    Form* f = detail::instance(typeid(T));
    return !f || f->unload();
}

/// The public variables of window T that outlive its unloads: an object of type T::State, created
/// with its default values at first use and kept for the run. Reading it does not load the window.
template <class T> typename T::State& state() {
    using S = typename T::State;
    return *static_cast<S*>(
        detail::state(typeid(T), [] { return std::shared_ptr<void>(std::make_shared<S>()); }));
}

/// Unloads every loaded window (latest loaded first, a main window's children before it) except
/// those of the classes in `keep`, and closes every other top-level window (report previews).
/// False when a window cancelled its unload.
bool unloadAll(std::initializer_list<std::type_index> keep = {});

/// Asks every loaded window, latest loaded first, whether it may close (Form::puedecerrar); stops
/// at the first that refuses and returns false. Nothing is unloaded here.
bool mayCloseAll();

/// The frame `control` stands in: the child window of the main window's area that holds it, else its
/// top-level window; nullptr for none.
QWidget* frameAround(const QWidget* control);

/// Where a message asked now stands: over `frame`, whose window owns the box, centred on `place` (screen
/// coordinates) when that is given, else on the part of `frame` its window shows.
struct Asking {
    QWidget* frame = nullptr;
    QRect place = {};
};

/// Where a message asked now stands. The window that asks is the innermost running handler's, else the
/// focused one; a modal window blocking it asks in its place. A main window's child is its
/// QMdiSubWindow. The main window as a whole asks over its working area, a strip (Form::setStrip) over
/// the child window worked in before it. A window not shown yet (asking in its Form_Load) asks over the
/// place it will show at: its place in the main window's area for a child window by design
/// (Form::setChildPlace), else where it was moved to or where it will open over the window that opens
/// it, which then owns the box. `frame` nullptr: none shown.
Asking asking();

/// The window that asks (asking().frame): a message box stands over it.
QWidget* workingWindow();

/// The main window's working area, where its child windows stand (the child host's viewport), when it
/// is shown; nullptr otherwise.
QWidget* workingArea();

/// Registers the area that child windows are shown in (the main window's); nullptr removes it.
void setChildHost(QMdiArea* host);
QMdiArea* childHost();

/// The program-end rule: true when no top-level window is shown, no handler runs and no modal
/// display waits. A window loaded but hidden does not keep the program running.
bool programCanEnd();

/// Runs the event loop until programCanEnd() holds after a window closed or a handler finished,
/// then destroys the windows still loaded. Returns the exit code for main().
int exec();

namespace testing {

/// Called with a window each time it is shown modally; showModal() then returns at once instead of
/// waiting. Tests use it to act inside the window and close it. An empty function restores waiting.
void setModalInterceptor(std::function<void(Form&)> interceptor);

/// Timers tick only through Timer::fire(), never on the event loop. Set before windows load.
void setManualTimers(bool manual);

/// Destroys every window at once (no Form_Unload), clears every State, every registry (registry.h)
/// and the child host.
void reset();

} // namespace testing

} // namespace tav::forms
