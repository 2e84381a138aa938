#include "platform/data/pagedrows.h"

#include "platform/data/db.h"

#include <QHash>

#include <algorithm>

namespace tav::data {

namespace {

// Rows read by one statement: few enough values for any build of the database.
constexpr int kKeysPerRead = 500;

} // namespace

PagedRows::PagedRows(Query query) : query_(std::move(query)) {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(query_.key, query_.table);
    if (!query_.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + query_.where;
    sql += QStringLiteral(" ORDER BY ") + query_.orderBy;
    QSqlQuery q = exec(sql, query_.values);
    while (q.next())
        keys_.push_back(q.value(0).toLongLong());
}

QList<QVariantList> PagedRows::rows(int first, int n) const {
    first = std::clamp(first, 0, count());
    n = std::clamp(n, 0, count() - first);
    QList<QVariantList> out;
    out.reserve(n);
    const int columns = columnCount();
    for (int done = 0; done < n;) {
        const int part = std::min(kKeysPerRead, n - done);
        QVariantList keys;
        keys.reserve(part);
        for (int i = 0; i < part; ++i)
            keys.append(keys_[size_t(first + done + i)]);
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
            const qint64 key = keys_[size_t(first + done + i)];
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
