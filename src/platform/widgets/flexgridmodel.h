#pragma once

// The rows a FlexGrid shows and the Qt model over them; only the grid's own files include this.

#include "platform/data/db.h"
#include "platform/data/pagedrows.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace tav::widgets {

// Paged rows are read this many at a time: a few screens' worth.
inline constexpr int kPagedRows = 200;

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

// A listing given to the grid while a press was held, shown at its release.
struct FlexGrid::Waiting {
    std::unique_ptr<data::PagedRows> rows;
    int firstCol = 0;
    QString (*toText)(const QVariant&) = nullptr;
    int dataField = -1;
    std::function<RowLook(const QVariantList& values)> look;
};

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

    // Rows read on demand (setPagedRows): grid rows fixedRows.. hold them, their cells empty until read;
    // or, for a listing read in turn, the rows read so far, each whole, more added as the view asks.
    std::unique_ptr<data::PagedRows> paged;
    int pagedCol = 0;
    int pagedData = -1; // the field that becomes each row's data; -1 none
    std::function<RowLook(const QVariantList&)> pagedLook;
    QString (*pagedText)(const QVariant&) = nullptr;
    std::vector<bool> pageRead;

    int gridRows() const { return int(rows.size()); }
    bool valid(int r, int c) const { return r >= 0 && r < gridRows() && c >= 0 && c < cols; }

    // Reads the page of grid row `r` when it is a paged row not read yet. Reading only fills cells
    // that were never shown with a text, so a const read may do it.
    void need(int r) const {
        if (!paged || paged->inTurn())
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
        } catch (const data::DbError&) {
            // Painting has no handler to take the failure: the rows stay empty, and the user is told.
            forms::reportLater(std::current_exception());
            return;
        }
        for (int k = 0; k < got.size(); ++k)
            fill(rows[size_t(fixedRows + first + k)].edit(), got[k]);
    }
    // Writes the values a listing gave a row into it.
    void fill(RowBody& body, const QVariantList& values) const {
        QStringList& cells = body.cells;
        cells.resize(cols);
        for (int f = 0; f < values.size() && pagedCol + f < cols; ++f)
            cells[pagedCol + f] = pagedText(values[f]);
        body.listed = values;
        if (pagedData >= 0 && pagedData < values.size() && !body.data.isValid())
            body.data = values[pagedData];
        if (pagedLook)
            applyLook(body, pagedLook(values));
    }
    // Appends the rows of a listing read in turn, as read.
    void append(const QList<QVariantList>& got) {
        if (got.isEmpty())
            return;
        const int first = gridRows();
        beginInsertRows({}, first - fixedRows, first - fixedRows + int(got.size()) - 1);
        rows.resize(size_t(first + got.size()));
        for (int k = 0; k < got.size(); ++k)
            fill(rows[size_t(first + k)].edit(), got[k]);
        endInsertRows();
    }

    // Reads with `read`, a step of a listing read in turn. A scroll or a key has no handler to take a
    // failure: the user is told, the rows held stay, and the next gesture asks for the same page again.
    template <typename Read> static QList<QVariantList> reading(Read read) {
        try {
            return read();
        } catch (const data::DbError&) {
            forms::reportLater(std::current_exception());
            return {};
        }
    }
    bool inTurn() const { return paged && paged->inTurn(); }

    // A listing read in turn grows by a page when the view is scrolled to its last row read, or the
    // grid's keys reach it.
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && !fetchHeld && inTurn() && !paged->atEnd();
    }
    // Held while the grid sets the view's current cell: the view reads on when it lands on the last
    // row, and a move along that row (End, Left, Right) or a click on it must read nothing.
    bool fetchHeld = false;
    void fetchMore(const QModelIndex& parent) override {
        if (canFetchMore(parent))
            append(reading([this] { return paged->next(kPagedRows); }));
    }
    // A stretch of a listing read in turn that does not start it grows by the page before it; the
    // rows added.
    int prepend() {
        if (!inTurn() || paged->atStart())
            return 0;
        const QList<QVariantList> got = reading([this] { return paged->previous(kPagedRows); });
        if (got.isEmpty())
            return 0;
        std::vector<GridRow> fresh(size_t(got.size()));
        for (int k = 0; k < got.size(); ++k)
            fill(fresh[size_t(k)].edit(), got[k]);
        beginInsertRows({}, 0, int(got.size()) - 1);
        rows.insert(rows.begin() + fixedRows, std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
        endInsertRows();
        return int(got.size());
    }
    // A listing read in turn holds its last page alone (`end`), or its first; false when the read
    // was refused, the rows held staying.
    bool jump(bool end) {
        if (!inTurn())
            return false;
        bool read = false;
        const QList<QVariantList> got = reading([&] {
            QList<QVariantList> page = end ? paged->last(kPagedRows) : paged->first(kPagedRows);
            read = true;
            return page;
        });
        if (!read)
            return false;
        beginResetModel();
        rows.resize(size_t(fixedRows));
        rows.resize(size_t(fixedRows + got.size()));
        for (int k = 0; k < got.size(); ++k)
            fill(rows[size_t(fixedRows + k)].edit(), got[k]);
        endResetModel();
        return true;
    }
    // The key of grid row `r` in a listing read in turn; none outside the rows held.
    std::optional<qint64> keyAt(int r) const {
        const int i = r - fixedRows;
        if (!inTurn() || i < 0 || i >= paged->count() || paged->count() != gridRows() - fixedRows)
            return std::nullopt;
        return paged->keyAt(i);
    }
    // The grid row of the first row held whose key is `key` or after it, or the last row held.
    int rowOf(qint64 key) const {
        return fixedRows + std::min(paged->placeOf(key), std::max(paged->count() - 1, 0));
    }
    // A change of shape other than a reading ends a listing read in turn where it stands: what a
    // window adds goes after its last row read.
    void stopGrowing() {
        if (paged && paged->inTurn())
            dropPaged();
    }
    void applyLook(RowBody& body, const RowLook& look) const {
        if (!body.data.isValid())
            body.data = look.data;
        if (!look.back.isValid() && !look.bold)
            return;
        body.formats.resize(size_t(cols));
        for (CellFormat& f : body.formats) {
            f.back = look.back;
            f.bold = look.bold;
        }
    }
    // Reads the paged rows above grid row `end`, then lets the source go: what follows moves rows.
    void settle(int end) {
        if (!paged)
            return;
        const int last = paged->inTurn() ? 0 : std::min(end - fixedRows, paged->count());
        for (int page = 0; page * kPagedRows < last; ++page)
            if (!pageRead[size_t(page)])
                readPage(page);
        dropPaged();
    }
    void dropPaged() {
        paged.reset();
        pageRead.clear();
        pagedData = -1;
        pagedLook = {};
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
        need(r);
        const RowBody* body = rows[size_t(r)].body.get();
        return body && size_t(c) < body->formats.size() ? &body->formats[size_t(c)] : nullptr;
    }
    CellFormat& editFormat(int r, int c) {
        need(r);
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

} // namespace tav::widgets
