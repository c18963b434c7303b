/*
 * Draws a rounded outline around the text box with a tip on one side, and lets a knob change the
 * corner radius. The radius is also the distance by which the outline stands off hiddenBounds(),
 * so a drag that reaches resizeRadiusKnobByVector() changes both. Hit tests and drags work with
 * turned points, while drawing turns the context and uses unturned ones. Hits and drags that do
 * not concern the radius knob go on to VLDTextBubble.
 */
#include "text/VLDRoundedTextBubble.h"
#include "text/VLDTextAreaTurn.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicController.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;

namespace {

// A growing radius moves its handle up and to the right.
constexpr double kRadiusDragDirection = 7 * std::numbers::pi / 4;

} // namespace

std::string VLDRoundedTextBubble::typeNameForMenu() {
    return localizedAppString("Rounded Text Bubble");
}

platform::Ref<VLDGraphic> VLDRoundedTextBubble::makeGraphicOfSameClass() const {
    return platform::make<VLDRoundedTextBubble>();
}

double VLDRoundedTextBubble::adjustRadius(double radius, const Rect& rect) {
    // A 100 by 40 box allows at most 20, so a radius of 30 becomes 20 and one of 12 stays.
    return std::min(radius, std::min(rect.size.width, rect.size.height) / 2);
}

Point VLDRoundedTextBubble::baseHandlePoint() const {
    const Rect b = hiddenBounds();
    const double r = radiusTextBubble();
    // A 100 by 40 box at (0, 0) with radius 10 grows to 120 by 60 from (-10, -10); a tip halfway
    // down the right edge then has its base at (110, 20).
    const double x = b.origin.x - r, y = b.origin.y - r, w = b.size.width + 2 * r, h = b.size.height + 2 * r;
    switch (edgeForTip()) {
    case kEdgeLeft:
        return {x, y + positionDownFractTip() * h};
    case kEdgeTop:
        return {x + positionAcrossFractTip() * w, y};
    case kEdgeRight:
        return {x + w, y + positionDownFractTip() * h};
    case kEdgeBottom:
        return {x + positionAcrossFractTip() * w, y + h};
    default:
        return b.origin;
    }
}

void VLDRoundedTextBubble::buildTextBubblePath(platform::BezierPath& path) const {
    const Rect b = hiddenBounds();
    // The limited radius sets both the growth of the box and the size of its corners.
    const double r = adjustRadius(radiusTextBubble(), b);
    const double X = b.origin.x - r, Y = b.origin.y - r, W = b.size.width + 2 * r, H = b.size.height + 2 * r;
    const unsigned edge = edgeForTip();
    Point center;
    switch (edge) {
    case kEdgeLeft:
        center = {X, Y + positionDownFractTip() * H};
        break;
    case kEdgeTop:
        center = {X + positionAcrossFractTip() * W, Y};
        break;
    case kEdgeRight:
        center = {X + W, Y + positionDownFractTip() * H};
        break;
    default:
        center = {X + positionAcrossFractTip() * W, Y + H};
        break;
    }
    const TextBubbleTipShape tip = boxTipShape(center);
    // Called for each side in drawing order but acts on just the tip's side, which puts the tip
    // between the right two corners.
    const auto tipOn = [&](unsigned side) {
        if (edge != side)
            return;
        path.lineTo(tip.first);
        appendTextBubbleTip(path, tip);
    };
    path.moveTo({X + r, Y});
    // An edge value beyond the four sides leaves nothing but the start point in the path.
    if (edge > kEdgeBottom)
        return;
    // Clockwise on screen; each corner one curve with its controls half the radius from the corner.
    tipOn(kEdgeTop);
    path.lineTo({X + W - r, Y});
    path.curveTo({X + W, Y + r}, {X + W - r / 2, Y}, {X + W, Y + r / 2});
    tipOn(kEdgeRight);
    path.lineTo({X + W, Y + H - r});
    path.curveTo({X + W - r, Y + H}, {X + W, Y + H - r / 2}, {X + W - r / 2, Y + H});
    tipOn(kEdgeBottom);
    path.lineTo({X + r, Y + H});
    path.curveTo({X, Y + H - r}, {X + r / 2, Y + H}, {X, Y + H - r / 2});
    tipOn(kEdgeLeft);
    path.lineTo({X, Y + r});
    path.curveTo({X + r, Y}, {X, Y + r / 2}, {X + r / 2, Y});
    path.closePath();
}

std::int64_t VLDRoundedTextBubble::textBoxKnobUnderPoint(Point point) const {
    // Tested before the inherited knobs, so the radius knob wins where hit rectangles overlap.
    if (platform::pointInRect(point, handleHitRectAtPoint(turned(radiusHandlePoint()))))
        return kKnobRadius;
    return VLDTextBubble::textBoxKnobUnderPoint(point);
}

std::int64_t VLDRoundedTextBubble::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                      std::uint64_t modifierFlags) {
    if (knob != kKnobRadius || !vector)
        return VLDTextBubble::resizeByMovingKnob(knob, vector, modifierFlags);
    resizeRadiusKnobByVector(vector, modifierFlags);
    return kKnobRadius;
}

void VLDRoundedTextBubble::resizeRadiusKnobByVector(Point* vector, std::uint64_t) {
    // Kept to report back through vector how far the handle really moved, which differs from the
    // drag when, for instance, the radius stops at 0.
    const Point before = turned(radiusHandlePoint());
    const double direction = normalizedAngle(rotateRadiansText() + kRadiusDragDirection);
    const double gamma = normalizedAngleDifference(direction, angleOfVector(vector->x, vector->y));
    // Only the part of the drag along the handle's direction counts: 10 units at 60 degrees to it
    // add 10 * cos 60 = 5, and 10 units straight against it take 10 away.
    const double radius = radiusTextBubble() + platform::length(*vector) * std::cos(gamma);
    setRadiusTextBubble(radius < 0 ? 0 : adjustRadius(radius, hiddenBounds()));
    tipChanged();
    *vector = turned(radiusHandlePoint()) - before;
    inspectTxtBubbleIndex(kInspectRadius);
}

bool VLDRoundedTextBubble::editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes,
                                    VLDNode* conflict) const {
    if (knob == tipEdgeCenterKnob())
        return false;
    return VLDTextArea::editKnob(knob, nodes, conflict);
}

void VLDRoundedTextBubble::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDTextBubble::drawHandlesInView(context);
    const GraphicController* controller = graphicController();
    const bool main = !controller || controller->windowIsMain();
    // The base class has drawn its handles before this turn; the pop below must match it, or later
    // drawing in this context would stay turned.
    VLDTextAreaTurn(*this).pushRotateTransform(context);
    context.fillPath(*coreTextBoxPath(), *editingBoxColor(kBoxTintAlpha));
    drawHandleAtPoint(context, radiusHandlePoint(), *handleThemeColor(kUIColorControlHandle, main));
    VLDTextAreaTurn(*this).popRotateTransform(context);
}
