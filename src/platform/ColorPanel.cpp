/*
 * Holds the program's one colour panel beside the hooks that build it, and carries colours between
 * panel and application. A colour set by the program is stored and shown; a colour picked by the
 * user is stored first and then sent, so the action can read it from the panel it is given.
 */
#include "platform/ColorPanel.h"

#include "platform/ColorPanelHooks.h"
#include "platform/HookSlot.h"

namespace platform {

namespace {

struct SharedColorPanel {
    HookSlot<ColorPanelHooks> maker;
    std::unique_ptr<ColorPanel> panel;
};

SharedColorPanel& sharedColorPanelSlot() {
    static SharedColorPanel state;
    return state;
}

} // namespace

ColorPanel* ColorPanel::sharedColorPanel() {
    SharedColorPanel& state = sharedColorPanelSlot();
    if (ColorPanelHooks* hooks = state.maker.installed(); !state.panel && hooks)
        state.panel = hooks->makeColorPanel();
    return state.panel.get();
}

bool ColorPanel::sharedColorPanelExists() {
    return sharedColorPanelSlot().panel != nullptr;
}

void installColorPanelHooks(ColorPanelHooks* hooks) {
    SharedColorPanel& state = sharedColorPanelSlot();
    // The old panel goes before its maker is replaced, so the next request builds one from the new
    // hooks.
    state.panel.reset();
    state.maker.install(hooks);
}

void ColorPanel::setColor(const Ref<const Color>& value) {
    if (!value)
        return;
    current = value;
    showColor(*current);
}

void ColorPanel::userPickedColor(const Ref<const Color>& value) {
    if (!value)
        return;
    current = value;
    // The action may replace itself (a window closing as the colour arrives): call a copy.
    if (Action send = action)
        send(*this);
}

} // namespace platform
