#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>

class VLDTextArea;
namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform

// The handles a free text area shows beside its box knobs: the stretch arrows (knobs 9 to 11), the
// rotation knob with its arc (12) and the in and out link handles (13, 14): their sizes, outlines,
// drawing and hit testing. Sizes derive from the window's half handle width. Made for one call; holds
// nothing of its own. Main thread only.
class VLDTextAreaHandles {
public:
    // The handles' knob numbers: the stretch arrows left-right, up-down and at the corner, the rotation
    // knob, and the in and out link handles.
    static constexpr std::int64_t kKnobStretchX = 9;
    static constexpr std::int64_t kKnobStretchY = 10;
    static constexpr std::int64_t kKnobStretchCorner = 11;
    static constexpr std::int64_t kKnobRotate = 12;
    static constexpr std::int64_t kKnobInLink = 13;
    static constexpr std::int64_t kKnobOutLink = 14;
    // The rotation knob sits this share of the box's width right of its centre.
    static constexpr double kRotateKnobShare = 0.4;

    explicit VLDTextAreaHandles(const VLDTextArea& area) : area(area) {}

    platform::Size stretchHandleSize() const;
    double linkHandleSideLength() const;
    double angleHandlePointDistance() const;
    // Half the span of the rotation knob's arc, in degrees; 0 on a box too low for an arc.
    double angleHandleSpanDegrees() const;
    platform::Point rotateTextKnobPoint() const;
    // Whether the corner stretch arrow clears the other two.
    bool roomForCornerStretch() const;
    // The stretch arrow placed at point pointing along the box's angle plus pitch.
    platform::Ref<platform::BezierPath> stretchHandlePathAtPoint(platform::Point point, double pitch) const;
    // The bounds of the stretch arrow of knob 9, 10 or 11 where it shows.
    platform::Rect stretchHandleRect(std::int64_t knob) const;
    // The in (13) or out (14) link handle at point: drawn when context is given; its rect when rect is.
    void drawLinkHandleAtPoint(std::int64_t knob, platform::Point point, double pitch,
                               platform::GraphicsContext* context, platform::Rect* rect) const;
    // The stretch or link handle under point; kNoKnob for none.
    std::int64_t handleUnderPoint(platform::Point point) const;
    std::int64_t rotateKnobUnderPoint(platform::Point point) const;
    void drawStretchHandlesInView(platform::GraphicsContext& context) const;
    void drawLinkHandlesInView(platform::GraphicsContext& context) const;
    // Handles take the main window's colours where no window draws the text.
    bool drawnInMainWindow() const;

private:
    const VLDTextArea& area;
};
