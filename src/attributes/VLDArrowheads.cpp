// Arrowheads on a path: where the tip sits and which way it points, the outline of each form, the relief
// that shortens the stroke under an arrowhead, and the drawing, bounds and graphics of the arrowheads.

#include "attributes/VLDArrow.h"

#include "foundation/PathFill.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezClosure.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <cmath>

using platform::BezierPath;
using platform::Color;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A neighbour this close to the tip gives no direction; the next candidate is tried.
constexpr double kNeighbourReach = 5e-5;
// A tip and neighbour this close give the direction 0.
constexpr double kShortestDirection = 2.5e-6;
// The notch of the swept forms lies this fraction of the barbs' reach behind the tip.
constexpr double kSweptNotch = 0.6180339894182952;
// Control points of the curved forms, between barb end and tip (not exactly thirds).
constexpr double kCurveBarbWeight = 0.6666;
constexpr double kCurveTipWeight = 0.3333;
// The curved form's back reaches (2 + 6 × 0.6666) / 8 of the barbs' reach behind the tip.
constexpr double kCurvedRelief = 0.74995;
// Paths thinner than this are hairlines: the dot and pie forms cover no stroke width.
constexpr double kHairlineWidth = 0.02;
// Custom end shapes cover this fraction of the arrow size.
constexpr double kCustomShapeRelief = 0.6;
// The circles of the origin and bull's-eye forms: outer and inner diameters as fractions of the size,
// the bull's eye's centre dot as a fraction of the arrow line width.
constexpr double kOriginOuterDiameter = 1.2;
constexpr double kOriginInnerDiameter = 0.7;
constexpr double kBullsEyeDotDiameter = 0.6;
// Lines thinner than this add no cap to the bounds.
constexpr double kCapBoundsWidth = 0.001;

// Point arithmetic of the outlines.
Point sum(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point difference(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point scaled(Point a, double s) {
    return {a.x * s, a.y * s};
}
// A negative distance goes the opposite way: from (10, 0) at angle 0, −5 gives (5, 0).
// arrowFormFrame relies on this for its reflected barbs. The parameter hides the function of the
// same name inside this body.
Point polar(Point origin, double radians, double arrowheadDistance) {
    return {origin.x + arrowheadDistance * std::cos(radians), origin.y + arrowheadDistance * std::sin(radians)};
}
double arrowheadDistance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

void appendCircle(BezierPath& path, Point centre, double diameter) {
    path.appendOvalInRect(
        platform::makeRect(centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter));
}

// Starts a new subpath on each call, so a form made of several strokes is built by calling it
// repeatedly on one path.
void appendPolygon(BezierPath& path, std::initializer_list<Point> points, bool closed) {
    bool first = true;
    for (Point p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    if (closed)
        path.closePath();
}

// The first point of an element: a move's or line's point, a curve's first control point, a close's
// subpath start.
Point firstPointOfElement(const BezierPath& path, int index) {
    Point points[3];
    if (path.elementAt(index, points) == PathElement::closePath)
        return path.elementEndPoint(index);
    return points[0];
}

// The neighbour that gives the tip its direction: the first candidate far enough from the tip, else the
// last one.
Point directionNeighbour(const BezierPath& path, int tipIndex, int fromIndex, Point tip) {
    Point tipPoints[3], fromPoints[3];
    const bool tipCurve = path.elementAt(tipIndex, tipPoints) == PathElement::curveTo;
    const bool fromCurve = path.elementAt(fromIndex, fromPoints) == PathElement::curveTo;
    const Point fromPoint = firstPointOfElement(path, fromIndex);
    // Five slots are the most needed: a curve at the tip next to another curve gives one
    // candidate, then one, then three.
    Point candidates[5];
    int count = 0;
    // Going forward, the tip is the end of its own element, so a curve's second control point
    // gives the end tangent. Behind a line, the end of the preceding curve does. Going back toward
    // the start, the first point of the following element is used.
    if (tipCurve && tipIndex > fromIndex)
        candidates[count++] = tipPoints[1];
    else if (tipIndex > fromIndex && fromCurve)
        candidates[count++] = fromPoints[2];
    else
        candidates[count++] = fromPoint;
    // The fallbacks reach further away from the tip. They matter when a control point coincides
    // with the end it belongs to and so gives no direction.
    if (tipCurve) {
        candidates[count++] = tipPoints[0];
        if (fromCurve) {
            candidates[count++] = fromPoints[2];
            candidates[count++] = fromPoints[1];
            candidates[count++] = fromPoints[0];
        } else {
            candidates[count++] = fromPoint;
        }
    } else if (fromCurve) {
        candidates[count++] = fromPoints[1];
        candidates[count++] = fromPoints[2];
    }
    for (int k = 0; k < count; ++k) {
        if (arrowheadDistance(candidates[k], tip) >= kNeighbourReach)
            return candidates[k];
    }
    // At least one candidate has been stored by now, so the index can't be negative. The point
    // returned may still lie on the tip, which outlineOnPath handles.
    return candidates[count - 1];
}

// The first outline becomes the accumulator itself and later ones are appended to it in place, so
// callers must hand in paths that nobody else holds.
void appendOutline(Ref<BezierPath>& outline, const Ref<BezierPath>& more) {
    if (!more)
        return;
    if (outline)
        outline->appendPath(*more);
    else
        outline = more;
}

// Calls visit(tip, from) for each inner vertex, pointing back toward the start. A close hands its vertex
// the direction of the element after it and is skipped.
template <typename Visit> void walkFrontVertices(const BezierPath& path, const Visit& visit) {
    // With a move and three lines, count is 4 and the visits are (1, 2) and (2, 3). The path's two
    // ends are left to the caller.
    const int count = path.elementCount();
    for (int k = 1; k < count - 1; ++k) {
        // When the close is the last element, k + 2 equals count and lies outside the path.
        // outlineOnPath checks its indexes and returns null for that visit.
        const bool closeNext = path.elementAt(k + 1) == PathElement::closePath;
        visit(k, closeNext ? k + 2 : k + 1);
        if (closeNext)
            ++k;
    }
}

// The same, pointing forward; a close hands its vertex to the element after it.
template <typename Visit> void walkBackVertices(const BezierPath& path, const Visit& visit) {
    const int count = path.elementCount();
    // With a move and three lines the visits are (1, 0) and (2, 1). Stopping before count − 2 also
    // keeps k + 2 inside the path when a close follows.
    for (int k = 0; k < count - 2; ++k) {
        const bool closeNext = path.elementAt(k + 1) == PathElement::closePath;
        visit(closeNext ? k + 2 : k + 1, k);
        if (closeNext)
            ++k;
    }
}

Ref<VLDBezSegment> straightSegment(Point from, Point to) {
    Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    segment->setStart(from);
    segment->setEnd(to);
    segment->setLinearControls();
    // adjustable rejects segments without this flag, and a piece added at one end may later be
    // reached by relief working from the other end.
    segment->setSegValid(true);
    return segment;
}

// Relief trims or extends only segments that draw something of their own. Reaching a move or a
// close makes reliefAtEnd give up.
bool adjustable(const VLDBezSegment& segment) {
    return segment.segValid() && !segment.closeSeg() && !segment.moveSeg();
}

// The outward direction at the start (the start tangent turned round) or at the end of a segment.
double outwardAngle(const VLDBezSegment& segment, bool atStart) {
    // A start tangent of 0, running to the right, gives π here: at the start, outward means away
    // from the path.
    double angle = 0;
    segment.loadTangent(&angle, atStart ? 0 : 1);
    return atStart ? normalizedAngle(angle + kPi) : angle;
}

// Shortens the segments at the start (or end) by relief, dropping whole segments it covers, or puts a
// straight piece of −relief before (after) them. False when that cannot be done: the end segment is a
// move or close, or the relief covers the whole path.
bool reliefAtEnd(SegmentList& segments, double relief, bool atStart) {
    // Comes before the adjustable test, so zero relief succeeds even when the end segment is a
    // move or a close.
    if (relief == 0)
        return true;
    if (relief < 0) {
        const VLDBezSegment& end = atStart ? *segments.front() : *segments.back();
        if (!adjustable(end))
            return false;
        // The new piece runs in the path's own direction: from far to the joint at the start, from
        // the joint to far at the end. The segments therefore stay in drawing order.
        const Point joint = atStart ? end.start() : end.end();
        const Point far = polar(joint, outwardAngle(end, atStart), -relief);
        if (atStart)
            segments.insert(segments.begin(), straightSegment(far, joint));
        else
            segments.push_back(straightSegment(joint, far));
        return true;
    }
    double covered = 0;
    // With relief 12 and segments 5, 4 and 10 long, the first two are dropped, covering 9, and the
    // third is peeled by the remaining 3.
    while (!segments.empty()) {
        VLDBezSegment& end = atStart ? *segments.front() : *segments.back();
        if (!adjustable(end))
            return false;
        const double length = end.segmentLength();
        // The strict comparison drops a segment that relief covers exactly, instead of leaving one
        // of zero length.
        if (covered + length > relief) {
            if (atStart)
                end.peelForward(relief - covered, end.start());
            else
                end.peelBack(relief - covered, end.end());
            return true;
        }
        covered += length;
        if (atStart)
            segments.erase(segments.begin());
        else
            segments.pop_back();
    }
    // The list is empty at this point, so a caller that gets false must not go on using it.
    return false;
}

// Grows bounds (or starts them) to hold point.
void includePoint(std::optional<Rect>& bounds, Point point) {
    // Starting from a zero-sized rectangle at the point keeps the origin out of bounds that have
    // not begun yet.
    bounds = bounds ? rectExpandedToPoint(*bounds, point) : Rect{point, {}};
}

// The end of a stroke lengthened by relief, with the cap it is drawn with.
void includeLengthenedEnd(std::optional<Rect>& bounds, const VLDBezSegment& end, bool atStart, double relief,
                          double lineWidth, unsigned cap) {
    const double angle = outwardAngle(end, atStart);
    // Called with negative relief, so −relief is a positive distance outward, the same end that
    // reliefAtEnd builds.
    const Point tip = polar(atStart ? end.start() : end.end(), angle, -relief);
    includePoint(bounds, tip);
    if (!(lineWidth > kCapBoundsWidth))
        return;
    const double half = lineWidth / 2;
    if (cap == kLineCapRound) {
        // The four extreme points of the round cap are enough, because the bounds are parallel to
        // the axes.
        for (const Point p : {Point{tip.x + half, tip.y}, Point{tip.x - half, tip.y},
                              Point{tip.x, tip.y + half}, Point{tip.x, tip.y - half}})
            includePoint(bounds, p);
        return;
    }
    const Point base = cap == kLineCapSquare ? polar(tip, angle, half) : tip;
    includePoint(bounds, polar(base, angle + kHalfPi, half));
    includePoint(bounds, polar(base, angle - kHalfPi, half));
}

} // namespace

// A part stays null when its end is switched off or yields no outline, so users test each part
// before touching it.
struct VLDArrow::Outlines {
    Ref<BezierPath> front;
    Ref<BezierPath> back;
    Ref<BezierPath> along;
};

double VLDArrow::arrowLineWidthForHostWidth(double hostLineWidth, bool drawsLineOnly) const {
    // In the path's colours the width follows the host line: a host width of 2 with a fraction of
    // 0.5 gives 1. drawsLineOnly has no effect on this branch.
    if (fields.pathColors)
        return hostLineWidth * fields.lineWidthFraction;
    // Relief calculations pass true, so an arrow style that strokes nothing adds no width to them.
    // Callers that build outlines for drawing pass false and get the style's own width.
    if (drawsLineOnly && !fields.style->drawsLine())
        return 0;
    return fields.style->lineWidth();
}

Ref<BezierPath> VLDArrow::drawArrowTo(Point tip, double angle, std::int32_t position,
                                      double arrowLineWidth) const {
    // The position picks which custom shape may replace the form. A position other than these
    // three goes straight to the form.
    const VLDArrowShape* shape = position == kArrowPositionStart    ? fields.startShape.get()
                                 : position == kArrowPositionEnd    ? fields.endShape.get()
                                 : position == kArrowPositionVertex ? fields.alongShape.get()
                                                                    : nullptr;
    // A custom shape takes its length from the arrow's size, while pitch and arrowLineWidth play
    // no part. A shape that is switched on but holds no outline gives null here, not the built-in
    // form.
    if (shape && shape->onArrowShape())
        return shape->drawArrowTo(tip, angle, fields.size);
    return formOutline(tip, angle, arrowLineWidth);
}

namespace {

// The points an arrow form is built from: the tip t, the unit direction d, the barb ends a (upper) and b
// (lower) and their reflections through the tip, the notch of swept forms, and half a bar across the tip.
struct ArrowFormFrame {
    Point t, d, a, b, aReflected, bReflected, notch, across;
    // angle and upper are in radians. degrees repeats angle in degrees, the unit in which pitch is
    // added and appendArc is called.
    double angle = 0, degrees = 0, upper = 0;
};

// Pitch is in degrees from the forward direction, so barbs that sweep back have a pitch above 90.
// With the tip at (0, 0), angle 0, size 10 and pitch 150, a is (−8.66, 5), b is (−8.66, −5), the
// notch is (−5.35, 0) and across is (0, −5).
ArrowFormFrame arrowFormFrame(Point tip, double angle, double size, double pitch) {
    ArrowFormFrame f;
    f.t = tip;
    f.angle = angle;
    f.degrees = radiansToDegrees(angle);
    f.upper = degreesToRadians(f.degrees + pitch);
    const double lower = degreesToRadians(f.degrees - pitch);
    f.d = {std::cos(angle), std::sin(angle)};
    f.a = polar(tip, f.upper, size);
    f.b = polar(tip, lower, size);
    f.aReflected = polar(tip, f.upper, -size);
    f.bReflected = polar(tip, lower, -size);
    const double backPitch = degreesToRadians(180.0 - pitch);
    f.notch = difference(tip, scaled(f.d, kSweptNotch * std::cos(backPitch) * size));
    // A bar across the tip, half as long as the barbs reach sideways.
    f.across = scaled(Point{std::sin(angle), -std::cos(angle)}, size * std::sin(backPitch));
    return f;
}

// Three open chevrons stepping back from the barbs.
void appendFeatherArrow(BezierPath& path, const ArrowFormFrame& f) {
    // The shift runs along the arrow's direction by half the distance from notch to tip. With a
    // notch behind the tip, the third chevron's vertex therefore lands on the tip itself.
    const Point shift = scaled(f.d, arrowheadDistance(f.t, f.notch) / 2);
    for (int k = 0; k < 3; ++k) {
        const Point by = scaled(shift, k);
        appendPolygon(path, {sum(f.a, by), sum(f.notch, by), sum(f.b, by)}, false);
    }
}

void appendBoxArrow(BezierPath& path, const ArrowFormFrame& f, double size) {
    // The box is as long as it is wide and ends at the tip; pitch is not used. Size 10 at angle 0
    // with the tip at the origin gives the corners (0, 5), (−10, 5), (−10, −5) and (0, −5).
    const Point e = scaled(Point{-std::sin(f.angle), std::cos(f.angle)}, size / 2);
    const Point back = difference(f.t, scaled(f.d, size));
    appendPolygon(path, {sum(f.t, e), sum(back, e), difference(back, e), difference(f.t, e)}, true);
}

void appendDatumArrow(BezierPath& path, const ArrowFormFrame& f) {
    const double r = arrowheadDistance(f.a, f.b) / 2;
    appendPolygon(
        path, {scaled(sum(f.a, f.b), 0.5), polar(f.t, f.angle + kPi, r), polar(f.t, f.angle + kHalfPi, r)},
        true);
}

// An integral sign through the tip, from the upper barb to its reflection.
void appendIntegralArrow(BezierPath& path, const ArrowFormFrame& f) {
    // u spans the whole sign and is twice the size long, so the sideways bulge s is a third of the
    // size: 3.33 for size 10.
    const Point u = difference(f.aReflected, f.a);
    const double s = std::hypot(u.x, u.y) / 6;
    const Point n1 = polar(Point{}, f.upper - kHalfPi, 1);
    const Point n2 = polar(Point{}, f.upper + kHalfPi, 1);
    const Point c1 = sum(sum(f.a, scaled(u, 1.0 / 12)), scaled(n1, s));
    const Point c2 = sum(sum(f.a, scaled(u, 1.0 / 3)), scaled(n1, s));
    // c3 is c2 reflected through the tip, which makes the two curves join there without a kink. c4
    // is likewise the mirror image of c1, so the whole sign is symmetric about the tip. A change
    // to c1 or c2 must be carried over to its partner.
    const Point c3 = difference(scaled(f.t, 2), c2);
    const Point c4 = sum(sum(f.a, scaled(u, 11.0 / 12)), scaled(n2, s));
    path.moveTo(f.a);
    path.curveTo(f.t, c1, c2);
    path.curveTo(f.aReflected, c3, c4);
}

} // namespace

Ref<BezierPath> VLDArrow::formOutline(Point tip, double angle, double arrowLineWidth) const {
    Ref<BezierPath> outline = BezierPath::path();
    const double size = fields.size;
    const double pitch = fields.pitch;
    const ArrowFormFrame f = arrowFormFrame(tip, angle, size, pitch);
    const Point t = f.t, a = f.a, b = f.b;
    BezierPath& path = *outline;
    switch (fields.form) {
    // Filled and open variants share one outline. Whether it is filled is decided later by
    // arrowHasFill, when the arrow is drawn or styled.
    case kArrowFormSolid:
    case kArrowFormOpen:
        appendPolygon(path, {t, a, b}, true);
        break;
    case kArrowFormSolidCurved:
    case kArrowFormOpenCurved:
        path.moveTo(t);
        path.lineTo(a);
        // The end point is passed first, then the two control points. They lie about two thirds of
        // the way from the tip to each barb, which pulls the back edge in toward the tip.
        path.curveTo(b, sum(scaled(a, kCurveBarbWeight), scaled(t, kCurveTipWeight)),
                     sum(scaled(b, kCurveBarbWeight), scaled(t, kCurveTipWeight)));
        path.closePath();
        break;
    case kArrowFormPie:
    case kArrowFormOpenPie:
        path.moveTo(t);
        // The line goes to the upper barb because the arc starts there; the arc ends at the lower
        // barb, and the close returns to the tip.
        path.lineTo(a);
        path.appendArc(t, arrowheadDistance(t, a), f.degrees + pitch, f.degrees - pitch, false);
        path.closePath();
        break;
    case kArrowFormLine:
        appendPolygon(path, {b, t, a}, false);
        break;
    case kArrowFormBar:
        appendPolygon(path, {sum(t, f.across), difference(t, f.across)}, false);
        break;
    case kArrowFormUpLine:
        appendPolygon(path, {t, a}, false);
        break;
    case kArrowFormDownLine:
        appendPolygon(path, {t, b}, false);
        break;
    case kArrowFormDot:
    case kArrowFormOpenDot:
        appendCircle(path, t, size);
        break;
    case kArrowFormOrigin:
    case kArrowFormBullsEye:
        appendCircle(path, t, kOriginOuterDiameter * size);
        appendCircle(path, t, kOriginInnerDiameter * size);
        // The dot is the one figure in this method that depends on arrowLineWidth.
        if (fields.form == kArrowFormBullsEye)
            appendCircle(path, t, kBullsEyeDotDiameter * arrowLineWidth);
        break;
    case kArrowFormSlash:
        appendPolygon(path, {f.aReflected, a}, false);
        break;
    case kArrowFormBackSlash:
        appendPolygon(path, {f.bReflected, b}, false);
        break;
    case kArrowFormX:
        appendPolygon(path, {f.aReflected, a}, false);
        appendPolygon(path, {f.bReflected, b}, false);
        break;
    case kArrowFormSwept:
    case kArrowFormOpenSwept:
        appendPolygon(path, {t, a, f.notch, b}, true);
        break;
    case kArrowFormDiode:
    case kArrowFormOpenDiode:
        // The bar is a separate open subpath. It runs from the tip to one end and back across the
        // tip to the other.
        appendPolygon(path, {t, a, b}, true);
        appendPolygon(path, {t, sum(t, f.across), difference(t, f.across)}, false);
        break;
    case kArrowFormSweptDiode:
    case kArrowFormOpenSweptDiode:
        appendPolygon(path, {t, a, f.notch, b}, true);
        appendPolygon(path, {t, sum(t, f.across), difference(t, f.across)}, false);
        break;
    case kArrowFormFeather:
        appendFeatherArrow(path, f);
        break;
    case kArrowFormBox:
    case kArrowFormOpenBox:
        appendBoxArrow(path, f, size);
        break;
    case kArrowFormDatum:
    case kArrowFormOpenDatum:
        appendDatumArrow(path, f);
        break;
    case kArrowFormIntegral:
        appendIntegralArrow(path, f);
        break;
    // A form without a case gives an empty outline, not null. drawArrowsForPath draws nothing when
    // the combined outline is empty.
    default:
        break;
    }
    return outline;
}

Ref<BezierPath> VLDArrow::outlineOnPath(const BezierPath& path, int tipIndex, int fromIndex,
                                        std::int32_t position, double arrowLineWidth) const {
    const int count = path.elementCount();
    // Indexes outside the path are expected input: walkFrontVertices passes one when the path ends
    // with a close.
    if (count == 0 || tipIndex < 0 || fromIndex < 0 || tipIndex >= count || fromIndex >= count)
        return nullptr;
    // A close can't carry an arrowhead, so a path whose last element is a close gets none at its
    // back end.
    if (path.elementAt(tipIndex) == PathElement::closePath)
        return nullptr;
    Point tip = path.elementEndPoint(tipIndex);
    const Point neighbour = directionNeighbour(path, tipIndex, fromIndex, tip);
    const Point toward = difference(tip, neighbour);
    // When tip and neighbour practically coincide there is no usable direction, and the arrow
    // points along positive x.
    const double angle =
        std::hypot(toward.x, toward.y) >= kShortestDirection ? angleOfVector(toward.x, toward.y) : 0;
    // Moves the tip along the arrow's direction: (10, 0) at angle 0 with offset 3 becomes (13, 0).
    // With relief as the reference the tip stays put, and the offset enters through
    // reliefForArrowForm instead.
    if (fields.reference == kReferenceArrowOffset)
        tip = polar(tip, angle, fields.offset);
    return drawArrowTo(tip, angle, position, arrowLineWidth);
}

Ref<BezierPath> VLDArrow::arrowOnPath(const BezierPath& path, int tipIndex, int fromIndex,
                                      std::int32_t position) const {
    return outlineOnPath(path, tipIndex, fromIndex, position, path.lineWidth());
}

Ref<BezierPath> VLDArrow::frontOutline(const BezierPath& path, double arrowLineWidth) const {
    const int count = path.elementCount();
    if (count < 2)
        return nullptr;
    // The tip is element 0 and the direction comes from element 1, so the arrow points away from
    // the path.
    Ref<BezierPath> outline = outlineOnPath(path, 0, 1, kArrowPositionStart, arrowLineWidth);
    // Inner vertices use the vertex position, so their custom shape comes from alongShape, not
    // from startShape.
    if (fields.eachSegment) {
        walkFrontVertices(path, [&](int tip, int from) {
            appendOutline(outline, outlineOnPath(path, tip, from, kArrowPositionVertex, arrowLineWidth));
        });
    }
    return outline;
}

Ref<BezierPath> VLDArrow::backOutline(const BezierPath& path, double arrowLineWidth) const {
    const int count = path.elementCount();
    if (count < 2)
        return nullptr;
    // When the element before the last is a close, the direction must come from the one before it:
    // in move, line, line, close, move, the tip is 4 and the neighbour is 2. A count of at least 2
    // keeps the index count − 2 valid.
    const bool closed = path.elementAt(count - 2) == PathElement::closePath;
    Ref<BezierPath> outline =
        closed ? outlineOnPath(path, count - 1, count - 3, kArrowPositionEnd, arrowLineWidth)
               : outlineOnPath(path, count - 1, count - 2, kArrowPositionEnd, arrowLineWidth);
    if (fields.eachSegment) {
        walkBackVertices(path, [&](int tip, int from) {
            appendOutline(outline, outlineOnPath(path, tip, from, kArrowPositionVertex, arrowLineWidth));
        });
    }
    return outline;
}

Ref<BezierPath> VLDArrow::drawArrowAtFrontEnd(const BezierPath& path) const {
    return frontOutline(path, path.lineWidth());
}

Ref<BezierPath> VLDArrow::drawArrowAtBackEnd(const BezierPath& path) const {
    return backOutline(path, path.lineWidth());
}

std::optional<std::vector<Ref<BezierPath>>> VLDArrow::arrowsOnFrontEnd(const BezierPath& path) const {
    if (path.elementCount() < 2)
        return std::nullopt;
    std::vector<Ref<BezierPath>> outlines;
    // Visits only vertices between the ends, yet with the start position, so startShape applies. A
    // path of two elements has no such vertex and gives an empty list, whereas a shorter path
    // gives no value at all.
    walkFrontVertices(path, [&](int tip, int from) {
        if (Ref<BezierPath> outline = arrowOnPath(path, tip, from, kArrowPositionStart))
            outlines.push_back(std::move(outline));
    });
    return outlines;
}

std::optional<std::vector<Ref<BezierPath>>> VLDArrow::arrowsOnBackEnd(const BezierPath& path) const {
    if (path.elementCount() < 2)
        return std::nullopt;
    std::vector<Ref<BezierPath>> outlines;
    // Uses the end position for these vertices, so endShape applies to them.
    walkBackVertices(path, [&](int tip, int from) {
        if (Ref<BezierPath> outline = arrowOnPath(path, tip, from, kArrowPositionEnd))
            outlines.push_back(std::move(outline));
    });
    return outlines;
}

double VLDArrow::reliefForArrowForm(double pathLineWidth, double arrowLineWidth,
                                    std::int32_t position) const {
    // The result tells how far the stroke is pulled back from the end of the path: positive
    // shortens it, negative lengthens it.
    const double size = fields.size;
    const double pitch = degreesToRadians(fields.pitch);
    const double backPitch = degreesToRadians(180.0 - fields.pitch);
    // No custom shape is looked up for the vertex position, so relief there would follow the
    // built-in form.
    const VLDArrowShape* shape = position == kArrowPositionStart ? fields.startShape.get()
                                 : position == kArrowPositionEnd ? fields.endShape.get()
                                                                 : nullptr;
    double r = 0;
    if (shape && shape->onArrowShape()) {
        r = kCustomShapeRelief * size;
    } else {
        // How far behind the tip the barbs reach.
        const double barbs = -size * std::cos(pitch);
        switch (fields.form) {
        case kArrowFormSolid:
        case kArrowFormOpen:
        case kArrowFormDiode:
        case kArrowFormOpenDiode:
            r = barbs;
            break;
        case kArrowFormDatum:
        case kArrowFormOpenDatum:
            r = arrowHasFill() ? 0 : barbs;
            break;
        case kArrowFormSwept:
        case kArrowFormOpenSwept:
        case kArrowFormSweptDiode:
        case kArrowFormOpenSweptDiode:
            // Ends the stroke at the notch instead of at the barbs: 5.35 for size 10 and pitch
            // 150.
            r = kSweptNotch * size * std::cos(backPitch);
            break;
        case kArrowFormSolidCurved:
        case kArrowFormOpenCurved:
            // Ends the stroke where the curved back edge crosses the axis: about 6.49 for size 10
            // and pitch 150.
            r = kCurvedRelief * size * std::cos(backPitch);
            break;
        case kArrowFormPie:
        case kArrowFormOpenPie: {
            r = barbs;
            // A wide stroke meets the arc where it crosses it, which may lie behind the barbs.
            if (pathLineWidth > kHairlineWidth) {
                // This is how far behind the tip the edge of the stroke, half its width off the
                // axis, meets the arc. For size 10 and a stroke 6 wide it is √(100 − 9) = 9.54.
                // With barbs at 8.66 and an arrow line of 1 the limit is 9.16, so 9.54 is used.
                const double crossing = std::fabs(size * std::cos(arcSineOfRatio(size, pathLineWidth / 2)));
                if (crossing > barbs + arrowLineWidth / 2)
                    r = crossing;
            }
            break;
        }
        case kArrowFormDot:
        case kArrowFormOpenDot: {
            // The dot's radius including half of its own line: size 10 with a line of 2 gives 6. A
            // stroke whose half width exceeds this is wider than the dot and gets no relief.
            const double reach = (arrowLineWidth + size) / 2;
            if (pathLineWidth <= kHairlineWidth)
                r = size / 2;
            else if (pathLineWidth / 2 > reach)
                r = 0;
            else
                r = reach * std::cos(arcSineOfRatio(size, pathLineWidth / 4));
            break;
        }
        case kArrowFormOrigin:
        case kArrowFormBullsEye:
            // The outer circle's radius is 0.6 of the size, so this ends the stroke at the inner
            // edge of its line: 6 − 1 = 5 for size 10 and a line of 2.
            r = kCustomShapeRelief * size - arrowLineWidth / 2;
            break;
        case kArrowFormBox:
        case kArrowFormOpenBox:
            // Reaches the outer edge of the line along the box's back: 11 for size 10 and a line
            // of 2.
            r = size + arrowLineWidth / 2;
            break;
        // The remaining forms, such as lines, bars and slashes, have no body to hide the stroke,
        // so only the offset counts.
        default:
            break;
        }
    }
    // The offset may outweigh the form: −12 with 8.66 gives −3.34, and reliefAtEnd then adds a
    // straight piece 3.34 long.
    return fields.offset + r;
}

Ref<BezierPath> VLDArrow::adjustReliefWithPath(const Ref<BezierPath>& path) const {
    // With nothing to adjust, the caller gets its own path back, not a copy, so the result must
    // not be changed as if it were new.
    if (!path || fields.reference != kReferenceArrowRelief || (!fields.front && !fields.back))
        return path;
    SegmentList segments = segmentsOfPath(path.get());
    if (segments.empty())
        return path;
    const double pathWidth = path->lineWidth();
    const double arrowWidth = arrowLineWidthForHostWidth(pathWidth, true);
    // Relief is applied to both ends or to neither. When an end fails, the partly changed segments
    // are dropped and the original path is returned.
    if (fields.front &&
        !reliefAtEnd(segments, reliefForArrowForm(pathWidth, arrowWidth, kArrowPositionStart), true))
        return path;
    // A front step that succeeded left at least one segment, so there is a last segment to work
    // on. Relief at this end is measured on what the front step left over.
    if (fields.back &&
        !reliefAtEnd(segments, reliefForArrowForm(pathWidth, arrowWidth, kArrowPositionEnd), false))
        return path;
    Ref<BezierPath> adjusted = BezierPath::path();
    for (const Ref<VLDBezSegment>& segment : segments)
        segment->appendToPath(*adjusted);
    return adjusted;
}

VLDArrow::Outlines VLDArrow::outlinesForPath(const BezierPath& path, double arrowLineWidth) const {
    Outlines outlines;
    if (fields.front)
        outlines.front = frontOutline(path, arrowLineWidth);
    if (fields.back)
        outlines.back = backOutline(path, arrowLineWidth);
    const VLDAlongArrowShape* along = fields.alongShape.get();
    // The repeated shapes along the path do not depend on the front and back switches. They need a
    // shape that is on and a repeat count above 0.
    if (along && along->onArrowShape() && along->repeatAlongArrowShape() > 0)
        outlines.along = along->drawShapesAlongPath(path, fields.size);
    return outlines;
}

Ref<VLDMutableGraphicStyle> VLDArrow::arrowheadStyle(const VLDGraphicStyle& hostStyle) const {
    Ref<VLDMutableGraphicStyle> style;
    if (fields.pathColors) {
        // A copy, so the changes below don't reach the host's own style. The fill takes the host's
        // line colour because the arrowhead is meant to look like part of the line.
        style = VLDMutableGraphicStyle::withGraphicStyle(hostStyle);
        style->setFillColor(hostStyle.lineColor());
        style->setLineWidth(hostStyle.lineWidth() * fields.lineWidthFraction);
        // Arrowheads in the path's colours are always stroked, whether the path is or not.
        style->setDrawsLine(true);
    } else {
        style = VLDMutableGraphicStyle::withGraphicStyle(*fields.style);
    }
    // Set after both branches because it overrides whatever fill setting was copied. The miter
    // limit likewise always comes from the arrow's own style, even in the path's colours.
    style->setDrawsFill(arrowHasFill());
    style->setMiterLimit(fields.style->miterLimit());
    return style;
}

void VLDArrow::drawArrowsForPath(platform::GraphicsContext& context, const BezierPath& path,
                                 const VLDGraphicStyle& hostStyle,
                                 const VLDColorModification& colorModification, double minLineWidth) const {
    if (colorModification.outlineColorMod())
        return;
    const Outlines parts = outlinesForPath(path, arrowLineWidthForHostWidth(hostStyle.lineWidth(), false));
    // The parts are joined so that one fill and one stroke paint all of them together.
    Ref<BezierPath> outline = BezierPath::path();
    for (const Ref<BezierPath>& part : {parts.front, parts.back, parts.along}) {
        if (part)
            outline->appendPath(*part);
    }
    if (outline->isEmpty())
        return;
    if (fields.pathColors) {
        // On this branch the colours come from the host style as given; colorModification is
        // applied only to the arrow's own style further down.
        Ref<VLDMutableGraphicStyle> working = VLDMutableGraphicStyle::withGraphicStyle(hostStyle);
        working->setMiterLimit(fields.style->miterLimit());
        working->setLineWidth(hostStyle.lineWidth() * fields.lineWidthFraction);
        // strokePath is handed only the outline and a colour, so the line settings have to be put
        // on the path first. The minimum width shrinks by the same fraction as the line, which
        // keeps the arrowhead in proportion to a very thin path.
        working->applyStyleToBezier(*outline, minLineWidth * fields.lineWidthFraction);
        // Black stands in when the host has no line colour, and the same colour serves as the
        // fallback for the stroke, so the arrowhead is still painted.
        const Ref<const Color> line = working->lineColor() ? working->lineColor() : Color::black();
        if (arrowHasFill())
            fillPathWithColor(context, outline.get(), *line);
        const Ref<const Color> stroke = working->applyLineColor();
        context.strokePath(*outline, stroke ? *stroke : *line);
        return;
    }
    const Ref<const VLDGraphicStyle> style = colorModification.modifyGraphicStyle(fields.style);
    // Must come before the stroke below, which takes its line settings from the outline.
    style->applyStyleToBezier(*outline, minLineWidth);
    // Line figures are never filled, whatever the style says.
    if (style->drawsFill() && arrowHasFill()) {
        if (const Ref<const Color> fill = style->applyFillColor())
            fillPathWithColor(context, outline.get(), *fill);
    }
    // Stroking follows filling, so the line lies on top of the fill's edge.
    if (style->drawsLine()) {
        if (const Ref<const Color> line = style->applyLineColor())
            context.strokePath(*outline, *line);
    }
}

Rect VLDArrow::arrowBoundsForPath(const BezierPath& path, const VLDGraphicStyle& hostStyle) const {
    const Outlines parts = outlinesForPath(path, path.lineWidth());
    const Ref<VLDMutableGraphicStyle> style = arrowheadStyle(hostStyle);
    Rect covered;
    for (const Ref<BezierPath>& part : {parts.front, parts.back, parts.along}) {
        if (!part)
            continue;
        const Rect box = part->bounds();
        if (width(box) > 0 && height(box) > 0)
            covered = platform::unionRect(covered, strokeBoundsWithGraphicStyle(*part, *style));
    }
    if (fields.reference != kReferenceArrowRelief || (!fields.front && !fields.back))
        return covered;
    // Relief is worked out here from the path as given. A path that adjustReliefWithPath has
    // already lengthened would have its ends extended a second time.
    const SegmentList segments = segmentsOfPath(&path);
    if (segments.empty())
        return covered;
    // Ends that relief lengthens, with the caps of the path's own line.
    std::optional<Rect> bounds;
    // An empty rectangle is not used as the start, since growing it to a point would pull the
    // origin into the bounds.
    if (!platform::isEmptyRect(covered))
        bounds = covered;
    const double hostWidth = hostStyle.lineWidth();
    // An unstroked path counts as width 0, so a lengthened end adds its end point but no cap.
    const double lineWidth = hostStyle.drawsLine() ? hostWidth : 0;
    const double arrowWidth = arrowLineWidthForHostWidth(hostWidth, true);
    const unsigned cap = fields.pathColors ? hostStyle.lineCapStyle() : fields.style->lineCapStyle();
    const auto lengthen = [&](bool on, std::int32_t position, const VLDBezSegment& end, bool atStart) {
        if (!on)
            return;
        const double relief = reliefForArrowForm(hostWidth, arrowWidth, position);
        // Positive relief only shortens the stroke and so can't enlarge the bounds. The adjustable
        // test mirrors reliefAtEnd, which adds no piece to a move or a close.
        if (relief < 0 && adjustable(end))
            includeLengthenedEnd(bounds, end, atStart, relief, lineWidth, cap);
    };
    lengthen(fields.front, kArrowPositionStart, *segments.front(), true);
    lengthen(fields.back, kArrowPositionEnd, *segments.back(), false);
    return bounds.value_or(covered);
}

std::optional<VLDArrow::GraphicParts>
VLDArrow::arrowGraphicPartsForPath(const BezierPath& path, const VLDGraphicStyle& hostStyle) const {
    // No value means the arrow does not draw at all. An arrow that would draw but finds no outline
    // on this path gives a result with an empty list.
    if (!arrowWillDraw())
        return std::nullopt;
    const Outlines parts = outlinesForPath(path, arrowLineWidthForHostWidth(hostStyle.lineWidth(), false));
    GraphicParts graphic;
    // The parts stay separate here, in the order front, back, along, unlike in drawArrowsForPath,
    // which merges them.
    for (const Ref<BezierPath>& part : {parts.front, parts.back, parts.along}) {
        if (part)
            graphic.outlines.push_back(part);
    }
    // The working style is mutable, so an immutable one made from it is handed out.
    graphic.style = VLDGraphicStyle::withGraphicStyle(*arrowheadStyle(hostStyle));
    return graphic;
}
