#pragma once

// What a user does with the windows in a test, and how a test reads grids, trees and menus back.

#include "platform/forms/form.h"

#include <QHash>
#include <QMetaType>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tav::widgets {
class DataGrid;
class DateBox;
class FlexGrid;
} // namespace tav::widgets

namespace tavtest {

/// Clicks a button as a user would; it must be enabled.
void click(QAbstractButton* b);
/// How a button is pressed: by a hand, held a tenth of a second before it is released, or at once.
enum class Clic { Mano, Instantaneo };
/// Adds to the running `_data()` function a column "clic" (a Clic) and a row for each way of clicking:
/// "a hand's click" and "an instant click".
void filasdeclic();
/// Adds to the running `_data()` function, after the columns it has, a column "clic" and the rows
/// `filas` adds for each way of clicking: it gets the way and its name to end each row's name with,
/// and ends each row with the way.
void filasdeclic(const std::function<void(Clic, const char*)>& filas);
/// Clicks `control` at `donde` (its middle when none) as `clic` says; it must be enabled.
void clic(QWidget* control, Clic clic, QPoint donde = {});
/// Clicks a button whether or not it is enabled (a disabled one ignores the click).
void pulsar(QPushButton* button);
/// Clicks an option button on its circle, as a user chooses it.
void clickOption(QAbstractButton* option);
/// Runs a menu item as a click on it does; it must be enabled.
void run(QAction* item);

/// Clears a box and types `text` into it.
void escribir(QLineEdit* box, const QString& text);
/// Leaves a box for the next control, as Tab does.
void dejar(QWidget* box);
/// Types `text` as typeText() does where the keys go now: into the control that has the keyboard focus.
void teclearaqui(const QString& text);
/// Types into boxes of `ventana` in turn as a user does, each clicked into first: `tecleo` holds the
/// name of a box, then the keys typed there.
void teclearen(const QWidget* ventana, const QStringList& tecleo);

/// The point of `box`, halfway down, where a click puts the caret before the character at
/// `posicion` of its text (the leftmost such point); a null point when there is none.
QPoint puntodeposicion(QLineEdit* box, int posicion);
/// Clicks inside the section of a date box that `section` names ('d' the day, 'M' the month, 'y'
/// the year), as a user puts the caret in it with the mouse.
void clickSeccion(tav::widgets::DateBox* box, QChar section);
/// Clicks `clics` times at `donde` of `control` (its middle when none) as a hand does: each press held
/// a tenth of a second and released, the next one pressed right after, all at one point within the
/// double-click interval (2 a double click, 3 a triple click). The presses go through the control's
/// window as the window system sends them, so that Qt itself makes the double click: the second press
/// comes with a MouseButtonDblClick.
void clicsdemano(QWidget* control, int clics, QPoint donde = {});
/// Drags the mouse inside `control` from `desde` to `hasta` as a hand does, through its window:
/// pressed, moved while held a tenth of a second, released there.
void arrastredemano(QWidget* control, QPoint desde, QPoint hasta);
/// A gesture of a hand on a date box, done through its window: a click, a double click or a triple
/// click in a section, or a drag from a section to the far end of the date.
enum class Gesto { Clic, Doble, Triple, Arrastre };
/// Adds to the running `_data()` function, after the columns it has, a column "gesto" (a Gesto) and
/// the rows `filas` adds for each gesture: it gets the gesture and its name to put in each row's
/// name, and ends each row with the gesture.
void filasdegesto(const std::function<void(Gesto, const char*)>& filas);
/// Does `gesto` on the section of a date box that `section` names ('d' the day, 'M' the month, 'y'
/// the year), where clickSeccion() clicks it; a drag goes from there to the far end of the date.
void gestoEnSeccion(tav::widgets::DateBox* box, Gesto gesto, QChar section);
/// The named control that has the keyboard focus (empty when nothing has).
QString foco();
/// Turns the wheel `pasos` notches away from the user (towards the user when negative) with the
/// pointer over the middle of `control`, as the window system delivers it to the control's window:
/// Qt moves the focus by the focus policies, then the widget under the pointer receives the wheel.
void rueda(QWidget* control, int pasos = 1);

/// Chooses the entry of a combo box whose text is `text`, as picking it from the list would.
void choose(QComboBox* combo, const QString& text);
/// Picks the entry `texto` from the list of `combo` as a user would: the list opened, the entry clicked.
void elegir(QComboBox* combo, const QString& texto);

/// Clicks a cell of a grid as a user would.
void clickCell(tav::widgets::FlexGrid* grid, int row, int col = 1);
/// Clicks cell (`row`, `col`) and types `text` into it.
void typeCell(tav::widgets::FlexGrid* grid, int row, int col, const QString& text);
/// Works a grid as `gestos` says, a gesture a character: a character that `clics` holds clicks the cell
/// it maps to (row, column), "^" "v" "<" ">" press the arrow keys, any other is typed as typeText
/// types it ("\b" Backspace, "\r" Enter).
void gestosRejilla(tav::widgets::FlexGrid* grid, const QString& gestos,
                   const QHash<QChar, std::pair<int, int>>& clics);
/// The texts of one column of a grid below its header row.
QStringList column(const tav::widgets::FlexGrid* grid, int col);
/// The row of a grid whose column `col` holds `text`, or -1.
int rowOf(const tav::widgets::FlexGrid* grid, const QString& text, int col = 0);
/// The rows of a grid below its header, each as its cells joined by "|".
QStringList gridRows(const tav::widgets::FlexGrid* grid);

/// The tree as a list of its nodes in order, each indented two blanks per level, "*" after a bold
/// node's text; collapsed nodes hide nothing here.
QStringList arbol(const QTreeWidget* tree);
/// The first node whose text is `texto`; nullptr when none.
QTreeWidgetItem* nodo(const QTreeWidget* tree, const QString& texto);
/// Clicks the node whose text is `texto` as a user would: its groups opened, scrolled into view.
void clickNodo(QTreeWidget* tree, const QString& texto);

/// The captions of a menu's visible items, separators left out.
QStringList visibleItems(const QMenu* menu);
/// Chooses the visible item `caption` of `menu` (the first of that caption when `nth` is 0).
void chooseItem(const QMenu* menu, const QString& caption, int nth = 0);

/// The texts of a list box, top to bottom.
QStringList listItems(const QListWidget* list);

/// What stands over part of `control` on the screen: the shown windows other than its own and those
/// that own it, directly or through another (by title), and the widgets of its own window drawn over it (a
/// child window in front of the control's in the main window's area, by title or by the name of what it
/// holds); empty when the user sees all of it.
QStringList tapan(const QWidget* control);

/// Clicks `control` where it stands on the screen, through the window system as a user's click
/// comes, once its window is framed (see waitFramed()): a window that a modal window blocks gets
/// nothing.
void clicenpantalla(const QWidget* control);

/// The widget the window system shows at the centre of `control` on the screen: `control` itself, a
/// widget of another window that stands over it there, or nothing. On a screen with a window
/// manager the windows stand as it stacks them; headless, later windows stand over earlier ones.
QWidget* alavista(const QWidget* control);

/// Clicks the centre of `control` on the screen, on whatever the window system shows there (see
/// alavista()): a control covered by another window is not pressed.
void clicvisible(const QWidget* control);

/// Waits until `window`, just shown, is exposed on the (offscreen) screen.
void waitExposed(QWidget& window);

/// Waits until the window system has made the window of `control` the program's active window, the
/// one the keys typed go to (QTest::qWaitForWindowActive already takes a window owned by the active
/// window for active, before the window manager has given it the keys).
void esperarteclas(const QWidget& control);

/// The frame around the top-level window `window` on the screen as the window system tells it now.
/// QWidget::frameGeometry() keeps the frame it read at the window's last move or resize: a frame
/// the window manager finished later (a box of fixed size, never resized) reads as none there.
QRect marco(const QWidget& window);

/// Waits until the frame around the top-level window `window` is known (see marco()), a title bar
/// on its top: a window manager draws it and says so a moment after the window shows (headless it
/// is known at once).
void waitFramed(const QWidget& window);

/// Loads the window W (its default instance) and shows it as a separate window, as a test drives it
/// without a modal loop.
template <class W> W& showWindow() {
    W& w = tav::forms::get<W>();
    w.showModeless();
    waitExposed(w);
    return w;
}

/// Maximises the top-level window `window` as the window manager does on a double click of its
/// title: the window manager is asked through _NET_WM_STATE, as a pager asks it, and Qt learns of it
/// only afterwards, as of the user's own gesture. Headless, where no window manager is, as
/// showMaximized() does.
void maximizarporeltitulo(QWidget& window);

/// Closes the top-level window `window` as its close box does: the window manager is asked through
/// _NET_CLOSE_WINDOW and asks the window to close. Headless, as close() does.
void cerrarporlacasilla(QWidget& window);

/// Clicks `control` at `donde` (its middle when none) as a hand does: pressed, held a tenth of a
/// second, released. On a screen with a window manager its window is first raised and given the keys,
/// as the window manager does on a click into a window (a test's click never reaches the window
/// manager).
void clicdemano(QWidget* control, QPoint donde = {});

/// A hand's click on `control` (clicdemano()) that raises its window: on a screen with a window manager
/// it returns once the window manager stacks no window above it but those it owns. Headless, as
/// clicdemano().
void clicquelevanta(QWidget* control, QPoint donde = {});

/// What the screen shows over the top-level window `window`, by title: the windows standing at its
/// centre or near one of its corners other than it and those it owns, directly or through another;
/// empty while it stands in front of every other window. On a screen with a window manager the
/// windows stand as it stacks them (see alavista()).
QStringList encima(const QWidget& window);

/// Clicks by hand `control` at `donde` (its middle when none) where it stands on the screen, through
/// the window system as a user's click comes: once the window system shows `control` there (a window
/// just shown is on the screen a moment later), pressed, held a tenth of a second, released. A button
/// that goes up unclicked (a window manager still settling a window it has just mapped takes its keys
/// for a moment) is clicked again, three times at most. Returns the point of the screen clicked, for
/// a second click there.
QPoint clicdemanoenpantalla(const QWidget* control, QPoint donde = {});
/// Clicks by hand the point `enpantalla` of the screen again, a tenth of a second after the release
/// of the hand's click made there before (clicdemanoenpantalla()), also from within what that click's
/// release does (a window it opened, waiting for an answer): with it, a double click as the window
/// system gives it, Qt pairing the two presses by their times and places. The press goes to
/// whatever stands under the point now (an open list or menu takes every press), which need not be
/// what the first click went to.
void segundoclicdemano(QPoint enpantalla);
/// A hand's double click on `control` at `donde` (its middle when none) where it stands on the screen:
/// clicdemanoenpantalla(), then segundoclicdemano() at the same point.
void dobleclicdemanoenpantalla(const QWidget* control, QPoint donde = {});

/// Clicks row `row` of a bound list (on its second column), as a user makes that row current.
void selectRow(tav::widgets::DataGrid* grid, int row);

} // namespace tavtest

Q_DECLARE_METATYPE(tavtest::Clic)
Q_DECLARE_METATYPE(tavtest::Gesto)
