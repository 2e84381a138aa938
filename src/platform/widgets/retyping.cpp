#include "platform/widgets/retyping.h"

#include "platform/forms/form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace tav::widgets {

namespace {

// The box a user types a value in that holds `widget` (a combo box's line edit, a grid's view), or none.
QWidget* typingBox(QWidget* widget) {
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (dynamic_cast<ReplacesOnTyping*>(w))
            return w;
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->isEditable() ? combo : nullptr;
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // A line edit inside a spin box or a combo box is typed through its owner.
            QWidget* owner = line->parentWidget();
            if (owner && (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner)))
                continue;
            return line;
        }
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w))
            return w;
        if (qobject_cast<QAbstractItemView*>(w))
            continue; // a grid's view: its grid, above it, may take typing
    }
    return nullptr;
}

bool takesTyping(QWidget* box) {
    if (!box || !box->isVisible() || !box->isEnabled())
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return !line->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        return !spin->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(box))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return !plain->isReadOnly();
    return true;
}

void selectValue(QWidget* box) {
    if (auto* own = dynamic_cast<ReplacesOnTyping*>(box))
        own->replaceOnTyping();
    else if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(box))
        text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->selectAll();
}

// The box typed in last; one for the program, as the keys go to one window at a time.
QPointer<QWidget>& lastTyped() {
    static QPointer<QWidget> box;
    return box;
}

} // namespace

void followTyping() {
    static bool following = false;
    if (following || !qApp)
        return;
    following = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (QWidget* box = typingBox(now))
            lastTyped() = box;
    });
}

void backToTyping(QWidget* window) {
    if (!window)
        return;
    window = window->window();
    QWidget* focus = window->focusWidget();
    QWidget* box = typingBox(focus);
    if (!takesTyping(box)) {
        // Only from a button (the one pressed) or from nowhere: a list or a check box keeps the keys.
        if (focus && !qobject_cast<QAbstractButton*>(focus))
            return;
        box = lastTyped();
        if (!takesTyping(box) || box->window() != window ||
            (focus && forms::frameAround(box) != forms::frameAround(focus)))
            return;
        // The program's own move: a date box then selects its whole date, a grid keeps its cell.
        box->setFocus(Qt::OtherFocusReason);
    }
    selectValue(box);
}

void backToBox(QWidget* box) {
    if (!box)
        return;
    QWidget* typed = typingBox(box);
    if (!typed)
        typed = box;
    if (!takesTyping(typed))
        return;
    if (!typed->isActiveWindow())
        typed->activateWindow();
    typed->setFocus(Qt::OtherFocusReason);
    selectValue(typed);
}

} // namespace tav::widgets
