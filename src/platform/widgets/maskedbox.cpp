#include "platform/widgets/maskedbox.h"

#include <QFocusEvent>
#include <QList>
#include <QMouseEvent>

#include <algorithm>
#include <optional>
#include <utility>

namespace tav::widgets {

namespace {

// A box's input mask as its positions read: for each position of the text, whether the mask takes a
// character there (not a separator), and the blank an untyped position shows.
struct Mask {
    QList<bool> input;
    QChar blank;
};

// Reads `mask` as QLineEdit reads it: case marks and brackets take no position, "\" makes the next one
// a separator, and what follows the first ";" is the blank, a space when none is named (QLineEdit
// names none then). Nothing for an empty mask (no mask).
std::optional<Mask> readMask(const QString& mask) {
    static const QString kInput = QStringLiteral("AaNnXx90DdHhBb#");
    static const QString kNoPosition = QStringLiteral("<>!{}[]");
    if (mask.isEmpty())
        return std::nullopt;
    const qsizetype separator = mask.indexOf(QLatin1Char(';'));
    Mask out;
    out.blank = separator >= 0 && separator + 1 < mask.size() ? mask.at(separator + 1) : QLatin1Char(' ');
    bool escaped = false;
    for (const QChar c : QStringView(mask).left(separator)) {
        if (escaped) {
            out.input << false;
            escaped = false;
        } else if (c == QLatin1Char('\\')) {
            escaped = true;
        } else if (!kNoPosition.contains(c)) {
            out.input << kInput.contains(c);
        }
    }
    return out;
}

// The first position from `from` on that takes a character; -1 when none does.
int nextInput(const Mask& mask, int from) {
    for (int i = std::max(from, 0); i < mask.input.size(); ++i) {
        if (mask.input[i])
            return i;
    }
    return -1;
}

} // namespace

int firstBlank(const QLineEdit& box) {
    const std::optional<Mask> mask = readMask(box.inputMask());
    if (!mask)
        return -1;
    const QString shown = box.displayText();
    for (int i = nextInput(*mask, 0); i >= 0 && i < shown.size(); i = nextInput(*mask, i + 1)) {
        if (shown.at(i) == mask->blank)
            return i;
    }
    return -1;
}

bool MaskedBox::typedAt(int position) const {
    const std::optional<Mask> mask = readMask(inputMask());
    if (!mask)
        return true;
    const int at = nextInput(*mask, position);
    const QString shown = displayText();
    return at >= 0 && at < shown.size() && shown.at(at) != mask->blank;
}

void MaskedBox::focusInEvent(QFocusEvent* e) {
    // Qt gives the focus on a press before the press reaches the box: the press places the caret.
    clickFocus_ = e->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(e);
    // Any way in but a click puts the caret at the mask's first position still blank, where typing goes
    // on; a box typed whole keeps the caret where Qt's focus put it. The focus back from another window
    // or a popup finds the caret where the clerk left it.
    const bool back = e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    if (clickFocus_ || back)
        return;
    if (const int blank = firstBlank(); blank >= 0)
        setCursorPosition(blank);
}

void MaskedBox::focusOutEvent(QFocusEvent* e) {
    clickFocus_ = false;
    holding_ = false;
    gesture_.end();
    QLineEdit::focusOutEvent(e);
}

void MaskedBox::mousePressEvent(QMouseEvent* e) {
    const bool first = std::exchange(clickFocus_, false);
    holding_ = false;
    const bool left = e->button() == Qt::LeftButton;
    if (left && gesture_.follows(*e)) {
        // The second or third press of a double or triple click: the first one placed the caret.
        holding_ = true;
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
    if (!first && !left)
        return;
    const int blank = firstBlank();
    // The box without the focus is typed from its first blank wherever the click landed; with it, a
    // click mends a character typed, and one on a blank goes on from the first.
    if (blank >= 0 && (first || !typedAt(cursorPosition()))) {
        setCursorPosition(blank);
        holding_ = left;
    }
}

void MaskedBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return QLineEdit::mouseDoubleClickEvent(e);
    // No word selected: the double click is the click of its first press.
    gesture_.follows(*e);
    holding_ = true;
    e->accept();
}

void MaskedBox::mouseMoveEvent(QMouseEvent* e) {
    if (holding_)
        return;
    QLineEdit::mouseMoveEvent(e);
}

void MaskedBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        gesture_.released();
    holding_ = false;
    QLineEdit::mouseReleaseEvent(e);
}

} // namespace tav::widgets
