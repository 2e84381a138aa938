#include "platform/widgets/flexgrid.h"

#include "platform/data/pagedrows.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/text/dates.h"
#include "platform/text/number.h"
#include "platform/widgets/celltext.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace tav::widgets {

namespace {

constexpr int kDefaultColumnPixels = 64;
// Room beside a cell's text, in pixels: the margins on either side that header and cells draw in.
constexpr int kCellPadding = 12;
// Paged rows are read this many at a time: a few screens' worth.
constexpr int kPagedRows = 200;

using forms::toPixels;
using forms::toTwips;

struct CellFormat {
    bool bold = false;
    QColor back;
    QColor fore;
    Qt::Alignment align;
};

struct RowBody {
    QStringList cells;
    std::vector<CellFormat> formats; // empty until a cell of the row is formatted
    QVariant data;
    QVariantList listed; // the values a paged listing gave the row, as read
};

// A grid row is one pointer until something is written to it, so that a list of a million rows
// read a page at a time costs a few megabytes, not a row object each.
struct GridRow {
    std::unique_ptr<RowBody> body;
    RowBody& edit() {
        if (!body)
            body = std::make_unique<RowBody>();
        return *body;
    }
};

// The system's key code of a key, 0 for keys it has none for.
int systemKeyCode(const QKeyEvent* e) {
    const int k = e->key();
    if (e->modifiers() & Qt::KeypadModifier && k >= Qt::Key_0 && k <= Qt::Key_9)
        return 96 + (k - Qt::Key_0);
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k;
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
    if (t.isEmpty() || t[0].unicode() == 127)
        return 0;
    return t[0].unicode();
}

QDate dateOf(const QString& cell) {
    const QDate d = text::dateFromText(cell);
    return d.isValid() ? d : text::dateFromIso(cell.trimmed());
}

} // namespace

Qt::Alignment alignmentFromCode(int code) {
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return horizontal[code / 3] | vertical[code % 3];
}

class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) { rows.resize(2); }

    std::vector<GridRow> rows; // every grid row, the fixed row included
    int cols = 2;
    int fixedRows = 1;
    int fixedCols = 1;
    QPalette palette;
    // The widgets whose fonts cells and headers are drawn in; a bold cell is drawn in theirs, bold.
    const QWidget* cellFontOf = nullptr;
    const QWidget* headerFontOf = nullptr;

    // Rows read on demand (setPagedRows): grid rows fixedRows.. hold them, their cells empty until read.
    std::unique_ptr<data::PagedRows> paged;
    int pagedCol = 0;
    int pagedData = -1; // the field that becomes each row's data; -1 none
    QString (*pagedText)(const QVariant&) = nullptr;
    std::vector<bool> pageRead;

    int gridRows() const { return int(rows.size()); }
    bool valid(int r, int c) const { return r >= 0 && r < gridRows() && c >= 0 && c < cols; }

    // Reads the page of grid row `r` when it is a paged row not read yet. Reading only fills cells
    // that were never shown with a text, so a const read may do it.
    void need(int r) const {
        if (!paged)
            return;
        const int i = r - fixedRows;
        if (i < 0 || i >= paged->count() || pageRead[size_t(i / kPagedRows)])
            return;
        const_cast<FlexGridModel*>(this)->readPage(i / kPagedRows);
    }
    void readPage(int page) {
        pageRead[size_t(page)] = true;
        const int first = page * kPagedRows;
        QList<QVariantList> got;
        try {
            got = paged->rows(first, kPagedRows);
        } catch (const data::DbError& e) {
            // Painting has no handler to take the failure: the rows stay empty.
            qWarning("grid rows %d to %d could not be read: %s", first, first + kPagedRows - 1, e.what());
            return;
        }
        for (int k = 0; k < got.size(); ++k) {
            RowBody& body = rows[size_t(fixedRows + first + k)].edit();
            QStringList& cells = body.cells;
            cells.resize(cols);
            const QVariantList& values = got[k];
            for (int f = 0; f < values.size() && pagedCol + f < cols; ++f)
                cells[pagedCol + f] = pagedText(values[f]);
            body.listed = values;
            if (pagedData >= 0 && pagedData < values.size() && !body.data.isValid())
                body.data = values[pagedData];
        }
    }
    // Reads the paged rows above grid row `end`, then lets the source go: what follows moves rows.
    void settle(int end) {
        if (!paged)
            return;
        const int last = std::min(end - fixedRows, paged->count());
        for (int page = 0; page * kPagedRows < last; ++page)
            if (!pageRead[size_t(page)])
                readPage(page);
        dropPaged();
    }
    void dropPaged() {
        paged.reset();
        pageRead.clear();
        pagedData = -1;
    }

    QString text(int r, int c) const {
        need(r);
        const RowBody* body = rows[size_t(r)].body.get();
        return body && c < body->cells.size() ? body->cells[c] : QString();
    }
    void setText(int r, int c, const QString& t) {
        need(r);
        GridRow& row = rows[size_t(r)];
        if (!row.body && t.isEmpty())
            return;
        QStringList& cells = row.edit().cells;
        if (c >= cells.size()) {
            if (t.isEmpty())
                return;
            cells.resize(cols);
        }
        cells[c] = t;
        changed(r, c);
    }
    const CellFormat* format(int r, int c) const {
        const RowBody* body = rows[size_t(r)].body.get();
        return body && size_t(c) < body->formats.size() ? &body->formats[size_t(c)] : nullptr;
    }
    CellFormat& editFormat(int r, int c) {
        auto& f = rows[size_t(r)].edit().formats;
        if (f.size() < size_t(cols))
            f.resize(size_t(cols));
        return f[size_t(c)];
    }
    void changed(int r, int c) {
        if (r < fixedRows)
            emit headerDataChanged(Qt::Horizontal, c, c);
        else
            emit dataChanged(index(r - fixedRows, c), index(r - fixedRows, c));
    }
    void changedAll() {
        if (cols > 0) {
            emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, cols - 1));
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : gridRows() - fixedRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols; }
    Qt::ItemFlags flags(const QModelIndex&) const override {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    QVariant cellData(int r, int c, int role, bool header) const {
        const CellFormat* f = format(r, c);
        switch (role) {
        case Qt::DisplayRole:
            return text(r, c);
        case Qt::FontRole:
            if (f && f->bold) {
                const QWidget* of = header ? headerFontOf : cellFontOf;
                QFont font = of ? of->font() : QApplication::font();
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::BackgroundRole:
            if (f && f->back.isValid())
                return QBrush(f->back);
            if (!header && c < fixedCols)
                return palette.brush(QPalette::Button);
            return {};
        case Qt::ForegroundRole:
            if (f && f->fore.isValid())
                return QBrush(f->fore);
            return {};
        case Qt::TextAlignmentRole:
            if (f && f->align)
                return QVariant::fromValue(f->align);
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        return cellData(index.row() + fixedRows, index.column(), role, false);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || fixedRows == 0 || section < 0 || section >= cols)
            return {};
        return cellData(0, section, role, true);
    }

    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;
};

namespace {

// Frames the current cell, since the grid shows its current cell even without the focus.
class CurrentCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, opt, index);
        auto* view = qobject_cast<const QAbstractItemView*>(opt.widget);
        if (view && view->isEnabled() && view->currentIndex() == index) {
            painter->save();
            painter->setPen(QPen(opt.palette.color(QPalette::Highlight), 2));
            painter->drawRect(opt.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }
};

} // namespace

class FlexGridView : public QTableView {
public:
    explicit FlexGridView(FlexGrid* owner) : QTableView(owner), owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != horizontalHeader()->viewport())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton || !owner_->isEnabled())
                return true;
            const int section = horizontalHeader()->logicalIndexAt(me->position().toPoint());
            pressed_ = section >= 0;
            skipRelease_ = false;
            setFocus(Qt::MouseFocusReason);
            if (pressed_)
                owner_->userSetCell(-1, section, false);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (std::exchange(pressed_, false) && !std::exchange(skipRelease_, false))
                emit owner_->click();
            return true;
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (horizontalHeader()->logicalIndexAt(me->position().toPoint()) >= 0) {
                pressed_ = true;
                skipRelease_ = true;
                emit owner_->dblClick();
            }
            return true;
        }
        case QEvent::MouseMove:
            return true;
        default:
            return false;
        }
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        setFocus(Qt::MouseFocusReason);
        skipRelease_ = false;
        if (event->button() != Qt::LeftButton)
            return;
        const QModelIndex index = indexAt(event->position().toPoint());
        pressed_ = index.isValid();
        if (pressed_)
            owner_->userSetCell(index.row() + owner_->fixedRows(), index.column(),
                                event->modifiers() & Qt::ShiftModifier);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressed_ || !(event->buttons() & Qt::LeftButton))
            return;
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            owner_->userSetCell(index.row() + owner_->fixedRows(), index.column(), true);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        if (std::exchange(pressed_, false) && !std::exchange(skipRelease_, false))
            emit owner_->click();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || !index.isValid())
            return;
        owner_->userSetCell(index.row() + owner_->fixedRows(), index.column(), false);
        pressed_ = true;
        skipRelease_ = true;
        emit owner_->dblClick();
    }
    void keyPressEvent(QKeyEvent* event) override { owner_->userKey(event); }

private:
    FlexGrid* owner_;
    bool pressed_ = false;
    bool skipRelease_ = false; // the release that ends a double click is no click
};

FlexGrid::FlexGrid(QWidget* parent) : QFrame(parent), model_(new FlexGridModel(this)) {
    model_->palette = palette();
    view_ = new FlexGridView(this);
    view_->setModel(model_);
    model_->cellFontOf = view_;
    model_->headerFontOf = view_->horizontalHeader();
    view_->setItemDelegate(new CurrentCellDelegate(view_));
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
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
    header->viewport()->installEventFilter(view_);
    // A grid shown whole follows every text and font: a changed cell can widen its column.
    connect(model_, &QAbstractItemModel::dataChanged, this, &FlexGrid::followWhole);
    // Every grid shows its headings whole: a changed heading can widen its column.
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &FlexGrid::followHeadings);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &FlexGrid::followWhole);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::followWhole);
    connect(model_, &QAbstractItemModel::modelReset, this, &FlexGrid::followWhole);
    // The selection shown is the grid's own range, so the view's selection is set from it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);
    setFocusPolicy(Qt::StrongFocus);
    colWidths_ = {-1, -1};
    syncView();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::rows() const {
    return model_->gridRows();
}

void FlexGrid::setRows(int rows) {
    rows = std::max(rows, model_->fixedRows);
    const int old = model_->gridRows();
    if (rows < old)
        model_->settle(rows);
    const int fixed = model_->fixedRows;
    if (rows > old) {
        model_->beginInsertRows({}, old - fixed, rows - fixed - 1);
        model_->rows.resize(size_t(rows));
        model_->endInsertRows();
    } else if (rows < old) {
        model_->beginRemoveRows({}, rows - fixed, old - fixed - 1);
        model_->rows.resize(size_t(rows));
        model_->endRemoveRows();
        if (rowHeights_.size() > rows)
            rowHeights_.resize(rows);
    }
    const int oldRow = row_;
    row_ = std::clamp(row_, 0, std::max(rows - 1, 0));
    rowSel_ = std::clamp(rowSel_, 0, std::max(rows - 1, 0));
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
        while (colWidths_.size() < cols)
            colWidths_.append(-1);
    } else if (cols < old) {
        model_->beginRemoveColumns({}, cols, old - 1);
        model_->cols = cols;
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
    col_ = std::min(col_, std::max(cols - 1, 0));
    colSel_ = std::min(colSel_, std::max(cols - 1, 0));
    applyColumnWidths();
    syncView();
}

int FlexGrid::fixedRows() const {
    return model_->fixedRows;
}

void FlexGrid::setFixedRows(int fixed) {
    fixed = std::clamp(fixed, 0, std::min(1, rows()));
    if (fixed == model_->fixedRows)
        return;
    model_->settle(rows());
    model_->beginResetModel();
    model_->fixedRows = fixed;
    model_->endResetModel();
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

QString FlexGrid::typingBase(const QString& text, int key) {
    const bool number = (key >= '0' && key <= '9') || key == '.';
    if (!number && key != 8)
        return text;
    const bool first = !std::exchange(cellTyped_, true);
    return first && number ? QString() : text;
}

void FlexGrid::enterCell() {
    cellTyped_ = false;
}
void FlexGrid::setText(const QString& text) {
    setTextMatrix(row_, col_, text);
}

QString FlexGrid::textMatrix(int row, int col) const {
    return model_->valid(row, col) ? model_->text(row, col) : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (model_->valid(row, col))
        model_->setText(row, col, text);
}

void FlexGrid::setFormatString(const QString& format) {
    const QStringList headers = format.split(u'|');
    setCols(int(headers.size()));
    const QFontMetrics fm(font());
    for (int c = 0; c < headers.size(); ++c) {
        if (model_->fixedRows > 0)
            setTextMatrix(0, c, headers[c]);
        setColWidth(c, toTwips(fm.horizontalAdvance(headers[c]) + kCellPadding));
    }
}

int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= cols())
        return 0;
    const int shown = shownPixels(col);
    if (shown != setPixels(col))
        return toTwips(shown);
    const int w = colWidths_.value(col, -1);
    return w >= 0 ? w : toTwips(shown);
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols())
        return;
    while (colWidths_.size() < cols())
        colWidths_.append(-1);
    colWidths_[col] = std::max(twips, 0);
    applyColumnWidths();
}

int FlexGrid::headerWidth(int col) const {
    if (model_->fixedRows == 0 || col < 0 || col >= cols() || model_->text(0, col).isEmpty())
        return 0;
    auto* header = view_->horizontalHeader();
    QFont font = header->font();
    const CellFormat* f = model_->format(0, col);
    font.setBold(f && f->bold);
    // The header keeps its style's margins beside a heading, which may be wider than a cell's.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, 1000, 100);
    const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    const int margins = label.isValid() ? option.rect.width() - label.width() : 0;
    return toTwips(QFontMetrics(font).horizontalAdvance(model_->text(0, col)) +
                   std::max(kCellPadding, margins));
}

int FlexGrid::textWidth(int col) const {
    if (col < 0 || col >= cols())
        return 0;
    int widest = headerWidth(col);
    const QFontMetrics plain(view_->font());
    std::optional<QFontMetrics> bold;
    for (int r = model_->fixedRows; r < rows(); ++r) {
        const QString t = model_->text(r, col);
        if (t.isEmpty())
            continue;
        const CellFormat* f = model_->format(r, col);
        int px = 0;
        if (f && f->bold) {
            // A bold cell is drawn in the model's bold font.
            if (!bold)
                bold.emplace(
                    model_->data(model_->index(r - model_->fixedRows, col), Qt::FontRole).value<QFont>());
            px = bold->horizontalAdvance(t);
        } else {
            px = plain.horizontalAdvance(t);
        }
        widest = std::max(widest, toTwips(px + kCellPadding));
    }
    return widest;
}

void FlexGrid::setShowWhole(bool whole) {
    if (whole == whole_)
        return;
    whole_ = whole;
    if (!whole) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    applyColumnWidths();
}

int FlexGrid::rowHeight(int row) const {
    if (row < 0 || row >= rows())
        return 0;
    const int h = rowHeights_.value(row, -1);
    return h >= 0 ? h : toTwips(view_->verticalHeader()->defaultSectionSize());
}

void FlexGrid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= rows())
        return;
    while (rowHeights_.size() <= row)
        rowHeights_.append(-1);
    rowHeights_[row] = std::max(twips, 0);
    applyRowHeights();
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
    return f && f->align ? f->align : Qt::AlignLeft | Qt::AlignVCenter;
}

void FlexGrid::setCellAlignment(int row, int col, Qt::Alignment alignment) {
    if (!model_->valid(row, col))
        return;
    model_->editFormat(row, col).align = alignment;
    model_->changed(row, col);
}

QVariant FlexGrid::rowData(int row) const {
    if (row < 0 || row >= rows())
        return {};
    if (model_->pagedData >= 0)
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

void FlexGrid::addItem(const QString& text) {
    const int r = rows();
    GridRow row;
    QStringList& cells = row.edit().cells;
    cells = text.split(u'\t');
    if (cells.size() > cols())
        cells.resize(cols());
    model_->beginInsertRows({}, r - model_->fixedRows, r - model_->fixedRows);
    model_->rows.push_back(std::move(row));
    model_->endInsertRows();
    syncView();
}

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
    row_ = std::min(row_, rows() - 1);
    rowSel_ = std::min(rowSel_, rows() - 1);
    enterCell();
    syncView();
    return RemoveResult::Removed;
}

void FlexGrid::clear() {
    model_->dropPaged();
    for (GridRow& r : model_->rows)
        r.body.reset();
    model_->changedAll();
    enterCell();
}

void FlexGrid::sort(int col, SortMode mode) {
    const int fixed = model_->fixedRows;
    const int n = rows() - fixed;
    if (col < 0 || col >= cols() || n < 2)
        return;
    model_->settle(rows());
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
    std::vector<GridRow> sorted;
    sorted.reserve(size_t(n));
    for (int i : order)
        sorted.push_back(std::move(model_->rows[size_t(fixed + i)]));
    model_->beginResetModel();
    std::move(sorted.begin(), sorted.end(), model_->rows.begin() + fixed);
    model_->endResetModel();
    applyColumnWidths();
    applyRowHeights();
    enterCell();
    syncView();
}

void FlexGrid::setDataSource(data::Recordset* recordset) {
    detachSource();
    source_ = recordset;
    if (!recordset)
        return;
    connect(recordset, &data::Recordset::filtered, this, &FlexGrid::copyFromSource);
    connect(recordset, &data::Recordset::closed, this, &FlexGrid::detachSource);
    connect(recordset, &data::Recordset::rowAdded, this, [this](int r) {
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
    });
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
    connect(recordset, &data::Recordset::rowUpdated, this, [this](int r) {
        const int at = model_->fixedRows + r;
        if (!source_ || at >= rows())
            return;
        const int fields = source_->fieldCount();
        for (int f = 0; f < fields && model_->fixedCols + f < cols(); ++f)
            model_->setText(at, model_->fixedCols + f, cellText(source_->value(r, f)));
    });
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
                            QString (*toText)(const QVariant&), int dataField) {
    detachSource();
    const int fixed = model_->fixedRows;
    const int n = rows ? rows->count() : 0;
    model_->beginResetModel();
    model_->dropPaged();
    model_->rows.resize(size_t(fixed));
    model_->rows.resize(size_t(fixed + n));
    if (n > 0) {
        model_->paged = std::move(rows);
        model_->pagedCol = firstCol;
        model_->pagedText = toText ? toText : &cellText;
        model_->pagedData = dataField;
        model_->pageRead.assign(size_t((n + kPagedRows - 1) / kPagedRows), false);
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

QWidget* FlexGrid::cellWidget(int row, int) const {
    if (row < model_->fixedRows)
        return view_->horizontalHeader()->viewport();
    return view_->viewport();
}

QRect FlexGrid::cellRect(int row, int col) const {
    if (!model_->valid(row, col))
        return {};
    auto* header = view_->horizontalHeader();
    if (row < model_->fixedRows) {
        if (header->isHidden() || header->isSectionHidden(col))
            return {};
        return QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height());
    }
    if (header->isSectionHidden(col))
        return {};
    const int r = row - model_->fixedRows;
    return QRect(view_->columnViewportPosition(col), view_->rowViewportPosition(r), view_->columnWidth(col),
                 view_->rowHeight(r));
}

QWidget* FlexGrid::viewport() const {
    return view_->viewport();
}

int FlexGrid::topRow() const {
    return view_->rowAt(0) + model_->fixedRows;
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    userKey(event);
}

void FlexGrid::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Headings and texts are measured in the fonts they are drawn in.
    if (view_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        applyColumnWidths();
}

void FlexGrid::syncView() {
    auto* sm = view_->selectionModel();
    const int fixed = model_->fixedRows;
    QModelIndex current;
    if (model_->valid(row_, col_) && row_ >= fixed)
        current = model_->index(row_ - fixed, col_);
    sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (rowSel_ == row_ && colSel_ == col_) {
        sm->clearSelection();
        return;
    }
    const int top = std::max(std::min(row_, rowSel_), fixed) - fixed;
    const int bottom = std::max(row_, rowSel_) - fixed;
    const int left = std::min(col_, colSel_);
    const int right = std::max(col_, colSel_);
    if (bottom < top || bottom < 0 || right >= cols()) {
        sm->clearSelection();
        return;
    }
    sm->select(QItemSelection(model_->index(top, left), model_->index(bottom, right)),
               QItemSelectionModel::ClearAndSelect);
}

int FlexGrid::setPixels(int col) const {
    const int twips = colWidths_.value(col, -1);
    return twips < 0 ? view_->horizontalHeader()->defaultSectionSize() : toPixels(twips);
}

int FlexGrid::shownPixels(int col) const {
    const int px = setPixels(col);
    if (px == 0)
        return px;
    return std::max(px, toPixels(whole_ ? textWidth(col) : headerWidth(col)));
}

void FlexGrid::followWhole() {
    if (whole_)
        followHeadings();
}

void FlexGrid::followHeadings() {
    if (wholeHolds_ == 0)
        applyColumnWidths();
}

void FlexGrid::applyColumnWidths() {
    auto* header = view_->horizontalHeader();
    for (int c = 0; c < cols(); ++c) {
        const int px = shownPixels(c);
        header->setSectionHidden(c, px == 0);
        if (px > 0 && header->sectionSize(c) != px)
            header->resizeSection(c, px);
    }
    fitWhole();
}

void FlexGrid::fitWhole() {
    if (!whole_)
        return;
    auto* header = view_->horizontalHeader();
    int width = 0;
    for (int c = 0; c < cols(); ++c) {
        if (!header->isSectionHidden(c))
            width += header->sectionSize(c);
    }
    const int fixed = model_->fixedRows;
    int height = 0;
    if (fixed > 0)
        height += rowHeights_.value(0, -1) >= 0 ? toPixels(rowHeights_[0]) : header->sizeHint().height();
    for (int r = fixed; r < rows(); ++r)
        height += view_->verticalHeader()->sectionSize(r - fixed);
    const int frame = 2 * view_->frameWidth();
    setFixedSize(width + frame, height + frame);
}

void FlexGrid::applyRowHeights() {
    auto* header = view_->horizontalHeader();
    const int fixed = model_->fixedRows;
    for (int r = 0; r < rowHeights_.size() && r < rows(); ++r) {
        const int twips = rowHeights_[r];
        if (twips < 0)
            continue;
        if (r < fixed)
            header->setFixedHeight(toPixels(twips));
        else
            view_->verticalHeader()->resizeSection(r - fixed, toPixels(twips));
    }
    fitWhole();
}

void FlexGrid::userSetCell(int row, int col, bool extend) {
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    if (row < 0) { // a header cell: its column becomes current, the row stays
        mouseRow_ = 0;
        mouseCol_ = col;
        col_ = colSel_ = col;
        rowSel_ = row_;
    } else {
        mouseRow_ = row;
        mouseCol_ = col;
        if (extend) {
            rowSel_ = row;
            colSel_ = col;
        } else {
            row_ = rowSel_ = row;
            col_ = colSel_ = col;
        }
    }
    if (row < 0 || !extend)
        enterCell();
    syncView();
    if (row >= model_->fixedRows)
        view_->scrollTo(model_->index(row - model_->fixedRows, col));
    if (row_ != oldRow || col_ != oldCol)
        emit rowColChange();
    if (row_ != oldRow || col_ != oldCol || rowSel_ != oldRowSel || colSel_ != oldColSel)
        emit selChange();
}

void FlexGrid::userKey(QKeyEvent* event) {
    if (!isEnabled())
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int shift = (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
                      (mods & Qt::AltModifier ? 4 : 0);
    int keyCode = systemKeyCode(event);
    if (keyCode != 0)
        emit keyDown(keyCode, shift);
    const int fixedRows = model_->fixedRows;
    const int fixedCols = model_->fixedCols;
    if (keyCode >= 33 && keyCode <= 40 && rows() > fixedRows && cols() > fixedCols) {
        const bool extend = shift & 1;
        int r = extend ? rowSel_ : row_;
        int c = extend ? colSel_ : col_;
        const int page = std::max(1, view_->viewport()->height() / std::max(1, view_->rowHeight(0)) - 1);
        auto* header = view_->horizontalHeader();
        // Horizontal moves pass over hidden columns; a move with nowhere to go stays put.
        auto shown = [&](int from, int step) {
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
        if (c < 0)
            c = extend ? colSel_ : col_;
        r = std::clamp(r, fixedRows, rows() - 1);
        c = std::clamp(c, fixedCols, cols() - 1);
        userSetCell(r, c, extend);
    }
    int ascii = typedCharCode(event);
    if (ascii != 0)
        emit keyPress(ascii);
}

} // namespace tav::widgets
