#include "platform/widgets/datetyping.h"

#include "platform/forms/appfilter.h"
#include "platform/text/clock.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <utility>

namespace tav::widgets {

namespace {

QDateTimeEdit* dateBoxOf(QObject* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    return line ? qobject_cast<QDateTimeEdit*>(line->parentWidget()) : nullptr;
}

QLineEdit* editorOf(QDateTimeEdit* box) {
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

class DateTyping : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (auto* box = qobject_cast<QDateTimeEdit*>(o))
                follow(box);
            return false;
        case QEvent::MouseButtonRelease:
            // The press placed the caret; the release is the click's end, before the editor sees it.
            if (QDateTimeEdit* box = dateBoxOf(o);
                box && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                follow(box);
                selectSectionAtCaret(box);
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

    void follow(QDateTimeEdit* box) {
        box_ = box;
        first_ = true;
        digitSection_ = QDateTimeEdit::NoSection;
    }

    bool key(QDateTimeEdit* box, const QKeyEvent* e) {
        if (box->isReadOnly())
            return false;
        const QString text = e->text();
        const bool digit = text.size() == 1 && text.at(0).isDigit() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (digit && showsNoDate(box)) {
            // A box showing "no date" has no section to type into: it starts from today, the first
            // section selected, and the digits replace what they reach.
            box->setDate(tav::text::today());
            box->setSelectedSection(box->sectionAt(0));
            first_ = false;
        }
        if (std::exchange(first_, false) && digit)
            selectSectionAtCaret(box);
        const bool separator = text.size() == 1 && text.at(0).isPunct();
        const bool movedOn =
            digitSection_ != QDateTimeEdit::NoSection && box->currentSection() != digitSection_;
        digitSection_ = digit ? box->currentSection() : QDateTimeEdit::NoSection;
        // The digits filled the section and the box moved on: this separator only confirms the move.
        return separator && movedOn;
    }
};

} // namespace

void installDateTyping() {
    tav::forms::installApplicationFilter<DateTyping>();
}

} // namespace tav::widgets
