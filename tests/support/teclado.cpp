/*
 * Keyboard helpers for tests on X. They send real key presses through the XTEST extension, find
 * the top-level window the X server gives the keys to, and let a real Qt message box appear while
 * a scripted provider answers everything else. Dedos types a string on its own thread and X
 * connection, so the program's event loop keeps running meanwhile. CajaReal routes one chosen
 * message to Qt's own box and all other dialogs to the script. Off X, hayteclado() reports false
 * and ventanaconteclas() falls back to Qt's active window.
 */
#include "support/teclado.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

namespace tavtest {

namespace {

bool enX() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The XTEST extension's request that presses or releases a key as the keyboard does.
xcb_extension_t xtest = {"XTEST", 0};
// The minor opcode of XTEST's FakeInput request.
constexpr quint8 kFakeInput = 2;

// The struct follows the request's wire layout field by field; major, minor and length stay zero
// for libxcb to fill in when sending.
struct FakeInput {
    quint8 major = 0;
    quint8 minor = 0;
    quint16 length = 0;
    quint8 type = 0;
    quint8 detail = 0;
    quint8 pad0[2] = {};
    quint32 time = XCB_CURRENT_TIME;
    quint32 root = XCB_NONE;
    quint8 pad1[8] = {};
    qint16 rootX = 0;
    qint16 rootY = 0;
    quint8 pad2[7] = {};
    quint8 deviceid = 0;
};
// The assert holds the struct to the request's exact size, so compiler padding can't shift any
// field.
static_assert(sizeof(FakeInput) == 36);

void pulsar(xcb_connection_t* c, quint8 tipo, xcb_keycode_t tecla) {
    FakeInput pedido;
    pedido.type = tipo;
    pedido.detail = tecla;
    // libxcb uses the two entries before the request's own; the last one pads it to four bytes.
    iovec partes[4] = {};
    partes[2].iov_base = &pedido;
    partes[2].iov_len = sizeof pedido;
    // Two parts are sent, the request and the zero-length pad entry; the request is void because
    // FakeInput has no reply.
    const xcb_protocol_request_t peticion = {2, &xtest, kFakeInput, 1};
    xcb_send_request(c, 0, partes + 2, &peticion);
    // Each event is flushed at once, so a press or release reaches the server at the moment the
    // pauses chose.
    xcb_flush(c);
}

// Tab and Return map to their X keysyms. Every other character uses its lowercase code, which
// equals the keysym for Latin-1, so capitals are typed unshifted.
xcb_keysym_t simbolo(QChar ch) {
    switch (ch.unicode()) {
    case '\t':
        return 0xff09;
    case '\r':
        return 0xff0d;
    default:
        return ch.toLower().unicode();
    }
}

// The key that types `simbolo` unshifted on the server's keyboard; 0 when none does.
xcb_keycode_t codigo(xcb_connection_t* c, xcb_keysym_t simbolo) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    // The count covers every keycode the server has; a range of 8 to 255 gives 248.
    const int cuantos = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, quint8(cuantos)), nullptr);
    if (!r)
        return 0;
    const xcb_keysym_t* simbolos = xcb_get_keyboard_mapping_keysyms(r);
    xcb_keycode_t hallado = 0;
    // Only the first keysym of each keycode (the unshifted one) is compared, and the lowest
    // matching keycode wins.
    for (int k = 0; k < cuantos && !hallado; ++k)
        if (simbolos[k * r->keysyms_per_keycode] == simbolo)
            hallado = xcb_keycode_t(setup->min_keycode + k);
    // libxcb replies are malloc'd, so they are released with free().
    free(r);
    return hallado;
}

} // namespace

bool hayteclado() {
    if (!enX())
        return false;
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_query_extension_reply_t* r = xcb_get_extension_data(c, &xtest);
    return r && r->present;
}

QWidget* ventanaconteclas() {
    if (!enX())
        return QApplication::activeWindow();
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    // A failed query leaves XCB_NONE, which matches no window, so the result is nullptr.
    const xcb_window_t foco = r ? r->focus : XCB_NONE;
    free(r);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() && xcb_window_t(w->internalWinId()) == foco)
            return w;
    return nullptr;
}

void filasdepausa() {
    QTest::addColumn<int>("pausa");
    QTest::newRow("0 ms") << 0;
    QTest::newRow("40 ms") << 40;
    QTest::newRow("80 ms") << 80;
}

struct Dedos::Hilo {
    std::atomic<bool> terminado{false};
    std::thread hilo;
};

Dedos::Dedos(const QString& teclas, const QList<int>& pausas) : hilo_(std::make_unique<Hilo>()) {
    Hilo* h = hilo_.get();
    // The keys and pauses are copied into the thread, so the caller's lists may go away while it
    // types.
    h->hilo = std::thread([h, teclas, pausas] {
        // A connection of its own: the program's is read by the program's thread.
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(c)) {
            for (qsizetype i = 0; i < teclas.size(); ++i) {
                const xcb_keycode_t tecla = codigo(c, simbolo(teclas.at(i)));
                // The pause comes before each key, and a key past the end of pausas waits 30 ms;
                // pausas {0, 80} typing "abc" waits 0, 80 and then 30.
                std::this_thread::sleep_for(std::chrono::milliseconds(pausas.value(i, 30)));
                // A character no key types unshifted is skipped, but its pause is still taken.
                if (!tecla)
                    continue;
                pulsar(c, XCB_KEY_PRESS, tecla);
                std::this_thread::sleep_for(std::chrono::milliseconds(8));
                pulsar(c, XCB_KEY_RELEASE, tecla);
            }
            // This is a round trip: the reply comes only after the server has handled every
            // earlier request, so all keys are in before terminado is set.
            free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
        xcb_disconnect(c);
        h->terminado = true;
    });
}

Dedos::~Dedos() {
    // The destructor blocks until the thread has sent every key and closed its connection.
    if (hilo_->hilo.joinable())
        hilo_->hilo.join();
}

bool Dedos::terminado() const {
    return hilo_->terminado;
}

CajaReal::CajaReal(tav::dialogs::Provider& guion, QString texto, std::function<void(QMessageBox&)> alvercaja)
    : guion_(guion), texto_(std::move(texto)), alvercaja_(std::move(alvercaja)) {
    // Installing nullptr and then reading provider() gives Qt's own provider, which is kept in qt_
    // before this object takes its place.
    tav::dialogs::install(nullptr);
    qt_ = &tav::dialogs::provider();
    tav::dialogs::install(this);
}

CajaReal::~CajaReal() {
    // The script provider is what comes back, not whichever provider was active before
    // construction.
    tav::dialogs::install(&guion_);
}

tav::dialogs::Answer CajaReal::message(const tav::dialogs::Message& m) {
    // The script is asked first about every message, even the one shown for real, so its queue and
    // record stay in order.
    const tav::dialogs::Answer guion = guion_.message(m);
    // Only a message whose text exactly equals texto_ opens a real box; any other gets the
    // script's answer.
    if (m.text != texto_)
        return guion;
    // This is scheduled before the box shows, so it runs inside the box's modal loop. It waits
    // until the box is modal, active in Qt and holds the X keyboard focus, and only then hands it
    // to alvercaja_.
    QTimer::singleShot(0, [this] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* caja = static_cast<QMessageBox*>(QApplication::activeModalWidget());
        QTRY_COMPARE(QApplication::activeWindow(), caja);
        QTRY_COMPARE(ventanaconteclas(), caja);
        alvercaja_(*caja);
    });
    // The answer given on the real box is the one returned, not the script's.
    return qt_->message(m);
}

std::optional<QString> CajaReal::input(const tav::dialogs::InputRequest& r) {
    return guion_.input(r);
}

QString CajaReal::openFile(const tav::dialogs::FileRequest& r) {
    return guion_.openFile(r);
}

QString CajaReal::saveFile(const tav::dialogs::FileRequest& r) {
    return guion_.saveFile(r);
}

QString CajaReal::chooseFolder(const tav::dialogs::FileRequest& r) {
    return guion_.chooseFolder(r);
}

std::optional<tav::dialogs::PrintTarget> CajaReal::choosePrinter(const tav::dialogs::PrintJob& j) {
    return guion_.choosePrinter(j);
}

std::optional<tav::dialogs::PrintTarget> CajaReal::defaultPrinter(const tav::dialogs::PrintJob& j) {
    return guion_.defaultPrinter(j);
}

} // namespace tavtest
