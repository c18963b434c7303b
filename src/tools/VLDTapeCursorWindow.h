#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class VLDTapeCursorView;

// A small borderless, translucent, click-through readout window floating over the drawings, with one
// VLDTapeCursorView as its content. Its owner sets colour, size and place; the frame is in screen
// coordinates with y upward. What the window system shows follows it through TapeWindowHooks.
class VLDTapeCursorWindow : public platform::Object {
public:
    // The content size every readout starts with.
    static constexpr platform::Size kTapeCursorSize{120, 20};
    static constexpr double kAlphaValue = 0.85;
    // The room around a readout\'s text.
    static constexpr platform::Size kTextMargin{8, 4};

    // A window of the content size at the screen's origin, with a content view of that size.
    explicit VLDTapeCursorWindow(bool hasShadow);
    ~VLDTapeCursorWindow() override;

    platform::Rect frame() const { return frameRect; }
    void setFrame(const platform::Rect& frame);
    const platform::Ref<const platform::Color>& backgroundColor() const { return background; }
    void setBackgroundColor(platform::Ref<const platform::Color> color);
    bool hasShadow() const { return shadow; }
    double alphaValue() const { return kAlphaValue; }
    // Readouts never take the mouse and hide while the application is inactive.
    bool ignoresMouseEvents() const { return true; }
    bool hidesOnDeactivate() const { return true; }

    bool isVisible() const { return visible; }
    void orderFront();
    void orderOut();
    // How often the window was brought on screen from off screen.
    int timesOrderedFront() const { return frontCount; }
    // The view's text or attributes changed.
    void contentChanged();

    VLDTapeCursorView& contentView() const { return *content; }

private:
    platform::Rect frameRect;
    platform::Ref<const platform::Color> background;
    platform::Ref<VLDTapeCursorView> content;
    bool shadow = true;
    bool visible = false;
    int frontCount = 0;
};
