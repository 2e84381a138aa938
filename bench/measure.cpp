/*
 * Times one action against the live program and against the bare SQL it ran. measure runs the
 * action once untimed to warm caches, then the requested timed runs with a statement log and the
 * profile's layout counter on. Then it does as many raw runs, each calling the action's own raw
 * work or replaying the logged statements through sqlite3 on the same connection. Every run is
 * framed by the action's before and after steps and by settle, and check turns a scripted dialog
 * or window left unused into an exception, stored as the result's failure.
 */
#include "measure.h"

#include "platform/data/db.h"
#include "platform/profile/profile.h"
#include "support/statements.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

// Prepares and runs every statement on the application connection, reading every column of every
// row as the program would; returns the rows read.
qint64 replay(const std::vector<QByteArray>& statements) {
    // Uses the program's own connection, so the replay sees the same database and cache as the
    // timed runs.
    sqlite3* db = tavtest::connectionHandle();
    qint64 rows = 0;
    for (const QByteArray& sql : statements) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(("raw prepare: " + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++rows;
            // Each column is fetched by its type so the values are converted as a reader would.
            // Text and blobs also have their byte length taken.
            for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    sqlite3_column_int64(st, c);
                    break;
                case SQLITE_FLOAT:
                    sqlite3_column_double(st, c);
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    sqlite3_column_text(st, c);
                    sqlite3_column_bytes(st, c);
                }
            }
        }
        // The statement is finalized before rc is checked, so a failing step does not leave it
        // open; the message quotes at most the first 200 bytes of the SQL.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(("raw step: " + QString::fromUtf8(sqlite3_errmsg(db)) + " in " +
                                      QString::fromUtf8(sql.left(200)))
                                         .toStdString());
    }
    return rows;
}

// {3,1,2} sorts to 1,2,3 and gives 2; {4,1,3,2} gives (2+3)/2 = 2.5; an empty vector gives 0.
double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

double ms(qint64 ns) {
    return double(ns) / 1e6;
}

// Fails when a run left the scripted world out of step: a dialog or modal window not shown, or a
// failure the test library recorded.
void check(World& w, const QString& when) {
    if (QTest::currentTestFailed())
        throw std::runtime_error(("went out of step " + when).toStdString());
    if (!w.dialogs.done())
        throw std::runtime_error(("an expected dialog was not shown " + when).toStdString());
    if (!w.forms.done())
        throw std::runtime_error(("an expected modal window was not shown " + when).toStdString());
}

// Before and after steps are optional; an empty one is skipped.
void run(const std::function<void(World&)>& step, World& w) {
    if (step)
        step(w);
}

} // namespace

World::World() = default;

void settle() {
    // Three rounds are made, since events handled in one round can post more.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

Result measure(World& world, const Action& action, int runs) {
    // An action's own limit only lowers the count: 5 asked with action.runs 2 gives 2, and
    // action.runs 0 keeps 5.
    if (action.runs > 0)
        runs = std::min(runs, action.runs);
    Result r;
    r.name = action.name;
    r.kind = action.kind;
    r.cause = action.cause;
    try {
        // A first run warms the caches; the statements of the last timed run are the ones replayed.
        std::vector<QByteArray> statements;
        run(action.before, world);
        settle();
        action.act(world);
        settle();
        check(world, QStringLiteral("on its first run"));
        run(action.after, world);
        tavtest::processDeletes();

        std::vector<double> times, layouts, raws;
        QElapsedTimer clock;
        for (int i = 0; i < runs; ++i) {
            run(action.before, world);
            settle();
            qint64 acted = 0, total = 0, pages = 0;
            {
                // An action that opens the connection itself (the start-up) finds none to record
                // and gives its raw work.
                const tavtest::StatementLog log;
                tav::profile::setCounting(true);
                clock.start();
                action.act(world);
                // acted covers the act call alone; total adds the settle after it.
                acted = clock.nsecsElapsed();
                settle();
                total = clock.nsecsElapsed();
                pages = tav::profile::nanoseconds(tav::profile::Part::Layout);
                tav::profile::setCounting(false);
                statements.clear();
                for (const tavtest::StatementLog::Statement& s : log.statements())
                    if (!s.expanded.isEmpty())
                        statements.push_back(s.expanded);
            }
            // An action's figure, when set, replaces its measured time in the median and the best.
            times.push_back(action.figure ? action.figure(world) : ms(total));
            // Layout time is the settle after the act plus the layout the profile counted during
            // it: acted 30 ms, total 42 ms and 5 ms counted give 17 ms.
            layouts.push_back(ms(total - acted + pages));
            // Runs are numbered from the untimed one, so the first timed run is called run 2.
            check(world, QStringLiteral("on run %1").arg(i + 2));
            run(action.after, world);
            tavtest::processDeletes();
        }
        // The raw runs are not checked and not logged; r.rows keeps the count from the last of
        // them.
        for (int i = 0; i < runs; ++i) {
            run(action.before, world);
            settle();
            clock.start();
            if (action.raw)
                r.rows = action.raw(world);
            else
                r.rows = replay(statements);
            raws.push_back(ms(clock.nsecsElapsed()));
            run(action.after, world);
            tavtest::processDeletes();
        }
        r.statements = int(statements.size());
        r.median = median(times);
        r.best = *std::min_element(times.begin(), times.end());
        r.layout = median(layouts);
        r.raw = median(raws);
    } catch (const std::exception& e) {
        r.failure = QString::fromStdString(e.what());
    }
    return r;
}

} // namespace bench
