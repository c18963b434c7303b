/*
 * Draws an arrow editor whose frame lacks its top-left corner and treats that corner as a button.
 * A press there goes to the panel, other presses to the base class.
 */
#include "panels/VLDAlongArrowShapeView.h"

#include "panels/VLDArrowPanel.h"

#include "platform/Event.h"

using platform::BezierPath;
using platform::Rect;
using platform::Ref;

namespace {

// The frame with the button's notch cut out of its top-left corner.
Ref<BezierPath> notchedPath(const Rect& r) {
    using Button = VLDAlongArrowShapeView;
    // With y growing upwards, a frame from (0, 0) to (200, 100) gets its last three corners at
    // (44, 100), (44, 82) and (0, 82).
    Ref<BezierPath> path = BezierPath::path();
    path->appendPoints({{platform::minX(r), platform::minY(r)},
                        {platform::maxX(r), platform::minY(r)},
                        {platform::maxX(r), platform::maxY(r)},
                        {platform::minX(r) + Button::kButtonWidth, platform::maxY(r)},
                        {platform::minX(r) + Button::kButtonWidth, platform::maxY(r) - Button::kButtonHeight},
                        {platform::minX(r), platform::maxY(r) - Button::kButtonHeight}});
    path->closePath();
    return path;
}

} // namespace

Rect VLDAlongArrowShapeView::alongOnButtonRect() const {
    const Rect outline = outlineRect();
    return platform::makeRect(platform::minX(outline), platform::maxY(outline) - kButtonHeight, kButtonWidth,
                              kButtonHeight);
}

Ref<BezierPath> VLDAlongArrowShapeView::outlinePath() const {
    return notchedPath(outlineRect());
}

// The notch is measured from the inner rectangle's own corner, so it keeps its 44 × 18 size and
// moves with that rectangle.
Ref<BezierPath> VLDAlongArrowShapeView::innerPath() const {
    return notchedPath(innerBoundsClipRect());
}

void VLDAlongArrowShapeView::mouseDown(const platform::Event& event) {
    const platform::Point hit = convertPointFromView(event.locationInWindow(), nullptr);
    // The handles win over the button where they overlap it.
    if (panel() && platform::pointInRect(hit, alongOnButtonRect()) && !handleHitAt(hit)) {
        // Returning here keeps the base class from also treating the press as its own.
        panel()->callCustomAlongOnAction();
        return;
    }
    VLDArrowShapeView::mouseDown(event);
}
