#pragma once

#include <QDate>
#include <QDateTime>

namespace tav::text {

/// Where the system takes the current date and time from. Every "today" and "now" of the system goes
/// through the process-wide current clock, so that tests can fix the time.
class Clock {
public:
    virtual ~Clock() = default;
    /// The current local date and time.
    virtual QDateTime now() const = 0;
    /// The current local date; by default the date of now().
    virtual QDate today() const { return now().date(); }
};

/// The machine's clock.
class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

/// The process-wide current clock: the machine's clock unless another one is installed.
const Clock& currentClock();

/// Installs `clock` as the current clock (not owned; it must outlive its installation); nullptr
/// reinstalls the machine's clock. Returns the clock installed before, nullptr for the machine's.
const Clock* setCurrentClock(const Clock* clock);

/// currentClock().now() and currentClock().today().
QDateTime now();
QDate today();

} // namespace tav::text
