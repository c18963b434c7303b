// Edges and boundary paths of hatches: read from the pairs after their type pair, placed by a header in
// inches (y mirrored, 72 points a unit) and turned into shapes or paths; built for an export, written back.
#include "exchange/DXFDrawing.h"
#include "exchange/dxf/model/DXFCircularEdge.h"
#include "exchange/dxf/model/DXFEdgeBoundaryPath.h"
#include "exchange/dxf/model/DXFElipticEdge.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFHatchEntity.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFImportedDrawing.h"
#include "exchange/dxf/model/DXFLWPolyLineEntity.h"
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

#include "exchange/dxf/model/DXFTestRecords.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// The header is built on the first call and then shared by the tests, so they must leave it
// unchanged. The returned reference stays valid until the program ends.
const Ref<DXFHeaderSection>& inches() {
    static const Ref<DXFHeaderSection> header = dxfHeaderInUnits(1);
    return header;
}

// Points per DXF unit.
const double kScale = 72;

// The drawing point of a DXF point under the header in inches.
Point placed(Point p) {
    // For example, (2, 0) becomes (144, 0) and (0, 2) becomes (0, -144).
    return inches()->vldPointWithDXFX(p.x, p.y);
}

// An edge read from the pairs after its 72 pair, cross-linked.
template <typename Edge> Ref<Edge> edgeOf(const std::string& text) {
    const DXFLinePairList pairs = dxfPairs(text);
    // The text starts after the type pair, so reading begins at 0. Callers cut the type off with
    // substr(5), the length of a 72 line, its value and the two line breaks.
    std::size_t mark = 0;
    const Ref<Edge> edge = platform::make<Edge>(pairs, &mark);
    // The edge is read in file coordinates; the header is handed over here, and the tests compare
    // drawing geometry only after this step.
    edge->crosslinkWithLineTypes({}, *inches(), {});
    return edge;
}

// The text starts at the pair after the path's type flag. With endMark a test can see where the
// reader stopped and so which pairs it left for the hatch.
template <typename Path> Ref<Path> pathOf(const std::string& text, std::size_t* endMark = nullptr) {
    const DXFLinePairList pairs = dxfPairs(text);
    std::size_t mark = 0;
    const Ref<Path> path = platform::make<Path>(pairs, &mark);
    path->crosslinkWithLineTypes({}, *inches(), {});
    if (endMark)
        *endMark = mark;
    return path;
}

// std::to_string writes six decimals, so coordinates such as a hexagon's corners reach the reader
// rounded to a millionth.
std::string lineEdge(Point a, Point b) {
    return "72\n1\n10\n" + std::to_string(a.x) + "\n20\n" + std::to_string(a.y) + "\n11\n" +
           std::to_string(b.x) + "\n21\n" + std::to_string(b.y) + "\n";
}

// The remainder leads the last corner back to the first, so n corners give n edges and a closed
// outline.
std::string lineLoop(const std::vector<Point>& corners) {
    std::string text = "93\n" + std::to_string(corners.size()) + "\n";
    for (std::size_t i = 0; i < corners.size(); ++i)
        text += lineEdge(corners[i], corners[(i + 1) % corners.size()]);
    return text;
}

// The centre is the origin and the angles are in degrees. The first five characters are the type
// pair, as in the other edge texts.
std::string arcEdge(double start, double end, bool ccw, double radius = 2) {
    return "72\n2\n10\n0\n20\n0\n40\n" + std::to_string(radius) + "\n50\n" + std::to_string(start) +
           "\n51\n" + std::to_string(end) + "\n73\n" + (ccw ? "1" : "0") + "\n";
}

// Codes 11 and 21 hold the end of the major axis seen from the centre, and code 40 is the minor
// axis as a fraction of it: (4, 0) with 0.5 has half axes of 4 and 2. The direction is always
// counter-clockwise.
std::string ellipseEdge(Point major, double ratio, double start, double end) {
    return "72\n3\n10\n0\n20\n0\n11\n" + std::to_string(major.x) + "\n21\n" + std::to_string(major.y) +
           "\n40\n" + std::to_string(ratio) + "\n50\n" + std::to_string(start) + "\n51\n" +
           std::to_string(end) + "\n73\n1\n";
}

// The counts are fixed, so exactly four control points must be passed. Degree 3 with four points
// needs 4 + 3 + 1 = 8 knots, and the knots 0 and 1, four times each, make the curve a single cubic
// Bézier.
std::string splineEdge(const std::vector<Point>& controls) {
    std::string text =
        "72\n4\n94\n3\n73\n0\n74\n0\n95\n8\n96\n4\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n";
    for (Point p : controls)
        text += "10\n" + std::to_string(p.x) + "\n20\n" + std::to_string(p.y) + "\n";
    return text;
}

// Each pair becomes its code, a space, its value and a comma, which lets tests compare whole
// outputs or just a prefix.
std::string written(const DXFLinePairList& pairs) {
    std::string codes;
    for (const Ref<DXFLinePair>& pair : pairs)
        codes += std::to_string(pair->codeLinePair()) + " " + pair->stringLinePair() + ",";
    return codes;
}

// Every element end point of a path, in order.
std::vector<Point> endPoints(const platform::BezierPath& path) {
    std::vector<Point> ends;
    for (int i = 0; i < path.elementCount(); ++i)
        ends.push_back(path.elementEndPoint(i));
    return ends;
}

int movesIn(const platform::BezierPath& path) {
    int moves = 0;
    // The comparison adds 1 for each move. A path has one move per separate outline, so a result
    // of 1 means it is unbroken.
    for (int i = 0; i < path.elementCount(); ++i)
        moves += path.elementAt(i) == platform::PathElement::moveTo;
    return moves;
}

TEST(DXFHatchEdges, WholeCirclesAndMirroredArcs) {
    // Ends that nearly meet still count as a whole circle: 0.005 to 359.995 spans 359.99 degrees.
    // So does 360 to 0, where the difference is negative.
    const struct {
        double start, end;
        bool circle;
    } circles[] = {{0, 360, true}, {0.005, 359.995, true}, {360, 0, true}, {0, 180, false}};
    for (const auto& c : circles)
        EXPECT_EQ(edgeOf<DXFCircularEdge>(arcEdge(c.start, c.end, true).substr(5))->isCircle(), c.circle)
            << c.start << "–" << c.end;

    // The file's counter-clockwise quarter from 0 to 90 mirrors into the drawing's 270 to 360, which the
    // boundary walks from the file's start at 0 degrees.
    const Ref<DXFCircularEdge> quarter = edgeOf<DXFCircularEdge>(arcEdge(0, 90, true).substr(5));
    EXPECT_NEAR(quarter->startAngleCircle(), 3 * std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(quarter->endAngleCircle(), 0, 1e-12);
    platform::BezierPath path;
    quarter->appendEdgeToBezier(path);
    expectNearPoint(path.elementEndPoint(0), placed({2, 0}), 1e-9);
    expectNearPoint(path.currentPoint(), placed({0, 2}), 1e-9);
    // The quarter must stay between -90 and 0 degrees in the drawing. The two end points alone
    // would also fit an arc that goes the long way round.
    for (Point p : endPoints(path)) {
        const double angle = std::atan2(p.y, p.x);
        EXPECT_TRUE(angle <= 1e-9 && angle >= -std::numbers::pi / 2 - 1e-9) << p.x << ", " << p.y;
    }
    // A clockwise edge stores 360 minus its angles: stored 0 to 90 runs from the file's 360 down to 270.
    const Ref<DXFCircularEdge> clockwise = edgeOf<DXFCircularEdge>(arcEdge(0, 90, false).substr(5));
    platform::BezierPath back;
    clockwise->appendEdgeToBezier(back);
    expectNearPoint(back.elementEndPoint(0), placed({2, 0}), 1e-9);
    // The end lies at 270 degrees in the file, so the same stored angles describe a different
    // quarter once the direction flag changes.
    expectNearPoint(back.currentPoint(), placed({0, -2}), 1e-9);
}

TEST(DXFHatchEdges, EdgesJoinThePathTheyAreAppendedTo) {
    const Ref<DXFLineEdge> first = edgeOf<DXFLineEdge>(lineEdge({0, 0}, {4, 0}).substr(5));
    // This edge starts at (4, 1), one unit away from the end of the first, so joining them needs a
    // connecting line.
    const Ref<DXFLineEdge> second = edgeOf<DXFLineEdge>(lineEdge({4, 1}, {4, 3}).substr(5));
    platform::BezierPath path;
    first->appendEdgeToBezier(path);
    EXPECT_EQ(path.elementAt(0), platform::PathElement::moveTo);
    second->appendEdgeToBezier(path);
    // The elements are a move to (0, 0) and lines to (4, 0), (4, 1) and (4, 3). The third is the
    // connecting line that takes the place of a second move.
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(path.elementAt(2), platform::PathElement::lineTo);
    expectNearPoint(path.elementEndPoint(2), placed({4, 1}), 0);
    expectNearPoint(path.elementEndPoint(3), placed({4, 3}), 0);

    // A line, half an ellipse of axes 4 and 2 from (4, 0) over the top to (-4, 0), and a line back: one
    // unbroken outline whose curved points lie on the ellipse.
    const Ref<DXFEdgeBoundaryPath> dome =
        pathOf<DXFEdgeBoundaryPath>("93\n2\n" + lineEdge({-4, 0}, {4, 0}) + ellipseEdge({4, 0}, 0.5, 0, 180));
    // The graphic is returned in a temporary that ends with this statement, so the cast pointer
    // needs a reference of its own to stay usable below.
    const Ref<VLDBezier> graphic =
        Ref<VLDBezier>::retaining(dynamic_cast<VLDBezier*>(dome->vldGraphicWithZone().get()));
    ASSERT_TRUE(graphic);
    const platform::BezierPath& outline = *graphic->bezPath();
    EXPECT_EQ(movesIn(outline), 1);
    expectNearPoint(outline.currentPoint(), placed({-4, 0}), 1e-9);
    const std::vector<Point> ends = endPoints(outline);
    // Elements 0 and 1 are the move to (-4, 0) and the line to (4, 0); the curve begins after
    // them.
    for (std::size_t i = 2; i < ends.size(); ++i) {
        // Undoes the placement, dividing by 72 and turning y back, so that the ellipse equation
        // can be tested in file units.
        const Point file{ends[i].x / kScale, -ends[i].y / kScale};
        EXPECT_NEAR(file.x * file.x / 16 + file.y * file.y / 4, 1, 1e-9);
        // A negative y would mean that the curve ran through the lower half.
        EXPECT_GE(file.y, -1e-9);
    }
}

TEST(DXFHatchEdges, SplineEdgesBoundsAndTheirExportForm) {
    const Ref<DXFSplineEdge> arch =
        edgeOf<DXFSplineEdge>(splineEdge({{0, 0}, {1, 2}, {3, 2}, {4, 0}}).substr(5));
    // The bounds are in DXF units and enclose the control points, not the curve: the curve itself
    // rises only to 1.5, half way along, while the control points reach 2.
    EXPECT_EQ(arch->dxfBounds(), platform::makeRect(0, 0, 4, 2));
    ASSERT_TRUE(arch->vldNurb());
    platform::BezierPath path;
    arch->appendEdgeToBezier(path);
    expectNearPoint(path.currentPoint(), placed({4, 0}), 1e-9);

    const Ref<VLDBezSegment> straight = VLDBezSegment::bezSegmentForStart({0, 0}, {1, 0}, {2, 0}, {3, 0});
    // The four points lie on one line, and the segment is marked as curved before it is handed to
    // the spline edge.
    straight->setCurved(true);
    DXFLinePairList pairs;
    DXFSplineEdge(*straight).loadEdgeLinePairs(pairs);
    // The exported knots run from 1 to 2, four of each, and the control points appear in the
    // segment's own coordinates without scaling or mirroring. The closing 97 pair counts no source
    // objects.
    EXPECT_EQ(written(pairs), "72 4,94 3,73 0,74 0,95 8,96 4,40 1,40 1,40 1,40 1,40 2,40 2,40 2,40 2,"
                              "10 0,20 0,10 1,20 0,10 2,20 0,10 3,20 0,97 0,");
}

TEST(DXFHatchEdges, OnlyArcEdgesWriteTheirPathsCount) {
    const struct {
        std::string text;
        std::string firstPairs;
    } rows[] = {
        {lineEdge({0, 0}, {1, 1}), "72 1,"},
        {arcEdge(0, 360, true), "93 1,72 2,"},
        {ellipseEdge({4, 0}, 0.5, 0, 360), "93 1,72 3,"},
        {splineEdge({{0, 0}, {1, 2}, {3, 2}, {4, 0}}), "72 4,"},
    };
    for (const auto& row : rows) {
        const DXFLinePairList pairs = dxfPairs(row.text);
        // Reading starts behind the type pair at index 0, which the switch below uses to choose
        // the class, just as the constructors expect.
        std::size_t mark = 1;
        Ref<DXFEdge> edge;
        switch (pairs[0]->stringLinePair()[0]) {
        case '1':
            edge = platform::make<DXFLineEdge>(pairs, &mark);
            break;
        case '2':
            edge = platform::make<DXFCircularEdge>(pairs, &mark);
            break;
        case '3':
            edge = platform::make<DXFElipticEdge>(pairs, &mark);
            break;
        default:
            edge = platform::make<DXFSplineEdge>(pairs, &mark);
            break;
        }
        EXPECT_TRUE(edge->informationFound()) << row.text;
        // The mark at the end shows that the edge consumed all its pairs; a reader stopping early
        // would leave the next edge starting in the wrong place.
        EXPECT_EQ(mark, pairs.size()) << row.text;
        DXFLinePairList out;
        edge->loadEdgeLinePairs(out);
        // Only the beginning is compared, since the point here is whether a count of 1 comes
        // before the type.
        EXPECT_EQ(written(out).substr(0, row.firstPairs.size()), row.firstPairs) << row.text;
    }
}

TEST(DXFHatchBoundaryPaths, EdgeOutlinesBecomeShapes) {
    // Centre (10, 10), radius 5, a corner every 60 degrees. The first corner is (15, 10), directly
    // to the right of the centre, which the start angle check below relies on.
    std::vector<Point> hexagon;
    for (int k = 0; k < 6; ++k)
        hexagon.push_back(
            {10 + 5 * std::cos(k * std::numbers::pi / 3), 10 + 5 * std::sin(k * std::numbers::pi / 3)});
    // The kind of shape depends on the outline as a whole, not on where it starts, the order of
    // its edges or their direction. A lone line or half circle encloses nothing and gives no
    // graphic, while a lone spline edge and a path without edges still give a Bézier graphic.
    const struct Case {
        const char* what;
        std::string text;
        const std::type_info* kind; // null: no graphic
        platform::Rect dxfRect;     // the shape's rectangle in DXF units; empty: not checked
    } cases[] = {
        {"a 10 by 5 rectangle", lineLoop({{0, 0}, {10, 0}, {10, 5}, {0, 5}}), &typeid(VLDRectangle),
         platform::makeRect(0, 0, 10, 5)},
        {"a square of side 5", lineLoop({{0, 0}, {5, 0}, {5, 5}, {0, 5}}), &typeid(VLDSquare),
         platform::makeRect(0, 0, 5, 5)},
        {"the rectangle walked down from (0, 5)", lineLoop({{0, 5}, {0, 0}, {10, 0}, {10, 5}}),
         &typeid(VLDRectangle), platform::makeRect(0, 0, 10, 5)},
        {"the rectangle's edges shuffled, two of them walked backwards",
         "93\n4\n" + lineEdge({10, 5}, {10, 0}) + lineEdge({0, 5}, {0, 0}) + lineEdge({10, 0}, {0, 0}) +
             lineEdge({10, 5}, {0, 5}),
         &typeid(VLDRectangle), platform::makeRect(0, 0, 10, 5)},
        {"a regular hexagon", lineLoop(hexagon), &typeid(VLDEquilateralPolygon), {}},
        {"a slanted quadrilateral", lineLoop({{0, 0}, {10, 1}, {10, 5}, {0, 5}}), &typeid(VLDPolygon), {}},
        {"an open run of lines, closed across its gap",
         "93\n3\n" + lineEdge({0, 0}, {4, 0}) + lineEdge({4, 0}, {4, 4}) + lineEdge({4, 4}, {1, 4}),
         &typeid(VLDPolygon),
         {}},
        {"a single line edge", "93\n1\n" + lineEdge({0, 0}, {4, 0}), nullptr, {}},
        {"a whole circle edge", "93\n1\n" + arcEdge(0, 360, true), &typeid(VLDCircle),
         platform::makeRect(-2, -2, 4, 4)},
        {"a half circle edge", "93\n1\n" + arcEdge(0, 180, true), nullptr, {}},
        {"a horizontal ellipse", "93\n1\n" + ellipseEdge({4, 0}, 0.5, 0, 360), &typeid(VLDOval),
         platform::makeRect(-4, -2, 8, 4)},
        {"a vertical ellipse", "93\n1\n" + ellipseEdge({0, 4}, 0.5, 0, 360), &typeid(VLDOval),
         platform::makeRect(-2, -4, 4, 8)},
        {"an ellipse at 45 degrees",
         "93\n1\n" + ellipseEdge({4 * std::sqrt(0.5), 4 * std::sqrt(0.5)}, 0.5, 0, 360),
         &typeid(VLDRotatedOval),
         {}},
        {"a single spline edge",
         "93\n1\n" + splineEdge({{0, 0}, {1, 2}, {3, 2}, {4, 0}}),
         &typeid(VLDBezier),
         {}},
        {"no edges", "93\n0\n", &typeid(VLDBezier), {}},
    };
    for (const Case& c : cases) {
        const Ref<VLDGraphic> graphic = pathOf<DXFEdgeBoundaryPath>(c.text)->vldGraphicWithZone();
        if (!c.kind) {
            EXPECT_FALSE(graphic) << c.what;
            continue;
        }
        ASSERT_TRUE(graphic) << c.what;
        // Through a reference typeid gives the class of the object itself. The comparison is
        // exact, so a class derived from the expected one would not pass.
        const VLDGraphic& made = *graphic;
        EXPECT_EQ(typeid(made), *c.kind) << c.what;
        if (c.dxfRect.size.width > 0) {
            // Mirroring swaps the upper and lower corners, so the rectangle is rebuilt from minima
            // and absolute differences. The 10 by 5 rectangle has corners at (0, 0) and (720,
            // -360), which gives the origin (0, -360) and a size of 720 by 360.
            const Point a = placed(c.dxfRect.origin);
            const Point b = placed(
                {c.dxfRect.origin.x + c.dxfRect.size.width, c.dxfRect.origin.y + c.dxfRect.size.height});
            const platform::Rect expected = platform::makeRect(std::min(a.x, b.x), std::min(a.y, b.y),
                                                               std::fabs(b.x - a.x), std::fabs(b.y - a.y));
            const platform::Rect bounds = graphic->bezPath()->bounds();
            EXPECT_NEAR(bounds.origin.x, expected.origin.x, 1e-3) << c.what;
            EXPECT_NEAR(bounds.origin.y, expected.origin.y, 1e-3) << c.what;
            EXPECT_NEAR(bounds.size.width, expected.size.width, 1e-3) << c.what;
            EXPECT_NEAR(bounds.size.height, expected.size.height, 1e-3) << c.what;
        }
    }
    const Ref<VLDGraphic> hex = pathOf<DXFEdgeBoundaryPath>(lineLoop(hexagon))->vldGraphicWithZone();
    const auto& polygon = dynamic_cast<const VLDEquilateralPolygon&>(*hex);
    EXPECT_EQ(polygon.sidesStellate(), 6);
    // The cosine ignores whole turns, so an angle of 0 and one of 2π both pass.
    EXPECT_NEAR(std::cos(polygon.startAngleStellate()), 1, 1e-9) << "towards the first start point";
    const Ref<VLDGraphic> tilted =
        pathOf<DXFEdgeBoundaryPath>("93\n1\n" +
                                    ellipseEdge({4 * std::sqrt(0.5), 4 * std::sqrt(0.5)}, 0.5, 0, 360))
            ->vldGraphicWithZone();
    const auto& oval = dynamic_cast<const VLDRotatedOval&>(*tilted);
    // The half axes 4 and 2 give a full size of 8 by 4 units, or 576 by 288 points, measured along
    // the tilted axes and not along the page.
    EXPECT_NEAR(oval.widthRotatedRect(), 8 * kScale, 1e-3);
    EXPECT_NEAR(oval.heightRotatedRect(), 4 * kScale, 1e-3);
}

// Whether the path, filled even-odd, covers each DXF point.
std::vector<bool> covers(const platform::BezierPath& path, const std::vector<Point>& points) {
    // The rule is set on a copy, which leaves the graphic's own path as it was.
    const Ref<platform::BezierPath> filled = path.copy();
    filled->setWindingRule(platform::WindingRule::evenOdd);
    std::vector<bool> inside;
    for (Point p : points)
        inside.push_back(filled->containsPoint(placed(p)));
    return inside;
}

TEST(DXFHatchBoundaryPaths, EdgesChainIntoLoopsByTheirEnds) {
    // A D: the bottom, the right half circle, the top and the left side, stored in the order top, arc,
    // left, bottom with the top and the left side walked backwards.
    const Ref<VLDGraphic> d =
        pathOf<DXFEdgeBoundaryPath>("93\n4\n" + lineEdge({-3, 2}, {0, 2}) + arcEdge(270, 90, true) +
                                    lineEdge({-3, -2}, {-3, 2}) + lineEdge({-3, -2}, {0, -2}))
            ->vldGraphicWithZone();
    ASSERT_TRUE(dynamic_cast<VLDBezier*>(d.get()));
    EXPECT_EQ(movesIn(*d->bezPath()), 1) << "one unbroken outline";
    std::vector<Point> inside;
    // The grid has 8 by 8 points, x from -2.75 to 0.75 and y from -1.75 to 1.75. The corner (0.75,
    // 1.75) is about 1.9 from the origin, still within the arc's radius of 2.
    for (double x = -2.75; x < 1; x += 0.5)
        for (double y = -1.75; y < 2; y += 0.5)
            inside.push_back({x, y});
    const std::vector<bool> dCovers = covers(*d->bezPath(), inside);
    EXPECT_EQ(std::count(dCovers.begin(), dCovers.end(), true), static_cast<long>(inside.size()));
    // The arc reaches x = 2 and the left side stands at x = -3, so each of these points lies half
    // a unit outside.
    EXPECT_EQ(covers(*d->bezPath(), {{2.5, 0}, {-3.5, 0}}), (std::vector<bool>{false, false}));

    // One path holding a square and its hole, both walked the same way round.
    std::string holed = "93\n8\n";
    for (const std::vector<Point>& square : {std::vector<Point>{{0, 0}, {6, 0}, {6, 6}, {0, 6}},
                                             std::vector<Point>{{2, 2}, {4, 2}, {4, 4}, {2, 4}}})
        for (std::size_t i = 0; i < 4; ++i)
            holed += lineEdge(square[i], square[(i + 1) % 4]);
    const Ref<VLDGraphic> ring = pathOf<DXFEdgeBoundaryPath>(holed)->vldGraphicWithZone();
    ASSERT_TRUE(dynamic_cast<VLDBezier*>(ring.get()));
    // Eight edges in one list split into two loops, because the fourth edge returns to its start
    // and the fifth begins elsewhere.
    EXPECT_EQ(movesIn(*ring->bezPath()), 2);
    // (1, 1) and (5, 3) lie between the squares and (3, 3) lies in the inner one. As both run the
    // same way, only the even-odd rule in covers() leaves the inner square open; a non-zero rule
    // would fill it.
    EXPECT_EQ(covers(*ring->bezPath(), {{1, 1}, {5, 3}, {3, 3}}), (std::vector<bool>{true, true, false}));
}

TEST(DXFHatchBoundaryPaths, PolylinePathsWithBulges) {
    // Three vertices, the closing chord from (0, 2) back to (0, 0) bulged into a half circle.
    std::size_t mark = 0;
    const Ref<DXFPolylineBoundaryPath> half = pathOf<DXFPolylineBoundaryPath>(
        "72\n1\n73\n1\n93\n3\n10\n0\n20\n0\n42\n0\n10\n2\n20\n0\n42\n0\n10\n0\n20\n2\n42\n1\n97\n0\n", &mark);
    // Three pairs of settings and three vertices of three pairs each make 12, so the mark stands
    // on the 97 pair.
    EXPECT_EQ(mark, 12u) << "the path ends before its source count";
    const Ref<VLDGraphic> graphic = half->vldGraphicWithZone();
    ASSERT_TRUE(dynamic_cast<VLDBezier*>(graphic.get()));
    const std::vector<Point> ends = endPoints(*graphic->bezPath());
    // A bulge belongs to the chord that starts at its vertex. The first two have 0 and stay
    // straight, so elements 1 and 2 end right at the vertices.
    expectNearPoint(ends[1], placed({2, 0}), 1e-12);
    expectNearPoint(ends[2], placed({0, 2}), 1e-12);
    // The half circle about (0, 1) reaches 1 to the left of the chord.
    const platform::Rect bounds = graphic->bezPath()->bounds();
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. The chord of
    // length 2 then gives a radius of 1, and the arc reaches x = -72 in the drawing.
    EXPECT_NEAR(bounds.origin.x, -kScale, 1e-3);

    // Bulge -0.5 on a chord of length 2: centre 0.75 off the middle, radius 1.25, counter-clockwise.
    const Ref<DXFPolylineBoundaryPath> shallow = pathOf<DXFPolylineBoundaryPath>(
        "72\n1\n73\n1\n93\n3\n10\n0\n20\n0\n42\n-0.5\n10\n2\n20\n0\n10\n1\n20\n-3\n");
    const Ref<VLDGraphic> arc = shallow->vldGraphicWithZone();
    ASSERT_TRUE(arc) << "bulges given for some vertices only stay on theirs";
    const std::vector<Point> arcEnds = endPoints(*arc->bezPath());
    // In the drawing the chord runs from (0, 0) to (2, 0) and the centre lies 0.75 below its middle.
    const Point centre{kScale, 0.75 * kScale};
    // Starts after the opening move and walks along the arc until it meets the second vertex at
    // (144, 0); every end point before that must lie on the circle.
    std::size_t i = 1;
    for (; i < arcEnds.size() && distanceBetweenPoints(arcEnds[i], {2 * kScale, 0}) > 1e-9; ++i)
        EXPECT_NEAR(distanceBetweenPoints(arcEnds[i], centre), 1.25 * kScale, 1e-9) << i;
    // The two checks keep the loop from passing without testing anything: at least one point lies
    // between the vertices, and the second vertex was really found.
    EXPECT_GT(i, 1u);
    EXPECT_LT(i, arcEnds.size());
    // The drawing's y grows downward, so the top of the arc is the smallest y, -36. The third
    // vertex lies at y = 216 and cannot affect it.
    EXPECT_NEAR(arc->bezPath()->bounds().origin.y, placed({0, 0.5}).y, 0.01)
        << "the arc rises 0.5 above the chord";

    const Ref<VLDGraphic> plain =
        pathOf<DXFPolylineBoundaryPath>("72\n0\n73\n1\n93\n3\n10\n0\n20\n0\n10\n2\n20\n0\n10\n0\n20\n2\n")
            ->vldGraphicWithZone();
    // Without bulges the outline becomes a polygon, and with just two vertices there is no area
    // and no graphic.
    EXPECT_TRUE(dynamic_cast<VLDPolygon*>(plain.get()));
    EXPECT_FALSE(pathOf<DXFPolylineBoundaryPath>("72\n0\n73\n1\n93\n2\n10\n0\n20\n0\n10\n2\n20\n0\n")
                     ->vldGraphicWithZone());
}

TEST(DXFHatchBoundaryPaths, ExportedPathsWriteTheirEdges) {
    const Ref<VLDNURB> form =
        VLDNURB::nurbWithPathPoints({{0, 0}, {3, 0}}, {{0, 0}, {1, 1}}, {{0, 0}, {2, 1}});
    DXFHandleRegistry registry;
    // An unstarted registry hands out no handles, so it is started before the spline entity
    // receives it.
    registry.startHandleRegistry();
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    const Ref<DXFSplineEntity> spline = platform::make<DXFSplineEntity>(*graphic, form, registry);
    DXFLinePairList pairs;
    // The curve runs from (0, 0) to (3, 0) and is open, so the path around it needs another edge
    // to close it.
    const Ref<DXFEdgeBoundaryPath> around = platform::make<DXFEdgeBoundaryPath>(*spline);
    around->loadBoundaryLinePairs(pairs);
    const std::string text = written(pairs);
    // The HATCH counts its paths (91); each path starts with its type.
    EXPECT_EQ(text.substr(0, 15), "92 5,93 2,72 4,");
    EXPECT_NE(text.find("72 4", 15), std::string::npos) << "a second edge closes the outline";
    EXPECT_TRUE(around->shouldDo47());

    DXFLinePairList rectangle;
    platform::make<DXFEdgeBoundaryPath>(platform::makeRect(1, 2, 3, 4))->loadBoundaryLinePairs(rectangle);
    // The first edge runs along the rectangle's side from (1, 2) to x = 1 + 3 = 4, and four edges
    // are announced.
    EXPECT_EQ(written(rectangle).substr(0, 30), "92 5,93 4,72 1,10 1,20 2,11 4,");

    const std::string polyline = "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n3\n";
    const Ref<DXFEntities> list = dxfEntitiesOf(polyline);
    // The reference points into the list, which has to live until the outline has been written.
    const auto& entity = dynamic_cast<const DXFLWPolyLineEntity&>(*list->dxfEntities()[0]);
    DXFLinePairList outline;
    platform::make<DXFEdgeBoundaryPath>(entity)->loadBoundaryLinePairs(outline);
    // The type is 7 here and 5 above, as the bit of value 2 marks a polyline path. Such a path
    // lists its vertices directly: 72 0 says there are no bulges and 73 1 that it is closed.
    EXPECT_EQ(written(outline), "92 7,72 0,73 1,93 3,10 0,20 0,10 4,20 0,10 4,20 3,");
}

TEST(DXFHatchBoundaryPaths, HostileCountsStayBounded) {
    std::size_t mark = 0;
    // The text announces a million edges and has none. Reading ends at the first pair that is no
    // edge instead of trusting the count.
    const Ref<DXFEdgeBoundaryPath> none = pathOf<DXFEdgeBoundaryPath>("93\n1000000\n97\n0\n75\n1\n", &mark);
    EXPECT_TRUE(none->edges().empty());
    // The mark stands on the 75 pair: the path takes its 93 and 97 pairs and nothing beyond.
    EXPECT_EQ(mark, 2u) << "the hatch's own fields are left to it";
    const Ref<DXFEdgeBoundaryPath> unknown =
        pathOf<DXFEdgeBoundaryPath>("93\n3\n" + lineEdge({0, 0}, {1, 0}) + "72\n9\n");
    // Type 9 is no known edge, so reading ends there although 93 promised three; the line read
    // before it is kept.
    EXPECT_EQ(unknown->edges().size(), 1u);
    // A billion knots and control points are announced with one of each present. Reserving space
    // by these counts would take gigabytes; the edge is kept, but it has no curve and so the path
    // gives no graphic.
    const Ref<DXFEdgeBoundaryPath> huge = pathOf<DXFEdgeBoundaryPath>(
        "93\n1\n72\n4\n94\n3\n73\n0\n74\n0\n95\n1000000000\n96\n1000000000\n40\n0\n10\n0\n20\n0\n");
    ASSERT_EQ(huge->edges().size(), 1u);
    EXPECT_FALSE(dynamic_cast<const DXFSplineEdge&>(*huge->edges()[0]).vldNurb());
    EXPECT_FALSE(huge->vldGraphicWithZone());
}

} // namespace

// ezdxf-hatch-gaps.dxf (make-ezdxf-hatch-gaps.py), as ezdxf draws it: a spline edge given by its fit points
// alone bounds its hatch, and four lines that leave a gap at their last corner still fill their rectangle.
TEST(DXFHatchBoundaryPaths, FitPointSplinesAndGapsStillFill) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-hatch-gaps.dxf"));
    ASSERT_TRUE(drawing);
    // These are plain pointers to graphics reached through the drawing's entities, so the drawing
    // must outlive them.
    std::vector<const VLDGraphic*> hatches;
    for (const Ref<DXFEntity>& entity : drawing->dxfEntities()->dxfEntities())
        if (dynamic_cast<const DXFHatchEntity*>(entity.get()))
            hatches.push_back(entity->vldGraphic());
    ASSERT_EQ(hatches.size(), 2u);
    // The points are placed with the header of the drawing itself, not with the shared one in
    // inches, because that is the header its hatches were placed by.
    const DXFHeaderSection& header = *drawing->dxfHeader();
    const struct Case {
        const char* what;
        std::vector<Point> inside;
        std::vector<Point> outside;
    } cases[] = {
        {"the fitted curve", {{20, 8}, {10, 15}, {30, 10}}, {{38, 15}, {20, 25}}},
        {"the rectangle with a gap", {{80, 15}, {61, 1}, {99, 29}}, {{59, 15}, {80, 31}}},
    };
    // Hatches and cases are matched by position, so the cases must follow the order of the
    // entities in the drawing.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_TRUE(hatches[i]);
        const Ref<platform::BezierPath> path = hatches[i]->bezPath();
        ASSERT_TRUE(path && !path->isEmpty());
        // The points of the second case sit close to the edges: (61, 1) and (59, 15) enclose the
        // left side between them, (99, 29) and (80, 31) the top. A fill cut off at the gap would
        // miss one of the corners.
        for (const Point p : cases[i].inside)
            EXPECT_TRUE(path->containsPoint(header.vldPointWithDXFX(p.x, p.y))) << p.x << ", " << p.y;
        for (const Point p : cases[i].outside)
            EXPECT_FALSE(path->containsPoint(header.vldPointWithDXFX(p.x, p.y))) << p.x << ", " << p.y;
    }
}
