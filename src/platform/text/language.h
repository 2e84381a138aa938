#pragma once

namespace tav::text {

/// Makes Spanish the language of what Qt writes by itself (a date box's calendar names its months
/// and days in Spanish) whatever the machine's language. Called once at start, before any window.
/// The program's own texts of dates, numbers and amounts never go through a locale and stay as they
/// are: "dd/MM/yyyy", a point as the decimal separator.
void useSpanish();

} // namespace tav::text
