// The multi-segment wall's edges with their node joins, its outlines, and its end and node handles.

#include "shapes/VLDPathPath.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/SegmentShape.h"
#include "geometry/VLDBezArcs.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/PathClassNames.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The size of the caret drawn into a zero-width rect.
constexpr platform::Size kCaretSampleSize{140, 75};
// Directions closer than these count as one: for the straight joins, and for the round join.
constexpr double kStraightJoinTolerance = 0.02;
constexpr double kRoundJoinTolerance = 0.09;

// The offset is perpendicular to the direction: at angle 0 with h = 10 it is (0, -10), the left
// side. A negative h gives the right side, and so does a positive h once the direction is
// reversed; nodeWallPath relies on the latter, nodeGradientPath on the former.
Point wallOffset(double angle, double h) {
    return {h * std::sin(angle), -h * std::cos(angle)};
}

// Both points must lie at distance h from the centre, since only their angles reach the arc;
// otherwise the arc would not begin and end on them. The angles are computed in radians and handed
// over in degrees.
void pathPathAppendNodeArc(BezierPath& path, Point centre, double h, Point from, Point to, bool clockwise) {
    vldAppendBezierPathWithArcWithCenter(path, centre, h,
                                         radiansToDegrees(angleFromPointToPoint(centre, from)),
                                         radiansToDegrees(angleFromPointToPoint(centre, to)), clockwise);
}

} // namespace

Ref<VLDGraphic> VLDPathPath::makeGraphicOfSameClass() const {
    return platform::make<VLDPathPath>();
}

std::string VLDPathPath::typeNameForMenu() {
    return localizedAppString("Path Path");
}

Ref<VLDGraphic> VLDPathPath::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDPathPath> wall = platform::make<VLDPathPath>();
    Rect r = bounds;
    // A zero width replaces the height as well, while the origin stays. From origin (0, 0) the
    // caret then runs through (0, 75), (70, 0) and (140, 75).
    if (r.size.width == 0)
        r.size = kCaretSampleSize;
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({r.origin.x, r.origin.y + r.size.height});
    centre->lineTo({r.origin.x + r.size.width / 2, r.origin.y});
    centre->lineTo({r.origin.x + r.size.width, r.origin.y + r.size.height});
    wall->setBezPath(centre);
    wall->invalidateBounds();
    return wall;
}

bool VLDPathPath::acceptsNodesWallJoinStyle() const {
    const Ref<BezierPath> centre = bezPath();
    // A move and one line make two elements and have no inner node to join; the third element
    // brings the first one.
    return centre && centre->elementCount() > 2;
}

// Callers go by the number of points returned: under two there is no outline to build, under three
// there is no inner node. A close element adds no point, so the count can be lower than the path's
// element count.
std::vector<Point> VLDPathPath::centrePoints() const {
    std::vector<Point> points;
    const Ref<BezierPath> centre = bezPath();
    if (!centre || !centre->hasOnlyFinitePoints())
        return points;
    for (int i = 0; i < centre->elementCount(); ++i) {
        Point p[3];
        switch (centre->elementAt(i, p)) {
        case platform::PathElement::curveTo:
            points.push_back(p[2]);
            break;
        case platform::PathElement::closePath:
            break;
        default:
            points.push_back(p[0]);
        }
    }
    return points;
}

// Corners

namespace {

// The centre line with each inner node replaced by the corner the segments make of it.
Ref<BezierPath> cornersOfPath(const BezierPath& path, double radius, std::int32_t type) {
    const int count = segmentCountOfPath(&path);
    const Ref<BezierPath> cornered = BezierPath::path();
    if (count <= 0)
        return cornered;
    // The running segment is the one not yet written, because the next corner may still trim its
    // far end. For segments A, B and C, the corner of A and B writes every piece but the last,
    // which then takes the place of B when the corner with C is made.
    Ref<VLDBezSegment> running = platform::make<VLDBezSegment>(&path, 0);
    for (int k = 1; k < count; ++k) {
        const Ref<VLDBezSegment> next = platform::make<VLDBezSegment>(&path, k);
        Point centre;
        SegmentList pieces = running->filletWithSegment(*next, radius, false, false, type, &centre);
        // No pieces means that no corner could be made here: the running segment is written as it
        // is and the node stays sharp.
        if (pieces.empty()) {
            running->appendToPath(*cornered);
            running = next;
            continue;
        }
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
            pieces[i]->appendToPath(*cornered);
        running = pieces.back();
    }
    running->appendToPath(*cornered);
    return cornered;
}

} // namespace

std::vector<Ref<VLDGraphic>> VLDPathPath::chamferWithRadius(double radius, std::int32_t type) const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || !centre->hasOnlyFinitePoints())
        return {};
    const Ref<VLDBezier> wall = copyAsClass(kClassName);
    // The new wall gets a spec of its own, since settings are changed in place on the spec object
    // and a shared one would carry a later change over to this wall.
    if (auto* made = dynamic_cast<VLDWallPath*>(wall.get()))
        made->setWallSpec(wallSpec()->copy());
    wall->setBezPath(cornersOfPath(*centre, radius, type));
    wall->invalidateBounds();
    wall->setGraphicDocument(graphicDocument());
    return {wall};
}

// Type 0 needs a class that can hold curves, so the result becomes a bezier wall and its path is
// promoted to curves; other types go to chamferWithRadius and keep this class.
std::vector<Ref<VLDGraphic>> VLDPathPath::filletWithRadius(double radius, std::int32_t type, bool) {
    if (type != 0)
        return chamferWithRadius(radius, type);
    const Ref<BezierPath> centre = bezPath();
    // The rounded wall is a bezier wall; without that kind there is nothing to make.
    if (!centre || !centre->hasOnlyFinitePoints() ||
        !VLDArchiveClassRegistry::newObjectOfGraphicClass(pathclass::kBezWall))
        return {};
    const Ref<VLDBezier> wall = copyAsClass(pathclass::kBezWall);
    if (auto* made = dynamic_cast<VLDWallPath*>(wall.get()))
        made->setWallSpec(wallSpec()->copy());
    wall->setBezPath(promoteToCurved(cornersOfPath(*centre, radius, 0)));
    wall->invalidateBounds();
    wall->setGraphicDocument(graphicDocument());
    return {wall};
}

// Node joins

void VLDPathPath::nodeWallPath(BezierPath& path, double h, std::int32_t style, bool left) const {
    if (style != kWallJoinMiter && style != kWallJoinRound && style != kWallJoinBevel)
        return;
    const std::vector<Point> pts = centrePoints();
    const std::size_t n = pts.size();
    if (n < 3)
        return;
    const double limit = wallSpec()->settings().miterLimit;
    // The left edge visits the inner nodes forwards and the right edge backwards: with 5 points,
    // 1, 2, 3 and then 3, 2, 1. Walking backwards also reverses the directions, so the same
    // positive h lands on the other side and one body serves both edges.
    for (std::size_t step = 1; step + 1 < n; ++step) {
        const std::size_t k = left ? step : n - 1 - step;
        const Point p = left ? pts[k - 1] : pts[k + 1];
        const Point node = pts[k];
        const Point q = left ? pts[k + 1] : pts[k - 1];
        const double a1 = angleFromPointToPoint(p, node);
        const double a2 = angleFromPointToPoint(node, q);
        const double turn = normalizedAngleDifference(a2, a1);
        // e1 and e2 are the node moved out square to the incoming and the outgoing segment; s1 and
        // s2 are the far ends of those offset lines. For (0, 0), (100, 0), (100, 100) with h = 10
        // the left edge has e1 = (100, -10) and e2 = (110, 0), and the lines meet at (110, -10).
        const Point e1 = node + wallOffset(a1, h);
        const Point e2 = node + wallOffset(a2, h);
        const Point s1 = p + wallOffset(a1, h);
        const Point s2 = q + wallOffset(a2, h);
        bool found = false;
        bool outsideFirst = false;
        bool outsideSecond = false;
        Point meet;
        lineIntersection(&found, &outsideFirst, &meet, s1, e1, e2, s2);
        // The crossing is asked for again with the two lines in the other order for the sake of
        // the outside flag alone; the point it gives is not read.
        if (found) {
            Point again;
            bool foundAgain = false;
            lineIntersection(&foundAgain, &outsideSecond, &again, e2, s2, s1, e1);
        }
        // The plain join for the inner side of a bend. If the crossing lies outside either offset
        // line no point is added, and the edge runs on directly to the next one. Without a
        // crossing, e1 on the left and e2 on the right both belong to the segment before the node
        // in centre line order, so the two edges stay opposite each other.
        const auto straightInside = [&] {
            if (anglesAreClose(a2, a1, kStraightJoinTolerance)) {
                path.lineTo(e1);
                path.lineTo(e2);
            } else if (found) {
                if (!outsideFirst && !outsideSecond)
                    path.lineTo(meet);
            } else {
                path.lineTo(left ? e1 : e2);
            }
        };
        // A difference above half a turn puts this edge on the inside of the bend, where the join
        // style matters only for a nearly straight round join. In the example above the right edge
        // has a difference of 270 degrees and takes the crossing at (90, 10).
        if (turn > kPi) {
            if (style == kWallJoinRound && anglesAreClose(a2, a1, kRoundJoinTolerance)) {
                path.lineTo(e1);
                pathPathAppendNodeArc(path, node, h, e1, e2, true);
            } else {
                straightInside();
            }
            continue;
        }
        switch (style) {
        case kWallJoinMiter:
            // The ratio depends on the bend and not on the thickness: a turn of 90 degrees gives
            // about 1.41, one of 120 degrees gives 2. Beyond the limit, or without a crossing, the
            // corner is cut off as in a bevel. Testing h first keeps a wall of no thickness out of
            // the division.
            if (found && h > 0 && distanceBetweenPoints(node, meet) / h <= limit) {
                path.lineTo(meet);
            } else {
                path.lineTo(e1);
                path.lineTo(e2);
            }
            break;
        case kWallJoinBevel:
            path.lineTo(e1);
            path.lineTo(e2);
            break;
        // Only the round style gets here, because the check at the top lets three styles through
        // and the other two have their own cases. A bend within the tolerance takes a short line
        // in place of an arc.
        default:
            path.lineTo(e1);
            if (anglesAreClose(a2, a1, kRoundJoinTolerance))
                path.lineTo(e2);
            else
                pathPathAppendNodeArc(path, node, h, e1, e2, false);
            break;
        }
    }
}

void VLDPathPath::miterLeftWallPath(BezierPath& path, double h) const {
    nodeWallPath(path, h, kWallJoinMiter, true);
}

void VLDPathPath::roundLeftWallPath(BezierPath& path, double h) const {
    nodeWallPath(path, h, kWallJoinRound, true);
}

void VLDPathPath::bevelLeftWallPath(BezierPath& path, double h) const {
    nodeWallPath(path, h, kWallJoinBevel, true);
}

void VLDPathPath::miterRightWallPath(BezierPath& path, double h) const {
    nodeWallPath(path, h, kWallJoinMiter, false);
}

void VLDPathPath::roundRightWallPath(BezierPath& path, double h) const {
    nodeWallPath(path, h, kWallJoinRound, false);
}

void VLDPathPath::bevelRightWallPath(BezierPath& path, double h) const {
    nodeWallPath(path, h, kWallJoinBevel, false);
}

void VLDPathPath::leftWallPath(BezierPath& path, Point a, Point b, double h) const {
    const std::vector<Point> pts = centrePoints();
    if (pts.size() < 2) {
        VLDWallLine::leftWallPath(path, a, b, h);
        return;
    }
    // The nodes have to come first: the straight wall's method then carries the edge along the
    // last segment, which is why it is given the last two points and not a and b.
    nodeWallPath(path, h, wallSpec()->settings().nodesWallJoinStyle, true);
    VLDWallLine::leftWallPath(path, pts[pts.size() - 2], pts.back(), h);
}

// Here a and b are used as passed, since buildOutline hands over the first two points and the edge
// finishes along the first segment after coming back through the nodes.
void VLDPathPath::rightWallPath(BezierPath& path, Point a, Point b, double h) const {
    if (centrePoints().size() >= 2)
        nodeWallPath(path, h, wallSpec()->settings().nodesWallJoinStyle, false);
    VLDWallLine::rightWallPath(path, a, b, h);
}

// Gradient guide paths

void VLDPathPath::nodeGradientPath(BezierPath& path, const std::vector<Point>& pts, double s) {
    for (std::size_t k = 1; k + 1 < pts.size(); ++k) {
        const Point p = pts[k - 1];
        const Point node = pts[k];
        const Point q = pts[k + 1];
        const double a1 = angleFromPointToPoint(p, node);
        const double a2 = angleFromPointToPoint(node, q);
        const Point e1 = node + wallOffset(a1, s);
        const Point e2 = node + wallOffset(a2, s);
        bool found = false;
        bool outside = false;
        Point meet;
        // The crossing is used even where it lies outside the segments; the outside flag is not
        // consulted. With the points (0, 0), (100, 0), (100, 100), s = 10 gives (110, -10) and s =
        // -10 gives (90, 10).
        lineIntersection(&found, &outside, &meet, p + wallOffset(a1, s), e1, e2, q + wallOffset(a2, s));
        // Both sides take one point per node, so that the two paths blend element by element.
        const bool folded =
            normalizedAngleDifference(a2, a1) > kPi && anglesAreClose(a2, a1, kStraightJoinTolerance);
        // The mean of the two offset points stands in for a missing or unsteady crossing. Where
        // the segments line up exactly both points coincide, and the mean is that same point.
        if (!found || folded)
            path.lineTo({(e1.x + e2.x) / 2, (e1.y + e2.y) / 2});
        else
            path.lineTo(meet);
    }
}

void VLDPathPath::gradientWallPath(BezierPath& left, BezierPath& right, Point a, Point b, double m) const {
    const Ref<BezierPath> centre = bezPath();
    const std::vector<Point> pts = centrePoints();
    // The point count is tested besides the element count because a close element adds no point
    // and a centre line that is not finite yields none at all.
    if (!centre || centre->elementCount() <= 2 || pts.size() < 3) {
        VLDWallFreePath::gradientWallPath(left, right, a, b, m);
        return;
    }
    nodeGradientPath(left, pts, m);
    nodeGradientPath(right, pts, -m);
}

// Outlines

Ref<BezierPath> VLDPathPath::buildOutline(bool fill) const {
    // The cached path object itself is emptied and refilled, so a caller still holding it from an
    // earlier call sees the new outline.
    const Ref<BezierPath>& outline = fill ? fillCache() : strokeCache();
    outline->removeAllPoints();
    const std::vector<Point> pts = centrePoints();
    if (pts.size() < 2)
        return outline;
    const double h = wallThickness() * 0.5;
    const Point s = pts[0];
    const Point s1 = pts[1];
    const Point e1 = pts[pts.size() - 2];
    const Point e = pts.back();
    // The pieces follow one round trip: start, left edge, end, right edge back, start. Each
    // continues from where the one before it stopped, so their order cannot change. Fill and
    // stroke differ only in the right-hand pieces of the two ends.
    startLeftWallPath(*outline, s, s1, h);
    leftWallPath(*outline, e1, e, h);
    endLeftWallPath(*outline, e1, e, h);
    if (fill)
        fillEndRightWallPath(*outline, e1, e, h);
    else
        endRightWallPath(*outline, e1, e, h);
    rightWallPath(*outline, s, s1, h);
    if (fill)
        fillStartRightWallPath(*outline, s, s1, h);
    else
        startRightWallPath(*outline, s, s1, h);
    return outline;
}

Ref<BezierPath> VLDPathPath::bezPathForDrawing() const {
    const Ref<BezierPath> centre = bezPath();
    if (centre && centre->elementCount() < 2)
        return VLDWallLine::bezPathForDrawing();
    // An empty cache is rebuilt even while its flag is set, which happens after buildOutline has
    // returned early for lack of points.
    if (cachedWallStrokePathValid() && !strokeCache()->isEmpty())
        return strokeCache();
    const Ref<BezierPath> outline = buildOutline(false);
    setCachedWallStrokePathValid(true);
    return outline;
}

Ref<BezierPath> VLDPathPath::wallFillPath() const {
    const Ref<BezierPath> centre = bezPath();
    if (centre && centre->elementCount() < 2)
        return VLDWallLine::wallFillPath();
    // The fill has its own path and its own flag, so building one outline never marks the other as
    // valid.
    if (cachedWallFillPathValid() && !fillCache()->isEmpty())
        return fillCache();
    const Ref<BezierPath> outline = buildOutline(true);
    setCachedWallFillPathValid(true);
    return outline;
}

// Handles

void VLDPathPath::generateEndLeftWallEndHandleRect(Rect* rect, BezierPath& path, double angle) const {
    const Ref<BezierPath> centre = bezPath();
    // The angle passed in is kept only for a path of fewer than two elements; otherwise the handle
    // follows the direction in which the wall arrives at its end point.
    if (centre && centre->elementCount() > 1)
        angle = angleFromPointToPoint(endWallAngleReferencePoint(), endWallPoint());
    placeEndHandle(kWallEndLeft, rect, path, endWallPoint(), angle);
}

void VLDPathPath::generateEndRightWallEndHandleRect(Rect* rect, BezierPath& path, double angle) const {
    const Ref<BezierPath> centre = bezPath();
    if (centre && centre->elementCount() > 1)
        angle = angleFromPointToPoint(endWallAngleReferencePoint(), endWallPoint());
    placeEndHandle(kWallEndRight, rect, path, endWallPoint(), angle);
}

std::int32_t VLDPathPath::nodeHandleWallCornerShapeWithWallJoinStyle(std::int32_t style) {
    switch (style) {
    case kWallJoinBevel:
        return kWallCornerHalfBack;
    case kWallJoinRound:
        return kWallCornerFolded;
    default:
        return kWallCornerJoinedMiter;
    }
}

bool VLDPathPath::firstInnerNode(Point* before, Point* node, Point* after) const {
    const std::vector<Point> pts = centrePoints();
    if (pts.size() < 3)
        return false;
    *before = pts[0];
    *node = pts[1];
    *after = pts[2];
    return true;
}

void VLDPathPath::generateNodeWallHandleRect(Rect* rect, BezierPath& path) const {
    // Emptying the path before the first return leaves a wall without inner nodes with no handle,
    // where it would otherwise keep the previous one.
    path.removeAllPoints();
    Point before;
    Point node;
    Point after;
    if (!firstInnerNode(&before, &node, &after))
        return;
    const double w = wallHalfHandleWidth();
    Rect shape{};
    generateWallEndHandleRect(
        &shape, path, nodeHandleWallCornerShapeWithWallJoinStyle(wallSpec()->settings().nodesWallJoinStyle),
        w);
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // The distance from the centre line to the middle of the handle. With a thickness of 10, a
    // drawn line of width 2 and a shape 6 high it is 5 + 1 + 3 = 9, plus the break.
    const double d = wallHandleBreakWithHalfHandleWidth(w) + wallThickness() * 0.5 +
                     (style && style->drawsLine() ? style->lineWidth() * 0.5 : 0) + shape.size.height / 2;
    const double a = angleFromPointToPoint(before, node);
    const double turn = normalizedAngleDifference(angleFromPointToPoint(node, after), a);
    // The handle sits off the outside of the turn, facing the node. The handle's shape is centred along
    // its track already.
    const bool outsideLeft = turn < kPi;
    const Point offset =
        outsideLeft ? Point{d * std::sin(a), -d * std::cos(a)} : Point{-d * std::sin(a), d * std::cos(a)};
    platform::AffineTransform place;
    place.translateBy(node.x, node.y);
    // The offset already contains the angle a, so it has to be applied ahead of the rotation call;
    // placed after it, it would be turned a second time.
    place.translateBy(offset.x, offset.y);
    place.rotateByRadians(a);
    place.scaleBy(-1, outsideLeft ? 1 : -1);
    path.transformUsing(place);
    if (!path.isEmpty())
        *rect = path.bounds();
}

void VLDPathPath::resizeNodeKnobByVector(Point* vector) {
    if (!wallHandlesValid())
        generateWallEndHandleRects();
    Point reference;
    Point track;
    // The track is read from the handle's own path, which is why invalid handles are generated
    // first. The returns here leave the vector as it was.
    if (!fromHandlePath(*wallNodeHandlePath(), &reference, &track))
        return;
    const double length = std::hypot(track.x, track.y);
    if (!(length > 0))
        return;
    const double moved = std::hypot(vector->x, vector->y);
    // The part of the drag that runs along the track, as a fraction of the track's length. On a
    // track 20 long, a drag of 10 along it gives 0.5, the same drag backwards -0.5, and one square
    // to it 0.
    const double m = std::cos(normalizedAngleDifference(angleOfVector(vector->x, vector->y),
                                                        angleOfVector(track.x, track.y))) *
                     moved / length;
    VLDWallSpec::Settings settings = wallSpec()->settings();
    const std::int32_t stepped = resizeWallJoinStyle(settings.nodesWallJoinStyle, m);
    // As long as the drag does not reach another style, the vector is zeroed to report that no
    // movement was used, and neither a snapshot nor a cache is touched.
    if (stepped == settings.nodesWallJoinStyle) {
        *vector = Point{};
        return;
    }
    // The snapshot has to precede setSettings, or it would record the new join style. The caches
    // are dropped afterwards because the outlines were built with the old one.
    registerSpecSnapshotForDrag(knobBase() + 6);
    settings.nodesWallJoinStyle = stepped;
    wallSpec()->setSettings(settings);
    invalidateWallCaches();
    checkMateWallEndsWithKeyPoint(endWallPoint());
}

namespace {

// The edge line of an end segment: from the end point along the segment to its other point, offset by
// half the thickness to the focus code's side; nothing for a code naming no corner.
void appendEndSegmentEdgeLine(BezierPath& path, const VLDPathPath& wall, std::int32_t focus) {
    const bool start = focus == kWallFocusStartLeft || focus == kWallFocusStartRight;
    const bool left = focus == kWallFocusStartLeft || focus == kWallFocusEndLeft;
    if (!start && !left && focus != kWallFocusEndRight)
        return;
    const Point end = start ? wall.startWallPoint() : wall.endWallPoint();
    const Point reference = start ? wall.startWallAngleReferencePoint() : wall.endWallAngleReferencePoint();
    // Both angles run in the wall's own direction, into the wall at its start and out of it at its
    // end, so left means the same side at either end.
    const double a = start ? angleFromPointToPoint(end, reference) : angleFromPointToPoint(reference, end);
    const double h = wall.wallThickness() / 2;
    const Point off = (left ? h : -h) * wallLeftNormalAt(a);
    path.moveTo(end + off);
    path.lineTo(reference + off);
}

} // namespace

// From three elements on, this and loadRightMateIntersectPath do the same: the focus code alone
// decides the end and the side.
void VLDPathPath::loadLeftMateIntersectPath(BezierPath& path, std::int32_t focus) const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 3)
        VLDWallLine::loadLeftMateIntersectPath(path, focus);
    else
        appendEndSegmentEdgeLine(path, *this, focus);
}

void VLDPathPath::loadRightMateIntersectPath(BezierPath& path, std::int32_t focus) const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 3)
        VLDWallLine::loadRightMateIntersectPath(path, focus);
    else
        appendEndSegmentEdgeLine(path, *this, focus);
}
