#pragma once

#include "platform/data/statement.h"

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

/// queryPlan() of `statement`.
QString queryPlan(const tav::data::Statement& statement);

} // namespace tavtest
