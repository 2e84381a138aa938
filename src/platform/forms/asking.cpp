#include "platform/forms/form.h"
#include "platform/forms/forminternal.h"
#include "platform/forms/placement.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

// Which window asks: the frame a message stands over.

namespace tav::forms {

using namespace internal;

namespace {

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
    const auto ventanas = childHost()->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = ventanas.rbegin(); it != ventanas.rend(); ++it)
        if ((*it)->isVisible() && !isStripFrame(*it))
            return *it;
    return nullptr;
}

// Who asks for the frame `frame`: the main window as a whole asks over its working area (never over
// its menu bar and panel), a strip over the child window worked in before it took the focus.
QWidget* askingFrame(QWidget* frame) {
    if (!frame || !childHost())
        return frame;
    QWidget* sobre = frame;
    if (isStripFrame(frame))
        sobre = lastWorkedChild();
    if (!sobre || sobre == childHost()->window())
        sobre = workingArea();
    return sobre ? sobre : frame;
}

} // namespace

QWidget* frameAround(const QWidget* control) {
    for (QWidget* w = const_cast<QWidget*>(control); w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

QWidget* workingArea() {
    QWidget* zona = childHost() ? childHost()->viewport() : nullptr;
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
    for (auto it = callers().rbegin(); !ventana && it != callers().rend(); ++it) {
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

} // namespace tav::forms
