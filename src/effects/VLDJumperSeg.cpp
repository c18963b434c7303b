/*
 * Turns the gap between a jumper's start and end into drawing: outlines appended to the stroked
 * path, or filled marks added to a separate path. The shapes build on one local frame, with a
 * direction along the gap, a normal to it and a midpoint, so they turn with the path except for
 * the page-parallel squares and circles. Ends, height and any control points must be set before
 * bounds or drawing are asked for. The stroking methods here leave the current point at the
 * jumper's end, so that the next piece of path continues from there.
 */
#include "effects/VLDJumperSeg.h"

#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

Point unitAt(double angle) {
    const double a = normalizedAngle(angle);
    return {std::cos(a), std::sin(a)};
}

// Needs at least one point, as the first one seeds all four limits.
Rect boxOf(std::initializer_list<Point> points) {
    double minX = points.begin()->x, maxX = minX, minY = points.begin()->y, maxY = minY;
    for (const Point p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

// The square of side h centred on m, sides parallel to the page.
Rect centredSquare(Point m, double h) {
    return {{m.x - h / 2, m.y - h / 2}, {h, h}};
}

} // namespace

VLDJumperSeg::VLDJumperSeg() = default;

Ref<VLDBezSegment> VLDJumperSeg::copy() const {
    return copyOf(*this);
}

void VLDJumperSeg::overlayFill(BezierPath&) const {}

// Gives the path a current point when the jumper is its first element; a path already under way is
// left alone.
void VLDJumperSeg::moveToStartIfEmpty(BezierPath& path) const {
    if (path.isEmpty())
        path.moveTo(start());
}

// From (0, 0) to (8, 0) this gives length 8, u (1, 0), n (0, 1) and middle (4, 0). With y down, n
// points to the right of travel, so positive heights rise on that side.
VLDJumperSeg::Frame VLDJumperSeg::frame() const {
    Frame f;
    const Point a = start(), b = end();
    f.length = distanceBetweenPoints(a, b);
    // The same cut-off and fallback angle as in VLDCrossOver::crossOverWithPoint; they must agree,
    // as control points placed there along the normal are boxed here along n.
    f.theta = f.length < 0.00005 ? 0 : angleFromPointToPoint(a, b);
    f.u = unitAt(f.theta);
    f.n = unitAt(f.theta + kPi / 2);
    f.mid = (a + b) / 2;
    return f;
}

// The box reaches the full height of the control points. A cubic stays within the hull of its
// points, so the arc fits without being solved for its peak.
Rect VLDJumpJumperSeg::quickSegBounds() const {
    const Point n = frame().n;
    const double d = perpendicularDistance();
    return boxOf({start(), end(), start() + d * n, end() + d * n});
}

// The control points serve as corners, not as curve controls: placed straight over the ends they
// give the square "Hop", placed at the thirds the sloping "Bridge".
void VLDHopJumperSeg::appendToPath(BezierPath& path) const {
    moveToStartIfEmpty(path);
    path.moveTo(start());
    path.lineTo(control1());
    path.lineTo(control2());
    path.lineTo(end());
}

// Splits the gap into sixths and draws the second and the fifth. A gap of 12 gets dashes from
// about 2 to 4 and from 8 to 10.
void VLDDashJumperSeg::appendToPath(BezierPath& path) const {
    const Frame f = frame();
    const double s = 0.16667 * f.length;
    moveToStartIfEmpty(path);
    path.moveTo(start() + s * f.u);
    path.lineTo(start() + 2 * s * f.u);
    path.moveTo(start() + 4 * s * f.u);
    path.lineTo(start() + 5 * s * f.u);
    path.moveTo(end());
}

Rect VLDBarOpenJumperSeg::quickSegBounds() const {
    const Point half = heightJumperSeg() / 2 * frame().n;
    return boxOf({start(), end(), start() + half, start() - half, end() + half, end() - half});
}

// One bar across each end of the gap, half the height to either side: height 8 reaches 4 each way.
// Nothing joins the two.
void VLDBarOpenJumperSeg::appendToPath(BezierPath& path) const {
    const Point half = heightJumperSeg() / 2 * frame().n;
    moveToStartIfEmpty(path);
    path.moveTo(start() + half);
    path.lineTo(start() - half);
    path.moveTo(end() - half);
    path.lineTo(end() + half);
    path.moveTo(end());
}

namespace {

// The four tick tips and bar ends of a "Break" bracket pair.
struct BreakBrackets {
    Point topA, downA, tickTopA, tickDownA, topB, downB, tickTopB, tickDownB;
};

// Each bracket is a bar of a third of the height with ticks of the same length at 45 degrees,
// leaning away from the gap: back along the path at a, onward at b. Height 9 gives bars and ticks
// of about 3, and about 7.2 from tip to tip.
BreakBrackets breakBrackets(Point a, Point b, double theta, Point n, double h) {
    const double bar = 0.3333 * h, c = bar / 2;
    BreakBrackets k;
    k.topA = a + c * n;
    k.downA = a - c * n;
    k.tickTopA = k.topA + bar * unitAt(theta + 3 * kPi / 4);
    k.tickDownA = k.downA + bar * unitAt(theta - 3 * kPi / 4);
    k.topB = b + c * n;
    k.downB = b - c * n;
    k.tickTopB = k.topB + bar * unitAt(theta + kPi / 4);
    k.tickDownB = k.downB + bar * unitAt(theta - kPi / 4);
    return k;
}

} // namespace

Rect VLDBreakJumperSeg::quickSegBounds() const {
    const Frame f = frame();
    const BreakBrackets k = breakBrackets(start(), end(), f.theta, f.n, heightJumperSeg());
    // The bar ends need no place in the box, as they lie between the tick tips.
    return boxOf({start(), end(), k.tickTopA, k.tickDownA, k.tickTopB, k.tickDownB});
}

void VLDBreakJumperSeg::appendToPath(BezierPath& path) const {
    const Frame f = frame();
    const BreakBrackets k = breakBrackets(start(), end(), f.theta, f.n, heightJumperSeg());
    moveToStartIfEmpty(path);
    path.moveTo(k.tickTopA);
    path.lineTo(k.topA);
    path.lineTo(k.downA);
    path.lineTo(k.tickDownA);
    path.moveTo(end());
    path.moveTo(k.tickTopB);
    path.lineTo(k.topB);
    path.lineTo(k.downB);
    path.lineTo(k.tickDownB);
    path.moveTo(end());
}

Rect VLDNBreakJumperSeg::quickSegBounds() const {
    const Point side = heightJumperSeg() * frame().n;
    return boxOf({start(), end(), start() + side, end() - side});
}

// The first leg goes to the side given by the height's sign and the second to the other, so the
// shape spans twice the height: 16 for a height of 8.
void VLDNBreakJumperSeg::appendToPath(BezierPath& path) const {
    const Point side = heightJumperSeg() * frame().n;
    moveToStartIfEmpty(path);
    path.moveTo(start());
    path.lineTo(start() + side);
    path.lineTo(end() - side);
    path.lineTo(end());
}

Rect VLDSBreakJumperSeg::quickSegBounds() const {
    const Frame f = frame();
    const Point side = 2 * heightJumperSeg() * f.n;
    return boxOf({start(), end(), f.mid + side, f.mid - side});
}

// Both controls lie on the normal through the middle, on opposite sides at twice the height. The
// curve itself swings out much less, about 4.6 each way for a height of 8, so the box around the
// controls is roomy.
void VLDSBreakJumperSeg::appendToPath(BezierPath& path) const {
    const Frame f = frame();
    const Point side = 2 * heightJumperSeg() * f.n;
    moveToStartIfEmpty(path);
    path.moveTo(start());
    path.curveTo(end(), f.mid + side, f.mid - side);
}

namespace {

// The two leg tips of a "Z Break": legs of 0.8 × |h| at ±60 degrees, the sign of h giving the side.
std::pair<Point, Point> zBreakTips(Point a, Point b, double theta, double h) {
    // The sign goes into the angle and only the absolute value into the leg, which mirrors the
    // shape across the path; a negative leg would point backwards as well. From (0, 0) to (8, 0)
    // with height 5 the legs are 4 long and the tips lie near (2, 3.46) and (6, -3.46).
    const double z = 0.8 * h;
    const double alpha = z >= 0 ? kPi / 3 : -kPi / 3;
    const double r = std::fabs(z);
    return {a + r * unitAt(theta + alpha), b + r * unitAt(theta + kPi + alpha)};
}

} // namespace

Rect VLDZBreakJumperSeg::quickSegBounds() const {
    const auto [tipA, tipB] = zBreakTips(start(), end(), frame().theta, heightJumperSeg());
    return boxOf({start(), end(), tipA, tipB});
}

void VLDZBreakJumperSeg::appendToPath(BezierPath& path) const {
    const auto [tipA, tipB] = zBreakTips(start(), end(), frame().theta, heightJumperSeg());
    moveToStartIfEmpty(path);
    path.moveTo(start());
    path.lineTo(tipA);
    path.lineTo(tipB);
    path.lineTo(end());
}

Rect VLDConnectorJumperSeg::quickSegBounds() const {
    return centredSquare(frame().mid, heightJumperSeg());
}

// Marks are only appended, so one path can collect those of many crossings.
void VLDConnectorJumperSeg::overlayFill(BezierPath& marks) const {
    marks.appendOvalInRect(centredSquare(frame().mid, heightJumperSeg()));
}

void VLDSquareJumperSeg::overlayFill(BezierPath& marks) const {
    marks.appendRect(centredSquare(frame().mid, heightJumperSeg()));
}

Rect VLDEyeJumperSeg::quickSegBounds() const {
    const Frame f = frame();
    const double h = heightJumperSeg() / 2;
    // This square is turned with the path while the drawn circle isn't, but a circle of the same
    // width and centre fits in it at any angle. The ends are included because the gap may be
    // longer than the circle.
    return boxOf({start(), end(), f.mid + h * f.u + h * f.n, f.mid + h * f.u - h * f.n,
                  f.mid - h * f.u + h * f.n, f.mid - h * f.u - h * f.n});
}

// The oval starts its own subpath, so no current point is needed first; the closing move leads
// back to the path.
void VLDEyeJumperSeg::appendToPath(BezierPath& path) const {
    path.appendOvalInRect(centredSquare(frame().mid, heightJumperSeg()));
    path.moveTo(end());
}

void VLDBlockJumperSeg::appendToPath(BezierPath& path) const {
    path.appendRect(centredSquare(frame().mid, heightJumperSeg()));
    path.moveTo(end());
}
