#pragma once

#include "platform/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The alert sound for refused commands, and named feedback sounds of the desktop's sound theme. The
// application plays the alert through Qt; headless, beeps are only counted, since many commands are
// specified by when they beep.
class Sound : public Object {
public:
    static void beep();
    static int beepCount();
    static void resetBeepCount();
    // Plays through BeepHooks; nothing is played while none is installed.

    // The theme's sound of that name; null for a name that could reach outside the theme (empty, a
    // path, "..", control characters) or that no player can make. Names are looked up in the sound
    // theme, never opened as files.
    static Ref<Sound> soundNamed(std::string_view name);
    // Whether name may be handed to a player at all.
    static bool isSafeSoundName(std::string_view name);
    // Made by SoundPlayerHooks while they are installed (tests install a recording player).

    explicit Sound(std::string name) : soundName(std::move(name)) {}
    const std::string& name() const { return soundName; }
    // Starts the sound; false when it could not be started.
    virtual bool play() { return false; }
    // Whether the sound started by the last play is still sounding.
    virtual bool isPlaying() const { return false; }

private:
    std::string soundName;
};

} // namespace platform
