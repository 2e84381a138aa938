#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

namespace tav::data {

/// A database failure: the statement or step that failed and the driver's own description.
/// Handlers let it reach the window runtime, which rolls back and shows the system's failure text.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

/// A write refused because refuseWrites() was called: its text is the message the user sees in
/// place of the window runtime's failure text. Nothing was written.
class WritesRefused : public DbError {
public:
    using DbError::DbError;
};

enum class OpenMode {
    ExistingOnly, ///< the file must exist and be a readable database; nothing is created
    Create,       ///< a missing file is created empty
    ReadOnly,     ///< as ExistingOnly, and the connection can never write
};

/// Opens the one application connection on an SQLite file: WAL journal, synchronous=FULL,
/// a busy timeout and foreign keys off. Closes any connection already open. Throws DbError when
/// the file cannot be opened (or, with ExistingOnly, does not exist or is not a database).
void openConnection(const QString& path, OpenMode mode);

/// Opens a further connection on the same file under its own name (the backup's and the integrity
/// check's worker threads use one). The caller removes it with QSqlDatabase::removeDatabase when done.
QSqlDatabase openExtraConnection(const QString& path, const QString& connectionName,
                                 OpenMode mode = OpenMode::ExistingOnly);

bool isConnected();
/// The file the application connection is open on; empty when none is.
QString connectedPath();
/// The application connection. Throws DbError when none is open.
QSqlDatabase database();
void closeConnection();

/// Prepares `sql`, binds every value of `args` in order to its `?`, runs it and returns the
/// query positioned before the first row. Throws DbError with the driver's text on failure.
/// A text value with half of a character (a lone UTF-16 surrogate) is bound with U+FFFD in its
/// place, so what is stored always reads back as it was written.
QSqlQuery exec(const QString& sql, const QVariantList& args = {});

/// Runs a write that must change exactly one row (an update or delete of a row a window shows). When
/// it changed none or several (the row was changed or deleted at another desk) the write is undone
/// and DbError thrown, so the handler's transaction rolls back and the user sees the failure text.
void execOne(const QString& sql, const QVariantList& args = {});

/// The first column of the first row of `sql`, or an invalid QVariant when it yields no row.
QVariant scalar(const QString& sql, const QVariantList& args = {});

/// What the database holds, as far as the application connection can tell: two stamps are equal
/// only when nothing was written to the file between them: by this connection, rows (its count of
/// changed rows) or the schema (the schema's version, which a VACUUM moves too); by any other, of this
/// program or another desk (SQLite's data version, which every commit of another connection moves);
/// and the connection was not opened again. A transaction of this connection rolled back moves it
/// though nothing stays written: a reading too many, never one too few. A window that reads a list
/// again at intervals skips the reading while the stamp stays.
struct ChangeStamp {
    quint64 opening = 0;
    qint64 others = 0;
    qint64 own = 0;
    qint64 schema = 0;
    friend bool operator==(const ChangeStamp&, const ChangeStamp&) = default;
};
/// The stamp of now. Throws DbError when no connection is open or the database refuses to tell.
ChangeStamp changeStamp();

/// Runs a script of statements separated by ';' (the schema file); no values are bound.
void execScript(const QString& script);

/// Escapes `%`, `_` and the escape character itself so that typed text matches literally inside
/// a LIKE pattern written with ESCAPE '\'.
QString likeEscape(const QString& text);

/// From now on every write of the application connection is refused with `message` (a damaged
/// file must not be written): a transaction that begins and a statement that would write throw
/// WritesRefused before SQLite is asked, and the connection itself is made read-only behind them.
/// Reads go on. Closing the connection ends the refusal.
void refuseWrites(const QString& message);
/// The message writes are refused with; empty while writes are allowed.
QString writesRefusal();

/// RAII transaction. The outermost one runs BEGIN IMMEDIATE and, on commit(), COMMIT; one opened
/// while another is active takes a SAVEPOINT, so a shared procedure joins its caller's save.
/// Destroyed without commit() it rolls back its own work only. Throws WritesRefused when writes
/// are refused (refuseWrites()).
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    /// True while any transaction of the application connection is open.
    static bool active();

private:
    int level_;
    bool done_ = false;
};

} // namespace tav::data
