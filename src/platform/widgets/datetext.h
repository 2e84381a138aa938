#pragma once

// The text of a date box as the date typing reads and writes it: whether it shows a whole date, and
// a date typed whole section by section until the box takes it.

#include <QDateTime>
#include <QDateTimeEdit>
#include <QHash>
#include <QStringList>

#include <optional>

class QLineEdit;

namespace tav::widgets::datetext {

/// The date box whose editor is `editor`; nullptr for any other object.
QDateTimeEdit* dateBoxOf(QObject* editor);
/// The line edit inside `box`.
QLineEdit* editorOf(const QDateTimeEdit* box);
/// The digits a section takes: four for the year, two for the others.
int digitsOf(QDateTimeEdit::Section section);
/// The box shows its "no date": its special value text, at its minimum.
bool showsNoDate(const QDateTimeEdit* box);
/// Writes the editor's text with the box not told, as the box blanks a section: told, it would
/// write its last date again. Its validator is left out too, which would mend the text (31/02 as
/// 28/02).
void writeText(QLineEdit* line, const QString& text, qsizetype caret);
/// The editor's whole text is selected.
bool wholeSelected(const QLineEdit* line);
/// The text shown is a whole, possible date within the box's range, or the box's "no date".
bool holdsWholeDate(const QDateTimeEdit* box);
/// With the caret inside a full section and nothing selected, the box refuses a typed digit (the
/// section would grow past its length): selecting the section makes the digit replace it.
void selectSectionAtCaret(QDateTimeEdit* box);

/// A date typed whole: the digits of each section of the box, in order, and the section the next
/// digit goes to. A section is done when it is full or a separator follows it.
class TypedDate {
public:
    /// A date is being typed whole.
    bool active() const { return !parts_.isEmpty(); }
    void clear() { parts_.clear(); }
    /// Every section blank, to type the date from its first section.
    void start(const QDateTimeEdit* box);
    /// Typed on from a text the box shows: "14/12/" gives 14, 12 and an empty year.
    void resume(const QDateTimeEdit* box, const QString& text);
    /// A digit typed; true when it finished a section.
    bool digit(const QDateTimeEdit* box, const QString& text);
    /// A separator typed; true when it finished a section.
    bool separator();
    /// Backspace or Delete: the last digit typed goes.
    void erase();
    /// The section under `caret` of the text shown is typed again.
    void retype(const QDateTimeEdit* box, int caret);
    /// The text as far as typed, each section's digits and blanks after them, and the caret after
    /// the digits of the section the next digit goes to.
    QString text(const QDateTimeEdit* box, qsizetype* caret = nullptr) const;
    /// Every section typed.
    bool complete() const { return active() && !parts_.contains(QString()); }
    /// The date typed, when every section is typed and it is possible within the box's range.
    std::optional<QDateTime> date(const QDateTimeEdit* box) const;
    /// The digits typed, by section.
    QHash<int, QString> sections(const QDateTimeEdit* box) const;

private:
    QStringList parts_;
    qsizetype at_ = 0;

    bool full(qsizetype i, const QDateTimeEdit* box) const;
    QString layout(const QDateTimeEdit* box, QList<qsizetype>* starts) const;
};

} // namespace tav::widgets::datetext
