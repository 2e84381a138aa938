/*
 * Runs a statement prefixed with EXPLAIN QUERY PLAN on the application connection and collects
 * each row's detail text in SQLite's order. queryPlan joins those steps, and the Statement
 * overload forwards its SQL and values.
 */
#include "support/queryplan.h"

#include "platform/data/db.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tavtest {

QStringList queryPlanSteps(const QString& sql, const QVariantList& values) {
    QSqlQuery q = tav::data::exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
    QStringList steps;
    while (q.next())
        steps << q.record().value(QStringLiteral("detail")).toString();
    return steps;
}

QString queryPlan(const QString& sql, const QVariantList& values) {
    return queryPlanSteps(sql, values).join(QStringLiteral(" | "));
}

QString queryPlan(const tav::data::Statement& statement) {
    return queryPlan(statement.sql, statement.values);
}

} // namespace tavtest
