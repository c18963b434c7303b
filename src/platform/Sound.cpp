/*
 * Counts alert beeps and finds a player for named sounds. A name is checked first, then goes to
 * the installed hooks or, without any, to the desktop's sound library, whose functions and single
 * connection are set up on first use and then shared by all theme sounds. Where that library was
 * not built in, the fallback sound reports that it could not be started.
 */
#include "platform/Sound.h"

#include "platform/BeepHooks.h"
#include "platform/HookSlot.h"
#include "platform/SoundPlayerHooks.h"

#include <atomic>

#ifdef VELONMAR_HAVE_CANBERRA
#include "platform/SharedLibrary.h"

#include <canberra.h>
#endif

namespace platform {

namespace {

std::atomic<int> beeps{0};
HookSlot<BeepHooks> beepHooksSlot;
HookSlot<SoundPlayerHooks> soundPlayerHooksSlot;

// Longer names are no theme's.
constexpr std::size_t kLongestSoundName = 255;

#ifdef VELONMAR_HAVE_CANBERRA
// The sound player's functions, from its library opened on the first sound.
struct CanberraFunctions {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_playing) playing = nullptr;

    bool resolve(const SharedLibrary& library) {
        // The chain stops at the first missing function, and functionTable then answers null, so a
        // table that callers get has all four pointers set.
        return library.resolve(create, "ca_context_create") &&
               library.resolve(changeProps, "ca_context_change_props") &&
               library.resolve(play, "ca_context_play") && library.resolve(playing, "ca_context_playing");
    }
};

// Null when the player cannot be loaded.
const CanberraFunctions* canberra() {
    return SharedLibrary::functionTable<CanberraFunctions>(VELONMAR_CANBERRA_LIBRARY);
}

// One connection to the sound server for the whole program, made on first play; null when none can be.
ca_context* sharedContext() {
    // The initializer runs once even when several threads arrive together, and a failure is kept
    // as null, so later sounds do not try to connect again.
    static ca_context* context = [] {
        const CanberraFunctions* ca = canberra();
        ca_context* made = nullptr;
        if (!ca || ca->create(&made) != CA_SUCCESS)
            return static_cast<ca_context*>(nullptr);
        ca->changeProps(made, CA_PROP_APPLICATION_NAME, "Velonmar", nullptr);
        return made;
    }();
    return context;
}

class ThemeSound : public Sound {
public:
    using Sound::Sound;
    bool play() override {
        // The counter is shared by all sounds because they play on one context, where the id tells
        // them apart. It starts at 1 since an id of 0 marks a sound that was never played.
        static std::atomic<std::uint32_t> nextId{1};
        ca_context* context = sharedContext();
        if (context == nullptr)
            return false;
        id = nextId++;
        // The function table needs no null test here or in isPlaying: a context exists only if the
        // table was loaded.
        return canberra()->play(context, id, CA_PROP_EVENT_ID, name().c_str(), nullptr) == CA_SUCCESS;
    }
    bool isPlaying() const override {
        ca_context* context = sharedContext();
        int playing = 0;
        return context != nullptr && id != 0 && canberra()->playing(context, id, &playing) == CA_SUCCESS &&
               playing != 0;
    }

private:
    std::uint32_t id = 0;
};
#endif

Ref<Sound> desktopSound(const std::string& name) {
#ifdef VELONMAR_HAVE_CANBERRA
    return make<ThemeSound>(name);
#else
    // Built without a sound player: a sound that stays quiet.
    return make<Sound>(name);
#endif
}

} // namespace

void Sound::beep() {
    // Counted before the hooks are looked at, so a beep counts whether or not anything plays it.
    ++beeps;
    if (BeepHooks* hooks = beepHooksSlot.installed())
        hooks->playBeep();
}

int Sound::beepCount() {
    return beeps;
}

void Sound::resetBeepCount() {
    beeps = 0;
}

void installBeepHooks(BeepHooks* hooks) {
    beepHooksSlot.install(hooks);
}

bool Sound::isSafeSoundName(std::string_view name) {
    if (name.empty() || name.size() > kLongestSoundName || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        // Without the cast, bytes of UTF-8 letters would be negative where char is signed and
        // would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

Ref<Sound> Sound::soundNamed(std::string_view name) {
    if (!isSafeSoundName(name))
        return nullptr;
    const std::string text(name);
    if (SoundPlayerHooks* hooks = soundPlayerHooksSlot.installed())
        return hooks->soundNamed(text);
    return desktopSound(text);
}

void installSoundPlayerHooks(SoundPlayerHooks* hooks) {
    soundPlayerHooksSlot.install(hooks);
}

} // namespace platform
