// The bubble's handles: where they lie, which one a click or a rubber band finds, how dragging each
// changes the tip, and how they are drawn; with the bounds and hit test that take them into account.

#include "text/VLDTextAreaTurn.h"
#include "text/VLDTextBubble.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezArcs.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicController.h"
#include "model/GraphicDetailsDrawer.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicShadowCasting.h"
#include "text/VLDTextAreaHandles.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The bend arc spans this many degrees, centred on the bend handle.
constexpr double kBendArcHalfSpan = 22.5;
// Line width of the bend arc, in half handle widths.
constexpr double kBendArcLineWidth = 0.6;
// Extra margin around the drawn bubble, for antialiasing.
constexpr double kBoundsMargin = 1;
// Bubble handles near the bend arc need a little less room than box handles.
constexpr double kArcHandleShare = 0.8;
// Shift puts the base on eighths of its edge.
constexpr double kEighths = 8;

// The half size reaches out from the centre on each side, so half 4 at (10, 10) gives the
// rectangle from (6, 6) to (14, 14).
Rect squareAround(Point center, double half) {
    return platform::makeRect(center.x - half, center.y - half, 2 * half, 2 * half);
}

bool held(std::uint64_t flags, platform::ModifierFlags key) {
    return (flags & key) != 0;
}

} // namespace

// ---- Where the handles are

std::int64_t VLDTextBubble::textBoxKnobUnderPoint(Point point) const {
    // The first handle hit wins, so where handles overlap the tip beats the base width, then the
    // base, then the bend, and each of these beats the text area's own knobs. The handle points
    // come from the unturned box, so each is turned before it is compared with the point.
    const struct {
        std::int64_t knob;
        Point at;
    } tries[] = {{kKnobTip, tipHandlePoint()},
                 {kKnobTipBaseWidth, baseWidthHandlePoint()},
                 {kKnobTipBase, baseHandlePoint()},
                 {kKnobBend, bendHandlePoint()}};
    for (const auto& entry : tries)
        if (platform::pointInRect(point, handleHitRectAtPoint(turned(entry.at))))
            return entry.knob;
    return VLDTextArea::textBoxKnobUnderPoint(point);
}

// Gives a knob's place in the drawing, with the text's rotation applied. pointForKnob forwards
// here and selectNodes tests these points, so a new bubble knob needs a case here. The dragged
// form of the base knob shares the base's place, so tracking can go on under either number.
Point VLDTextBubble::cursorPointForKnob(std::int64_t knob) const {
    switch (knob) {
    case kKnobTipBaseWidth:
        return turned(baseWidthHandlePoint());
    case kKnobTip:
        return turned(tipHandlePoint());
    case kKnobTipBase:
    case kKnobTipBaseDragged:
        return turned(baseHandlePoint());
    case kKnobBend:
        return turned(bendHandlePoint());
    case kKnobRadius:
        return turned(radiusHandlePoint());
    default:
        return VLDTextArea::cursorPointForKnob(knob);
    }
}

// Adds at most one node for this bubble: it stops if the list already holds one with this
// graphic's tag, and otherwise after the first knob found in the rectangle.
void VLDTextBubble::selectNodes(std::vector<VLDNode>* nodes, const Rect& rect) {
    if (!nodes)
        return;
    for (const VLDNode& node : *nodes)
        if (node.graphicTagNode == graphicTag())
            return;
    // The rotation knob is tried before all the others, so a rubber band that covers the whole
    // bubble picks rotation.
    if (platform::pointInRect(VLDTextArea::cursorPointForKnob(VLDTextAreaHandles::kKnobRotate), rect)) {
        nodes->push_back({graphicTag(), VLDTextAreaHandles::kKnobRotate});
        return;
    }
    // The right-centre knob is left out: it would take the rubber band from the tip on the right.
    const std::int64_t order[] = {kKnobTip,    kKnobTipBaseWidth, kKnobTipBase,       kKnobBend,
                                  kKnobTopLeft, kKnobTopRight,    kKnobBottomLeft,    kKnobBottomRight,
                                  kKnobTopCenter, kKnobBottomCenter, kKnobLeftCenter};
    for (const std::int64_t knob : order)
        if (platform::pointInRect(cursorPointForKnob(knob), rect)) {
            nodes->push_back({graphicTag(), knob});
            return;
        }
}

// The base handle lies on this same edge and can land on its centre, so drawBubbleHandles uses
// this answer to leave that box knob out.
std::int64_t VLDTextBubble::tipEdgeCenterKnob() const {
    switch (edgeForTip()) {
    case kEdgeLeft:
        return kKnobLeftCenter;
    case kEdgeTop:
        return kKnobTopCenter;
    case kEdgeRight:
        return kKnobRightCenter;
    case kEdgeBottom:
        return kKnobBottomCenter;
    default:
        return kNoKnob;
    }
}

// ---- Dragging

std::int64_t VLDTextBubble::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    // A null vector becomes a zero step held in a local, so the knob methods can read and write
    // through the pointer without testing it.
    Point ignored;
    Point* step = vector ? vector : &ignored;
    switch (knob) {
    case kKnobTip:
        resizeTipKnobByVector(step, modifierFlags);
        return kKnobTip;
    case kKnobTipBase:
    case kKnobTipBaseDragged:
        resizeBaseKnobByVector(step, modifierFlags);
        // The answer differs from the knob passed in at the start of a base drag.
        // requireReplaceForTrackingKnob is true for kKnobTipBase alone, so a caller that carries
        // on with the returned knob gets false from then on, while the case above still takes it.
        return kKnobTipBaseDragged;
    case kKnobBend:
        resizeBendKnobByVector(step, modifierFlags);
        return kKnobBend;
    case kKnobTipBaseWidth:
        resizeBaseWidthKnobByVector(step, modifierFlags);
        return kKnobTipBaseWidth;
    default:
        // The other knobs can change the box, and the outline is built from it, so the cached
        // outline is given up before the text area does the resize.
        invalidateBubblePath();
        return VLDTextArea::resizeByMovingKnob(knob, vector, modifierFlags);
    }
}

// Without a document or a grid pair the point comes back unchanged.
Point VLDTextBubble::snappedPoint(Point point) const {
    const GraphicDocument* document = graphicDocument();
    GraphicGridPair* grids = document ? document->gridPair() : nullptr;
    return grids ? grids->pointSnap(point, *this) : point;
}

std::int32_t VLDTextBubble::inspectedTxtBubbleIndex() const {
    const GraphicController* controller = graphicController();
    const GraphicDetailsDrawer* drawer = controller ? controller->graphicDetailsDrawer() : nullptr;
    return drawer && drawer->vldDrawerState() == kDrawerStateOpen ? drawer->inspectingTxtBubbleIndex() : 0;
}

void VLDTextBubble::inspectTxtBubbleIndex(std::int32_t code) const {
    const GraphicController* controller = graphicController();
    GraphicDetailsDrawer* drawer = controller ? controller->graphicDetailsDrawer() : nullptr;
    if (drawer && drawer->vldDrawerState() == kDrawerStateOpen)
        drawer->setInspectingTxtBubbleIndex(code);
}

// Without modifiers the drag sets both length and angle. Command keeps the length and sets the
// angle; Control alone keeps the angle and sets the length; with both held, Command decides. Shift
// snaps the angle whenever it is set.
void VLDTextBubble::resizeTipKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    loadBubbleTransform();
    const Point base = turned(baseHandlePoint());
    const Point before = turned(tipHandlePoint());
    const Point q = snappedPoint(before + *vector);
    const bool command = held(modifierFlags, platform::kCommandKeyFlag);
    const bool control = held(modifierFlags, platform::kControlKeyFlag);
    if (!command) {
        const double r = referenceLength();
        // The length is stored as a share of the reference length, so it scales with the box. In a
        // 100 by 50 box the reference is 75, and a tip dragged to 30 units from the base stores
        // 0.4. A degenerate box stores 0 instead of dividing by almost nothing.
        setLengthFractTip(r > kDegenerateLength ? distanceBetweenPoints(base, q) / r : 0);
    }
    // The stored angle is relative to the edge's outward normal. As both points are already
    // turned, the text's rotation has to be added to the normal, or a turned bubble would store
    // its own rotation in the tip angle.
    double a = normalizedAngleDifference(angleFromPointToPoint(base, q),
                                         normalizedAngle(rotateRadiansText() + edgeNormalAngle()));
    if (held(modifierFlags, platform::kShiftKeyFlag))
        a = snapAngleToStep(a, kAngleStepDegrees);
    if (!control || command)
        setAngleFromNormalDegreesTip(radiansToDegrees(a));
    // The setters are plain stores, so this call is what puts the outline and bounds out of date.
    // The vector is then rewritten with the distance the handle really moved, which differs from
    // the request after snapping or when a modifier holds a value.
    tipChanged();
    *vector = turned(tipHandlePoint()) - before;
    const std::int32_t shown = inspectedTxtBubbleIndex();
    // Such a drag can change both length and angle, so a drawer already showing either one is left
    // alone; otherwise it is switched to the length.
    if (shown != kInspectTipLength && shown != kInspectTipAngle)
        inspectTxtBubbleIndex(kInspectTipLength);
}

void VLDTextBubble::resizeBendKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    const Point base = turned(baseHandlePoint());
    const Point before = turned(bendHandlePoint());
    const Point q = before + *vector;
    // The bend is what remains of the direction from base to handle once the edge normal, with the
    // text's rotation, and the tip's own angle are taken off. Only the direction counts: the
    // distance dragged from the base changes nothing.
    double a = normalizedAngleDifference(
        normalizedAngleDifference(angleFromPointToPoint(base, q),
                                  normalizedAngle(rotateRadiansText() + edgeNormalAngle())),
        degreesToRadians(angleFromNormalDegreesTip()));
    if (held(modifierFlags, platform::kShiftKeyFlag))
        a = snapAngleToStep(a, kAngleStepDegrees);
    // The angle must be signed before it is clamped: a slight bend the other way is -10 and stays
    // -10, while the same angle written as 350 would end up at 60. The limit is itself a multiple
    // of the Shift step, so a snapped angle stays on a step after clamping.
    setAngleBendDegreesTip(std::clamp(signedDegreesFromRadians(a), -kMaxBendDegrees, kMaxBendDegrees));
    tipChanged();
    *vector = turned(bendHandlePoint()) - before;
    inspectTxtBubbleIndex(kInspectBend);
}

// The base lies on the box's border, so one of its two fractions is 0 or 1 and the other runs
// along the edge. While the result stays within 0 to 1 only the running fraction changes; beyond
// that the base moves onto the neighbouring edge.
void VLDTextBubble::moveBaseAlongEdge(double step, bool toEighths) {
    const bool upright = edgeForTip() == kEdgeLeft || edgeForTip() == kEdgeRight;
    double f = (upright ? positionDownFractTip() : positionAcrossFractTip()) + step;
    // Rounds down to an eighth: 0.3 gives 2.4, then 2, and so 0.25. This happens before the corner
    // test, so an overshoot is in eighths as well.
    if (toEighths)
        f = std::floor(kEighths * f) / kEighths;
    if (f >= 0 && f <= 1) {
        (upright ? tipValues.positionDownFractTip : tipValues.positionAcrossFractTip) = f;
    } else {
        // Round the corner: the overshoot becomes the distance from that corner along the next edge.
        const bool past = f > 1;
        // On the left edge 1.1 gives down 1 and across 0.1, just along the bottom edge. On the
        // right edge 1.1 gives down 1 and across 0.9, because there the corner is at the far end
        // of the bottom edge. The overshoot carries over as a fraction, not a length: 0.1 is 10
        // units on a 100 wide edge but 5 on a 50 high one.
        switch (edgeForTip()) {
        case kEdgeLeft:
            setPositionDownFractTip(past ? 1 : 0);
            setPositionAcrossFractTip(past ? f - 1 : -f);
            break;
        case kEdgeTop:
            setPositionAcrossFractTip(past ? 1 : 0);
            setPositionDownFractTip(past ? f - 1 : -f);
            break;
        case kEdgeRight:
            setPositionDownFractTip(past ? 1 : 0);
            setPositionAcrossFractTip(past ? 2 - f : 1 + f);
            break;
        default:
            setPositionAcrossFractTip(past ? 1 : 0);
            setPositionDownFractTip(past ? 2 - f : 1 + f);
            break;
        }
    }
    // A step longer than a whole edge still leaves the base on the box.
    setPositionAcrossFractTip(std::clamp(positionAcrossFractTip(), 0.0, 1.0));
    setPositionDownFractTip(std::clamp(positionDownFractTip(), 0.0, 1.0));
    // Must come after both fractions are final, since the edge is worked out from them. A base
    // that lands exactly on a corner goes to the top or bottom edge, so the next step runs across
    // and not down.
    updateEdgeForTip();
}

void VLDTextBubble::resizeBaseKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    const Point before = turned(baseHandlePoint());
    const Rect box = hiddenBounds();
    const bool upright = edgeForTip() == kEdgeLeft || edgeForTip() == kEdgeRight;
    // This is the direction in which the edge's fraction grows: across for the top and bottom, a
    // quarter turn further for the sides, both turned with the text.
    const double running = upright ? normalizedAngle(rotateRadiansText() + std::numbers::pi / 2) : rotateRadiansText();
    const double edgeLength = upright ? box.size.height : box.size.width;
    // Along a degenerate edge the base stays where it is.
    if (edgeLength > kDegenerateLength) {
        // Only the part of the drag that runs along the edge counts. On an unturned 100 wide top
        // edge a drag of (10, 5) has length 11.18, its projection is 10, and the step is 0.1.
        const double gamma = normalizedAngleDifference(running, angleOfVector(vector->x, vector->y));
        moveBaseAlongEdge(platform::length(*vector) * std::cos(gamma) / edgeLength,
                          held(modifierFlags, platform::kShiftKeyFlag));
    }
    tipChanged();
    *vector = turned(baseHandlePoint()) - before;
    // Read after the move, because the base may have rounded a corner and now be placed by the
    // other fraction.
    const bool acrossNow = edgeForTip() == kEdgeTop || edgeForTip() == kEdgeBottom;
    inspectTxtBubbleIndex(acrossNow ? kInspectAcross : kInspectDown);
}

void VLDTextBubble::resizeBaseWidthKnobByVector(Point* vector, std::uint64_t) {
    const Point before = turned(baseWidthHandlePoint());
    const Rect box = hiddenBounds();
    // The direction in which the base widens runs clockwise round the box: right along the top,
    // down the right side, left along the bottom and up the left side. The top edge uses these
    // starting values.
    double direction = rotateRadiansText();
    double edgeLength = box.size.width;
    switch (edgeForTip()) {
    case kEdgeLeft:
        direction = normalizedAngle(rotateRadiansText() + 3 * std::numbers::pi / 2);
        edgeLength = box.size.height;
        break;
    case kEdgeRight:
        direction = normalizedAngle(rotateRadiansText() + std::numbers::pi / 2);
        edgeLength = box.size.height;
        break;
    case kEdgeBottom:
        direction = normalizedAngle(rotateRadiansText() + std::numbers::pi);
        break;
    default:
        break;
    }
    const double r = referenceLength();
    // On a degenerate box the base width stays as it is.
    if (r > kDegenerateLength) {
        // The reference length is half of width plus height, so this limit keeps the base to half
        // its edge. For the top of a 100 by 50 box it is 100 / 150, about 0.667, and times the
        // reference of 75 that is 50 units.
        const double upper = edgeLength / (box.size.width + box.size.height);
        const double gamma = normalizedAngleDifference(direction, angleOfVector(vector->x, vector->y));
        const double step = platform::length(*vector) * std::cos(gamma) / r;
        // The knob sits at one end of the base while the centre stays put, so moving it by some
        // distance widens the base by twice that. Dragging inwards past the centre stops at width
        // 0.
        setBaseWidthFractTip(std::min(upper, std::max(0.0, baseWidthFractTip() + 2 * step)));
    }
    tipChanged();
    *vector = turned(baseWidthHandlePoint()) - before;
    inspectTxtBubbleIndex(kInspectBaseWidth);
}

// ---- Bounds, hit test and rubber band

Ref<BezierPath> VLDTextBubble::bendHandleArcPath() const {
    // One path object is emptied and refilled on each call, so an arc kept from an earlier call
    // changes with the next one. It is in the unturned box; callers apply the rotation themselves.
    bendArc->removeAllPoints();
    const Point base = baseHandlePoint();
    const Point bend = bendHandlePoint();
    const double radius = distanceBetweenPoints(base, bend);
    const double delta = angleFromPointToPoint(base, bend);
    const double half = degreesToRadians(kBendArcHalfSpan);
    // The arc is centred on the base and passes through the bend handle, reaching 22.5 degrees to
    // either side of it, 45 in all.
    vldAppendBezierPathWithArcWithCenter(*bendArc, base, radius, radiansToDegrees(normalizedAngle(delta + half)),
                                         radiansToDegrees(normalizedAngle(delta + half - 2 * half)), true);
    bendArc->setLineWidth(kBendArcLineWidth * graphicHalfHandleWidth());
    return bendArc;
}

Rect VLDTextBubble::generateVisibleBounds() const {
    Rect r = coreTextBubbleRect();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    if (style && style->drawsLine()) {
        const double m = graphicMinLineWidth(*this);
        const Ref<BezierPath> outline = textBoxPath();
        style->applyStyleToBezier(*outline, m);
        // A stroke lies half on each side of its path, so the rectangle grows by half the width,
        // and a line thinner than the minimum counts as the minimum: width 4 with a minimum of 1
        // adds 2.
        const double grow = std::max(m, style->lineWidth()) / 2;
        r = unionRectAllowingEmpty(platform::insetRect(r, -grow, -grow),
                                             strokeBoundsWithGraphicStyle(*outline, *style));
    }
    // The stroke is added before the rotation so that it turns with the bubble; the antialiasing
    // margin comes after it, so it stays one unit in the drawing. Angles within the threshold skip
    // the turn.
    if (std::fabs(rotateRadiansText()) > VLDTextAreaTurn::kTurnedAngle)
        r = VLDTextAreaTurn(*this).spinBoundsWithRect(r);
    r = platform::insetRect(r, -kBoundsMargin, -kBoundsMargin);
    cacheVisibleBounds(r);
    return r;
}

Rect VLDTextBubble::generateSelectedBounds() const {
    const GraphicController* controller = graphicController();
    // Without a controller the handles count as having no size, and only the line and the margins
    // widen the bounds.
    double h = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    const Rect r = coreTextBubbleRect();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double v = style && style->drawsLine() ? style->lineWidth() / 2 : 1;
    Rect s = platform::unionRect(platform::insetRect(r, -h, -h), platform::insetRect(r, -v, -v));
    if (std::fabs(rotateRadiansText()) > VLDTextAreaTurn::kTurnedAngle)
        s = VLDTextAreaTurn(*this).spinBoundsWithRect(s);
    s = platform::insetRect(s, -kBoundsMargin, -kBoundsMargin);
    const Ref<BezierPath> arc = bendHandleArcPath();
    if (!arc->isEmpty()) {
        // The reduced value also serves the four handle squares below. With h 5 and v 1 the arc's
        // bounds grow by 4 and each square reaches 5 from its handle.
        h *= kArcHandleShare;
        Rect arcBounds = arc->bounds();
        if (std::fabs(rotateRadiansText()) > VLDTextAreaTurn::kTurnedAngle)
            arcBounds = VLDTextAreaTurn(*this).spinBoundsWithRect(arcBounds);
        s = platform::unionRect(s, platform::insetRect(arcBounds, -h, -h));
    }
    loadBubbleTransform();
    // The tip's handles can lie far outside the box, so each is turned on its own and joined in;
    // the spun box alone would not cover them.
    for (const Point p : {tipHandlePoint(), bendHandlePoint(), baseWidthHandlePoint(), baseHandlePoint()})
        s = platform::unionRect(s, squareAround(turned(p), v + h));
    cacheSelectedBounds(s);
    return s;
}

bool VLDTextBubble::graphicIsUnderPoint(Point point) const {
    if (!platform::pointInRect(point, selectionBounds()))
        return false;
    // Knobs count only while the bubble is selected, and are asked before the outline because
    // handles can lie outside it.
    if (selected() && knobUnderPoint(point) != kNoKnob)
        return true;
    const Ref<BezierPath> outline = textBoxPath();
    if (vldPathContainsPoint(*outline, point))
        return true;
    // A scratch segment, made on first use and kept, so repeated hit tests don't allocate a new
    // one.
    if (!tmpBezSeg)
        tmpBezSeg = platform::make<VLDBezSegment>();
    const GraphicController* controller = graphicController();
    const double reach = controller ? controller->graphicHitDistance() : 0;
    // The comparison is strict, so without a controller the reach of 0 matches nothing here and
    // only the containment test above can find the bubble.
    return minimumDistanceToPoint(*outline, point, *tmpBezSeg) < reach;
}

void VLDTextBubble::generateBezPathForRubberbandSelect() const {
    // A reference to the cache slot itself, so assigning to it stores the result. An outline of
    // one element or none leaves null there.
    Ref<BezierPath>& band = rubberBandPathCache();
    const Ref<BezierPath> outline = textBoxPath();
    if (outline->elementCount() <= 1) {
        band = nullptr;
        return;
    }
    band = outline->flattenedPath();
    band->transformUsing(loadBubbleTransform());
}

// ---- Drawing the handles

Ref<const platform::Color> VLDTextBubble::editingBoxColor(double alpha) {
    return platform::Color::calibratedRGB(0.3529, 0.3529, 0.3137, alpha);
}

void VLDTextBubble::drawBubbleHandles(platform::GraphicsContext& context, const HandleChoice& shown) const {
    const GraphicController* controller = graphicController();
    const bool main = !controller || controller->windowIsMain();
    if (shown.strokeOutline) {
        // Works on a copy, since setting the line width on the cached outline would change it for
        // its other users.
        const Ref<BezierPath> outline = textBoxPath()->copy();
        outline->setLineWidth(textChain().editingBoxLineWidth() / 2);
        context.strokePath(*outline, *editingBoxColor());
    }
    const Ref<const platform::Color> handleColor = graphicHandleColor();
    // With all box knobs wanted nothing is skipped. Otherwise the centre on the tip's edge is left
    // out, and if no such edge is known none of the four centres is drawn.
    const std::int64_t skipped = shown.allBoxKnobs ? kNoKnob : tipEdgeCenterKnob();
    for (const std::int64_t knob : {kKnobTopLeft, kKnobTopRight, kKnobBottomLeft, kKnobBottomRight})
        drawHandleAtPoint(context, graphicPointForKnob(knob), *handleColor);
    if (shown.allBoxKnobs || skipped != kNoKnob)
        for (const std::int64_t knob : {kKnobTopCenter, kKnobRightCenter, kKnobBottomCenter, kKnobLeftCenter})
            if (knob != skipped)
                drawHandleAtPoint(context, graphicPointForKnob(knob), *handleColor);
    const Ref<const platform::Color> controlColor = handleThemeColor(kUIColorControlHandle, main);
    drawHandleAtPoint(context, tipHandlePoint(), *handleColor);
    drawHandleAtPoint(context, baseHandlePoint(), shown.baseInControlColor ? *controlColor : *handleColor);
    drawHandleAtPoint(context, bendHandlePoint(), *handleColor);
    if (shown.drawBaseWidth)
        drawHandleAtPoint(context, baseWidthHandlePoint(), *controlColor);
    const Ref<BezierPath> arc = bendHandleArcPath();
    context.strokePath(*arc, *handleThemeColor(kUIColorTextRotateHandle, main));
    const Rect box = hiddenBounds();
    // The rotation handle goes straight to the right of the centre; the rotation already set on
    // the context carries it round to the text's angle.
    const Point c{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    drawHandleAtPoint(context, {c.x + VLDTextAreaHandles(*this).angleHandlePointDistance(), c.y},
                      *handleThemeColor(kUIColorTextRotateHandle, main));
}

void VLDTextBubble::drawHandlesInView(platform::GraphicsContext& context) const {
    // drawBubbleHandles works in unturned box coordinates, so it has to run between this push and
    // its matching pop. The stretch handles are drawn after the pop, without this rotation.
    VLDTextAreaTurn(*this).pushRotateTransform(context);
    drawBubbleHandles(context, {});
    VLDTextAreaTurn(*this).popRotateTransform(context);
    VLDTextAreaHandles(*this).drawStretchHandlesInView(context);
}
