#include "platform/Screen.h"

#include <mutex>

namespace platform {

namespace {

std::mutex sourceMutex;
std::function<std::optional<Rect>()>& installedSource() {
    static std::function<std::optional<Rect>()> source;
    return source;
}
std::function<std::vector<Rect>()>& installedFramesSource() {
    static std::function<std::vector<Rect>()> source;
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

std::vector<Rect> Screen::visibleFrames() {
    std::function<std::vector<Rect>()> source;
    {
        std::lock_guard lock(sourceMutex);
        source = installedFramesSource();
    }
    return source ? source() : std::vector<Rect>{};
}

void Screen::setVisibleFramesSource(std::function<std::vector<Rect>()> source) {
    std::lock_guard lock(sourceMutex);
    installedFramesSource() = std::move(source);
}

} // namespace platform
