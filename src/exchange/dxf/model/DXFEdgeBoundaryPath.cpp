/*
 * Turns the edges of a hatch outline into a program shape, and entities into outlines for export.
 * An outline that was read must go through the cross-link before a graphic is asked for, because
 * the shape tests compare drawing coordinates. The graphic is chosen from the most specific shape
 * to the most general: a single edge by its kind, then a rectangle, a regular polygon, a polygon,
 * and a bezier path for curves or several loops. Choosing it may reorder and replace the stored
 * line edges, so edges() can answer a different order afterwards.
 */
#include "exchange/dxf/model/DXFEdgeBoundaryPath.h"

#include "exchange/dxf/model/DXFBoundaryPathLoops.h"
#include "exchange/dxf/model/DXFCircularEdge.h"
#include "exchange/dxf/model/DXFElipticEdge.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFLineEdge.h"
#include "exchange/dxf/model/DXFPolylineBoundaryPath.h"
#include "exchange/dxf/model/DXFSplineEdge.h"
#include "exchange/dxf/model/DXFSplineEntity.h"
#include "exchange/dxf/model/VLDNURB.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPolygon.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedOval.h"
#include "shapes/VLDSquare.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

// Ends of neighbouring line edges this close are joined; lengths this close are equal.
constexpr double kJoinedEnds = 0.01;
// Corners this close to a line are on it when a rectangle is recognised.
constexpr double kRectangleTolerance = 1e-4;
// Corners of a regular polygon may stand this much off its circle.
constexpr double kRegularTolerance = 0.005;

// Null when the edge is of another kind, so it serves both as a type test and as access. Callers
// that use the result unchecked rely on allLines() having held.
template <typename Edge> const Edge* edgeAs(const Ref<DXFEdge>& edge) {
    return dynamic_cast<const Edge*>(edge.get());
}

// Expects mark just after the 72 pair; the edge's constructor moves it past the pairs it takes.
// For an unknown type mark stays put, as there is no telling how many pairs such an edge has.
Ref<DXFEdge> readEdge(std::int64_t type, const DXFLinePairList& pairs, std::size_t* mark) {
    switch (type) {
    case DXFEdge::kLineEdge:
        return platform::make<DXFLineEdge>(pairs, mark);
    case DXFEdge::kCircularEdge:
        return platform::make<DXFCircularEdge>(pairs, mark);
    case DXFEdge::kElipticEdge:
        return platform::make<DXFElipticEdge>(pairs, mark);
    case DXFEdge::kSplineEdge:
        return platform::make<DXFSplineEdge>(pairs, mark);
    default:
        return nullptr;
    }
}

} // namespace

DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFLinePairList& pairs, std::size_t* mark) {
    // The pairs before the count are passed over; the hatch's own fields are not.
    while (*mark < pairs.size() && pairs[*mark]->codeLinePair() != 93 &&
           !endsBoundaryPaths(pairs[*mark]->codeLinePair()))
        ++*mark;
    // Mark is left on the pair that stopped the scan, so a field belonging to the hatch is still
    // there for its own reader. The path then has no edges.
    if (*mark >= pairs.size() || pairs[*mark]->codeLinePair() != 93)
        return;
    const auto* count = dynamic_cast<const DXFIntegerLinePair*>(pairs[(*mark)++].get());
    // Tested for being positive before the cast, since -1 as an unsigned number would be an
    // enormous count. A 93 pair that holds no integer gives 0 too.
    edgeCount =
        count && count->integerLinePair() > 0 ? static_cast<std::uint64_t>(count->integerLinePair()) : 0;
    // The count only bounds the loop: edges are made as their pairs are found, never sized by it.
    for (std::uint64_t i = 0; i < edgeCount; ++i) {
        // Steps over pairs the previous edge did not take, up to the next edge type. Stopping at
        // the hatch's own fields keeps a count that is too high from running on into the data
        // after the paths.
        while (*mark < pairs.size() && pairs[*mark]->codeLinePair() != 72 &&
               !endsBoundaryPaths(pairs[*mark]->codeLinePair()))
            ++*mark;
        if (*mark >= pairs.size() || pairs[*mark]->codeLinePair() != 72)
            return;
        const auto* type = dynamic_cast<const DXFIntegerLinePair*>(pairs[*mark].get());
        if (!type)
            return;
        // The edge constructors start reading after the type pair, so it is passed before they are
        // called.
        ++*mark;
        Ref<DXFEdge> edge = readEdge(type->integerLinePair(), pairs, mark);
        if (!edge)
            return;
        edgeList.push_back(std::move(edge));
    }
}

// Each bezier segment of the curve becomes a spline edge of its own. Without a curve the path
// keeps its type but has no edges.
DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFSplineEntity& spline)
    : pathType(kExternalPath | kDerivedPath) {
    setShouldDo47(true);
    if (!spline.vldNurb())
        return;
    const SegmentList& segments = spline.vldNurb()->exportBSegs();
    for (const Ref<VLDBezSegment>& segment : segments)
        edgeList.push_back(platform::make<DXFSplineEdge>(*segment));
    // One segment cannot close an outline on its own: a straight one back to its start does.
    if (segments.size() == 1) {
        const VLDBezSegment& only = *segments.front();
        const Ref<VLDBezSegment> closing = platform::make<VLDBezSegment>();
        // Runs from the segment's end to its start, so the two edges meet at both ends: a segment
        // from (0,0) to (6,0) gets a closing line from (6,0) to (0,0), and the path counts two
        // edges.
        closing->setBezier(platform::CubicBezier::line(only.end(), only.start()));
        closing->setCurved(true);
        closing->setMoveSeg(false);
        closing->setCloseSeg(true);
        closing->setSegValid(true);
        edgeList.push_back(platform::make<DXFSplineEdge>(*closing));
    }
    // Taken last, so that the closing edge is counted.
    edgeCount = edgeList.size();
}

// The outline lives in polylinePath alone; edgeList stays empty although the count is 1, so code
// that walks the edges finds none here.
DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFLWPolyLineEntity& polyline)
    : edgeCount(1), polylinePath(platform::make<DXFPolylineBoundaryPath>(polyline)),
      pathType(kExternalPath | kPolylinePath | kDerivedPath) {
    setShouldDo47(true);
}

DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFEllipseEntity& ellipse)
    : edgeCount(1), pathType(kExternalPath | kDerivedPath) {
    edgeList.push_back(platform::make<DXFElipticEdge>(ellipse));
}

DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFCircleEntity& circle)
    : edgeCount(1), pathType(kExternalPath | kDerivedPath) {
    edgeList.push_back(platform::make<DXFCircularEdge>(circle));
}

DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const platform::Rect& r)
    : edgeCount(4), pathType(kExternalPath | kDerivedPath) {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const Point corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // The remainder wraps the last edge back to the first corner. For a 10 by 5 rectangle at the
    // origin the edges run (0,0) to (10,0), (10,5), (0,5) and back to (0,0), each starting where
    // the one before ends.
    for (int i = 0; i < 4; ++i)
        edgeList.push_back(platform::make<DXFLineEdge>(corners[i], corners[(i + 1) % 4]));
}

DXFEdgeBoundaryPath::~DXFEdgeBoundaryPath() = default;

// The polyline form replaces the edge form entirely, its own pairs following the type directly.
// The count written is that of the edges actually held, not edgeCount, which for a path that was
// read is whatever the file declared.
void DXFEdgeBoundaryPath::loadBoundaryLinePairs(DXFLinePairList& pairs) const {
    pairs.push_back(platform::make<DXFIntegerLinePair>(92, static_cast<std::int64_t>(pathType)));
    if (polylinePath) {
        polylinePath->loadEdgeLinePairs(pairs);
        return;
    }
    if (edgeList.empty())
        return;
    // A single circle or ellipse edge gives its own count.
    if (edgeList.size() >= 2)
        pairs.push_back(platform::make<DXFIntegerLinePair>(93, static_cast<std::int64_t>(edgeList.size())));
    for (const Ref<DXFEdge>& edge : edgeList)
        edge->loadEdgeLinePairs(pairs);
}

void DXFEdgeBoundaryPath::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                                 const DXFHeaderSection& header,
                                                 const std::vector<Ref<DXFLayer>>& layers) {
    for (const Ref<DXFEdge>& edge : edgeList)
        edge->crosslinkWithLineTypes(lineTypes, header, layers);
}

platform::Rect DXFEdgeBoundaryPath::dxfBounds() const {
    if (edgeList.empty())
        return platform::makeRect(0, 0, 0, 0);
    // Starting from the first edge and not from a zero rectangle keeps the origin out of the
    // bounds of an outline that lies away from it.
    platform::Rect bounds = edgeList.front()->dxfBounds();
    for (const Ref<DXFEdge>& edge : edgeList)
        bounds = unionRectAllowingEmpty(bounds, edge->dxfBounds());
    return bounds;
}

// Line outlines are tested only after their edges have been put in walking order, because the
// tests and shape builders read the list as consecutive sides. A single line edge encloses nothing
// and gives null.
Ref<VLDGraphic> DXFEdgeBoundaryPath::vldGraphicWithZone() {
    if (edgeList.size() == 1) {
        const Ref<DXFEdge>& only = edgeList.front();
        if (const auto* circle = edgeAs<DXFCircularEdge>(only))
            return circularGraphicWithZone(*circle);
        if (const auto* ellipse = edgeAs<DXFElipticEdge>(only))
            return elipticGraphicWithZone(*ellipse);
        if (const auto* spline = edgeAs<DXFSplineEdge>(only))
            return splineGraphicWithZone(*spline);
        return nullptr;
    }
    if (!allLines())
        return bezierGraphicWithZone();
    // The steps of the walk refer to edges by their index in the present list, so the walk is
    // valid only until the edges are reordered below.
    const DXFBoundaryPathLoops walk = loops();
    if (walk.loops().size() > 1)
        return bezierGraphicWithZone();
    putLinesInWalkingOrder(walk);
    // Ends that do not meet are bridged by straight lines, as CAD programs and ezdxf fill them: the
    // outline is drawn whole rather than lost for a gap.
    if (!closedLines() || !connectedLines())
        return edgeList.size() >= 2 ? polygonGraphicWithZone() : nullptr;
    Ref<VLDGraphic> made;
    // The rectangle comes first because a square also has equal sides and would otherwise become a
    // regular polygon. A square standing on its corner fails the rectangle test, whose sides must
    // follow the axes, and becomes a regular polygon with four sides.
    if (edgeList.size() == 4)
        made = rectGraphicWithZone();
    if (!made && equalLines())
        made = eqPolyGraphicWithZone();
    if (!made)
        made = polygonGraphicWithZone();
    return made;
}

// An empty list is refused explicitly, since all_of alone would be true for it.
bool DXFEdgeBoundaryPath::allLines() const {
    return !edgeList.empty() && std::all_of(edgeList.begin(), edgeList.end(), [](const Ref<DXFEdge>& edge) {
        return edgeAs<DXFLineEdge>(edge);
    });
}

// Looks only at neighbours in list order; the join from the last edge to the first is left to
// closedLines(). A gap of 0.008 still counts as joined, one of 0.02 does not.
bool DXFEdgeBoundaryPath::connectedLines() const {
    if (edgeList.size() < 2 || !allLines())
        return false;
    for (std::size_t i = 0; i + 1 < edgeList.size(); ++i)
        if (distanceBetweenPoints(edgeAs<DXFLineEdge>(edgeList[i])->endPoint(),
                                  edgeAs<DXFLineEdge>(edgeList[i + 1])->startPoint()) > kJoinedEnds)
            return false;
    return true;
}

bool DXFEdgeBoundaryPath::closedLines() const {
    return edgeList.size() >= 3 && allLines() &&
           distanceBetweenPoints(edgeAs<DXFLineEdge>(edgeList.front())->startPoint(),
                                 edgeAs<DXFLineEdge>(edgeList.back())->endPoint()) < kJoinedEnds;
}

// Equal sides alone do not make a regular polygon, as a rhombus shows; eqPolyGraphicWithZone()
// tests the corners as well.
bool DXFEdgeBoundaryPath::equalLines() const {
    if (edgeList.size() < 2 || !allLines())
        return false;
    const auto length = [this](std::size_t i) {
        const auto* line = edgeAs<DXFLineEdge>(edgeList[i]);
        return distanceBetweenPoints(line->startPoint(), line->endPoint());
    };
    for (std::size_t i = 0; i + 1 < edgeList.size(); ++i)
        if (std::fabs(length(i) - length(i + 1)) > kJoinedEnds)
            return false;
    return true;
}

// Takes the start points as the four corners, which holds only for connected edges in walking
// order. Slanted rectangles answer null.
Ref<VLDGraphic> DXFEdgeBoundaryPath::rectGraphicWithZone() const {
    if (edgeList.size() != 4 || !allLines())
        return nullptr;
    Point p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = edgeAs<DXFLineEdge>(edgeList[static_cast<std::size_t>(i)])->startPoint();
    const auto same = [](double a, double b) { return std::fabs(a - b) < kRectangleTolerance; };
    platform::Size size;
    // The first side may be horizontal or vertical, depending on where the outline starts and
    // which way it runs. Corners (0,0), (4,0), (4,3), (0,3) take this branch, and (0,0), (0,3),
    // (4,3), (4,0) the other; both give a width of 4 and a height of 3.
    if (same(p[0].y, p[1].y)) {
        if (!same(p[2].y, p[3].y) || !same(p[1].x, p[2].x) || !same(p[0].x, p[3].x))
            return nullptr;
        size = {std::fabs(p[1].x - p[0].x), std::fabs(p[2].y - p[1].y)};
    } else {
        if (!same(p[0].x, p[1].x) || !same(p[2].x, p[3].x) || !same(p[1].y, p[2].y) || !same(p[0].y, p[3].y))
            return nullptr;
        size = {std::fabs(p[2].x - p[1].x), std::fabs(p[1].y - p[0].y)};
    }
    // The outline may start at any corner, so the origin is the smallest x and y and not the first
    // point.
    const double minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    const double minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    const bool square = same(distanceBetweenPoints(p[0], p[1]), distanceBetweenPoints(p[1], p[2]));
    const Ref<VLDRectangle> shape =
        square ? Ref<VLDRectangle>(platform::make<VLDSquare>()) : platform::make<VLDRectangle>();
    shape->bezCreateWithRect(platform::makeRect(minX, minY, size.width, size.height));
    return shape;
}

// The mean of the corners is the centre of a regular polygon, so the polygon is accepted when all
// corners stand equally far from it. Equal sides are not tested here; the caller does that first.
Ref<VLDGraphic> DXFEdgeBoundaryPath::eqPolyGraphicWithZone() const {
    if (edgeList.size() < 3 || !allLines())
        return nullptr;
    const double count = static_cast<double>(edgeList.size());
    Point center{0, 0};
    for (const Ref<DXFEdge>& edge : edgeList) {
        const Point start = edgeAs<DXFLineEdge>(edge)->startPoint();
        center = {center.x + start.x / count, center.y + start.y / count};
    }
    const Point first = edgeAs<DXFLineEdge>(edgeList.front())->startPoint();
    const double radius = distanceBetweenPoints(center, first);
    // Corners (2,0), (0,1), (-2,0), (0,-1) have equal sides and centre (0,0), but distances 2 and
    // 1, so this rhombus is refused and ends as a plain polygon.
    for (const Ref<DXFEdge>& edge : edgeList)
        if (std::fabs(distanceBetweenPoints(center, edgeAs<DXFLineEdge>(edge)->startPoint()) - radius) >
            kRegularTolerance)
            return nullptr;
    const Ref<VLDEquilateralPolygon> polygon = platform::make<VLDEquilateralPolygon>();
    polygon->setCenterStellate(center);
    polygon->setRadiusStellate(radius);
    polygon->setSidesStellate(static_cast<std::int64_t>(edgeList.size()));
    // Pointing the start angle at the first corner keeps the made polygon turned as the outline
    // was.
    polygon->setStartAngleStellate(angleFromPointToPoint(center, first));
    polygon->bezCreate();
    return polygon;
}

// Joined edges give one corner each. With a gap, edges (0,0) to (4,0), (4,0) to (4,3) and (4,3) to
// (0,1) give four corners, (0,1) being added because it lies 1 away from the first start; closing
// the path draws that fourth side.
Ref<VLDGraphic> DXFEdgeBoundaryPath::polygonGraphicWithZone() const {
    if (!allLines())
        return nullptr;
    std::vector<Point> starts;
    starts.reserve(edgeList.size());
    for (std::size_t i = 0; i < edgeList.size(); ++i) {
        const auto* line = edgeAs<DXFLineEdge>(edgeList[i]);
        starts.push_back(line->startPoint());
        // An end the next edge does not start from is a corner of its own, the gap a side.
        const Point next = edgeAs<DXFLineEdge>(edgeList[(i + 1) % edgeList.size()])->startPoint();
        if (distanceBetweenPoints(line->endPoint(), next) > kJoinedEnds)
            starts.push_back(line->endPoint());
    }
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->appendPoints(starts);
    path->closePath();
    const Ref<VLDPolygon> polygon = platform::make<VLDPolygon>();
    polygon->setBezPath(path);
    return polygon;
}

// Built from the circle's bounding rectangle; an edge that is not a whole circle gives null.
Ref<VLDGraphic> DXFEdgeBoundaryPath::circularGraphicWithZone(const DXFCircularEdge& edge) const {
    if (!edge.isCircle())
        return nullptr;
    const Ref<VLDCircle> circle = platform::make<VLDCircle>();
    circle->bezCreateWithRect(edge.boundsCircle());
    return circle;
}

Ref<VLDGraphic> DXFEdgeBoundaryPath::elipticGraphicWithZone(const DXFElipticEdge& edge) const {
    if (!edge.isElipse())
        return nullptr;
    // The end of the major axis is used as a point in the drawing, not as an offset from the
    // centre, so half the major axis is its distance from the centre. The minor length is already
    // a half and is doubled below.
    const Point c = edge.centerElipse();
    const Point m = edge.endMajorAxisElipse();
    const double halfMinor = edge.lengthMinorAxisElipse();
    if (edge.isRotatedElipse()) {
        const Ref<VLDRotatedOval> oval = platform::make<VLDRotatedOval>();
        oval->setCenterRotatedRect(c);
        oval->setAngleRotatedRect(angleFromPointToPoint(c, m));
        oval->setWidthRotatedRect(2 * distanceBetweenPoints(c, m));
        oval->setHeightRotatedRect(2 * halfMinor);
        oval->bezCreate();
        return oval;
    }
    const double dx = std::fabs(c.x - m.x);
    const double dy = std::fabs(c.y - m.y);
    // An unrotated ellipse may still be longer in y, so the larger offset tells which side the
    // major axis belongs to. Centre (5,5), axis end (9,5) and half minor 2 give 8 by 4 with its
    // origin at (1,3); axis end (5,9) gives 4 by 8.
    const platform::Size size =
        dx > dy ? platform::Size{2 * dx, 2 * halfMinor} : platform::Size{2 * halfMinor, 2 * dy};
    const Ref<VLDOval> oval = platform::make<VLDOval>();
    oval->bezCreateWithRect(
        platform::makeRect(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height));
    return oval;
}

Ref<VLDGraphic> DXFEdgeBoundaryPath::splineGraphicWithZone(const DXFSplineEdge& edge) const {
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    edge.appendEdgeToBezier(*path);
    // An edge that adds nothing to the path gives null and not an empty graphic.
    if (path->isEmpty())
        return nullptr;
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(path);
    return graphic;
}

Ref<VLDGraphic> DXFEdgeBoundaryPath::bezierGraphicWithZone() const {
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(loops().joinedPath());
    return graphic;
}

// Makes exactly one piece for each edge, in list order and even when the piece is empty, because
// the steps of a loop name an edge by its piece index.
DXFBoundaryPathLoops DXFEdgeBoundaryPath::loops() const {
    std::vector<Ref<platform::BezierPath>> pieces;
    pieces.reserve(edgeList.size());
    for (const Ref<DXFEdge>& edge : edgeList) {
        Ref<platform::BezierPath> piece = platform::BezierPath::path();
        edge->appendEdgeToBezier(*piece);
        pieces.push_back(std::move(piece));
    }
    return DXFBoundaryPathLoops(std::move(pieces), kJoinedEnds);
}

void DXFEdgeBoundaryPath::putLinesInWalkingOrder(const DXFBoundaryPathLoops& walk) {
    // Reordering happens only when one loop uses as many steps as there are edges; otherwise an
    // edge could be dropped from the list.
    if (walk.loops().size() != 1 || walk.loops().front().steps.size() != edgeList.size())
        return;
    std::vector<Ref<DXFEdge>> ordered;
    ordered.reserve(edgeList.size());
    for (const DXFBoundaryPathLoops::Step& step : walk.loops().front().steps) {
        const auto* line = edgeAs<DXFLineEdge>(edgeList[step.piece]);
        // A line walked backwards is replaced by a new edge with its ends exchanged. After (0,0)
        // to (4,0), a stored edge (0,3) to (4,0) becomes (4,0) to (0,3); without that,
        // connectedLines() would see a gap of 5 between them.
        if (step.reversed)
            ordered.push_back(platform::make<DXFLineEdge>(line->endPoint(), line->startPoint()));
        else
            ordered.push_back(edgeList[step.piece]);
    }
    edgeList = std::move(ordered);
}

void DXFEdgeBoundaryPath::mirrorAcrossYAxis() {
    for (const platform::Ref<DXFEdge>& edge : edgeList)
        edge->mirrorAcrossYAxis();
}
