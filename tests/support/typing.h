#pragma once

#include <QString>

class QWidget;

namespace tavtest {

/// Types `text` into `widget` as a user would, one key press and release per character, each key
/// event carrying its character, so that text outside ASCII ("ñ", "é") reaches the control and its
/// KeyPress handler. "\r" types Enter and "\b" Backspace.
void typeText(QWidget* widget, const QString& text);

} // namespace tavtest
