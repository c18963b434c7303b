#include "platform/Timer.h"

#include "platform/RunLoop.h"

namespace platform {

namespace {

// A repeating timer with a smaller interval would fire without end at one instant.
constexpr double kMinimumRepeatInterval = 0.0001;

} // namespace

Timer::Timer(double interval, bool repeats, Action action)
    : interval(repeats && !(interval >= kMinimumRepeatInterval) ? kMinimumRepeatInterval
                                                                : (interval > 0 ? interval : 0)),
      repeating(repeats), action(std::move(action)) {}

Ref<Timer> Timer::timerWithTimeInterval(double interval, bool repeats, Action action) {
    return Ref<Timer>::adopt(new Timer(interval, repeats, std::move(action)));
}

Ref<Timer> Timer::scheduledTimer(double interval, bool repeats, Action action) {
    Ref<Timer> timer = timerWithTimeInterval(interval, repeats, std::move(action));
    RunLoop::main().addTimer(timer);
    return timer;
}

void Timer::fire() {
    if (!valid)
        return;
    Ref<Timer> keep = Ref<Timer>::retaining(this);
    // A copy, since the action may invalidate its own timer, which lets go of the action.
    Action current = action;
    if (!repeating)
        invalidate();
    if (current)
        current(*this);
}

void Timer::invalidate() {
    // The run loop drops invalid timers on its next pass; the action goes now so that objects it
    // captured are freed even if someone still holds the timer.
    valid = false;
    action = nullptr;
}

void Timer::setFireDate(double seconds) {
    date = seconds;
    if (runLoop)
        ++runLoop->timerMoves;
    if (runLoop && valid)
        runLoop->wakeUp();
}

} // namespace platform
