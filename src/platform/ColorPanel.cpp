#include "platform/ColorPanel.h"

namespace platform {

namespace {

struct SharedColorPanel {
    ColorPanel::Factory factory;
    std::unique_ptr<ColorPanel> panel;
};

SharedColorPanel& sharedColorPanelSlot() {
    static SharedColorPanel state;
    return state;
}

} // namespace

ColorPanel* ColorPanel::sharedColorPanel() {
    SharedColorPanel& state = sharedColorPanelSlot();
    if (!state.panel && state.factory)
        state.panel = state.factory();
    return state.panel.get();
}

bool ColorPanel::sharedColorPanelExists() {
    return sharedColorPanelSlot().panel != nullptr;
}

void ColorPanel::setFactory(Factory factory) {
    SharedColorPanel& state = sharedColorPanelSlot();
    state.panel.reset();
    state.factory = std::move(factory);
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
