#include "platform/forms/placement.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tav::forms {

namespace {

QMargins ownMargins(const QWidget& w) {
    // The window system's own answer: QWidget keeps the frame it read at the window's last move or
    // resize, none for a window the window manager framed afterwards. A frame being built reads as
    // none at the top and some on another side: not known yet.
    if (const QWindow* ventana = w.windowHandle(); ventana && w.isVisible()) {
        const QMargins m = ventana->frameMargins();
        const bool entero = m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m.top() >= m.left() &&
                            m.top() >= m.right() && m.top() >= m.bottom();
        return entero ? m : QMargins();
    }
    const QRect marco = w.frameGeometry();
    const QRect cliente = w.geometry();
    return {cliente.left() - marco.left(), cliente.top() - marco.top(), marco.right() - cliente.right(),
            marco.bottom() - cliente.bottom()};
}

bool frameless(const QWidget& w) {
    return w.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The size show() gives a window, without marking it as sized: a window never sized takes its
// layout's size; one sized grows to its layout's minimum, as its layout makes it grow as it shows.
void takeLayoutSize(QWidget& window) {
    if (window.testAttribute(Qt::WA_Resized)) {
        if (QLayout* disposicion = window.layout())
            disposicion->activate();
        return;
    }
    window.adjustSize();
    window.setAttribute(Qt::WA_Resized, false);
}

// The frame of `window` as it stands, or will stand once the window manager has drawn it.
QRect frameOf(const QWidget& window, const QMargins& marco) {
    const QWindow* ventana = window.windowHandle();
    if (window.isVisible() && ventana && !ownMargins(window).isNull())
        return ventana->frameGeometry();
    // A window not framed yet stands where its frame will: move() placed the frame.
    return QRect(window.pos(), window.size().grownBy(marco));
}

// The part of the widget `control` that its window shows on the screen: its own rectangle, clipped
// by those of the widgets holding it (a child window partly scrolled out of the main window's area).
QRect shownPart(const QWidget& control) {
    QRect visto(control.mapToGlobal(QPoint(0, 0)), control.size());
    for (const QWidget* w = control.parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        visto &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return visto.isEmpty() ? QRect(control.mapToGlobal(QPoint(0, 0)), control.size()) : visto;
}

// The frame the window system draws around the top-level window `window`: its own once known, else
// that of `reference` (a window of the program already shown, whose frame is drawn the same way),
// else that of another window of the program on the screen, else the last frame seen around a
// window of the program, else none. A frameless window has none.
QMargins frameMargins(const QWidget& window, const QWidget* reference = nullptr) {
    // The window manager draws every framed window of the program alike: a frame seen once stands
    // for one not known yet (a window not mapped, its manager not answered yet).
    static QMargins ultimo;
    if (frameless(window))
        return {};
    QMargins marco = ownMargins(window);
    if (marco.isNull() && reference && reference->isVisible() && !frameless(*reference->window()))
        marco = ownMargins(*reference->window());
    // Else any framed window of the program on the screen (a reference without a frame of its own).
    const auto ventanas = QApplication::topLevelWidgets();
    for (auto it = ventanas.begin(); marco.isNull() && it != ventanas.end(); ++it)
        if (*it != &window && (*it)->isVisible() && !frameless(**it))
            marco = ownMargins(**it);
    if (marco.isNull())
        return ultimo;
    ultimo = marco;
    return marco;
}

// The frame of `window` on the screen, or where it will stand (see frameOf()).
QRect frameRect(const QWidget& window) {
    return frameOf(window, frameMargins(window));
}

// `marco` moved the least to lie inside `area`; its top left stays in when it is larger.
QRect inside(QRect marco, const QRect& area) {
    marco.moveRight(std::min(marco.right(), area.right()));
    marco.moveBottom(std::min(marco.bottom(), area.bottom()));
    marco.moveLeft(std::max(marco.left(), area.left()));
    marco.moveTop(std::max(marco.top(), area.top()));
    return marco;
}

// Shrinks `window` so that its frame fits `area`, as far as its minimum size lets it.
void shrinkTo(QWidget& window, const QRect& area, const QMargins& marco) {
    const QSize libre = area.size().shrunkBy(marco);
    const QSize tamano = window.size();
    if (tamano.width() <= libre.width() && tamano.height() <= libre.height())
        return;
    const QSize minimo = window.minimumSize().expandedTo(window.minimumSizeHint());
    window.resize(tamano.boundedTo(libre).expandedTo(minimo));
}

// `window` made `ancho` wide: a window of fixed width stays fixed at it.
void setWidth(QWidget& window, int ancho) {
    if (window.minimumWidth() == window.maximumWidth()) {
        window.setFixedWidth(ancho);
        return;
    }
    if (window.maximumWidth() < ancho)
        window.setMaximumWidth(ancho);
    if (window.minimumWidth() > ancho)
        window.setMinimumWidth(ancho);
    window.resize(ancho, window.height());
}

// Room a title bar takes beside its text: the window's icon, the minimize, maximize and close
// buttons, the gaps between them and the frame's borders.
constexpr int kBotonesDelMarco = 128;

} // namespace

int titleWidth(const QString& title) {
    if (title.isEmpty())
        return 0;
    // Looking the title font up costs more than opening a small window: once per program.
    // Kept to the program's end, never destroyed after the application that made it.
    static const QFontMetrics* metricas = [] {
        QFont fuente = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        fuente.setBold(true);
        return new QFontMetrics(fuente);
    }();
    return metricas->horizontalAdvance(title) + kBotonesDelMarco;
}

int menuBarWidth(const QWidget& window) {
    const QLayout* disposicion = window.layout();
    const auto* barra = disposicion ? qobject_cast<const QMenuBar*>(disposicion->menuBar()) : nullptr;
    if (!barra || barra->isHidden())
        return 0;
    // The layout gives the bar the window's contents width; the bar's hint holds each visible
    // menu's title whole.
    return barra->sizeHint().width() + window.width() - window.contentsRect().width();
}

int neededWidth(const QWidget& window, const QMargins& marco) {
    return std::max(titleWidth(window.windowTitle()), menuBarWidth(window) + marco.left() + marco.right());
}

void fitWidth(QWidget& window, const QMargins& marco) {
    const int bordes = marco.left() + marco.right();
    const QRect area = availableArea(window.screen());
    const int ancho = std::min(neededWidth(window, marco), area.width()) - bordes;
    if (ancho <= window.width())
        return;
    setWidth(window, ancho);
}

int boxWidth(const QWidget& box, const QWidget* reference) {
    const QMargins marco = frameMargins(box, reference);
    const QRect area = availableArea(reference ? reference->screen() : box.screen());
    const int ancho = titleWidth(box.windowTitle());
    return ancho > 0 ? std::min(ancho, area.width()) - marco.left() - marco.right() : 0;
}

QRect availableArea(const QScreen* screen) {
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

namespace {

// Moves `window` so that its frame, `marco` around it, stands centred on `centro`, inside `area`.
void centreAt(QWidget& window, QPoint centro, const QRect& area, const QMargins& marco) {
    QRect donde(QPoint(0, 0), window.size().grownBy(marco));
    donde.moveCenter(centro);
    donde = inside(donde, area);
    // move() places the frame of a window not made yet; a window made already (one being shown)
    // whose frame is not drawn yet moves its client area there, the frame then drawn above it.
    if (window.testAttribute(Qt::WA_WState_Created) && ownMargins(window).isNull())
        window.move(donde.topLeft() + QPoint(marco.left(), marco.top()));
    else
        window.move(donde.topLeft());
}

// The caller `caller` stands for when `window` opens over it: its window, shown, other than `window`.
const QWidget* shownCaller(const QWidget& window, const QWidget* caller) {
    if (caller)
        caller = caller->window();
    return caller == &window || (caller && !caller->isVisible()) ? nullptr : caller;
}

// The point the frame of `window` stands centred on as it opens over `caller` (see centreOver()).
QPoint centreFor(const QWidget& window, const QWidget* caller) {
    // A child window inside its window (one of the main window's area) is what the caller sees.
    const QWidget* sobre = caller && !caller->isWindow() && caller->isVisible() ? caller : nullptr;
    caller = shownCaller(window, caller);
    if (!caller)
        return availableArea(window.screen()).center();
    return sobre ? shownPart(*sobre).center() : frameRect(*caller).center();
}

// The size `window`, not shown yet, shows with once placeOver() has placed it in `area`, `marco`
// around it: its layout's size or the size it was given, grown to its layout's minimum and widened
// to its title, then shrunk to the area as far as its minimum lets it.
QSize sizeToShow(const QWidget& window, const QMargins& marco, const QRect& area) {
    const QSize hint = window.sizeHint();
    const QSize minimo =
        window.minimumSize().expandedTo(window.minimumSizeHint()).boundedTo(window.maximumSize());
    QSize tamano = window.testAttribute(Qt::WA_Resized) || !hint.isValid() ? window.size() : hint;
    tamano = tamano.expandedTo(minimo).boundedTo(window.maximumSize());
    const int bordes = marco.left() + marco.right();
    tamano.setWidth(std::max(tamano.width(), std::min(neededWidth(window, marco), area.width()) - bordes));
    const QSize libre = area.size().shrunkBy(marco);
    if (tamano.width() > libre.width() || tamano.height() > libre.height())
        tamano = tamano.boundedTo(libre).expandedTo(minimo);
    return tamano;
}

} // namespace

void centreOver(QWidget& window, const QWidget* caller) {
    const QWidget* sobre = shownCaller(window, caller);
    const QRect area = availableArea(sobre ? sobre->screen() : window.screen());
    centreAt(window, centreFor(window, caller), area, frameMargins(window, sobre));
}

void centreOn(QWidget& window, const QRect& place, const QWidget* reference) {
    if (reference && !reference->isVisible())
        reference = nullptr;
    const QScreen* pantalla = QGuiApplication::screenAt(place.center());
    const QRect area = availableArea(pantalla ? pantalla : window.screen());
    centreAt(window, place.center(), area, frameMargins(window, reference));
}

QRect frameToBe(const QWidget& window, const QWidget* caller) {
    const QWidget* sobre = shownCaller(window, caller);
    const QMargins marco = frameMargins(window, sobre);
    const QRect area = availableArea(sobre ? sobre->screen() : window.screen());
    const QSize tamano = sizeToShow(window, marco, area);
    if (window.testAttribute(Qt::WA_Moved))
        return QRect(window.pos(), tamano.grownBy(marco));
    QRect donde(QPoint(0, 0), tamano.grownBy(marco));
    donde.moveCenter(centreFor(window, caller));
    return inside(donde, area);
}

void placeOver(QWidget& window, const QWidget* caller) {
    caller = shownCaller(window, caller);
    takeLayoutSize(window);
    const QRect area = availableArea(caller ? caller->screen() : window.screen());
    const QMargins marco = frameMargins(window, caller);
    fitWidth(window, marco);
    shrinkTo(window, area, marco);
    centreOver(window, caller);
}

void keepInside(QWidget& window, const QWidget* reference) {
    takeLayoutSize(window);
    const QRect area = availableArea(window.screen());
    const QMargins marco = frameMargins(window, reference);
    fitWidth(window, marco);
    shrinkTo(window, area, marco);
    const QRect ahora = frameOf(window, marco);
    const QRect luego = inside(ahora, area);
    if (luego != ahora)
        window.move(window.pos() + (luego.topLeft() - ahora.topLeft()));
}

} // namespace tav::forms
