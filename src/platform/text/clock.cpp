#include "platform/text/clock.h"

#include <atomic>

namespace tav::text {

namespace {

// Atomic because the backup's worker thread reads the time too.
std::atomic<const Clock*> installed{nullptr};

} // namespace

const Clock& currentClock() {
    static const SystemClock system;
    const Clock* c = installed.load();
    return c ? *c : system;
}

const Clock* setCurrentClock(const Clock* clock) {
    return installed.exchange(clock);
}

QDateTime now() {
    return currentClock().now();
}

QDate today() {
    return currentClock().today();
}

} // namespace tav::text
