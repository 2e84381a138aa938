#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace tavtest {

/// Types `text` into `widget` as a user would, one key press and release per character, each key
/// event carrying its character, so that text outside ASCII ("ñ", "é") reaches the control and its
/// KeyPress handler. "\r" types Enter and "\b" Backspace.
void typeText(QWidget* widget, const QString& text);

/// Types `text` into `box` one key at a time and returns the slowest key in milliseconds. A key is
/// timed at best of three: a slow one is undone (the box's text put back) and typed again, so a
/// passing stall of a busy machine does not count against the window.
qint64 typeTimed(QLineEdit* box, const QString& text);

} // namespace tavtest
