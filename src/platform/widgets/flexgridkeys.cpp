// How a FlexGrid takes keys and clicks: the system's key codes, moving the current cell, and the
// typing state of the current cell.

#include "platform/widgets/flexgrid.h"
#include "platform/widgets/flexgridmodel.h"
#include "platform/widgets/flexgridview.h"

#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace tav::widgets {

namespace {

// The system's key code of a key, 0 for keys it has none for.
int systemKeyCode(const QKeyEvent* e) {
    // Keypad digits are told apart from the digit row: keypad 0 to 9 give 96 to 105. Digit-row
    // digits and letters keep their Qt codes, which for 0-9 and A-Z are their character codes.
    const int k = e->key();
    if (e->modifiers() & Qt::KeypadModifier && k >= Qt::Key_0 && k <= Qt::Key_9)
        return 96 + (k - Qt::Key_0);
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k;
    // F1 to F12 map to 112 to 123 in order; F13 and above fall to the default and give 0.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    default:
        return 0;
    }
}

// The character code a key types, 0 when it types none.
int typedCharCode(const QKeyEvent* e) {
    // Return, Backspace and Escape give fixed codes whatever their text says. Tab, Backtab and
    // Delete type nothing. Only keys outside this switch read the event's text.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    const QString t = e->text();
    // Only the first character of the text counts. A key whose text is empty, or starts with code
    // 127, types nothing.
    if (t.isEmpty() || t[0].unicode() == 127)
        return 0;
    return t[0].unicode();
}

} // namespace

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    userKey(event);
}

// Text typing accepts any code from 32 up except 127; other typing accepts only digits and '.'. A
// key of neither kind, other than Backspace (8), leaves both the text and the cell's typed state
// untouched.
QString FlexGrid::takeTypingBase(const QString& text, int key, Typing typing) {
    const bool typed =
        typing == Typing::Text ? key >= 32 && key != 127 : (key >= '0' && key <= '9') || key == '.';
    if (!typed && key != 8)
        return text;
    // The first typed key since enterCell gets an empty base, so a cell holding "12" typed '5'
    // becomes "5". A first Backspace edits "12" itself.
    const bool first = !std::exchange(cellTyped_, true);
    return first && typed ? QString() : text;
}

void FlexGrid::enterCell() {
    // Clearing the flag makes the next typed key replace the cell's text rather than add to it.
    cellTyped_ = false;
}

void FlexGrid::userSetCell(int row, int col, bool extend) {
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    // A header press marks the mouse on row 0 and collapses the selection to the current row in
    // the new column.
    if (row < 0) { // a header cell: its column becomes current, the row stays
        mouseRow_ = 0;
        mouseCol_ = col;
        col_ = colSel_ = col;
        rowSel_ = row_;
    } else {
        mouseRow_ = row;
        mouseCol_ = col;
        // Extending moves only the selection's far end; row_ and col_ stay as the anchor.
        if (extend) {
            rowSel_ = row;
            colSel_ = col;
        } else {
            row_ = rowSel_ = row;
            col_ = colSel_ = col;
        }
    }
    // Only a new anchor resets typing; extending a selection keeps the current cell's typed state.
    if (row < 0 || !extend)
        enterCell();
    syncView();
    // Only data rows are scrolled to, because the view's rows start after the fixed rows: with one
    // fixed row, grid row 3 is view row 2.
    if (row >= model_->fixedRows)
        view_->scrollTo(model_->index(row - model_->fixedRows, col));
    // rowColChange fires only when the current cell moved. selChange also fires when only the far
    // end moved, so a Shift extension emits selChange alone.
    if (row_ != oldRow || col_ != oldCol)
        emit rowColChange();
    if (row_ != oldRow || col_ != oldCol || rowSel_ != oldRowSel || colSel_ != oldColSel)
        emit selChange();
}

void FlexGrid::userKey(QKeyEvent* event) {
    if (!isEnabled())
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Modifier bits are Shift 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives 3.
    const int shift = (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
                      (mods & Qt::AltModifier ? 4 : 0);
    int keyCode = systemKeyCode(event);
    // keyDown goes out for every mapped key before any move, while the cell is still where it was.
    if (keyCode != 0)
        emit keyDown(keyCode, shift);
    const int fixedRows = model_->fixedRows;
    const int fixedCols = model_->fixedCols;
    // Codes 33 to 40 are PageUp, PageDown, End, Home and the four arrows, as systemKeyCode maps
    // them. They move the cell only when the grid has at least one data row and one data column.
    if (keyCode >= 33 && keyCode <= 40 && rows() > fixedRows && cols() > fixedCols) {
        const bool extend = shift & 1;
        // With Shift the move starts from the selection's far end, so repeated Shift+Down grows
        // the selection one row at a time.
        int r = extend ? rowSel_ : row_;
        int c = extend ? colSel_ : col_;
        // A page is the number of rows that fit in the viewport, less one, and at least 1: a
        // 400-pixel viewport with 20-pixel rows moves 19 rows.
        const int page = std::max(1, view_->viewport()->height() / std::max(1, view_->rowHeight(0)) - 1);
        auto* header = view_->horizontalHeader();
        // Horizontal moves pass over hidden columns; a move with nowhere to go stays put.
        auto shown = [&](int from, int step) {
            // Starting at `from` and stepping by `step` inside the data columns, returns the first
            // column not hidden, or -1 if there is none.
            for (int k = from; k >= fixedCols && k < cols(); k += step)
                if (!header->isSectionHidden(k))
                    return k;
            return -1;
        };
        switch (keyCode) {
        case 33:
            r -= page;
            break;
        case 34:
            r += page;
            break;
        case 35:
            if (shift & 2)
                r = rows() - 1;
            // End goes to the last shown column, and with Ctrl also to the last row. Home likewise
            // goes to the first shown data column, and with Ctrl to the first data row.
            c = shown(cols() - 1, -1);
            break;
        case 36:
            if (shift & 2)
                r = fixedRows;
            c = shown(fixedCols, 1);
            break;
        case 37:
            c = shown(c - 1, -1);
            break;
        case 38:
            --r;
            break;
        case 39:
            c = shown(c + 1, 1);
            break;
        case 40:
            ++r;
            break;
        }
        // A -1 from shown keeps the column the move started from.
        if (c < 0)
            c = extend ? colSel_ : col_;
        // A listing read in turn grows as the keys reach an end of the rows held, as the view does when
        // it is scrolled there, a page at a time; a page that adds nothing (refused, reported) ends the
        // key. Ctrl+End and Ctrl+Home go to the listing's own ends at once.
        if (model_->inTurn()) {
            const bool ctrl = shift & 2;
            if (keyCode == 35 && ctrl) {
                // jumpTo replaces the rows held with the listing's last page, so rows() is read
                // only after it.
                if (!model_->paged->atEnd())
                    jumpTo(true);
                r = rows() - 1;
            } else if (keyCode == 36 && ctrl) {
                if (!model_->paged->atStart())
                    jumpTo(false);
                r = fixedRows;
            } else if ((keyCode == 34 || keyCode == 40) && r >= rows() - 1) {
                int had = 0;
                // Pages are read until r fits, a read adds no rows, or the listing can read no
                // more. PageDown from row 200 of 201 held rows, with a 19-row page, asks for row
                // 219, and one page of 200 more covers it.
                do {
                    had = rows();
                    model_->fetchMore({});
                } while (r > rows() - 1 && rows() > had && model_->canFetchMore({}));
            } else if ((keyCode == 33 || keyCode == 38) && r < fixedRows) {
                // Each page added above shifts every held row down by its count, so r moves with
                // it until it reaches the data rows or nothing more is added.
                while (r < fixedRows) {
                    const int added = growUp();
                    if (added == 0)
                        break;
                    r += added;
                }
            }
        }
        // Clamping keeps the move inside the data rows and columns, so Up on the first data row
        // stays put.
        r = std::clamp(r, fixedRows, rows() - 1);
        c = std::clamp(c, fixedCols, cols() - 1);
        userSetCell(r, c, extend);
    }
    // keyPress follows any move, for every key that types a character, whether or not it moved the
    // cell.
    int ascii = typedCharCode(event);
    if (ascii != 0)
        emit keyPress(ascii);
}

} // namespace tav::widgets
