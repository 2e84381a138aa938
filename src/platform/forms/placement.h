#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

class QScreen;
class QWidget;

namespace tav::forms {

/// The area top-level windows are kept inside: the available geometry of `screen` (the screen less
/// the task bars and docks), or of the primary screen when `screen` is null.
QRect availableArea(const QScreen* screen);

/// The width a window's frame needs to show `title` whole: its width in the window system's title
/// font, bold as window managers draw it, plus room for the frame's icon, buttons and borders. 0 for
/// an empty title.
int titleWidth(const QString& title);

/// The width `window` needs for its menu bar to show every menu's title whole, with no overflow
/// button; 0 for a window without a menu bar.
int menuBarWidth(const QWidget& window);

/// The width the frame of `window`, `marco` around it, needs to show its title and every menu of its
/// menu bar whole.
int neededWidth(const QWidget& window, const QMargins& marco);

/// Widens `window` so that its frame, `marco` around it, is neededWidth() wide, or as wide as the
/// available area of its screen when that is narrower; a window of fixed width keeps it fixed at
/// the new width. It only widens: a window wide enough keeps its width, also one wider than that
/// area (keepInside() shrinks such a one).
void fitWidth(QWidget& window, const QMargins& marco);

/// The width a box not shown yet (a message or input box, to stand over `reference`'s window) must
/// have for its frame to show its title whole, though never wider than the available area of the
/// screen: its minimum width, given before it shows; 0 for an empty title.
int boxWidth(const QWidget& box, const QWidget* reference);

/// Moves the top-level window `window` so that its frame stands centred on `caller`'s window, or
/// on the available area of the screen when `caller` is null, kept inside that area. A `caller`
/// inside its window (a child window of the main window's area) stands for itself: `window` is
/// centred on the part of it that its window shows.
void centreOver(QWidget& window, const QWidget* caller);

/// Moves the top-level window `window` so that its frame stands centred on `place` (screen
/// coordinates), kept inside the available area of the screen. `reference` lends its frame while the
/// window's own is not known yet (see keepInside()).
void centreOn(QWidget& window, const QRect& place, const QWidget* reference = nullptr);

/// The frame the top-level window `window`, not shown yet, will have on the screen once shown: where
/// it was moved to, else where placeOver() centres it over `caller`. Nothing is moved or resized.
QRect frameToBe(const QWidget& window, const QWidget* caller);

/// Places the top-level window `window` for its first showing: its frame centred on `caller`'s
/// window, or on the available area of the screen when `caller` is null, then kept inside that area
/// as keepInside() does. A window never sized takes its layout's size first, widened to its title.
void placeOver(QWidget& window, const QWidget* caller);

/// Moves the top-level window `window` the least so that its whole frame lies inside the available
/// area of its screen, widened to its title first; a window larger than that area is then shrunk to it, as
/// far as its minimum size lets it. `reference` lends its frame while the window's own is not known yet
/// (a window of the program already shown, whose frame is drawn the same way).
void keepInside(QWidget& window, const QWidget* reference = nullptr);

} // namespace tav::forms
