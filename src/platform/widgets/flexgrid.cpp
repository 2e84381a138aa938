/*
 * FlexGrid wraps a FlexGridModel and a FlexGridView in a frame. The grid keeps the row and column
 * counts, the current cell (row_, col_) and the far corner of the selected range (rowSel_,
 * colSel_); texts and formats live in the model's rows. Model rows are counted with the fixed row,
 * while the view's rows start after it and the fixed row is drawn as the horizontal header, so
 * each call into the view subtracts fixedRows. Methods that change the shape or the cursor end in
 * syncView, which copies the current cell and range into the view's selection model. Model signals
 * drive the width and fit handlers connected in the constructor.
 */
#include "platform/widgets/flexgrid.h"

#include "platform/data/recordset.h"
#include "platform/text/dates.h"
#include "platform/text/number.h"
#include "platform/widgets/flexgridmodel.h"
#include "platform/widgets/flexgridview.h"

#include <QDate>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace tav::widgets {

namespace {

// Width in pixels the horizontal header gives a section that has no other size.
constexpr int kDefaultColumnPixels = 64;

// Reads the program's own date form first and falls back to ISO form on the trimmed text; when
// neither reads, the QDate stays invalid, which the date sort relies on.
QDate dateOf(const QString& cell) {
    const QDate d = text::dateFromText(cell);
    return d.isValid() ? d : text::dateFromIso(cell.trimmed());
}

} // namespace

// Codes 0 to 8 select the horizontal part by code / 3 and the vertical part by code % 3. For
// example, 5 gives horizontal[1] | vertical[2], which is centred and bottom. Any other code gives
// left, vertically centred.
Qt::Alignment alignmentFromCode(int code) {
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return horizontal[code / 3] | vertical[code % 3];
}

// model_ is built in the initialiser list so that the view can be given it straight away.
FlexGrid::FlexGrid(QWidget* parent) : QFrame(parent), model_(new FlexGridModel(this)) {
    model_->palette = palette();
    view_ = new FlexGridView(this);
    view_->setModel(model_);
    // The model takes its cell font from the view and its heading font from the header, so both
    // must exist before the model is asked for data.
    model_->cellFontOf = view_;
    model_->headerFontOf = view_->horizontalHeader();
    view_->setItemDelegate(new CurrentCellDelegate(view_));
    // The user never selects through the view; the range shown is the grid's own, and syncView
    // writes it into the view.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    // A minimum of 1 lets a row be set as low as one pixel.
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto* header = view_->horizontalHeader();
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(kDefaultColumnPixels);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Events on the header's viewport go to the view's event filter, so the fixed row reaches the
    // same handler as the data cells.
    header->viewport()->installEventFilter(view_);
    // A grid shown whole follows every text and font: a changed cell can widen its column.
    connect(model_, &QAbstractItemModel::dataChanged, this, &FlexGrid::followWhole);
    // Every grid shows its headings whole: a changed heading can widen its column.
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &FlexGrid::followHeadings);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &FlexGrid::followWhole);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::followWhole);
    connect(model_, &QAbstractItemModel::modelReset, this, &FlexGrid::followWhole);
    // A column whose texts are cut takes the room the grid leaves: each change can cut or free a text.
    connect(model_, &QAbstractItemModel::dataChanged, this, &FlexGrid::refit);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &FlexGrid::refit);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::refit);
    connect(model_, &QAbstractItemModel::modelReset, this, &FlexGrid::refit);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &FlexGrid::refit);
    connect(model_, &QAbstractItemModel::columnsRemoved, this, &FlexGrid::refit);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &FlexGrid::refit);
    // The selection shown is the grid's own range, so the view's selection is set from it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);
    setFocusPolicy(Qt::StrongFocus);
    // -1 marks a column with no width set; setCols pads or cuts this list to the column count.
    colWidths_ = {-1, -1};
    syncView();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::rows() const {
    return model_->gridRows();
}

// The row count never drops below the fixed rows. When rows shrink, the model is settled to the
// new count before the rows are removed.
void FlexGrid::setRows(int rows) {
    rows = std::max(rows, model_->fixedRows);
    const int old = model_->gridRows();
    if (rows < old)
        model_->settle(rows);
    else if (rows > old)
        model_->stopGrowing();
    const int fixed = model_->fixedRows;
    if (rows > old) {
        // View rows leave out the fixed row. For example, with 1 fixed row, growing from 3 to 5
        // rows inserts view rows 2 and 3.
        model_->beginInsertRows({}, old - fixed, rows - fixed - 1);
        model_->rows.resize(size_t(rows));
        model_->endInsertRows();
    } else if (rows < old) {
        model_->beginRemoveRows({}, rows - fixed, old - fixed - 1);
        model_->rows.resize(size_t(rows));
        model_->endRemoveRows();
        // Heights of rows that no longer exist are dropped.
        if (rowHeights_.size() > rows)
            rowHeights_.resize(rows);
    }
    const int oldRow = row_;
    // The cursor and the selection corner stay in range, and they stay at 0 when there are no
    // rows.
    row_ = std::clamp(row_, 0, std::max(rows - 1, 0));
    rowSel_ = std::clamp(rowSel_, 0, std::max(rows - 1, 0));
    // enterCell runs only when clamping actually moved the cursor row.
    if (row_ != oldRow)
        enterCell();
    syncView();
}

int FlexGrid::cols() const {
    return model_->cols;
}

void FlexGrid::setCols(int cols) {
    cols = std::max(cols, model_->fixedCols);
    const int old = model_->cols;
    if (cols > old) {
        model_->beginInsertColumns({}, old, cols - 1);
        model_->cols = cols;
        model_->endInsertColumns();
        // Each new column gets an unset width (-1).
        while (colWidths_.size() < cols)
            colWidths_.append(-1);
    } else if (cols < old) {
        model_->beginRemoveColumns({}, cols, old - 1);
        model_->cols = cols;
        // Rows without a body have no cells or formats to cut. The other rows lose the cells and
        // formats past the new last column.
        for (GridRow& r : model_->rows) {
            if (!r.body)
                continue;
            if (r.body->cells.size() > cols)
                r.body->cells.resize(cols);
            if (r.body->formats.size() > size_t(cols))
                r.body->formats.resize(size_t(cols));
        }
        model_->endRemoveColumns();
        colWidths_.resize(cols);
    }
    // col_ is never negative, so only the upper bound needs clamping.
    col_ = std::min(col_, std::max(cols - 1, 0));
    colSel_ = std::min(colSel_, std::max(cols - 1, 0));
    applyColumnWidths();
    syncView();
}

int FlexGrid::fixedRows() const {
    return model_->fixedRows;
}

void FlexGrid::setFixedRows(int fixed) {
    // Only 0 or 1 fixed rows are allowed, and 1 only when the grid has at least one row.
    fixed = std::clamp(fixed, 0, std::min(1, rows()));
    if (fixed == model_->fixedRows)
        return;
    model_->settle(rows());
    // Every view row index shifts by one when the fixed row changes, so the model is reset rather
    // than rows being inserted or removed.
    model_->beginResetModel();
    model_->fixedRows = fixed;
    model_->endResetModel();
    // The header is the fixed row on screen, so it shows only while there is one.
    view_->horizontalHeader()->setVisible(fixed > 0);
    applyColumnWidths();
    applyRowHeights();
    syncView();
}

int FlexGrid::fixedCols() const {
    return model_->fixedCols;
}

void FlexGrid::setFixedCols(int fixed) {
    fixed = std::clamp(fixed, 0, std::min(1, cols()));
    if (fixed == model_->fixedCols)
        return;
    // View columns are not offset by fixed columns, so repainting every cell is enough here.
    model_->fixedCols = fixed;
    model_->changedAll();
}

int FlexGrid::row() const {
    return row_;
}
int FlexGrid::col() const {
    return col_;
}
int FlexGrid::rowSel() const {
    return rowSel_;
}
int FlexGrid::colSel() const {
    return colSel_;
}
int FlexGrid::mouseRow() const {
    return mouseRow_;
}
int FlexGrid::mouseCol() const {
    return mouseCol_;
}

// An out-of-range row is ignored. Otherwise the cursor moves and the selection collapses onto the
// new cell.
void FlexGrid::setRow(int row) {
    if (row < 0 || row >= rows())
        return;
    row_ = rowSel_ = row;
    colSel_ = col_;
    enterCell();
    syncView();
}

void FlexGrid::setCol(int col) {
    if (col < 0 || col >= cols())
        return;
    col_ = colSel_ = col;
    rowSel_ = row_;
    enterCell();
    syncView();
}

// Only the range's far corner moves; the cursor stays and enterCell does not run.
void FlexGrid::setRowSel(int row) {
    if (row < 0 || row >= rows())
        return;
    rowSel_ = row;
    syncView();
}

void FlexGrid::setColSel(int col) {
    if (col < 0 || col >= cols())
        return;
    colSel_ = col;
    syncView();
}

QString FlexGrid::text() const {
    return textMatrix(row_, col_);
}

void FlexGrid::setText(const QString& text) {
    setTextMatrix(row_, col_, text);
}

QString FlexGrid::textMatrix(int row, int col) const {
    // A cell outside the grid reads as an empty string, and writes to it are ignored.
    return model_->valid(row, col) ? model_->text(row, col) : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (model_->valid(row, col))
        model_->setText(row, col, text);
}

bool FlexGrid::cellFontBold() const {
    return cellFontBold(row_, col_);
}
void FlexGrid::setCellFontBold(bool bold) {
    setCellFontBold(row_, col_, bold);
}
QColor FlexGrid::cellBackColor() const {
    return cellBackColor(row_, col_);
}
void FlexGrid::setCellBackColor(const QColor& colour) {
    setCellBackColor(row_, col_, colour);
}
QColor FlexGrid::cellForeColor() const {
    return cellForeColor(row_, col_);
}
void FlexGrid::setCellForeColor(const QColor& colour) {
    setCellForeColor(row_, col_, colour);
}
Qt::Alignment FlexGrid::cellAlignment() const {
    return cellAlignment(row_, col_);
}
void FlexGrid::setCellAlignment(Qt::Alignment alignment) {
    setCellAlignment(row_, col_, alignment);
}

bool FlexGrid::cellFontBold(int row, int col) const {
    if (!model_->valid(row, col))
        return false;
    // A cell that has no format reads as not bold, with invalid colours.
    const CellFormat* f = model_->format(row, col);
    return f && f->bold;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    if (!model_->valid(row, col))
        return;
    model_->editFormat(row, col).bold = bold;
    model_->changed(row, col);
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    if (!model_->valid(row, col))
        return {};
    const CellFormat* f = model_->format(row, col);
    return f ? f->back : QColor();
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& colour) {
    if (!model_->valid(row, col))
        return;
    model_->editFormat(row, col).back = colour;
    model_->changed(row, col);
}

QColor FlexGrid::cellForeColor(int row, int col) const {
    if (!model_->valid(row, col))
        return {};
    const CellFormat* f = model_->format(row, col);
    return f ? f->fore : QColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& colour) {
    if (!model_->valid(row, col))
        return;
    model_->editFormat(row, col).fore = colour;
    model_->changed(row, col);
}

Qt::Alignment FlexGrid::cellAlignment(int row, int col) const {
    if (!model_->valid(row, col))
        return Qt::AlignLeft | Qt::AlignVCenter;
    const CellFormat* f = model_->format(row, col);
    // An empty alignment counts as unset and reads as left, vertically centred.
    return f && f->align ? f->align : Qt::AlignLeft | Qt::AlignVCenter;
}

void FlexGrid::setCellAlignment(int row, int col, Qt::Alignment alignment) {
    if (!model_->valid(row, col))
        return;
    model_->editFormat(row, col).align = alignment;
    model_->changed(row, col);
}

// Fields are split on tabs. Fields past the last column are dropped, and a row with fewer fields
// stays short.
void FlexGrid::addItem(const QString& text) {
    const int r = rows();
    GridRow row;
    QStringList& cells = row.edit().cells;
    cells = text.split(u'\t');
    if (cells.size() > cols())
        cells.resize(cols());
    model_->stopGrowing();
    // The new row goes after the last row; its view index is the model row minus the fixed rows.
    model_->beginInsertRows({}, r - model_->fixedRows, r - model_->fixedRows);
    model_->rows.push_back(std::move(row));
    model_->endInsertRows();
    syncView();
}

// Refuses the fixed row and the last data row. For example, with 1 fixed row and 2 rows, it
// returns LastDataRow and the grid keeps one data row.
RemoveResult FlexGrid::removeItem(int row) {
    if (row < 0 || row >= rows())
        return RemoveResult::NoSuchRow;
    const int fixed = model_->fixedRows;
    if (row < fixed)
        return RemoveResult::FixedRow;
    if (rows() - fixed <= 1)
        return RemoveResult::LastDataRow;
    model_->settle(rows());
    model_->beginRemoveRows({}, row - fixed, row - fixed);
    model_->rows.erase(model_->rows.begin() + row);
    model_->endRemoveRows();
    // The cursor and the corner are pulled up if they pointed past the new last row.
    row_ = std::min(row_, rows() - 1);
    rowSel_ = std::min(rowSel_, rows() - 1);
    enterCell();
    syncView();
    return RemoveResult::Removed;
}

// Each row's body is dropped, clearing texts and formats while the row count and fixed rows stay.
void FlexGrid::clear() {
    model_->dropPaged();
    for (GridRow& r : model_->rows)
        r.body.reset();
    model_->changedAll();
    enterCell();
}

// Sorts only the rows below the fixed row. A bad column or fewer than two data rows leaves the
// grid unchanged.
void FlexGrid::sort(int col, SortMode mode) {
    const int fixed = model_->fixedRows;
    const int n = rows() - fixed;
    if (col < 0 || col >= cols() || n < 2)
        return;
    model_->settle(rows());
    // order holds data-row offsets. The stable sort keeps rows with equal keys in their previous
    // order.
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = i;
    auto textAt = [&](int i) { return model_->text(fixed + i, col); };
    switch (mode) {
    case SortMode::NumericAscending:
    case SortMode::NumericDescending: {
        std::vector<double> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            keys[size_t(i)] = text::val(textAt(i));
        const bool desc = mode == SortMode::NumericDescending;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return desc ? keys[size_t(a)] > keys[size_t(b)] : keys[size_t(a)] < keys[size_t(b)];
        });
        break;
    }
    case SortMode::TextAscending:
    case SortMode::TextAscendingNoCase: {
        std::vector<QString> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            keys[size_t(i)] = textAt(i);
        // Both text modes sort ascending and differ only in case sensitivity.
        const Qt::CaseSensitivity cs =
            mode == SortMode::TextAscending ? Qt::CaseSensitive : Qt::CaseInsensitive;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return QString::compare(keys[size_t(a)], keys[size_t(b)], cs) < 0;
        });
        break;
    }
    case SortMode::DateAscending:
    case SortMode::DateDescending: {
        // Texts that are no date take the lowest key, so they lead ascending and trail descending.
        std::vector<qint64> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const QDate d = dateOf(textAt(i));
            keys[size_t(i)] = d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min();
        }
        const bool desc = mode == SortMode::DateDescending;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return desc ? keys[size_t(a)] > keys[size_t(b)] : keys[size_t(a)] < keys[size_t(b)];
        });
        break;
    }
    }
    // Rows are moved out in sorted order and then moved back over the data rows inside one reset,
    // so the fixed row is untouched.
    std::vector<GridRow> sorted;
    sorted.reserve(size_t(n));
    for (int i : order)
        sorted.push_back(std::move(model_->rows[size_t(fixed + i)]));
    model_->beginResetModel();
    std::move(sorted.begin(), sorted.end(), model_->rows.begin() + fixed);
    model_->endResetModel();
    // The reset drops the view's sizes, so widths and heights are applied again.
    applyColumnWidths();
    applyRowHeights();
    enterCell();
    syncView();
}

// Fixed-row cells are drawn on the header's viewport; data cells are drawn on the view's viewport.
QWidget* FlexGrid::cellWidget(int row, int) const {
    if (row < model_->fixedRows)
        return view_->horizontalHeader()->viewport();
    return view_->viewport();
}

QRect FlexGrid::cellRect(int row, int col) const {
    if (!model_->valid(row, col))
        return {};
    auto* header = view_->horizontalHeader();
    // A fixed-row cell's rectangle is its header section. It is empty while the header or the
    // column is hidden.
    if (row < model_->fixedRows) {
        if (header->isHidden() || header->isSectionHidden(col))
            return {};
        return QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height());
    }
    if (header->isSectionHidden(col))
        return {};
    // A data cell's rectangle is taken from the view at its view row, which is the row minus the
    // fixed rows.
    const int r = row - model_->fixedRows;
    return QRect(view_->columnViewportPosition(col), view_->rowViewportPosition(r), view_->columnWidth(col),
                 view_->rowHeight(r));
}

QWidget* FlexGrid::viewport() const {
    return view_->viewport();
}

int FlexGrid::topRow() const {
    // When the view has no rows, rowAt gives -1, so the result is one less than the fixed row
    // count.
    return view_->rowAt(0) + model_->fixedRows;
}

void FlexGrid::syncView() {
    auto* sm = view_->selectionModel();
    const int fixed = model_->fixedRows;
    // The current index stays invalid when the cursor is on the fixed row or outside the grid.
    QModelIndex current;
    if (model_->valid(row_, col_) && row_ >= fixed)
        current = model_->index(row_ - fixed, col_);
    {
        // fetchHeld is true only while the current index is set, and the rollback restores it
        // afterwards.
        const QScopedValueRollback<bool> held(model_->fetchHeld, true);
        sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    // A range of one cell is just the cursor, so no cells are selected.
    if (rowSel_ == row_ && colSel_ == col_) {
        sm->clearSelection();
        return;
    }
    // The range is clipped to the first data row. For example, with 1 fixed row, row_ 0 and
    // rowSel_ 3, view rows 0 to 2 are selected.
    const int top = std::max(std::min(row_, rowSel_), fixed) - fixed;
    const int bottom = std::max(row_, rowSel_) - fixed;
    const int left = std::min(col_, colSel_);
    const int right = std::max(col_, colSel_);
    // A range that lies wholly in the fixed row gives bottom below top (for example, both rows 0
    // with 1 fixed gives bottom -1), and it selects nothing.
    if (bottom < top || bottom < 0 || right >= cols()) {
        sm->clearSelection();
        return;
    }
    sm->select(QItemSelection(model_->index(top, left), model_->index(bottom, right)),
               QItemSelectionModel::ClearAndSelect);
}

} // namespace tav::widgets
