// Fillets and chamfers: the corner between two segments rounded by an arc or cut by a straight segment.

#include "geometry/VLDBezSegment.h"

#include "foundation/PlaneGeometry.h"

#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

// A fillet's far end this close to the corner has no direction.
constexpr double kCornerReach = 5e-5;

Ref<VLDBezSegment> bezSegmentFilletsAndChamfersStraightSegment(Point from, Point to) {
    auto segment = platform::make<VLDBezSegment>();
    segment->setStart(from);
    segment->setEnd(to);
    segment->setLinearControls();
    segment->setSegValid(true);
    return segment;
}

// The corner of two segments' lines, or nothing for lines that do not meet.
bool cornerOf(const VLDBezSegment& first, const VLDBezSegment& second, Point* corner) {
    bool found = false;
    lineIntersection(&found, nullptr, corner, first.start(), first.end(), second.start(), second.end());
    return found && platform::isFinite(*corner);
}

// A corner can be rounded or cut only when both legs leave it in a direction of their own and make an
// angle, and the radius is a finite size.
bool usableCorner(Point corner, Point far1, Point far2, double theta, double radius) {
    return distanceBetweenPoints(corner, far1) > kCornerReach &&
           distanceBetweenPoints(corner, far2) > kCornerReach && theta > kAngleTolerance &&
           std::isfinite(radius) && radius >= 0;
}

} // namespace

SegmentList VLDBezSegment::filletWithSegment(const VLDBezSegment& next, double radius, bool allowFlip,
                                             bool allowOtherFlip, std::int32_t type,
                                             Point* circleCenter) const {
    if (type == 1)
        return chamferWithSegment(next, radius);
    if (type != 0)
        return {};
    Point x;
    if (!cornerOf(*this, next, &x))
        return {};
    Point far1 = shape.points.p0, far2 = next.shape.points.p3;
    if (allowFlip && distanceBetweenPoints(shape.points.p3, x) > distanceBetweenPoints(shape.points.p0, x))
        far1 = shape.points.p3;
    if (allowOtherFlip &&
        distanceBetweenPoints(next.shape.points.p0, x) > distanceBetweenPoints(next.shape.points.p3, x))
        far2 = next.shape.points.p0;
    const double a1 = angleFromPointToPoint(x, far1), a2 = angleFromPointToPoint(x, far2);
    double theta = normalizedAngleDifference(a1, a2);
    double sign = 1;
    if (theta > kPi) {
        theta = normalizedAngle(kTwoPi - theta);
        sign = -1;
    }
    if (!usableCorner(x, far1, far2, theta, radius))
        return {};
    const double k = radius / std::tan(theta / 2);
    const Point t1 = pointAtAngle(x, a1, k), t2 = pointAtAngle(x, a2, k);
    const double h = normalizedAngle(a2 + sign * kHalfPi);
    const Point c = pointAtAngle(t2, h, radius);
    if (circleCenter)
        *circleCenter = c;
    const double n = angleFromPointToPoint(c, x);
    const Point m = pointAtAngle(c, n, radius);
    double phi = normalizedAngleDifference(normalizedAngle(h + kPi), n);
    if (phi > kPi)
        phi = normalizedAngle(kTwoPi - phi);
    const double delta = sign * phi / 3;
    const auto onCircle = [&](double angle) { return pointAtAngle(c, normalizedAngle(angle), radius); };
    Ref<VLDBezSegment> firstHalf = bezSegmentForStart(t1, onCircle(n - 2 * delta), onCircle(n - delta), m);
    Ref<VLDBezSegment> secondHalf = bezSegmentForStart(m, onCircle(n + delta), onCircle(n + 2 * delta), t2);
    firstHalf->setCurved(true);
    secondHalf->setCurved(true);
    return {bezSegmentFilletsAndChamfersStraightSegment(far1, t1), firstHalf, secondHalf, bezSegmentFilletsAndChamfersStraightSegment(t2, far2)};
}

SegmentList VLDBezSegment::chamferWithSegment(const VLDBezSegment& next, double radius) const {
    Point x;
    if (!cornerOf(*this, next, &x))
        return {};
    // Each leg keeps the end farther from the corner; ties keep the first leg's start and the last leg's end.
    const Point far1 = distanceBetweenPoints(shape.points.p3, x) > distanceBetweenPoints(shape.points.p0, x)
                           ? shape.points.p3
                           : shape.points.p0;
    const Point far2 =
        distanceBetweenPoints(next.shape.points.p0, x) > distanceBetweenPoints(next.shape.points.p3, x)
            ? next.shape.points.p0
            : next.shape.points.p3;
    const double a1 = angleFromPointToPoint(x, far1), a2 = angleFromPointToPoint(x, far2);
    double theta = normalizedAngleDifference(a1, a2);
    if (theta > kPi)
        theta = normalizedAngle(kTwoPi - theta);
    if (!usableCorner(x, far1, far2, theta, radius))
        return {};
    const double k = radius / std::tan(theta / 2);
    const Point c1 = pointAtAngle(x, a1, k), c2 = pointAtAngle(x, a2, k);
    return {bezSegmentFilletsAndChamfersStraightSegment(far1, c1), bezSegmentFilletsAndChamfersStraightSegment(c1, c2), bezSegmentFilletsAndChamfersStraightSegment(c2, far2)};
}
