#include "platform/forms/form.h"

#include "platform/data/db.h"
#include "platform/data/transactionfailure.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/doubleclick.h"
#include "platform/forms/forminternal.h"
#include "platform/forms/placement.h"
#include "platform/forms/registry.h"
#include "platform/forms/typeahead.h"
#include "platform/widgets/retyping.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tav::forms {

using namespace internal;

namespace {

struct Loaded {
    std::type_index type;
    Form* form;
    std::uint64_t order; // loads counted before it, itself included
};

std::uint64_t g_loads = 0; // windows loaded in the run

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
// The windows built and not yet being destroyed (internal::living).
std::unordered_set<const Form*>& livingForms() {
    static std::unordered_set<const Form*> forms;
    return forms;
}

// The windows whose handlers run, innermost last: a window shown from a handler opens over its window.
std::vector<LiveForm> g_callers;
// The windows loaded in the run as each of those handlers began.
std::vector<std::uint64_t> g_callerLoads;

// Whether a handler of `form` runs.
bool running(const Form* form) {
    return std::any_of(g_callers.begin(), g_callers.end(),
                       [form](const LiveForm& f) { return f.get() == form; });
}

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

namespace internal {

bool living(const Form* form) {
    return livingForms().count(form) != 0;
}

const std::vector<LiveForm>& callers() {
    return g_callers;
}

std::vector<const Form*> loadedDuring(std::size_t caller) {
    std::vector<const Form*> cargadas;
    for (auto it = loadedForms().rbegin(); it != loadedForms().rend() && it->order > g_callerLoads.at(caller);
         ++it)
        cargadas.push_back(it->form);
    return cargadas;
}

bool manualTimers() {
    return g_manualTimers;
}

} // namespace internal

void reportLater(std::exception_ptr failure) {
    unmetFailure(std::move(failure));
}

QString failureText() {
    return QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio.");
}

void guard(Form* owner, const std::function<void()>& handler) {
    if (owner && !living(owner))
        return;
    // An action of a shown window: a handler run for a signal of one of its controls, menu items or
    // timers, not inside another handler of the window.
    std::optional<ActionStart> accion;
    if (owner && owner->isVisible() && owner->sender() && !running(owner))
        accion = actionStarts(*owner);
    struct Scope {
        LiveForm form;
        explicit Scope(Form* f) : form(f) {
            ++g_handlers;
            g_callers.emplace_back(f);
            g_callerLoads.push_back(g_loads);
            if (Form* w = form.get())
                w->enter();
        }
        ~Scope() {
            g_callers.pop_back();
            g_callerLoads.pop_back();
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
    if (Form* w = scope.form.get(); accion && w && !failure)
        actionEnded(*w, *accion);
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
    loadedForms().push_back({type, form, ++g_loads});
    form->loaded_ = true;
    guard(form, [form] { form->Form_Load(); });
}

void* state(std::type_index type, std::shared_ptr<void> (*make)()) {
    auto& s = states()[type];
    if (!s)
        s = make();
    return s.get();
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

namespace {

// The flags of the frame `form` gets in the main window's area: the host's own frame, or none for a
// frameless window; a tool window's frame has only the title bar's buttons it asks for, so that it is
// never minimised nor maximised over the main window's panel unless it asks for that.
Qt::WindowFlags frameFlags(const Form& form) {
    const Qt::WindowFlags propias = form.windowFlags();
    Qt::WindowFlags flags = propias & Qt::FramelessWindowHint;
    if (form.windowType() == Qt::Tool)
        flags |= Qt::CustomizeWindowHint |
                 (propias & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    return flags;
}

} // namespace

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
        sw = g_host->addSubWindow(this, frameFlags(*this));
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
    // A window of fixed size has a frame of fixed size: no edge resizes it.
    if (minimumSize() == maximumSize())
        sw->setFixedSize(size() + (sw->size() - sw->contentsRect().size()));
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
    // The keys typed from now on wait for the window that comes next.
    if (!visible && isWindow())
        handKeysOver(*this);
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
