#include "platform/Screen.h"

#include <mutex>

namespace platform {

namespace {

std::mutex sourceMutex;
std::function<std::optional<Rect>()>& installedSource() {
    static std::function<std::optional<Rect>()> source;
    return source;
}

} // namespace

std::optional<Rect> Screen::mainScreenVisibleFrame() {
    std::function<std::optional<Rect>()> source;
    {
        std::lock_guard lock(sourceMutex);
        source = installedSource();
    }
    return source ? source() : std::nullopt;
}

void Screen::setMainScreenVisibleFrameSource(std::function<std::optional<Rect>()> source) {
    std::lock_guard lock(sourceMutex);
    installedSource() = std::move(source);
}

} // namespace platform
