#pragma once

#include "platform/Object.h"

namespace platform {

// A monotonic time source in seconds. The run loop, timers and event time stamps read the same clock, so
// tests replace it with a TestClock and advance time by hand.
class Clock : public Object {
public:
    virtual double now() const = 0;
};

// Seconds on the system's monotonic clock.
class SystemClock : public Clock {
public:
    double now() const override;
};

// A clock that moves only when told; it never goes backwards.
class TestClock : public Clock {
public:
    explicit TestClock(double start = 1000) : current(start) {}
    double now() const override { return current; }
    void setNow(double seconds) {
        if (seconds > current)
            current = seconds;
    }

private:
    double current;
};

} // namespace platform
