#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <vector>

namespace tav::data {

/// A listing of a table read a page at a time. The keys of its rows are read, in order, when it
/// is made, so its rows and their order are those of that moment, as a copy of them would hold;
/// the columns of a row are read only when the row is asked for, so that a listing of 100,000 rows
/// opens at once. A row deleted since then gives its key and empty columns.
class PagedRows {
public:
    struct Query {
        QString table;       ///< a fixed name
        QString key;         ///< its integer primary key
        QStringList columns; ///< what each row gives, in order; the key may be one of them
        QString where;       ///< a condition with a `?` per value, or empty for every row
        QVariantList values;
        QString orderBy; ///< the order of the listing, as after ORDER BY
    };

    /// Reads the keys. Throws DbError when the database refuses the query.
    explicit PagedRows(Query query);

    int count() const { return int(keys_.size()); }
    int columnCount() const { return int(query_.columns.size()); }
    /// The columns of the rows from `first`, at most `n` of them, in the listing's order. Throws
    /// DbError when the database refuses the read.
    QList<QVariantList> rows(int first, int n) const;

private:
    Query query_;
    std::vector<qint64> keys_;
};

} // namespace tav::data
