#pragma once

#include <functional>

namespace platform {

// The alert sound for refused commands. The application plays it through Qt; headless, beeps are only
// counted, since many commands are specified by when they beep.
class Sound {
public:
    static void beep();
    static int beepCount();
    static void resetBeepCount();
    // Installed by the application; null plays nothing.
    static void setBeepHandler(std::function<void()> handler);
};

} // namespace platform
