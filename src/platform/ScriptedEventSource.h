#pragma once

#include "platform/EventSource.h"

#include <deque>

namespace platform {

class RunLoop;

// An event source for tests: events posted with time stamps on the run loop's clock (a TestClock) are
// handed out in time order. Waiting moves the clock in the tracking mode, so timers behave as they do
// inside a real tracking loop. Running out of matching events with no time-out ends the loop.
class ScriptedEventSource : public EventSource {
public:
    // Uses the main run loop when null.
    explicit ScriptedEventSource(RunLoop* runLoop = nullptr);

    void post(const Event& event);
    // Ends the loop as a lost focus or a closed window would.
    void cancel() { cancelled = true; }
    std::size_t queuedEventCount() const { return queue.size(); }

    std::optional<Event> nextEvent(EventMask mask, double timeout = kWaitForever,
                                   bool dequeue = true) override;
    void discardEvents(EventMask mask) override;
    void startPeriodicEvents(double delay, double period) override;
    void stopPeriodicEvents() override;
    Point mouseLocation() const override { return mouse; }
    ModifierFlags modifierFlags() const override { return flags; }

private:
    void take(const Event& event);

    RunLoop* loop;
    std::deque<Event> queue;
    bool periodic = false;
    double nextPeriodic = 0;
    double periodicInterval = 0;
    Point mouse;
    ModifierFlags flags = 0;
};

} // namespace platform
