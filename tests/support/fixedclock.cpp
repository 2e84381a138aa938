/*
 * ClockScope saves the displaced current clock on construction and reinstates it on destruction,
 * so scopes nest.
 */
#include "support/fixedclock.h"

namespace tavtest {

FixedClock::FixedClock(const QDateTime& start) : now_(start) {}

ClockScope::ClockScope(const tav::text::Clock& clock) : previous_(tav::text::setCurrentClock(&clock)) {}

ClockScope::~ClockScope() {
    tav::text::setCurrentClock(previous_);
}

} // namespace tavtest
