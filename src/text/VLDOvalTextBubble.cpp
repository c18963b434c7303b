/*
 * Builds an oval through the corners of the text box, cuts a gap into it and closes the gap with
 * the tip. buildTextBubblePath lays out the master oval, removes the gap and caches the chord's
 * ends and the tip point; the handle methods read those caches, so they call textBoxPath first.
 * The drag methods turn a pointer movement into fractions of the perimeter or angles, call
 * tipChanged, and write back into the vector the movement the handle really made. Const methods
 * rebuild the mutable caches, so references to the segments see later rebuilds.
 */
#include "text/VLDOvalTextBubble.h"
#include "text/VLDTextAreaTurn.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/SegmentList.h"
#include "text/VLDTextAreaHandles.h"

#include "platform/BezierPath.h"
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

// Control arm of a quarter ellipse drawn with one cubic.
constexpr double kQuarterArm = 0.5522847498307936;
// A start within this of the centre's axes is taken as lying on them: no stretch.
constexpr double kOnAxis = 0.05;

// The ellipse inscribed in rect as four cubic quarters, starting at its upper left and running clockwise
// on screen (y grows downward), so that fractions of its perimeter follow the box's top, right, bottom
// and left edges in turn.
void appendOvalFromUpperLeft(BezierPath& path, const Rect& rect) {
    const double rx = rect.size.width / 2, ry = rect.size.height / 2;
    const Point c{rect.origin.x + rx, rect.origin.y + ry};
    const auto at = [&](double t) { return Point{c.x + rx * std::cos(t), c.y + ry * std::sin(t)}; };
    // The tangent at t, scaled to a control arm. It is added at a quarter's start and subtracted
    // at its end, so neighbouring quarters join smoothly.
    const auto arm = [&](double t) { return Point{-rx * std::sin(t) * kQuarterArm, ry * std::cos(t) * kQuarterArm}; };
    // 225 degrees is the upper left when y grows downward. In a box 200 by 100 at the origin the
    // start is about (29.3, 14.6).
    double t = 5 * std::numbers::pi / 4;
    path.moveTo(at(t));
    for (int quarter = 0; quarter < 4; ++quarter, t += std::numbers::pi / 2)
        path.curveTo(at(t + std::numbers::pi / 2), at(t) + arm(t), at(t + std::numbers::pi / 2) - arm(t + std::numbers::pi / 2));
    path.closePath();
}

double wrapFraction(double f) {
    // fmod keeps the sign of its input: -0.1 stays -0.1 and needs the added 1 to become 0.9, while
    // 1.25 gives 0.25 directly.
    f = std::fmod(f, 1.0);
    return f < 0 ? f + 1 : f;
}

} // namespace

VLDOvalTextBubble::VLDOvalTextBubble() : ovalPath(BezierPath::path()) {
    // baseFractionAround chooses its formula by the edge, so the edge must agree with the starting
    // fractions.
    updateEdgeForTip();
}

VLDOvalTextBubble::~VLDOvalTextBubble() = default;

std::string VLDOvalTextBubble::typeNameForMenu() {
    return localizedAppString("Oval Text Bubble");
}

Ref<VLDGraphic> VLDOvalTextBubble::makeGraphicOfSameClass() const {
    return platform::make<VLDOvalTextBubble>();
}

// Going clockwise, the bottom is crossed from right to left and the left side from bottom to top,
// so those two fractions are reversed. On the bottom edge, 0.25 across gives 0.5 + 0.75 / 4 =
// 0.6875.
double VLDOvalTextBubble::baseFractionAround() const {
    switch (edgeForTip()) {
    case kEdgeTop:
        return positionAcrossFractTip() / 4;
    case kEdgeRight:
        return 0.25 + positionDownFractTip() / 4;
    case kEdgeBottom:
        return 0.5 + (1 - positionAcrossFractTip()) / 4;
    case kEdgeLeft:
        return 0.75 + (1 - positionDownFractTip()) / 4;
    default:
        return 0;
    }
}

// The inverse of baseFractionAround: 0.6875 falls in the third quarter and gives 1 down and 4 *
// 0.0625 = 0.25 across. A value on a boundary goes to the later edge, so 0.25 starts the right
// side.
void VLDOvalTextBubble::setBaseFractionAround(double fraction) {
    const double a = wrapFraction(fraction);
    if (a < 0.25) {
        setPositionDownFractTip(0);
        setPositionAcrossFractTip(4 * a);
    } else if (a < 0.5) {
        setPositionAcrossFractTip(1);
        setPositionDownFractTip(4 * (a - 0.25));
    } else if (a < 0.75) {
        setPositionDownFractTip(1);
        setPositionAcrossFractTip(4 * (0.75 - a));
    } else {
        setPositionAcrossFractTip(0);
        setPositionDownFractTip(4 * (1 - a));
    }
    // Runs last, once both fractions have their new values.
    updateEdgeForTip();
}

const SegmentList& VLDOvalTextBubble::masterOvalPathSegsScale(double scale) const {
    const Rect r = hiddenBounds();
    const Point c{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    ovalPath->removeAllPoints();
    appendOvalFromUpperLeft(*ovalPath, r);
    const Point p0 = ovalPath->elementEndPoint(0);
    // A start off the axes stretches the ellipse until its start falls on a corner of the box.
    const double dx = 2 * std::fabs(p0.x - c.x), dy = 2 * std::fabs(p0.y - c.y);
    double sx = 1, sy = 1;
    // Also keeps a box with almost no width or height from causing a division by a near-zero
    // extent; then neither axis is stretched.
    if (dx > kOnAxis && dy > kOnAxis) {
        // For a width of 200 the start lies about 70.7 left of the centre, so dx is 141.4 and sx
        // about 1.414, which carries the start out to the box's left edge.
        sx = r.size.width / dx;
        sy = r.size.height / dy;
    }
    sx *= scale;
    sy *= scale;
    int first = 0;
    if (p0.x > c.x && p0.y < c.y)
        first = 3;
    else if (p0.x > c.x && p0.y > c.y)
        first = 1;
    else if (p0.x < c.x && p0.y > c.y)
        first = 2;
    // Moving the centre to the origin and back keeps it fixed; scaling alone would shift the oval
    // away from its box.
    platform::AffineTransform stretch = platform::AffineTransform::translation(-c.x, -c.y);
    stretch.appendTransform(platform::AffineTransform::scaling(sx, sy));
    stretch.appendTransform(platform::AffineTransform::translation(c.x, c.y));
    ovalPath->transformUsing(stretch);
    ovalSegs = VLDBezSegment::segmentsWithControlsForPath(ovalPath.get(), first);
    // The path is refilled from the segments so that the stroked oval and the measured one are the
    // same curve.
    ovalPath->removeAllPoints();
    for (const Ref<VLDBezSegment>& segment : ovalSegs)
        segment->appendToPath(*ovalPath);
    return ovalSegs;
}

// Sums the segments as they stand and builds nothing; use builtPerimeter when they may be out of
// date.
double VLDOvalTextBubble::perimeter() const {
    return totalLengthOfSegments(ovalSegs);
}

double VLDOvalTextBubble::builtPerimeter() const {
    textBoxPath();
    return perimeter();
}

// With a perimeter of 600 and a fraction of 0.2 the tip is 60 long. For an oval of almost no size
// the bare fraction is the length.
double VLDOvalTextBubble::tipLengthForPerimeter(double p) const {
    return p / 2 > kDegenerateLength ? lengthFractTip() * p / 2 : lengthFractTip();
}

double VLDOvalTextBubble::tipHeight() const {
    return tipLengthForPerimeter(builtPerimeter());
}

Point VLDOvalTextBubble::baseHandlePointLoadTangent(double* tangent) const {
    const double p = builtPerimeter();
    return pointAtLengthAlongSegments(ovalSegs, tangent, baseFractionAround() * p);
}

Point VLDOvalTextBubble::baseWidthHandlePointLoadTangent(double* tangent) const {
    const double p = builtPerimeter();
    // A quarter of the base width is also the half gap in buildTextBubblePath, so this handle sits
    // at the gap's clockwise end unless the least half gap applies.
    double g = baseFractionAround() + baseWidthFractTip() / 4;
    if (g >= 1)
        g -= 1;
    return pointAtLengthAlongSegments(ovalSegs, tangent, g * p);
}

// At the top of the oval the chord runs from right to left, at 180 degrees; 90 more gives 270,
// which points up on screen. Both ends must already be cached.
double VLDOvalTextBubble::chordNormal() const {
    return normalizedAngle(angleFromPointToPoint(tipBaseStart, tipBaseEnd) + std::numbers::pi / 2);
}

Point VLDOvalTextBubble::tipHandlePoint() const {
    textBoxPath();
    return tipPoint;
}

Point VLDOvalTextBubble::bendHandlePoint() const {
    // Comes first because it also brings the cached chord ends up to date, which the lines below
    // read.
    const double length = tipHeight();
    const Point m = (tipBaseStart + tipBaseEnd) * 0.5;
    const double phi = normalizedAngle(degreesToRadians(angleBendDegreesTip()) +
                                       normalizedAngle(degreesToRadians(angleFromNormalDegreesTip()) + chordNormal()));
    return {m.x + length / 2 * std::cos(phi), m.y + length / 2 * std::sin(phi)};
}

void VLDOvalTextBubble::appendTipAcrossGap(BezierPath& path, double length) const {
    // The oval's path stops at tipBaseEnd, so the tip starts there and runs back to tipBaseStart.
    TextBubbleTipShape tip;
    tip.first = tipBaseEnd;
    tip.second = tipBaseStart;
    tip.center = (tipBaseStart + tipBaseEnd) * 0.5;
    tip.baseWidth = distanceBetweenPoints(tipBaseStart, tipBaseEnd);
    tip.length = length;
    tip.direction = normalizedAngle(degreesToRadians(angleFromNormalDegreesTip()) + chordNormal());
    tip.bendRadians = degreesToRadians(angleBendDegreesTip());
    appendTextBubbleTip(path, tip);
    // The bend does not enter here: the tip point lies straight out from the chord's middle, and
    // bending leaves it in place.
    tipPoint = {tip.center.x + length * std::cos(tip.direction), tip.center.y + length * std::sin(tip.direction)};
}

void VLDOvalTextBubble::buildTextBubblePath(BezierPath& path) const {
    const double a = baseFractionAround();
    // Must precede perimeter, which measures the segments made here.
    masterOvalPathSegsScale(1.0);
    const double p = perimeter();
    // A base width below 0.04 would give a half gap under 0.01 and is held at that; a width of 0.3
    // opens 0.15 of the perimeter in all.
    const double q = std::max(kLeastHalfGap, baseWidthFractTip() * 0.25);
    double from = a - q, to = a + q;
    // A gap over the oval's start wraps: with a at 0.01 and q at 0.05, from becomes 0.96 and to is
    // 0.06, so from may be greater than to.
    if (from < 0)
        from += 1;
    if (to > 1)
        to -= 1;
    SegmentList kept;
    segmentsSkippingGap(ovalSegs, kept, from, to);
    for (const Ref<VLDBezSegment>& segment : kept)
        segment->appendToPath(path);
    // With no segment kept there are no ends to read, and the cached tip points keep their former
    // values.
    if (path.isEmpty())
        return;
    tipBaseStart = path.elementEndPoint(0);
    tipBaseEnd = path.currentPoint();
    appendTipAcrossGap(path, tipLengthForPerimeter(p));
    path.closePath();
}

// Shifts the built geometry instead of rebuilding it. All these caches have to move together, or
// the handles would part from the outline.
void VLDOvalTextBubble::translateBubbleCaches(Point vector) const {
    VLDTextBubble::translateBubbleCaches(vector);
    for (const Ref<VLDBezSegment>& segment : ovalSegs)
        segment->translateSegmentByVector(vector);
    ovalPath->transformUsing(platform::AffineTransform::translation(vector.x, vector.y));
    tipPoint += vector;
    tipBaseStart += vector;
    tipBaseEnd += vector;
}

// ---- Dragging: the base slides along the oval

void VLDOvalTextBubble::resizeTipKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    textBoxPath();
    masterOvalPathSegsScale(1.0);
    const double p = perimeter();
    const Point base = turned(baseHandlePoint());
    const Point before = turned(tipPoint);
    const Point q = snappedPoint(before + *vector);
    const bool command = (modifierFlags & platform::kCommandKeyFlag) != 0;
    const bool control = (modifierFlags & platform::kControlKeyFlag) != 0;
    // Command keeps the length and changes the angle alone; Control without Command keeps the
    // angle. With both held, Command wins. The division undoes tipLengthForPerimeter.
    if (!command)
        setLengthFractTip(p / 2 > kDegenerateLength ? distanceBetweenPoints(base, q) / (p / 2) : 0);
    // The drag is measured on the turned bubble, so the text's rotation is added to the normal
    // before the two angles are compared.
    double a = normalizedAngleDifference(angleFromPointToPoint(base, q),
                                         normalizedAngle(chordNormal() + rotateRadiansText()));
    if (modifierFlags & platform::kShiftKeyFlag)
        a = snapAngleToStep(a, kAngleStepDegrees);
    if (!control || command)
        setAngleFromNormalDegreesTip(radiansToDegrees(a));
    // The handle is read again after this, since snapping or a held key can make the tip move less
    // than the pointer.
    tipChanged();
    *vector = turned(tipHandlePoint()) - before;
    // An inspector already on the tip's length or angle is left there.
    const std::int32_t shown = inspectedTxtBubbleIndex();
    if (shown != kInspectTipLength && shown != kInspectTipAngle)
        inspectTxtBubbleIndex(kInspectTipLength);
}

void VLDOvalTextBubble::resizeBaseKnobByVector(Point* vector, std::uint64_t) {
    double tangent = 0;
    const Point before = turned(baseHandlePointLoadTangent(&tangent));
    const double p = perimeter();
    // Round an oval of no size the base has nowhere to go.
    if (p > kDegenerateLength) {
        // Only the part of the drag along the oval counts. With a perimeter of 400 and the base at
        // 0.25, a drag of 20 at 60 degrees to the tangent advances it by 10, to 110 / 400 = 0.275.
        const double gamma = normalizedAngleDifference(normalizedAngle(rotateRadiansText() + tangent),
                                                       angleOfVector(vector->x, vector->y));
        setBaseFractionAround((baseFractionAround() * p + platform::length(*vector) * std::cos(gamma)) / p);
    }
    tipChanged();
    *vector = turned(baseHandlePoint()) - before;
    const bool across = edgeForTip() == kEdgeTop || edgeForTip() == kEdgeBottom;
    inspectTxtBubbleIndex(across ? kInspectAcross : kInspectDown);
}

void VLDOvalTextBubble::resizeBaseWidthKnobByVector(Point* vector, std::uint64_t) {
    double tangent = 0;
    const Point before = turned(baseWidthHandlePointLoadTangent(&tangent));
    const double p = perimeter();
    if (p > kDegenerateLength) {
        const double gamma = normalizedAngleDifference(normalizedAngle(rotateRadiansText() + tangent),
                                                       angleOfVector(vector->x, vector->y));
        // The factor 4 undoes the quarter in the handle's place, so the handle keeps up with the
        // pointer: 10 along a perimeter of 400 adds 0.1 to the width.
        setBaseWidthFractTip(std::clamp(baseWidthFractTip() + 4 * platform::length(*vector) * std::cos(gamma) / p,
                                        0.0, kMaxBaseWidthFract));
    }
    tipChanged();
    *vector = turned(baseWidthHandlePoint()) - before;
    inspectTxtBubbleIndex(kInspectBaseWidth);
}

void VLDOvalTextBubble::resizeBendKnobByVector(Point* vector, std::uint64_t modifierFlags) {
    textBoxPath();
    const Point m = turned((tipBaseStart + tipBaseEnd) * 0.5);
    const Point before = turned(bendHandlePoint());
    const Point q = before + *vector;
    // Reverses bendHandlePoint: taking the normal, the rotation and the tip's own angle from the
    // pointer's direction leaves the bend. The pointer's distance has no effect.
    double a = normalizedAngleDifference(
        normalizedAngleDifference(angleFromPointToPoint(m, q), normalizedAngle(chordNormal() + rotateRadiansText())),
        degreesToRadians(angleFromNormalDegreesTip()));
    if (modifierFlags & platform::kShiftKeyFlag)
        a = snapAngleToStep(a, kAngleStepDegrees);
    // Signed degrees are needed for the clamp: a bend of -10 read as 350 would be cut to the upper
    // limit.
    setAngleBendDegreesTip(std::clamp(signedDegreesFromRadians(a), -kMaxBendDegrees, kMaxBendDegrees));
    tipChanged();
    *vector = turned(bendHandlePoint()) - before;
    inspectTxtBubbleIndex(kInspectBend);
}

void VLDOvalTextBubble::drawHandlesInView(platform::GraphicsContext& context) const {
    // Brings ovalPath up to date before it is copied and stroked below.
    textBoxPath();
    VLDTextAreaTurn(*this).pushRotateTransform(context);
    context.fillPath(*coreTextBoxPath(), *editingBoxColor(kBoxTintAlpha));
    // The line width is set on a copy, so the cached oval keeps its own.
    const Ref<BezierPath> oval = ovalPath->copy();
    oval->setLineWidth(textChain().editingBoxLineWidth() / 2);
    context.strokePath(*oval, *editingBoxColor());
    HandleChoice shown;
    shown.strokeOutline = false;
    shown.allBoxKnobs = true;
    drawBubbleHandles(context, shown);
    // Ends the rotation begun above; the stretch handles are drawn outside it.
    VLDTextAreaTurn(*this).popRotateTransform(context);
    VLDTextAreaHandles(*this).drawStretchHandlesInView(context);
}
