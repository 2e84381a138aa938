#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QDateTimeEdit;

namespace tav::widgets {

/// Makes every date box of the program (QDateEdit, QDateTimeEdit) take a date typed whole. The first
/// click into a box without the focus, and a Tab into it, select the whole date, and digits typed then
/// fill it from its first section ("20/05/1985" or "20051985"); a click into the focused box selects
/// the section clicked. A separator typed right after a section filled itself and moved on is taken as
/// that move; an erased date shows none of its parts. A date left incomplete or impossible is refused
/// when the box is left (with dateRefusedText(), the focus kept there), and at every later leave until
/// it is typed whole or Escape restores the date the box showed before. Installed
/// once on the application (the program's start, the test runner); calling it again does nothing.
void installDateTyping();

/// The one message that refuses a date typed incomplete or impossible.
QString dateRefusedText();

/// The date `box` shows when its text is a whole, possible date within its range, each section as
/// it was typed (a date typed whole is settled first); a null date when it shows its "no date"
/// (its special value text); nothing when the text is incomplete or impossible.
std::optional<QDate> dateShown(QDateTimeEdit* box);

/// Refuses the date `box` shows with dateRefusedText() and puts the focus back in the box, its text
/// kept and selected whole to be typed again.
void refuseDate(QDateTimeEdit* box);

} // namespace tav::widgets
