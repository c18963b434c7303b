#include "platform/Sound.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<int> beeps{0};
std::mutex handlerMutex;
std::function<void()>& handler() {
    static std::function<void()> installed;
    return installed;
}

} // namespace

void Sound::beep() {
    ++beeps;
    std::function<void()> play;
    {
        std::lock_guard lock(handlerMutex);
        play = handler();
    }
    if (play)
        play();
}

int Sound::beepCount() {
    return beeps;
}

void Sound::resetBeepCount() {
    beeps = 0;
}

void Sound::setBeepHandler(std::function<void()> newHandler) {
    std::lock_guard lock(handlerMutex);
    handler() = std::move(newHandler);
}

} // namespace platform
