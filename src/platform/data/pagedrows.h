#pragma once

#include "platform/data/statement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace tav::data {

/// A listing of a table read a page at a time. The keys of its rows are read, in order, when it
/// is made, so its rows and their order are those of that moment, as a copy of them would hold;
/// the columns of a row are read only when the row is asked for, so that a listing of 100,000 rows
/// opens at once. A row deleted since then gives its key and empty columns. KeysOnDemand and InTurn
/// read longer listings otherwise.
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

    /// Keys read a page at a time, by their place in the listing's order, when rows are asked for,
    /// instead of all at once: for listings of a million rows. Only the count is read when the
    /// listing is made, so a row added or removed since shifts the later pages as a listing read
    /// afresh would show them. An index that gives the order keeps a page's read short.
    struct KeysOnDemand {
        /// The tables the count and the keys are read from, when the query's `table` joins others
        /// that only add columns to each key's row (a left join on their key); `where` and `orderBy`
        /// then name only its columns. Empty: the query's `table`.
        QString keyTable;
        /// The condition the count reads in place of the query's `where`, with the same values: another
        /// form of it, true of the same rows, when the form that reads a page fast counts them all
        /// slowly. Empty: `where`.
        QString countWhere = {};
    };

    /// Rows read in turn from the start, a page at a time as the reader asks for more (next()), each
    /// page the rows after the last key read, in the order of the key: nothing is counted, so a listing
    /// of any length is read at the cost of the pages its reader takes, for a window that shows no
    /// count. A row added or removed beyond the last key read shows or goes in a later page as a
    /// listing read afresh would show it; the rows read stay as they were read. The query's `orderBy`
    /// is its key; an index that gives the key's order among the rows of `where` keeps a page's read
    /// short however far it reaches.
    struct InTurn {};

    /// The statement that counts the rows of `query` read as `onDemand` says.
    static Statement countStatement(const Query& query, const KeysOnDemand& onDemand);
    /// The statement that reads the keys of `query` in its order: every key, or with `n` at most `n`
    /// of them from place `first` (0 the first), as KeysOnDemand reads a page.
    static Statement keysStatement(const Query& query, const KeysOnDemand& onDemand, int first = 0,
                                   std::optional<int> n = std::nullopt);

    /// The statement that reads, in turn, at most `n` rows of `query` after key `after` (the lowest
    /// key: from the start): each row its key, then its columns.
    static Statement nextStatement(const Query& query, qint64 after, int n);

    /// The columns of a listing, each at the place of the field it gives: `fields` pairs a field
    /// (an enumerator of the listing's fields, 0 the first) with its column, in any order, so that
    /// the names a row is read by and the order of the columns are one list. Every field from 0 to
    /// the highest is named once.
    static QStringList columnsAt(std::initializer_list<std::pair<int, QString>> fields);

    /// Reads the keys. Throws DbError when the database refuses the query.
    explicit PagedRows(Query query);
    /// Reads the count only; the keys as KeysOnDemand says. Throws DbError when the database
    /// refuses the count.
    PagedRows(Query query, KeysOnDemand onDemand);

    /// Reads nothing: the rows as InTurn says, when next() asks for them.
    PagedRows(Query query, InTurn inTurn);

    /// The rows of the listing; read in turn, the rows read so far.
    int count() const { return count_; }
    int columnCount() const { return int(query_.columns.size()); }
    /// The columns of the rows from `first`, at most `n` of them, in the listing's order. Throws
    /// DbError when the database refuses the read. Not for a listing read in turn.
    QList<QVariantList> rows(int first, int n) const;

    /// Whether the rows are read in turn (InTurn).
    bool inTurn() const { return inTurn_; }
    /// Read in turn: the columns of the next rows, at most `n` of them, in the listing's order; fewer,
    /// or none, when the listing ends, which atEnd() tells from then on. Throws DbError when the
    /// database refuses the read, and the same rows are asked for at the next call.
    QList<QVariantList> next(int n);
    /// Read in turn: whether a read found the end of the listing.
    bool atEnd() const { return atEnd_; }

private:
    QList<QVariantList> rowsOf(const std::vector<qint64>& keys) const;

    Query query_;
    std::optional<KeysOnDemand> onDemand_;
    std::vector<qint64> keys_;
    int count_ = 0;
    bool inTurn_ = false;
    bool atEnd_ = false;
    qint64 last_ = 0; ///< read in turn: the last key read
};

} // namespace tav::data
