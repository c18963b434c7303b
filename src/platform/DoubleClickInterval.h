#pragma once

namespace platform {

// The longest time in seconds between two clicks that make a double click, as the desktop sets it; the
// application bridge reads it at start-up. Half a second until then.
double doubleClickInterval();
void setDoubleClickInterval(double seconds);

} // namespace platform
