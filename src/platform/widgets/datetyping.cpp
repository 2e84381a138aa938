#include "platform/widgets/datetyping.h"

#include "platform/widgets/datetext.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/appfilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>

#include <utility>

namespace tav::widgets {

namespace {

using datetext::dateBoxOf;
using datetext::editorOf;
using datetext::holdsWholeDate;
using datetext::selectSectionAtCaret;
using datetext::showsNoDate;
using datetext::wholeSelected;
using datetext::writeText;

// Keys after which the box shows a value of its own making rather than digits typed.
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

bool isDigit(const QKeyEvent* e) {
    const QString text = e->text();
    return text.size() == 1 && text.at(0).isDigit() &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool leavesBox(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// A press on `target` acts on the window: it takes the focus on a click, or it is a button.
bool actsOnWindow(const QWidget* target) {
    for (const QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() &&
            ((w->focusPolicy() & Qt::ClickFocus) || qobject_cast<const QAbstractButton*>(w)))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// The focus moves within the window, not away from it for a while (a message, another window, the
// calendar or a context menu), after which it comes back to the same box.
bool movesWithinWindow(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

// One date box at a time is under edit, from the moment it takes the focus until the focus moves on
// with a date the box takes:
//
//   Idle     --focus in by a click-->          Clicked  (the click's release selects the whole date)
//   Idle     --focus in by a key or the code--> Editing (the whole date selected)
//   Clicked  --release-->                       Editing
//   Editing  --leave with a whole date-->       Idle
//   Editing  --Tab, Enter, a shortcut or a press on a button, with a date not whole-->
//                                               Editing, refused: a message, the focus kept
//   Editing  --a press takes the focus, with a date not whole-->
//                                               Leaving (Qt moves the focus before the press is seen)
//   Leaving  --that press-->                    Editing, refused: the press swallowed, the focus back
//   Editing  --Escape-->                        Editing, the date shown at the focus in back
//
// While Editing, the date is edited in one of two ways. A digit typed over the whole date selected
// (or Delete, Backspace) erases it and starts a date typed whole: the digits fill the sections from
// the first, written here, since the box cannot move on from a blank section; once every section is
// typed, a possible date is given to the box. A click into a section of the focused box
// edits that section in the box itself. Either way, the digits typed are kept to tell the date typed
// from one the box made by itself (31/02 becomes 28/02).
//
// The focus going to another window, a message or the calendar is no leaving: the box keeps the text
// typed (its own focus-out would write its last date over it) and the edit goes on when the focus
// comes back. What was typed is kept through refusals: a date stays refused until it is typed whole
// or Escape brings back the date shown before.
class DateTyping : public QObject {
public:
    explicit DateTyping(QObject* parent) : QObject(parent) { current_ = this; }
    ~DateTyping() override {
        if (current_ == this)
            current_ = nullptr;
    }
    DateTyping(const DateTyping&) = delete;
    DateTyping& operator=(const DateTyping&) = delete;

    static DateTyping* current() { return current_; }

    // The box shows a whole, possible date, each section as typed.
    bool shows(QDateTimeEdit* box) {
        if (box != box_)
            return holdsWholeDate(box);
        settle(box);
        return acceptable(box);
    }

    // An action found the date not whole: the box is edited again, what it shows kept.
    void refuseAtUse(QDateTimeEdit* box) {
        if (box != box_)
            start(box, State::Editing);
        state_ = State::Editing;
        keepTyped(box);
        if (box->isVisible() && box->isEnabled()) {
            if (!box->isActiveWindow())
                box->activateWindow();
            if (!box->hasFocus())
                box->setFocus(Qt::OtherFocusReason);
        }
        refuse(box);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (auto* box = qobject_cast<QDateTimeEdit*>(o))
                return focusIn(box, static_cast<QFocusEvent*>(e));
            return false;
        case QEvent::FocusOut:
            if (auto* box = qobject_cast<QDateTimeEdit*>(o))
                return focusOut(box, static_cast<QFocusEvent*>(e));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto* target = qobject_cast<QWidget*>(o))
                return pressed(target);
            return false;
        case QEvent::MouseButtonRelease:
            // The press placed the caret; the release is the click's end, before the editor sees it.
            if (QDateTimeEdit* box = dateBoxOf(o);
                box && box == box_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                clicked(box);
            return false;
        case QEvent::Wheel:
            if (box_ && (o == box_ || dateBoxOf(o) == box_)) {
                if (typingWhole())
                    return true; // the box would step the date it had before
                typed_.clear();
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
    static inline DateTyping* current_ = nullptr;
    enum class State { Idle, Clicked, Editing, Leaving };
    State state_ = State::Idle;
    QPointer<QDateTimeEdit> box_;
    // The date the box showed when it took the focus, which Escape brings back.
    QDateTime shown_;
    // The digits typed into each section the box shows.
    QHash<int, QString> typed_;
    // A date typed whole, until the box takes the date.
    datetext::TypedDate whole_;
    // No key yet since the box took the focus or was clicked: a digit replaces the section it lands in.
    bool fresh_ = false;
    // The section the last key typed a digit in; NoSection after any other key.
    QDateTimeEdit::Section digitIn_ = QDateTimeEdit::NoSection;

    void start(QDateTimeEdit* box, State state) {
        state_ = state;
        box_ = box;
        shown_ = box->dateTime();
        typed_.clear();
        whole_.clear();
        freshKeys();
    }

    // The next digit replaces the section it lands in, and no digit was typed yet.
    void freshKeys() {
        fresh_ = true;
        digitIn_ = QDateTimeEdit::NoSection;
    }

    void end() {
        state_ = State::Idle;
        box_ = nullptr;
        typed_.clear();
        whole_.clear();
    }

    bool typingWhole() const { return whole_.active(); }

    // The box shows a whole, possible date, each section as typed.
    bool acceptable(const QDateTimeEdit* box) const {
        if (typingWhole() || !holdsWholeDate(box))
            return false;
        for (auto it = typed_.cbegin(); it != typed_.cend(); ++it) {
            const auto section = static_cast<QDateTimeEdit::Section>(it.key());
            if (it.value().toInt() != box->sectionText(section).toInt())
                return false;
        }
        return true;
    }

    // The box under edit, when it has the focus and its date is not one it takes.
    QDateTimeEdit* leftIncomplete() {
        QDateTimeEdit* box = box_;
        if (!box || !box->hasFocus() || box->isReadOnly())
            return nullptr;
        return shows(box) ? nullptr : box;
    }

    // A text shown that is not a whole date is typed on as a date typed whole, whoever wrote it.
    void keepTyped(const QDateTimeEdit* box) {
        if (typingWhole() || holdsWholeDate(box))
            return;
        const QLineEdit* line = editorOf(box);
        whole_.resume(box, line ? line->text() : QString());
    }

    // Writes back a text the box wrote over, the caret after its last digit.
    static void keepText(QLineEdit* line, const QString& text) {
        if (!line || line->text() == text)
            return;
        qsizetype caret = text.size();
        while (caret > 0 && !text.at(caret - 1).isDigit())
            --caret;
        writeText(line, text, caret);
    }

    bool focusIn(QDateTimeEdit* box, QFocusEvent* e) {
        const Qt::FocusReason reason = e->reason();
        // A click that leaves a date not whole passes through the box it lands in: the press that
        // follows brings the focus back to the box left.
        if (state_ == State::Leaving && box != box_)
            return false;
        // Back from a message, another window, the calendar or a refusal, the edit goes on; any other
        // box starts one.
        const bool back = box == box_;
        if (!back)
            start(box, reason == Qt::MouseFocusReason ? State::Clicked : State::Editing);
        else if (reason == Qt::PopupFocusReason && holdsWholeDate(box)) {
            // A date the calendar or the context menu chose is theirs, not typed.
            typed_.clear();
            whole_.clear();
        }
        keepTyped(box);
        freshKeys();
        QLineEdit* line = editorOf(box);
        const bool whole = wholeSelected(line);
        const QString shown = line ? line->text() : QString();
        // The box's own focus handling first (it selects a section, and may write its last date
        // again), then the text shown before over it and the selection the user gets.
        static_cast<QObject*>(box)->event(e);
        if (typingWhole()) {
            keepText(line, shown);
            // The calendar closed without a pick writes the box's last date as it hides.
            if (reason == Qt::PopupFocusReason)
                QMetaObject::invokeMethod(
                    this,
                    [this, box = QPointer(box), line = QPointer(line), shown] {
                        if (box && box == box_ && typingWhole())
                            keepText(line, shown);
                    },
                    Qt::QueuedConnection);
        }
        if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason)
            return true; // the click's release selects; the calendar leaves the box as it was
        if (!back || reason != Qt::ActiveWindowFocusReason || whole)
            selectWhole(box);
        return true;
    }

    bool focusOut(QDateTimeEdit* box, const QFocusEvent* e) {
        const bool edited = box == box_;
        if (edited)
            settle(box);
        if (!box->isVisible()) {
            if (edited)
                end(); // its window is closing
            return false;
        }
        if (box->isReadOnly() || (edited ? acceptable(box) : holdsWholeDate(box))) {
            if (edited && movesWithinWindow(e))
                end();
            return false;
        }
        // Eaten, the focus-out leaves the text shown in the box instead of its last date.
        if (!edited || !movesWithinWindow(e))
            return true;
        if (e->reason() == Qt::MouseFocusReason)
            // Qt moves the focus before the press is seen: that press is refused (pressed()). A
            // focus taken with no press after it is refused once the move is done.
            state_ = State::Leaving;
        QMetaObject::invokeMethod(
            this,
            [this, box = QPointer(box)] {
                if (state_ == State::Leaving)
                    state_ = State::Editing;
                refuseMoved(box);
            },
            Qt::QueuedConnection);
        return true;
    }

    void clicked(QDateTimeEdit* box) {
        const State before = std::exchange(state_, State::Editing);
        freshKeys();
        if (before == State::Clicked)
            selectWhole(box);
        else if (typingWhole())
            clickedTyped(box);
        else
            selectSectionAtCaret(box);
    }

    // A press that took the focus from the box, or one on a button of its window, while its date is
    // not whole, does not reach its target.
    bool pressed(QWidget* target) {
        if (state_ == State::Leaving) {
            state_ = State::Editing;
            if (QDateTimeEdit* box = box_) {
                // Back for the same press that took it away, as it was left.
                box->setFocus(Qt::MouseFocusReason);
                refuse(box);
            }
            return true;
        }
        QDateTimeEdit* box = leftIncomplete();
        if (!box || target->window() != box->window() || target == box || box->isAncestorOf(target) ||
            !actsOnWindow(target))
            return false;
        refuse(box);
        return true;
    }

    // The box keeps the focus; the message takes it for a while, and its window is brought back
    // when the message closes. The text typed stays, selected whole to be typed again.
    void refuse(QDateTimeEdit* box) {
        tav::dialogs::msgbox(dateRefusedText(), tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
        if (box_ != box)
            return;
        if (!box->isActiveWindow())
            box->activateWindow();
        selectWhole(box);
        freshKeys();
    }

    void refuseMoved(const QPointer<QDateTimeEdit>& box) {
        // The focus of its own window: a message shown meanwhile (the press's refusal) has the keys
        // while the box still holds that window's focus.
        if (!box || box != box_ || box->window()->focusWidget() == box || !box->isVisible() ||
            !box->isEnabled() || acceptable(box))
            return;
        // Back as when its window comes back, which leaves the text typed as it is.
        box->setFocus(Qt::ActiveWindowFocusReason);
        refuse(box);
    }

    void selectWhole(QDateTimeEdit* box) {
        if (!typingWhole()) {
            box->selectAll();
            return;
        }
        QLineEdit* line = editorOf(box);
        const QSignalBlocker quiet(line);
        line->selectAll();
    }

    // Shows the date typed whole, the caret after the digits of the section the next goes to.
    // Written with the box not told, as the box blanks a section:
    // told, it would write its last date again.
    void showTyped(QDateTimeEdit* box) {
        QLineEdit* line = editorOf(box);
        if (!line)
            return;
        qsizetype caret = 0;
        const QString text = whole_.text(box, &caret);
        writeText(line, text, caret);
    }

    // A click into the date typed whole: the section clicked is typed again.
    void clickedTyped(QDateTimeEdit* box) {
        QLineEdit* line = editorOf(box);
        if (!line)
            return;
        whole_.retype(box, line->cursorPosition());
        showTyped(box);
    }

    // Writes the date the box holds as the box shows it: after a date typed whole, the box may hold
    // that date already, and would not write it again.
    void showValue(QDateTimeEdit* box) {
        QLineEdit* line = editorOf(box);
        if (!line)
            return;
        const QString text =
            showsNoDate(box) ? box->specialValueText() : box->dateTime().toString(box->displayFormat());
        writeText(line, text, 0);
    }

    // Every section blank, to type the date from its first section.
    void startTypingWhole(QDateTimeEdit* box) {
        whole_.start(box);
        typed_.clear();
        showTyped(box);
    }

    // A key while the date is typed whole; every key is taken here, as the box would write its last
    // date over the one typed.
    void typeWhole(QDateTimeEdit* box, const QKeyEvent* e) {
        if (e->matches(QKeySequence::SelectAll)) {
            selectWhole(box);
            return;
        }
        QLineEdit* line = editorOf(box);
        const QString text = e->text();
        const bool digit = isDigit(e);
        const bool erase = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
        if ((digit || erase) && wholeSelected(line))
            startTypingWhole(box);
        // With every section typed, the last one done gives the date.
        bool done = false;
        if (digit)
            done = whole_.digit(box, text);
        else if (text.size() == 1 && text.at(0).isPunct())
            done = whole_.separator();
        else if (erase)
            whole_.erase();
        if (!done || !giveTypedDate(box))
            showTyped(box);
    }

    // Leaving the box, a date typed whole with every section typed is given to the box.
    void settle(QDateTimeEdit* box) {
        if (whole_.complete())
            giveTypedDate(box);
    }

    // Every section typed: a possible date goes to the box, which shows it as it shows its dates.
    // An impossible one stays as typed, to be refused.
    bool giveTypedDate(QDateTimeEdit* box) {
        const std::optional<QDateTime> date = whole_.date(box);
        if (!date)
            return false;
        const QHash<int, QString> typed = whole_.sections(box);
        whole_.clear();
        box->setDateTime(*date);
        showValue(box);
        // The box follows the caret to its last section, from where Tab leaves it.
        if (QLineEdit* line = editorOf(box))
            line->setCursorPosition(int(line->text().size()));
        typed_ = typed;
        return true;
    }

    bool key(QDateTimeEdit* box, const QKeyEvent* e) {
        state_ = State::Editing; // a press on the box's buttons brought no release to the editor
        if (box->isReadOnly())
            return false;
        if (leavesBox(e)) {
            settle(box);
            if (acceptable(box))
                return false;
            refuse(box);
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            if (acceptable(box) && box->dateTime() == shown_)
                return false;
            const bool typed = typingWhole();
            whole_.clear();
            box->setDateTime(shown_);
            if (typed)
                showValue(box);
            box->selectAll();
            start(box, State::Editing);
            return true;
        }
        if (typingWhole()) {
            typeWhole(box, e);
            return true;
        }
        QLineEdit* line = editorOf(box);
        const QString text = e->text();
        const bool digit = isDigit(e);
        const bool erase = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
        if ((digit || erase) && (wholeSelected(line) || showsNoDate(box))) {
            // The date typed whole replaces the one shown, or the box's "no date".
            startTypingWhole(box);
            if (digit)
                typeWhole(box, e);
            return true;
        }
        // A digit past the last one of a whole date would start that section again.
        if (digit && line && !line->hasSelectedText() && line->cursorPosition() >= line->text().size() &&
            holdsWholeDate(box))
            return true;
        if (std::exchange(fresh_, false) && digit)
            selectSectionAtCaret(box);
        if (digit) {
            QString& digits = typed_[box->currentSection()];
            digits = line && line->hasSelectedText() ? text : digits + text;
        } else if (changesValue(e)) {
            typed_.clear(); // what was typed is no longer what shows
        }
        const bool separator = text.size() == 1 && text.at(0).isPunct();
        const bool movedOn = digitIn_ != QDateTimeEdit::NoSection && box->currentSection() != digitIn_;
        digitIn_ = digit ? box->currentSection() : QDateTimeEdit::NoSection;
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

std::optional<QDate> dateShown(QDateTimeEdit* box) {
    DateTyping* typing = DateTyping::current();
    if (!(typing ? typing->shows(box) : holdsWholeDate(box)))
        return std::nullopt;
    const QLineEdit* line = editorOf(box);
    const QString text = line ? line->text() : box->text();
    if (!box->specialValueText().isEmpty() && text == box->specialValueText())
        return QDate();
    return QDateTime::fromString(text, box->displayFormat()).date();
}

void refuseDate(QDateTimeEdit* box) {
    if (DateTyping* typing = DateTyping::current())
        typing->refuseAtUse(box);
    else
        tav::dialogs::msgbox(dateRefusedText(), tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
}

} // namespace tav::widgets
