#pragma once

#include "generator.h"
#include "measure.h"

#include <QString>

#include <vector>

namespace bench {

/// The results of a run, as the terminal table and the Markdown file show them.
struct Table {
    Scale scale;
    int runs = 0;
    std::vector<Result> results;

    /// Fixed-width columns for the terminal; with `explain`, a bar per action after the table.
    QString text(bool explain) const;
    QString markdown(bool explain) const;
};

/// Where an action's time goes beyond its SQL when the ratio is above 2: the action's own note, else
/// the larger of the model and the layout part; empty at a ratio of 2 or below.
QString cause(const Result& r);

/// How the action stands against its bar: "ok" or "over" for interactive actions (100 ms), "-" else.
QString bar(const Result& r);

} // namespace bench
