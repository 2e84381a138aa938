#pragma once

#include "platform/widgets/retyping.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QShowEvent;

namespace tav::data {
class PagedRows;
class Recordset;
} // namespace tav::data

namespace tav::widgets {

class FlexGridModel;
class FlexGridView;

/// How FlexGrid::sort orders the rows below the fixed rows.
enum class SortMode {
    NumericAscending,    ///< by the number at the start of the text (text::val)
    NumericDescending,   ///< the same, highest first
    TextAscending,       ///< text, letter case significant
    TextAscendingNoCase, ///< text, letter case ignored
    DateAscending,       ///< DD/MM/YYYY (or ISO) dates as dates; texts that are no date first
    DateDescending,      ///< the same, latest first; texts that are no date last
};

/// What FlexGrid::removeItem did.
enum class RemoveResult {
    Removed,
    LastDataRow, ///< refused: the row is the only row below the fixed rows
    FixedRow,    ///< refused: the row is a fixed (header) row
    NoSuchRow,   ///< refused: the row does not exist
};

/// What the cells of a window take by typing, for FlexGrid::takeTypingBase.
enum class Typing {
    Numbers, ///< digits and '.'
    Text,    ///< every character that prints (code 32 and above, 127 aside)
};

/// How a row read from a listing is drawn, decided from the values the listing gave it (see
/// FlexGrid::setPagedRows): every cell on `back` (an invalid colour: the grid's own), in bold when
/// `bold`, and `data` as the row's data (an invalid QVariant: none).
struct RowLook {
    QColor back;
    bool bold = false;
    QVariant data;
};

/// The alignment a cell alignment code stands for: 0 left-top, 1 left-centre, 2 left-bottom,
/// 3 centre-top, 4 centre-centre, 5 centre-bottom, 6 right-top, 7 right-centre, 8 right-bottom;
/// any other code the general alignment, left-centre.
Qt::Alignment alignmentFromCode(int code);

/// The list grid of the windows: a matrix of texts with one optional fixed header row and one
/// optional fixed first column, read and written by row and column (row 0 is the header row),
/// with a current cell, a selected range, per-cell bold text, colours and alignment, and column
/// widths and row heights in twips (15 twips are one pixel; width 0 hides a column).
///
/// The grid has no cell editor: windows change cells through their keyPress handlers. Its own
/// keys move the current cell (arrows, Home/End, Page Up/Down; Shift extends the selection),
/// passing over hidden columns and never into the fixed ones.
/// Rows are shown through a model, so a grid of 100,000 rows opens at once.
///
/// Signals report what the user does, never what code does: a click on a cell makes it current
/// (a fixed-column cell too; a click on a header cell makes its column current and leaves the
/// row) and emits rowColChange and selChange when they changed, then click on release; a click
/// below the last row is no click. keyDown (system key code, shift state) comes before the grid
/// moves, and a handler that sets the code to 0 keeps it still; keyPress (character code) follows
/// for every key that types a character, Enter, Backspace and Escape included, and the grid does
/// nothing else with it. Windows connect keyPress with Form::on like the other signals
/// (Form::onKeyPress on the grid works too, as character keys pass through its view: use one).
///
/// Bound to a recordset (setDataSource) the grid copies its rows, with the field names in the
/// header row and the fields from the first column after the fixed one, and follows the
/// recordset's filter and row changes while it stays open; when it closes the grid keeps its copy.
///
/// A new grid has 2 rows and 2 columns, one fixed row and one fixed column, and row 1, column 1
/// current. Out-of-range reads give an empty text; out-of-range writes and moves are ignored.
class FlexGrid : public QFrame, public ReplacesOnTyping {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    /// Wide enough for every column to show its texts whole (measured as the room a column takes is),
    /// up to three quarters of the screen: a window laid out by its layout opens with room for them.
    QSize sizeHint() const override;

    /// The number of rows, the fixed rows included. Growing adds empty rows; shrinking drops
    /// the last rows. Never fewer than the fixed rows.
    int rows() const;
    void setRows(int rows);
    /// The number of columns, the fixed column included.
    int cols() const;
    void setCols(int cols);
    /// Fixed rows (0 or 1): row 0 is then the header row, shown above the scrolled rows.
    int fixedRows() const;
    void setFixedRows(int fixed);
    /// Fixed columns (0 or 1): column 0 is then shaded like the header.
    int fixedCols() const;
    void setFixedCols(int fixed);

    /// The current cell. Setting it also collapses the selection onto it.
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);
    /// The other corner of the selected range, which spans from the current cell to it.
    int rowSel() const;
    void setRowSel(int row);
    int colSel() const;
    void setColSel(int col);
    /// The cell under the mouse at the last click (row 0 for the header row); -1 before any.
    int mouseRow() const;
    int mouseCol() const;

    /// The text of the current cell.
    QString text() const;
    void setText(const QString& text);
    /// For a window whose cells take typed keys by appending them: takes the text that key `key` (a
    /// character code, as keyPress gives it) is applied to, `text` being what the cell holds now, and
    /// records that the cell is being typed in. While no key has edited the current cell since it
    /// became current (a click on a cell, a key that moves the grid, setRow or setCol, rows removed or
    /// sorted), a key the cells take (`typing`: a digit or '.', or any character that prints) gives an
    /// empty text, so that what is typed replaces the value shown; else `text`. Such a key or Backspace
    /// (8) ends that first state, so Backspace first edits the value as it stands; other keys leave it.
    /// Call it once per key.
    QString takeTypingBase(const QString& text, int key, Typing typing = Typing::Numbers);
    /// Brings back that first state on the current cell: the next key typed replaces its value.
    void replaceOnTyping() override { enterCell(); }
    /// Marks the grid as one whose cells the window types into (takeTypingBase()): while it has a row
    /// below the fixed one it is a box the clerk types in, which its window opens with when it comes
    /// first and the keys go back to after a message. A grid whose rows are only picked is none. Off at
    /// first.
    void setCellsTyped(bool typed) { cellsTyped_ = typed; }
    bool typed() const override { return cellsTyped_ && rows() > fixedRows(); }
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    /// Lays the columns out from "Header1|Header2|...": as many columns as texts between the bars, those
    /// texts as the texts of row 0 (blanks kept), each column as wide as its text.
    void setFormatString(const QString& format);

    /// Column width in twips (the default when never set); 0 hides the column. A shown column is
    /// never narrower than its heading (headerWidth), and a grid that shows itself whole never
    /// narrower than its texts: the width set only bounds the width shown from below. A column whose
    /// texts it cuts also takes the room the grid leaves at the right of its columns, as much as its
    /// texts need (shared out by what each needs when the room is short), measured over the first
    /// thousand rows (a listing read by pages: its first page). A grid shown whole gives the width
    /// shown; any other gives the width set.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    /// The width in twips that shows the header text of column `col` (row 0, bold when that cell is)
    /// whole, with the cell's margins; 0 when the grid has no fixed row or the header is empty.
    int headerWidth(int col) const;
    /// The width in twips that shows every text of column `col` whole, the header and each cell in
    /// the font it is drawn in (bold where the cell is), with the cell's margins; 0 for a column
    /// with no text. It reads every row: it suits the grid of a sheet, not a long listing.
    int textWidth(int col) const;
    /// While on, every shown column is as wide as textWidth() asks, or as its width set when that is
    /// wider, following each change of a text or a font, and the grid takes the size that shows all
    /// its rows and columns with no scroll bar: a grid printed as it stands cuts no text. Off at first.
    void setShowWhole(bool whole);
    /// Held while many cells of a grid are written: the columns are measured once, as the last hold
    /// goes, not at every cell.
    class WholeHold {
    public:
        explicit WholeHold(FlexGrid& grid) : grid_(grid) { ++grid_.wholeHolds_; }
        ~WholeHold() {
            if (--grid_.wholeHolds_ == 0)
                grid_.followHeadings();
        }
        WholeHold(const WholeHold&) = delete;
        WholeHold& operator=(const WholeHold&) = delete;

    private:
        FlexGrid& grid_;
    };
    /// Row height in twips; row 0 with a fixed row is the header's height.
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    /// Formatting of the current cell. An unset colour is an invalid QColor.
    bool cellFontBold() const;
    void setCellFontBold(bool bold);
    QColor cellBackColor() const;
    void setCellBackColor(const QColor& colour);
    QColor cellForeColor() const;
    void setCellForeColor(const QColor& colour);
    Qt::Alignment cellAlignment() const;
    void setCellAlignment(Qt::Alignment alignment);

    /// Formatting of the cell at `row`, `col`, which leaves the current cell and the selection where
    /// they are. Out of range, reads give the unset value and writes are ignored.
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& colour);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& colour);
    Qt::Alignment cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);

    /// A value a window keeps with a row (what the row stands for, its state), so that nothing is
    /// read back from how the row looks. It moves with its row when rows are sorted or removed;
    /// clear() and the rows setRows drops take it away. An invalid QVariant when never set or out
    /// of range; writes out of range are ignored.
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& data);

    /// The value field `field` (0 the first) of the listing shown by setPagedRows gave row `row`, as the
    /// listing read it (a number stays a number, a null stays null), the fields beyond the grid's columns
    /// included: what a window reads a row's key from. It is read with the row's page and moves with
    /// its row when rows are sorted or removed. An invalid QVariant for a row the listing did not give
    /// (a row added since, one whose page could not be read) and out of range.
    QVariant rowValue(int row, int field) const;
    /// The code row `row` stands for: its row data (set by a window, or the field setPagedRows names).
    /// Nothing when the row has no data or a null one (a row added since without data, out of range):
    /// a row is never read for a code it was not given.
    std::optional<qint64> rowKey(int row) const;

    /// Appends one row whose cells, from column 0, are the tab-separated texts of `text`.
    void addItem(const QString& text);
    /// Removes a row; refuses a fixed row and the only row below the fixed rows. The current
    /// cell keeps its row number while the grid still has that row.
    RemoveResult removeItem(int row);
    /// Empties every cell, the header included, and drops all cell formatting and row data; the
    /// shape and the current cell stay.
    void clear();
    /// Sorts the rows below the fixed rows on one column; rows move whole, with their formatting.
    /// Equal keys keep their order. The current cell keeps its row and column numbers.
    void sort(int col, SortMode mode);

    /// Binds the grid to `recordset` (nullptr unbinds) and copies its rows at once.
    void setDataSource(data::Recordset* recordset);
    data::Recordset* dataSource() const;
    /// Copies the bound recordset's rows again; nothing once it is unbound or has closed.
    void refresh();

    /// Shows the rows of `rows` below the fixed rows, unbinding any recordset: their columns fill the
    /// grid from column `firstCol` on, as `toText` writes each value (nullptr: as bound rows are
    /// written), and the rest of each row stays empty. A row is read, a page at a time, only when one
    /// of its cells is shown or read, so a listing of any length opens at once. The current cell stays
    /// where setRows leaves it. A later change that moves or drops rows (setRows, sort, removeItem,
    /// setFixedRows) first reads the rows it keeps; clear() and binding a recordset drop the rows.
    /// With `dataField` (0 the first field) each listed row's data is that field, read with its page
    /// unless a window set the row's data before; -1 leaves the rows without data. With `look` each
    /// listed row is drawn as it says when its page is read, so that a long listing is not walked to
    /// mark its rows; a row a window gave data before keeps that data.
    ///
    /// A listing read in turn (PagedRows::InTurn), for a window that shows no count, is not counted:
    /// the grid holds one stretch of it, from its start at first, and grows by a page when the view is
    /// scrolled to its last row held (the wheel, the scroll bar) and when a key that goes down (Down,
    /// Page Down) reaches it; a stretch that does not start the listing grows up the same way (Up,
    /// Page Up, the view scrolled to its first row). Ctrl+End, and the scroll bar dragged to its end,
    /// read the listing's last page at once and hold it alone; Ctrl+Home, and the scroll bar dragged
    /// to its start, its first page. A refused page is reported and asked for again at the next
    /// gesture; a page that adds nothing ends the gesture.
    ///
    /// The same listing given again (the same query: a list read again) reads at once, in one
    /// statement, the stretch the grid held as it now stands: the current row and the other corner of
    /// the selection stay on the rows of the same keys (when a row went, on the next one), and the
    /// row shown at the top stays at the top, wherever the view was scrolled to. Another listing in
    /// turn reads at once as many pages as hold the rows the grid held. A refused read throws DbError
    /// and leaves the grid as it was. A listing given while a press on a cell is held waits for its
    /// release, and its click, to be shown (a failure then is reported). A change of shape (setRows,
    /// addItem, sort, removeItem, setFixedRows) ends the growth where it stands.
    void setPagedRows(std::unique_ptr<data::PagedRows> rows, int firstCol,
                      QString (*toText)(const QVariant&) = nullptr, int dataField = -1,
                      std::function<RowLook(const QVariantList& values)> look = {});

    /// For tests and windows that need geometry: the widget that shows a cell (the header for
    /// row 0 with a fixed row, else the viewport) and the cell's rectangle in it. An empty
    /// rectangle when the cell is not shown.
    QWidget* cellWidget(int row, int col) const;
    QRect cellRect(int row, int col) const;
    /// The scrolled area of the grid.
    QWidget* viewport() const;
    /// The index of the first row shown below the fixed rows.
    int topRow() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

signals:
    void click();
    void dblClick();
    void rowColChange();
    void selChange();
    /// A key went down: `keyCode` is the system's key code (13 Enter, 37-40 arrows, 65-90 letters),
    /// `shift` 1 Shift, 2 Ctrl, 4 Alt.
    void keyDown(int& keyCode, int shift);
    /// A character was typed: its code (8 Backspace, 13 Enter, 27 Escape).
    void keyPress(int& keyAscii);

private:
    friend class FlexGridView;
    void syncView();
    void applyColumnWidths();
    /// Measures the columns again when the grid is shown whole and no hold stands.
    void followWhole();
    /// Measures the columns again when no hold stands.
    void followHeadings();
    int setPixels(int col) const;
    /// Sizes the header's sections to the widths shown.
    void sizeSections();
    /// Texts or widths changed: the width the grid wants is measured anew and the view shares out
    /// its room again (GridView::scheduleFit).
    void refit();
    /// Each column's width shown without room (0 when hidden) and what its texts lack beyond it.
    void measureRoom(QList<int>& widths, QList<int>& lacks) const;
    /// Keeps the width the columns want with every text whole, for sizeHint().
    void noteWanted(const QList<int>& widths, const QList<int>& lacks);
    /// The widest text of column `col` in rows from the first below the fixed rows to `end`, with
    /// the cell's margins, in pixels; 0 for none.
    int widestText(int col, int end) const;
    void applyRowHeights();
    int shownPixels(int col) const;
    void fitWhole();
    void userSetCell(int row, int col, bool extend);
    void userKey(QKeyEvent* event);
    void copyFromSource();
    void detachSource();
    void enterCell();
    /// A listing read in turn: Ctrl+End or Ctrl+Home (`end` false) read its last or first page alone.
    void jumpTo(bool end);
    /// A listing read in turn: reads the page before the rows held, keeping the rows shown in view;
    /// the rows added.
    int growUp();
    /// The view was scrolled to `value`: a listing read in turn grows or jumps there; false when the
    /// view is left to do what it does.
    bool scrolledTo(int value);
    /// Shows grid row `row` at the top of the view.
    void showFrom(int row);
    /// Shows a listing given while a press was held.
    void showWaiting();
    struct Waiting;
    std::unique_ptr<Waiting> waiting_;

    FlexGridModel* model_;
    FlexGridView* view_ = nullptr;
    QPointer<data::Recordset> source_;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    bool cellTyped_ = false;  // a key has edited the current cell since it became current
    bool cellsTyped_ = false; // the window types into the cells
    QList<int> colWidths_;    // twips; -1 default
    QList<int> rowHeights_;   // twips; -1 default (only rows set get entries)
    bool whole_ = false;
    int wholeHolds_ = 0;
    mutable int wantedWidth_ = -1; // the columns' width with every text whole; -1 to be measured
    mutable int hintedWidth_ = -1; // that width as the layout last saw it
};

} // namespace tav::widgets
