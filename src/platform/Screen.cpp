#include "platform/Screen.h"

#include <algorithm>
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

std::function<std::vector<Rect>()>& installedVisibleFramesSource() {
    static std::function<std::vector<Rect>()> source;
    return source;
}

std::function<double()>& installedResolutionSource() {
    static std::function<double()> source;
    return source;
}


// A copy of an installed source, taken under the lock so that a source can be swapped meanwhile.
template <typename Source> Source copySource(const Source& installed) {
    std::lock_guard lock(sourceMutex);
    return installed;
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

std::vector<Rect> Screen::screenFrames() {
    const std::function<std::vector<Rect>()> source = copySource(installedFramesSource());
    return source ? source() : std::vector<Rect>{};
}

void Screen::setScreenFramesSource(std::function<std::vector<Rect>()> source) {
    std::lock_guard lock(sourceMutex);
    installedFramesSource() = std::move(source);
}

std::vector<Rect> Screen::visibleFrames() {
    const std::function<std::vector<Rect>()> source = copySource(installedVisibleFramesSource());
    return source ? source() : std::vector<Rect>{};
}

void Screen::setVisibleFramesSource(std::function<std::vector<Rect>()> source) {
    std::lock_guard lock(sourceMutex);
    installedVisibleFramesSource() = std::move(source);
}

double Screen::mainScreenResolution() {
    const std::function<double()> source = copySource(installedResolutionSource());
    return source ? source() : kPointsPerInch;
}

Rect frameFittedInside(const Rect& frame, const Rect& area) {
    Rect fitted = frame;
    fitted.size.width = std::min(frame.size.width, area.size.width);
    fitted.size.height = std::min(frame.size.height, area.size.height);
    fitted.origin.x = std::max(std::min(frame.origin.x, maxX(area) - fitted.size.width), area.origin.x);
    fitted.origin.y = std::max(std::min(frame.origin.y, maxY(area) - fitted.size.height), area.origin.y);
    return fitted;
}

std::optional<Rect> areaHoldingMostOf(const Rect& frame, const std::vector<Rect>& areas) {
    if (areas.empty())
        return std::nullopt;
    const Rect* best = &areas.front();
    double most = 0;
    for (const Rect& area : areas) {
        const Rect shared = intersectionRect(frame, area);
        const double size = isEmptyRect(shared) ? 0 : shared.size.width * shared.size.height;
        if (size > most) {
            most = size;
            best = &area;
        }
    }
    return *best;
}

void Screen::setMainScreenResolutionSource(std::function<double()> source) {
    std::lock_guard lock(sourceMutex);
    installedResolutionSource() = std::move(source);
}

} // namespace platform
