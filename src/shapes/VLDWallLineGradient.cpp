// The guide paths a wall's Vertical and Horizontal gradients blend between, and the gradient height.

#include "shapes/VLDWallLine.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGradientDrawing.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// Guide paths are drawn only for a wall longer than this share of half the gradient height.
constexpr double kShortGradientShare = 0.2;

// Both bounds are inclusive. The callers rely on the numeric order of the corner codes, so
// renumbering a code can move it into or out of a range.
bool inRange(std::int32_t code, std::int32_t low, std::int32_t high) {
    return code >= low && code <= high;
}

// How far the guide paths reach past an end whose own corner leaves it to the other corner of that end.
double otherCornerExtension(std::int32_t other, double m, double miterLimit, double arrowSize) {
    if (inRange(other, kWallCornerHalfBack, kWallCornerJoinedRound))
        return m;
    if (other == kWallCornerJoinedMiter)
        return miterLimit * m;
    if (inRange(other, kWallCornerOpenArrow, kWallCornerDotArrow))
        return arrowSize;
    return 0;
}

// How far the guide paths reach past one end, by its left corner (first) and its right corner (other).
double gradientExtension(std::int32_t first, std::int32_t other, bool atEnd, double m, double miterLimit,
                         double arrowSize) {
    // For these left codes the right corner of the same end decides the reach; the cases below
    // ignore the right corner.
    if (inRange(first, kWallCornerHalfBack, kWallCornerJoinedRelief))
        return otherCornerExtension(other, m, miterLimit, arrowSize);
    switch (first) {
    // The bevel is the one case that asks which end it is. With m 5 and a miter limit of 4 it
    // reaches 20 at the end and 5 at the start.
    case kWallCornerJoinedBevel:
        return atEnd ? miterLimit * m : m;
    case kWallCornerJoinedRound:
        return m;
    case kWallCornerJoinedMiter:
        return miterLimit * m;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        return arrowSize;
    default:
        return 0;
    }
}

} // namespace

// Gives the full width across both bands, which constructGradientPaths halves. Without an
// arrowhead at either end it is the wall thickness.
double VLDWallLine::gradientHeight() const {
    const double t = wallThickness();
    const Ref<const VLDArrow> a = arrow();
    if (!a || (!a->arrowAtFrontEnd() && !a->arrowAtBackEnd()))
        return t;
    const double size = arrowSize();
    double height = t;
    switch (a->arrowForm()) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 17:
    case 18:
    case 20:
    case 21:
    case 25:
    case 27:
        // This is the span from barb to barb, twice the offset wallArrowPointsAt computes. Size
        // 10, thickness 4 and pitch 160 give 2 * tan(20°) * 12, about 8.7.
        height = 2 * std::tan(degreesToRadians(180 - a->arrowPitchInDegrees())) * (size + t / 2);
        break;
    case 11:
    case 12:
    case 13:
        // With thickness 3 and size 1 this is hypot(4, 3), so 5.
        height = std::hypot(t + size, t);
        break;
    default:
        break;
    }
    // A pitch outside the arrowheads' own range must not turn the bands' width negative or infinite.
    return std::isfinite(height) && height > 0 ? height : t;
}

void VLDWallLine::constructGradientPaths(BezierPath& left, BezierPath& right) const {
    // Clearing comes before the checks, so an early return hands back two empty paths and not
    // stale ones.
    left.removeAllPoints();
    right.removeAllPoints();
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2 || !centre->hasOnlyFinitePoints())
        return;
    const Point s = startWallPoint();
    const Point rs = startWallAngleReferencePoint();
    const Point re = endWallAngleReferencePoint();
    const Point e = endWallPoint();
    const double m = gradientHeight() * 0.5;
    // Written as a negated comparison so that a NaN distance also returns. With a gradient height
    // of 10, m is 5 and a wall of length 1 or less gets no guides.
    if (!(distanceBetweenPoints(s, e) > kShortGradientShare * m))
        return;
    // The start step has to come first: it issues the moveTo that the lineTo calls of the other
    // two continue from.
    startGradientWallPath(left, right, s, rs, m);
    gradientWallPath(left, right, re, e, m);
    endGradientWallPath(left, right, re, e, m);
}

void VLDWallLine::startGradientWallPath(BezierPath& left, BezierPath& right, Point a, Point b,
                                        double m) const {
    const double theta = angleFromPointToPoint(a, b);
    const Point u = wallUnitAt(theta);
    const Point n = wallLeftNormalAt(theta);
    const double g =
        gradientExtension(drawFormStartLeftWallCornerShape(), drawFormStartRightWallCornerShape(), false, m,
                          wallSpec()->settings().miterLimit, arrowSize());
    // u points into the wall here, so subtracting g * u moves outwards past the start, while m * n
    // puts the two guides on opposite sides of the centre.
    left.moveTo(a - g * u + m * n);
    right.moveTo(a - g * u - m * n);
}

void VLDWallLine::gradientWallPath(BezierPath& left, BezierPath& right, Point a, Point b, double m) const {
    // With an end left code outside this range no point is added, and the guide runs straight from
    // its start point to the one endGradientWallPath adds.
    if (!inRange(drawFormEndLeftWallCornerShape(), kWallCornerHalfBack, kWallCornerDotArrow))
        return;
    const double theta = angleFromPointToPoint(a, b);
    const Point u = wallUnitAt(theta);
    const Point n = wallLeftNormalAt(theta);
    left.lineTo(b + m * u + m * n);
    right.lineTo(b + m * u - m * n);
}

void VLDWallLine::endGradientWallPath(BezierPath& left, BezierPath& right, Point a, Point b, double m) const {
    const double theta = angleFromPointToPoint(a, b);
    const Point u = wallUnitAt(theta);
    const Point n = wallLeftNormalAt(theta);
    const double g = gradientExtension(drawFormEndLeftWallCornerShape(), drawFormEndRightWallCornerShape(),
                                       true, m, wallSpec()->settings().miterLimit, arrowSize());
    // At this end u already points out of the wall, so the reach is added where
    // startGradientWallPath subtracts it.
    left.lineTo(b + g * u + m * n);
    right.lineTo(b + g * u - m * n);
}

// Returns true even when constructGradientPaths left both paths empty, so a caller has to test the
// paths themselves. The two paths are created anew on each call, and the height stored is the full
// one, not its half.
bool VLDWallLine::loadGradientWallLegs(WallGradientLegs& legs) const {
    const Ref<BezierPath> left = BezierPath::path();
    const Ref<BezierPath> right = BezierPath::path();
    constructGradientPaths(*left, *right);
    legs.left = left;
    legs.right = right;
    legs.gradientHeight = gradientHeight();
    return true;
}
