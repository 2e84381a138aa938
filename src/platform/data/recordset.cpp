/*
 * Implements the Recordset cursor: opening, closing, the deferred read, requery and moves. open()
 * only prepares the text and resets the state, and ensureFetched() reads the rows on the first
 * read, count or move. For a command opened as designed, that read first asks planPush which
 * filter conditions the database can test and wraps the query with them. Rows added before the
 * read are merged in, then the filter is applied: visible_ lists the passing rows and pos_ indexes
 * visible_ (-1 is BOF, visible_.size() is EOF). requery() reads again and uses placeAgain() to
 * find the old current row by the columns identity() picks.
 */
#include "platform/data/recordset.h"
#include "platform/data/rowset.h"

#include <QSqlError>
#include <QSqlQuery>

#include <QMultiHash>

#include <algorithm>
#include <exception>
#include <utility>

namespace tav::data {

namespace {

// Whether two values read from the database are the same value; numbers compare by value.
bool same(const QVariant& a, const QVariant& b) {
    // A null matches only another null, never an empty string or a zero.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

// A hash that agrees with same(): numbers hash by their value, whatever their type.
size_t hashOf(const QVariant& v) {
    if (v.isNull())
        return 0;
    // Taking every number as a double makes int 12 and double 12.0 hash alike, as same() needs
    // when two reads type a column differently.
    if (isNumberType(v))
        return qHash(v.toDouble());
    if (v.typeId() == QMetaType::QByteArray)
        return qHash(v.toByteArray());
    return qHash(v.toString());
}

// The values of `row` at `columns`, hashed.
size_t hashOf(const QVariantList& row, const QList<int>& columns) {
    // Folds each column's hash in order starting from 0. An index of -1 reads a null QVariant
    // through value(), which hashes to 0.
    size_t h = 0;
    for (int c : columns)
        h = qHashMulti(h, hashOf(row.value(c)));
    return h;
}

// The indices in `rows` of the columns named `names`.
QList<int> columnsOf(const RowSet& rows, const QStringList& names) {
    QList<int> out;
    // A name missing from `rows` yields -1, which later reads as a null value.
    for (const QString& n : names)
        out.append(rows.column(n));
    return out;
}

} // namespace

// The command has no text, so open() without arguments throws on it and the owner must call
// open(sql, values).
Command readOnlyCommand(const QString& name) {
    Command c;
    c.name = name;
    c.lock = LockType::ReadOnly;
    return c;
}

Recordset::Recordset(Command command, QObject* parent) : QObject(parent), command_(std::move(command)) {}

Recordset::~Recordset() = default;

void Recordset::open() {
    if (command_.sql.isEmpty())
        throw DbError(QStringLiteral("the command %1 has no text to open").arg(command_.name));
    open(command_.sql);
}

void Recordset::open(const QString& sql, const QVariantList& values) {
    if (open_)
        close();
    {
        // Prepared only, so a rejected text fails here while no row is read yet.
        QSqlQuery q(database());
        // When the recordset was open it is already closed by now, so a rejected text leaves it
        // closed.
        if (!q.prepare(sql))
            throw DbError(q.lastError().text() + QStringLiteral(" in: ") + sql);
    }
    sql_ = sql;
    values_ = values;
    // Only the command's own text yields shaped rows; any other text gives plain rows even for a
    // shaped command.
    shaped_ = command_.shape.isShaped() && sql == command_.sql;
    // Everything but filter_ is reset, so a filter set while closed survives and applies at the
    // first read.
    rows_.reset();
    visible_.clear();
    pos_ = 0;
    onDeleted_ = adding_ = editing_ = false;
    added_.clear();
    addedCurrent_ = -1;
    target_.reset();
    fetched_ = false;
    open_ = true;
    emit opened();
}

void Recordset::close() {
    if (!open_)
        return;
    std::exception_ptr failed;
    try {
        flushEdit();
    } catch (...) {
        failed = std::current_exception();
    }
    open_ = fetched_ = false;
    filter_ = Filter();
    rows_.reset();
    visible_.clear();
    added_.clear();
    addedCurrent_ = -1;
    pos_ = 0;
    onDeleted_ = false;
    // Children get no rows and close, each emitting closed() only if it was open.
    for (Recordset* c : std::as_const(children_))
        c->setRows(nullptr, {});
    emit closed();
    if (failed)
        std::rethrow_exception(failed);
}

bool Recordset::designed() const {
    // Only this case lets conditions go to the database, since planPush reads the columns of the
    // command's own text and relations.
    return open_ && !command_.sql.isEmpty() && sql_ == command_.sql;
}

void Recordset::requireOpen() const {
    if (!open_)
        throw DbError(QStringLiteral("the recordset %1 is closed").arg(command_.name));
}

void Recordset::requireWritable() const {
    requireOpen();
    if (command_.lock == LockType::ReadOnly)
        throw DbError(QStringLiteral("the recordset %1 is read-only: it cannot add, change or delete rows")
                          .arg(command_.name));
}

void Recordset::ensureFetched() {
    requireOpen();
    if (fetched_)
        return;
    if (designed()) {
        // The command's own text reads only the rows the filter can pass, not the whole tables.
        PushPlan plan;
        try {
            // planPush throws for a field that neither these rows nor any child rows have, and for
            // an or-filter that mixes parent and child fields.
            plan = planPush(command_, filter_, filter_.text());
        } catch (const DbError&) {
            // A filter set while closed that names no column of these rows: drop it and say so.
            filter_ = Filter();
            throw;
        }
        QString sql = sql_;
        QVariantList values = values_;
        if (!plan.own.isEmpty()) {
            QStringList where;
            // The original text becomes subquery q, so its own ? placeholders come first in the
            // text, ahead of those of the added conditions.
            appendConditions(where, values, QStringLiteral("q"), plan.own);
            sql = QStringLiteral("SELECT * FROM (%1) q WHERE %2")
                      .arg(sql_, where.join(QStringLiteral(" AND ")));
        }
        rows_ = build(sql, values, shaped_ ? command_.shape : Shape(), !plan.own.isEmpty(), plan.children);
        // Records which conditions the database tested, so a later filter can tell whether these
        // rows still fit it.
        pushedKey_ = plan.key;
    } else {
        rows_ = shaped_ ? build(sql_, values_, command_.shape) : runQuery(sql_, values_);
        pushedKey_.clear();
    }
    fetched_ = true;
    // Taken before added_ is cleared below, so the added row that was current can stay current.
    const int current = added_.isEmpty() ? -1 : addedCurrent_;
    int currentRaw = -1;
    if (!added_.isEmpty()) {
        // Rows added before the read come back from the query; those the query leaves out stay.
        const Target& t = target();
        // tk is the key's place in the layout of added_ (the table's columns) and rk its place in
        // the rows read; both must exist to match rows by key.
        const int tk = t.key.isEmpty() ? -1 : indexIn(t.columns, t.key);
        const int rk = t.key.isEmpty() ? -1 : rows_->column(t.key);
        for (int a = 0; a < added_.size(); ++a) {
            int raw = -1;
            if (tk >= 0 && rk >= 0) {
                // Searches from the last row back, so among duplicate key values the row read
                // latest wins.
                for (int r = int(rows_->rows.size()) - 1; r >= 0; --r)
                    if (rows_->rows[r][rk] == added_[a][tk]) {
                        raw = r;
                        break;
                    }
            }
            // An added row the query did not return is appended, filling only the columns present
            // both in the table and in the rows read; the rest stay null.
            if (raw < 0) {
                QVariantList row(rows_->fields.size());
                for (int c = 0; c < t.columns.size(); ++c) {
                    const int f = rows_->column(t.columns[c]);
                    if (f >= 0)
                        row[f] = added_[a][c];
                }
                raw = int(rows_->rows.size());
                rows_->rows.append(row);
            }
            if (a == current)
                currentRaw = raw;
        }
        added_.clear();
        addedCurrent_ = -1;
    }
    try {
        applyFilter();
    } catch (...) {
        // A filter set while closed that names no column of these rows: drop it and say so.
        filter_ = Filter();
        // Applies the empty filter so that visible_ matches the rows before rethrowing.
        applyFilter();
        throw;
    }
    // When the added row that was current fails the filter, the position stays where it was.
    if (currentRaw >= 0) {
        const int p = int(visible_.indexOf(currentRaw));
        if (p >= 0)
            pos_ = p;
    }
}

void Recordset::requery() {
    requireOpen();
    flushEdit();
    // Unread rows have no position to keep, and a child's rows come from its parent's read.
    if (!fetched_ || childSource_)
        return;
    // The old rows and position are moved out so placeAgain can compare them with the new read;
    // clearing fetched_ makes ensureFetched read again.
    const std::shared_ptr<RowSet> before = std::move(rows_);
    const QList<int> beforeVisible = std::exchange(visible_, {});
    const int was = std::exchange(pos_, 0);
    const bool wasDeleted = std::exchange(onDeleted_, false);
    fetched_ = false;
    ensureFetched();
    pos_ = placeAgain(*before, beforeVisible, was, wasDeleted);
    emit filtered();
    refreshChildren();
    emit currentChanged(position());
}

QStringList Recordset::identity() {
    if (!shaped_) {
        try {
            const Target& t = target();
            // The key counts only if the rows read include its column; otherwise every primary-key
            // column must be present.
            if (!t.key.isEmpty() && rows_->column(t.key) >= 0)
                return {t.key};
            const bool whole = !t.primary.isEmpty() &&
                               std::all_of(t.primary.cbegin(), t.primary.cend(),
                                           [this](const QString& c) { return rows_->column(c) >= 0; });
            if (whole)
                return t.primary;
        } catch (const DbError&) {
            // Rows of a join: no one table tells them apart.
        }
    }
    // Shaped rows, and rows where no key or whole primary key is present, are told apart by all
    // their columns.
    return rows_->fields;
}

// Where the current row of the rows read before (`was` among `beforeVisible`; on the gap of a deleted
// row when `wasDeleted`) stands among the rows read now.
int Recordset::placeAgain(const RowSet& before, const QList<int>& beforeVisible, int was, bool wasDeleted) {
    // No rows before or now gives 0, which on an empty result is both BOF and EOF.
    if (beforeVisible.isEmpty() || visible_.isEmpty())
        return 0;
    // BOF stays BOF. EOF stays EOF: with 5 old rows, was == 5 maps to the new row count.
    if (was < 0)
        return -1;
    if (!wasDeleted && was >= beforeVisible.size())
        return int(visible_.size());
    const QStringList names = identity();
    const QList<int> oldColumns = columnsOf(before, names);
    const QList<int> newColumns = columnsOf(*rows_, names);
    const auto sameRow = [&](int oldRaw, int newRaw) {
        for (int i = 0; i < names.size(); ++i)
            if (!same(before.rows[oldRaw].value(oldColumns[i]), rows_->rows[newRaw].value(newColumns[i])))
                return false;
        return true;
    };
    // Most often nothing moved.
    if (!wasDeleted && was < visible_.size() && sameRow(beforeVisible[was], visible_[was]))
        return was;
    // Maps each identity hash to its filtered positions, so each old row is looked up by hash
    // instead of by scanning every new row.
    QMultiHash<size_t, int> places;
    places.reserve(visible_.size());
    for (int p = 0; p < visible_.size(); ++p)
        places.insert(hashOf(rows_->rows[visible_[p]], newColumns), p);
    const auto placeOf = [&](int oldPlace) {
        const int oldRaw = beforeVisible[oldPlace];
        int found = -1;
        const auto [from, to] = places.equal_range(hashOf(before.rows[oldRaw], oldColumns));
        for (auto it = from; it != to; ++it)
            if (sameRow(oldRaw, visible_[*it]) && (found < 0 || *it < found))
                found = *it;
        return found;
    };
    // The row itself, else the nearest one after it that is still there, else the nearest before it.
    // On the gap of a deleted row, the row at `was` is the one after it.
    for (int p = was; p < beforeVisible.size(); ++p)
        if (const int found = placeOf(p); found >= 0)
            return found;
    for (int p = was - 1; p >= 0; --p)
        if (const int found = placeOf(p); found >= 0)
            return found;
    // No old row is still present, so the first row becomes current.
    return 0;
}

int Recordset::recordCount() {
    ensureFetched();
    return int(visible_.size());
}

bool Recordset::bof() {
    ensureFetched();
    // No rows at all counts as BOF, and because pos_ 0 also equals the size, as EOF too.
    return pos_ < 0 || visible_.isEmpty();
}

bool Recordset::eof() {
    ensureFetched();
    return pos_ >= visible_.size();
}

void Recordset::moveTo(int pos) {
    // Clamping turns any negative into BOF and anything past the end into EOF; it also leaves a
    // deleted row's gap.
    pos_ = std::clamp(pos, -1, int(visible_.size()));
    onDeleted_ = false;
    refreshChildren();
    emit currentChanged(position());
}

void Recordset::moveFirst() {
    flushEdit();
    ensureFetched();
    moveTo(0);
}

void Recordset::moveLast() {
    flushEdit();
    ensureFetched();
    // On no rows this is position 0, which is EOF and BOF at once.
    moveTo(visible_.isEmpty() ? 0 : int(visible_.size()) - 1);
}

void Recordset::moveNext() {
    flushEdit();
    ensureFetched();
    // On a deleted row's gap, pos_ already names the row after the deleted one, so moveNext lands
    // there instead of skipping it.
    if (onDeleted_) {
        moveTo(pos_);
        return;
    }
    if (pos_ >= visible_.size())
        throw DbError(QStringLiteral("the recordset %1 is past its last row").arg(command_.name));
    moveTo(pos_ + 1);
}

void Recordset::movePrevious() {
    flushEdit();
    ensureFetched();
    if (pos_ < 0 || (visible_.isEmpty()))
        throw DbError(QStringLiteral("the recordset %1 is before its first row").arg(command_.name));
    moveTo(pos_ - 1);
}

int Recordset::position() {
    // Unlike the other reads, a closed recordset gives -1 here and does not throw.
    if (!open_)
        return -1;
    ensureFetched();
    if (onDeleted_ || pos_ < 0 || pos_ >= visible_.size())
        return -1;
    return pos_;
}

void Recordset::setPosition(int row) {
    flushEdit();
    ensureFetched();
    moveTo(row);
}

QStringList Recordset::fieldNames() {
    ensureFetched();
    return rows_->fields;
}

int Recordset::fieldCount() {
    ensureFetched();
    return int(rows_->fields.size());
}

bool Recordset::hasField(const QString& name) {
    ensureFetched();
    return rows_->column(name) >= 0;
}

int Recordset::currentIndex() const {
    // Does no bounds check: callers must have passed requireRow() or checked pos_ themselves.
    return visible_[pos_];
}

QVariantList& Recordset::currentRow() {
    return rows_->rows[currentIndex()];
}

void Recordset::requireRow() {
    ensureFetched();
    if (onDeleted_)
        throw DbError(QStringLiteral("the current row of %1 was deleted").arg(command_.name));
    if (pos_ < 0 || pos_ >= visible_.size())
        throw DbError(QStringLiteral("the recordset %1 is not on a row (BOF or EOF)").arg(command_.name));
}

QVariant Recordset::field(const QString& name) {
    requireOpen();
    // While adding or editing, reads come from the edit buffer, so assigned but unwritten values
    // show.
    if (adding_ || editing_) {
        const int i = indexIn(editFields_, name);
        if (i < 0)
            throw DbError(QStringLiteral("the recordset %1 has no field %2").arg(command_.name, name));
        return edit_[i];
    }
    // Reads a row added before any read without starting the read.
    if (!fetched_ && addedCurrent_ >= 0) {
        const int i = indexIn(target().columns, name);
        if (i < 0)
            throw DbError(QStringLiteral("the recordset %1 has no field %2").arg(command_.name, name));
        return added_[addedCurrent_][i];
    }
    requireRow();
    const int c = rows_->column(name);
    if (c < 0)
        throw DbError(QStringLiteral("the recordset %1 has no field %2").arg(command_.name, name));
    return currentRow()[c];
}

QVariant Recordset::value(int row, int column) {
    ensureFetched();
    // Out-of-range cells, including an unknown name passed on as -1, give a null value instead of
    // throwing.
    if (row < 0 || row >= visible_.size() || column < 0 || column >= rows_->fields.size())
        return {};
    return rows_->rows[visible_[row]][column];
}

QVariant Recordset::value(int row, const QString& name) {
    ensureFetched();
    return value(row, rows_->column(name));
}

} // namespace tav::data
