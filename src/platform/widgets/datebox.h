#pragma once

#include <QDate>
#include <QDateEdit>

#include <optional>

namespace tav::widgets {

/// The program's date box. Actions read it only through fecha(), which gives the date the box
/// shows: what a box holds behind a text typed half (its last valid date) never reaches a save,
/// a search or a report, however the focus left the box.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    /// The date shown, when the box shows a whole, possible date; a null date when it shows its
    /// "no date" (its special value text). Otherwise the date is refused with dateRefusedText(), the
    /// focus goes back to the box with its text selected, and nothing is given: the caller stops.
    std::optional<QDate> fecha();

    /// The box's last valid date, whatever it shows: read fecha() instead.
    QDate date() const = delete;
};

} // namespace tav::widgets
