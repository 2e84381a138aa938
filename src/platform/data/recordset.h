#pragma once

#include "platform/data/db.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace tav::data {

enum class LockType {
    ReadOnly,  ///< every write is refused with a DbError
    Updatable, ///< writes go to the base table at once, one row at a time
};

/// A row filter: conditions `field op value` joined by `and`, and groups of them joined by `or`
/// (`and` binds tighter). Built either by parsing the filter texts the windows write
/// (Filter::parse) or, for anything a user typed, through the structured constructors, where the
/// typed text is only ever a value. Field names match in any letter case.
class Filter {
public:
    enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Like };
    enum class Match { Prefix, Contains };

    struct Condition {
        QString field;
        Op op = Op::Equal;
        QVariant value; ///< qlonglong/double for numbers, QString for text, QDate for dates, bool for flags
        /// For Like: the literal pieces between wildcards; anchoredStart/End say whether the pattern
        /// begins/ends without a wildcard. Matching ignores letter case.
        QStringList pieces;
        bool anchoredStart = true;
        bool anchoredEnd = true;
        QString isoDate; ///< a date value as YYYY-MM-DD, so stored ISO text compares without conversion
    };

    /// The empty filter: every row passes.
    Filter() = default;

    /// Parses a filter text such as "factura = 12", "anulada =0 and fecha >= '01/12/2026' and
    /// fecha <= '31/12/2026'" or "NOMBRE like '*ana*'". Operators = <> < > <= >= like; literals are
    /// numbers, quoted text ('' inside stands for one quote), quoted or bare day/month/year dates
    /// (compared as dates against ISO-stored columns), true and false. In `like` only `*` is a
    /// wildcard. An empty or blank text gives the empty filter; anything else that does not parse
    /// throws DbError.
    static Filter parse(const QString& text);

    /// `field = value`, the value taken as it is (a number, text, QDate or bool).
    static Filter equals(const QString& field, const QVariant& value);
    /// `field op value` for any comparison operator but Like.
    static Filter compare(const QString& field, Op op, const QVariant& value);
    /// Rows whose field begins with (Prefix) or contains (Contains) the typed text, ignoring letter
    /// case. Every character of the text is literal, `*`, `%`, `_` and quotes included.
    static Filter like(const QString& field, const QString& typedText, Match match);

    /// Both filters must pass.
    Filter operator&&(const Filter& other) const;
    /// Either filter passes.
    Filter operator||(const Filter& other) const;

    bool isEmpty() const { return groups_.isEmpty(); }
    /// The text this filter was parsed from, or a readable rendering of a structured filter.
    QString text() const { return text_; }
    /// The conditions as or-groups of and-joined conditions.
    const QList<QList<Condition>>& groups() const { return groups_; }
    /// Every field name the filter tests.
    QStringList fields() const;

    /// Whether `value` (as read from the database) passes one condition.
    static bool test(const Condition& condition, const QVariant& value);

private:
    friend class Recordset;
    QList<QList<Condition>> groups_;
    QString text_;
};

struct Relation;

/// What a command yields: a plain select, a parent select whose rows each hold related child
/// rows (Relation), or detail rows grouped by columns (a parent row per distinct combination of
/// `groupBy`, in order of first occurrence, holding its detail rows under `groupChild`).
struct Shape {
    std::vector<Relation> relations;
    QString groupChild;
    QStringList groupBy;
    bool isShaped() const { return !relations.empty() || !groupChild.isEmpty(); }
};

/// A child of a parent-child command: `sql` yields every child row; a parent row holds those
/// whose `childColumn` equals its `parentColumn`. `shape` lets the child have children of its own.
struct Relation {
    QString name;
    QString sql;
    QString parentColumn;
    QString childColumn;
    Shape shape;
};

/// A named command: its text as designed, its lock type, and for writes its base table and key
/// column. When `table` is empty, a single-table select (`SELECT ... FROM t [WHERE|ORDER BY ...]`)
/// names its own table and the key is the table's primary key. Table commands give `sql` as
/// "SELECT * FROM t".
struct Command {
    QString name;
    QString sql;
    LockType lock = LockType::Updatable;
    QString table;
    QString key;
    Shape shape;
};

/// A command with no text of its own, for a recordset that its owner opens with its own query and
/// only reads.
Command readOnlyCommand(const QString& name);

struct RowSet;

/// A client-side static cursor over the rows of a query on the application connection.
///
/// Opening only prepares the query (so a bad text throws at once); the rows are read on the first
/// read, move or count, so a recordset opened only to add a row reads nothing. Rows added,
/// changed or deleted through an updatable recordset are written to its base table at once, one
/// row at a time, and the cursor keeps showing them. A filter narrows the rows in memory; it may be
/// set while closed and applies when the recordset opens. On a command opened as designed, the
/// number and date tests of the filter also go to the database, so that "factura = 12" reads that
/// invoice only; such a recordset reads its rows again when a later filter needs other rows.
/// Shaped commands give rows that hold child recordsets (child()). Signals let bound grids and
/// reports follow the rows.
class Recordset : public QObject {
    Q_OBJECT
public:
    explicit Recordset(Command command = {}, QObject* parent = nullptr);
    ~Recordset() override;

    const Command& command() const { return command_; }
    QString name() const { return command_.name; }
    LockType lockType() const { return command_.lock; }

    bool isOpen() const { return open_; }
    /// Opens the command as designed. Throws DbError when it has no text or the database rejects it.
    void open();
    /// Opens with the given query text, each value bound to its `?` in order; the command's lock
    /// type and base-table rules apply. Closes first when open. Throws DbError on a bad query.
    void open(const QString& sql, const QVariantList& values = {});
    /// Drops the rows, the position and the filter; writes a pending assignment first (and closes
    /// even when that write fails, then throws). Does nothing when closed. A filter set after
    /// closing applies to the next opening.
    void close();

    /// Reads the rows again as the database holds them now, keeping the query, the filter (its number
    /// and date tests still go to the database) and the current row: the same row wherever it now
    /// stands, known by the base table's key, else by all the columns of the table's primary key, else
    /// by all its values. When that row is gone (or no longer passes), the nearest row after it that is
    /// still there becomes current, else the nearest one before it, else the first row; BOF and EOF
    /// stay. Writes a pending assignment first. Does nothing while the rows are unread or for a
    /// child's rows (its parent's read fills them). Throws DbError when closed.
    void requery();

    /// The number of rows that pass the filter. Throws DbError when closed.
    int recordCount();
    bool bof();
    bool eof();
    /// Moves write a pending field assignment first. moveNext() at EOF and movePrevious() at BOF
    /// throw DbError; moveFirst() and moveLast() on no rows leave BOF and EOF set.
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    /// The current row's index among the filtered rows (0-based), or -1 at BOF/EOF or when closed.
    int position();
    /// Moves to the filtered row `row` (0-based); out of range gives EOF (or BOF when negative).
    void setPosition(int row);

    /// The column names of the result, in order.
    QStringList fieldNames();
    int fieldCount();
    bool hasField(const QString& name);
    /// The value of a field of the current row (any letter case). Throws DbError at BOF/EOF, on a
    /// deleted row or for an unknown field.
    QVariant field(const QString& name);
    /// Assigns a field of the current row (or of the row being added); update() writes it.
    /// Throws DbError when read-only.
    void setField(const QString& name, const QVariant& value);
    /// Reads a cell without moving: `row` is a 0-based index among the filtered rows.
    QVariant value(int row, int column);
    QVariant value(int row, const QString& name);

    /// Starts a new row; assign its fields, then update() inserts it. Throws DbError when read-only.
    void addNew();
    /// Writes the row being added (insert) or the assigned fields of the current row (update)
    /// at once. An update that finds its row changed or gone throws DbError; a write that fails
    /// is dropped, leaving the rows as they were.
    void update();
    /// Discards field assignments not yet written.
    void cancelUpdate();
    /// Deletes the current row from the database at once. The position stays on the gap until the
    /// next move. Throws DbError when read-only or not on a row.
    void deleteCurrent();

    /// Parses and sets a filter text (empty clears it). Throws DbError on a bad text, keeping the
    /// previous filter. The position goes to the first passing row.
    void setFilter(const QString& text);
    void setFilter(const Filter& filter);
    void clearFilter() { setFilter(Filter()); }
    const Filter& filter() const { return filter_; }

    /// The names of the child commands of a shaped command, open or not (empty for a plain one).
    QStringList childNames() const;
    /// The child rows of the current row under child command `name` (any letter case), as a
    /// recordset owned by this one and refilled when the current row moves. Throws DbError when
    /// closed, at BOF/EOF or for an unknown child.
    Recordset* child(const QString& name);

signals:
    void opened();
    void closed();
    void filtered();
    /// A row was inserted at filtered index `row`.
    void rowAdded(int row);
    /// The row at filtered index `row` was deleted.
    void rowDeleted(int row);
    /// The row at filtered index `row` was written with new values.
    void rowUpdated(int row);
    /// The current row moved; -1 at BOF/EOF.
    void currentChanged(int row);

private:
    struct Target {
        QString table;
        QString key; // empty: rows are matched on every column
        QStringList columns;
        QStringList primary; // every column of the table's primary key, in its order
    };

    bool designed() const;
    void ensureFetched();
    void applyFilter();
    void setRows(std::shared_ptr<RowSet> rows, const Filter& levelFilter);
    void refreshChildren();
    int currentIndex() const;
    QVariantList& currentRow();
    void requireOpen() const;
    void requireWritable() const;
    void requireRow();
    const Target& target();
    void flushEdit();
    void insertEdit();
    void updateEdit();
    QVariantList reread(const Target& t, const QVariant& key, const QStringList& layout,
                        QVariantList row) const;
    void moveTo(int pos);
    QStringList identity();
    int placeAgain(const RowSet& before, const QList<int>& beforeVisible, int was, bool wasDeleted);

    Command command_;
    bool open_ = false;
    bool fetched_ = false;
    bool shaped_ = false;
    QString sql_;
    QVariantList values_;
    Filter filter_;
    Filter levelFilter_; // the part of a parent's filter that tests this child's rows
    std::shared_ptr<RowSet> rows_;
    QList<int> visible_;        // indices into the rows that pass the filter
    int pos_ = 0;               // index into visible_; -1 BOF, visible_.size() EOF
    bool onDeleted_ = false;    // the current row was deleted; the next move starts from pos_
    bool adding_ = false;       // addNew() started a row not yet written
    bool editing_ = false;      // fields of the current row were assigned, not yet written
    QStringList editFields_;    // the names edit_ is laid out by
    QVariantList edit_;         // the row being added or edited
    QList<bool> changed_;       // which fields of edit_ were assigned
    QList<QVariantList> added_; // rows written before the rows were read, laid out as the table
    int addedCurrent_ = -1;     // which of them is current while the rows are still unread
    std::optional<Target> target_;
    QHash<QString, Filter> childFilters_;
    QHash<QString, Recordset*> children_;
    QString pushedKey_;                   // the filter conditions the last read left to the database
    std::shared_ptr<RowSet> childSource_; // the rows a child recordset was last filled from
    int childOfRow_ = -1;                 // and the parent row they belong to
};

} // namespace tav::data
