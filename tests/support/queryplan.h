#pragma once

#include <QString>
#include <QVariantList>

namespace tavtest {

/// The steps SQLite plans for `sql` with `values` bound, joined by " | " ("SCAN Examenes USING INDEX
/// Examenes_examen"), so a test can tell that a query reads an index and sorts nothing.
QString queryPlan(const QString& sql, const QVariantList& values = {});

} // namespace tavtest
