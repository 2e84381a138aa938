#include "platform/forms/doubleclick.h"

#include "platform/forms/appfilter.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace tav::forms {

namespace {

// The window a press at `pos` of the top-level window `window` goes to: the open popup (Qt hands it
// every press while it is open), else the child window of the main window's area under the press,
// else the top-level window itself.
QObject* windowOfPress(QWindow* window, QPoint pos) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            top = w;
    if (!top)
        return window;
    for (QWidget* w = top->childAt(pos); w && w != top; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    return top;
}

// Sees the mouse as the window system hands it to the top-level windows, before Qt chooses the
// control under it: a control cannot tell that the press it gets ends a gesture begun elsewhere.
class DoubleClickInOneWindow : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Hide:
            if (o == first_.window)
                first_.hidden = true;
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            if (!o->isWindowType())
                return false;
            return mouse(static_cast<QWindow*>(o), static_cast<QMouseEvent*>(e));
        default:
            return false;
        }
    }

private:
    struct FirstPress {
        QPointer<QObject> window;
        bool hidden = false;
        Qt::MouseButton button = Qt::NoButton;
        quint64 time = 0;
        QPointF where; // on the screen
    };

    // True when the event is dropped.
    bool mouse(QWindow* window, QMouseEvent* me) {
        if (me->type() == QEvent::MouseButtonPress) {
            // Qt marks a press it pairs with the press before, and follows it with the double click;
            // no control has seen either yet. Qt forgets the first press once the mouse strays
            // between the two: a press near the first one in time and place ends the gesture all the
            // same, and goes nowhere but where the gesture began.
            const bool paired = me->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
            if (paired || nearFirst(me)) {
                dropping_ = dropping_ || !sameWindow(window, me);
                if (paired || dropping_)
                    return dropping_;
            }
            first_ = {windowOfPress(window, me->position().toPoint()), false, me->button(), me->timestamp(),
                      me->globalPosition()};
            dropping_ = false;
            return false;
        }
        if (!dropping_)
            return false;
        if (me->buttons() == Qt::NoButton)
            dropping_ = false;
        return me->type() != QEvent::MouseMove || me->buttons() != Qt::NoButton;
    }

    // Whether the press `me` comes with the first press's button within the double-click interval.
    bool soonAfterFirst(const QMouseEvent* me) const {
        const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        return first_.button == me->button() && me->timestamp() - first_.time < interval;
    }

    // Whether the press `me` is the second of a double click by its time, button and place alone.
    bool nearFirst(const QMouseEvent* me) const {
        const qreal distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        const QPointF d = me->globalPosition() - first_.where;
        return soonAfterFirst(me) && qAbs(d.x()) <= distance && qAbs(d.y()) <= distance;
    }

    // Whether the paired press `me` goes where its first press went, that window shown all along: a
    // window shown since (opened by the first click, or hidden and shown again) is another one.
    bool sameWindow(QWindow* window, const QMouseEvent* me) const {
        return first_.window && !first_.hidden && soonAfterFirst(me) &&
               windowOfPress(window, me->position().toPoint()) == first_.window;
    }

    FirstPress first_;
    bool dropping_ = false; // a paired press was dropped and a button is still down
};

} // namespace

void installDoubleClickInOneWindow() {
    installApplicationFilter<DoubleClickInOneWindow>();
}

} // namespace tav::forms
