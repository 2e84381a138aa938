#pragma once

#include <QString>
#include <QVariantList>

namespace tav::data {

/// A statement as a query function writes it: its text, each value a `?`, and the values bound to
/// them, in order. What a caller runs, and what a test reads the plan of, is this one value.
struct Statement {
    QString sql;
    QVariantList values;
};

} // namespace tav::data
