#pragma once

#include "platform/forms/form.h"

#include <deque>
#include <functional>
#include <typeindex>

namespace tavtest {

/// The window runtime of a test. While it lives, timers tick only through Timer::fire(), and a window
/// shown modally does not wait: it runs the action queued for its class (onModal), which acts inside
/// it as a user would and closes it. A modal window with no action queued, one still open after its
/// action, or actions never run fail the test. At destruction every window is destroyed, every
/// window's State cleared and every registry of windows emptied, so the next test starts from nothing.
class FormsHarness {
public:
    FormsHarness();
    ~FormsHarness();
    FormsHarness(const FormsHarness&) = delete;
    FormsHarness& operator=(const FormsHarness&) = delete;

    /// Queues `act` for the next modal display of a window of class T.
    template <class T> void onModal(std::function<void(T&)> act) {
        queue_.push_back(
            {typeid(T), [act = std::move(act)](tav::forms::Form& f) { act(static_cast<T&>(f)); }});
    }
    /// Queues `act` for the next modal display of a window of any class (a walk over many items).
    void onAnyModal(std::function<void(tav::forms::Form&)> act) {
        queue_.push_back({typeid(void), std::move(act)});
    }
    /// True when every queued action has run.
    bool done() const { return queue_.empty(); }

private:
    struct Action {
        std::type_index type;
        std::function<void(tav::forms::Form&)> act;
    };
    void intercept(tav::forms::Form& form);

    std::deque<Action> queue_;
};

/// Destroys the windows whose destruction is waiting for the event loop.
void processDeletes();

} // namespace tavtest
