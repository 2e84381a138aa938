/*
 * Runs SQLite's quick_check on a database file over a private read-only connection and maps its
 * answer to Sound, Damaged or Unknown. checkIntegrity runs it in the calling thread.
 * IntegrityCheck runs it through QtConcurrent and a QFutureWatcher, and shares a CheckControl with
 * the worker so that cancel() in the owning thread can interrupt the statement. The pending_ flag
 * lets report() emit finished() at most once per start(), whether it is reached from the watcher's
 * signal or from wait().
 */
#include "platform/data/integrity.h"

#include "platform/data/db.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

#include <sqlite3.h>

namespace tav::data {

namespace detail {

// What a running check shares with the thread that may stop it: the worker's connection, while it
// is open, and whether the check was stopped.
struct CheckControl {
    // The mutex orders cancel() against the worker setting and clearing db, so sqlite3_interrupt
    // only reaches a handle while the worker holds its connection open.
    std::mutex mutex;
    sqlite3* db = nullptr;
    bool cancelled = false;

    void cancel() {
        const std::lock_guard lock(mutex);
        // Set even when no handle is registered yet, so a worker that opens its connection later
        // still sees it and skips the check.
        cancelled = true;
        if (db)
            sqlite3_interrupt(db);
    }
};

} // namespace detail

namespace {

// Qt's driver hands the native handle out as a QVariant. Any other type name yields nullptr, and
// the check then runs but cannot be interrupted.
sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

Integrity runCheck(const QString& path, detail::CheckControl* control) {
    // A process-wide counter gives every run its own connection name, such as integridad-0 and
    // then integridad-1, so checks in several threads never share a named connection.
    static QAtomicInteger<int> serie;
    const QString name = QStringLiteral("integridad-%1").arg(serie.fetchAndAddRelaxed(1));
    Integrity result = Integrity::Unknown;
    try {
        QSqlDatabase db = openExtraConnection(path, name, OpenMode::ReadOnly);
        bool run = true;
        // Reading cancelled and registering the handle under one lock covers a cancel() that came
        // before the connection opened.
        if (control) {
            const std::lock_guard lock(control->mutex);
            run = !control->cancelled;
            control->db = handleOf(db);
        }
        if (run) {
            QSqlQuery q(db);
            // A sound file answers one row "ok"; a damaged one a row per fault found.
            if (q.exec(QStringLiteral("PRAGMA quick_check"))) {
                // One "ok" row and nothing more is Sound. No row, any other text, or a second row
                // is Damaged.
                result = q.next() && q.value(0).toString() == QLatin1String("ok") && !q.next()
                             ? Integrity::Sound
                             : Integrity::Damaged;
            } else {
                // Masks an extended result code to its primary code; for example, 267 & 0xff gives
                // 11, SQLITE_CORRUPT. Other failures, an interrupt among them, leave Unknown.
                const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
                if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
                    result = Integrity::Damaged;
            }
        }
        if (control) {
            const std::lock_guard lock(control->mutex);
            // The handle is cleared before close() so cancel() never interrupts a closed
            // connection. A cancel during the run turns any answer into Unknown.
            control->db = nullptr;
            if (control->cancelled)
                result = Integrity::Unknown;
        }
        db.close();
    } catch (const DbError&) {
        // The file could not be opened for reading: the check tells nothing.
    }
    // Runs after the QSqlDatabase object has left the try block's scope, so no copy of the
    // connection remains when its name is removed.
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

Integrity checkIntegrity(const QString& path) {
    return runCheck(path, nullptr);
}

IntegrityCheck::IntegrityCheck(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFutureWatcher<Integrity>::finished, this, &IntegrityCheck::report);
}

IntegrityCheck::~IntegrityCheck() {
    // Joining keeps the watcher from being destroyed while its future still runs.
    cancel();
    watcher_.waitForFinished();
}

void IntegrityCheck::start(const QString& path) {
    // The earlier check is stopped and joined first. With pending_ false, any finished signal
    // still on its way makes report() return without emitting.
    cancel();
    watcher_.waitForFinished();
    // A fresh control per run, so an earlier run's cancelled flag never stops this one.
    control_ = std::make_shared<detail::CheckControl>();
    path_ = path;
    pending_ = true;
    // The lambda holds its own shared_ptr, so the worker's control stays alive even after control_
    // is replaced by a later start().
    auto control = control_;
    watcher_.setFuture(QtConcurrent::run([path, control] { return runCheck(path, control.get()); }));
}

void IntegrityCheck::wait() {
    if (!pending_)
        return;
    watcher_.waitForFinished();
    // Called directly because the watcher's signal would arrive only through the event loop. The
    // later signal then finds pending_ false and does nothing.
    report();
}

void IntegrityCheck::cancel() {
    // Clearing pending_ first means that even a result that has just finished is never emitted.
    pending_ = false;
    if (control_)
        control_->cancel();
}

void IntegrityCheck::report() {
    if (!pending_ || !watcher_.future().isFinished())
        return;
    pending_ = false;
    emit finished(path_, watcher_.result());
}

} // namespace tav::data
