#pragma once

// Whether windows show their titles and menus whole: a title in its frame, measured as a window
// manager draws a title bar, and each menu's title in its menu bar.

#include <QRect>
#include <QString>
#include <QStringList>

class QMessageBox;

namespace tavtest {

/// What a title bar takes beside the title: the window's icon (16) with its margins (2 x 4), three
/// buttons of 24 with gaps of 4 (84), and the bar's ends and the frame's borders (20).
inline constexpr int kBarraSinTitulo = 16 + 2 * 4 + 3 * 24 + 3 * 4 + 20;

/// The width of `title` drawn in the window system's title font, bold as title bars draw it.
int anchoTitulo(const QString& title);

/// Empty when the frame `marco` shows `title` whole and lies inside `pantalla` (a title longer
/// than the screen gets the screen's whole width); else what is wrong, for a failure message.
QString tituloCortado(const QString& title, const QRect& marco, const QRect& pantalla);

/// What a message box on the screen cuts short: its text, which must lie whole inside its label and
/// the label inside the box, and its title, which its frame must show whole. Empty when nothing is
/// cut; else what is, for a failure message.
QString cajaCortada(const QMessageBox* box);

/// "Class 'menu' left..right > width" for each menu of a shown menu bar whose title does not lie
/// whole inside the bar, and "Class overflow" for a bar that shows its overflow button.
QStringList menusCortados();

} // namespace tavtest
