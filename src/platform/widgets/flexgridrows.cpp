// Where a FlexGrid's rows come from besides its own cells: a bound recordset, or a listing read a page
// at a time; and the values a window keeps with each row.

#include "platform/data/pagedrows.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/widgets/celltext.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/flexgridmodel.h"

#include <algorithm>

namespace tav::widgets {

void FlexGrid::setDataSource(data::Recordset* recordset) {
    detachSource();
    source_ = recordset;
    if (!recordset)
        return;
    // Copying the recordset's rows can fail on the database: each slot runs through the guard.
    connect(recordset, &data::Recordset::filtered, this, forms::guarded([this] { copyFromSource(); }));
    connect(recordset, &data::Recordset::closed, this, &FlexGrid::detachSource);
    connect(recordset, &data::Recordset::rowAdded, this, forms::guarded([this](int r) {
                const int at = model_->fixedRows + r;
                if (!source_ || at > rows())
                    return copyFromSource();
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
    connect(recordset, &data::Recordset::rowDeleted, this, [this](int r) {
        const int at = model_->fixedRows + r;
        if (at >= rows())
            return;
        model_->beginRemoveRows({}, r, r);
        model_->rows.erase(model_->rows.begin() + at);
        model_->endRemoveRows();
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
    if (!rs->isOpen()) {
        setRows(fixedRows);
        return;
    }
    const QStringList fields = rs->fieldNames();
    const int nFields = int(fields.size());
    const int n = rs->recordCount();
    const int cols = fixedCols + nFields;
    model_->beginResetModel();
    model_->dropPaged();
    model_->cols = cols;
    model_->rows.clear();
    model_->rows.resize(size_t(fixedRows + n));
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
    while (colWidths_.size() < cols)
        colWidths_.append(-1);
    colWidths_.resize(cols);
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
    // A listing read in turn shows at once as many pages as hold the rows the grid held, so that a
    // listing read again keeps the place the user had scrolled to; read before anything changes, so
    // that a refused read leaves the grid as it was.
    const bool inTurn = rows && rows->inTurn();
    QList<QVariantList> first;
    if (inTurn) {
        const int held = model_->gridRows() - model_->fixedRows;
        first = rows->next(std::max(1, (held + kPagedRows - 1) / kPagedRows) * kPagedRows);
    }
    detachSource();
    const int fixed = model_->fixedRows;
    const int n = !rows ? 0 : inTurn ? int(first.size()) : rows->count();
    model_->beginResetModel();
    model_->dropPaged();
    model_->rows.resize(size_t(fixed));
    model_->rows.resize(size_t(fixed + n));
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
            model_->pageRead.assign(size_t((n + kPagedRows - 1) / kPagedRows), false);
        }
    }
    model_->endResetModel();
    if (rowHeights_.size() > fixed + n)
        rowHeights_.resize(fixed + n);
    row_ = std::clamp(row_, 0, fixed + n - 1);
    rowSel_ = std::clamp(rowSel_, 0, fixed + n - 1);
    applyColumnWidths();
    applyRowHeights();
    enterCell();
    syncView();
}

QVariant FlexGrid::rowData(int row) const {
    if (row < 0 || row >= rows())
        return {};
    if (model_->pagedData >= 0 || model_->pagedLook)
        model_->need(row);
    const RowBody* body = model_->rows[size_t(row)].body.get();
    return body ? body->data : QVariant();
}

void FlexGrid::setRowData(int row, const QVariant& data) {
    if (row < 0 || row >= rows())
        return;
    model_->rows[size_t(row)].edit().data = data;
}

QVariant FlexGrid::rowValue(int row, int field) const {
    if (row < 0 || row >= rows())
        return {};
    model_->need(row);
    const RowBody* body = model_->rows[size_t(row)].body.get();
    return body && field >= 0 && field < body->listed.size() ? body->listed[field] : QVariant();
}

std::optional<qint64> FlexGrid::rowKey(int row) const {
    const QVariant key = rowData(row);
    if (key.isNull())
        return std::nullopt;
    return key.toLongLong();
}

} // namespace tav::widgets
