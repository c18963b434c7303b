/*
 * Turns the fill of a path graphic into four-cornered SOLID records. The path is flattened, its
 * vertices are converted to DXF coordinates, and the resulting polygons become a list of upward
 * edges sorted by their lower end. A sweep from the lowest level to the highest keeps the edges
 * that span the current band and emits a trapezoid for each filled interval between neighbours.
 * Each trapezoid then gets a fresh tag on the graphic before its record is built, because the
 * record reads its handle from there.
 */
#include "exchange/dxf/output/DXFSolidFill.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFSolidEntity.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "model/VLDJoin.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Bands thinner than this (DXF units) hold no visible fill.
constexpr double kThinnestBand = 1e-9;

// A polygon side stored pointing upward, with winding keeping its original direction: 1 if it was
// drawn towards larger y, -1 if towards smaller y.
struct Edge {
    Point low;  // the end with the smaller y
    Point high; // the end with the larger y
    int winding;

    // Divides by the edge's height, which edgesOf keeps above kThinnestBand. From (0, 0) to (4,
    // 2), y = 1 gives x = 2.
    double xAt(double y) const { return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y); }
};

std::vector<Edge> edgesOf(const std::vector<std::vector<Point>>& polygons) {
    std::vector<Edge> edges;
    for (const std::vector<Point>& polygon : polygons)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point a = polygon[i];
            const Point b = polygon[(i + 1) % polygon.size()];
            // Level sides bound no band from left or right and would make xAt divide by zero or
            // nearly so. The negated test also drops sides whose y is not a number.
            if (!(std::fabs(a.y - b.y) > kThinnestBand))
                continue;
            edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
        }
    // The sweep in dxfSolidTrapezoids walks this list once with a single index, which works only
    // in order of low.y.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.low.y < b.low.y; });
    return edges;
}

// The polygons of a path graphic's fill in DXF coordinates, its curves flattened.
std::vector<std::vector<Point>> fillPolygons(VLDGraphic& graphic, const BezierPath& path,
                                             const DXFOutput& output) {
    const Ref<BezierPath> flat = path.flattenedPath();
    std::vector<std::vector<Point>> polygons;
    Point points[3];
    for (int i = 0; i < flat->elementCount(); ++i) {
        const PathElement kind = flat->elementAt(i, points);
        if (kind == PathElement::moveTo || polygons.empty())
            polygons.emplace_back();
        // A line or move has its point in points[0], while a curve has its end in points[2].
        // Closing elements add no vertex, since edgesOf joins the last vertex to the first.
        if (kind == PathElement::moveTo || kind == PathElement::lineTo)
            polygons.back().push_back(output.dxfPoint(graphic, points[0]));
        else if (kind == PathElement::curveTo)
            polygons.back().push_back(output.dxfPoint(graphic, points[2]));
    }
    std::erase_if(polygons, [](const std::vector<Point>& polygon) { return polygon.size() < 3; });
    return polygons;
}

// Null means the graphic has no path to fill, and dxfAppendSolidFill then writes nothing.
Ref<BezierPath> fillPathOf(const VLDGraphic& graphic) {
    if (const auto* join = dynamic_cast<const VLDJoin*>(&graphic))
        return join->bezPathForDrawing();
    if (const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic))
        return bezier->bezPathForDrawing();
    return nullptr;
}

} // namespace

// For the triangle (0, 0), (4, 0), (2, 2) the level side is dropped and the levels are 0 and 2. At
// the middle, y = 1, the edges stand at x = 1 and x = 3, so one piece results: (0, 0), (4, 0), (2,
// 2), (2, 2), its two upper corners coinciding.
std::vector<std::array<Point, 4>> dxfSolidTrapezoids(const std::vector<std::vector<Point>>& polygons,
                                                     bool evenOdd) {
    const std::vector<Edge> edges = edgesOf(polygons);
    std::vector<double> levels;
    for (const Edge& edge : edges) {
        levels.push_back(edge.low.y);
        levels.push_back(edge.high.y);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    std::vector<std::array<Point, 4>> pieces;
    std::vector<const Edge*> active;
    std::size_t next = 0;
    for (std::size_t band = 0; band + 1 < levels.size(); ++band) {
        const double y0 = levels[band];
        const double y1 = levels[band + 1];
        while (next < edges.size() && edges[next].low.y <= y0)
            active.push_back(&edges[next++]);
        // Both ends of every edge are levels, so an edge that starts at or below y0 and ends above
        // it reaches at least y1. What stays active therefore spans the whole band.
        std::erase_if(active, [y0](const Edge* edge) { return edge->high.y <= y0; });
        if (!(y1 - y0 > kThinnestBand))
            continue;
        // No edge crosses inside a band (every vertex starts one), so the order across its middle holds
        // for the whole band.
        const double middle = (y0 + y1) / 2;
        std::vector<const Edge*> crossing = active;
        std::sort(crossing.begin(), crossing.end(),
                  [middle](const Edge* a, const Edge* b) { return a->xAt(middle) < b->xAt(middle); });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossing.size(); ++i) {
            winding += crossing[i]->winding;
            // Two nested squares drawn in the same direction give four crossings with windings -1,
            // -1, 1, 1. The running sums -1, -2, -1 fill all three intervals under the non-zero
            // rule, while even-odd fills the first and third and leaves the inner square open.
            const bool inside = evenOdd ? (i % 2 == 0) : winding != 0;
            if (!inside)
                continue;
            const Edge& left = *crossing[i];
            const Edge& right = *crossing[i + 1];
            pieces.push_back({Point{left.xAt(y0), y0}, Point{right.xAt(y0), y0}, Point{right.xAt(y1), y1},
                              Point{left.xAt(y1), y1}});
        }
    }
    return pieces;
}

void dxfAppendSolidFill(VLDGraphic& graphic, DXFOutput& output) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    if (!style || !style->drawsFill() || !style->fillColor() || graphic.patternIsOn() ||
        graphic.gradientFillIsOn())
        return;
    const Ref<BezierPath> path = fillPathOf(graphic);
    if (!path)
        return;
    const bool evenOdd = style->vldWindingRule() == static_cast<unsigned>(platform::WindingRule::evenOdd);
    for (const std::array<Point, 4>& piece :
         dxfSolidTrapezoids(fillPolygons(graphic, *path, output), evenOdd)) {
        // Must precede the constructor below, which takes the record's handle from the graphic's
        // tag. The graphic keeps the last fresh tag on return, so the caller needs an open
        // DXFEntityHandles scope.
        output.giveFreshTag(graphic);
        const Ref<DXFSolidEntity> solid =
            platform::make<DXFSolidEntity>(graphic, piece, output.handleRegistry());
        solid->setDXFColor(DXFColor::withNSColor(*style->fillColor()));
        output.appendEntity(solid);
    }
}
