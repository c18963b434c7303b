#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class RunLoop;

// A timer on a run loop. The run loop keeps a scheduled timer alive until it is invalidated; a one-shot
// timer invalidates itself when it fires.
class Timer : public Object {
public:
    using Action = std::function<void(Timer&)>;

    // An unscheduled timer; add it to a run loop with RunLoop::addTimer.
    static Ref<Timer> timerWithTimeInterval(double interval, bool repeats, Action action);
    // A timer scheduled on the main run loop in the default mode, first firing interval seconds from now.
    static Ref<Timer> scheduledTimer(double interval, bool repeats, Action action);

    // Runs the action now without changing the schedule of a repeating timer.
    void fire();
    void invalidate();
    bool isValid() const { return valid; }

    double fireDate() const { return date; }
    // Moves the next firing; the run loop is woken so that an earlier date is honoured.
    void setFireDate(double seconds);
    double timeInterval() const { return interval; }
    bool repeats() const { return repeating; }

private:
    friend class RunLoop;
    Timer(double interval, bool repeats, Action action);

    double interval;
    bool repeating;
    Action action;
    double date = 0;
    bool valid = true;
    RunLoop* runLoop = nullptr;
    unsigned modes = 0;
    std::uint64_t order = 0;
    // Set for perform-later requests so that their target can cancel them.
    const void* target = nullptr;
    std::string actionName;
};

} // namespace platform
