/*
 * Holds the process-wide handle settings and passes colour and size requests to installed hooks,
 * with fixed fallbacks. Settings and hooks are installed separately, so replacing one leaves the
 * others as they were.
 */
#include "attributes/VLDHandleTheme.h"

#include "attributes/HandleThemeColorHooks.h"
#include "attributes/HandleThemeSizeHooks.h"

#include "platform/HookSlot.h"

#include <atomic>
#include <utility>

using platform::Color;
using platform::Ref;

namespace {

// A snapshot replaced whole, so that a reader never sees half of an installation.
std::atomic<std::shared_ptr<const VLDHandleTheme>>& installed() {
    // Created on first use, so a caller finds default settings, not null, before any installation.
    static std::atomic<std::shared_ptr<const VLDHandleTheme>> current{
        std::make_shared<const VLDHandleTheme>()};
    return current;
}

HookSlot<HandleThemeColorHooks> colorHooksSlot;
HookSlot<HandleThemeSizeHooks> sizeHooksSlot;

} // namespace

std::shared_ptr<const VLDHandleTheme> handleTheme() {
    return installed().load();
}

void installHandleTheme(VLDHandleTheme theme) {
    // Readers holding the previous snapshot keep it alive through their shared pointer.
    installed().store(std::make_shared<const VLDHandleTheme>(std::move(theme)));
}

Ref<const Color> handleThemeColor(int role, bool windowIsMain) {
    HandleThemeColorHooks* hooks = colorHooksSlot.installed();
    Ref<const Color> color = hooks ? hooks->uiColor(role, windowIsMain) : nullptr;
    return color ? color : Color::black();
}

void installHandleThemeColorHooks(HandleThemeColorHooks* hooks) {
    colorHooksSlot.install(hooks);
}

HandleThemeColorHooks* handleThemeColorHooks() {
    return colorHooksSlot.installed();
}

void installHandleThemeSizeHooks(HandleThemeSizeHooks* hooks) {
    sizeHooksSlot.install(hooks);
}

double handleThemeSize(int role) {
    HandleThemeSizeHooks* hooks = sizeHooksSlot.installed();
    // The hooks' factor is passed on unchecked, even 0.
    return hooks ? hooks->uiSize(role) : 1.0;
}

Ref<const Color> handleOutlineColor() {
    // One snapshot serves both the null test and the result, so an installation in between cannot
    // mix two themes.
    const std::shared_ptr<const VLDHandleTheme> theme = handleTheme();
    return theme->handleOutlineColor ? theme->handleOutlineColor : Color::white();
}
