#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

class VLDTextArea;
namespace platform {
class GraphicsContext;
}

// A text area's box turned by the text's rotation about its centre: whether it counts as turned, the
// rotation as a transform, where the turned box's corner and a turned rect fall, and the rotation put on
// and taken off a drawing context. Made for one call; holds nothing of its own. Main thread only.
class VLDTextAreaTurn {
public:
    // The box counts as turned for transforms, bounds and alignment beyond this angle, and for hit
    // testing beyond the second (either way round).
    static constexpr double kTurnedAngle = 0.015;
    static constexpr double kHitTurnedAngle = 0.05;

    explicit VLDTextAreaTurn(const VLDTextArea& area) : area(area) {}

    bool isTurned() const;
    platform::Point centerTextArea() const;
    // Rotation about the box's centre.
    platform::AffineTransform rotateTransform() const;
    // The rect's corners turned about the centre with the box; their bounds.
    platform::Rect spinBoundsWithRect(const platform::Rect& rect) const;
    // Where knob 1, the box's top-left corner, shows once the box is turned.
    platform::Point rotatedTopLeft() const;
    // The box's rotation concatenated to the context while turned, and taken back.
    void pushRotateTransform(platform::GraphicsContext& context) const;
    void popRotateTransform(platform::GraphicsContext& context) const;

private:
    const VLDTextArea& area;
};
