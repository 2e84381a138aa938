#pragma once

#include "platform/widgets/gesture.h"

#include <QLineEdit>

namespace tav::widgets {

/// The first position of `box` that takes a character by its input mask and still shows the mask's
/// blank; -1 when none does (the box is full, or has no mask).
int firstBlank(const QLineEdit& box);

/// A text box with an input mask (QLineEdit::setInputMask(), such as "9999-9999-99999;_") that is
/// typed from its first blank: its caret never stands on a blank past the first one. A click into it
/// while it does not have the focus puts the caret at the first position still showing the blank (the
/// first position when the box is empty), wherever the click landed, so the characters typed next
/// fill it in order. A click into it while it has the focus puts the caret where clicked only on a
/// position already typed, to mend that character; on a blank, at the first blank. A double or
/// triple click is the click of its first press: the presses after it, and the tremor of a held
/// button, move nothing. Tab, and any other way in by the keys or by the program, puts the caret at
/// the first blank. A box with no blank left keeps the caret where Qt puts it.
class MaskedBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedBox(QWidget* parent = nullptr) : QLineEdit(parent) {}

    /// The box's first blank (widgets::firstBlank()).
    int firstBlank() const { return widgets::firstBlank(*this); }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Whether the caret at `position` stands before a character typed (past any separator).
    bool typedAt(int position) const;

    bool clickFocus_ = false; // the focus came with a press that has not reached the box yet
    bool holding_ = false;    // the press held put the caret itself: the hand's tremor selects nothing
    Gesture gesture_;
};

} // namespace tav::widgets
