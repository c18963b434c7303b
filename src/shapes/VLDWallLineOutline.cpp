// The straight wall's outlines: the steps that build each corner, the stroke and fill outlines made of
// them, the corner points, bounds and drawing.

#include "shapes/VLDWallLine.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDBezArcs.h"
#include "geometry/VLDBezClosure.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A wall shorter than this share of its half thickness draws as a small square about its start.
constexpr double kShortWallShare = 0.2;
// Swept arrowhead barbs lie this share of the arrow size further into the wall.
constexpr double kSweptBarbShare = 0.3;

// The wall's frame from a to b: u along it, n towards its left side.
struct WallFrame {
    Point u;
    Point n;
};

// Both ends pass their points in the start-to-end sense, so n names the same side of the wall at
// either end. Swapping a and b would swap left and right.
WallFrame wallFrameOf(Point a, Point b) {
    const double theta = angleFromPointToPoint(a, b);
    return {wallUnitAt(theta), wallLeftNormalAt(theta)};
}

// The angle helpers work in radians while the arcs below take degrees.
double wallDegreesFrom(Point from, Point to) {
    return radiansToDegrees(angleFromPointToPoint(from, to));
}

// Arcs always run with increasing angles; the flipped view makes them turn the way the outline goes.
void appendWallArc(BezierPath& path, Point center, double radius, double startDegrees, double endDegrees) {
    vldAppendBezierPathWithArcWithCenter(path, center, radius, startDegrees, endDegrees, false);
}

// The points of an arrowhead at one end: base, tip, barbs left and right, dot centre and radius.
struct WallArrowPoints {
    Point base;
    Point tip;
    Point left;
    Point right;
    Point dot;
    double dotRadius;
};

// Take a start at the origin with u along x, h 2, a 10 and pitch 160. The base lies at x 2, the
// tip at x -10, and the barbs about 4.37 to either side of the base. Sweeping moves the barbs to x
// 5. The dot's centre is at x -3 with a radius of about 5.39.
WallArrowPoints wallArrowPointsAt(Point p, const WallFrame& f, double h, double a, double pitch, bool start,
                                  bool swept) {
    // sign * u points into the wall at both ends: u itself at the start, its reverse at the end.
    // The base therefore lies inside the wall and the tip beyond it.
    const double sign = start ? 1 : -1;
    WallArrowPoints points{};
    points.base = p + sign * h * f.u;
    points.tip = p - sign * a * f.u;
    // The spread is measured over the whole length from tip to base, a + h. A pitch of 180 gives
    // no spread, and both barbs fall on the axis.
    const double t = (a + h) * std::tan(degreesToRadians(180 - pitch));
    const Point into = swept ? sign * kSweptBarbShare * a * f.u : Point{};
    points.left = points.base + t * f.n + into;
    points.right = points.base - t * f.n + into;
    points.dot = points.base - sign * 0.5 * a * f.u;
    // The radius is chosen so that the circle passes through both wall edges at the base. The
    // dot's arcs start or stop at those two points and so join the edges without a gap.
    points.dotRadius = distanceBetweenPoints(points.dot, points.base + h * f.n);
    return points;
}

} // namespace

// Arrowheads at a corner, read from the wall's arrow.
namespace {

struct WallArrowSource {
    double size;
    double pitch;
};

// The size comes from the wall and the pitch from its arrow. A wall without an arrow gets 160, so
// the barbs can still be computed.
WallArrowSource wallArrowSourceOf(const VLDWallPath& wall) {
    const Ref<const VLDArrow> a = wall.arrow();
    return {wall.arrowSize(), a ? a->arrowPitchInDegrees() : 160.0};
}

} // namespace

// Opens the outline: each handled corner code begins with a moveTo, and leftWallPath continues
// from the last point set here. An unhandled code adds nothing.
void VLDWallLine::startLeftWallPath(BezierPath& path, Point a, Point b, double h) const {
    const std::int32_t code = drawFormStartLeftWallCornerShape();
    const WallFrame f = wallFrameOf(a, b);
    const Point p = a;
    // Arcs take their radius from the wall while the straight parts use the caller's h. Both
    // outline builders pass half the thickness as h, which makes arcs and edges meet.
    const double r = wallThickness() * 0.5;
    const Point m = wallSpec()->settings().startLeftWallMatchPoint;
    switch (code) {
    case kWallCornerHalfBack:
        path.moveTo(p + h * f.n + h * f.u);
        break;
    case kWallCornerOpen:
        path.moveTo(p + h * f.n);
        break;
    case kWallCornerHalfForward:
        path.moveTo(p + h * f.n - h * f.u);
        break;
    // The point of the fold lies h beyond the end on the axis. This corner draws the left half of
    // it, and the right corner has its own half, so the two corners of one end may differ in
    // shape.
    case kWallCornerFolded:
        path.moveTo(p - h * f.u);
        path.lineTo(p + h * f.n);
        break;
    case kWallCornerRound:
        path.moveTo(p - h * f.u);
        appendWallArc(path, p, r, wallDegreesFrom(p, p - h * f.u), wallDegreesFrom(p, p + h * f.n));
        break;
    case kWallCornerClosed:
        path.moveTo(p);
        path.lineTo(p + h * f.n);
        break;
    // A relieved corner starts at the stored match point, where the edge was cut against the other
    // wall, and has no cap line of its own.
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
        path.moveTo(m);
        break;
    // The mate stores one shared point in both walls: the middle of the bevel, or the crossing of
    // the outer edges for a miter. Each wall draws from there to its own square corner, and
    // together they complete the join.
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        path.moveTo(m);
        path.lineTo(p + h * f.n);
        break;
    case kWallCornerJoinedRound:
        path.moveTo(m);
        // Only the direction of m matters for this arc, as the radius is r. The mate puts m on the
        // line that halves the outer angle, so each wall draws its share up to that line.
        appendWallArc(path, p, r, wallDegreesFrom(p, m), wallDegreesFrom(p, p + h * f.n));
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow: {
        const WallArrowSource s = wallArrowSourceOf(*this);
        const WallArrowPoints ap =
            wallArrowPointsAt(p, f, h, s.size, s.pitch, true, code == kWallCornerSweptArrow);
        // The stroke starts halfway along the side from tip to left barb, and startRightWallPath
        // comes back to the same spot. The tip is thus passed inside a subpath and gets a line
        // join, not two loose line ends.
        path.moveTo(midPointBetweenPoints(ap.tip, ap.left));
        path.lineTo(ap.left);
        path.lineTo(ap.base + h * f.n);
        break;
    }
    case kWallCornerDotArrow: {
        const WallArrowSource s = wallArrowSourceOf(*this);
        const WallArrowPoints ap = wallArrowPointsAt(p, f, h, s.size, s.pitch, true, false);
        const Point start = ap.dot - ap.dotRadius * f.u;
        path.moveTo(start);
        // The start angle is taken from a and not from the dot's centre. Both lie on the wall's
        // axis with the arc's start beyond them, so for a positive arrow size the direction is the
        // same.
        appendWallArc(path, ap.dot, ap.dotRadius, wallDegreesFrom(a, start),
                      wallDegreesFrom(ap.dot, ap.base + h * f.n));
        break;
    }
    default:
        break;
    }
}

// Runs the left edge up to the point where endLeftWallPath takes over, so the two switches have to
// agree on that point for each corner code.
void VLDWallLine::leftWallPath(BezierPath& path, Point a, Point b, double h) const {
    const WallFrame f = wallFrameOf(a, b);
    switch (drawFormEndLeftWallCornerShape()) {
    case kWallCornerHalfBack:
    // Arrowheads have their base h inside the wall, so the edge stops there like a half-back
    // corner. With thickness 10 that is 5 before the end.
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        path.lineTo(b + h * f.n - h * f.u);
        break;
    case kWallCornerHalfForward:
        path.lineTo(b + h * f.n + h * f.u);
        break;
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
    // A miter's match point lies on the edge's own line, so the edge can run straight on to it. A
    // bevel or a round join stops at the square corner and is finished by endLeftWallPath.
    case kWallCornerJoinedMiter:
        path.lineTo(wallSpec()->settings().endLeftWallMatchPoint);
        break;
    case kWallCornerOpen:
    case kWallCornerFolded:
    case kWallCornerRound:
    case kWallCornerClosed:
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedRound:
        path.lineTo(b + h * f.n);
        break;
    default:
        break;
    }
}

// Codes without a case here, such as open and the two reliefs, need no further step: leftWallPath
// has already brought the edge to its last point.
void VLDWallLine::endLeftWallPath(BezierPath& path, Point a, Point b, double h) const {
    const std::int32_t code = drawFormEndLeftWallCornerShape();
    const WallFrame f = wallFrameOf(a, b);
    const Point p = b;
    const double r = wallThickness() * 0.5;
    const Point m = wallSpec()->settings().endLeftWallMatchPoint;
    switch (code) {
    case kWallCornerHalfForward:
        path.lineTo(p + h * f.n + h * f.u);
        break;
    case kWallCornerFolded:
        path.lineTo(p + h * f.u);
        break;
    case kWallCornerRound: {
        // The end angle is made by adding 90, not by measuring it, so it stays above the start
        // angle. A start of 300 runs to 390 and not back to 30.
        const double from = wallDegreesFrom(p, p + h * f.n);
        appendWallArc(path, p, r, from, from + 90);
        break;
    }
    case kWallCornerClosed:
        path.lineTo(p);
        break;
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        path.lineTo(m);
        break;
    case kWallCornerJoinedRound:
        // Runs from this wall's edge to the direction of the shared match point; the other wall's
        // arc covers the rest.
        appendWallArc(path, p, r, wallDegreesFrom(p, p + h * f.n), wallDegreesFrom(p, m));
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow: {
        const WallArrowSource s = wallArrowSourceOf(*this);
        const WallArrowPoints ap =
            wallArrowPointsAt(p, f, h, s.size, s.pitch, false, code == kWallCornerSweptArrow);
        // The current point is the base on the left edge. The subpath is left at the tip, where
        // the end-right cap carries on to the right barb.
        path.lineTo(ap.left);
        path.lineTo(ap.tip);
        break;
    }
    case kWallCornerDotArrow: {
        const WallArrowSource s = wallArrowSourceOf(*this);
        const WallArrowPoints ap = wallArrowPointsAt(p, f, h, s.size, s.pitch, false, false);
        // Covers the left part of the dot, from the base to the far point on the axis. The
        // end-right cap draws the remainder from that same point.
        appendWallArc(path, ap.dot, ap.dotRadius, wallDegreesFrom(ap.dot, ap.base + h * f.n),
                      wallDegreesFrom(b, ap.dot + ap.dotRadius * f.u));
        break;
    }
    default:
        break;
    }
}

namespace {

// The end-right cap shared by the stroke and the fill outline; move says whether it begins a subpath.
void wallEndRightCap(const VLDWallLine& wall, BezierPath& path, Point a, Point b, double h, bool fill) {
    const std::int32_t code = wall.drawFormEndRightWallCornerShape();
    const WallFrame f = wallFrameOf(a, b);
    const Point p = b;
    const double r = wall.wallThickness() * 0.5;
    const Point m = wall.wallSpec()->settings().endRightWallMatchPoint;
    // The stroke begins a new subpath, so no line is drawn across an open end. The fill must stay
    // one connected outline and joins with a line instead.
    const auto start = [&](Point q) {
        if (fill)
            path.lineTo(q);
        else
            path.moveTo(q);
    };
    // Ends at the right edge's square corner, from which rightWallPath goes on.
    const auto roundArc = [&](Point from) {
        appendWallArc(path, p, r, wallDegreesFrom(p, from), wallDegreesFrom(p, p - h * f.n));
    };
    switch (code) {
    case kWallCornerHalfBack:
        // Passing through the centre of the end separates the two halves, so that the right
        // corner's shape does not change what the left one fills.
        if (fill)
            path.lineTo(p);
        start(p - h * f.n - h * f.u);
        break;
    case kWallCornerOpen:
        start(p - h * f.n);
        break;
    case kWallCornerHalfForward:
        start(p - h * f.n + h * f.u);
        break;
    case kWallCornerFolded:
        start(p + h * f.u);
        path.lineTo(p - h * f.n);
        break;
    case kWallCornerRound:
        start(p + h * f.u);
        roundArc(p + h * f.u);
        break;
    case kWallCornerClosed:
        start(p);
        path.lineTo(p - h * f.n);
        break;
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
        // Going through the joint's centre makes the fill cover the wedge between the centre line
        // and the relieved corner.
        if (fill) {
            path.lineTo(p);
            // The joint's fill passes the centre twice, as its outline is built.
            if (code == kWallCornerJointRelief)
                path.lineTo(p);
        }
        start(m);
        break;
    case kWallCornerJoinedBevel:
        if (fill)
            path.lineTo(p);
        start(m);
        path.lineTo(p - h * f.n);
        break;
    case kWallCornerJoinedMiter:
        if (fill)
            path.lineTo(p);
        start(m);
        // The fill can leave out the square corner because it lies on the line from m along the
        // right edge, which rightWallPath draws next.
        if (!fill)
            path.lineTo(p - h * f.n);
        break;
    case kWallCornerJoinedRound:
        if (fill)
            path.lineTo(p);
        start(m);
        roundArc(m);
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow: {
        const WallArrowSource s = wallArrowSourceOf(wall);
        const WallArrowPoints ap =
            wallArrowPointsAt(p, f, h, s.size, s.pitch, false, code == kWallCornerSweptArrow);
        // No moveTo here, even for the stroke: this continues from the tip that endLeftWallPath
        // reached, which keeps the line join at the tip.
        path.lineTo(ap.right);
        path.lineTo(ap.base - h * f.n);
        break;
    }
    case kWallCornerDotArrow: {
        const WallArrowSource s = wallArrowSourceOf(wall);
        const WallArrowPoints ap = wallArrowPointsAt(p, f, h, s.size, s.pitch, false, false);
        // Continues the dot from the far point where endLeftWallPath stopped. Its start angle is
        // taken from b, on the same axis as the dot's centre.
        appendWallArc(path, ap.dot, ap.dotRadius, wallDegreesFrom(b, ap.dot + ap.dotRadius * f.u),
                      wallDegreesFrom(ap.dot, ap.base - h * f.n));
        break;
    }
    default:
        break;
    }
}

} // namespace

void VLDWallLine::endRightWallPath(BezierPath& path, Point a, Point b, double h) const {
    wallEndRightCap(*this, path, a, b, h, false);
}

void VLDWallLine::fillEndRightWallPath(BezierPath& path, Point a, Point b, double h) const {
    wallEndRightCap(*this, path, a, b, h, true);
}

// The mirror of leftWallPath, running back from end to start. Into the wall is +u here, so the
// half-back and arrow corners add h * u where the left edge subtracts it.
void VLDWallLine::rightWallPath(BezierPath& path, Point a, Point b, double h) const {
    const WallFrame f = wallFrameOf(a, b);
    switch (drawFormStartRightWallCornerShape()) {
    case kWallCornerHalfBack:
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        path.lineTo(a - h * f.n + h * f.u);
        break;
    case kWallCornerHalfForward:
        path.lineTo(a - h * f.n - h * f.u);
        break;
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
    case kWallCornerJoinedMiter:
        path.lineTo(wallSpec()->settings().startRightWallMatchPoint);
        break;
    case kWallCornerOpen:
    case kWallCornerFolded:
    case kWallCornerRound:
    case kWallCornerClosed:
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedRound:
        path.lineTo(a - h * f.n);
        break;
    default:
        break;
    }
}

namespace {

// The start-right cap shared by the stroke and the fill outline; the fill closes its subpath.
void wallStartRightCap(const VLDWallLine& wall, BezierPath& path, Point a, Point b, double h, bool fill) {
    const std::int32_t code = wall.drawFormStartRightWallCornerShape();
    const WallFrame f = wallFrameOf(a, b);
    const Point p = a;
    const double r = wall.wallThickness() * 0.5;
    const Point m = wall.wallSpec()->settings().startRightWallMatchPoint;
    // The stroke's subpath stays open, because closing it would draw a line back to the outline's
    // first point across an end that is meant to be open.
    const auto close = [&] {
        if (fill)
            path.closePath();
    };
    switch (code) {
    case kWallCornerHalfBack:
        // Goes by way of the centre, as at the end-right corner, before closing to the first point
        // that startLeftWallPath set.
        if (fill)
            path.lineTo(p);
        close();
        break;
    case kWallCornerOpen:
        close();
        break;
    case kWallCornerHalfForward:
        if (fill)
            path.lineTo(p - h * f.n - h * f.u);
        close();
        break;
    case kWallCornerFolded:
        path.lineTo(p - h * f.u);
        break;
    case kWallCornerRound: {
        // A quarter turn from the right edge to the outermost point on the axis, which is where a
        // round start-left corner begins.
        const double from = wallDegreesFrom(p, p - h * f.n);
        appendWallArc(path, p, r, from, from + 90);
        close();
        break;
    }
    case kWallCornerClosed:
        path.lineTo(p);
        close();
        break;
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
        if (fill)
            path.lineTo(p);
        close();
        break;
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        // For a miter rightWallPath has already reached m, so this adds no length; for a bevel it
        // draws this wall's half of the slanted line.
        path.lineTo(m);
        if (fill)
            path.lineTo(p);
        close();
        break;
    case kWallCornerJoinedRound:
        // The counterpart of the arc in startLeftWallPath: from the right edge's corner to the
        // direction of the match point.
        appendWallArc(path, p, r, wallDegreesFrom(p, p - h * f.n), wallDegreesFrom(p, m));
        if (fill)
            path.lineTo(p);
        close();
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow: {
        const WallArrowSource s = wallArrowSourceOf(wall);
        const WallArrowPoints ap =
            wallArrowPointsAt(p, f, h, s.size, s.pitch, true, code == kWallCornerSweptArrow);
        path.lineTo(ap.right);
        path.lineTo(ap.tip);
        // The fill's closing line runs from the tip along the side to the midpoint where
        // startLeftWallPath began. The stroke has to draw that half of the side itself.
        if (fill)
            path.closePath();
        else
            path.lineTo(midPointBetweenPoints(ap.tip, ap.left));
        break;
    }
    case kWallCornerDotArrow: {
        const WallArrowSource s = wallArrowSourceOf(wall);
        const WallArrowPoints ap = wallArrowPointsAt(p, f, h, s.size, s.pitch, true, false);
        appendWallArc(path, ap.dot, ap.dotRadius, wallDegreesFrom(ap.dot, ap.base - h * f.n),
                      wallDegreesFrom(a, ap.dot - ap.dotRadius * f.u));
        break;
    }
    default:
        break;
    }
}

} // namespace

void VLDWallLine::startRightWallPath(BezierPath& path, Point a, Point b, double h) const {
    wallStartRightCap(*this, path, a, b, h, false);
}

void VLDWallLine::fillStartRightWallPath(BezierPath& path, Point a, Point b, double h) const {
    wallStartRightCap(*this, path, a, b, h, true);
}

// The outlines

bool VLDWallLine::centreEnds(Point* s, Point* e, double* h) const {
    // The two ends come from the first two elements, so a path with fewer cannot be used. On
    // failure s, e and h are left untouched, and the outline builders leave their path empty.
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2 || !centre->hasOnlyFinitePoints())
        return false;
    *s = centre->elementEndPoint(0);
    *e = centre->elementEndPoint(1);
    *h = wallThickness() * 0.5;
    return true;
}

// l is half the side, and the square is aligned with the axes, whatever the wall's direction. For
// thickness 10 the stroke outline passes 1, giving a square 2 wide for walls shorter than 1.
void VLDWallLine::addShortWallSquare(BezierPath& path, Point s, double l) {
    path.moveTo({s.x - l, s.y - l});
    path.lineTo({s.x + l, s.y - l});
    path.lineTo({s.x + l, s.y + l});
    path.lineTo({s.x - l, s.y + l});
    path.closePath();
}

Ref<BezierPath> VLDWallLine::bezPathForDrawing() const {
    const Ref<BezierPath>& outline = strokeCache();
    // An empty outline does not count as cached, so a wall without a usable centre path is tried
    // again on the next call. The path returned is the cache itself: a caller that wants to alter
    // it has to copy it first.
    if (cachedWallStrokePathValid() && !outline->isEmpty())
        return outline;
    outline->removeAllPoints();
    Point s;
    Point e;
    double h = 0;
    if (centreEnds(&s, &e, &h)) {
        if (distanceBetweenPoints(s, e) < kShortWallShare * h) {
            addShortWallSquare(*outline, s, kShortWallShare * h);
        } else {
            // The six steps go once round the wall: up the left side, over the end, back down the
            // right side. They hand over through the path's current point, so their order cannot
            // change.
            startLeftWallPath(*outline, s, e, h);
            leftWallPath(*outline, s, e, h);
            endLeftWallPath(*outline, s, e, h);
            endRightWallPath(*outline, s, e, h);
            rightWallPath(*outline, s, e, h);
            startRightWallPath(*outline, s, e, h);
        }
    }
    setCachedWallStrokePathValid(true);
    return outline;
}

Ref<BezierPath> VLDWallLine::wallFillPath() const {
    const Ref<BezierPath>& outline = fillCache();
    if (cachedWallFillPathValid() && !outline->isEmpty())
        return outline;
    outline->removeAllPoints();
    Point s;
    Point e;
    double h = 0;
    if (centreEnds(&s, &e, &h)) {
        // The same walk as the stroke outline, with the two right-hand caps replaced by their fill
        // forms, so that the outline stays connected. Very short walls take this route too.
        startLeftWallPath(*outline, s, e, h);
        leftWallPath(*outline, s, e, h);
        endLeftWallPath(*outline, s, e, h);
        fillEndRightWallPath(*outline, s, e, h);
        rightWallPath(*outline, s, e, h);
        fillStartRightWallPath(*outline, s, e, h);
    }
    setCachedWallFillPathValid(true);
    return outline;
}

// Takes off h and the approach fraction at both ends. Length 100, h 5 and fraction 0.1 leave 70.
// Nothing is clamped: length 10 with the same values gives -2, so callers must expect a negative
// result.
double VLDWallLine::acrossLengthWithFullLength(double fullLength, double h) const {
    return fullLength - 2 * h - 2 * wallSpec()->settings().windowApproachFraction * fullLength;
}

Ref<BezierPath> VLDWallLine::bezPathForDimensions() const {
    if (wallSpec()->settings().wallDimension == kWallDimensionCenter)
        return bezPath();
    return generateWallDimensionPath();
}

// Corner points

Point VLDWallLine::rawStartLeftWallPathPoint() const {
    // The raw points ignore the corner's shape and match point. They are the plain square corners
    // that resetReliefWithMateFocusCorner falls back to.
    return startWallPoint() +
           wallThickness() * 0.5 * wallFrameOf(startWallPoint(), startWallAngleReferencePoint()).n;
}

Point VLDWallLine::rawStartRightWallPathPoint() const {
    return startWallPoint() -
           wallThickness() * 0.5 * wallFrameOf(startWallPoint(), startWallAngleReferencePoint()).n;
}

Point VLDWallLine::rawEndLeftWallPathPoint() const {
    // The direction is taken from the reference point to the end, keeping the start-to-end sense,
    // so left means the same side as at the start.
    return endWallPoint() +
           wallThickness() * 0.5 * wallFrameOf(endWallAngleReferencePoint(), endWallPoint()).n;
}

Point VLDWallLine::rawEndRightWallPathPoint() const {
    return endWallPoint() -
           wallThickness() * 0.5 * wallFrameOf(endWallAngleReferencePoint(), endWallPoint()).n;
}

// Gives the point where a side's edge stops for one corner, without the cap. For thickness 10 and
// a start at x 0 with the wall running along +x, a half-back corner lies at x 5 and a half-forward
// one at x -5.
Point VLDWallLine::wallPathPoint(int corner) const {
    const bool start = corner == kWallStartLeft || corner == kWallStartRight;
    const bool left = corner == kWallStartLeft || corner == kWallEndLeft;
    const WallFrame f = start ? wallFrameOf(startWallPoint(), startWallAngleReferencePoint())
                              : wallFrameOf(endWallAngleReferencePoint(), endWallPoint());
    const Point p = start ? startWallPoint() : endWallPoint();
    const double h = wallThickness() * 0.5;
    const Point side = (left ? h : -h) * f.n;
    // Along the wall, "back" is into the wall from that end.
    const Point inward = (start ? h : -h) * f.u;
    const VLDWallSpec::Settings& s = wallSpec()->settings();
    // Indexed by corner, so the order must follow the corner constants: start left, end left, end
    // right, start right.
    const Point matches[] = {s.startLeftWallMatchPoint, s.endLeftWallMatchPoint, s.endRightWallMatchPoint,
                             s.startRightWallMatchPoint};
    switch (drawForm(corner)) {
    case kWallCornerHalfBack:
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        return p + side + inward;
    case kWallCornerHalfForward:
        return p + side - inward;
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
        return matches[corner];
    case kWallCornerOpen:
    case kWallCornerFolded:
    case kWallCornerRound:
    case kWallCornerClosed:
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedRound:
    // A miter answers with the square corner here, unlike the edge steps, which run on to its
    // match point.
    case kWallCornerJoinedMiter:
        return p + side;
    default:
        return p;
    }
}

Point VLDWallLine::startLeftWallPathPoint() const {
    return wallPathPoint(kWallStartLeft);
}
Point VLDWallLine::endLeftWallPathPoint() const {
    return wallPathPoint(kWallEndLeft);
}
Point VLDWallLine::endRightWallPathPoint() const {
    return wallPathPoint(kWallEndRight);
}
Point VLDWallLine::startRightWallPathPoint() const {
    return wallPathPoint(kWallStartRight);
}

// Opens both corners of one side in the wall's own spec, lets read run, then puts the codes back.
// Although the method is const, the spec really changes meanwhile, so whatever read looks at sees
// the open corners.
void VLDWallLine::readWithOpenSide(bool left, const std::function<void()>& read) const {
    VLDWallSpec& spec = *wallSpec();
    const VLDWallSpec::Settings saved = spec.settings();
    VLDWallSpec::Settings open = saved;
    (left ? open.startLeftWallCornerShape : open.startRightWallCornerShape) = kWallCornerOpen;
    (left ? open.endLeftWallCornerShape : open.endRightWallCornerShape) = kWallCornerOpen;
    spec.setSettings(open);
    read();
    // The settings are fetched again, not replaced with the saved copy, so that other changes made
    // during read survive. Only this side's two codes are restored.
    VLDWallSpec::Settings restored = spec.settings();
    (left ? restored.startLeftWallCornerShape : restored.startRightWallCornerShape) =
        left ? saved.startLeftWallCornerShape : saved.startRightWallCornerShape;
    (left ? restored.endLeftWallCornerShape : restored.endRightWallCornerShape) =
        left ? saved.endLeftWallCornerShape : saved.endRightWallCornerShape;
    spec.setSettings(restored);
}

void VLDWallLine::loadLeftMateIntersectPath(BezierPath& path, std::int32_t) const {
    // With a relief code wallPathPoint would answer with the stored match point, and the edge
    // would come out as an earlier mate had cut it. Opening the side gives its full length between
    // square corners.
    readWithOpenSide(true, [&] {
        path.moveTo(startLeftWallPathPoint());
        path.lineTo(endLeftWallPathPoint());
    });
}

void VLDWallLine::loadRightMateIntersectPath(BezierPath& path, std::int32_t) const {
    readWithOpenSide(false, [&] {
        // Runs from end to start, the direction the outline takes along this side.
        path.moveTo(endRightWallPathPoint());
        path.lineTo(startRightWallPathPoint());
    });
}

namespace {

// The corner a focus code names, or none.
std::optional<int> cornerOfFocus(std::int32_t focus) {
    if (focus < kWallFocusStartLeft || focus > kWallFocusStartRight)
        return std::nullopt;
    // Focus codes are consecutive and in the order of the corner constants, so the difference is
    // the corner's index. The mating code builds a focus by the reverse sum.
    return focus - kWallFocusStartLeft;
}

} // namespace

// A focus that names no corner leaves the path as it was, so the caller may get nothing appended.
void VLDWallLine::loadReliefMatePath(BezierPath& path, std::int32_t focus) const {
    const std::optional<int> corner = cornerOfFocus(focus);
    if (!corner)
        return;
    if (*corner == kWallStartLeft || *corner == kWallEndLeft)
        loadLeftMateIntersectPath(path, focus);
    else
        loadRightMateIntersectPath(path, focus);
}

// Stores the match point but leaves the corner code alone, so the point shows only where the
// corner's code uses it. No undo is registered here; mateWallEnds does that before it starts
// refining.
void VLDWallLine::setRefinedReliefMatePoint(Point point, std::int32_t focus) {
    const std::optional<int> corner = cornerOfFocus(focus);
    if (!corner)
        return;
    VLDWallSpec::Settings s = wallSpec()->settings();
    Point* matches[] = {&s.startLeftWallMatchPoint, &s.endLeftWallMatchPoint, &s.endRightWallMatchPoint,
                        &s.startRightWallMatchPoint};
    *matches[*corner] = point;
    wallSpec()->setSettings(s);
}

void VLDWallLine::resetReliefWithMateFocusCorner(std::int32_t focus) {
    const std::optional<int> corner = cornerOfFocus(focus);
    if (!corner)
        return;
    // Same order as the corner constants, since it is indexed by corner.
    const Point raw[] = {rawStartLeftWallPathPoint(), rawEndLeftWallPathPoint(), rawEndRightWallPathPoint(),
                         rawStartRightWallPathPoint()};
    setRefinedReliefMatePoint(raw[*corner], focus);
}

// Bounds

Rect VLDWallLine::generateHiddenBounds() const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    // An empty outline has no extent to report, so a default rectangle stands in for its bounds.
    const Rect rect = drawn && !drawn->isEmpty() ? drawn->bounds() : Rect{};
    cacheHiddenBounds(rect);
    return rect;
}

bool VLDWallLine::extendedBoundsWithWallCornerShape(std::int32_t code) {
    return (code >= kWallCornerOpen && code <= kWallCornerRound) ||
           (code >= kWallCornerJoinedBevel && code <= kWallCornerDotArrow);
}

// One such corner among the four is enough. The codes are read from the stored settings, not from
// the draw forms.
bool VLDWallLine::boundsExtended() const {
    const VLDWallSpec::Settings& s = wallSpec()->settings();
    return extendedBoundsWithWallCornerShape(s.startLeftWallCornerShape) ||
           extendedBoundsWithWallCornerShape(s.endLeftWallCornerShape) ||
           extendedBoundsWithWallCornerShape(s.endRightWallCornerShape) ||
           extendedBoundsWithWallCornerShape(s.startRightWallCornerShape);
}

Rect VLDWallLine::generateVisibleBounds() const {
    const double h = wallThickness() * 0.5;
    // A negative inset enlarges the rectangle, here by half the thickness on each side: 5 for a
    // wall 10 thick.
    Rect rect = platform::insetRect(hiddenBounds(), -h, -h);
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    if (boundsExtended() && style) {
        // Applying the style is done on a copy because bezPathForDrawing returns the cached
        // outline, which would otherwise keep the styling.
        const Ref<BezierPath> drawn = bezPathForDrawing()->copy();
        const GraphicController* controller = graphicController();
        const double minLineWidth = controller ? controller->minLineWidth() : 0.5;
        style->applyStyleToBezier(*drawn, minLineWidth);
        // Half the drawn line width, with the minimum width as its floor: a line of 0.2 with a
        // minimum of 0.5 counts as 0.25.
        const double d = std::max(minLineWidth, style->lineWidth()) / 2;
        rect = platform::insetRect(rect, -d, -d);
        // Miter joins and line caps can reach further than d from the outline, so the stroke's own
        // bounds are added to the widened rectangle.
        rect = unionRectAllowingEmpty(rect,
                                      strokeBoundsWithDrawsLine(*drawn, true, d, style->lineCapStyle(),
                                                                style->lineJoinStyle(), style->miterLimit()));
    }
    // The annotation's text reaches past the band: without it, its pixels would not be redrawn.
    if (const Ref<PathAnnotation>& text = annotation(); text && text->annotationInUse())
        rect = unionRectAllowingEmpty(rect, text->annotationBoundsForPath(*this));
    cacheVisibleBounds(rect);
    // The returned path is dropped here; bezPathForDimensions is where the result is used.
    if (wallSpec()->settings().wallDimension != kWallDimensionCenter)
        generateWallDimensionPath();
    invalidateBezPathForRubberbandSelect();
    return rect;
}

// Index 1 is halfway between the start and its reference point, index 2 the reference point. Other
// values, 0 included, give the start, so an index out of range still yields a point on the wall.
Point VLDWallLine::snappingPointAtIndex(std::size_t index) const {
    const Point a = startWallPoint();
    const Point b = startWallAngleReferencePoint();
    if (index == 1)
        return midPointBetweenPoints(a, b);
    return index == 2 ? b : a;
}
