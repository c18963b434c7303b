/*
 * Turns a direction and three fractions into an open curly-bracket outline, and turns knob drags
 * back into fractions. The shape is worked out in lengths along the brace and across its depth;
 * bracePoint maps those to the rect, and braceDepthOfPoint undoes the depth part for a dragged
 * point. A parameter drag runs from pointer to fraction, through a limit method, then to
 * bezCreateWithRect, which has to follow because the setters leave the outline alone. The limit
 * methods read each other's fractions, so the order of changes affects the result. Arm-end
 * snapping reads the snapping path, while tip snapping is computed from the fractions.
 */
#include "shapes/chart/VLDBrace.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicGridPair.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// What a guideline point found: an arm's end, or the tip.
constexpr std::int32_t kBraceGuideTip = 1;
constexpr std::int32_t kBraceGuideArmEnd = 3;
// The distance answered when the brace is asked to snap to itself: never the nearest.
constexpr double kBraceSelfSnapDistance = 1000000;

} // namespace

std::span<const VLDStoredField<VLDBrace>> VLDBrace::storedFields() {
    using Field = VLDStoredField<VLDBrace>;
    // Kept as written (every rebuild limits the radii again); a value that is no finite number, or so
    // large that the outline would overflow, is refused and the field stays.
    constexpr double kMax = vld_stored::kMaxStoredCoordinate;
    static constexpr Field table[] = {
        Field::real(kTipKey, &VLDBrace::tip).inRange(-kMax, kMax, VLDOutOfRange::refused),
        Field::real(kApproachKey, &VLDBrace::approach).inRange(-kMax, kMax, VLDOutOfRange::refused),
        Field::real(kRadiusKey, &VLDBrace::radius).inRange(-kMax, kMax, VLDOutOfRange::refused),
        Field::real(kMiterKey, &VLDBrace::miter).inRange(-kMax, kMax, VLDOutOfRange::refused),
    };
    // The returned span points into the table, which stays valid after the call because the table
    // is static. Reading and writing share it, so a field added here is both saved and loaded.
    return table;
}

// The parent makes the copy and the cast reaches the brace's own fields. They are assigned as they
// stand, without passing through the limits.
Ref<VLDGraphic> VLDBrace::copy() const {
    const Ref<VLDGraphic> copied = VLDRectGraphic::copy();
    if (auto* brace = dynamic_cast<VLDBrace*>(copied.get())) {
        brace->tip = tip;
        brace->approach = approach;
        brace->radius = radius;
        brace->miter = miter;
    }
    return copied;
}

std::optional<std::string> VLDBrace::aParameterName() const {
    return localizedAppString("Tip");
}

std::optional<std::string> VLDBrace::bParameterName() const {
    return localizedAppString("Side");
}

void VLDBrace::initWithVLDRectGraphic(const VLDRectGraphic& other) {
    VLDRectGraphic::initWithVLDRectGraphic(other);
    if (const auto* brace = dynamic_cast<const VLDBrace*>(&other)) {
        tip = brace->tip;
        approach = brace->approach;
    }
}

// Indexed parameters

std::optional<std::string> VLDBrace::parameterNameWithIndex(std::int32_t index) const {
    // These names are not localized, unlike those of aParameterName and bParameterName. An unknown
    // index gives no name here, 0 from parameterValueWithIndex and no change in setParameterValue.
    switch (index) {
    case kTipParameter:
        return "Tip";
    case kApproachParameter:
        return "Side";
    case kRadiusParameter:
        return "Radius";
    default:
        return std::nullopt;
    }
}

double VLDBrace::parameterValueWithIndex(std::int32_t index) const {
    switch (index) {
    case kTipParameter:
        return tip;
    case kApproachParameter:
        return approach;
    case kRadiusParameter:
        return radius;
    default:
        return 0;
    }
}

void VLDBrace::setParameterValue(double value, std::int32_t index) {
    // Each limit depends on the other two fractions, so the order of calls matters. In a brace 100
    // long and 20 deep with default fractions, radius 0.5 and then approach 0.3 ends with both at
    // 0.5; approach 0.3 first and then radius 0.5 ends with both at 0.3.
    if (index == kTipParameter)
        tip = limitTipBraceFraction(value);
    else if (index == kApproachParameter)
        approach = limitApproachBraceFraction(value);
    else if (index == kRadiusParameter)
        radius = limitRadiusBraceFraction(value);
}

// Limits

double VLDBrace::limitBraceFraction(double value) {
    // NaN compares false both ways and would pass a clamp: it gives 0.
    if (!(value > 0))
        return 0;
    return value < 1 ? value : 1;
}

double VLDBrace::limitTipBraceFraction(double value) const {
    const Rect r = hiddenBounds();
    const double length = braceLength(r), depth = braceDepth(r);
    // A brace without length or depth gives no room to measure: only the plain clamp.
    if (!(length > 0) || !(depth > 0))
        return limitBraceFraction(value);
    // Keeps the tip at least e from either end. With length 100, depth 20, approach 0.9 and radius
    // 0.1, e is 2 + 2 = 4, so 0.99 becomes 0.96 and 0.01 becomes 0.04. In a brace shorter than e,
    // length - e is negative and the last clamp brings it to 0.
    double p = value * length;
    // The room the corner and the curl need at each end.
    const double e = radius * depth + (1 - approach) * depth;
    if (p > length / 2) {
        if (p > length - e)
            p = length - e;
    } else if (e > p) {
        p = e;
    }
    return limitBraceFraction(p / length);
}

double VLDBrace::limitApproachBraceFraction(double value) {
    const Rect r = hiddenBounds();
    const double length = braceLength(r), depth = braceDepth(r);
    if (!(length > 0) || !(depth > 0))
        return limitBraceFraction(value);
    // Works on the curl, the depth left over by the approach: it may not exceed the room beside
    // the corner along the length, nor the depth the corner leaves. With length 100, depth 20, tip
    // 0.5 and radius 0.1, a value of 0.05 asks for a curl of 19 but gets 18, so the approach
    // becomes 0.1, equal to the radius.
    const double reach = nearerEndFraction() * length;
    const double beside = depth - radius * depth;
    double corner = radius * depth;
    // A corner longer than the distance to the nearer end is cut to half that distance, which
    // leaves the other half to the curl. With reach 10, depth 40 and radius 0.5, the corner of 20
    // becomes 5 and the radius 0.125.
    if (corner > reach) {
        corner = reach / 2;
        radius = corner / depth;
    }
    return limitBraceFraction(1 - std::min({reach - corner, beside, (1 - value) * depth}) / depth);
}

double VLDBrace::limitRadiusBraceFraction(double value) const {
    const Rect r = hiddenBounds();
    const double length = braceLength(r), depth = braceDepth(r);
    if (!(length > 0) || !(depth > 0))
        return limitBraceFraction(value);
    // The corner gets what the curl leaves of the nearer end and may not be deeper than the
    // approach, so the radius fraction cannot exceed the approach fraction. A negative remainder
    // ends as 0 in the clamp.
    const double reach = nearerEndFraction() * length;
    return limitBraceFraction(std::min({reach - (1 - approach) * depth, approach * depth, value * depth}) /
                              depth);
}

// Brace coordinates

double VLDBrace::braceLength(const Rect& r) const {
    const BraceDirection direction = braceDirection();
    return direction == BraceDirection::right || direction == BraceDirection::left ? r.size.height
                                                                                   : r.size.width;
}

double VLDBrace::braceDepth(const Rect& r) const {
    const BraceDirection direction = braceDirection();
    return direction == BraceDirection::right || direction == BraceDirection::left ? r.size.width
                                                                                   : r.size.height;
}

Point VLDBrace::bracePoint(const Rect& r, double l, double d) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // The depth d grows toward the side the brace is named after. In a rect at (10, 10), 20 wide
    // and 100 high, l = 50 and d = 20 give (30, 60) for right and (10, 60) for left.
    switch (braceDirection()) {
    case BraceDirection::right:
        return {x + d, y + l};
    case BraceDirection::left:
        return {x + w - d, y + l};
    case BraceDirection::up:
        return {x + l, y + h - d};
    case BraceDirection::down:
        return {x + l, y + d};
    }
    return r.origin;
}

double VLDBrace::cornerBraceRadiusWithRect(const Rect& r) const {
    const double length = braceLength(r), depth = braceDepth(r);
    // Applies the same three limits as limitRadiusBraceFraction, but to the rect being drawn. The
    // fractions may have been stored without limits or for another size, so the outline cannot
    // rely on them fitting.
    const double rc =
        std::min({nearerEndFraction() * length - (1 - approach) * depth, approach * depth, radius * depth});
    return std::max(0.0, rc);
}

double VLDBrace::tipBraceRadiusWithRect(const Rect& r) const {
    const double length = braceLength(r), depth = braceDepth(r);
    const double beside = depth - radius * depth, curl = (1 - approach) * depth;
    // A radius fraction of 1 or more leaves no depth beside the corner; the curl then takes its
    // full share instead of a zero or negative radius.
    const double q = beside > 0 ? std::min(beside, curl) : curl;
    return std::max(0.0, std::min(nearerEndFraction() * length, q));
}

// Outline

void VLDBrace::bezCreateWithRect(const Rect& rect) {
    // With length 100, depth 20 and default fractions, rc and rt are 2 and the stem depth s is 18.
    // The path then runs through (l, d) = (0, 0), (0, 16), (2, 18), (48, 18), (50, 20), (52, 18),
    // (98, 18), (100, 16) and (100, 0). Measuring s back from the full depth by rt makes the tip
    // touch the rect's edge whatever the curl's size.
    const double rc = cornerBraceRadiusWithRect(rect), rt = tipBraceRadiusWithRect(rect);
    const double length = braceLength(rect), depth = braceDepth(rect);
    const double s = depth - rt, at = tip * length;
    const auto P = [&](double l, double d) { return bracePoint(rect, l, d); };
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->setMiterLimit(miter);
    Point from = P(0, 0);
    outline->moveTo(from);
    const auto straight = [&](Point to) {
        // Controls at one and two thirds make the cubic an evenly paced straight line. The
        // controls are computed from the previous end, so each of these helpers has to move from
        // along.
        const Point step = to - from;
        outline->curveTo(to, from + step * (1.0 / 3), from + step * (2.0 / 3));
        from = to;
    };
    // The stems keep both controls at their first third, as stored outlines always had them.
    const auto stem = [&](Point to) {
        const Point third = from + (to - from) * (1.0 / 3);
        outline->curveTo(to, third, third);
        from = to;
    };
    const auto curve = [&](Point to, Point c1, Point c2) {
        outline->curveTo(to, c1, c2);
        from = to;
    };
    straight(P(0, s - rc));
    if (rc > 0)
        curve(P(rc, s), P(0, s), P(rc, s));
    stem(P(at - rt, s));
    if (rt > 0) {
        curve(P(at, depth), P(at - rt, s), P(at, s));
        curve(P(at + rt, s), P(at, s), P(at + rt, s));
    }
    stem(P(length - rc, s));
    if (rc > 0)
        curve(P(length, s - rc), P(length - rc, s), P(length, s));
    straight(P(length, 0));
    setBezPath(reversedPath() ? outline->reversedPath() : outline);
    setValidDefiningRect(rect);
}

// Knobs

Point VLDBrace::pointForBraceKnob(std::int64_t knob) const {
    const Rect r = hiddenBounds();
    const double length = braceLength(r), depth = braceDepth(r);
    // With length 100, depth 20 and default fractions, the tip knob is at (l, d) = (50, 20), the
    // approach knob at (75, 18), halfway from the tip to the far end, and the radius knob at (2,
    // 16). The setters taking a point invert these places, so a change here needs the matching
    // change there.
    switch (knob) {
    case kTipKnob:
        return bracePoint(r, tip * length, depth);
    case kApproachKnob:
        return bracePoint(r, (1 + tip) * length / 2, approach * depth);
    case kRadiusKnob:
        return bracePoint(r, radius * depth, (approach - radius) * depth);
    default:
        return r.origin;
    }
}

Point VLDBrace::pointForKnob(std::int64_t knob) const {
    return knob > kKnobBottomRight ? pointForBraceKnob(knob) : VLDRectGraphic::pointForKnob(knob);
}

std::int64_t VLDBrace::knobUnderPoint(Point point) const {
    // The parameter knobs are tried before the rect's, so they win where handles overlap.
    for (const std::int64_t knob : {kTipKnob, kApproachKnob, kRadiusKnob})
        if (parameterHandleHit(point, pointForBraceKnob(knob)))
            return knob;
    return graphicKnobUnderPoint(point);
}

void VLDBrace::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
    for (const std::int64_t knob : {kTipKnob, kApproachKnob, kRadiusKnob})
        drawParameterHandleAtPoint(context, pointForBraceKnob(knob));
}

void VLDBrace::setTipBraceFromPoint(Point p) {
    const Rect r = hiddenBounds();
    const double length = braceLength(r);
    if (length > 0 && braceDepth(r) > 0)
        tip = limitTipBraceFraction(
            (braceDirection() == BraceDirection::right || braceDirection() == BraceDirection::left
                 ? p.y - r.origin.y
                 : p.x - r.origin.x) /
            length);
}

namespace {

// The depth of p from the open side of a brace of direction in r.
double braceDepthOfPoint(VLDBrace::BraceDirection direction, const Rect& r, Point p) {
    switch (direction) {
    case VLDBrace::BraceDirection::right:
        return p.x - r.origin.x;
    case VLDBrace::BraceDirection::left:
        return r.origin.x + r.size.width - p.x;
    case VLDBrace::BraceDirection::up:
        return r.origin.y + r.size.height - p.y;
    case VLDBrace::BraceDirection::down:
        return p.y - r.origin.y;
    }
    return 0;
}

} // namespace

void VLDBrace::setApproachBraceFromPoint(Point p) {
    const Rect r = hiddenBounds();
    const double depth = braceDepth(r);
    if (depth > 0 && braceLength(r) > 0)
        approach = limitApproachBraceFraction(braceDepthOfPoint(braceDirection(), r, p) / depth);
}

void VLDBrace::setCornerRadiusBraceFromPoint(Point p) {
    const Rect r = hiddenBounds();
    const double depth = braceDepth(r);
    // Inverts the radius knob's depth, (approach - radius) * depth: at depth 16 of 20 with
    // approach 0.9, the radius is 0.9 - 0.8 = 0.1. Moving the knob toward the open side enlarges
    // the corner.
    if (depth > 0 && braceLength(r) > 0)
        radius = limitRadiusBraceFraction(approach - braceDepthOfPoint(braceDirection(), r, p) / depth);
}

std::int64_t VLDBrace::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob <= kKnobBottomRight) {
        Rect bounds = hiddenBounds();
        const std::int64_t next = resizeBounds(&bounds, knob, vector, modifierFlags);
        // The refit comes before the rebuild because the outline is drawn from the fractions it
        // may change.
        checkAndFixRadiiWithBounds(bounds);
        bezCreateWithRect(bounds);
        didChange();
        return next;
    }
    if (knob > kRadiusKnob)
        return knob;
    const Point old = pointForBraceKnob(knob);
    Point p = old + *vector;
    if (knob != kRadiusKnob) {
        // Snapping works on a local vector, leaving the caller's for the real move written at the
        // end. Without a grid the unsnapped point stands.
        Point snapped = *vector;
        if (GraphicGridPair* grid = graphicGridPair())
            p = grid->snapVectorPointer(&snapped, old, *this, modifierFlags);
    }
    if (knob == kTipKnob) {
        setTipBraceFromPoint(p);
        currentParameter = kTipParameter;
    } else if (knob == kApproachKnob) {
        setApproachBraceFromPoint(p);
        currentParameter = kApproachParameter;
    } else {
        setCornerRadiusBraceFromPoint(p);
        currentParameter = kRadiusParameter;
    }
    // The move is measured from where the knob ended up after the limits. In a down brace 100 long
    // and 20 deep with default fractions, dragging the tip 60 to the right stops at 96, so vector
    // becomes (46, 0).
    bezCreateWithRect(hiddenBounds());
    *vector = pointForBraceKnob(knob) - old;
    return knob;
}

void VLDBrace::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    if (const auto* before = dynamic_cast<const VLDBrace*>(&snapshot))
        radius = before->radius;
    VLDRectGraphic::takeKnobDragStateFrom(snapshot);
}

// Snapping

Point VLDBrace::firstSnappingPathPoint() const {
    const Ref<platform::BezierPath> snapping = bezPathForSnapping();
    return snapping && !snapping->isEmpty() ? pointAtBezierIndex(*snapping, 0) : Point{0, 0};
}

Point VLDBrace::lastSnappingPathPoint() const {
    const Ref<platform::BezierPath> snapping = bezPathForSnapping();
    // The element count is read from the path because bezCreateWithRect leaves out the corner or
    // tip curves when their radius is 0.
    return snapping && !snapping->isEmpty() ? pointAtBezierIndex(*snapping, snapping->elementCount() - 1)
                                            : Point{0, 0};
}

Point VLDBrace::snappingPointAtIndex(std::size_t index) const {
    if (index == 0)
        return firstSnappingPathPoint();
    if (index == 1)
        return lastSnappingPathPoint();
    return pointForBraceKnob(kTipKnob);
}

double VLDBrace::bestDistanceFromPoint(Point p, Point* found, const Rect&,
                                       const VLDGraphic* callingGraphic) const {
    // The brace itself as caller gets the large distance, and found is left untouched. For other
    // callers the first point is accepted at whatever distance, so a found that is not null gets
    // written.
    if (callingGraphic == this)
        return kBraceSelfSnapDistance;
    double best = kBraceSelfSnapDistance;
    for (std::size_t i = 0; i < 3; ++i) {
        const Point candidate = snappingPointAtIndex(i);
        const double distance = std::hypot(candidate.x - p.x, candidate.y - p.y);
        // Ties keep the earlier point.
        if (i == 0 || distance < best) {
            best = distance;
            if (found)
                *found = candidate;
        }
    }
    return best;
}

Point VLDBrace::guideLinePointWithIndex(std::int64_t index) const {
    // Guideline indices count from 1, while those of snappingPointAtIndex count from 0; other
    // values mean the tip. snapFoundWithIndex has to use the same numbering.
    if (index == 1)
        return firstSnappingPathPoint();
    if (index == 2)
        return lastSnappingPathPoint();
    return pointForBraceKnob(kTipKnob);
}

std::int32_t VLDBrace::snapFoundWithIndex(std::int64_t index) const {
    return index == 1 || index == 2 ? kBraceGuideArmEnd : kBraceGuideTip;
}

void VLDBrace::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (index < 4 || index > 5) {
        boundsSnappingLineAtIndex(index > 5 ? 0 : index, a, b);
        return;
    }
    const Rect r = snappingBounds();
    const double length = braceLength(r), depth = braceDepth(r);
    if (index == 4) {
        *a = bracePoint(r, 0, approach * depth);
        *b = bracePoint(r, length, approach * depth);
    } else {
        *a = bracePoint(r, tip * length, approach * depth);
        *b = bracePoint(r, tip * length, depth);
    }
}

// Property list

PlistValue VLDBrace::propertyListRepresentation() const {
    PlistValue written = VLDRectGraphic::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDBrace::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectGraphic::loadPropertyListRepresentation(list);
    // Has to run before the missing-radius case below, which copies the approach just read.
    readStoredFields(storedFields(), list, *this);
    // Drawings from before the radius was stored drew their corners at the approach fraction.
    if (list[kRadiusKey].isNull())
        radius = approach;
}

void VLDBrace::fitRadiiToRightBraceBounds(const Rect& rect) {
    const double w = rect.size.width, h = rect.size.height;
    // A brace without depth has nothing to share out.
    if (!(w > 0))
        return;
    // The sum exceeds w exactly when the radius fraction is greater than the approach fraction.
    // With w = 20, radius 0.8 and approach 0.6, 16 + 8 is too much, so both become 0.5 and each
    // part 10.
    double corner = radiusBraceFraction() * w, curl = (1 - approachBraceFraction()) * w;
    if (corner + curl > w) {
        setRadiusBraceFraction(0.5);
        setApproachBraceFraction(0.5);
        corner = curl = w / 2;
    }
    // Corner and curl must also fit between the tip and the nearer end. Continuing with h = 30 and
    // the tip at 0.5, reach is 15, less than 10 + 10, so the radius becomes 15 / 40 = 0.375 and
    // the approach 0.625: two parts of 7.5 that fill the reach.
    const double t = tipBraceFraction(), reach = (t > 0.5 ? 1 - t : t) * h;
    if (corner + curl > reach) {
        setRadiusBraceFraction(reach / (2 * w));
        setApproachBraceFraction(1 - radiusBraceFraction());
    }
}
