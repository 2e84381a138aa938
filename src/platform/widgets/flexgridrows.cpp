// Where a FlexGrid's rows come from besides its own cells: a bound recordset, or a listing read a page
// at a time; and the values a window keeps with each row.

#include "platform/data/pagedrows.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/widgets/celltext.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/flexgridmodel.h"

#include "platform/widgets/flexgridview.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace tav::widgets {

void FlexGrid::setDataSource(data::Recordset* recordset) {
    // Any earlier recordset is disconnected first, so its signals stop reaching this grid. A null
    // recordset leaves the rows held as they are.
    detachSource();
    source_ = recordset;
    if (!recordset)
        return;
    // Copying the recordset's rows can fail on the database: each slot runs through the guard.
    connect(recordset, &data::Recordset::filtered, this, forms::guarded([this] { copyFromSource(); }));
    connect(recordset, &data::Recordset::closed, this, &FlexGrid::detachSource);
    connect(recordset, &data::Recordset::rowAdded, this, forms::guarded([this](int r) {
                // Recordset row r is grid row fixedRows + r and view row r. A row more than one
                // past the grid's end means the grid is out of step, and the whole recordset is
                // copied again.
                const int at = model_->fixedRows + r;
                if (!source_ || at > rows())
                    return copyFromSource();
                // The row is built whole before the insert, so the view first sees it with its
                // cells written. Fields beyond the grid's columns are dropped.
                GridRow row;
                QStringList& cells = row.edit().cells;
                cells.resize(cols());
                const int fields = source_->fieldCount();
                for (int f = 0; f < fields && model_->fixedCols + f < cols(); ++f)
                    cells[model_->fixedCols + f] = cellText(source_->value(r, f));
                model_->beginInsertRows({}, r, r);
                model_->rows.insert(model_->rows.begin() + at, std::move(row));
                model_->endInsertRows();
                syncView();
            }));
    // A delete reads nothing from the database, so this slot runs without the guard.
    connect(recordset, &data::Recordset::rowDeleted, this, [this](int r) {
        const int at = model_->fixedRows + r;
        if (at >= rows())
            return;
        model_->beginRemoveRows({}, r, r);
        model_->rows.erase(model_->rows.begin() + at);
        model_->endRemoveRows();
        // The current row and the selection's far end are pulled back onto the last remaining row.
        row_ = std::min(row_, rows() - 1);
        rowSel_ = std::min(rowSel_, rows() - 1);
        syncView();
    });
    connect(recordset, &data::Recordset::rowUpdated, this, forms::guarded([this](int r) {
                const int at = model_->fixedRows + r;
                if (!source_ || at >= rows())
                    return;
                const int fields = source_->fieldCount();
                for (int f = 0; f < fields && model_->fixedCols + f < cols(); ++f)
                    model_->setText(at, model_->fixedCols + f, cellText(source_->value(r, f)));
            }));
    copyFromSource();
}

data::Recordset* FlexGrid::dataSource() const {
    return source_;
}

void FlexGrid::refresh() {
    copyFromSource();
}

void FlexGrid::detachSource() {
    // This disconnects every connection from the recordset to this grid, not only the ones
    // setDataSource made.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = nullptr;
}

void FlexGrid::copyFromSource() {
    data::Recordset* rs = source_;
    if (!rs)
        return;
    const int fixedRows = model_->fixedRows;
    const int fixedCols = model_->fixedCols;
    // A closed recordset leaves only the fixed rows.
    if (!rs->isOpen()) {
        setRows(fixedRows);
        return;
    }
    const QStringList fields = rs->fieldNames();
    const int nFields = int(fields.size());
    const int n = rs->recordCount();
    // With one fixed column and three fields the grid has four columns, and field f goes in column
    // 1 + f.
    const int cols = fixedCols + nFields;
    model_->beginResetModel();
    // Any paged listing is dropped, because the copied rows replace it.
    model_->dropPaged();
    model_->cols = cols;
    model_->rows.clear();
    model_->rows.resize(size_t(fixedRows + n));
    // The field names become the cells of the first fixed row.
    if (fixedRows > 0) {
        QStringList& header = model_->rows[0].edit().cells;
        header.resize(cols);
        for (int f = 0; f < nFields; ++f)
            header[fixedCols + f] = fields[f];
    }
    for (int i = 0; i < n; ++i) {
        QStringList& cells = model_->rows[size_t(fixedRows + i)].edit().cells;
        cells.resize(cols);
        for (int f = 0; f < nFields; ++f)
            cells[fixedCols + f] = cellText(rs->value(i, f));
    }
    model_->endResetModel();
    // colWidths_ is padded with -1 for new columns and cut to the column count, so widths already
    // set on existing columns survive.
    while (colWidths_.size() < cols)
        colWidths_.append(-1);
    colWidths_.resize(cols);
    // The current cell becomes the first data cell, or row 0 when there are no records. With no
    // data columns it is the last column.
    row_ = rowSel_ = n > 0 ? fixedRows : 0;
    col_ = colSel_ = std::min(fixedCols, cols - 1);
    applyColumnWidths();
    applyRowHeights();
    enterCell();
    syncView();
}

void FlexGrid::setPagedRows(std::unique_ptr<data::PagedRows> rows, int firstCol,
                            QString (*toText)(const QVariant&), int dataField,
                            std::function<RowLook(const QVariantList& values)> look) {
    // The rows under a held press stay until its release, so that its click takes the row pressed.
    if (view_->pressing()) {
        // This replaces any listing already waiting, destroying it.
        waiting_.reset(new Waiting{std::move(rows), firstCol, toText, dataField, std::move(look)});
        return;
    }
    waiting_.reset();
    const int fixed = model_->fixedRows;
    const bool inTurn = rows && rows->inTurn();
    // The same listing read again reads the stretch the grid held, and keeps its place by the keys;
    // another reads as many pages as hold the rows the grid held. Read before anything changes, so
    // that a refused read leaves the grid as it was.
    const data::PagedRows* before = model_->inTurn() ? model_->paged.get() : nullptr;
    // The listing is read again only when both listings are read in turn, the new one is the same
    // listing, and the first data row has a key. keyAt gives a key only while the rows held match
    // the listing's count.
    const bool again = inTurn && before && rows->sameListing(*before) && model_->keyAt(fixed);
    // The keys are taken now because keyAt reads the old listing, which the reset below drops.
    const std::optional<qint64> current = again ? model_->keyAt(row_) : std::nullopt;
    const std::optional<qint64> other = again ? model_->keyAt(rowSel_) : std::nullopt;
    const std::optional<qint64> top = again ? model_->keyAt(topRow()) : std::nullopt;
    const std::optional<qint64> pressed = again ? model_->keyAt(mouseRow_) : std::nullopt;
    QList<QVariantList> first;
    if (again) {
        first = rows->again(*before, kPagedRows);
    } else if (inTurn) {
        const int held = model_->gridRows() - fixed;
        // A different listing reads as many whole pages as the rows held: 450 held rows read 3
        // pages, 600 rows. With none held it still reads one page of 200.
        first = rows->next(std::max(1, (held + kPagedRows - 1) / kPagedRows) * kPagedRows);
    }
    detachSource();
    // A listing read on demand starts with its full count of empty rows; one read in turn holds
    // only the rows already read.
    const int n = !rows ? 0 : inTurn ? int(first.size()) : rows->count();
    model_->beginResetModel();
    model_->dropPaged();
    model_->rows.resize(size_t(fixed));
    // Shrinking to the fixed rows first makes every data row a fresh empty row.
    model_->rows.resize(size_t(fixed + n));
    // With no rows the listing is not kept, and it is destroyed when this call returns.
    if (n > 0) {
        model_->paged = std::move(rows);
        model_->pagedCol = firstCol;
        model_->pagedText = toText ? toText : &cellText;
        model_->pagedData = dataField;
        model_->pagedLook = std::move(look);
        if (inTurn) {
            for (int k = 0; k < n; ++k)
                model_->fill(model_->rows[size_t(fixed + k)].edit(), first[k]);
        } else {
            // Each page gets one unread flag: 450 rows need 3.
            model_->pageRead.assign(size_t((n + kPagedRows - 1) / kPagedRows), false);
        }
    }
    model_->endResetModel();
    if (rowHeights_.size() > fixed + n)
        rowHeights_.resize(fixed + n);
    if (again && n > 0) {
        // Each remembered position goes to the first row whose key equals or follows it, or to the
        // last row.
        if (current)
            row_ = model_->rowOf(*current);
        if (other)
            rowSel_ = model_->rowOf(*other);
        if (pressed)
            mouseRow_ = model_->rowOf(*pressed);
    }
    row_ = std::clamp(row_, 0, fixed + n - 1);
    rowSel_ = std::clamp(rowSel_, 0, fixed + n - 1);
    applyColumnWidths();
    applyRowHeights();
    enterCell();
    if (!again || n == 0) {
        syncView();
        return;
    }
    // The rows in view stay in view, wherever the current row is.
    const GridView::Still still(*view_);
    syncView();
    // The row that held the old top key becomes the top row again.
    if (top)
        showFrom(model_->rowOf(*top));
}

void FlexGrid::showWaiting() {
    // waiting_ is emptied before setPagedRows runs, so a second call does nothing.
    const std::unique_ptr<Waiting> waiting = std::move(waiting_);
    if (!waiting)
        return;
    // A release has no handler to take the failure.
    try {
        setPagedRows(std::move(waiting->rows), waiting->firstCol, waiting->toText, waiting->dataField,
                     std::move(waiting->look));
    } catch (const data::DbError&) {
        forms::reportLater(std::current_exception());
    }
}

void FlexGrid::showFrom(int row) {
    // Laying out first makes section positions match the rows just changed.
    view_->layOut();
    const int r = row - model_->fixedRows;
    if (r < 0 || r >= model_->rowCount())
        return;
    // In per-item mode the bar counts rows; otherwise it counts pixels, so row r's section
    // position is used.
    view_->verticalScrollBar()->setValue(view_->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                             ? r
                                             : view_->verticalHeader()->sectionPosition(r));
}

void FlexGrid::jumpTo(bool end) {
    // The keys are taken before jump, which replaces every held row.
    const std::optional<qint64> current = model_->keyAt(row_);
    const std::optional<qint64> other = model_->keyAt(rowSel_);
    if (!model_->jump(end))
        return;
    const int fixed = model_->fixedRows;
    const int last = std::max(fixed, rows() - 1);
    // The current row stays on its row when the page read holds it, else goes to the end gone to.
    auto place = [&](const std::optional<qint64>& key) {
        const int at = key ? model_->rowOf(*key) : -1;
        // A row keeps its place only if the row found has exactly its key. Otherwise rowOf gives a
        // neighbouring row, and the position goes to the end jumped to.
        return at >= 0 && model_->keyAt(at) == key ? at : end ? last : fixed;
    };
    row_ = place(current);
    rowSel_ = place(other);
    // The pressed data row is gone, so the mouse row is cleared; a press on a fixed row stays.
    if (mouseRow_ >= fixed)
        mouseRow_ = -1;
    // Data row heights are dropped, because the data rows are all new.
    if (rowHeights_.size() > fixed)
        rowHeights_.resize(fixed);
    applyRowHeights();
    const GridView::Still still(*view_);
    syncView();
    showFrom(end ? last : fixed);
}

int FlexGrid::growUp() {
    // top is taken before the prepend, since afterwards the same rows sit `added` rows further
    // down.
    const int top = topRow();
    const int added = model_->prepend();
    if (added == 0)
        return 0;
    const int fixed = model_->fixedRows;
    // Positions at or past the fixed rows shift down by added; fixed rows and -1 stay.
    row_ += row_ >= fixed ? added : 0;
    rowSel_ += rowSel_ >= fixed ? added : 0;
    mouseRow_ += mouseRow_ >= fixed ? added : 0;
    if (rowHeights_.size() > fixed)
        rowHeights_.insert(fixed, added, -1);
    const GridView::Still still(*view_);
    syncView();
    // Showing from top + added keeps the same rows in view: a top of 5 with 200 rows added shows
    // from 205.
    showFrom(std::max(top, fixed) + added);
    return added;
}

bool FlexGrid::scrolledTo(int value) {
    // Returns true, reading nothing, while the view is held still.
    if (view_->still())
        return true;
    // A cell made current by a key or a click is scrolled to: the key grows the rows held itself.
    if (!model_->inTurn() || view_->steering())
        return false;
    const QScrollBar* bar = view_->verticalScrollBar();
    const data::PagedRows& paged = *model_->paged;
    // The thumb dragged to an end of the bar shows that end of the listing, however far it is.
    if (bar->isSliderDown() && value == bar->maximum() && !paged.atEnd()) {
        jumpTo(true);
        return true;
    }
    if (bar->isSliderDown() && value == bar->minimum() && !paged.atStart()) {
        jumpTo(false);
        return true;
    }
    // Reaching the top by other means, such as the wheel or bar steps, adds the page before.
    if (value == bar->minimum() && !paged.atStart()) {
        growUp();
        return true;
    }
    return false;
}

QVariant FlexGrid::rowData(int row) const {
    if (row < 0 || row >= rows())
        return {};
    // A row's data comes from a listing only through pagedData or pagedLook, so only then is its
    // page read first.
    if (model_->pagedData >= 0 || model_->pagedLook)
        model_->need(row);
    const RowBody* body = model_->rows[size_t(row)].body.get();
    return body ? body->data : QVariant();
}

void FlexGrid::setRowData(int row, const QVariant& data) {
    if (row < 0 || row >= rows())
        return;
    // Writing data gives the row a body even if it had none.
    model_->rows[size_t(row)].edit().data = data;
}

QVariant FlexGrid::rowValue(int row, int field) const {
    if (row < 0 || row >= rows())
        return {};
    model_->need(row);
    const RowBody* body = model_->rows[size_t(row)].body.get();
    // listed holds the values as read; a field out of range gives an invalid QVariant.
    return body && field >= 0 && field < body->listed.size() ? body->listed[field] : QVariant();
}

std::optional<qint64> FlexGrid::rowKey(int row) const {
    const QVariant key = rowData(row);
    // A row with no data, or null data, has no key. Other data goes through toLongLong, which
    // gives 0 when it cannot convert.
    if (key.isNull())
        return std::nullopt;
    return key.toLongLong();
}

} // namespace tav::widgets
