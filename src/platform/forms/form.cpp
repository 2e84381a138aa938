#include "platform/forms/form.h"

#include "platform/data/db.h"
#include "platform/data/transactionfailure.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/doubleclick.h"
#include "platform/forms/placement.h"
#include "platform/forms/registry.h"
#include "platform/widgets/retyping.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tav::forms {

namespace {

struct Loaded {
    std::type_index type;
    Form* form;
};

// Loaded default instances in load order.
std::vector<Loaded>& loadedForms() {
    static std::vector<Loaded> forms;
    return forms;
}

std::map<std::type_index, std::shared_ptr<void>>& states() {
    static std::map<std::type_index, std::shared_ptr<void>> s;
    return s;
}

QPointer<QMdiArea> g_host;
std::function<void(Form&)> g_interceptor;
bool g_manualTimers = false;
int g_handlers = 0;     // handlers running, all windows
int g_modals = 0;       // modal displays waiting
bool g_running = false; // exec() runs the event loop
bool g_checkQueued = false;
std::exception_ptr g_unmet; // a parked failure whose transaction ended without meeting it
// The windows built and not yet being destroyed. A window's controls outlive its destructor (QWidget
// destroys them after it, and a QPointer to it is cleared later still), and the focused one sends a
// focus-out as it goes: no handler of the window may run from then on.
std::unordered_set<const Form*>& livingForms() {
    static std::unordered_set<const Form*> forms;
    return forms;
}

bool living(const Form* form) {
    return livingForms().count(form) != 0;
}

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
std::vector<LiveForm> g_callers;

void forget(Form* form) {
    auto& forms = loadedForms();
    forms.erase(
        std::remove_if(forms.begin(), forms.end(), [form](const Loaded& l) { return l.form == form; }),
        forms.end());
}

bool isFormWindow(QWidget* w) {
    if (qobject_cast<Form*>(w))
        return true;
    auto* sw = qobject_cast<QMdiSubWindow*>(w);
    return sw && qobject_cast<Form*>(sw->widget());
}

bool countsAsWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

void checkProgramEnd() {
    g_checkQueued = false;
    if (g_running && programCanEnd())
        QCoreApplication::exit(0);
}

// Checks the end rule once control is back in the event loop.
void scheduleEndCheck() {
    if (!g_running || g_checkQueued)
        return;
    g_checkQueued = true;
    QMetaObject::invokeMethod(qApp, &checkProgramEnd, Qt::QueuedConnection);
}

// Watches top-level windows that are not ours (report previews) closing while exec() runs.
class WindowWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isWindow())
                scheduleEndCheck();
        }
        return false;
    }
};

// Destroys the loaded windows, latest first, and those waiting to be destroyed.
void destroyAll() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No handler runs while the windows go, one after another.
    for (const Loaded& l : loadedForms())
        livingForms().erase(l.form);
    while (!loadedForms().empty()) {
        Form* f = loadedForms().back().form;
        forget(f);
        if (auto* sw = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            delete sw;
        else
            delete f;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Raises a top-level window; headless platforms have no stacking to change.
void bringToFront(QWidget* w) {
    static const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (headless)
        return;
    w->raise();
    w->activateWindow();
}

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

// The window whose handler shows `form`: the innermost running handler's window, else the main
// window; nullptr when neither is on the screen.
QWidget* callerOf(const Form& form) {
    for (auto it = g_callers.rbegin(); it != g_callers.rend(); ++it) {
        const Form* f = it->get();
        if (f && f != &form && f->isLoaded() && f->window() != &form && f->window()->isVisible())
            return f->window();
    }
    QWidget* principal = g_host ? g_host->window() : nullptr;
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
    QWidget* principal = g_host ? g_host->window() : nullptr;
    if (&form == principal)
        return nullptr;
    QWidget* dueno = callerOf(form);
    if (dueno && !qobject_cast<Form*>(dueno))
        dueno = principal && principal != &form && principal->isVisible() ? principal : nullptr;
    return dueno && !ownsWindow(form, *dueno) ? dueno : nullptr;
}

// True when the window system is told whose window `window` is: Qt tells it (WM_TRANSIENT_FOR) for
// an owned dialog or tool window, never for a plain window, which the owner, clicked or raised,
// would then cover.
bool toldOwned(const QWidget& window) {
    const Qt::WindowType tipo = window.windowType();
    return tipo == Qt::Dialog || tipo == Qt::Tool;
}

// True when the modal window `modal` blocks the top-level window `window`: an application-modal
// window blocks every window but itself and those it owns.
bool blockedBy(const QWidget& window, const QWidget& modal) {
    return &window != &modal && !ownsWindow(modal, window);
}

bool isStripFrame(const QWidget* frame) {
    const auto* marco = qobject_cast<const QMdiSubWindow*>(frame);
    const auto* form = marco ? qobject_cast<const Form*>(marco->widget()) : nullptr;
    return form && form->isStrip();
}

// The child window of the main window's area the user worked in last: the last activated of those
// shown, strips aside.
QWidget* lastWorkedChild() {
    const auto ventanas = g_host->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = ventanas.rbegin(); it != ventanas.rend(); ++it)
        if ((*it)->isVisible() && !isStripFrame(*it))
            return *it;
    return nullptr;
}

// Who asks for the frame `frame`: the main window as a whole asks over its working area (never over
// its menu bar and panel), a strip over the child window worked in before it took the focus.
QWidget* askingFrame(QWidget* frame) {
    if (!frame || !g_host)
        return frame;
    QWidget* sobre = frame;
    if (isStripFrame(frame))
        sobre = lastWorkedChild();
    if (!sobre || sobre == g_host->window())
        sobre = workingArea();
    return sobre ? sobre : frame;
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

// Tells the user that a handler failed; the transaction it was in has rolled back.
void report(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const data::WritesRefused& refused) {
        dialogs::avisar(refused.text(), dialogs::Icon::Critical);
        return;
    } catch (const data::DbError& db) {
        qWarning("Database failure in a handler: %s", qUtf8Printable(db.text()));
    } catch (const std::exception& e) {
        qCritical("Failure in a handler: %s", e.what());
    } catch (...) {
        qCritical("Failure in a handler");
    }
    dialogs::avisar(failureText(), dialogs::Icon::Critical);
}

// The transaction a handler's failure was parked in rolled back without meeting it. The outermost
// handler still running reports it as its own; with none running (the transaction was code's outside
// every handler) it is reported once control is back in the event loop.
void reportUnmet() {
    if (const std::exception_ptr failure = std::exchange(g_unmet, nullptr))
        report(failure);
}

void unmetFailure(std::exception_ptr failure) {
    if (g_unmet)
        return;
    g_unmet = std::move(failure);
    if (g_handlers > 0)
        return;
    if (qApp)
        QMetaObject::invokeMethod(qApp, &reportUnmet, Qt::QueuedConnection);
    else
        reportUnmet();
}

} // namespace

void reportLater(std::exception_ptr failure) {
    unmetFailure(std::move(failure));
}

QString failureText() {
    return QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio.");
}

void guard(Form* owner, const std::function<void()>& handler) {
    if (owner && !living(owner))
        return;
    struct Scope {
        LiveForm form;
        explicit Scope(Form* f) : form(f) {
            ++g_handlers;
            g_callers.emplace_back(f);
            if (Form* w = form.get())
                w->enter();
        }
        ~Scope() {
            g_callers.pop_back();
            if (Form* w = form.get())
                w->leave();
            if (--g_handlers == 0)
                scheduleEndCheck();
        }
    } scope(owner);
    // Handlers run from the toolkit's signal and event code: no exception may leave this function.
    std::exception_ptr failure;
    try {
        handler();
    } catch (...) {
        failure = std::current_exception();
    }
    if (data::Transaction::active()) {
        // A handler run from inside another handler's transaction fails that whole action: the
        // handler that opened the transaction meets the failure at its next statement or its commit,
        // rolls back and reports.
        if (failure)
            data::failTransaction(failure, &unmetFailure);
        return;
    }
    // A failure left by a handler run from this one's transaction, which ended without meeting it:
    // the action shows one message.
    const std::exception_ptr unmet = std::exchange(g_unmet, nullptr);
    if (!failure)
        failure = unmet;
    if (failure)
        report(failure);
}

int toPixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

int toTwips(int pixels) {
    return pixels * 15;
}

namespace detail {

Form* instance(std::type_index type) {
    for (const Loaded& l : loadedForms())
        if (l.type == type)
            return l.form;
    return nullptr;
}

void adopt(Form* form, std::type_index type) {
    loadedForms().push_back({type, form});
    form->loaded_ = true;
    guard(form, [form] { form->Form_Load(); });
}

void* state(std::type_index type, std::shared_ptr<void> (*make)()) {
    auto& s = states()[type];
    if (!s)
        s = make();
    return s.get();
}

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

Form::Form() : QWidget(nullptr) {
    livingForms().insert(this);
    widgets::followTyping();
    installDoubleClickInOneWindow();
}

QMenu* Form::nameMenu(QMenu* menu, const QString& name) {
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QPushButton* Form::makeButton(const QString& name, const QString& text, QWidget* parent, QLayout* layout) {
    auto* b = make<QPushButton>(name, parent);
    b->setText(text);
    b->setAutoDefault(false);
    if (layout)
        layout->addWidget(b);
    return b;
}

QLabel* Form::makeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = make<QLabel>(name, parent);
    l->setText(text);
    return l;
}

QAction* Form::makeMenuItem(QMenu* menu, const QString& name, const QString& text, const QString& shortcut) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    return a;
}

Form::~Form() {
    // The windows it hosts go with it.
    livingForms().erase(this);
    for (const Form* hosted : findChildren<Form*>())
        livingForms().erase(hosted);
    forget(this);
    if (modalLoop_)
        modalLoop_->quit();
}

QMdiSubWindow* Form::subWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void Form::enter() {
    ++busy_;
}

void Form::leave() {
    if (--busy_ == 0 && destroyPending_) {
        destroyPending_ = false;
        destroyWhenIdle();
    }
}

void Form::destroyWhenIdle() {
    if (busy_ > 0) {
        destroyPending_ = true;
        return;
    }
    // The windows it owns outlive it: a loaded window is unloaded only by its own unload.
    QWidget* principal = g_host ? g_host->window() : nullptr;
    QWidget* heredero =
        principal && principal != this && !ownsWindow(*this, *principal) ? principal : nullptr;
    for (Form* hijo : findChildren<Form*>(Qt::FindDirectChildrenOnly))
        if (hijo->isWindow())
            moveTo(*hijo, heredero);
    // Posted, not immediate: the event or signal that led here may still be on its way out of a
    // control of this window.
    if (QMdiSubWindow* sw = subWindow())
        sw->deleteLater();
    else
        deleteLater();
}

bool Form::unload() {
    if (!loaded_ || unloading_)
        return true;
    unloading_ = true;
    if (g_host && isAncestorOf(g_host)) {
        const auto children = g_host->subWindowList(QMdiArea::StackingOrder);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* child = qobject_cast<Form*>((*it)->widget());
            if (child && !child->unload()) {
                unloading_ = false;
                return false;
            }
        }
    }
    int cancel = 0;
    guard(this, [&] { Form_Unload(cancel); });
    unloading_ = false;
    if (cancel != 0)
        return false;
    loaded_ = false;
    forget(this);
    for (Timer* t : findChildren<Timer*>())
        t->setEnabled(false);
    if (QMdiSubWindow* sw = subWindow())
        sw->hide();
    hide();
    destroyWhenIdle();
    scheduleEndCheck();
    return true;
}

void Form::showModal() {
    if (!loaded_)
        return;
    QPointer<Form> self(this);
    const bool abriendo = !isVisible();
    QWidget* elegido = focusWidget();
    if (isVisible() && windowModality() != Qt::ApplicationModal)
        hide();
    if (!isVisible()) {
        takeOwner();
        placeForShowing(*this);
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    if (abriendo)
        takeKeys(*this, elegido, true);
    keepInside(*this, callerOf(*this));
    bringToFront(this);
    ++g_modals;
    enter();
    if (g_interceptor) {
        g_interceptor(*this);
    } else if (isLoaded() && isVisible()) {
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        if (self)
            modalLoop_ = nullptr;
    }
    --g_modals;
    if (self) {
        if (isLoaded() && !isVisible())
            setWindowModality(Qt::NonModal);
        leave();
    }
    scheduleEndCheck();
}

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

void Form::showModeless() {
    if (!loaded_)
        return;
    // A maximized window fills the screen where the window system puts it: nothing to place.
    const bool lleno = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const bool abriendo = !isVisible();
    QWidget* elegido = focusWidget();
    if (!isVisible()) {
        setWindowModality(Qt::NonModal);
        takeOwner();
        if (!lleno)
            placeForShowing(*this);
    }
    show();
    if (abriendo)
        takeKeys(*this, elegido, true);
    if (isWindow() && !lleno)
        keepInside(*this, callerOf(*this));
    bringToFront(this);
}

void Form::showChild() {
    if (!loaded_)
        return;
    if (!g_host) {
        showModeless();
        return;
    }
    const bool abriendo = !isVisible();
    QWidget* elegido = focusWidget();
    QMdiSubWindow* sw = subWindow();
    if (!sw) {
        // A window never sized opens at its layout's size, so that nothing in it is squeezed or cut.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        const bool placed = testAttribute(Qt::WA_Moved) || childPlace_;
        const QPoint where = testAttribute(Qt::WA_Moved) ? pos() : childPlace_.value_or(QPoint());
        const QSize size = this->size();
        const Qt::WindowFlags flags = windowFlags() & Qt::FramelessWindowHint;
        sw = g_host->addSubWindow(this, flags);
        sw->setAttribute(Qt::WA_DeleteOnClose, false);
        sw->resize(size + (sw->size() - sw->contentsRect().size()));
        if (placed)
            sw->move(where);
    }
    // The frame in the host draws the title too: wide enough for it and for the window's menus.
    const int bordes = sw->width() - sw->contentsRect().width();
    const QMargins marco(0, 0, bordes, 0);
    if (sw->width() < neededWidth(*this, marco)) {
        fitWidth(*this, marco);
        sw->resize(width() + bordes, sw->height());
    }
    show();
    sw->show();
    sw->raise();
    g_host->setActiveSubWindow(sw);
    takeKeys(*this, elegido, abriendo);
}

void Form::setChildPlace(int left, int top) {
    childPlace_ = QPoint(toPixels(left), toPixels(top));
}

void Form::moveTwips(int left, int top) {
    const QPoint p(toPixels(left), toPixels(top));
    if (QMdiSubWindow* sw = subWindow())
        sw->move(p);
    else
        move(p);
}

void Form::resizeTwips(int width, int height) {
    const QSize s(toPixels(width), toPixels(height));
    if (QMdiSubWindow* sw = subWindow())
        sw->resize(s + (sw->size() - sw->contentsRect().size()));
    resize(s);
}

void Form::setVisible(bool visible) {
    // A window hidden while it has the keys leaves the window manager to choose who gets them (headless,
    // nobody does): the window it belongs to takes them back first.
    QWidget* dueno = parentWidget() ? parentWidget()->window() : nullptr;
    if (!visible && isWindow() && isVisible() && isActiveWindow() && dueno && dueno->isVisible() &&
        dueno->windowHandle())
        dueno->windowHandle()->requestActivate();
    QWidget::setVisible(visible);
    shown_ = shown_ || visible;
    QMdiSubWindow* sw = subWindow();
    if (sw && sw->isVisible() != visible)
        sw->setVisible(visible);
}

int Form::leftTwips() const {
    const QMdiSubWindow* sw = subWindow();
    return toTwips(sw ? sw->x() : x());
}

int Form::topTwips() const {
    const QMdiSubWindow* sw = subWindow();
    return toTwips(sw ? sw->y() : y());
}

void Form::setDefaultButton(QPushButton* button) {
    if (defaultButton_)
        defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button)
        button->setDefault(true);
}

QPushButton* Form::defaultButton() const {
    return defaultButton_;
}

void Form::setCancelButton(QPushButton* button) {
    cancelButton_ = button;
}

void Form::setEscapeCloses(bool closes) {
    escapeCloses_ = closes;
}

void Form::setStrip(bool strip) {
    strip_ = strip;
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

void Form::closeEvent(QCloseEvent* event) {
    // A failure inside the question keeps the work, as a No does.
    bool puede = !isLoaded();
    if (!puede)
        guard(this, [&] { puede = puedecerrar(); });
    if (!puede) {
        event->ignore();
        return;
    }
    bool closed = true;
    guard(this, [&] { closed = unload(); });
    if (closed)
        event->accept();
    else
        event->ignore();
}

void Form::hideEvent(QHideEvent* event) {
    if (modalLoop_ && !event->spontaneous())
        modalLoop_->quit();
    QWidget::hideEvent(event);
}

Timer::Timer(Form* owner, const QString& name, int intervalMs, bool enabled)
    : QObject(owner), owner_(owner), interval_(intervalMs), enabled_(enabled) {
    setObjectName(name);
    restart();
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

bool Timer::canTick() const {
    return enabled_ && interval_ > 0 && owner_ && owner_->isLoaded();
}

void Timer::restart() {
    if (timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
    }
    if (enabled_ && interval_ > 0 && !g_manualTimers)
        timerId_ = startTimer(interval_);
}

void Timer::fire() {
    // A tick due while the last one's handler still runs (inside the loop of its message box) is
    // skipped, so the handler never runs inside itself.
    if (!canTick() || ticking_)
        return;
    ticking_ = true;
    QPointer<Timer> self(this);
    emit timeout();
    if (self)
        ticking_ = false;
}

void Timer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timerId_)
        fire();
}

bool unloadAll(std::initializer_list<std::type_index> keep) {
    bool all = true;
    std::vector<QPointer<Form>> forms;
    for (auto it = loadedForms().rbegin(); it != loadedForms().rend(); ++it)
        if (std::find(keep.begin(), keep.end(), it->type) == keep.end())
            forms.emplace_back(it->form);
    for (const QPointer<Form>& f : forms)
        if (f && !f->unload())
            all = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (countsAsWindow(w) && !isFormWindow(w))
            w->close();
    return all;
}

bool mayCloseAll() {
    std::vector<QPointer<Form>> forms;
    for (auto it = loadedForms().rbegin(); it != loadedForms().rend(); ++it)
        forms.emplace_back(it->form);
    for (const QPointer<Form>& f : forms) {
        // A failure inside the question keeps the work, as a No does.
        bool puede = false;
        if (f && f->isLoaded())
            guard(f, [&] { puede = f->puedecerrar(); });
        else
            puede = true;
        if (!puede)
            return false;
    }
    return true;
}

QWidget* frameAround(const QWidget* control) {
    for (QWidget* w = const_cast<QWidget*>(control); w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

QWidget* workingArea() {
    QWidget* zona = g_host ? g_host->viewport() : nullptr;
    return zona && zona->isVisible() ? zona : nullptr;
}

namespace {

// Where the window `form`, being opened, will show: in the main window's working area `zona` at its
// place there for a child window by design, the part the area shows of it.
QRect placeInArea(const Form& form, const QWidget& zona, QPoint donde) {
    const QSize tamano = form.testAttribute(Qt::WA_Resized) ? form.size() : form.sizeHint();
    const QRect visto(zona.mapToGlobal(QPoint(0, 0)), zona.size());
    const QRect lugar = QRect(zona.mapToGlobal(donde), tamano) & visto;
    return lugar.isEmpty() ? visto : lugar;
}

} // namespace

Asking asking() {
    QWidget* ventana = nullptr;
    // The innermost window not shown yet (being opened): it asks where it will show.
    const Form* abriendo = nullptr;
    for (auto it = g_callers.rbegin(); !ventana && it != g_callers.rend(); ++it) {
        const Form* f = it->get();
        if (!f || !f->isLoaded())
            continue;
        if (f->isVisible())
            ventana = frameAround(f);
        else if (!abriendo && !f->shown_)
            abriendo = f;
    }
    QRect lugar;
    QWidget* zona = workingArea();
    if (abriendo && abriendo->childPlace_ && zona) {
        ventana = zona;
        lugar = placeInArea(*abriendo, *zona,
                            abriendo->testAttribute(Qt::WA_Moved) ? abriendo->pos() : *abriendo->childPlace_);
    } else if (abriendo) {
        // A window of its own opens over the window that will own it.
        ventana = ownerOf(*abriendo);
        lugar = frameToBe(*abriendo, callerOf(*abriendo));
    } else {
        if (!ventana) {
            const QWidget* foco = QApplication::focusWidget();
            ventana = foco ? frameAround(foco) : QApplication::activeWindow();
        }
        ventana = askingFrame(ventana);
    }
    // Nothing in a window that a modal window blocks asks: that window waits below the modal one.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && (!ventana || blockedBy(*ventana->window(), *modal)))
        ventana = modal;
    return {ventana, lugar};
}

QWidget* workingWindow() {
    return asking().frame;
}

void setChildHost(QMdiArea* host) {
    g_host = host;
}

QMdiArea* childHost() {
    return g_host;
}

bool programCanEnd() {
    if (g_handlers > 0 || g_modals > 0)
        return false;
    const auto windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(), countsAsWindow);
}

int exec() {
    QApplication::setQuitOnLastWindowClosed(false);
    WindowWatcher watcher;
    qApp->installEventFilter(&watcher);
    g_running = true;
    g_checkQueued = false;
    scheduleEndCheck();
    const int code = QApplication::exec();
    g_running = false;
    qApp->removeEventFilter(&watcher);
    destroyAll();
    return code;
}

namespace testing {

void setModalInterceptor(std::function<void(Form&)> interceptor) {
    g_interceptor = std::move(interceptor);
}

void setManualTimers(bool manual) {
    g_manualTimers = manual;
}

void reset() {
    destroyAll();
    states().clear();
    clearRegistries();
    g_host = nullptr;
}

} // namespace testing

} // namespace tav::forms
