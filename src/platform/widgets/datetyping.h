#pragma once

#include <QString>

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

} // namespace tav::widgets
