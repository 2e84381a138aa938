#include "platform/forms/form.h"
#include "platform/forms/forminternal.h"

#include <QPointer>
#include <QTimerEvent>

namespace tav::forms {

Timer::Timer(Form* owner, const QString& name, int intervalMs, bool enabled)
    : QObject(owner), owner_(owner), interval_(intervalMs), enabled_(enabled) {
    setObjectName(name);
    restart();
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

bool Timer::canTick() const {
    return enabled_ && interval_ > 0 && owner_ && owner_->isLoaded();
}

void Timer::restart() {
    if (timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
    }
    if (enabled_ && interval_ > 0 && !internal::manualTimers())
        timerId_ = startTimer(interval_);
}

void Timer::fire() {
    // A tick due while the last one's handler still runs (inside the loop of its message box) is
    // skipped, so the handler never runs inside itself.
    if (!canTick() || ticking_)
        return;
    ticking_ = true;
    QPointer<Timer> self(this);
    emit timeout();
    if (self)
        ticking_ = false;
}

void Timer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timerId_)
        fire();
}

} // namespace tav::forms
