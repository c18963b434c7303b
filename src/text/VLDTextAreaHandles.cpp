/*
 * Computes the shape, size and place of a text area's stretch arrows and link handles, draws them
 * and finds which lies under a point. Drawing and hit testing build their outlines through the
 * same two methods, stretchHandlePathAtPoint and drawLinkHandleAtPoint, so a change to either
 * moves both together. The outlines already carry the box's turn and are drawn straight in canvas
 * coordinates. Positions come from the area's rotatedPointForKnob, which in turn asks
 * stretchHandleSize and linkHandleSideLength, so those two must never ask for a knob's position or
 * the calls would not end.
 */
#include "text/VLDTextAreaHandles.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicHooks.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaTurn.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// The stretch arrow in half handle widths: heads 1 long and 2.5 wide, a shaft 1.04 long and 1.1 wide.
constexpr Point kStretchArrow[] = {{0, 0},    {1, -1.25},   {1, -0.55},   {2.04, -0.55}, {2.04, -1.25},
                                   {3.04, 0}, {2.04, 1.25}, {2.04, 0.55}, {1, 0.55},     {1, 1.25}};
// These two are the extent of the vertex table above, 3.04 from tip to tip and 1.25 to each side,
// and must change with it, since the knob positions are worked out from them.
constexpr double kStretchArrowLength = 3.04;
constexpr double kStretchArrowWidth = 2.5;
// Link handles: side and stroke width in half handle widths.
constexpr double kLinkHandleSide = 2.4;
constexpr double kLinkHandleLineWidth = 0.4;
// The rotation knob's arc spans a third less than the direction to the box's right edge three quarters
// down, at most 15 degrees each way, and needs a box at least this many half handle widths high (twice
// the factor).
constexpr double kArcSpanDivisor = 1.5;
constexpr double kLargestArcSpan = 15;
constexpr double kArcLowestRise = 2;

// Each stretch arrow points along the box's angle plus its pitch.
double stretchPitch(std::int64_t knob) {
    if (knob == VLDTextAreaHandles::kKnobStretchY)
        return std::numbers::pi / 2;
    if (knob == VLDTextAreaHandles::kKnobStretchCorner)
        return std::numbers::pi / 4;
    return 0;
}

Rect outlineBounds(const BezierPath& path) {
    return path.isEmpty() ? Rect{} : path.bounds();
}

} // namespace

// The size of the arrow lying along the x axis, before any pitch or turn: with a half handle width
// of 4 it is 12.16 by 10.
Size VLDTextAreaHandles::stretchHandleSize() const {
    const double hw = area.graphicHalfHandleWidth();
    return {kStretchArrowLength * hw, kStretchArrowWidth * hw};
}

double VLDTextAreaHandles::linkHandleSideLength() const {
    return kLinkHandleSide * area.graphicHalfHandleWidth();
}

double VLDTextAreaHandles::angleHandlePointDistance() const {
    return kRotateKnobShare * area.hiddenBounds().size.width;
}

// The angle is that of the unturned box. With the centre in the middle of the box its tangent is h
// / (2w), so at the knob's distance of 0.4w the rise is 0.2h, and the arc shows once that reaches
// two half handle widths. A 200 by 100 box gives about 14 degrees, divided to a span of 9.4; a 100
// by 100 box gives 26.6, divided to 17.7 and cut to 15.
double VLDTextAreaHandles::angleHandleSpanDegrees() const {
    const Rect box = area.hiddenBounds();
    const double angle =
        angleFromPointToPoint(VLDTextAreaTurn(area).centerTextArea(),
                              {box.origin.x + box.size.width, box.origin.y + 0.75 * box.size.height});
    if (std::tan(angle) * angleHandlePointDistance() < kArcLowestRise * area.graphicHalfHandleWidth())
        return 0;
    return std::min(kLargestArcSpan, std::fabs(angle * 180 / std::numbers::pi / kArcSpanDivisor));
}

Point VLDTextAreaHandles::rotateTextKnobPoint() const {
    return area.rotatedPointForKnob(VLDTextAreaHandles::kKnobRotate);
}

// The arrow is built with one tip at zero, so point is where that tip lands and the rest extends
// from there in the direction of the pitch. Callers get a new path each time.
Ref<BezierPath> VLDTextAreaHandles::stretchHandlePathAtPoint(Point point, double pitch) const {
    const double hw = area.graphicHalfHandleWidth();
    const Ref<BezierPath> arrow = BezierPath::path();
    arrow->reserve(static_cast<int>(std::size(kStretchArrow)) + 2);
    bool first = true;
    for (const Point& vertex : kStretchArrow) {
        const Point scaled{vertex.x * hw, vertex.y * hw};
        if (first)
            arrow->moveTo(scaled);
        else
            arrow->lineTo(scaled);
        first = false;
    }
    arrow->closePath();
    // The turn has to come before the move: the other way round, the arrow would swing about the
    // canvas origin and leave point.
    AffineTransform place = AffineTransform::rotationByRadians(area.rotation + pitch);
    place.appendTransform(AffineTransform::translation(point.x, point.y));
    arrow->transformUsing(place);
    return arrow;
}

// This is the upright rect round the turned arrow, so on a slanting arrow it also takes in the
// empty corners beside the shaft.
Rect VLDTextAreaHandles::stretchHandleRect(std::int64_t knob) const {
    return outlineBounds(*stretchHandlePathAtPoint(area.rotatedPointForKnob(knob), stretchPitch(knob)));
}

// Asked by both drawing and hit testing, so a corner arrow that is not drawn cannot be grabbed
// either. On an unturned box with a half handle width of 4, the corner arrow clears the right one
// from about 79 high and the lower one from about 110 wide.
bool VLDTextAreaHandles::roomForCornerStretch() const {
    const Rect corner = stretchHandleRect(VLDTextAreaHandles::kKnobStretchCorner);
    return !platform::intersectsRect(corner, stretchHandleRect(VLDTextAreaHandles::kKnobStretchX)) &&
           !platform::intersectsRect(corner, stretchHandleRect(VLDTextAreaHandles::kKnobStretchY));
}

// context and rect are independent: with a null context nothing is painted and the call only
// measures, which is how hit testing and the selected bounds get the same shape as the one drawn.
void VLDTextAreaHandles::drawLinkHandleAtPoint(std::int64_t knob, Point point, double pitch,
                                               GraphicsContext* context, Rect* rect) const {
    const double hw = area.graphicHalfHandleWidth();
    const double side = linkHandleSideLength();
    const double lineWidth = kLinkHandleLineWidth * hw;
    // Moving point to zero, turning and moving back turns the handle about point itself, so a
    // pitch of pi flips the out link to face the other way in place.
    AffineTransform turn = AffineTransform::translation(-point.x, -point.y);
    turn.appendTransform(AffineTransform::rotationByRadians(area.rotation + pitch));
    turn.appendTransform(AffineTransform::translation(point.x, point.y));
    // Shifting the bracket outward by its stroke width keeps its open ends that far from the box's
    // edge; after the out link's half turn the shift is outward there too.
    const double x0 = point.x - lineWidth;
    const double y = point.y;
    const Ref<BezierPath> bracket = BezierPath::path();
    bracket->moveTo({x0 + side, y - side / 2});
    bracket->lineTo({x0, y - side / 2});
    bracket->lineTo({x0, y + side / 2});
    bracket->lineTo({x0 + side, y + side / 2});
    bracket->transformUsing(turn);
    bracket->setLineWidth(lineWidth);
    bracket->setLineCapStyle(platform::LineCapStyle::butt);
    bracket->setLineJoinStyle(platform::LineJoinStyle::miter);
    // The in link's triangle points into the open side (text comes in), the out link's out of it.
    const Ref<BezierPath> triangle = BezierPath::path();
    if (knob == VLDTextAreaHandles::kKnobInLink) {
        triangle->moveTo({x0 + side, y});
        triangle->lineTo({x0, y + side / 2});
        triangle->lineTo({x0, y - side / 2});
    } else {
        triangle->moveTo({x0, y});
        triangle->lineTo({x0 + side, y + side / 2});
        triangle->lineTo({x0 + side, y - side / 2});
    }
    triangle->closePath();
    triangle->transformUsing(turn);
    if (context) {
        const Ref<const platform::Color> color = handleThemeColor(kUIColorTextLink, drawnInMainWindow());
        context->strokePath(*bracket, *color);
        context->fillPath(*triangle, *color);
    }
    // A stroke spills over its path while the triangle is only filled, so just the bracket's
    // bounds are widened.
    if (rect)
        *rect = platform::unionRect(platform::insetRect(outlineBounds(*bracket), -lineWidth, -lineWidth),
                                    outlineBounds(*triangle));
}

// The first match wins, so where rects overlap the right and lower arrows go before the corner
// arrow, and all of them before the link handles. The rotation knob is not looked for here;
// rotateKnobUnderPoint does that.
std::int64_t VLDTextAreaHandles::handleUnderPoint(Point point) const {
    for (const std::int64_t knob : {VLDTextAreaHandles::kKnobStretchX, VLDTextAreaHandles::kKnobStretchY})
        if (platform::pointInRect(point, stretchHandleRect(knob)))
            return knob;
    if (roomForCornerStretch() &&
        platform::pointInRect(point, stretchHandleRect(VLDTextAreaHandles::kKnobStretchCorner)))
        return VLDTextAreaHandles::kKnobStretchCorner;
    if (area.allowLink) {
        Rect handle;
        drawLinkHandleAtPoint(VLDTextAreaHandles::kKnobOutLink,
                              area.rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink), std::numbers::pi,
                              nullptr, &handle);
        if (platform::pointInRect(point, handle))
            return VLDTextAreaHandles::kKnobOutLink;
        drawLinkHandleAtPoint(VLDTextAreaHandles::kKnobInLink,
                              area.rotatedPointForKnob(VLDTextAreaHandles::kKnobInLink), 0, nullptr, &handle);
        if (platform::pointInRect(point, handle))
            return VLDTextAreaHandles::kKnobInLink;
    }
    return kNoKnob;
}

// Only the knob's own square answers; the arc through it cannot be grabbed.
std::int64_t VLDTextAreaHandles::rotateKnobUnderPoint(Point point) const {
    return platform::pointInRect(point, area.handleHitRectAtPoint(rotateTextKnobPoint()))
               ? VLDTextAreaHandles::kKnobRotate
               : kNoKnob;
}

// Call this without the box's rotation pushed on the context: the paths are already turned and
// would be turned twice.
void VLDTextAreaHandles::drawStretchHandlesInView(GraphicsContext& context) const {
    const Ref<const platform::Color> color = handleThemeColor(kUIColorTextStretch, drawnInMainWindow());
    for (const std::int64_t knob : {VLDTextAreaHandles::kKnobStretchX, VLDTextAreaHandles::kKnobStretchY})
        context.fillPath(*stretchHandlePathAtPoint(area.rotatedPointForKnob(knob), stretchPitch(knob)),
                         *color);
    if (roomForCornerStretch())
        context.fillPath(
            *stretchHandlePathAtPoint(area.rotatedPointForKnob(VLDTextAreaHandles::kKnobStretchCorner),
                                      stretchPitch(VLDTextAreaHandles::kKnobStretchCorner)),
            *color);
}

void VLDTextAreaHandles::drawLinkHandlesInView(GraphicsContext& context) const {
    if (!area.allowLink)
        return;
    // The pitches, 0 for the in link and pi for the out link, must match those in handleUnderPoint
    // and in the area's selected bounds, or the handle would be drawn away from where it is hit
    // and redrawn.
    drawLinkHandleAtPoint(VLDTextAreaHandles::kKnobInLink,
                          area.rotatedPointForKnob(VLDTextAreaHandles::kKnobInLink), 0, &context, nullptr);
    drawLinkHandleAtPoint(VLDTextAreaHandles::kKnobOutLink,
                          area.rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink), std::numbers::pi,
                          &context, nullptr);
}

bool VLDTextAreaHandles::drawnInMainWindow() const {
    const GraphicController* controller = area.graphicController();
    return !controller || controller->windowIsMain();
}
