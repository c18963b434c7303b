/*
 * Builds an open curve from a function and its slope, in cubic pieces laid along a rotated rect,
 * and answers flips, snapping, tape measuring and storage for it. The curve is computed in its own
 * axes, turned a quarter turn into the rect's frame, and placed by the rect's angle and centre.
 * Mirror flips create a second graphic through the class registry, give it the mirrored angle and
 * only then build its path, while mathFlipWithFlipSpec changes the receiver itself. The tape code
 * passes one query along a chain of searches, each reading the found code and point the earlier
 * ones left. Snapping and tape read the path already built, so a changed angle or size shows there
 * only after bezCreate.
 */
#include "shapes/parametric/VLDMathRotRect.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDBezierFilledShapes.h"
#include "shapes/VLDSmoothWall.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/NumberFormatter.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using platform::AffineTransform;
using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Both the writer and the reader of the property list use this key, so changing it would leave the
// count in existing lists unread.
constexpr std::string_view kCubicSegmentsKey = "CubicSegments";
// Shift leaves the base widths out of the tape's readout.
constexpr std::uint64_t kShiftFlag = 0x20000;
// The guide points after the hidden bounds' corners: the curve's start and end.
constexpr std::int64_t kGuideCurveStart = 4;
// With the corners at 0 to 3, this last index has to stay one below the 6 that guidelinePoints
// answers.
constexpr std::int64_t kGuideCurveEnd = 5;

} // namespace

VLDMathRotRect::VLDMathRotRect() = default;

// The piece count is this class's own field, so it is carried over here after the base has made
// the copy. A family that adds fields has to do the same in its own override.
Ref<VLDGraphic> VLDMathRotRect::copy() const {
    const Ref<VLDGraphic> copied = VLDRotatedOval::copy();
    if (auto* curve = dynamic_cast<VLDMathRotRect*>(copied.get()))
        curve->pieces = pieces;
    return copied;
}

// Leaves the path unbuilt and the angle at 0: the caller sets the final angle and calls bezCreate
// afterwards. A family's own parameters are not taken here, so they need an override or
// mirrorTwinParameters.
void VLDMathRotRect::initWithMathGraphic(const VLDMathRotRect& other) {
    vldinitWithVLDBez(other);
    setCenterRotatedRect(other.centerRotatedRect());
    setWidthRotatedRect(other.widthRotatedRect());
    setHeightRotatedRect(other.heightRotatedRect());
    setAngleRotatedRect(0);
    pieces = other.pieces;
}

// The cast turns an object of an unrelated class into null, which callers must test.
// initWithMathGraphic is called on the twin, so the override that runs is that of the twin's
// class, not the receiver's.
Ref<VLDMathRotRect> VLDMathRotRect::mathTwinOfClass(std::string_view name) const {
    const Ref<VLDMathRotRect> twin =
        platform::refCast<VLDMathRotRect>(VLDArchiveClassRegistry::newObjectOfGraphicClass(name));
    if (twin) {
        twin->initWithMathGraphic(*this);
        twin->setGraphicDocument(graphicDocument());
    }
    return twin;
}

// Curve

Ref<BezierPath> VLDMathRotRect::curvePath(const std::function<double(double)>& function,
                                          const std::function<double(double)>& slope) const {
    // The domain runs from -H/2 to H/2. With H = 100 and 20 pieces the step is 5: x starts at -50,
    // the first piece ends at -45 and the last at 50.
    const double h = heightRotatedRect();
    // The stored count may be larger than the family allows, so it is capped here and not in the
    // setter. A count of 0 skips the loop and leaves just the starting point.
    const std::uint64_t n = std::min(pieces, mostCubicSegments());
    const Ref<BezierPath> curve = BezierPath::path();
    const double x0 = -h / 2;
    curve->moveTo({x0, function(x0)});
    if (n > 0 && h > 0) {
        const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
        const double step = h / static_cast<double>(n);
        double startSlope = slope(x0);
        Point start = {x0, function(x0)};
        for (std::uint64_t i = 1; i <= n; ++i) {
            // Each end from the piece's own index, so that the last one lands on H/2 exactly.
            const double x = i == n ? h / 2 : x0 + step * static_cast<double>(i);
            const Point end{x, function(x)};
            const double endSlope = slope(x);
            // Each piece starts with the point and slope the previous one ended with, so
            // neighbours share their tangent at the joint and the slope is not evaluated twice
            // there.
            segment->loadWithFunction(function, start, end, startSlope, endSlope);
            curve->curveTo(end, segment->control1(), segment->control2());
            start = end;
            startSlope = endSlope;
        }
    }
    // A rect of no height, or coefficients past the doubles, leave a point the rest can still measure.
    if (!curve->hasOnlyFinitePoints()) {
        curve->removeAllPoints();
        curve->moveTo({0, 0});
    }
    // The quarter turn takes (x, y) to (-y, x), so the curve's x runs along the rect's height and
    // F(x) across its width. It comes last because the function and slope work in the unturned
    // axes.
    curve->transformUsing(AffineTransform::rotationByDegrees(90));
    return curve;
}

bool VLDMathRotRect::acceptsConvertToClosed() const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    return drawn && !pathIsClosed(*drawn);
}

// This is the middle of what is drawn, not the rect's centre; the two differ when the curve fills
// its rect unevenly. The flips that keep a curve in place compare this point before and after.
Point VLDMathRotRect::geometricCenterGraphic() const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (!drawn || drawn->isEmpty())
        return {};
    const Rect bounds = drawn->bounds();
    return {platform::midX(bounds), platform::midY(bounds)};
}

void VLDMathRotRect::convertToFilledShapes(std::vector<Ref<VLDGraphic>>* shapes) {
    const Ref<VLDSmoothWall> wall = platform::make<VLDSmoothWall>();
    wall->vldinitWithVLDBez(*this);
    VLDBezierFilledShapes(*this).convertToFilledWallShapes(shapes, *wall);
}

// Flips

Ref<VLDGraphic> VLDMathRotRect::flipWithFlipSpec(std::int32_t flipSpec) {
    switch (flipSpec) {
    case kFlipPlus90:
    case kFlipMinus90:
        return VLDRotatedRect::flipWithFlipSpec(flipSpec);
    case kFlipBoth: {
        // The second mirror is asked of the first one's twin, so the angle goes from theta to
        // -theta to pi + theta, a half turn in all. The receiver stays as it was.
        const Ref<VLDGraphic> mirrored = flipWithFlipSpec(kFlipHorizontal);
        return mirrored ? mirrored->flipWithFlipSpec(kFlipVertical) : mirrored;
    }
    case kFlipHorizontal:
    case kFlipVertical:
        break;
    default:
        return Ref<VLDGraphic>::retaining(this);
    }
    // Reflecting also negates F in the rect's frame, which no angle can express, so the twin's
    // class has to draw that negated curve. The rect's centre is kept, so a lopsided curve is
    // mirrored about that centre.
    const Ref<VLDMathRotRect> twin = mathTwinOfClass(mirrorClassMathRotRect());
    if (!twin)
        return Ref<VLDGraphic>::retaining(this);
    const bool horizontal = flipSpec == kFlipHorizontal;
    const double theta = angleRotatedRect();
    // At theta = 30 degrees the horizontal mirror gives -30 and the vertical one 150, before
    // normalizing.
    twin->setAngleRotatedRect(normalizedAngle(horizontal ? -theta : std::numbers::pi - theta));
    if (twin->gradientFillIsOn())
        twin->setGradientFill(twin->gradientFill()->applyTransform(
            horizontal ? AffineTransform::scaling(-1, 1) : AffineTransform::scaling(1, -1)));
    // The path is built only now, since it depends on the angle set above.
    twin->bezCreate();
    if (patternIsOn())
        twin->setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    return twin;
}

// Changes the receiver and returns it, unlike the twin-making flips. It suits curves that can be
// mirrored by exchanging their two axes.
Ref<VLDGraphic> VLDMathRotRect::mathFlipWithFlipSpec(std::int32_t flipSpec) {
    if (flipSpec == kFlipBoth) {
        // The returned graphics are dropped, so this branch counts on the family's
        // flipWithFlipSpec working in place.
        flipWithFlipSpec(kFlipHorizontal);
        flipWithFlipSpec(kFlipVertical);
        return Ref<VLDGraphic>::retaining(this);
    }
    // Taken before the angle and size change, as the reference the curve is moved back to below.
    const Point before = geometricCenterGraphic();
    const double theta = angleRotatedRect();
    const double w = widthRotatedRect(), h = heightRotatedRect();
    AffineTransform fillTurn;
    switch (flipSpec) {
    case kFlipMinus90:
        setAngleRotatedRect(normalizedAngle(theta - std::numbers::pi / 2));
        fillTurn = AffineTransform::rotationByDegrees(-90);
        break;
    case kFlipPlus90:
        setAngleRotatedRect(normalizedAngle(theta + std::numbers::pi / 2));
        fillTurn = AffineTransform::rotationByDegrees(90);
        break;
    case kFlipVertical:
        // With this angle the reflected curve is the old one with x and y exchanged, so the height
        // takes the old width and the width the old height. At theta = 30 degrees the new angle is
        // 60. The horizontal case does the same, half a turn further round, at -120.
        setAngleRotatedRect(normalizedAngle(std::numbers::pi / 2 - theta));
        setWidthRotatedRect(h);
        setHeightRotatedRect(w);
        fillTurn = AffineTransform::scaling(1, -1);
        break;
    case kFlipHorizontal:
        setAngleRotatedRect(normalizedAngle(-std::numbers::pi / 2 - theta));
        setWidthRotatedRect(h);
        setHeightRotatedRect(w);
        fillTurn = AffineTransform::scaling(-1, 1);
        break;
    default:
        return Ref<VLDGraphic>::retaining(this);
    }
    bezCreate();
    generateAllBounds();
    // Turning about the rect's centre can shift the drawn middle, so the path must be rebuilt
    // first and the difference measured on the new one.
    const Point shift = before - geometricCenterGraphic();
    moveBy(shift);
    didMoveWithVector(shift);
    if (gradientFillIsOn())
        setGradientFill(gradientFill()->applyTransform(fillTurn));
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    return Ref<VLDGraphic>::retaining(this);
}

// Snapping

Point VLDMathRotRect::endsMathSnappingPointAtIndex(std::size_t index) const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (!drawn)
        return {};
    const int count = drawn->elementCount();
    // A curve of 20 pieces has 21 elements, the opening move and 20 curves, so its end is element
    // 20.
    if (index != 0)
        return count >= 2 ? pointAtBezierIndex(*drawn, count - 1) : Point{};
    return count >= 1 ? pointAtBezierIndex(*drawn, 0) : Point{};
}

// Index 0 and unknown indexes give the rect's origin corner, as does a curve end while there is no
// path.
Point VLDMathRotRect::guideLinePointWithIndex(std::int64_t index) const {
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (index) {
    case 1:
        return {x + w, y};
    case 2:
        return {x + w, y + h};
    case 3:
        return {x, y + h};
    case kGuideCurveStart:
    case kGuideCurveEnd: {
        const Ref<BezierPath> snapping = bezPathForSnapping();
        if (!snapping || snapping->isEmpty())
            return {x, y};
        return pointAtBezierIndex(*snapping, index == kGuideCurveStart ? 0 : snapping->elementCount() - 1);
    }
    default:
        return {x, y};
    }
}

// Corners 0 to 3 answer 4 to 7 and both curve ends share 8. The fallback of 4 matches the origin
// corner guideLinePointWithIndex falls back to, so the two switches must change together.
std::int32_t VLDMathRotRect::snapFoundWithIndex(std::int64_t index) const {
    switch (index) {
    case 1:
        return 5;
    case 2:
        return 6;
    case 3:
        return 7;
    case kGuideCurveStart:
    case kGuideCurveEnd:
        return 8;
    default:
        return 4;
    }
}

// Tape

Point VLDMathRotRect::checkTapeSnapPoint(Point point, TapeMarkInfo* markInfo, double radius,
                                         std::int32_t* found) const {
    // The first knob in this order that lies within the radius wins, even if a later one is
    // nearer.
    for (const std::int64_t knob : {2, 4, 5, 7, 1, 3, 6, 8}) {
        const Point p = pointForKnob(knob);
        if (platform::length(p - point) < radius) {
            *found = VLTapeCursorSnapPoint;
            return p;
        }
    }
    const Point handle = angleHandlePoint();
    if (platform::length(handle - point) < radius) {
        (*markInfo)[kTapeMarkWidth] = widthRotatedRect();
        (*markInfo)[kTapeMarkHeight] = heightRotatedRect();
        (*markInfo)[kTapeMarkAngleDegrees] = radiansToDegrees(angleRotatedRect());
        *found = VLTapeCursorSizeAngle;
        return handle;
    }
    if (platform::length(centerRotatedRect() - point) < radius) {
        *found = VLTapeCursorSnapPoint;
        return centerRotatedRect();
    }
    // The zero point can also be a real position, so callers must look at found, not at the point,
    // to learn whether something was hit.
    return {};
}

void VLDMathRotRect::curvePathTapePoint(TapeQuery& query) const {
    const double r = query.radius;
    const Ref<BezierPath> drawn = bezPathForDrawing();
    // A negative inset grows the bounds by the radius, so a pointer just outside the curve still
    // counts.
    if (!drawn || drawn->elementCount() < 2 ||
        !platform::pointInRect(query.point, platform::insetRect(hiddenBounds(), -r, -r)))
        return;
    const double halfHandle = graphicHalfHandleWidth();
    double best = r;
    std::optional<Point> closest;
    // Piece i runs from element i to element i + 1, hence the stop one short of the count.
    for (int i = 0; i + 1 < drawn->elementCount(); ++i) {
        const VLDBezSegment segment(drawn.get(), i);
        if (!segment.segValid() || segment.closeSeg() ||
            !platform::pointInRect(query.point, platform::insetRect(segment.quickSegBounds(), -r, -r)))
            continue;
        double along = 0;
        const double distance = segment.distanceToPoint2(query.point, &along, halfHandle);
        // best starts at the radius and shrinks with each hit, so the nearest piece wins, and the
        // earlier one on a tie. A point exactly at the radius is not a hit.
        if (distance < best) {
            best = distance;
            closest = segment.evalAtPercentAlong(along);
            double tangent = 0;
            segment.tangentAtFractionAlong(along, &tangent);
            // Adding pi reverses the direction: a tangent of 0 is stored as (-1, 0). The width and
            // height slots carry a unit direction here, not a size.
            query.markInfo[kTapeMarkWidth] = std::cos(tangent + std::numbers::pi);
            query.markInfo[kTapeMarkHeight] = std::sin(tangent + std::numbers::pi);
            query.found = VLTapeCursorTangent;
        }
    }
    // The query is moved only after the loop, because each piece must be measured from the
    // pointer's original place.
    if (closest)
        query.point = *closest;
}

void VLDMathRotRect::internalTapePoint(TapeQuery& query, Point tested) const {
    const Point p = query.point;
    const Point baseStart = tapeMarkBaseLineStart(), baseEnd = tapeMarkBaseLineEnd();
    // Nothing is measured unless the curve point lies farther from the base line than the pointer
    // did; the query then stays a tangent hit.
    if (distanceFromPointToLine(tested, baseStart, baseEnd) >= distanceFromPointToLine(p, baseStart, baseEnd))
        return;
    const double theta = angleRotatedRect();
    // A distance does not tell the side of the line, so a step is tried both ways and the nearer
    // result kept. For a point 30 from the line, one step lands on it and the other ends 60 away.
    // This reaches the line only if it runs at right angles to the step, so a family replacing the
    // base or centre line has to keep that.
    const auto nearerTo = [&](double d, double direction, Point a, Point b) {
        const Point step{d * std::cos(direction), d * std::sin(direction)};
        const Point plus = p + step, minus = p - step;
        return distanceFromPointToLine(plus, a, b) < distanceFromPointToLine(minus, a, b) ? plus : minus;
    };
    const double d = distanceFromPointToLine(p, baseStart, baseEnd);
    const Point onBase = nearerTo(d, theta, baseStart, baseEnd);
    const Point centerStart = tapeMarkCenterLineStart(), centerEnd = tapeMarkCenterLineEnd();
    const double e = distanceFromPointToLine(p, centerStart, centerEnd);
    const Point onCenter = nearerTo(e, theta + std::numbers::pi / 2, centerStart, centerEnd);
    const bool shift = query.modifierFlags & kShiftFlag;
    query.markInfo[kTapeMarkWidth] = e;
    query.markInfo[kTapeMarkHeight] = d;
    query.markInfo[kTapeMarkXPoint] = onBase.x;
    query.markInfo[kTapeMarkYPoint] = onBase.y;
    // The distance e runs along the height from the centre line, so its base is by default H/2:
    // with H = 100, an e of 25 is half of it. The distance d runs across the width, so its base is
    // W.
    query.markInfo[kTapeMarkXPercentBase] = shift ? 0 : referenceBaseWidth();
    query.markInfo[kTapeMarkYPercentBase] = shift ? 0 : widthRotatedRect();
    query.markInfo[kTapeMarkXPoint2] = onCenter.x;
    query.markInfo[kTapeMarkYPoint2] = onCenter.y;
    query.found = VLTapeCursorValuesXY;
}

void VLDMathRotRect::curveTapePoint(TapeQuery& query) const {
    // Kept because the searches move query.point onto what they find, while the measure needs the
    // pointer's own place.
    const Point tested = query.point;
    const double r = query.radius;
    if (!platform::pointInRect(tested, platform::insetRect(hiddenBounds(), -r, -r)))
        return;
    // With this modifier bit set the curve is searched before the knobs, so it wins where both are
    // in reach; without it the knobs and family handles come first.
    if (query.modifierFlags & 0x100000)
        curvePathTapePoint(query);
    if (query.found == VLTapeCursorFree) {
        const Point candidate = checkTapeSnapPoint(query.point, &query.markInfo, r, &query.found);
        if (query.found != VLTapeCursorFree)
            query.point = candidate;
        else if (!familyTapeHandle(query))
            curvePathTapePoint(query);
    }
    // Only a hit on the curve is measured. The measure may replace the found code, so it has to be
    // the last step.
    if (query.found == VLTapeCursorTangent)
        curveTapeMeasure(query, tested);
}

// Property list

std::span<const VLDStoredField<VLDMathRotRect>> VLDMathRotRect::storedFields() {
    using Field = VLDStoredField<VLDMathRotRect>;
    // The table serves both writing and reading, so a field added here is handled in both
    // directions.
    static constexpr Field table[] = {
        Field::custom(
            kCubicSegmentsKey,
            [](const VLDMathRotRect& curve, platform::PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(std::to_string(curve.pieces)));
            },
            [](VLDMathRotRect& curve, const PlistValue& list, std::string_view key) {
                // Read unchecked, -1 would ask for 2^64 - 1 pieces: a count the drawer could not type
                // keeps the current one.
                double count = std::nan("");
                vld_stored::readRepairedReal(list, key, 0, static_cast<double>(kMostCubicSegments),
                                             std::nan(""), &count, VLDUnusableNumber::outsideIsNone);
                // Not-a-number is the mark for "no usable count", and casting it to an integer
                // would be undefined. The cast drops a fraction.
                if (std::isfinite(count))
                    curve.pieces = static_cast<std::uint64_t>(count);
            }),
    };
    return table;
}

PlistValue VLDMathRotRect::propertyListRepresentation() const {
    PlistValue written = VLDRotatedOval::propertyListRepresentation();
    // If the base's value is not a dictionary it is returned without this class's fields.
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDMathRotRect::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRotatedOval::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

Point VLDMathRotRect::placedCurvePoint(Point local) const {
    // The rotation is about the rect's centre, so it comes before the shift. At 90 degrees and
    // centre (100, 50), local (10, 0) turns to (0, 10) and lands on (100, 60).
    return AffineTransform::rotationByRadians(angleRotatedRect()).transformPoint(local) + centerRotatedRect();
}

// Mirror flips along the height

void VLDMathRotRect::keepDrawnCenter(VLDMathRotRect& twin, Point before) const {
    twin.generateAllBounds();
    const Point shift = before - twin.geometricCenterGraphic();
    twin.moveBy(shift);
    twin.didMoveWithVector(shift);
}

Ref<VLDGraphic> VLDMathRotRect::heightMirrorFlipWithFlipSpec(std::int32_t flipSpec) {
    // The call names the base class so that a family whose flipWithFlipSpec forwards here does not
    // recurse. A flip both ways still comes back through the virtual call, once for each mirror.
    if (flipSpec != kFlipHorizontal && flipSpec != kFlipVertical)
        return VLDMathRotRect::flipWithFlipSpec(flipSpec);
    const Point before = geometricCenterGraphic();
    const Ref<VLDMathRotRect> twin = mathTwinOfClass(mirrorClassMathRotRect());
    if (!twin)
        return Ref<VLDGraphic>::retaining(this);
    const bool horizontal = flipSpec == kFlipHorizontal;
    const double theta = angleRotatedRect();
    // These are the other flip's angles exchanged: half a turn more makes the twin draw F(-x)
    // instead of -F(x). At theta = 30 degrees horizontal gives 150 and vertical -30.
    twin->setAngleRotatedRect(normalizedAngle(horizontal ? std::numbers::pi - theta : -theta));
    // The parameters shape the path, so they must be mirrored before bezCreate.
    mirrorTwinParameters(*twin);
    twin->bezCreate();
    if (twin->gradientFillIsOn())
        twin->setGradientFill(twin->gradientFill()->applyTransform(
            horizontal ? AffineTransform::scaling(-1, 1) : AffineTransform::scaling(1, -1)));
    if (patternIsOn())
        twin->setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    const VLDArrow& heads = *arrow();
    // The twin's path starts at what was the other end of the curve, so a lone arrowhead would
    // change ends without the swap. Equal ends need none.
    if (heads.arrowAtFrontEnd() != heads.arrowAtBackEnd()) {
        const Ref<VLDMutableArrow> swapped = VLDMutableArrow::withArrow(heads);
        swapped->setArrowAtFrontEnd(heads.arrowAtBackEnd());
        swapped->setArrowAtBackEnd(heads.arrowAtFrontEnd());
        twin->setArrow(VLDArrow::withArrow(*swapped));
    }
    keepDrawnCenter(*twin, before);
    return twin;
}

platform::NumberFormatter VLDMathRotRect::variableFormatterWithPattern(std::string_view pattern) {
    platform::NumberFormatter formatter;
    formatter.setFormat(pattern);
    return formatter;
}

const platform::NumberFormatter& VLDMathRotRect::variable1Formatter() const {
    // Built on the first call and shared by the curves that use this version. Since a reference is
    // returned, an override needs a formatter that outlives the call too.
    static const platform::NumberFormatter formatter = variableFormatterWithPattern("###0.000");
    return formatter;
}
