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
        s.sql += QStringLiteral(" LIMIT ? OFFSET ?");
        s.values << *n << first;
    }
    return s;
}

Statement PagedRows::nextStatement(const Query& query, qint64 after, int n) {
    const QString where =
        query.where.isEmpty() ? QString() : QStringLiteral("(") + query.where + QStringLiteral(") AND ");
    Statement s{QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4%1 > ? ORDER BY %1 LIMIT ?")
                    .arg(query.key, query.columns.join(QStringLiteral(", ")), query.table, where),
                query.values};
    s.values << after << n;
    return s;
}

PagedRows::PagedRows(Query query, InTurn)
    : query_(std::move(query)), inTurn_(true), last_(std::numeric_limits<qint64>::min()) {
    // Pages follow one another by their keys: the listing's order is its key's.
    Q_ASSERT(query_.orderBy == query_.key);
}

QList<QVariantList> PagedRows::next(int n) {
    Q_ASSERT(inTurn_);
    QList<QVariantList> out;
    if (!inTurn_ || atEnd_ || n <= 0)
        return out;
    const Statement page = nextStatement(query_, last_, n);
    QSqlQuery q = exec(page.sql, page.values);
    const int columns = columnCount();
    qint64 last = last_;
    while (q.next()) {
        last = q.value(0).toLongLong();
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c + 1));
        out.append(std::move(row));
    }
    // A read refused partway is no end of the listing: the whole page is asked for again.
    if (q.lastError().isValid())
        throw DbError(q.lastError().text() + QStringLiteral(" [") + page.sql + QStringLiteral("]"));
    last_ = last;
    count_ += int(out.size());
    atEnd_ = out.size() < n;
    return out;
}

PagedRows::PagedRows(Query query, KeysOnDemand onDemand)
    : query_(std::move(query)), onDemand_(std::move(onDemand)) {
    const Statement count = countStatement(query_, *onDemand_);
    count_ =
        int(std::min<qint64>(scalar(count.sql, count.values).toLongLong(), std::numeric_limits<int>::max()));
}

PagedRows::PagedRows(Query query) : query_(std::move(query)) {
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
    first = std::clamp(first, 0, count());
    n = std::clamp(n, 0, count() - first);
    if (!onDemand_) {
        return rowsOf(std::vector<qint64>(keys_.begin() + first, keys_.begin() + first + n));
    }
    std::vector<qint64> keys;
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
