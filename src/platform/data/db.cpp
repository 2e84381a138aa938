#include "platform/data/db.h"
#include "platform/data/transactionfailure.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlResult>
#include <QUrl>

#include <sqlite3.h>

#include <utility>

namespace tav::data {

namespace {

const char* const kConnectionName = "tavirelmon";
int g_depth = 0;
quint64 g_openings = 0; // of the application connection, so that a stamp never outlives its connection
QString g_refusal;
std::exception_ptr g_failure; // the open transaction's failure, parked by failTransaction()
UnmetFailure g_unmet;         // who hears of it when the transaction ends without meeting it

QString uriFor(const QString& path, OpenMode mode) {
    QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    switch (mode) {
    case OpenMode::Create:
        return uri + QStringLiteral("?mode=rwc");
    case OpenMode::ReadOnly:
        return uri + QStringLiteral("?mode=ro");
    case OpenMode::ExistingOnly:
        break;
    }
    return uri + QStringLiteral("?mode=rw");
}

void configure(QSqlDatabase& db, OpenMode mode) {
    QSqlQuery q(db);
    // A reader takes the file as it is: the journal mode is the writers' to set.
    if (mode == OpenMode::ReadOnly)
        return;
    // A page cache of 64 MB: lists of every patient and reports over a year of invoices find their
    // index and table pages in memory the second time (the default holds 2 MB).
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                               "PRAGMA foreign_keys=OFF", "PRAGMA cache_size=-65536"}) {
        if (!q.exec(QString::fromLatin1(pragma)))
            throw DbError(q.lastError().text());
    }
}

// SQLite would store a lone surrogate as bytes that read back as U+FFFD: bind that character instead.
QVariant wholeCharacters(const QVariant& v) {
    if (v.typeId() != QMetaType::QString)
        return v;
    QString text = v.toString();
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            changed = true;
        }
    }
    return changed ? QVariant(text) : v;
}

QSqlDatabase openNamed(const QString& path, OpenMode mode, const QString& name) {
    if (mode == OpenMode::ExistingOnly && !QFileInfo(path).isFile())
        throw DbError(QStringLiteral("missing database file: ") + path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(uriFor(path, mode));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        const QString err = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(err);
    }
    try {
        // A file that is not a database fails on its first read, not on open.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            throw DbError(probe.lastError().text());
        probe.finish();
        configure(db, mode);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    return db;
}

// True when the prepared statement of `q` can change the file. SQLite answers for the statement
// itself, whatever its text; BEGIN and SAVEPOINT count as reads (Transaction refuses those).
bool writes(const QSqlQuery& q) {
    const QVariant handle = q.result()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return true;
    auto* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    return statement == nullptr || sqlite3_stmt_readonly(statement) == 0;
}

// Throws the failure left by failTransaction() to the code that opened the failed transaction.
void throwFailure() {
    if (!g_failure)
        return;
    g_unmet = nullptr;
    std::rethrow_exception(std::exchange(g_failure, nullptr));
}

// The transaction of a parked failure ended without throwing it: hands it to whoever parked it.
void handOverUnmet() noexcept {
    const std::exception_ptr failure = std::exchange(g_failure, nullptr);
    const UnmetFailure unmet = std::exchange(g_unmet, nullptr);
    if (!failure || !unmet)
        return;
    try {
        unmet(failure);
    } catch (...) {
        // Called while a transaction ends, perhaps during unwinding: nothing may leave here.
    }
}

QSqlQuery run(const QString& sql, const QVariantList& args = {}) {
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + QStringLiteral(" [") + sql + QStringLiteral("]"));
    for (const QVariant& v : args)
        q.addBindValue(wholeCharacters(v));
    if (!g_refusal.isEmpty() && writes(q))
        throw WritesRefused(g_refusal);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(" [") + sql + QStringLiteral("]"));
    return q;
}

} // namespace

void openConnection(const QString& path, OpenMode mode) {
    closeConnection();
    openNamed(path, mode, QString::fromLatin1(kConnectionName));
    ++g_openings;
}

QSqlDatabase openExtraConnection(const QString& path, const QString& connectionName, OpenMode mode) {
    return openNamed(path, mode == OpenMode::Create ? OpenMode::ExistingOnly : mode, connectionName);
}

bool isConnected() {
    return QSqlDatabase::contains(QString::fromLatin1(kConnectionName)) &&
           QSqlDatabase::database(QString::fromLatin1(kConnectionName), false).isOpen();
}

QString connectedPath() {
    if (!isConnected())
        return {};
    const QString uri = QSqlDatabase::database(QString::fromLatin1(kConnectionName), false).databaseName();
    return QUrl(uri).toLocalFile();
}

QSqlDatabase database() {
    if (!isConnected())
        throw DbError(QStringLiteral("no database connection is open"));
    return QSqlDatabase::database(QString::fromLatin1(kConnectionName), false);
}

void closeConnection() {
    const QString name = QString::fromLatin1(kConnectionName);
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    g_depth = 0;
    g_refusal.clear();
    handOverUnmet();
}

QSqlQuery exec(const QString& sql, const QVariantList& args) {
    if (g_depth > 0)
        throwFailure();
    return run(sql, args);
}

void execOne(const QString& sql, const QVariantList& args) {
    Transaction transaction;
    const QSqlQuery q = exec(sql, args);
    if (q.numRowsAffected() != 1)
        throw DbError(
            QStringLiteral("%1 rows changed where one was meant, as another desk changed or deleted "
                           "it [%2]")
                .arg(q.numRowsAffected())
                .arg(sql));
    transaction.commit();
}

QVariant scalar(const QString& sql, const QVariantList& args) {
    QSqlQuery q = exec(sql, args);
    return q.next() ? q.value(0) : QVariant();
}

ChangeStamp changeStamp() {
    // SQLite keeps them all: the commits of other connections, the rows this one changed, and the
    // schema's version, which this connection's schema changes and VACUUM move.
    QSqlQuery q = exec(QStringLiteral("SELECT d.data_version, total_changes(), s.schema_version "
                                      "FROM pragma_data_version d, pragma_schema_version s"));
    if (!q.next())
        throw DbError(QStringLiteral("the database gave no data version"));
    return {g_openings, q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

void execScript(const QString& script) {
    QSqlQuery q(database());
    // Statements are split on ';' at line ends, so the script keeps one statement per ';'.
    const QStringList parts = script.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        QString stmt;
        for (const QString& line : part.split(QLatin1Char('\n'))) {
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                stmt += line + QLatin1Char('\n');
        }
        if (stmt.trimmed().isEmpty())
            continue;
        if (!q.exec(stmt))
            throw DbError(q.lastError().text() + QStringLiteral(" [") + stmt.trimmed() + QStringLiteral("]"));
    }
}

QString likeEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

void refuseWrites(const QString& message) {
    g_refusal = message;
    // Behind the checks above, SQLite itself refuses to change the file on this connection.
    if (isConnected())
        QSqlQuery(database()).exec(QStringLiteral("PRAGMA query_only = ON"));
}

QString writesRefusal() {
    return g_refusal;
}

Transaction::Transaction() : level_(g_depth + 1) {
    if (level_ == 1 && !g_refusal.isEmpty())
        throw WritesRefused(g_refusal);
    throwFailure();
    if (level_ == 1)
        run(QStringLiteral("BEGIN IMMEDIATE"));
    else
        run(QStringLiteral("SAVEPOINT sp%1").arg(level_));
    g_depth = level_;
}

Transaction::~Transaction() {
    if (done_)
        return;
    try {
        if (level_ == 1) {
            run(QStringLiteral("ROLLBACK"));
        } else {
            run(QStringLiteral("ROLLBACK TO sp%1").arg(level_));
            run(QStringLiteral("RELEASE sp%1").arg(level_));
        }
    } catch (const DbError&) {
        // Nothing more can be undone here; the outer transaction still rolls back on its own.
    }
    g_depth = level_ - 1;
    if (level_ == 1)
        handOverUnmet();
}

void Transaction::commit() {
    if (done_)
        return;
    throwFailure();
    if (level_ == 1)
        run(QStringLiteral("COMMIT"));
    else
        run(QStringLiteral("RELEASE sp%1").arg(level_));
    done_ = true;
    g_depth = level_ - 1;
}

bool Transaction::active() {
    return g_depth > 0;
}

void failTransaction(std::exception_ptr failure, UnmetFailure unmet) {
    if (g_depth == 0 || g_failure)
        return;
    g_failure = std::move(failure);
    g_unmet = std::move(unmet);
}

} // namespace tav::data
