#pragma once

#include "platform/Event.h"

#include <limits>
#include <optional>

namespace platform {

inline constexpr double kWaitForever = std::numeric_limits<double>::infinity();

// Where mouse-tracking loops take their next event: the window's own queue in the application, a
// script in tests. While a loop waits, the main run loop is in its tracking mode, so ordinary timers
// and the event's undo group wait for the loop to end.
class EventSource {
public:
    virtual ~EventSource() = default;

    // The next event matching mask within timeout seconds; with dequeue false it stays queued. Events that
    // do not match stay queued in order. Empty on time-out, and when the loop must end because the
    // window lost focus or closed (then isCancelled()).
    virtual std::optional<Event> nextEvent(EventMask mask, double timeout = kWaitForever,
                                           bool dequeue = true) = 0;
    // Removes queued events matching mask.
    virtual void discardEvents(EventMask mask) = 0;

    // Periodic events come delay seconds from now, then every period seconds, at most one queued at a time.
    virtual void startPeriodicEvents(double delay, double period) = 0;
    virtual void stopPeriodicEvents() = 0;

    // The mouse in window coordinates and the modifier keys held, as of the last event taken.
    virtual Point mouseLocation() const = 0;
    virtual ModifierFlags modifierFlags() const = 0;

    // The event being handled: the one that started the loop, then the last one taken.
    const std::optional<Event>& currentEvent() const { return current; }
    void setCurrentEvent(const Event& event) { current = event; }
    bool isCancelled() const { return cancelled; }

protected:
    std::optional<Event> current;
    bool cancelled = false;
};

} // namespace platform
