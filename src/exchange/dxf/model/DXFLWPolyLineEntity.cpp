/*
 * Reads a polyline's vertices, bulges and widths into lists, builds a graphic from them, and
 * writes vertices back as pairs for an export. Reading fills the lists in DXF units and settles
 * the plane; crosslinkWithLineTypes() then makes the drawing points, without which the shape
 * builders answer null. vldGraphicWithZone() picks a builder and passes its result through
 * withWidths(). Bulges are sparse: bulgeIndices holds, beside each bulge, the index of the vertex
 * its segment ends at, which for the closing segment is the vertex count.
 */
#include "exchange/dxf/model/DXFLWPolyLineEntity.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFBulgeArcs.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "exchange/dxf/model/DXFWidePolyline.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezArcs.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPolygon.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDSquare.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The elevation of an LWPOLYLINE's plane.
constexpr std::int64_t kElevationCode = 38;
// Bulges smaller than this draw no visible arc and count as none.
constexpr double kSmallestBulge = 0.001;
// Coordinates closer than this count as equal when a rectangle is recognised.
constexpr double kSameCoordinate = 0.0001;
// A fifth vertex this close to the first repeats it.
constexpr double kRepeatedVertex = 0.01;
// Sides and radii of a regular polygon may differ by this much.
constexpr double kPolyLineRegularTolerance = 0.005;
// An AC1006 polyline whose ends lie this close is closed.
constexpr double kOldReleaseClosing = 0.01;
// The release of AC1006 files, which mark closed polylines only by repeating the first vertex.
constexpr std::int32_t kOldestRelease = 10;

// Segment widths this close are one width, drawn as a stroke.
constexpr double kSameWidth = 1e-9;
// Widths beyond this many points are damage, not a drawing's: the polyline is drawn as if it had none.
constexpr double kWidestWidth = 1.0e7;

// Vertices beyond the list and negative widths give 0. So does a width that is not a number,
// because std::max keeps its first argument when the comparison is false.
double widthOf(const std::vector<double>& widths, std::size_t vertex) {
    return vertex < widths.size() ? std::max(0.0, widths[vertex]) : 0;
}

bool same(double a, double b) {
    return std::fabs(a - b) < kSameCoordinate;
}

} // namespace

// The order matters: the plane step tests the flags and mirrors the vertices and bulges, so both
// must have been read.
DXFLWPolyLineEntity::DXFLWPolyLineEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true) {
    readFlags();
    readVertexPairs();
    takePlaneIntoDrawingAxes();
}

// The base class is initialised before the members, so front() is read while the position vectors
// still hold their values. The width lists stay empty, which widthOf() reads as 0.
DXFLWPolyLineEntity::DXFLWPolyLineEntity(VLDGraphic& graphic, std::vector<double> xPositions,
                                         std::vector<double> yPositions, bool closed,
                                         DXFHandleRegistry& registry)
    : DXFEntity(graphic, xPositions.empty() ? 0 : xPositions.front(),
                yPositions.empty() ? 0 : yPositions.front(), registry),
      flags(closed ? kClosedFlag : 0), xs(std::move(xPositions)), ys(std::move(yPositions)) {
    // The export loops index ys by the positions of xs; a missing y becomes 0 and surplus ones are
    // dropped.
    ys.resize(xs.size());
}

// Replaces all earlier bulges and keeps only those that draw an arc. For three vertices, {0, 1, 0}
// stores the bulge 1 with index 2: the segment from vertex 1 to vertex 2.
void DXFLWPolyLineEntity::setVertexBulges(const std::vector<double>& vertexBulges) {
    bulges.clear();
    bulgeIndices.clear();
    for (std::size_t i = 0; i < vertexBulges.size() && i < xs.size(); ++i)
        if (std::isfinite(vertexBulges[i]) && std::fabs(vertexBulges[i]) >= kSmallestBulge)
            appendBulge(vertexBulges[i], i + 1);
}

// Spreads the sparse list back over the vertices, so index 2 lands in slot 1. An index of 0, from
// a bulge read before any vertex, has no slot and is skipped.
std::vector<double> DXFLWPolyLineEntity::vertexBulges() const {
    std::vector<double> each(xs.size(), 0);
    for (std::size_t i = 0; i < bulges.size() && i < bulgeIndices.size(); ++i)
        if (bulgeIndices[i] >= 1 && bulgeIndices[i] <= each.size())
            each[bulgeIndices[i] - 1] = bulges[i];
    return each;
}

// loadEntityLinePairs() branches on the same revision test; the two must agree, or the record's
// type would not fit its pairs.
std::optional<std::string> DXFLWPolyLineEntity::entityType() const {
    return dxfExportRevision() == kDXFRevisionR12 ? "POLYLINE" : "LWPOLYLINE";
}

void DXFLWPolyLineEntity::loadOldPolylinePairs() {
    const std::string layer = entityLayerName().value_or("0");
    // 66 set to 1 announces that VERTEX records follow, up to the SEQEND below. The zero point
    // after it belongs to the POLYLINE itself, not to a vertex.
    appendPair(platform::make<DXFIntegerLinePair>(66, 1));
    appendPair(platform::make<DXFFloatLinePair>(10, 0.0));
    appendPair(platform::make<DXFFloatLinePair>(20, 0.0));
    appendPair(platform::make<DXFFloatLinePair>(30, 0.0));
    appendPair(platform::make<DXFIntegerLinePair>(70, static_cast<std::int64_t>(flags)));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        appendPair(platform::make<DXFStringLinePair>(0, "VERTEX"));
        appendPair(platform::make<DXFStringLinePair>(8, layer));
        appendPair(platform::make<DXFFloatLinePair>(10, xs[i]));
        appendPair(platform::make<DXFFloatLinePair>(20, ys[i]));
        appendPair(platform::make<DXFFloatLinePair>(30, 0.0));
    }
    appendPair(platform::make<DXFStringLinePair>(0, "SEQEND"));
    appendPair(platform::make<DXFStringLinePair>(8, layer));
}

void DXFLWPolyLineEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    if (dxfExportRevision() == kDXFRevisionR12) {
        loadOldPolylinePairs();
        return;
    }
    // Made once and then shared: the same pair object goes into the list of each polyline exported
    // this way, so a change to it would show in all of them.
    static const Ref<DXFLinePair> marker = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(100, "AcDbPolyline");
        made->keepForProgramLife();
        return made;
    }();
    appendPair(marker);
    // The count has to equal the number of 10/20 groups written below.
    appendPair(platform::make<DXFIntegerLinePair>(90, static_cast<std::int64_t>(xs.size())));
    appendPair(platform::make<DXFIntegerLinePair>(70, static_cast<std::int64_t>(flags)));
    // Without bulges the vector stays empty, and the size test in the loop then skips code 42 for
    // every vertex.
    const std::vector<double> each = bulges.empty() ? std::vector<double>() : vertexBulges();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        appendPair(platform::make<DXFFloatLinePair>(10, xs[i]));
        appendPair(platform::make<DXFFloatLinePair>(20, ys[i]));
        if (i < each.size() && each[i] != 0)
            appendPair(platform::make<DXFFloatLinePair>(42, each[i]));
    }
}

// Leaves the vertices and the plane alone. Mirroring now would find empty lists, so
// takePlaneIntoDrawingAxes() has its effect only when called after the vertices are in.
DXFLWPolyLineEntity::DXFLWPolyLineEntity(const DXFLinePairList& pairs, std::size_t* mark, HeaderOnly)
    : DXFEntity(pairs, mark, true) {
    readFlags();
}

void DXFLWPolyLineEntity::readFlags() {
    flags = 0;
    loadInteger(&flags, 70, true);
}

void DXFLWPolyLineEntity::readVertexPairs() {
    // The lists are sized first: grown vertex by vertex, the four of them took a dozen allocations for a
    // rectangle.
    std::size_t xCount = 0;
    std::size_t yCount = 0;
    for (const Ref<DXFLinePair>& pair : linePairsBase()) {
        xCount += pair->codeLinePair() == 10;
        yCount += pair->codeLinePair() == 20;
    }
    xs.reserve(xs.size() + xCount);
    ys.reserve(ys.size() + yCount);
    startWidths.reserve(startWidths.size() + xCount);
    endWidths.reserve(endWidths.size() + xCount);
    // Pairs are taken in file order, and this count ties widths and bulges to the vertex before
    // them. With the codes 10, 20, 42, 10, 20 the bulge gets index 1, so it bends the segment from
    // vertex 0 to vertex 1.
    std::size_t verticesSeen = 0;
    for (const Ref<DXFLinePair>& pair : linePairsBase()) {
        switch (pair->codeLinePair()) {
        // Code 10 opens a vertex. The zero widths keep both width lists as long as xs, and give a
        // following 40 or 41 an entry to overwrite.
        case 10:
            xs.push_back(DXFFloatLinePair::numberOfPair(*pair));
            startWidths.push_back(0);
            endWidths.push_back(0);
            ++verticesSeen;
            break;
        // Widths ahead of the first vertex are ignored; back() on an empty list would be
        // undefined.
        case 40:
        case 41:
            // A vertex's widths follow its position.
            if (verticesSeen > 0)
                (pair->codeLinePair() == 40 ? startWidths : endWidths).back() =
                    DXFFloatLinePair::numberOfPair(*pair);
            break;
        case 43:
            constantWidth = DXFFloatLinePair::numberOfPair(*pair);
            break;
        // ys grows independently of xs. When the counts end up different, the cross-link makes no
        // points and no graphic results.
        case 20:
            ys.push_back(DXFFloatLinePair::numberOfPair(*pair));
            break;
        case 42:
            // A bulge belongs to the segment that starts at the vertex before it.
            if (const double bulge = DXFFloatLinePair::numberOfPair(*pair);
                std::fabs(bulge) >= kSmallestBulge)
                appendBulge(bulge, verticesSeen);
            break;
        default:
            break;
        }
    }
}

// The flags and the drawing points are kept. Points left from an earlier cross-link no longer
// match xs in number, so hasPoints() fails until the next one.
void DXFLWPolyLineEntity::clearVertexLists() {
    xs.clear();
    ys.clear();
    startWidths.clear();
    endWidths.clear();
    constantWidth = 0;
    bulges.clear();
    bulgeIndices.clear();
}

// Grows the four lists together so that one index serves them all. A bulge for the segment leaving
// this vertex takes the new vertex count as its end index: 3 after the third vertex.
void DXFLWPolyLineEntity::appendVertex(double x, double y, double startWidth, double endWidth) {
    xs.push_back(x);
    ys.push_back(y);
    startWidths.push_back(startWidth);
    endWidths.push_back(endWidth);
}

// A code 43 other than 0 overrides the vertex widths even when negative; the result is then 0, not
// the vertex's own width.
double DXFLWPolyLineEntity::startWidthAt(std::size_t vertex) const {
    return constantWidth != 0 ? std::max(0.0, constantWidth) : widthOf(startWidths, vertex);
}

double DXFLWPolyLineEntity::endWidthAt(std::size_t vertex) const {
    return constantWidth != 0 ? std::max(0.0, constantWidth) : widthOf(endWidths, vertex);
}

void DXFLWPolyLineEntity::takePlaneIntoDrawingAxes() {
    if ((flags & kSpatialFlags) != 0)
        return;
    // Mirroring turns the sense of the arcs around, so the bulges go along with xs, while ys stay
    // as they are. The return leaves the tilt unread for such a plane.
    if (facesDown()) {
        mirrorPositionAcrossYAxis();
        mirrorDXFBulgedVertices(xs, bulges);
        return;
    }
    // A POLYLINE's plane lies at its own point's z, an LWPOLYLINE's at its elevation (38).
    double elevation = positionZ();
    loadValue(&elevation, kElevationCode, false);
    readPlaneTilt(elevation);
}

// Bulges must be added in ascending order of endIndex, because bulgeBezierWithZone() walks them
// with a single cursor.
void DXFLWPolyLineEntity::appendBulge(double bulge, std::size_t endIndex) {
    bulges.push_back(bulge);
    bulgeIndices.push_back(endIndex);
}

void DXFLWPolyLineEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                                 const DXFHeaderSection& header,
                                                 const std::vector<Ref<DXFLayer>>& layers) {
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    // Clearing first lets the cross-link run again without doubling the points. They stay empty
    // for fewer than two vertices or unequal lists, and the builders then answer null.
    points.clear();
    pointsPerUnit = header.vldLengthWithDXFLength(1);
    if (xs.size() < 2 || xs.size() != ys.size())
        return;
    points.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        points.push_back(header.vldPointWithDXFX(xs[i], ys[i]));
    // The distance is measured in drawing points, after conversion. The closed flag replaces all
    // other flags, and the repeated last vertex stays in the list, which is why
    // checkRectangleWithZone() accepts five points.
    if (header.autoCADVersion() == kOldestRelease &&
        distanceBetweenPoints(points.back(), points.front()) < kOldReleaseClosing)
        flags = kClosedFlag;
}

// Works on the vertex lists in DXF units and so needs no cross-link. Only positions that have both
// an x and a y count.
platform::Rect DXFLWPolyLineEntity::dxfBounds() const {
    if (xs.size() < 2 || ys.empty())
        return platform::makeRect(0, 0, 0, 0);
    const std::size_t n = std::min(xs.size(), ys.size());
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n));
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(n));
    return platform::makeRect(*minX, *minY, *maxX - *minX, *maxY - *minY);
}

Ref<VLDGraphic> DXFLWPolyLineEntity::vldGraphicWithZone() {
    Ref<VLDGraphic> made;
    // The builders run from the most particular shape to the most general. A square also has equal
    // sides and radii, so the rectangle test must come before the regular polygon's. A closed
    // polyline of two vertices fails all three and becomes a closed path.
    if (isClosed() && bulges.empty()) {
        made = checkRectangleWithZone();
        if (!made)
            made = checkEquilateralPolygonWithZone();
        if (!made)
            made = polygonWithZone();
        if (!made)
            made = polyPathWithZone();
    } else {
        if (!bulges.empty())
            made = bulgeBezierWithZone();
        if (!made)
            made = polyPathWithZone();
    }
    made = withWidths(std::move(made));
    setVLDGraphic(made);
    return made;
}

// Segment k starts at vertex k and is stored under k + 1, so the closing segment of four points,
// segment 3, is found under index 4.
double DXFLWPolyLineEntity::bulgeOfSegment(std::size_t segment) const {
    for (std::size_t i = 0; i < bulges.size() && i < bulgeIndices.size(); ++i)
        if (bulgeIndices[i] == segment + 1)
            return bulges[i];
    return 0;
}

// Needs hasPoints() to hold: for an open polyline without points, segmentCount() would wrap
// around. The widths of an open polyline's last vertex are not compared, as no segment starts
// there.
std::optional<double> DXFLWPolyLineEntity::uniformWidth() const {
    const double first = startWidthAt(0);
    for (std::size_t k = 0; k < segmentCount(); ++k)
        if (std::fabs(startWidthAt(k) - first) > kSameWidth || std::fabs(endWidthAt(k) - first) > kSameWidth)
            return std::nullopt;
    return first;
}

// Widths are drawn as the peers draw them: the band a trace of that width covers, ends cut square.
Ref<VLDGraphic> DXFLWPolyLineEntity::withWidths(Ref<VLDGraphic> made) const {
    if (!made || !hasPoints())
        return made;
    // The negated comparison also catches a product that is not a number, which a plain
    // greater-than test would let through.
    for (std::size_t k = 0; k < segmentCount(); ++k)
        if (!(std::max(startWidthAt(k), endWidthAt(k)) * pointsPerUnit <= kWidestWidth))
            return made;
    const std::optional<double> width = uniformWidth();
    if (width && *width == 0)
        return made;
    if (width) {
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*made->graphicStyle());
        style->setLineWidth(*width * pointsPerUnit);
        style->setLineJoinStyle(kLineJoinMiter);
        style->setLineCapStyle(kLineCapButt);
        made->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        return made;
    }
    std::vector<DXFWideSpan> spans;
    // The remainder matters only when closed: with four points, segment 3 runs from points[3] back
    // to points[0]. An open polyline's last segment already ends at the last point.
    for (std::size_t k = 0; k < segmentCount(); ++k)
        spans.push_back({points[k], points[(k + 1) % points.size()], startWidthAt(k) * pointsPerUnit,
                         endWidthAt(k) * pointsPerUnit, bulgeOfSegment(k)});
    // The band takes the place of the shape built before. It is an area, not a stroke, so it is
    // filled in the line's colour and its own line is switched off.
    const Ref<VLDBezier> band = platform::make<VLDBezier>();
    loadStandardStyle(*band);
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*band->graphicStyle());
    style->setFillColor(style->lineColor());
    style->setDrawsFill(true);
    style->setDrawsLine(false);
    // Places the outline covers twice in the same direction stay filled; the even-odd rule would
    // leave holes there.
    style->setVLDWindingRule(kWindingRuleNonZero);
    band->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    band->setBezPath(dxfWidePolylineOutline(spans, isClosed()));
    return band;
}

Ref<VLDGraphic> DXFLWPolyLineEntity::checkRectangleWithZone() {
    if (!hasPoints() || points.size() < 4 || points.size() > 5)
        return nullptr;
    const std::vector<Point>& p = points;
    if (p.size() == 5 && distanceBetweenPoints(p[4], p[0]) >= kRepeatedVertex)
        return nullptr;
    platform::Rect rect;
    // The first side may be horizontal or vertical, and each case checks the other three sides to
    // match. The corners (0,0), (4,0), (4,2), (0,2) take this branch and give a rectangle at
    // (0,0), 4 wide and 2 high. The minimums make the result independent of the starting corner
    // and direction. A rectangle at a slant fails both cases.
    if (same(p[0].y, p[1].y)) {
        if (!same(p[2].y, p[3].y) || !same(p[1].x, p[2].x) || !same(p[0].x, p[3].x))
            return nullptr;
        rect = platform::makeRect(std::min(p[0].x, p[1].x), std::min(p[1].y, p[2].y),
                                  std::fabs(p[1].x - p[0].x), std::fabs(p[2].y - p[1].y));
    } else {
        if (!same(p[0].x, p[1].x) || !same(p[2].x, p[3].x) || !same(p[1].y, p[2].y) || !same(p[0].y, p[3].y))
            return nullptr;
        rect = platform::makeRect(std::min(p[1].x, p[2].x), std::min(p[0].y, p[1].y),
                                  std::fabs(p[2].x - p[1].x), std::fabs(p[1].y - p[0].y));
    }
    // Two adjoining sides decide, since opposite sides are known to match by now; 4 by 2 stays a
    // rectangle.
    const bool square = same(distanceBetweenPoints(p[0], p[1]), distanceBetweenPoints(p[1], p[2]));
    const Ref<VLDRectangle> shape =
        square ? Ref<VLDRectangle>(platform::make<VLDSquare>()) : platform::make<VLDRectangle>();
    loadStandardStyle(*shape);
    shape->bezCreateWithRect(rect);
    return shape;
}

Ref<VLDGraphic> DXFLWPolyLineEntity::checkEquilateralPolygonWithZone() {
    if (!hasPoints() || points.size() < 3)
        return nullptr;
    const std::vector<Point>& p = points;
    const std::size_t n = p.size();
    const double side = distanceBetweenPoints(p[0], p[1]);
    // At i = n the remainder brings in the closing side, from the last vertex to the first.
    for (std::size_t i = 1; i <= n; ++i)
        if (std::fabs(distanceBetweenPoints(p[i - 1], p[i % n]) - side) > kPolyLineRegularTolerance)
            return nullptr;
    Point center{0, 0};
    for (const Point& vertex : p)
        center = {center.x + vertex.x / static_cast<double>(n), center.y + vertex.y / static_cast<double>(n)};
    const double radius = distanceBetweenPoints(center, p[0]);
    // Equal sides are not enough: the rhombus (2,0), (0,1), (-2,0), (0,-1) has four equal sides,
    // but its corners lie 2 and 1 from the centre, so it is turned down here.
    for (const Point& vertex : p)
        if (std::fabs(distanceBetweenPoints(center, vertex) - radius) > kPolyLineRegularTolerance)
            return nullptr;
    const Ref<VLDEquilateralPolygon> polygon = platform::make<VLDEquilateralPolygon>();
    loadStandardStyle(*polygon);
    polygon->setCenterStellate(center);
    polygon->setRadiusStellate(radius);
    polygon->setSidesStellate(static_cast<std::int64_t>(n));
    // The direction to the first vertex keeps the polygon's corners where the record has them. The
    // outline is created once centre, radius, sides and angle are all set.
    polygon->setStartAngleStellate(dxfDirectionAngle(center, p[0]));
    polygon->bezCreate();
    return polygon;
}

Ref<VLDGraphic> DXFLWPolyLineEntity::polygonWithZone() {
    if (!hasPoints() || points.size() < 3)
        return nullptr;
    const Ref<BezierPath> path = BezierPath::path();
    path->appendPoints(points);
    path->closePath();
    const Ref<VLDPolygon> polygon = platform::make<VLDPolygon>();
    loadStandardStyle(*polygon);
    polygon->setBezPath(path);
    return polygon;
}

// The fallback for open and closed polylines alike: it answers null only when the points are
// missing, and draws bulged segments straight.
Ref<VLDGraphic> DXFLWPolyLineEntity::polyPathWithZone() {
    if (!hasPoints())
        return nullptr;
    const Ref<BezierPath> path = BezierPath::path();
    path->appendPoints(points);
    if (isClosed())
        path->closePath();
    const Ref<VLDPath> graphic = platform::make<VLDPath>();
    loadStandardStyle(*graphic);
    graphic->setBezPath(path);
    return graphic;
}

// A two-vertex polyline with a bulge is an arc, not a straight line: its one segment carries the bulge.
Ref<VLDGraphic> DXFLWPolyLineEntity::bulgeBezierWithZone() {
    // A first index of 0 would never match in the loop, which starts at 1, and the cursor would
    // stay on it and hold back every later bulge. Null makes the caller draw the plain path
    // instead.
    if (!hasPoints() || bulges.empty() || bulgeIndices.size() != bulges.size() || bulgeIndices.front() < 1)
        return nullptr;
    const std::vector<Point>& p = points;
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(p[0]);
    std::size_t pending = 0;
    for (std::size_t j = 1; j < p.size(); ++j) {
        // The cursor moves on only when its bulge is used. With three points and one bulge of
        // index 2, the first segment is straight and the second an arc.
        if (pending < bulges.size() && bulgeIndices[pending] == j) {
            appendDXFBulgeArc(*path, p[j - 1], p[j], bulges[pending]);
            ++pending;
        } else {
            appendDXFStraightCubic(*path, p[j - 1], p[j]);
        }
    }
    // The loop stops before index p.size(), so a bulge of the closing segment is still pending
    // here. With four vertices and bulges at 2 and 4, the second bends the way from p[3] to p[0].
    // With none left, closePath() draws that side straight.
    if (isClosed()) {
        if (pending < bulges.size())
            appendDXFBulgeArc(*path, p.back(), p[0], bulges[pending]);
        path->closePath();
    }
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    loadStandardStyle(*graphic);
    graphic->setBezPath(path);
    return graphic;
}
