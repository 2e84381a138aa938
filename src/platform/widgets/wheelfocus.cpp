#include "platform/widgets/wheelfocus.h"

#include "platform/forms/appfilter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace tav::widgets {

namespace {

// A control whose value the wheel steps: a combo box, or a spin box (a number box).
bool stepsOnWheel(const QObject* o) {
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

bool holdsFocus(const QWidget* control) {
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

class WheelOnlyWhenFocused : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Polish:
            // Qt hands the focus to a control with Qt::WheelFocus before any filter sees the wheel,
            // so no control keeps that policy; it still takes the focus from a click and from Tab.
            if (auto* w = qobject_cast<QWidget*>(o);
                w && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        case QEvent::Wheel:
            if (!stepsOnWheel(o) || holdsFocus(static_cast<QWidget*>(o)))
                return false;
            // Ignored, the wheel goes on to the control's parent, as over a plain label.
            e->ignore();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void installWheelOnlyWhenFocused() {
    tav::forms::installApplicationFilter<WheelOnlyWhenFocused>();
}

} // namespace tav::widgets
