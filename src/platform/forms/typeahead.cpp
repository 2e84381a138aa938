#include "platform/forms/typeahead.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace tav::forms {

namespace {

// The longest a key waits for the next window, counted from the moment the window system began to
// hand the keys over (or from the last key kept).
constexpr int kEspera = 2000;
// How often a window that should have the keys and lacks them yet asks the window manager again.
constexpr int kInsistir = 250;
// How long the window that has the keys stays so before the keys are its own again: the window
// manager may still be busy with the windows that went.
constexpr int kCalma = 150;
// X sets this bit on an event a client sent.
constexpr quint8 kEnviado = 0x80;

QList<QPointer<QWidget>>& pasanTeclas() {
    static QList<QPointer<QWidget>> ventanas;
    return ventanas;
}

bool pasaTeclas(const QWidget* w) {
    for (const QPointer<QWidget>& p : pasanTeclas())
        if (p && p == w)
            return true;
    return false;
}

// A window that passes the keys on shows: what is typed waits for the window after it.
bool pasandoTeclas() {
    for (const QPointer<QWidget>& p : pasanTeclas())
        if (p && p->isVisible())
            return true;
    return false;
}

QWindow* topOf(QWindow* w) {
    while (w && w->parent())
        w = w->parent();
    return w;
}

// Whether `w` is `ancestor` or stands over it (a list it dropped down, a window it opened).
bool within(QWindow* w, const QWindow* ancestor) {
    for (QWindow* p = topOf(w); p; p = topOf(p->transientParent()))
        if (p == ancestor)
            return true;
    return false;
}

// Whether a modal window keeps the keys from `w`: Qt drops every key that reaches it.
bool blocked(QWindow* w) {
    QWindow* modal = QGuiApplication::modalWindow();
    if (!w || !modal || !modal->isVisible() || within(w, modal))
        return false;
    return modal->modality() == Qt::ApplicationModal || within(modal, topOf(w));
}

// A top-level window of the program that the keys are handed over to or from: not a tip, a list, a
// menu or a splash, which never take the keys from the window they stand over.
QWidget* ventanaDeTeclas(QObject* o) {
    if (!o->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow())
        return nullptr;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return nullptr;
    default:
        return w;
    }
}

class TeclasAdelantadas : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TeclasAdelantadas(QObject* parent) : QObject(parent) {
        // The offscreen platform answers for X too, with no screen behind it.
        auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                        ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
        conexion_ = x11 ? x11->connection() : nullptr;
        if (conexion_) {
            raiz_ = xcb_setup_roots_iterator(xcb_get_setup(conexion_)).data->root;
            qApp->installNativeEventFilter(this);
        }
        limite_.setSingleShot(true);
        insistir_.setInterval(kInsistir);
        connect(&limite_, &QTimer::timeout, this, &TeclasAdelantadas::vencido);
        connect(&insistir_, &QTimer::timeout, this, &TeclasAdelantadas::pedir);
        calma_.setSingleShot(true);
        connect(&calma_, &QTimer::timeout, this, &TeclasAdelantadas::confirmar);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TeclasAdelantadas::revisar,
                Qt::QueuedConnection);
    }
    // The grab goes with the connection, which Qt closes before this goes.
    ~TeclasAdelantadas() override = default;
    TeclasAdelantadas(const TeclasAdelantadas&) = delete;
    TeclasAdelantadas& operator=(const TeclasAdelantadas&) = delete;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Hide && e->type() != QEvent::Show)
            return false;
        QWidget* w = ventanaDeTeclas(o);
        if (!w)
            return false;
        if (e->type() == QEvent::Show) {
            if (pasaTeclas(w))
                limite_.start(kEspera);
            else if (traspasando_ && !w->testAttribute(Qt::WA_ShowWithoutActivating) &&
                     !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus))
                destino_ = w;
            return false;
        }
        sale(*w);
        return false;
    }

    // The top-level window `w` goes: when it had the keys (or was to have them, or passed them on),
    // the window it belongs to should have them next.
    void sale(QWidget& w) {
        QWindow* ventana = w.windowHandle();
        const bool teniaTeclas = ventana && ventana == QGuiApplication::focusWindow();
        if (teniaTeclas || &w == destino_ || pasaTeclas(&w))
            traspasar(w.parentWidget() ? w.parentWidget()->window() : nullptr);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto* evento = static_cast<xcb_generic_event_t*>(message);
        const quint8 tipo = evento->response_type & ~kEnviado;
        if (tipo != XCB_KEY_PRESS && tipo != XCB_KEY_RELEASE)
            return false;
        auto* tecla = reinterpret_cast<xcb_key_press_event_t*>(evento);
        if ((evento->response_type & kEnviado) && enCamino_ > 0) {
            // The key handed on, back in its turn: it goes on unless a window gave way to another
            // since (the key before it answered a question).
            enCamino_ = 0;
            QTimer::singleShot(0, this, &TeclasAdelantadas::entregar);
            if (!retener(*tecla))
                return pasar();
            guardadas_.prepend(*tecla);
            limite_.start(kEspera);
            return true;
        }
        if (!guardadas_.isEmpty() || enCamino_ > 0 || pasada_ || retener(*tecla)) {
            guardadas_.append(*tecla);
            if (!traspasando_)
                limite_.start(kEspera);
            QTimer::singleShot(0, this, &TeclasAdelantadas::entregar);
            return true;
        }
        return pasar();
    }

    // The window `w` had the keys and goes; `siguiente`, the window it belongs to, should have them
    // next (or a modal window opened meanwhile). Until the window system has made that window active,
    // the keys come to the program whatever window has them.
    void traspasar(QWidget* siguiente) {
        destino_ = siguiente;
        traspasando_ = true;
        if (conexion_ && !agarrado_) {
            agarrado_ = true;
            xcb_discard_reply(conexion_, xcb_grab_keyboard(conexion_, 0, raiz_, XCB_CURRENT_TIME,
                                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)
                                             .sequence);
            xcb_flush(conexion_);
        }
        limite_.start(kEspera);
        insistir_.start();
        QTimer::singleShot(0, this, [this] {
            pedir();
            revisar();
        });
    }

private:
    // Lets a key go on to Qt. Qt reads every event the window system has sent so far before it
    // delivers the first, each key to the window that has the keys as it reads it: a second key read
    // with this one would reach a message box this one answers. The keys read with it wait, and go on
    // one at a time once Qt has delivered it.
    bool pasar() {
        pasada_ = true;
        QTimer::singleShot(0, this, [this] { pasada_ = false; });
        return false;
    }

    // Whether `tecla` waits: the keys are being handed over, a window that passes them on shows, or
    // the window it reached cannot take it (a modal window blocks it; not a window of the program).
    bool retener(const xcb_key_press_event_t& tecla) const {
        QWindow* ventana = ventanaDe(tecla.event);
        return traspasando_ || pasandoTeclas() || !ventana || blocked(ventana) ||
               blocked(QGuiApplication::focusWindow());
    }

    QWindow* ventanaDe(xcb_window_t id) const {
        for (QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && xcb_window_t(w->winId()) == id)
                return w;
        return nullptr;
    }

    // The window that should have the keys now: a modal window opened meanwhile, else the one the
    // keys were handed to (or the one it belongs to, when it went too).
    QWindow* esperada() {
        while (destino_ && !destino_->isVisible())
            destino_ = destino_->parentWidget() ? destino_->parentWidget()->window() : nullptr;
        QWindow* ventana = destino_ ? destino_->windowHandle() : nullptr;
        QWindow* modal = QGuiApplication::modalWindow();
        if (modal && modal->isVisible() && (!ventana || blocked(ventana)))
            return modal;
        return ventana;
    }

    // The window system has made the next window active: a window of the program that shows, takes
    // keys and no modal window blocks.
    static bool asentada() {
        QWindow* activa = QGuiApplication::focusWindow();
        return activa && activa->isVisible() && !blocked(activa) && !pasandoTeclas();
    }

    // While no window of the program can take the keys (the window manager keeps them), asks for the
    // one that should have them; one the clerk chose meanwhile keeps them.
    void pedir() {
        if (!traspasando_ || asentada())
            return;
        QWindow* ventana = esperada();
        if (ventana && ventana != QGuiApplication::focusWindow())
            ventana->requestActivate();
    }

    // The window system has settled on the window that has the keys: it is still the active one
    // once the window manager has done with the windows that went (on an unmap it may take the keys
    // away to give them back a moment later).
    void confirmar() {
        if (!traspasando_ || !asentada())
            return;
        if (!conexion_) {
            terminar();
            return;
        }
        xcb_get_input_focus_reply_t* r =
            xcb_get_input_focus_reply(conexion_, xcb_get_input_focus(conexion_), nullptr);
        const xcb_window_t foco = r ? r->focus : XCB_NONE;
        free(r);
        QWindow* ventana = ventanaDe(foco);
        if (ventana && ventana->isVisible() && !blocked(ventana))
            terminar();
        else
            calma_.start(kCalma);
    }

    void revisar() {
        if (traspasando_ && asentada())
            calma_.start(conexion_ ? kCalma : 0);
        entregar();
    }

    void terminar() {
        calma_.stop();
        traspasando_ = false;
        insistir_.stop();
        destino_ = nullptr;
        entregar();
        soltarteclado();
    }

    // Hands the keys kept on to the active window, in the order typed, through the window system so
    // that Qt reads them as typed there: one at a time, the next once Qt has taken the one before
    // (which may have answered a question, closed a window); keys typed meanwhile wait behind them.
    void entregar() {
        if (!conexion_ || guardadas_.isEmpty() || enCamino_ > 0 || traspasando_ || !asentada())
            return;
        const xcb_window_t ventana = xcb_window_t(QGuiApplication::focusWindow()->winId());
        xcb_key_press_event_t tecla = guardadas_.takeFirst();
        tecla.response_type &= ~kEnviado;
        tecla.event = ventana;
        tecla.child = XCB_NONE;
        // With no event mask, X sends it to the client that made the window: this program.
        xcb_send_event(conexion_, 0, ventana, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&tecla));
        enCamino_ = 1;
        limite_.start(kEspera);
        xcb_flush(conexion_);
    }

    // Nothing came in time: the keys go where the window system sends them from now on, and those
    // kept go to the active window if it takes them.
    void vencido() {
        enCamino_ = 0;
        if (traspasando_) {
            traspasando_ = false;
            calma_.stop();
            insistir_.stop();
            destino_ = nullptr;
        }
        if (asentada())
            entregar();
        else
            guardadas_.clear();
        soltarteclado();
    }

    void soltarteclado() {
        // A list or a menu opened meanwhile holds the keyboard itself.
        if (!agarrado_)
            return;
        agarrado_ = false;
        if (QApplication::activePopupWidget())
            return;
        xcb_ungrab_keyboard(conexion_, XCB_CURRENT_TIME);
        xcb_flush(conexion_);
    }

    xcb_connection_t* conexion_ = nullptr;
    xcb_window_t raiz_ = XCB_NONE;
    QList<xcb_key_press_event_t> guardadas_;
    int enCamino_ = 0;
    bool pasada_ = false; // a key went on to Qt among the events it reads now
    bool traspasando_ = false;
    bool agarrado_ = false;
    QPointer<QWidget> destino_;
    QTimer limite_;
    QTimer insistir_;
    QTimer calma_;
};

QPointer<TeclasAdelantadas>& instalado() {
    static QPointer<TeclasAdelantadas> filtro;
    return filtro;
}

} // namespace

void installKeysTypedAhead() {
    if (instalado() || !qApp)
        return;
    instalado() = new TeclasAdelantadas(qApp);
    qApp->installEventFilter(instalado());
}

void handKeysOver(QWidget& leaving) {
    if (instalado() && leaving.isWindow() && leaving.isVisible())
        instalado()->sale(leaving);
}

void passKeysOn(QWidget& window) {
    pasanTeclas().removeAll(QPointer<QWidget>());
    if (!pasaTeclas(&window))
        pasanTeclas().append(&window);
}

} // namespace tav::forms
