#include "platform/widgets/maskedbox.h"

#include <QFocusEvent>
#include <QList>
#include <QMouseEvent>

#include <utility>

namespace tav::widgets {

namespace {

// For each position of the text, whether the mask takes a character there (not a separator), read
// as QLineEdit reads it: case marks and brackets take no position, "\" makes the next one a
// separator, and what follows the first ";" is the blank.
QList<bool> inputPositions(const QString& mask) {
    static const QString kInput = QStringLiteral("AaNnXx90DdHhBb#");
    static const QString kNoPosition = QStringLiteral("<>!{}[]");
    QList<bool> positions;
    bool escaped = false;
    for (const QChar c : QStringView(mask).left(mask.indexOf(QLatin1Char(';')))) {
        if (escaped) {
            positions << false;
            escaped = false;
        } else if (c == QLatin1Char('\\')) {
            escaped = true;
        } else if (!kNoPosition.contains(c)) {
            positions << kInput.contains(c);
        }
    }
    return positions;
}

} // namespace

int MaskedBox::firstBlank() const {
    const QString mask = inputMask();
    const qsizetype separator = mask.indexOf(QLatin1Char(';'));
    if (separator < 0)
        return -1;
    const QChar blank = separator + 1 < mask.size() ? mask.at(separator + 1) : QLatin1Char(' ');
    const QList<bool> positions = inputPositions(mask);
    const QString shown = displayText();
    for (int i = 0; i < positions.size() && i < shown.size(); ++i) {
        if (positions[i] && shown.at(i) == blank)
            return i;
    }
    return -1;
}

void MaskedBox::focusInEvent(QFocusEvent* e) {
    // Qt gives the focus on a press before the press reaches the box: the press then places the
    // caret where it landed, past the blanks of an empty box.
    clickFocus_ = e->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(e);
}

void MaskedBox::focusOutEvent(QFocusEvent* e) {
    clickFocus_ = false;
    holding_ = false;
    QLineEdit::focusOutEvent(e);
}

void MaskedBox::mousePressEvent(QMouseEvent* e) {
    const bool first = std::exchange(clickFocus_, false);
    holding_ = false;
    QLineEdit::mousePressEvent(e);
    if (!first)
        return;
    if (const int blank = firstBlank(); blank >= 0) {
        setCursorPosition(blank);
        holding_ = e->button() == Qt::LeftButton;
    }
}

void MaskedBox::mouseMoveEvent(QMouseEvent* e) {
    if (holding_)
        return;
    QLineEdit::mouseMoveEvent(e);
}

void MaskedBox::mouseReleaseEvent(QMouseEvent* e) {
    holding_ = false;
    QLineEdit::mouseReleaseEvent(e);
}

} // namespace tav::widgets
