#pragma once

#include "platform/Object.h"

#include <string>

namespace platform {

class Sound;

// Makes the player of a named sound of the desktop's theme in place of the desktop's own (tests install a
// recording one); while none is installed the desktop's player is used, or a quiet stand-in where the
// program was built without one. Only names that passed Sound::isSafeSoundName reach it.
class SoundPlayerHooks {
public:
    virtual ~SoundPlayerHooks() = default;
    virtual Ref<Sound> soundNamed(const std::string& name) = 0;
};

// Null puts the desktop's player back.
void installSoundPlayerHooks(SoundPlayerHooks* hooks);

} // namespace platform
