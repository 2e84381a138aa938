#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>

namespace tav::data {

/// What the full check of a database file found.
enum class Integrity {
    Sound,   ///< every page checked and found well
    Damaged, ///< SQLite found the file damaged
    Unknown, ///< the check could not run to its end (the file could not be opened, or it was stopped)
};

/// Runs `PRAGMA quick_check` over every page of the database at `path` on a read-only connection of
/// its own, which never writes and never waits for a writer. Runs in any thread; on a large file it
/// takes seconds, so the program runs it in a worker thread (IntegrityCheck).
Integrity checkIntegrity(const QString& path);

namespace detail {
struct CheckControl;
}

/// The full check of a database file in a worker thread, as it runs after start: the thread that
/// starts it goes on at once and hears of the result through finished().
class IntegrityCheck : public QObject {
    Q_OBJECT
public:
    explicit IntegrityCheck(QObject* parent = nullptr);
    /// Stops a check still running and waits for its thread.
    ~IntegrityCheck() override;

    /// Starts the check of `path`; one still running is stopped first and reports nothing.
    void start(const QString& path);
    /// True from start() until the result is reported or the check stopped.
    bool pending() const { return pending_; }
    /// Joins the running check and reports its result now, so that finished() is emitted before
    /// this returns (at most once per start()). Nothing happens when no check is pending.
    void wait();
    /// Interrupts the running check (the program's end): it reports nothing.
    void cancel();

signals:
    /// The check of `path` started by start() ended; emitted once, in the thread owning this object.
    void finished(const QString& path, tav::data::Integrity result);

private:
    void report();

    std::shared_ptr<detail::CheckControl> control_;
    QFutureWatcher<Integrity> watcher_;
    QString path_;
    bool pending_ = false;
};

} // namespace tav::data
