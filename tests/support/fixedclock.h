#pragma once

#include "platform/text/clock.h"

namespace tavtest {

/// A clock that stands still until a test moves it.
class FixedClock : public tav::text::Clock {
public:
    /// Starts at `start`, by default 10/08/2014 09:00 local time.
    explicit FixedClock(const QDateTime& start = QDateTime(QDate(2014, 8, 10), QTime(9, 0)));

    QDateTime now() const override { return now_; }
    void set(const QDateTime& dateTime) { now_ = dateTime; }
    /// Moves to `date`, keeping the time of day.
    void setDate(const QDate& date) { now_.setDate(date); }
    void advance(qint64 ms) { now_ = now_.addMSecs(ms); }

private:
    QDateTime now_;
};

/// Installs a clock as the current clock for its lifetime and reinstalls the one before it.
class ClockScope {
public:
    explicit ClockScope(const tav::text::Clock& clock);
    ~ClockScope();
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    const tav::text::Clock* previous_;
};

} // namespace tavtest
