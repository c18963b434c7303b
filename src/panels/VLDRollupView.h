#pragma once

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <cstdint>
#include <string>

class VLDPanel;
namespace platform {
class Image;
class Menu;
} // namespace platform

// The window-shade icon in a panel's top-right corner: clicks in its upper zones roll the panel to a
// preset height and back, a Command-click below them cuts the panel at the click, and its contextual menu
// names the heights, the form switch and the control-set arrangement. Its picture tells how far the panel
// is rolled up. Its y grows upward. Main thread only.
class VLDRollupView : public platform::View {
public:
    // The zones of the icon by the click's y: above formSwitchBorder the form switch (two-form panels
    // only), then furl, roll up and shorten; at maxBorder or below the margin.
    static constexpr double kFormSwitchBorder = 61;
    static constexpr double kMinBorder = 53;
    static constexpr double kMidBorder = 44;
    static constexpr double kMaxBorder = 35;

    VLDRollupView(const platform::Rect& frame, VLDPanel* panel);

    VLDPanel* vldPanel() const { return panel; }
    const platform::Ref<platform::Image>& image() const { return shown; }
    void setImage(platform::Ref<platform::Image> image);
    static const std::string& toolTip();

    // Pointer tracking while the panel shows and is free.
    void beginTracking();
    void stopTracking();
    bool weAreTracking() const { return tracking; }
    std::int64_t trackingRectTag() const { return trackingTag; }
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;

    // The active picture while the panel's window is key and free, or while tracking; else the gray one.
    void syncRollupImage();
    void hostPanelBecameKey() { syncRollupImage(); }
    void hostPanelBeingHijacked() { syncRollupImage(); }
    void hostPanelResignedKey();

    // A click acts on an inactive panel at once.
    bool acceptsFirstMouse() const { return true; }
    // A click at point, in the icon's own coordinates.
    void mouseDownInIcon(platform::Point point, platform::ModifierFlags flags);
    // The contextual menu; null while the panel is attached elsewhere (the standard menu applies).
    platform::Ref<platform::Menu> menuForEvent();
    // A secondary click opens the same menu.
    platform::Ref<platform::Menu> menuForEvent(const platform::Event& event) override;

    void furlRollupViewAction();
    void rollUpRollupViewAction();
    void shortenRollupViewAction();
    void unfurlRollupViewAction();

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    VLDPanel* panel;
    platform::Ref<platform::Image> shown;
    std::int64_t trackingTag = 0;
    bool tracking = false;
};
