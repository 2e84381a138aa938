/*
 * Builds the SQL for a table listing and reads it in one of three modes. In the first, every key
 * is read up front into keys_. In the second, only a count is read, and pages of keys come by
 * LIMIT/OFFSET. In the third, pages are read in turn by key bounds, and their keys are kept in
 * held_. The static builders return SQL text plus bound values. readPage and rowsOf run these
 * through exec and split each result row into its key and its columns. rows() serves the first two
 * modes; next, previous, first, last and again serve the in-turn mode, keeping count_, atStart_
 * and atEnd_ in step with held_.
 */
#include "platform/data/pagedrows.h"

#include "platform/data/db.h"

#include <QHash>
#include <QSqlError>

#include <algorithm>
#include <limits>

namespace tav::data {

namespace {

// Rows read by one statement: few enough values for any build of the database.
constexpr int kKeysPerRead = 500;

} // namespace

// There are as many slots as pairs, so the fields must run from 0 to size-1. For example,
// {{1,"b"},{0,"a"}} gives ["a","b"], while {{0,"a"},{2,"c"}} drops "c" and leaves slot 1 empty.
QStringList PagedRows::columnsAt(std::initializer_list<std::pair<int, QString>> fields) {
    QStringList columns(qsizetype(fields.size()));
    for (const auto& [field, column] : fields) {
        // A field out of place leaves a column empty, which the database refuses when it is read.
        Q_ASSERT(field >= 0 && field < columns.size() && columns[field].isEmpty());
        if (field >= 0 && field < columns.size())
            columns[field] = column;
    }
    return columns;
}

namespace {

QString keyTableOf(const PagedRows::Query& query, const PagedRows::KeysOnDemand& onDemand) {
    return onDemand.keyTable.isEmpty() ? query.table : onDemand.keyTable;
}

QString whereOf(const QString& where) {
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
}

} // namespace

Statement PagedRows::countStatement(const Query& query, const KeysOnDemand& onDemand) {
    // countWhere replaces where, but query.values are bound unchanged, so both forms need the same
    // placeholders in the same order.
    return {QStringLiteral("SELECT COUNT(*) FROM ") + keyTableOf(query, onDemand) +
                whereOf(onDemand.countWhere.isEmpty() ? query.where : onDemand.countWhere),
            query.values};
}

Statement PagedRows::keysStatement(const Query& query, const KeysOnDemand& onDemand, int first,
                                   std::optional<int> n) {
    Statement s{QStringLiteral("SELECT %1 FROM %2").arg(query.key, keyTableOf(query, onDemand)) +
                    whereOf(query.where) + QStringLiteral(" ORDER BY ") + query.orderBy,
                query.values};
    if (n) {
        // LIMIT and OFFSET bind after the where values. For example, first 200 with n 100 reads
        // places 200 to 299.
        s.sql += QStringLiteral(" LIMIT ? OFFSET ?");
        s.values << *n << first;
    }
    return s;
}

namespace {

// The rows of `query` whose keys pass `bounds` (one `?` per value of `bounds`), in its key's order
// or against it, at most `n`: each row its key, then its columns.
Statement stretchOf(const PagedRows::Query& query, const QString& bounds, QVariantList values, bool down,
                    int n) {
    // The query's own condition is parenthesized so that an OR inside it cannot swallow the key
    // bound.
    const QString where =
        query.where.isEmpty() ? QString() : QStringLiteral("(") + query.where + QStringLiteral(") AND ");
    // bounds.arg fills the key into the bounds before they are placed. The bound keys are then
    // bound after the where values, followed by n for LIMIT.
    Statement s{QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4%5 ORDER BY %1%6 LIMIT ?")
                    .arg(query.key, query.columns.join(QStringLiteral(", ")), query.table, where,
                         bounds.arg(query.key), down ? QStringLiteral(" DESC") : QString()),
                query.values};
    s.values << values << n;
    return s;
}

// Open ends: after kLowest reads from the start, and before kHighest reads from the end.
constexpr qint64 kLowest = std::numeric_limits<qint64>::min();
constexpr qint64 kHighest = std::numeric_limits<qint64>::max();

} // namespace

Statement PagedRows::nextStatement(const Query& query, qint64 after, int n) {
    return stretchOf(query, QStringLiteral("%1 > ?"), {after}, false, n);
}

Statement PagedRows::previousStatement(const Query& query, qint64 before, int n) {
    return stretchOf(query, QStringLiteral("%1 < ?"), {before}, true, n);
}

Statement PagedRows::stretchStatement(const Query& query, qint64 from, qint64 to, int n) {
    return stretchOf(query, QStringLiteral("%1 >= ? AND %1 <= ?"), {from, to}, false, n);
}

// Reads nothing. count_ stays 0 and atStart_ stays true until first(), next() or last() runs.
PagedRows::PagedRows(Query query, InTurn) : query_(std::move(query)), inTurn_(true) {
    // Pages follow one another by their keys: the listing's order is its key's.
    Q_ASSERT(query_.orderBy == query_.key);
}

QList<QVariantList> PagedRows::readPage(const Statement& page, std::vector<qint64>& keys) const {
    QSqlQuery q = exec(page.sql, page.values);
    const int columns = columnCount();
    QList<QVariantList> out;
    while (q.next()) {
        // Column 0 is the key, so each column c of the listing is result column c + 1.
        keys.push_back(q.value(0).toLongLong());
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c + 1));
        out.append(std::move(row));
    }
    // A read refused partway is no end of the listing: the whole page is asked for again.
    if (q.lastError().isValid())
        throw DbError(q.lastError().text() + QStringLiteral(" [") + page.sql + QStringLiteral("]"));
    return out;
}

void PagedRows::hold(const std::vector<qint64>& keys, bool atStart, bool atEnd) {
    held_.assign(keys.begin(), keys.end());
    count_ = int(held_.size());
    atStart_ = atStart;
    atEnd_ = atEnd;
}

QList<QVariantList> PagedRows::next(int n) {
    Q_ASSERT(inTurn_);
    if (!inTurn_ || atEnd_ || n <= 0)
        return {};
    std::vector<qint64> keys;
    // held_ grows only after readPage returns, so a throwing read leaves the held keys and atEnd_
    // as they were.
    QList<QVariantList> out =
        readPage(nextStatement(query_, held_.empty() ? kLowest : held_.back(), n), keys);
    held_.insert(held_.end(), keys.begin(), keys.end());
    count_ = int(held_.size());
    // Only a short page ends the listing. For example, with n 50 and exactly 50 rows left, atEnd_
    // stays false, and the next call reads none and sets it.
    atEnd_ = out.size() < n;
    return out;
}

QList<QVariantList> PagedRows::readBack(qint64 before, int n, std::vector<qint64>& keys) const {
    // Read nearest first, from the index of the key backwards; given in the listing's order.
    QList<QVariantList> out = readPage(previousStatement(query_, before, n), keys);
    std::reverse(out.begin(), out.end());
    std::reverse(keys.begin(), keys.end());
    return out;
}

QList<QVariantList> PagedRows::previous(int n) {
    Q_ASSERT(inTurn_);
    if (!inTurn_ || atStart_ || n <= 0)
        return {};
    std::vector<qint64> keys;
    QList<QVariantList> out = readBack(held_.empty() ? kHighest : held_.front(), n, keys);
    // Keys read back are put in front, which keeps held_ ascending, as placeOf's lower_bound
    // needs.
    held_.insert(held_.begin(), keys.begin(), keys.end());
    count_ = int(held_.size());
    atStart_ = out.size() < n;
    return out;
}

QList<QVariantList> PagedRows::last(int n) {
    Q_ASSERT(inTurn_);
    if (!inTurn_ || n <= 0)
        return {};
    std::vector<qint64> keys;
    QList<QVariantList> out = readBack(kHighest, n, keys);
    // last() always holds the end. It holds the start too only when fewer than n rows exist.
    hold(keys, out.size() < n, true);
    return out;
}

QList<QVariantList> PagedRows::first(int n) {
    Q_ASSERT(inTurn_);
    if (!inTurn_ || n <= 0)
        return {};
    std::vector<qint64> keys;
    QList<QVariantList> out = readPage(nextStatement(query_, kLowest, n), keys);
    hold(keys, true, out.size() < n);
    return out;
}

QList<QVariantList> PagedRows::again(const PagedRows& before, int n) {
    Q_ASSERT(inTurn_ && before.inTurn_);
    if (!inTurn_ || n <= 0)
        return {};
    if (before.held_.empty())
        return first(n);
    // For example, say before held keys 10, 20, 30 and 40 without either end, and n is 20. Then
    // keys 10 to 40 are read, at most 24 rows, so rows added inside the stretch since then show,
    // up to 20 more.
    const qint64 from = before.atStart_ ? kLowest : before.held_.front();
    const qint64 to = before.atEnd_ ? kHighest : before.held_.back();
    const int most = before.count() + n;
    std::vector<qint64> keys;
    QList<QVariantList> out = readPage(stretchStatement(query_, from, to, most), keys);
    if (out.isEmpty()) {
        // Every row of the stretch went: the rows that followed it take its place, or else the last.
        if (!before.atEnd_)
            out = readPage(nextStatement(query_, to, n), keys);
        if (out.isEmpty())
            return last(n);
        hold(keys, before.atStart_, out.size() < n);
        return out;
    }
    // atEnd_ is kept only if the old stretch held the end and the read stopped short of `most`. A
    // read cut off by the limit may leave rows beyond.
    hold(keys, before.atStart_, before.atEnd_ && out.size() < most);
    return out;
}

bool PagedRows::sameListing(const PagedRows& other) const {
    return inTurn_ == other.inTurn_ && query_.table == other.query_.table && query_.key == other.query_.key &&
           query_.columns == other.query_.columns && query_.where == other.query_.where &&
           query_.values == other.query_.values && query_.orderBy == other.query_.orderBy;
}

int PagedRows::placeOf(qint64 key) const {
    // For example, with held keys 3, 7 and 9, key 8 gives 2 and key 10 gives 3, the count.
    return int(std::lower_bound(held_.begin(), held_.end(), key) - held_.begin());
}

PagedRows::PagedRows(Query query, KeysOnDemand onDemand)
    : query_(std::move(query)), onDemand_(std::move(onDemand)) {
    const Statement count = countStatement(query_, *onDemand_);
    // Clamped so that a count beyond int's range does not overflow count_.
    count_ =
        int(std::min<qint64>(scalar(count.sql, count.values).toLongLong(), std::numeric_limits<int>::max()));
}

PagedRows::PagedRows(Query query) : query_(std::move(query)) {
    // Empty KeysOnDemand means query.table and where. Without n, every key is read.
    const Statement keys = keysStatement(query_, {});
    QSqlQuery q = exec(keys.sql, keys.values);
    while (q.next())
        keys_.push_back(q.value(0).toLongLong());
    count_ = int(keys_.size());
}

QList<QVariantList> PagedRows::rows(int first, int n) const {
    Q_ASSERT(!inTurn_);
    if (inTurn_)
        return {};
    // Clamps the request to the listing. With count 100, first 95 and n 10 give places 95 to 99;
    // first 150 becomes 100 with n 0.
    first = std::clamp(first, 0, count());
    n = std::clamp(n, 0, count() - first);
    if (!onDemand_) {
        return rowsOf(std::vector<qint64>(keys_.begin() + first, keys_.begin() + first + n));
    }
    std::vector<qint64> keys;
    // With n 0 no statement runs, and rowsOf of no keys gives no rows.
    if (n > 0) {
        const Statement page = keysStatement(query_, *onDemand_, first, n);
        QSqlQuery q = exec(page.sql, page.values);
        while (q.next())
            keys.push_back(q.value(0).toLongLong());
    }
    QList<QVariantList> out = rowsOf(keys);
    // Rows removed since the count: the listing keeps its length with empty rows.
    while (out.size() < n)
        out.append(QVariantList(columnCount()));
    return out;
}

// Reads in parts of kKeysPerRead keys through an IN list, then puts rows back in wanted's order
// through a hash, since IN sets no order. For example, 1,200 keys take statements of 500, 500 and
// 200.
QList<QVariantList> PagedRows::rowsOf(const std::vector<qint64>& wanted) const {
    const int n = int(wanted.size());
    QList<QVariantList> out;
    out.reserve(n);
    const int columns = columnCount();
    for (int done = 0; done < n;) {
        const int part = std::min(kKeysPerRead, n - done);
        QVariantList keys;
        keys.reserve(part);
        for (int i = 0; i < part; ++i)
            keys.append(wanted[size_t(done + i)]);
        const QString marks = QStringList(part, QStringLiteral("?")).join(QLatin1Char(','));
        QSqlQuery q =
            exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                     .arg(query_.key, query_.columns.join(QStringLiteral(", ")), query_.table, marks),
                 keys);
        QHash<qint64, QVariantList> found;
        found.reserve(part);
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(q.value(c + 1));
            found.insert(q.value(0).toLongLong(), std::move(row));
        }
        for (int i = 0; i < part; ++i) {
            const qint64 key = wanted[size_t(done + i)];
            auto it = found.find(key);
            if (it != found.end()) {
                out.append(std::move(*it));
                continue;
            }
            QVariantList gone(columns);
            // A row that is gone keeps its key when the key is one of the columns. Its other
            // columns stay null.
            const int at = int(query_.columns.indexOf(query_.key));
            if (at >= 0)
                gone[at] = key;
            out.append(gone);
        }
        done += part;
    }
    return out;
}

} // namespace tav::data
