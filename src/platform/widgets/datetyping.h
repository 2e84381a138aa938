#pragma once

namespace tav::widgets {

/// Makes every date box of the program (QDateEdit, QDateTimeEdit) take typed digits section by
/// section, however it got the focus. A click selects the section clicked; after the box takes the
/// focus by any other way, the first digit replaces the section under the caret instead of being
/// dropped for want of room; and a separator typed right after a section filled itself and moved on
/// ("20/05/1985") is taken as that move, not as a second one. Installed once on the application (the
/// program's start, the test runner); calling it again does nothing.
void installDateTyping();

} // namespace tav::widgets
