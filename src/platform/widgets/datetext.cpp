/*
 * Reads and writes the editor text of a QDateTimeEdit for the date typing. The free helpers find
 * the editor, tell whether its text is a whole in-range date or the box's "no date", and write
 * text with no signals and no validator. TypedDate keeps one digit string per section in parts_,
 * with at_ as the section the next digit goes to. start() or resume() fill those strings; digit(),
 * separator() and erase() move at_. layout() places the parts into the display format, and text(),
 * retype() and date() read from it. Call start() or resume() first, since the other methods index
 * parts_[at_].
 */
#include "platform/widgets/datetext.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

namespace tav::widgets::datetext {

QDateTimeEdit* dateBoxOf(QObject* editor) {
    // The editor of a date box is its line edit child, so the box is that line's parent; a line
    // inside any other widget gives nullptr.
    auto* line = qobject_cast<QLineEdit*>(editor);
    return line ? qobject_cast<QDateTimeEdit*>(line->parentWidget()) : nullptr;
}

QLineEdit* editorOf(const QDateTimeEdit* box) {
    return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

void selectSectionAtCaret(QDateTimeEdit* box) {
    const QLineEdit* line = editorOf(box);
    if (line && !line->hasSelectedText() && box->currentSection() != QDateTimeEdit::NoSection)
        box->setSelectedSection(box->currentSection());
}

int digitsOf(QDateTimeEdit::Section section) {
    switch (section) {
    case QDateTimeEdit::YearSection:
        return 4;
    case QDateTimeEdit::MSecSection:
        return 3;
    default:
        return 2;
    }
}

bool showsNoDate(const QDateTimeEdit* box) {
    // The special value text shows only at the minimum, so both must hold.
    return !box->specialValueText().isEmpty() && box->dateTime() == box->minimumDateTime();
}

void writeText(QLineEdit* line, const QString& text, qsizetype caret) {
    const QSignalBlocker quiet(line);
    const QValidator* validator = line->validator();
    line->setValidator(nullptr);
    line->setText(text);
    line->setValidator(validator);
    line->setCursorPosition(int(caret));
}

bool wholeSelected(const QLineEdit* line) {
    return line && line->hasSelectedText() && line->selectedText() == line->text();
}

bool holdsWholeDate(const QDateTimeEdit* box) {
    const QLineEdit* line = editorOf(box);
    if (!line)
        return true;
    const QString text = line->text();
    if (!box->specialValueText().isEmpty() && text == box->specialValueText())
        return true;
    // Blanks or an impossible day such as 31/02/2000 make fromString give an invalid date.
    const QDateTime typed = QDateTime::fromString(text, box->displayFormat());
    return typed.isValid() && typed >= box->minimumDateTime() && typed <= box->maximumDateTime();
}

void TypedDate::start(const QDateTimeEdit* box) {
    parts_ = QStringList(box->sectionCount(), QString());
    at_ = 0;
}

void TypedDate::resume(const QDateTimeEdit* box, const QString& text) {
    // Every non-letter of the format is a separator: for "dd/MM/yyyy" only "/".
    QString separators;
    for (const QChar c : box->displayFormat())
        if (!c.isLetter() && !separators.contains(c))
            separators += c;
    parts_.clear();
    QString part;
    // Digits join the current part, separators close it, and spaces are skipped: "14/12/" gives
    // "14", "12" and "".
    for (const QChar c : text) {
        if (separators.contains(c)) {
            parts_.append(part);
            part.clear();
        } else if (c.isDigit()) {
            part += c;
        }
    }
    parts_.append(part);
    // Pads the missing sections with empty strings, or drops the extra parts.
    parts_.resize(box->sectionCount());
    at_ = 0;
    // at_ stops at the first section that is not full, or at the last one.
    while (at_ + 1 < parts_.size() && full(at_, box))
        ++at_;
}

bool TypedDate::full(qsizetype i, const QDateTimeEdit* box) const {
    return parts_[i].size() >= digitsOf(box->sectionAt(int(i)));
}

bool TypedDate::digit(const QDateTimeEdit* box, const QString& text) {
    const qsizetype last = parts_.size() - 1;
    // A full section hands the digit to the next; a full last section takes no more.
    if (full(at_, box) && at_ < last)
        ++at_;
    if (!full(at_, box))
        parts_[at_] += text;
    const bool done = full(at_, box);
    if (done && at_ < last)
        ++at_;
    return done;
}

bool TypedDate::separator() {
    // A separator on an empty section does nothing, so a leading "/" leaves the day to be typed.
    const bool done = !parts_[at_].isEmpty();
    if (done && at_ < parts_.size() - 1)
        ++at_;
    return done;
}

void TypedDate::erase() {
    // On an empty section, Backspace steps back and removes the previous section's last digit.
    if (parts_[at_].isEmpty() && at_ > 0)
        --at_;
    parts_[at_].chop(1);
}

QString TypedDate::layout(const QDateTimeEdit* box, QList<qsizetype>* starts) const {
    const QString format = box->displayFormat();
    QString text;
    qsizetype part = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        // run counts a repeated format letter: "yyyy" is one run of four.
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c.isLetter() && part < parts_.size()) {
            starts->append(text.size());
            // Pads each part with spaces to its run or its digit count, whichever is greater: day
            // "5" under "dd" becomes "5 ".
            text += parts_[part].leftJustified(std::max<qsizetype>(run, digitsOf(box->sectionAt(int(part)))));
            ++part;
        } else {
            text += QString(run, c);
        }
        i += run;
    }
    return text;
}

QString TypedDate::text(const QDateTimeEdit* box, qsizetype* caret) const {
    QList<qsizetype> starts;
    const QString shown = layout(box, &starts);
    if (caret)
        *caret = starts.value(at_) + parts_[at_].size();
    return shown;
}

void TypedDate::retype(const QDateTimeEdit* box, int caret) {
    QList<qsizetype> starts;
    layout(box, &starts);
    at_ = 0;
    // Takes the last section starting at or before the caret: caret 4 with starts 0, 3 and 6 gives
    // the month.
    while (at_ + 1 < starts.size() && starts[at_ + 1] <= caret)
        ++at_;
    parts_[at_].clear();
}

std::optional<QDateTime> TypedDate::date(const QDateTimeEdit* box) const {
    if (!complete())
        return std::nullopt;
    int year = 0;
    int month = 0;
    int day = 0;
    for (qsizetype i = 0; i < parts_.size(); ++i) {
        const int value = parts_[i].toInt();
        switch (box->sectionAt(int(i))) {
        case QDateTimeEdit::YearSection:
            year = value;
            break;
        case QDateTimeEdit::MonthSection:
            month = value;
            break;
        case QDateTimeEdit::DaySection:
            day = value;
            break;
        default:
            break;
        }
    }
    // Keeps the box's time; an impossible day gives an invalid QDate, so the datetime is invalid
    // too.
    const QDateTime date(QDate(year, month, day), box->time());
    if (!date.isValid() || date < box->minimumDateTime() || date > box->maximumDateTime())
        return std::nullopt;
    return date;
}

QHash<int, QString> TypedDate::sections(const QDateTimeEdit* box) const {
    QHash<int, QString> typed;
    for (qsizetype i = 0; i < parts_.size(); ++i)
        typed.insert(box->sectionAt(int(i)), parts_[i]);
    return typed;
}

} // namespace tav::widgets::datetext
