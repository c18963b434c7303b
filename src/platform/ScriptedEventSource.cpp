#include "platform/ScriptedEventSource.h"

#include "platform/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Below this a periodic interval would flood a loop with events at one instant.
constexpr double kMinimumPeriod = 0.001;

bool carriesMouseLocation(EventType type) {
    switch (type) {
    case EventType::keyDown:
    case EventType::keyUp:
    case EventType::flagsChanged:
    case EventType::periodic:
    case EventType::applicationDefined:
        return false;
    default:
        return true;
    }
}

} // namespace

ScriptedEventSource::ScriptedEventSource(RunLoop* runLoop) : loop(runLoop ? runLoop : &RunLoop::main()) {}

void ScriptedEventSource::post(const Event& event) {
    // Stable by time, so events posted with one time stamp keep their order.
    auto at = std::upper_bound(queue.begin(), queue.end(), event.timestamp(),
                               [](double time, const Event& queued) { return time < queued.timestamp(); });
    queue.insert(at, event);
}

void ScriptedEventSource::take(const Event& event) {
    if (carriesMouseLocation(event.type()))
        mouse = event.locationInWindow();
    if (event.type() != EventType::periodic)
        flags = event.modifierFlags();
    current = event;
}

std::optional<Event> ScriptedEventSource::nextEvent(EventMask mask, double timeout, bool dequeue) {
    if (cancelled)
        return std::nullopt;
    RunLoop::ModeScope tracking(*loop, RunLoopMode::trackingMode);
    const double start = loop->now();
    const double deadline = std::isnan(timeout) || timeout < 0 ? start : start + timeout;

    // Waiting runs timers, which may cancel the loop or change the script: after each wait the choice is
    // made again from what is there now.
    std::optional<double> waitedUntil;
    while (true) {
        auto scripted =
            std::find_if(queue.begin(), queue.end(), [mask](const Event& e) { return e.matches(mask); });
        const bool periodicWanted = periodic && (mask & kPeriodicMask);
        if (scripted == queue.end() && !periodicWanted) {
            if (std::isinf(deadline)) {
                // Nothing could ever arrive: the script is over, and the loop ends as if the window closed.
                cancelled = true;
                return std::nullopt;
            }
            loop->runUntil(deadline);
            return std::nullopt;
        }

        const bool usePeriodic =
            periodicWanted && (scripted == queue.end() || nextPeriodic < scripted->timestamp());
        const double due = usePeriodic ? nextPeriodic : scripted->timestamp();
        const double when = std::max(loop->now(), due);
        // Compared by its own time, not the clock's: a clock that runs by itself must not keep the wait
        // going.
        if (!waitedUntil || due > *waitedUntil) {
            if (when > deadline) {
                loop->runUntil(deadline);
                return std::nullopt;
            }
            loop->runUntil(when);
            waitedUntil = when;
            if (cancelled)
                return std::nullopt;
            continue;
        }

        if (usePeriodic) {
            Event event = Event::otherEvent(EventType::periodic, mouse, flags, when);
            if (dequeue) {
                // A late loop gets one periodic event, not a burst.
                nextPeriodic += periodicInterval * (std::floor((when - nextPeriodic) / periodicInterval) + 1);
                take(event);
            }
            return event;
        }
        Event event = *scripted;
        if (dequeue) {
            queue.erase(scripted);
            take(event);
        }
        return event;
    }
}

void ScriptedEventSource::discardEvents(EventMask mask) {
    std::erase_if(queue, [mask](const Event& e) { return e.matches(mask); });
}

void ScriptedEventSource::startPeriodicEvents(double delay, double period) {
    periodic = true;
    nextPeriodic = loop->now() + std::max(0.0, delay);
    periodicInterval = std::max(kMinimumPeriod, period);
}

void ScriptedEventSource::stopPeriodicEvents() {
    periodic = false;
}

} // namespace platform
