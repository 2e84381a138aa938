#include "platform/widgets/datetyping.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/appfilter.h"
#include "platform/text/clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWindow>

#include <utility>

namespace tav::widgets {

namespace {

QDateTimeEdit* dateBoxOf(QObject* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    return line ? qobject_cast<QDateTimeEdit*>(line->parentWidget()) : nullptr;
}

QLineEdit* editorOf(const QDateTimeEdit* box) {
    return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// With the caret inside a full section and nothing selected, the box refuses a typed digit (the
// section would grow past its length): selecting the section makes the digit replace it.
void selectSectionAtCaret(QDateTimeEdit* box) {
    const QLineEdit* line = editorOf(box);
    if (line && !line->hasSelectedText() && box->currentSection() != QDateTimeEdit::NoSection)
        box->setSelectedSection(box->currentSection());
}

bool showsNoDate(const QDateTimeEdit* box) {
    return !box->specialValueText().isEmpty() && box->dateTime() == box->minimumDateTime();
}

bool wholeSelected(const QLineEdit* line) {
    return line && line->hasSelectedText() && line->selectedText() == line->text();
}

// The text shown is a whole, possible date within the box's range, or the box's "no date".
bool holdsWholeDate(const QDateTimeEdit* box) {
    const QLineEdit* line = editorOf(box);
    if (!line)
        return true;
    const QString text = line->text();
    if (!box->specialValueText().isEmpty() && text == box->specialValueText())
        return true;
    const QDateTime typed = QDateTime::fromString(text, box->displayFormat());
    return typed.isValid() && typed >= box->minimumDateTime() && typed <= box->maximumDateTime();
}

bool changesValue(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        return (e->modifiers() & Qt::ControlModifier) != 0;
    }
}

QWidget* widgetUnder(QObject* window, const QMouseEvent* e) {
    const auto* handle = qobject_cast<QWindow*>(window);
    if (!handle)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == handle) {
            QWidget* under = top->childAt(e->position().toPoint());
            return under ? under : top;
        }
    }
    return nullptr;
}

// A press on `target` moves the focus there or acts on the window: it takes the focus on a click, or
// it is a button.
bool leavesForIt(const QWidget* target) {
    for (const QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() &&
            ((w->focusPolicy() & Qt::ClickFocus) || qobject_cast<const QAbstractButton*>(w)))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

class DateTyping : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (auto* box = qobject_cast<QDateTimeEdit*>(o); box && !inFocusIn_)
                return focusIn(box, static_cast<QFocusEvent*>(e));
            return false;
        case QEvent::FocusOut:
            if (auto* box = qobject_cast<QDateTimeEdit*>(o))
                return focusOut(box, static_cast<QFocusEvent*>(e));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return press(o, static_cast<QMouseEvent*>(e));
        case QEvent::MouseButtonRelease:
            if (std::exchange(eatRelease_, false))
                return true;
            // The press placed the caret; the release is the click's end, before the editor sees it.
            if (QDateTimeEdit* box = dateBoxOf(o);
                box && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                const bool clickedIn = clickedIn_ == box;
                clickedIn_ = nullptr;
                follow(box);
                if (clickedIn)
                    box->selectAll();
                else
                    selectSectionAtCaret(box);
            }
            return false;
        case QEvent::Wheel:
            if (box_ && (o == box_ || dateBoxOf(o) == box_)) {
                typed_.clear();
                whole_ = false;
            }
            return false;
        case QEvent::Shortcut:
            // A shortcut would act on the window with the date half typed.
            if (QDateTimeEdit* box = leftIncomplete()) {
                refuse(box);
                return true;
            }
            return false;
        case QEvent::KeyPress:
            if (auto* box = qobject_cast<QDateTimeEdit*>(o); box && box == box_)
                return key(box, static_cast<QKeyEvent*>(e));
            return false;
        default:
            return false;
        }
    }

private:
    // The box the next keys go to, and what the last key left: whether it is the first since the box
    // took the focus or was clicked, and the section a digit was typed in (NoSection after any other key).
    QPointer<QDateTimeEdit> box_;
    bool first_ = false;
    QDateTimeEdit::Section digitSection_ = QDateTimeEdit::NoSection;
    // The date the box showed when it took the focus, which Escape brings back.
    QDateTime shown_;
    // The box that took the focus by the click under way, whose release selects the whole date.
    QPointer<QDateTimeEdit> clickedIn_;
    bool inFocusIn_ = false;
    bool refusing_ = false;
    // The digits typed into each section of box_, to tell a date the box changed by itself (31/02
    // becomes 28/02) from the date typed.
    QHash<int, QString> typed_;
    // The date shown was erased whole, to be typed whole.
    bool whole_ = false;
    bool eatPress_ = false;
    bool eatRelease_ = false;

    void follow(QDateTimeEdit* box) {
        box_ = box;
        typed_.clear();
        whole_ = false;
        first_ = true;
        digitSection_ = QDateTimeEdit::NoSection;
    }

    // Every section of the box blank, the caret at the start, to type the date from its beginning.
    void blank(QDateTimeEdit* box) {
        for (int i = box->sectionCount() - 1; i >= 0; --i) {
            box->setCurrentSectionIndex(i);
            box->clear();
        }
        if (QLineEdit* line = editorOf(box))
            line->setCursorPosition(0);
        typed_.clear();
        whole_ = true;
    }

    // The box shows a whole, possible date, each section as typed.
    bool acceptable(const QDateTimeEdit* box) const {
        if (!holdsWholeDate(box))
            return false;
        if (box != box_)
            return true;
        // A blank section may show a date part the box kept for it: the date typed whole has them all.
        if (whole_ && typed_.size() < box->sectionCount())
            return false;
        for (auto it = typed_.cbegin(); it != typed_.cend(); ++it) {
            const auto section = static_cast<QDateTimeEdit::Section>(it.key());
            if (it.value().toInt() != box->sectionText(section).toInt())
                return false;
        }
        return true;
    }

    // The focused date box, when its text is not a whole date.
    QDateTimeEdit* leftIncomplete() const {
        QDateTimeEdit* box = box_;
        if (!box || !box->hasFocus() || box->isReadOnly() || acceptable(box))
            return nullptr;
        return box;
    }

    bool focusIn(QDateTimeEdit* box, QFocusEvent* e) {
        // The box's own focus handling first (it selects a section, and may write the date again),
        // then the selection the user gets.
        {
            // Back after a refusal the box takes the focus as when its window comes back, which
            // leaves the text typed as it is.
            QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            const QScopedValueRollback guard(inFocusIn_, true);
            QCoreApplication::sendEvent(box, refusing_ ? &back : e);
        }
        const Qt::FocusReason reason = e->reason();
        if (reason == Qt::ActiveWindowFocusReason && box == box_) {
            // Back in its window, as it was left.
            first_ = true;
            digitSection_ = QDateTimeEdit::NoSection;
            return true;
        }
        follow(box);
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return true;
        if (refusing_) {
            box->selectAll(); // to be typed again
            return true;
        }
        shown_ = box->dateTime();
        if (reason == Qt::MouseFocusReason)
            clickedIn_ = box;
        else
            box->selectAll();
        return true;
    }

    bool focusOut(QDateTimeEdit* box, const QFocusEvent* e) {
        if (box->isReadOnly() || acceptable(box))
            return false;
        // The box would write another date over the one typed.
        if (refusing_ || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
            return true;
        if (!box->isVisible())
            return false; // its window is closing
        // The press that moved the focus does not reach its target either.
        eatPress_ = e->reason() == Qt::MouseFocusReason;
        refuse(box);
        return true;
    }

    // A press outside the focused box while its date is half typed does not reach its target.
    bool press(QObject* o, const QMouseEvent* e) {
        // A release kept from a click the refusal's message took belongs to no press after it.
        eatRelease_ = false;
        if (std::exchange(eatPress_, false)) {
            eatRelease_ = true;
            return true;
        }
        QDateTimeEdit* box = leftIncomplete();
        if (!box || !qobject_cast<QWindow*>(o))
            return false;
        const QWidget* target = widgetUnder(o, e);
        if (!target || target->window() != box->window() || target == box || box->isAncestorOf(target) ||
            !leavesForIt(target))
            return false;
        eatRelease_ = true;
        refuse(box);
        return true;
    }

    void refuse(QDateTimeEdit* box) {
        const QScopedValueRollback guard(refusing_, true);
        if (!box->hasFocus())
            box->setFocus(Qt::OtherFocusReason);
        tav::dialogs::msgbox(dateRefusedText(), tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
        if (box && !box->hasFocus())
            box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        follow(box);
    }

    bool key(QDateTimeEdit* box, const QKeyEvent* e) {
        if (box->isReadOnly())
            return false;
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        switch (e->key()) {
        case Qt::Key_Escape:
            if (acceptable(box) && box->dateTime() == shown_)
                return false;
            box->setDateTime(shown_);
            box->selectAll();
            follow(box);
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (QLineEdit* line = editorOf(box); line && wholeSelected(line)) {
                blank(box);
                return true;
            }
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!acceptable(box)) {
                refuse(box);
                return true;
            }
            return false;
        default:
            break;
        }
        const QString text = e->text();
        const bool digit = text.size() == 1 && text.at(0).isDigit() && plain;
        QLineEdit* line = editorOf(box);
        if (digit && showsNoDate(box)) {
            // A box showing "no date" has no section to type into: it starts from today, the first
            // section selected, and the digits replace what they reach.
            box->setDate(tav::text::today());
            box->setSelectedSection(box->sectionAt(0));
            first_ = false;
            typed_.clear();
            whole_ = true;
        } else if (digit && line &&
                   (wholeSelected(line) || (line->cursorPosition() == 0 && !holdsWholeDate(box)))) {
            // The date typed whole replaces the one shown, from its first section.
            if (wholeSelected(line))
                blank(box);
            box->setSelectedSection(box->sectionAt(0));
            first_ = false;
        }
        if (std::exchange(first_, false) && digit)
            selectSectionAtCaret(box);
        const bool separator = text.size() == 1 && text.at(0).isPunct();
        if (digit) {
            QString& digits = typed_[box->currentSection()];
            digits = line && line->hasSelectedText() ? text : digits + text;
        } else if (changesValue(e)) {
            typed_.clear(); // what was typed is no longer what shows
            whole_ = false;
        }
        const bool movedOn =
            digitSection_ != QDateTimeEdit::NoSection && box->currentSection() != digitSection_;
        digitSection_ = digit ? box->currentSection() : QDateTimeEdit::NoSection;
        // The digits filled the section and the box moved on: this separator only confirms the move.
        return separator && movedOn;
    }
};

} // namespace

QString dateRefusedText() {
    return QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy");
}

void installDateTyping() {
    tav::forms::installApplicationFilter<DateTyping>();
}

} // namespace tav::widgets
