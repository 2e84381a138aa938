/*
 * Measures time per part for the benchmark. Each Scope reads the shared counters when built and
 * when destroyed, and only the outermost live Scope of a part starts a span and adds it, so nested
 * scopes count once. setCounting() zeroes every total and depth and restarts the clock.
 */
#include "platform/profile/profile.h"

#include <QElapsedTimer>

#include <array>

namespace tav::profile {

namespace {

constexpr int kParts = 1;

struct Counters {
    bool on = false;
    QElapsedTimer clock;
    std::array<qint64, kParts> total{};
    std::array<int, kParts> depth{};
};

Counters& counters() {
    static Counters c;
    return c;
}

} // namespace

Scope::Scope(Part part) : part_(part) {
    Counters& c = counters();
    if (!c.on)
        return;
    // Only a scope that began while counting was on counts down in the destructor.
    counted_ = true;
    if (c.depth[int(part_)]++ == 0)
        start_ = c.clock.nsecsElapsed();
}

Scope::~Scope() {
    Counters& c = counters();
    if (!c.on || !counted_)
        return;
    if (--c.depth[int(part_)] == 0 && start_ >= 0)
        c.total[int(part_)] += c.clock.nsecsElapsed() - start_;
}

void setCounting(bool on) {
    Counters& c = counters();
    c.on = on;
    c.total.fill(0);
    c.depth.fill(0);
    if (on)
        c.clock.start();
}

qint64 nanoseconds(Part part) {
    return counters().total[int(part)];
}

} // namespace tav::profile
