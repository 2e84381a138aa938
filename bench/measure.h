#pragma once

#include "support/fixedclock.h"
#include "support/formsharness.h"
#include "support/reportpreviews.h"
#include "support/scripteddialogs.h"

#include <QString>

#include <functional>
#include <vector>

namespace bench {

/// What the program around the actions holds: windows with scripted modal displays, dialogs that
/// answer from a script, report previews kept as pages, and the clock on the generated laboratory's
/// last day. `daily` is the number of invoices of one day, `invoices` and `patients` the totals.
struct World {
    World();
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    tavtest::ReportPreviews previews;
    tavtest::FixedClock clock;
    tavtest::ClockScope clockScope{clock};
    qint64 invoices = 0;
    qint64 patients = 0;
    QString scratch; ///< a folder for files the actions write
};

/// How an action is judged: an interactive one answers within 100 ms (median); the others are shown
/// with their figures only.
enum class Kind { Interactive, Report, Bulk };

/// One thing a user does, as the benchmark times it.
struct Action {
    QString name;
    Kind kind = Kind::Interactive;
    /// The timed part: what the user does and waits for.
    std::function<void(World&)> act;
    /// Untimed, before every run: brings the windows to where the user starts.
    std::function<void(World&)> before = {};
    /// Untimed, after every run: closes what the action opened and undoes what it wrote, so that the
    /// next run and the raw replay start from the same state.
    std::function<void(World&)> after = {};
    /// Why the action costs more than its SQL, where that is known; else the table names the part.
    QString cause = {};
    /// The figure shown instead of the action's own time, read after each run (the longest pause of
    /// a window while work runs behind it).
    std::function<double(World&)> figure = {};
    /// At most this many timed runs, for actions that take seconds each (0: as many as asked).
    int runs = 0;
    /// The least work done by hand, when replaying the statements the action ran is not it; returns
    /// the rows it read.
    std::function<qint64(World&)> raw = {};
};

struct Result {
    QString name;
    Kind kind = Kind::Interactive;
    double median = 0; ///< ms
    double best = 0;   ///< ms
    double raw = 0;    ///< ms, median of the raw work
    double layout = 0; ///< ms, median of laying out pages and widgets
    qint64 rows = 0;   ///< rows the raw work fetched
    int statements = 0;
    QString cause;
    QString failure; ///< why the action could not be driven; empty when it ran
    double ratio() const { return raw > 0 ? median / raw : 0; }
    double sql() const { return std::min(raw, median); }
    double model() const { return std::max(0.0, median - sql() - layout); }
};

/// Runs `action` once untimed (recording its statements), then `runs` times timed, then its raw work
/// `runs` times.
Result measure(World& world, const Action& action, int runs);

/// Every action of the benchmark, in the order of the table.
std::vector<Action> actions();

/// Turns the event loop until the posted events (layout, painting) are done.
void settle();

} // namespace bench
