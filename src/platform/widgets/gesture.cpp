#include "platform/widgets/gesture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace tav::widgets {

bool Gesture::follows(const QMouseEvent& e) {
    const quint64 when = e.timestamp();
    const QPointF where = e.globalPosition();
    // A press with no time (one a program made up) is never taken for the second of a double click.
    const bool follows = e.type() == QEvent::MouseButtonDblClick ||
                         (begun_ && when != 0 && when >= last_ &&
                          when - last_ < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
                          (where - where_).manhattanLength() < QApplication::startDragDistance());
    if (!follows || !begun_)
        where_ = where;
    begun_ = true;
    held_ = true;
    last_ = when;
    return follows;
}

void Gesture::end() {
    begun_ = false;
    held_ = false;
}

} // namespace tav::widgets
