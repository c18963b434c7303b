#include "attributes/VLDHandleTheme.h"

#include <atomic>
#include <utility>

using platform::Color;
using platform::Ref;

namespace {

// A snapshot replaced whole, so that a reader never sees half of an installation.
std::atomic<std::shared_ptr<const VLDHandleTheme>>& installed() {
    static std::atomic<std::shared_ptr<const VLDHandleTheme>> current{
        std::make_shared<const VLDHandleTheme>()};
    return current;
}

using SizeSource = std::function<double(int)>;

std::atomic<std::shared_ptr<const SizeSource>>& installedSizes() {
    static std::atomic<std::shared_ptr<const SizeSource>> current{std::make_shared<const SizeSource>()};
    return current;
}

} // namespace

std::shared_ptr<const VLDHandleTheme> handleTheme() {
    return installed().load();
}

void installHandleTheme(VLDHandleTheme theme) {
    installed().store(std::make_shared<const VLDHandleTheme>(std::move(theme)));
}

Ref<const Color> handleThemeColor(int role, bool windowIsMain) {
    const std::shared_ptr<const VLDHandleTheme> theme = handleTheme();
    Ref<const Color> color = theme->uiColor ? theme->uiColor(role, windowIsMain) : nullptr;
    return color ? color : Color::black();
}

void installHandleThemeSizes(std::function<double(int role)> sizes) {
    installedSizes().store(std::make_shared<const SizeSource>(std::move(sizes)));
}

double handleThemeSize(int role) {
    const std::shared_ptr<const SizeSource> sizes = installedSizes().load();
    return *sizes ? (*sizes)(role) : 1.0;
}

Ref<const Color> handleOutlineColor() {
    const std::shared_ptr<const VLDHandleTheme> theme = handleTheme();
    return theme->handleOutlineColor ? theme->handleOutlineColor : Color::white();
}
