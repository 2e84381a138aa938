#include "support/statements.h"

#include "platform/data/db.h"

#include <QRegularExpression>
#include <QSqlDriver>

#include <sqlite3.h>

#include <stdexcept>

namespace tavtest {

sqlite3* connectionHandle() {
    const QVariant v = tav::data::database().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("the connection is not an SQLite one");
    return *static_cast<sqlite3* const*>(v.constData());
}

StatementLog::StatementLog() : db_(tav::data::isConnected() ? connectionHandle() : nullptr) {
    if (db_)
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementLog::onTrace, this);
}

StatementLog::~StatementLog() {
    if (db_ && tav::data::isConnected() && connectionHandle() == db_)
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
}

QStringList StatementLog::texts() const {
    QStringList out;
    for (const Statement& s : statements_)
        out << s.text;
    return out;
}

int StatementLog::onTrace(unsigned, void* self, void* statement, void* traced) {
    // Statements inside triggers come as comments: the outer statement runs them again.
    if (qstrncmp(static_cast<const char*>(traced), "--", 2) == 0)
        return 0;
    auto* st = static_cast<sqlite3_stmt*>(statement);
    // Qt's driver prepares each `?` as a numbered name (":0", ":1"...): written back as the
    // program wrote it, a statement compares with the text that made it.
    QString text = QString::fromUtf8(sqlite3_sql(st));
    if (sqlite3_bind_parameter_count(st) > 0)
        text.replace(QRegularExpression(QStringLiteral(":\\d+\\b")), QStringLiteral("?"));
    Statement s{text, {}};
    if (char* expanded = sqlite3_expanded_sql(st)) {
        s.expanded = expanded;
        sqlite3_free(expanded);
    }
    static_cast<StatementLog*>(self)->statements_.push_back(std::move(s));
    return 0;
}

} // namespace tavtest
