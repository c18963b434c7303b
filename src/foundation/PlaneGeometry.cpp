/*
 * Computes distances, rect unions, line intersections and angle arithmetic from the arguments
 * alone. Most angle functions rest on a chain: wrappedAngle brings a value within one turn,
 * normalizedAngle also folds the end of the turn to 0, and normalizedAngleDifference and
 * foldedDifference build comparisons on that. Several simpler angle helpers skip normalizing and
 * expect an angle already within one turn. Degenerate input mostly gets a fixed answer instead of
 * a division by almost zero.
 */
#include "foundation/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// Below this length a line has no direction and no distance to measure.
constexpr double kDegenerateLineLength = 6e-6;
// Rects contained "with tolerance" may stick out by this much on each side.
constexpr double kContainmentSlack = 0.001;
// The extent given to flat rects so that they can be hit and drawn.
constexpr double kMinimumThickness = 0.001;
// signedAngleBetweenVectors gives 0 when the product of the lengths is this small.
constexpr double kVectorProductFloor = 0.001;
// Ratios whose radius is this small (or smaller than the leg) have no meaningful arc cosine or sine.
constexpr double kArcCosineRadiusFloor = 1e-9;
constexpr double kArcSineRadiusFloor = 1e-5;
// Halving a fraction stops once the ratio would move by this much.
constexpr double kFractionRatioTolerance = 5e-6;

// A negative width or height counts as flat too.
bool isFlat(const Rect& r) {
    return r.size.width <= 0 || r.size.height <= 0;
}
bool isAllZero(const Rect& r) {
    return r.origin.x == 0 && r.origin.y == 0 && r.size.width == 0 && r.size.height == 0;
}

Rect addCorners(Rect r, const Rect& c) {
    r = rectExpandedToPoint(r, {c.origin.x, c.origin.y});
    r = rectExpandedToPoint(r, {c.origin.x + c.size.width, c.origin.y});
    r = rectExpandedToPoint(r, {c.origin.x + c.size.width, c.origin.y + c.size.height});
    return rectExpandedToPoint(r, {c.origin.x, c.origin.y + c.size.height});
}

// A flat rect adds its origin and the far end of its extent.
Rect addFlatExtent(Rect r, const Rect& flat) {
    r = rectExpandedToPoint(r, flat.origin);
    if (flat.size.width > 0)
        return rectExpandedToPoint(r, {flat.origin.x + flat.size.width, flat.origin.y});
    return rectExpandedToPoint(r, {flat.origin.x, flat.origin.y + flat.size.height});
}

// Gives the short way round with its sign: for 0.1 and 6.2 the raw −6.1 wraps to about 0.183, and
// with the arguments swapped 6.1 folds to about −0.183.
double foldedDifference(double a, double b) {
    const double d = normalizedAngleDifference(a, b);
    return d > kPi ? d - kTwoPi : d;
}

} // namespace

double distanceBetweenPoints(Point a, Point b) {
    const Point d = b - a;
    return std::sqrt(dot(d, d));
}

Point midPointBetweenPoints(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double rectDiagonalLength(const Rect& r) {
    return std::sqrt(r.size.width * r.size.width + r.size.height * r.size.height);
}

double farthestCornerDistance(Point p, const Rect& r) {
    const Point corners[4] = {{minX(r), minY(r)}, {maxX(r), minY(r)}, {maxX(r), maxY(r)}, {minX(r), maxY(r)}};
    double farthest = 0;
    for (const Point& c : corners)
        farthest = std::max(farthest, distanceBetweenPoints(p, c));
    return farthest;
}

Rect rectFromTwoPoints(Point a, Point b) {
    return platform::makeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x),
                              std::fabs(a.y - b.y));
}

Rect rectExpandedToPoint(const Rect& r, Point p) {
    Rect out = r;
    if (p.x < out.origin.x) {
        // The size must grow before the origin moves, since the growth is measured from the old
        // origin. With x 2 and width 3, a point at 0 gives width 5 and then x 0.
        out.size.width += out.origin.x - p.x;
        out.origin.x = p.x;
    } else if (p.x > out.origin.x + out.size.width) {
        out.size.width = p.x - out.origin.x;
    }
    if (p.y < out.origin.y) {
        out.size.height += out.origin.y - p.y;
        out.origin.y = p.y;
    } else if (p.y > out.origin.y + out.size.height) {
        out.size.height = p.y - out.origin.y;
    }
    return out;
}

Rect unionRectAllowingEmpty(const Rect& a, const Rect& b) {
    if (isAllZero(a))
        return b;
    if (isAllZero(b))
        return a;
    const bool aFlat = isFlat(a), bFlat = isFlat(b);
    if (!aFlat && !bFlat) {
        const double x0 = std::min(minX(a), minX(b)), y0 = std::min(minY(a), minY(b));
        const double x1 = std::max(maxX(a), maxX(b)), y1 = std::max(maxY(a), maxY(b));
        return platform::makeRect(x0, y0, x1 - x0, y1 - y0);
    }
    // Starts from the box of the two origins, then adds the extents. A horizontal line at (0, 0)
    // of width 4 and a vertical one at (6, 1) of height 3 give the box (0, 0, 6, 1), which grows
    // to (0, 0, 6, 4).
    if (aFlat && bFlat)
        return addCorners(addCorners(rectFromTwoPoints(a.origin, b.origin), a), b);
    if (bFlat)
        return addFlatExtent(a, b);
    return addFlatExtent(b, a);
}

Rect rectWithMinimumThickness(const Rect& r) {
    if (r.size.width > 0 && r.size.height > 0)
        return r;
    Rect out = r;
    // Half the thickness goes to either side so that the line stays in the middle: a vertical line
    // at x 5 becomes a rect from 4.9995 to 5.0005.
    if (r.size.height != 0) {
        out.size.width = kMinimumThickness;
        out.origin.x -= kMinimumThickness / 2;
    } else if (r.size.width != 0) {
        out.size.height = kMinimumThickness;
        out.origin.y -= kMinimumThickness / 2;
    }
    return out;
}

bool rectContainsRectWithTolerance(const Rect& a, const Rect& b) {
    if (!(a.size.width > 0 && a.size.height > 0))
        return false;
    // With a running from 0 to 10, a b from −0.0005 to 10.0005 is tested as 0.0005 to 9.9995 and
    // passes.
    const double bx0 = minX(b) + kContainmentSlack, bx1 = maxX(b) - kContainmentSlack;
    const double by0 = minY(b) + kContainmentSlack, by1 = maxY(b) - kContainmentSlack;
    const auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    return within(bx0, minX(a), maxX(a)) && within(bx1, minX(a), maxX(a)) && within(by0, minY(a), maxY(a)) &&
           within(by1, minY(a), maxY(a));
}

void lineIntersection(bool* found, bool* outside, Point* intersection, Point p1, Point p2, Point p3,
                      Point p4) {
    const double det = (p2.y - p1.y) * (p4.x - p3.x) - (p2.x - p1.x) * (p4.y - p3.y);
    // Parallel when the determinant vanishes against 1 in double precision.
    if (det + 1.0 == 1.0) {
        if (found)
            *found = false;
        return;
    }
    // t is the position along p1p2, 0 at p1 and 1 at p2. For (0, 0)–(4, 0) crossed by (1, −1)–(1,
    // 1), det is −8 and t is −2 / −8 = 0.25, so the point is (1, 0). Whether it lies within p3p4
    // is not reported.
    const double t = ((p3.y - p1.y) * (p4.x - p3.x) - (p3.x - p1.x) * (p4.y - p3.y)) / det;
    if (found)
        *found = true;
    if (outside)
        *outside = t < 0 || t > 1;
    if (intersection)
        *intersection = lerp(p1, p2, t);
}

double distanceFromPointToLine(Point q, Point p1, Point p2) {
    const Point d = p2 - p1;
    const double length = std::sqrt(dot(d, d));
    if (length <= kDegenerateLineLength)
        return 0;
    // The cross product is the area of the parallelogram on d and p1 − q; divided by its base
    // length it leaves the height.
    return std::fabs(cross(d, p1 - q)) / length;
}

double distanceToLineWithFoot(Point* foot, bool* outside, Point q, Point p1, Point p2) {
    const double h = distanceFromPointToLine(q, p1, p2);
    if (!foot)
        return h;
    const Point d = p2 - p1;
    const double lengthSquared = dot(d, d);
    // The foot is the projection onto the line: the candidate h away from q along the normal that lands
    // on the line, computed without the rounding of the normal's sine and cosine.
    Point f = q;
    // For a degenerate line the foot stays at q, in keeping with the distance of 0.
    if (std::sqrt(lengthSquared) > kDegenerateLineLength) {
        f = p1 + d * (dot(q - p1, d) / lengthSquared);
        // A line along an axis keeps its coordinate exactly, so the box test below is not upset.
        if (d.x == 0)
            f.x = p1.x;
        if (d.y == 0)
            f.y = p1.y;
    }
    *foot = f;
    if (outside) {
        const bool outX = f.x < std::min(p1.x, p2.x) || f.x > std::max(p1.x, p2.x);
        const bool outY = f.y < std::min(p1.y, p2.y) || f.y > std::max(p1.y, p2.y);
        *outside = outX || outY;
    }
    return h;
}

double distanceToLineWithFootAndSide(Point* foot, bool* outside, bool* side, Point q, Point p1, Point p2) {
    const double h = distanceToLineWithFoot(foot, outside, q, p1, p2);
    // side is left unwritten unless all three out-pointers are given and the foot lies in the box,
    // so a caller must set it beforehand or check outside first.
    if (!foot || !outside || *outside || !side)
        return h;
    const double alpha = angleFromPointToPoint(p1, p2);
    // rho points to the clockwise side of the line. For a line along +x it is 3π/2: a q above has
    // beta π/2, a difference of π, and side becomes true; a q below has beta 3π/2, a difference of
    // 0, and side becomes false.
    const double rho = normalizedAngle(normalizedAngle(alpha + kHalfPi) + kPi);
    const double beta = angleFromPointToPoint(*foot, q);
    *side = !(normalizedAngleDifference(beta, rho) < kHalfPi);
    return h;
}

double angleOfVector(double dx, double dy) {
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r <= kAngleTolerance)
        return 0;
    // atan2 answers the same angle as asin(dy / r) mirrored for dx ≤ 0, without the arcsine's loss of
    // precision near the vertical.
    return wrappedAngle(std::atan2(dy, dx));
}

double angleFromPointToPoint(Point from, Point to) {
    const Point v = to - from;
    return angleOfVector(v.x, v.y);
}

Point pointAtAngle(Point origin, double angle, double distance) {
    return origin + Point{std::cos(angle), std::sin(angle)} * distance;
}

Point snapPointToFifteenDegrees(Point p, Point centre) {
    const double r = distanceBetweenPoints(centre, p);
    const double a = angleFromPointToPoint(centre, p);
    // The angle is not negative here, so adding half a step and truncating rounds to the nearest
    // step: 52° gives 45 and 53° gives 60. 355° gives 360, which the fmod below turns into 0.
    const double degrees = std::trunc((radiansToDegrees(a) + 7.5) / 15.0) * 15.0;
    // The quarter turns are exact so that snapped lines are exactly horizontal or vertical.
    double c, s;
    const double turn = std::fmod(degrees, 360.0);
    if (turn == 0) {
        c = 1, s = 0;
    } else if (turn == 90) {
        c = 0, s = 1;
    } else if (turn == 180) {
        c = -1, s = 0;
    } else if (turn == 270) {
        c = 0, s = -1;
    } else {
        c = std::cos(degreesToRadians(degrees));
        s = std::sin(degreesToRadians(degrees));
    }
    return centre + Point{c, s} * r;
}

// stepDegrees is a divisor and must not be 0. With a step of 15, 20° becomes 15° but −20° becomes
// 0, because −12.5 / 15 truncates to 0.
double snapAngleToStep(double radians, double stepDegrees) {
    return degreesToRadians(std::trunc((radiansToDegrees(radians) + stepDegrees / 2) / stepDegrees) *
                            stepDegrees);
}

double signedAngleBetweenVectors(Point u, Point v) {
    const double product = std::sqrt(dot(u, u)) * std::sqrt(dot(v, v));
    if (product <= kVectorProductFloor)
        return 0;
    // Rounding can push the cosine of parallel vectors just past ±1, where acos would give NaN;
    // hence the clamp.
    const double angle = std::acos(std::clamp(dot(u, v) / product, -1.0, 1.0));
    // Compares the two halves of the cross product for its sign. Exactly opposite vectors have a
    // cross product of 0 and so give +π.
    return u.x * v.y < u.y * v.x ? -angle : angle;
}

double radiansToDegrees(double radians) {
    return radians / kPi * 180.0;
}
double degreesToRadians(double degrees) {
    return degrees / 180.0 * kPi;
}
double gradiansToRadians(double gradians) {
    return gradians / 200.0 * kPi;
}

double signedDegreesFromRadians(double radians) {
    const double degrees = radiansToDegrees(radians);
    return degrees > 180.0 ? degrees - 360.0 : degrees;
}

double wrappedAngle(double a) {
    // fmod is the truncating reduction a − trunc(a / 2π)·2π done exactly, so a reduced angle can never
    // come out a rounding below 0.
    if (a > kTwoPi)
        return std::fmod(a, kTwoPi);
    // A negative whole turn comes out as 2π, not 0; normalizedAngle is what folds that to 0.
    if (a < 0)
        return kTwoPi - std::fmod(-a, kTwoPi);
    return a;
}

double normalizedAngle(double radians) {
    const double a = wrappedAngle(radians);
    // Without this, two directions a hair either side of +x would be almost a full turn apart:
    // 6.28316 plus the tolerance exceeds 2π and becomes 0.
    return kTwoPi < a + kAngleTolerance ? 0 : a;
}

// The result is not signed: 0.1 and 0.3 give about 6.083, not −0.2. foldedDifference supplies the
// sign.
double normalizedAngleDifference(double a, double b) {
    return normalizedAngle(normalizedAngle(a) - normalizedAngle(b));
}

// Not an order to sort by, since it runs in a circle: 0 comes before 2, 2 before 4, and 4 before
// 0. Angles exactly half a turn apart give +1. The difference is written even when the answer is
// 0.
int compareAnglesWithTolerance(double a, double b, double tolerance, double* difference) {
    const double d = foldedDifference(a, b);
    if (difference)
        *difference = d;
    if (std::fabs(d) <= tolerance)
        return 0;
    return d < 0 ? -1 : 1;
}

int compareAngles(double a, double b) {
    return compareAnglesWithTolerance(a, b, kAngleTolerance, nullptr);
}

bool anglesAreClose(double a, double b, double tolerance) {
    return std::fabs(foldedDifference(a, b)) <= tolerance;
}

bool angleIsAxisAligned(double radians) {
    double a = normalizedAngle(radians);
    if (a <= kAngleTolerance)
        a = 0;
    for (int k = 0; k <= 4; ++k) {
        if (std::fabs(a - k * kHalfPi) <= kAngleTolerance)
            return true;
    }
    return false;
}

// Angles outside the turn are not caught: a negative one gives 0 and one above 2π gives 3.
int quadrantOfAngle(double radians) {
    if (radians <= kHalfPi)
        return 0;
    if (radians <= kPi)
        return 1;
    if (radians <= 3 * kHalfPi)
        return 2;
    return 3;
}

int octantOfAngle(double radians) {
    const double a = normalizedAngle(radians);
    for (int k = 1; k < 8; ++k) {
        // The first upper bound that holds the angle decides: 100° exceeds 45° and 90° but not
        // 135°, so k is 3 and the sector 2.
        if (a <= k * (kPi / 4))
            return k - 1;
    }
    return 7;
}

// Mirrors a direction in the x axis, π/3 becoming 5π/3. Both ends of the turn give 0, so that +x
// has one form.
double reflectedAngle(double radians) {
    if (radians == 0 || radians == kTwoPi)
        return 0;
    return kTwoPi - radians;
}

// Mirrors a direction in the y axis. Only one turn is added, enough for angles up to 3π.
double supplementaryAngle(double radians) {
    const double a = kPi - radians;
    return a < 0 ? a + kTwoPi : a;
}

double signedAngle(double radians) {
    return radians > kPi ? radians - kTwoPi : radians;
}

// Drops the side and keeps the opening from +x: 3π/2 becomes π/2.
double angleFoldedToHalfTurn(double radians) {
    return radians > kPi ? normalizedAngle(kTwoPi - radians) : radians;
}

// Angles more than half a turn apart have the larger one lowered by a turn first: 350° and 20°
// become −10° and 20°, mean 5°, where the plain mean would be 185°.
double meanAngle(double a, double b) {
    if (a > kPi && b < a - kPi)
        a -= kTwoPi;
    else if (b > kPi + a)
        b -= kTwoPi;
    return (a + b) / 2;
}

double arcCosineOfRatio(double r, double x) {
    // Written as a negated test so that a NaN also takes the fixed answer.
    if (!(r > kArcCosineRadiusFloor && std::fabs(r) > std::fabs(x)))
        return 0;
    return std::acos(std::clamp(x / r, -1.0, 1.0));
}

double arcSineOfRatio(double r, double y) {
    if (!(r > kArcSineRadiusFloor && std::fabs(r) > std::fabs(y)))
        return kHalfPi;
    return std::asin(y / r);
}

std::int64_t wrappedIndex(std::int64_t i, std::int64_t n) {
    if (n <= 0)
        return 0;
    const std::int64_t r = i % n;
    // The remainder takes the sign of i, so −1 with a count of 5 gives −1 and is raised to 4.
    return r < 0 ? r + n : r;
}

// 10 halves to 5, 2 and 1, giving 3. Both 0 and 1 give 0.
unsigned floorLog2(std::uint64_t v) {
    unsigned halvings = 0;
    while (v > 1) {
        v >>= 1;
        ++halvings;
    }
    return halvings;
}

void reduceFractionByHalving(std::int64_t* numerator, std::int64_t* denominator) {
    if (!numerator || !denominator || !(*numerator > 0 && *denominator >= 2))
        return;
    const double target = static_cast<double>(*numerator) / static_cast<double>(*denominator);
    for (;;) {
        const std::int64_t h = *numerator / 2, k = *denominator / 2;
        if (h <= 0 || k < 2)
            return;
        // Compared with the starting ratio, not the previous one, so small losses from odd numbers
        // cannot add up. 12/16 goes to 6/8 and 3/4, then stops because 1/2 is too far from 0.75.
        if (std::fabs(static_cast<double>(h) / static_cast<double>(k) - target) >= kFractionRatioTolerance)
            return;
        *numerator = h;
        *denominator = k;
    }
}
