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

#include <functional>
#include <optional>

namespace tav::widgets {

namespace {

// A box as the clerk types in it.
struct Box {
    QWidget* widget = nullptr;
    bool typed = false; ///< its value is typed (a combo box to choose from is not)
    bool readOnly = false;
    std::function<void()> select; ///< selects its whole value, so that the next key replaces it
    bool lines = false;           ///< a text of several lines, which Tab into it does not select

    bool takesTyping() const { return typed && !readOnly && widget->isVisible() && widget->isEnabled(); }
};

// Selects the whole text of `line` with the caret at its start: a text wider than the box shows from
// its beginning.
void selectWhole(QLineEdit* line) {
    line->end(false);
    line->home(true);
}

// `widget` as a box, by its kind; nothing for a widget typed through its owner (the line edit of a spin
// box or a combo box, a grid's view) or one that is no box (a button, a list, a label).
std::optional<Box> asBox(QWidget* widget) {
    if (auto* own = dynamic_cast<ReplacesOnTyping*>(widget)) {
        // A date box is a line edit, read-only when it shows a stored date.
        const auto* line = qobject_cast<QLineEdit*>(widget);
        return Box{widget, own->typed(), line && line->isReadOnly(), [own] { own->replaceOnTyping(); }};
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // One whose text cannot be typed is chosen from, and takes the focus for that.
        QLineEdit* line = combo->lineEdit();
        if (!combo->isEditable() || !line || line->isReadOnly())
            return Box{widget, false, false, {}};
        return Box{widget, true, false, [line] { selectWhole(line); }};
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        QWidget* owner = line->parentWidget();
        if (owner && (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner)))
            return std::nullopt;
        return Box{widget, true, line->isReadOnly(), [line] { selectWhole(line); }};
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return Box{widget, true, spin->isReadOnly(), [spin] { spin->selectAll(); }};
    if (auto* text = qobject_cast<QTextEdit*>(widget))
        return Box{widget, true, text->isReadOnly(), [text] { text->selectAll(); }, true};
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return Box{widget, true, plain->isReadOnly(), [plain] { plain->selectAll(); }, true};
    return std::nullopt;
}

// The box the keys reach through `widget`: itself, or the box holding it (a grid holding its view).
std::optional<Box> boxAt(QWidget* widget) {
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (std::optional<Box> found = asBox(w))
            return found;
    return std::nullopt;
}

// The last box that got the focus while it took typing (never a read-only one); one for the program, as
// the keys go to one window at a time.
QPointer<QWidget>& lastBox() {
    static QPointer<QWidget> box;
    return box;
}

} // namespace

bool pressedButton(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && !button->isCheckable();
}

void followTyping() {
    static bool following = false;
    if (following || !qApp)
        return;
    following = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // A read-only box (a stored date, a patient chosen by a search) takes no typing to go back to.
        if (const std::optional<Box> found = boxAt(now); found && found->takesTyping())
            lastBox() = found->widget;
    });
}

void backToTyping(QWidget* window) {
    if (!window)
        return;
    window = window->window();
    QWidget* focus = window->focusWidget();
    std::optional<Box> found = boxAt(focus);
    if (!found || !found->takesTyping()) {
        // A list, a check box or a read-only box keeps the keys: only a pressed button, or nothing, hands
        // them back.
        if (focus && !pressedButton(focus))
            return;
        QWidget* last = lastBox();
        if (!last || last->window() != window ||
            (focus && forms::frameAround(last) != forms::frameAround(focus)))
            return;
        found = boxAt(last);
        if (!found || !found->takesTyping())
            return;
        // The program's own move: a date box then selects its whole date, a grid keeps its cell.
        last->setFocus(Qt::OtherFocusReason);
    }
    found->select();
}

bool takesTyping(QWidget* widget) {
    const std::optional<Box> found = boxAt(widget);
    return found && found->takesTyping();
}

void selectForTyping(QWidget* widget) {
    if (const std::optional<Box> found = boxAt(widget); found && found->takesTyping() && !found->lines)
        found->select();
}

bool backToBox(QWidget* box) {
    if (!box)
        return false;
    const Box found = boxAt(box).value_or(Box{box, false, false, {}});
    QWidget* target = found.widget;
    if (!target->isVisible() || !target->isEnabled() || target->focusPolicy() == Qt::NoFocus)
        return false;
    if (!target->isActiveWindow())
        target->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    if (found.takesTyping())
        found.select();
    return true;
}

} // namespace tav::widgets
