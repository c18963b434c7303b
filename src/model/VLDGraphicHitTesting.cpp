/*
 * Answers whether a point hits a graphic and which of its attributes are on. The attribute queries
 * count a missing value as off, and those for pattern and hatch first ask whether the graphic
 * accepts the attribute at all. Opacity is built from these queries and, joined with the bounds
 * test, decides hits on a filled graphic.
 */
#include "model/VLDGraphic.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

// Hit testing and attribute states

bool VLDGraphic::containsPoint(Point point) const {
    // This is a rect test, so a point in a corner that the shape leaves empty still hits.
    return platform::pointInRect(point, drawingBounds());
}

bool VLDGraphic::graphicIsUnderPoint(Point point) const {
    return platform::pointInRect(point, selectionBounds());
}

bool VLDGraphic::underMouse(Point point, const GraphicView& inView) const {
    return inView.mouseInRect(point, selectionBounds());
}

bool VLDGraphic::graphicIsOpaque() const {
    return drawsFill() || gradientFillIsOn() || patternIsOn() || hatchIsOn();
}

bool VLDGraphic::graphicIsOpaqueAndContainsPoint(Point point) const {
    return graphicIsOpaque() && containsPoint(point);
}

bool VLDGraphic::gradientFillIsOn() const {
    const Ref<const VLDGradientFill> fill = gradientFill();
    // Type 0 means no gradient, so a fill object may exist while the gradient is off.
    return fill && fill->gradientFillType() != 0;
}

bool VLDGraphic::shouldDrawOnScreenGradientAdjuster() const {
    return acceptsGradientFill() && gradientFillIsOn();
}

bool VLDGraphic::patternIsOn() const {
    if (!acceptsPattern())
        return false;
    const Ref<const VLDPattern> drawn = graphicPattern();
    // Either part alone, fill or overlay, turns the pattern on.
    return drawn && (drawn->patternFill() || drawn->patternOverlay());
}

bool VLDGraphic::hatchIsOn() const {
    if (!acceptsHatch())
        return false;
    const Ref<const VLDHatch> drawn = graphicHatch();
    return drawn && drawn->onHatch();
}

bool VLDGraphic::shadowIsOn() const {
    const Ref<const VLDShadow> drawn = graphicShadow();
    return drawn && drawn->shadowOn();
}

// The measuring tape

std::int32_t VLDGraphic::defaultPrepareEditingCursorTapePoint(Point, TapeMarkInfo* markInfo) const {
    if (markInfo)
        markInfo->fill(0);
    return kTapeCursorStatePlain;
}
