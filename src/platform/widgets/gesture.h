#pragma once

#include <QPointF>
#include <QtGlobal>

class QMouseEvent;

namespace tav::widgets {

/// The presses of the left button on one box that make one gesture of the hand: a press, and the
/// presses of a double or triple click that follow it (each within the double-click interval of the
/// one before, near where the gesture began), with what the mouse does while the button is held. The
/// box lets the first press decide where its caret or selection goes; the presses that follow, and a
/// drag, change nothing of that. The presses are told apart by the times the window system gives
/// them, as Qt tells a double click: the second press may come as a press, as a double click, or as
/// both.
class Gesture {
public:
    /// For a press or a double click of the left button: whether it follows the gesture begun by an
    /// earlier press. A double click always follows one; any other press begins a gesture of its own.
    bool follows(const QMouseEvent& e);
    /// The left button was released: moves are no drag of the gesture any more.
    void released() { held_ = false; }
    /// Whether the left button of the gesture is held: a move then drags.
    bool held() const { return held_; }
    /// The box lost the focus: the next press begins a gesture of its own.
    void end();

private:
    bool begun_ = false;
    bool held_ = false;
    quint64 last_ = 0; // the time of the gesture's last press
    QPointF where_;    // where its first press came, on the screen
};

} // namespace tav::widgets
