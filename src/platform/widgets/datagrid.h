#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class QKeyEvent;

namespace tav::data {
class Recordset;
}

namespace tav::widgets {

class DataGridModel;
class DataGridView;

/// The read-only list grid bound to a recordset: one row per row of the recordset (its filter
/// applied), one column per field, or per column given with setColumns. The grid's current row
/// is the recordset's current row: a click on a row moves the recordset there, and a move made
/// by code shows in the grid. It follows the recordset's opening, closing, filter and row
/// changes for as long as it is bound.
///
/// The grid has no editor: windows write through the recordset, and the grid shows it.
/// Signals report what the user does, never what code does: a click on a cell moves to its row
/// and column and emits rowColChange (and selChange when the row changed), then click on release;
/// the arrow and page keys move the same way. Rows are read from the recordset as they are
/// shown, so 100,000 rows open at once.
class DataGrid : public QFrame {
    Q_OBJECT
public:
    /// A column as designed: the field it shows (any letter case), its header text and its width
    /// in twips (0: the grid's default). A column is never narrower than its header text, and one whose
    /// texts it cuts takes the room the grid leaves at the right of its columns, as much as its texts
    /// need (shared out by what each needs when the room is short), measured over the first thousand rows.
    struct Column {
        QString field;
        QString caption;
        int width = 0;
    };

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    /// The columns to show, in order; empty (the default) shows every field under its name.
    /// A column whose field the recordset lacks shows empty cells.
    void setColumns(const QList<Column>& columns);
    /// Binds the grid to `recordset` (nullptr unbinds).
    void setDataSource(data::Recordset* recordset);
    data::Recordset* dataSource() const;
    /// Reads the bound recordset's rows and columns again.
    void refresh();

    int columnCount() const;
    QString caption(int col) const;
    /// A hidden column is not shown, and its text stays readable through columnText.
    void setColumnHidden(int col, bool hidden);
    bool isColumnHidden(int col) const;

    /// The number of rows shown.
    int rowCount() const;
    /// The current row: the recordset's position among its filtered rows, -1 when it has none.
    int row() const;
    /// The current column.
    int col() const;
    void setCol(int col);
    /// The current cell's text, empty when there is no current row.
    QString text() const;
    /// The text of column `col` in the current row.
    QString columnText(int col) const;
    /// The value column `col` shows in the current row, as the recordset holds it (a number stays a
    /// number): what a window reads the row's key from. An invalid QVariant when there is no current
    /// row or the column has no field.
    QVariant columnValue(int col) const;
    /// The value of the recordset's field `name` (any letter case) in the current row, as the
    /// recordset holds it, whether a column shows it or not and wherever that column stands: what a
    /// window reads a row's key and fields from. An invalid QVariant when there is no current row;
    /// a name the recordset lacks throws data::DbError, which the window reports.
    QVariant field(const QString& name) const;
    /// That field's text, as a cell shows it.
    QString fieldText(const QString& name) const;

    /// For tests: the viewport and a cell's rectangle in it (empty when not shown).
    QWidget* viewport() const;
    QRect cellRect(int row, int col) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

signals:
    void click();
    void dblClick();
    void rowColChange();
    void selChange();

private:
    friend class DataGridView;
    void userSetCell(int row, int col);
    void userKey(QKeyEvent* event);
    void syncView();
    void applyColumns();
    /// A shown column's width without room, in pixels; 0 for a hidden one.
    int baseWidth(int col) const;
    /// Sizes the header's sections to the columns' widths and the room the view gives them.
    void sizeSections();
    /// Each shown column's width without room and what its texts lack beyond it (see GridView).
    void measureRoom(QList<int>& widths, QList<int>& lacks) const;

    DataGridModel* model_;
    DataGridView* view_;
    QPointer<data::Recordset> source_;
    int col_ = 0;
    QList<bool> hidden_;
};

} // namespace tav::widgets
