#pragma once

#include <QLineEdit>

namespace tav::widgets {

/// A text box with an input mask (QLineEdit::setInputMask(), such as "9999-9999-99999;_") that is
/// typed from its first blank. A click into it while it does not have the focus puts the caret at
/// the first position still showing the blank (the first position when the box is empty), wherever
/// the click landed, so the characters typed next fill it in order; a box with no blank left keeps
/// the caret where clicked. A click into it while it has the focus puts the caret where clicked, to
/// mend one character. Other ways into the box are Qt's own.
class MaskedBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedBox(QWidget* parent = nullptr) : QLineEdit(parent) {}

    /// The first position that takes a character and still shows the mask's blank; -1 when none
    /// does (the box is full, or has no mask).
    int firstBlank() const;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool clickFocus_ = false; // the focus came with a press that has not reached the box yet
    bool holding_ = false;    // that press is held: the hand's tremor selects nothing
};

} // namespace tav::widgets
