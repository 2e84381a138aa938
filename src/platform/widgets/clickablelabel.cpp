/*
 * Turns a left press and a left release, both inside an enabled widget, into one clicked signal;
 * pressed_ carries the press over to the release, and the frame also needs both to fall on its
 * bare area rather than on a child.
 */
#include "platform/widgets/clickablelabel.h"

#include <QMouseEvent>

namespace tav::widgets {

namespace {

bool leftInside(const QWidget* w, const QMouseEvent* e) {
    return e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
}

} // namespace

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = isEnabled() && leftInside(this, event);
    event->setAccepted(pressed_);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && isEnabled() && leftInside(this, event);
    // Cleared on every release, so a later release without a press of its own never clicks.
    pressed_ = false;
    event->setAccepted(click);
    if (click)
        emit clicked();
}

void ClickableFrame::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    pressed_ = isEnabled() && leftInside(this, event) && !childAt(p);
    event->setAccepted(pressed_);
}

void ClickableFrame::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && isEnabled() && leftInside(this, event) && !childAt(event->position().toPoint());
    pressed_ = false;
    event->setAccepted(click);
    if (click)
        emit clicked();
}

} // namespace tav::widgets
