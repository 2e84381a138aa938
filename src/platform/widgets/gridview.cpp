/*
 * Implements GridView, which turns its own mouse events and the header entry points
 * (headerPressed, released, doubleClickTaken) into the grid's cellPressed, cellDragged, emitClick
 * and emitDblClick calls. Both paths share pressed_ and skipRelease_, so each held press clicks at
 * most once and the release ending a double click clicks not at all. clicking_ and still_ keep
 * scrollTo from moving the view. Resizes and scheduleFit queue fitRoom, which measures through the
 * grid, shares out spare viewport width and calls roomChanged only when the shares change.
 */
#include "platform/widgets/gridview.h"

#include "platform/forms/form.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace tav::widgets {

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (clicking_ || still_)
        return;
    const QScopedValueRollback<bool> steering(steering_, true);
    QTableView::scrollTo(index, hint);
}

void GridView::scheduleFit() {
    // std::exchange sets the flag and returns its old value, so every call before the queued run
    // shares that one run.
    if (std::exchange(fitQueued_, true))
        return;
    // Measuring reads rows, which can fail on the database: no failure may cross the event loop.
    QMetaObject::invokeMethod(this, forms::guarded([this] {
                                  // Cleared before fitRoom, so a scheduleFit reached from inside
                                  // the fit queues a fresh run.
                                  fitQueued_ = false;
                                  fitRoom();
                              }),
                              Qt::QueuedConnection);
}

void GridView::fitRoom() {
    QList<int> widths;
    QList<int> lacks;
    measureRoom(widths, lacks);
    measured(widths, lacks);
    // All zeros when the columns take no room, so a grid that stops taking room gives its extra
    // width back.
    QList<int> room(widths.size(), 0);
    if (takesRoom())
        room = spareRoom(widths, lacks);
    if (room == room_)
        return;
    room_ = room;
    roomChanged();
}

QList<int> GridView::spareRoom(const QList<int>& widths, const QList<int>& lacks) const {
    QList<int> room(widths.size(), 0);
    qint64 used = 0;
    qint64 lacking = 0;
    for (int c = 0; c < widths.size(); ++c) {
        used += widths[c];
        if (widths[c] > 0)
            lacking += std::max(lacks.value(c), 0);
    }
    const qint64 spare = viewport()->width() - used;
    // Example: viewport 500, widths 300 and 100, lacks 150 and 50: spare 100 < lacking 200, so
    // room is 75 and 25. With spare 250, each gets its whole lack. qint64 keeps lack * spare from
    // overflowing.
    if (spare <= 0 || lacking == 0)
        return room;
    for (int c = 0; c < widths.size(); ++c) {
        const qint64 lack = widths[c] > 0 ? std::max(lacks.value(c), 0) : 0;
        room[c] = int(lacking <= spare ? lack : lack * spare / lacking);
    }
    return room;
}

void GridView::headerPressed(bool onSection) {
    pressed_ = onSection;
    skipRelease_ = false;
    setFocus(Qt::MouseFocusReason);
}

void GridView::released() {
    // A release with no press held (one outside any cell, or a repeated release) does nothing.
    if (!std::exchange(pressed_, false))
        return;
    if (!std::exchange(skipRelease_, false))
        emitClick();
    pressEnded();
}

void GridView::doubleClickTaken() {
    pressed_ = true;
    skipRelease_ = true;
    emitDblClick();
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QScopedValueRollback<bool> still(clicking_, true);
    setFocus(Qt::MouseFocusReason);
    skipRelease_ = false;
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press outside any cell leaves pressed_ false, so its drag and release do nothing.
    pressed_ = index.isValid();
    under_ = index;
    if (pressed_)
        cellPressed(index, event->modifiers() & Qt::ShiftModifier);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton))
        return;
    // A hand that moves inside the pressed cell drags nothing: the list keeps still.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index != under_) {
        under_ = index;
        cellDragged(index);
    }
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        released();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QScopedValueRollback<bool> still(clicking_, true);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    // The cell is made current before dblClick is emitted, and doubleClickTaken keeps the closing
    // release from clicking.
    cellPressed(index, false);
    doubleClickTaken();
}

void GridView::keyPressEvent(QKeyEvent* event) {
    takeKey(event);
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    scheduleFit();
}

} // namespace tav::widgets
