/*
 * Keeps the interval in one process-wide atomic, so reads and writes from different threads do not
 * race.
 */
#include "platform/DoubleClickInterval.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<double>& storedDoubleClickInterval() {
    static std::atomic<double> seconds{0.5};
    return seconds;
}

} // namespace

double doubleClickInterval() {
    return storedDoubleClickInterval().load();
}

void setDoubleClickInterval(double seconds) {
    // Zero, negative and NaN values leave the old interval standing.
    if (seconds > 0)
        storedDoubleClickInterval().store(seconds);
}

} // namespace platform
