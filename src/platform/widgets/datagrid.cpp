/*
 * Shows a recordset in a read-only grid. DataGridModel maps the shown columns to recordset fields
 * and reads cells only when asked; DataGridView passes presses, keys and width measuring back to
 * DataGrid. DataGrid binds the recordset and turns its signals into model resets or single-row
 * changes. The current row always lives in the recordset and the current column in col_, and
 * syncView paints both onto the view. User moves go through userSetCell, and each column's width
 * is a base width plus the room the view hands out from what measureRoom reports.
 */
#include "platform/widgets/datagrid.h"

#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/widgets/celltext.h"
#include "platform/widgets/gridview.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace tav::widgets {

class DataGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A QPointer, so a destroyed recordset reads as null instead of dangling.
    QPointer<data::Recordset> rs;
    QList<DataGrid::Column> designed;
    QStringList captions; // one per shown column
    QList<int> fields;    // the recordset field of each column, -1 when it has none
    // The row count the model reports; it changes only inside a reset or an insert or remove
    // notification, so attached views stay in step.
    int count = 0;

    // Reads the columns and the row count from the recordset again.
    void reload() {
        // Everything is rebuilt between the reset calls, so a view never reads half-filled
        // captions and fields.
        beginResetModel();
        captions.clear();
        fields.clear();
        count = 0;
        QStringList names;
        if (rs && rs->isOpen()) {
            names = rs->fieldNames();
            count = rs->recordCount();
        }
        // Field names match regardless of letter case; a designed field the recordset lacks maps
        // to -1, so its column shows empty cells.
        auto indexOf = [&](const QString& field) {
            for (int i = 0; i < names.size(); ++i)
                if (names[i].compare(field, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        // Without designed columns every field shows, in recordset order, under its own name.
        if (designed.isEmpty()) {
            captions = names;
            for (int i = 0; i < names.size(); ++i)
                fields.append(i);
        } else {
            for (const DataGrid::Column& c : designed) {
                captions.append(c.caption);
                fields.append(indexOf(c.field));
            }
        }
        endResetModel();
    }

    QVariant value(int row, int col) const {
        // Any out-of-range row or column, including row -1 when the recordset has no current row,
        // gives an invalid QVariant.
        if (!rs || !rs->isOpen() || row < 0 || row >= count || col < 0 || col >= fields.size() ||
            fields[col] < 0)
            return {};
        return rs->value(row, fields[col]);
    }
    QString cell(int row, int col) const { return cellText(value(row, col)); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(captions.size());
    }
    Qt::ItemFlags flags(const QModelIndex&) const override {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.isValid())
            return cell(index.row(), index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 &&
            section < captions.size())
            return captions[section];
        return {};
    }

    void rowAdded(int row) {
        // A row equal to count is an append; any other row outside 0..count, such as 7 with count
        // 5, means the model has lost track, so it rereads everything.
        if (row < 0 || row > count)
            return reload();
        beginInsertRows({}, row, row);
        ++count;
        endInsertRows();
    }
    void rowDeleted(int row) {
        // Only an existing row can be removed; an unknown one makes the model reread the
        // recordset, as for an add.
        if (row < 0 || row >= count)
            return reload();
        beginRemoveRows({}, row, row);
        --count;
        endRemoveRows();
    }
    void rowUpdated(int row) {
        // The whole row is repainted; a row outside the count, or a grid with no columns, is
        // ignored.
        if (row >= 0 && row < count && !captions.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(captions.size()) - 1));
    }
};

class DataGridView : public GridView {
public:
    explicit DataGridView(DataGrid* owner) : GridView(owner), owner_(owner) {}

protected:
    // Each press on a cell moves the recordset and the column there through userSetCell.
    void cellPressed(const QModelIndex& index, bool) override {
        owner_->userSetCell(index.row(), index.column());
    }
    void emitClick() override { emit owner_->click(); }
    void emitDblClick() override { emit owner_->dblClick(); }
    void takeKey(QKeyEvent* event) override { owner_->userKey(event); }
    void measureRoom(QList<int>& widths, QList<int>& lacks) const override {
        owner_->measureRoom(widths, lacks);
    }
    void roomChanged() override { owner_->sizeSections(); }

private:
    DataGrid* owner_;
};

DataGrid::DataGrid(QWidget* parent) : QFrame(parent), model_(new DataGridModel(this)) {
    view_ = new DataGridView(this);
    view_->setModel(model_);
    // Users cannot select or edit through the view; syncView alone sets the current cell and
    // highlights its row.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    view_->verticalHeader()->setSectionsClickable(false);
    view_->horizontalHeader()->setSectionsClickable(false);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);
    setFocusPolicy(Qt::StrongFocus);
    // A column whose texts are cut takes the room the grid leaves: each change can cut or free a text.
    connect(model_, &QAbstractItemModel::dataChanged, view_, &GridView::scheduleFit);
    connect(model_, &QAbstractItemModel::rowsInserted, view_, &GridView::scheduleFit);
    connect(model_, &QAbstractItemModel::rowsRemoved, view_, &GridView::scheduleFit);
    connect(model_, &QAbstractItemModel::modelReset, view_, &GridView::scheduleFit);
}

DataGrid::~DataGrid() = default;

void DataGrid::setColumns(const QList<Column>& columns) {
    model_->designed = columns;
    refresh();
}

void DataGrid::setDataSource(data::Recordset* recordset) {
    // The previous recordset's connections to this grid are dropped, so it no longer drives the
    // grid.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = recordset;
    model_->rs = recordset;
    if (recordset) {
        // Reading the rows again can fail on the database: each slot runs through the guard.
        const auto reread = forms::guarded([this] { refresh(); });
        connect(recordset, &data::Recordset::opened, this, reread);
        connect(recordset, &data::Recordset::closed, this, reread);
        connect(recordset, &data::Recordset::filtered, this, reread);
        connect(recordset, &data::Recordset::rowAdded, this,
                forms::guarded([this](int r) { model_->rowAdded(r); }));
        connect(recordset, &data::Recordset::rowDeleted, this,
                forms::guarded([this](int r) { model_->rowDeleted(r); }));
        connect(recordset, &data::Recordset::rowUpdated, this,
                forms::guarded([this](int r) { model_->rowUpdated(r); }));
        connect(recordset, &data::Recordset::currentChanged, this, forms::guarded([this] { syncView(); }));
        connect(recordset, &QObject::destroyed, this, reread);
    }
    refresh();
}

data::Recordset* DataGrid::dataSource() const {
    return source_;
}

void DataGrid::refresh() {
    model_->reload();
    // The current column is brought back inside the new columns: col_ 4 with three columns becomes
    // 2, and no columns gives 0.
    col_ = std::clamp(col_, 0, std::max(columnCount() - 1, 0));
    applyColumns();
    syncView();
}

int DataGrid::columnCount() const {
    return int(model_->captions.size());
}

QString DataGrid::caption(int col) const {
    return model_->captions.value(col);
}

void DataGrid::setColumnHidden(int col, bool hidden) {
    if (col < 0)
        return;
    // Flags are kept by column index and grow on demand: hiding column 5 of a fresh grid adds six
    // entries, all shown except the last. They outlive refresh and setColumns.
    while (hidden_.size() <= col)
        hidden_.append(false);
    hidden_[col] = hidden;
    applyColumns();
}

bool DataGrid::isColumnHidden(int col) const {
    return hidden_.value(col, false);
}

int DataGrid::rowCount() const {
    return model_->count;
}

int DataGrid::row() const {
    if (!source_ || !source_->isOpen())
        return -1;
    return source_->position();
}

int DataGrid::col() const {
    return col_;
}

void DataGrid::setCol(int col) {
    if (col < 0 || col >= columnCount())
        return;
    col_ = col;
    syncView();
}

QString DataGrid::text() const {
    return columnText(col_);
}

QString DataGrid::columnText(int col) const {
    return model_->cell(row(), col);
}

QVariant DataGrid::columnValue(int col) const {
    return model_->value(row(), col);
}

QVariant DataGrid::field(const QString& name) const {
    if (!source_ || !source_->isOpen())
        return {};
    // Checked before the row, so that a misspelt name shows on an empty list too.
    if (!source_->hasField(name))
        throw data::DbError(QStringLiteral("%1 has no field %2").arg(objectName(), name));
    return source_->value(row(), name);
}

QString DataGrid::fieldText(const QString& name) const {
    return cellText(field(name));
}

QWidget* DataGrid::viewport() const {
    return view_->viewport();
}

QRect DataGrid::cellRect(int row, int col) const {
    // An empty rect for cells outside the grid or in hidden columns.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount() || isColumnHidden(col))
        return {};
    return view_->visualRect(model_->index(row, col));
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    userKey(event);
}

void DataGrid::syncView() {
    auto* sm = view_->selectionModel();
    const int r = row();
    if (r < 0 || r >= rowCount() || columnCount() == 0) {
        sm->clear();
        return;
    }
    // NoUpdate moves the current index without touching the selection; the whole row is then
    // selected in its place.
    sm->setCurrentIndex(model_->index(r, col_), QItemSelectionModel::NoUpdate);
    sm->select(QItemSelection(model_->index(r, 0), model_->index(r, columnCount() - 1)),
               QItemSelectionModel::ClearAndSelect);
}

int DataGrid::baseWidth(int col) const {
    if (isColumnHidden(col))
        return 0;
    auto* header = view_->horizontalHeader();
    // Designed widths are in twips and turn into pixels through forms::toPixels; a column without
    // one takes the header's default.
    const int designed = model_->designed.value(col).width;
    const int wanted = designed > 0 ? forms::toPixels(designed) : header->defaultSectionSize();
    // Never narrower than the caption plus padding: a 60-pixel base under a caption needing 90 is
    // 90 wide.
    return std::max(wanted,
                    QFontMetrics(header->font()).horizontalAdvance(model_->captions[col]) + kCellPadding);
}

void DataGrid::applyColumns() {
    // Widths are set now with the room the view last gave, then a fit is queued to share the room
    // out again.
    sizeSections();
    view_->scheduleFit();
}

void DataGrid::sizeSections() {
    auto* header = view_->horizontalHeader();
    for (int c = 0; c < columnCount(); ++c) {
        // Each section is its base width plus the extra room the view gave that column.
        header->resizeSection(c, baseWidth(c) + view_->room(c));
        header->setSectionHidden(c, isColumnHidden(c));
    }
}

void DataGrid::measureRoom(QList<int>& widths, QList<int>& lacks) const {
    // Both lists hold one entry per column; hidden columns keep width 0 and lack 0.
    widths = QList<int>(columnCount(), 0);
    lacks = QList<int>(columnCount(), 0);
    for (int c = 0; c < columnCount(); ++c)
        widths[c] = baseWidth(c);
    // A grid not shown takes no room: its texts wait to be measured until it shows.
    if (!view_->isVisible())
        return;
    // The rows a look at a long list shows are measured, never the whole list.
    const int end = std::min(rowCount(), kMeasuredRows);
    const QFontMetrics fm(view_->font());
    for (int c = 0; c < columnCount(); ++c) {
        if (widths[c] == 0)
            continue;
        int widest = 0;
        for (int r = 0; r < end; ++r)
            widest = std::max(widest, fm.horizontalAdvance(model_->cell(r, c)) + kCellPadding);
        // Negative when the texts fit: width 100 with a widest text of 80 lacks -20, and a widest
        // text of 130 lacks 30.
        lacks[c] = widest - widths[c];
    }
}

void DataGrid::userSetCell(int row, int col) {
    // Moves need an open recordset and a row that exists.
    if (!source_ || !source_->isOpen() || row < 0 || row >= rowCount())
        return;
    const int oldRow = this->row();
    const int oldCol = col_;
    // The column is clamped into range, so a column past the end lands on the last one.
    col_ = std::clamp(col, 0, std::max(columnCount() - 1, 0));
    if (row != oldRow) {
        try {
            source_->setPosition(row); // its currentChanged brings the view along
        } catch (const data::DbError&) {
            // A pending assignment the recordset could not write keeps the row where it was, and the
            // user is told that it was not saved.
            forms::reportLater(std::current_exception());
        }
    }
    // The view is synced even when the row stayed put, so a column change or a refused move shows.
    syncView();
    // When the recordset still has no current row, the view scrolls to the requested row.
    view_->scrollTo(model_->index(this->row() < 0 ? row : this->row(), col_));
    // Signals compare against the cell before the move, so a press on the current cell emits no
    // rowColChange.
    if (this->row() != oldRow || col_ != oldCol)
        emit rowColChange();
    if (this->row() != oldRow)
        emit selChange();
}

void DataGrid::userKey(QKeyEvent* event) {
    if (!isEnabled() || rowCount() == 0)
        return;
    // A page is the rows the viewport holds less one, and at least one: 200 pixels of 20-pixel
    // rows gives 9.
    const int page = std::max(1, view_->viewport()->height() / std::max(1, view_->rowHeight(0)) - 1);
    int r = std::max(row(), 0);
    int c = col_;
    // Horizontal moves pass over hidden columns; a move with nowhere to go stays put.
    auto shown = [&](int from, int step) {
        for (int k = from; k >= 0 && k < columnCount(); k += step)
            if (!isColumnHidden(k))
                return k;
        return col_;
    };
    switch (event->key()) {
    case Qt::Key_Up:
        --r;
        break;
    case Qt::Key_Down:
        ++r;
        break;
    case Qt::Key_PageUp:
        r -= page;
        break;
    case Qt::Key_PageDown:
        r += page;
        break;
    case Qt::Key_Left:
        c = shown(c - 1, -1);
        break;
    case Qt::Key_Right:
        c = shown(c + 1, 1);
        break;
    case Qt::Key_Home:
        // Ctrl+Home goes to the first row; Home alone goes to the first shown column in the same
        // row.
        if (event->modifiers() & Qt::ControlModifier)
            r = 0;
        else
            c = shown(0, 1);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            r = rowCount() - 1;
        else
            c = shown(columnCount() - 1, -1);
        break;
    default:
        return;
    }
    // The row is clamped into the list: PageDown by 9 from row 95 of 100 lands on 99.
    userSetCell(std::clamp(r, 0, rowCount() - 1), c);
}

} // namespace tav::widgets
