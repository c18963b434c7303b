#pragma once

namespace platform {

// Plays the alert sound of a refused command, as the application's toolkit does; while none is installed
// beeps are only counted.
class BeepHooks {
public:
    virtual ~BeepHooks() = default;
    virtual void playBeep() = 0;
};

// Null uninstalls; any thread may beep.
void installBeepHooks(BeepHooks* hooks);

} // namespace platform
