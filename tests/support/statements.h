#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;

namespace tavtest {

/// The SQLite handle of the application connection. Throws std::runtime_error when none is open or
/// it is not an SQLite one.
sqlite3* connectionHandle();

/// The statements the application connection runs while this lives, in order: what a gesture asked
/// of the database, for a test to read or the benchmark to run again. Made while no connection is
/// open, it records nothing. One at a time.
class StatementLog {
public:
    struct Statement {
        QString text;        ///< as the program wrote it, each value a `?`
        QByteArray expanded; ///< with its values in place, ready to run again
    };

    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const std::vector<Statement>& statements() const { return statements_; }
    /// The texts of statements(), in order.
    QStringList texts() const;
    void clear() { statements_.clear(); }

private:
    static int onTrace(unsigned, void* self, void* statement, void* traced);

    sqlite3* db_;
    std::vector<Statement> statements_;
};

} // namespace tavtest
