#pragma once

#include "platform/data/statement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <deque>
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

    /// Rows read in turn, a page at a time as the reader asks for more, each page the rows next to
    /// those held, in the order of the key: nothing is counted, so a listing of any length is read at
    /// the cost of the pages its reader takes, for a window that shows no count. What is held is one
    /// stretch of the listing: from its start, growing at its end (next()) as the reader goes down;
    /// or, once the reader has gone to the end (last()), from the end, growing at its start
    /// (previous()) as the reader goes up. A row added or removed beyond the rows held shows or goes
    /// in a later page as a listing read afresh would show it; the rows held stay as they were read.
    /// The query's `orderBy` is its key; an index that gives the key's order among the rows of
    /// `where` keeps a page's read short however far it reaches, from either end.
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
    /// The statement that reads at most `n` rows of `query` before key `before` (the highest key: from
    /// the end), the nearest first: each row its key, then its columns.
    static Statement previousStatement(const Query& query, qint64 before, int n);
    /// The statement that reads at most `n` rows of `query` with keys from `from` to `to`, both
    /// included, in order: each row its key, then its columns.
    static Statement stretchStatement(const Query& query, qint64 from, qint64 to, int n);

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

    /// The rows of the listing; read in turn, the rows held.
    int count() const { return count_; }
    int columnCount() const { return int(query_.columns.size()); }
    /// The columns of the rows from `first`, at most `n` of them, in the listing's order. Throws
    /// DbError when the database refuses the read. Not for a listing read in turn.
    QList<QVariantList> rows(int first, int n) const;

    /// Whether the rows are read in turn (InTurn).
    bool inTurn() const { return inTurn_; }
    /// Read in turn: the columns of the rows after those held, at most `n` of them, in the listing's
    /// order, held from then on; fewer, or none, when the listing ends, which atEnd() tells from then
    /// on. Throws DbError when the database refuses the read, and the same rows are asked for at the
    /// next call.
    QList<QVariantList> next(int n);
    /// Read in turn: the columns of the rows before those held, at most `n` of them, in the listing's
    /// order, held from then on; fewer, or none, when the listing starts there, which atStart() tells
    /// from then on. Throws DbError as next() does.
    QList<QVariantList> previous(int n);
    /// Read in turn: lets go of the rows held and reads the last `n` rows of the listing, in its order:
    /// what is held from then on. Throws DbError, holding what it held, when the database refuses.
    QList<QVariantList> last(int n);
    /// Read in turn: lets go of the rows held and reads the first `n`, as a listing just made does.
    /// Throws DbError as last() does.
    QList<QVariantList> first(int n);
    /// Read in turn, for the same listing read again: reads the stretch `before` held, as it now
    /// stands, in one statement: from its first key (from the start when it held the start) to its last
    /// (on past it, when it held the end), at most a page of `n` rows more than it held; a stretch
    /// that holds nothing now gives the rows after it, or else the last ones. Throws DbError as last()
    /// does.
    QList<QVariantList> again(const PagedRows& before, int n);
    /// Whether `other` lists the same rows of the same table in the same order: the same listing.
    bool sameListing(const PagedRows& other) const;
    /// Read in turn: whether a read found the end of the listing after the rows held.
    bool atEnd() const { return atEnd_; }
    /// Read in turn: whether the rows held start with the listing's first.
    bool atStart() const { return atStart_; }
    /// Read in turn: the key of held row `i` (0 the first held).
    qint64 keyAt(int i) const { return held_[size_t(i)]; }
    /// Read in turn: the place among the rows held of the first whose key is `key` or after it;
    /// count() when none is.
    int placeOf(qint64 key) const;

private:
    QList<QVariantList> rowsOf(const std::vector<qint64>& keys) const;
    /// Runs `page` and gives its rows, each its key then its columns, and their keys.
    QList<QVariantList> readPage(const Statement& page, std::vector<qint64>& keys) const;
    /// Runs previousStatement() from `before`: its rows and keys in the listing's order.
    QList<QVariantList> readBack(qint64 before, int n, std::vector<qint64>& keys) const;
    /// Holds `keys` and nothing else.
    void hold(const std::vector<qint64>& keys, bool atStart, bool atEnd);

    Query query_;
    std::optional<KeysOnDemand> onDemand_;
    std::vector<qint64> keys_;
    int count_ = 0;
    bool inTurn_ = false;
    bool atEnd_ = false;
    bool atStart_ = true;
    std::deque<qint64> held_; ///< read in turn: the keys of the rows held, in order
};

} // namespace tav::data
