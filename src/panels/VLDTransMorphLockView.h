#pragma once

#include "platform/BezierPath.h"
#include "platform/View.h"

class VLDTransMorphPanel;

// The padlock between the transform/morph panel's two scale fields: drawn closed while the factors are
// locked together, in the active colour while scaling is on, with a bracket over both fields when the
// scale section is open. A click on it (while scaling is on) toggles the lock through the panel. Its
// coordinates have y growing upward.
class VLDTransMorphLockView : public platform::View {
public:
    static constexpr double kLockSide = 17;

    explicit VLDTransMorphLockView(const platform::Rect& frame);

    void setHostTransMorphPanelRef(VLDTransMorphPanel* panel) { host = panel; }
    bool indicateLocked() const { return locked; }
    void setIndicateLocked(bool on) { locked = on; }
    bool scaleActive() const { return active; }
    void setScaleActive(bool on) { active = on; }
    bool scaleDisclosed() const { return disclosed; }
    void setScaleDisclosed(bool open) { disclosed = open; }
    // Where the padlock stands, its y at the top of the view as drawing puts it.
    platform::Rect lockRect() const;
    // It takes the click that brings the panel forward.
    bool acceptsFirstMouse() const { return true; }

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    // The click at point, in the view's coordinates.
    void mouseDownAtPoint(platform::Point point);

    static const platform::Color& activeColor();
    static const platform::Color& inactiveColor();

private:
    platform::Rect lock{{8, 40}, {kLockSide, kLockSide}};
    // Reused for every stroke and fill.
    platform::Ref<platform::BezierPath> viewPath = platform::BezierPath::path();
    VLDTransMorphPanel* host = nullptr;
    bool locked = false;
    bool active = true;
    bool disclosed = false;
};
