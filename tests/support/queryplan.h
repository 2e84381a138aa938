#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tavtest {

/// The steps SQLite plans for `sql` with `values` bound, in order ("SCAN Examenes USING INDEX
/// Examenes_examen").
QStringList queryPlanSteps(const QString& sql, const QVariantList& values = {});

/// The steps of queryPlanSteps() joined by " | ", so a test can tell that a query reads an index and
/// sorts nothing.
QString queryPlan(const QString& sql, const QVariantList& values = {});

/// queryPlan() of a query held as its text `sql` and its bound `valores`.
template <class Consulta>
requires requires(const Consulta& c) {
    c.sql;
    c.valores;
}
QString queryPlan(const Consulta& c) {
    return queryPlan(c.sql, c.valores);
}

} // namespace tavtest
