/*
 * Runs orthogonal connectors, orthogonal paths and radius paths through drags, normalising, mouse
 * creation, knife cuts, vertex insertion, filleting and loading, and compares the resulting
 * vertices, classes, targets and radii with figures worked out by hand. OrthDrawing supplies the
 * document, a layer and two rectangles; its make() puts a connector with a given path into that
 * layer and glue() ties an end to a rectangle, so gluing has to come after make(). Most tests then
 * call one operation and read the path back through orthVertices() and samePointList(). Where a
 * test loops over a table, a fresh drawing per case keeps connections from leaking between cases.
 */
#include "StoredRepairCases.h"

#include "annotations/VLDOrthConnector.h"

#include "annotations/VLDOrthRadiusPath.h"
#include "attributes/PathCapturingContext.h"
#include "attributes/VLDConnectorSpec.h"
#include "document/DocumentFakes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicFakes.h"
#include "model/GraphicKnife.h"
#include "model/GraphicReports.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Halves: a rectangle offers its corners and the middles of its sides (1 top middle, 3 right middle,
// 5 bottom middle, 7 left middle). Ends reach 10 units.
Ref<VLDConnectorSpec> orthHalvesSpec() {
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionHalves);
    // The reach has to stay at the 10 units set below, since the tests place ends by drawing
    // coordinates and count on them gluing, or not, at that distance.
    spec->setDynamicSnapDistance(false);
    spec->setSnapDistance(10);
    spec->setConnectCenter(false);
    return spec;
}

// Lists the end point of each path element, so position i in the result is the index that
// movePointAtIndex() and the knife's cutVertex use. A curve would contribute its end point and no
// control points, which is why this is used on the polyline and not on the path for drawing.
std::vector<Point> orthVertices(const VLDBezier& graphic) {
    std::vector<Point> points;
    const platform::BezierPath& path = *graphic.bezPath();
    for (int i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementEndPoint(i));
    return points;
}

std::string pointsText(const std::vector<Point>& points) {
    std::string out;
    for (const Point& p : points)
        out += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return out;
}

// The sizes are compared first, both because a missing or extra vertex is a failure and because
// the loop indexes b by a's length. The 1e-9 allows for rounding in the arithmetic, far below the
// 0.01 that the axis test permits.
bool samePointList(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (distanceBetweenPoints(a[i], b[i]) > 1e-9)
            return false;
    return true;
}

// Every leg horizontal or vertical within the axis tolerance.
bool legsAxisParallel(const VLDBezier& graphic) {
    const std::vector<Point> v = orthVertices(graphic);
    // A leg fails when it runs at least 0.01 in both directions at once. A leg from (0, 0) to (10,
    // 0.005) passes, and so does one of zero length. Starting at 1 makes a path with no vertices
    // or a single one pass without reading past the list.
    for (std::size_t i = 1; i < v.size(); ++i)
        if (std::fabs(v[i].x - v[i - 1].x) >= 0.01 && std::fabs(v[i].y - v[i - 1].y) >= 0.01)
            return false;
    return true;
}

// Rectangles left (0, 0, 100, 50) and right (300, 0, 100, 50) in a drawing whose window has a half
// handle width of 2.
struct OrthDrawing {
    OrthDrawing() {
        // The classes are registered before the document and the first graphic are created. The
        // two rectangles go in last because rect() inserts them into the document's first layer.
        registerGraphicClasses();
        document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
        left = rect(0, 0, 100, 50);
        right = rect(300, 0, 100, 50);
    }
    Ref<VLDRectangle> rect(double x, double y, double w, double h) {
        Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(x, y, w, h));
        insert(shape);
        return shape;
    }
    // Builds a connector of the given class on a known path and returns it already inserted. The
    // points are taken as they are, so a test can pass slanted legs or surplus vertices on
    // purpose. Nothing is glued here, even when an end lies exactly on a rectangle.
    template <typename Kind = VLDOrthConnector> Ref<Kind> make(std::vector<Point> points) {
        Ref<Kind> made = platform::make<Kind>();
        Ref<VLDConnectorSpec> spec = orthHalvesSpec();
        // The join is read from the new object's own spec before that spec is replaced. Without
        // this line the shared halves spec would impose its join on classes that start with
        // another one, and the radius path tests would no longer see their own.
        spec->setOrthogonalJoin(made->connectorSpec().orthogonalJoin());
        made->connectionTargetRecord().setConnectorSpec(spec);
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->appendPoints(points);
        made->setBezPath(path);
        insert(made);
        return made;
    }
    // Glues the end at spot onto the connection point it lies on.
    static void glue(VLDOrthConnector& connector, int spot) {
        // Spot 0 is the first vertex and any other spot the last one; the last index is taken from
        // the path, so this works for any number of vertices.
        const std::int64_t index = spot == 0 ? 0 : connector.bezPath()->elementCount() - 1;
        // Moving the end to where it already is leaves the path alone but lets the connector look
        // for a connection point there. The qualified call runs the base class version even if a
        // subclass overrides it, so the neighbouring corners are not adjusted as they would be in
        // an orthogonal drag. The end must lie within reach of a point, such as (100, 25), the
        // right middle of the left rectangle.
        connector.VLDConnector::movePointAtIndex(index, connector.pointForPathIndex(index));
    }
    void insert(const Ref<VLDGraphic>& graphic) {
        VLDLayer& layer = *document->layers()[0];
        // The current number of graphics is the insertion index, so a new graphic goes behind
        // those already in the layer. The bounds are brought up to date afterwards, when the
        // graphic has its document.
        document->insertGraphicIntoLayer(graphic, layer.layerGraphics().size(), &layer);
        graphic->makeBoundsValid();
    }

    // Declared before the document, so the hooks exist when the constructor body creates it and
    // are destroyed after it.
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
    Ref<VLDRectangle> left;
    Ref<VLDRectangle> right;
};

} // namespace

// Drags and normalisation

TEST(VLDOrthConnector, DragsKeepEveryLegAxisParallel) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        bool glueStart, glueEnd;
        std::int64_t index;
        Point by;
        std::vector<Point> expected;
    };
    // A glued end fixes one coordinate of the corner beside it, the one their shared leg has in
    // common. With the start glued at (100, 25), the corner (200, 25) dragged by (5, 7) keeps y 25
    // and goes to x 205, and the vertex after it takes the 205. With both ends glued around a
    // single corner, both coordinates are fixed. A vertex further along stays put: in the fourth
    // case (20, 210) is not touched.
    const Case cases[] = {
        {"both ends glued hold the only corner",
         {{100, 25}, {350, 25}, {350, 0}},
         true,
         true,
         1,
         {5, 7},
         {{100, 25}, {350, 25}, {350, 0}}},
        {"a glued start: the corner and the free end slide along the first leg",
         {{100, 25}, {200, 25}, {200, 100}},
         true,
         false,
         1,
         {5, 7},
         {{100, 25}, {205, 25}, {205, 100}}},
        {"a glued end: the corner before it slides along the last leg",
         {{0, 200}, {150, 200}, {150, 25}, {300, 25}},
         false,
         true,
         2,
         {4, 9},
         {{0, 200}, {154, 200}, {154, 25}, {300, 25}}},
        {"an inner vertex takes both neighbours along",
         {{0, 200}, {10, 200}, {10, 210}, {20, 210}},
         false,
         false,
         1,
         {3, 4},
         {{0, 204}, {13, 204}, {13, 210}, {20, 210}}},
        {"a free end takes its neighbour across its leg",
         {{0, 200}, {10, 200}, {10, 210}},
         false,
         false,
         0,
         {3, 4},
         {{3, 204}, {10, 204}, {10, 210}}},
    };
    for (const Case& c : cases) {
        OrthDrawing drawing;
        const Ref<VLDOrthConnector> connector = drawing.make(c.points);
        if (c.glueStart)
            OrthDrawing::glue(*connector, 0);
        if (c.glueEnd)
            OrthDrawing::glue(*connector, 1);
        // The vector is handed over by address, so a copy is passed and the table entry stays as
        // written.
        Point by = c.by;
        connector->movePointAtIndex(c.index, &by, 0);
        EXPECT_TRUE(samePointList(orthVertices(*connector), c.expected))
            << c.name << ": " << pointsText(orthVertices(*connector));
    }
}

// Checks the step that keeps a dragged vertex from landing on its neighbour, which would leave a
// leg with no length and so no direction.
TEST(VLDOrthConnector, TheCollapseGuardJumpsPastTheNeighbour) {
    struct Case {
        Point a, b, by, expected;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {10, 0}, {10.02, 0}},        // onto a horizontal neighbour
        {{20, 0}, {10, 0}, {-9.995, 0}, {-10.015, 0}}, // within the tolerance, going left
        {{0, 0}, {0, 10}, {0, 10}, {0, 10.02}},        // onto a vertical neighbour
        {{0, 0}, {10, 0}, {5, 0}, {5, 0}},             // short of it: unchanged
        {{0, 0}, {10, 5}, {10, 5}, {10, 5}},           // no common leg
    };
    for (const Case& c : cases) {
        // The point a is moved by v toward its neighbour b, and v is corrected in place. When the
        // move would end on b or within the tolerance, 0.02 is added in the direction of travel:
        // from x 20, a step of -9.995 would end at 10.005 beside the neighbour at 10, so it
        // becomes -10.015 and ends at 9.985, on the far side. The last case lands exactly on b but
        // is left alone, because a and b share neither x nor y.
        Point v = c.by;
        VLDOrthConnector::checkVector(&v, c.a, c.b);
        EXPECT_NEAR(v.x, c.expected.x, 1e-12) << pointsText({c.a, c.b, c.by});
        EXPECT_NEAR(v.y, c.expected.y, 1e-12) << pointsText({c.a, c.b, c.by});
    }
}

TEST(VLDOrthConnector, NormalisingStartsFromTheFirstLegAndNeverPullsAGluedEndOff) {
    OrthDrawing drawing;
    // |dx| = |dy| on the first leg counts as vertical.
    const Ref<VLDOrthConnector> tie = drawing.make({{0, 200}, {5, 205}, {20, 205}});
    // The first leg runs 5 in both directions. Taken as vertical it keeps x 0, so the corner moves
    // from (5, 205) to (0, 205); the second leg then has to be horizontal, and at y 205 it already
    // is.
    tie->checkOrthogonal();
    EXPECT_TRUE(samePointList(orthVertices(*tie), {{0, 200}, {0, 205}, {20, 205}}))
        << pointsText(orthVertices(*tie));

    // The last leg should be horizontal at y 30; the glued end stays and the corner before it moves.
    const Ref<VLDOrthConnector> glued = drawing.make({{0, 200}, {150, 200}, {150, 30}, {300, 25}});
    OrthDrawing::glue(*glued, 1);
    // Without a glued end the next check would be about a free one, so the test stops here if the
    // end did not take hold of the right rectangle at (300, 25).
    ASSERT_EQ(glued->connectionTargetRecord().targetGraphicOForSpot(1), drawing.right.get());
    // The legs alternate from the first one: horizontal, vertical, horizontal. Working forward
    // would pull the end from y 25 to y 30. As the end is held, the correction goes to the corner
    // instead, from (150, 30) to (150, 25), which only shortens the vertical leg.
    glued->checkOrthogonal();
    EXPECT_TRUE(samePointList(orthVertices(*glued), {{0, 200}, {150, 200}, {150, 25}, {300, 25}}))
        << pointsText(orthVertices(*glued));
}

TEST(VLDOrthConnector, WholeMovesAndFollowingTargets) {
    OrthDrawing drawing;
    const Ref<VLDOrthConnector> held = drawing.make({{100, 25}, {200, 25}, {300, 25}});
    OrthDrawing::glue(*held, 0);
    OrthDrawing::glue(*held, 1);
    const std::vector<Point> before = orthVertices(*held);
    // Moving the connector as a whole has no effect while both ends are held, because the
    // rectangles stay where they are. The free connector below takes the same vector on every
    // vertex.
    held->moveBy({10, 5});
    EXPECT_TRUE(samePointList(orthVertices(*held), before)) << pointsText(orthVertices(*held));

    const Ref<VLDOrthConnector> free = drawing.make({{0, 200}, {10, 200}, {10, 210}});
    free->moveBy({10, 5});
    EXPECT_TRUE(samePointList(orthVertices(*free), {{10, 205}, {20, 205}, {20, 215}}));

    // The left target moves down: the start follows and the first corner with it.
    const Ref<VLDOrthConnector> route =
        drawing.make({{100, 25}, {200, 25}, {200, 100}, {350, 100}, {350, 50}});
    OrthDrawing::glue(*route, 0);
    OrthDrawing::glue(*route, 1);
    drawing.left->makeBoundsValid();
    // The test moves the rectangle and then reports the same vector and the change to it, without
    // touching the connector. The start goes from y 25 to 55 and the corner (200, 25) goes with it
    // to keep the first leg horizontal. The vertical leg to (200, 100) absorbs the difference, so
    // the vertices from there on keep their places.
    drawing.left->moveBy({0, 30});
    drawing.left->didMoveWithVector({0, 30});
    drawing.left->didChange();
    EXPECT_TRUE(
        samePointList(orthVertices(*route), {{100, 55}, {200, 55}, {200, 100}, {350, 100}, {350, 50}}))
        << pointsText(orthVertices(*route));
    EXPECT_TRUE(legsAxisParallel(*route));
}

// Corners

TEST(VLDOrthConnector, CornersTakeAtMostHalfTheOutgoingLeg) {
    struct Case {
        const char* name;
        std::int32_t join;
        double radius;
        std::vector<PathElement> kinds;
        Point cut, out;
    };
    // A radius of 10 does not fit: half of the outgoing leg of 12 is 6, so 6 is cut off both legs.
    // That puts the start of the corner at 8 - 6 = 2 on the incoming leg and its end at (8, 6) on
    // the outgoing one.
    const Case cases[] = {
        {"radius",
         kOrthogonalJoinRadius,
         10,
         {PathElement::moveTo, PathElement::lineTo, PathElement::curveTo},
         {2, 0},
         {8, 6}},
        {"miter draws a straight cut",
         kOrthogonalJoinMiter,
         10,
         {PathElement::moveTo, PathElement::lineTo, PathElement::lineTo},
         {2, 0},
         {8, 6}},
        {"a tiny radius is a sharp corner",
         kOrthogonalJoinRadius,
         0.01,
         {PathElement::moveTo, PathElement::lineTo},
         {8, 0},
         {8, 0}},
    };
    for (const Case& c : cases) {
        OrthDrawing drawing;
        // Legs of 8 (in) and 12 (out).
        const Ref<VLDOrthConnector> connector = drawing.make({{0, 0}, {8, 0}, {8, 12}});
        connector->connectionTargetRecord().connectorSpecRef()->setOrthogonalJoin(c.join);
        connector->setRadius(c.radius, 1);
        const Ref<platform::BezierPath> drawn = connector->bezPathForDrawing();
        // The extra element is the leg that runs from the corner to the end (8, 12). This has to
        // be an ASSERT, since the lines below index into the path.
        ASSERT_GE(drawn->elementCount(), static_cast<int>(c.kinds.size()) + 1) << c.name;
        for (std::size_t k = 0; k < c.kinds.size(); ++k)
            EXPECT_EQ(drawn->elementAt(static_cast<int>(k)), c.kinds[k]) << c.name << " element " << k;
        // The cut is where element 1 ends and the way out is where the last listed element ends.
        // For the sharp corner the list has two entries, so both expressions read element 1 and
        // both expected points are the corner (8, 0).
        EXPECT_TRUE(samePointList(
            {drawn->elementEndPoint(1), drawn->elementEndPoint(static_cast<int>(c.kinds.size()) - 1)},
            {c.cut, c.out}))
            << c.name;
        EXPECT_TRUE(samePointList({drawn->elementEndPoint(drawn->elementCount() - 1)}, {{8, 12}})) << c.name;
        // Arrows and snapping keep the polyline.
        EXPECT_EQ(connector->bezPathForArrows()->elementCount(), 3) << c.name;
    }
}

TEST(VLDOrthConnector, TheRadiusKnobSetsTheRadiusAndGoesToZeroAcrossTheCorner) {
    OrthDrawing drawing;
    const Ref<VLDOrthConnector> connector = drawing.make({{0, 0}, {40, 0}, {40, 40}});
    connector->connectionTargetRecord().connectorSpecRef()->setOrthogonalJoin(kOrthogonalJoinRadius);
    connector->setRadius(10, 1);
    connector->makeBoundsValid();
    // Radius knobs are numbered from the base knob by vertex index, so the knob of vertex 1 is
    // base + 1. It sits at the centre of the rounding: 10 back from (40, 0) along the incoming leg
    // and 10 along the outgoing one, which is (30, 10).
    const std::int64_t knob = connector->orthogonalPathBaseKnob() + 1;
    EXPECT_TRUE(samePointList({connector->pointForKnob(knob)}, {{30, 10}}));
    EXPECT_EQ(connector->knobUnderPoint({30.5, 10.5}), knob);

    // Moving the knob by (-2, 2) takes it to (28, 12), 12 away from both legs, so the radius grows
    // from 10 to 12. The vector is passed by address and is checked afterwards because the whole
    // of it was usable and has to come back unchanged.
    Point inward{-2, 2};
    EXPECT_EQ(connector->resizeByMovingKnob(knob, &inward, 0), knob);
    EXPECT_NEAR(connector->radiusForPoint(1), 12, 1e-9);
    EXPECT_TRUE(samePointList({inward}, {{-2, 2}}));

    // From (28, 12) this leads to (58, -18), beyond the corner at (40, 0). No rounding fits there,
    // and the radius has to become exactly 0 instead of negative.
    Point across{30, -30};
    connector->resizeByMovingKnob(knob, &across, 0);
    EXPECT_EQ(connector->radiusForPoint(1), 0);
}

// Creation

TEST(VLDOrthConnector, CreationPlacesTheCornerAndCleansUp) {
    OrthDrawing drawing;
    FakeView view;
    // A short trail cannot be judged: the corner goes vertical-first.
    const Ref<VLDOrthConnector> bent = platform::make<VLDOrthConnector>();
    // Graphics that are being drawn are given their document directly and are not in a layer yet,
    // unlike those from make().
    bent->setGraphicDocument(drawing.document.get());
    Ref<VLDMouseTrail> trail = bent->firstPointBez({0, 200});
    trail->setPathConstraint(bent->pathConstraint());
    trail->addPoint({0, 200}, *bent->bezPath());
    bent->createWithPoint({30, 220}, *trail);
    EXPECT_TRUE(samePointList(orthVertices(*bent), {{0, 200}, {0, 220}, {30, 220}}))
        << pointsText(orthVertices(*bent));

    // A straight drag ends with two vertices.
    const Ref<VLDOrthConnector> straight = platform::make<VLDOrthConnector>();
    straight->setGraphicDocument(drawing.document.get());
    trail = straight->firstPointBez({0, 200});
    trail->setPathConstraint(straight->pathConstraint());
    trail->addPoint({0, 200}, *straight->bezPath());
    // The pointer stays on y 200, so the corner placed during the drag has no bend to mark. It is
    // still part of the path while the mouse moves; lastPointBezInView() takes it out at the end.
    for (double x : {10.0, 20.0, 30.0, 40.0})
        straight->createWithPoint({x, 200}, *trail);
    straight->lastPointBezInView(view);
    EXPECT_TRUE(samePointList(orthVertices(*straight), {{0, 200}, {40, 200}}))
        << pointsText(orthVertices(*straight));

    // Coincident and collinear vertices go; corners stay.
    const Ref<VLDOrthConnector> cluttered =
        drawing.make({{0, 200}, {10, 200}, {20, 200}, {20, 200.5}, {20, 230}, {40, 230}});
    // Six vertices become four. (10, 200) lies on the way from x 0 to 20 and (20, 200.5) on the
    // way from y 200 to 230, so neither marks a turn. The corners (20, 200) and (20, 230) do and
    // remain.
    cluttered->lastPointBezInView(view);
    EXPECT_TRUE(samePointList(orthVertices(*cluttered), {{0, 200}, {20, 200}, {20, 230}, {40, 230}}))
        << pointsText(orthVertices(*cluttered));
}

// Knife and insert

TEST(VLDOrthConnector, KnifeCutsMakeStraightPiecesOfSingleLegs) {
    struct Case {
        const char* name;
        std::int64_t segment;
        Point at;
        std::string_view head, tail;
    };
    // Segments count legs from 0, so segment 2 runs from (200, 150) to (350, 150). Cutting the
    // first leg leaves (100, 25) to (150, 25) as the head, a single leg, which becomes a plain
    // connector, while the tail still has corners. On the last leg it is the other way round, and
    // a cut in the middle leaves corners on both sides.
    const Case cases[] = {
        {"first leg", 0, {150, 25}, VLDConnector::kClassName, VLDOrthConnector::kClassName},
        {"middle leg", 2, {250, 150}, VLDOrthConnector::kClassName, VLDOrthConnector::kClassName},
        {"last leg", 3, {350, 100}, VLDOrthConnector::kClassName, VLDConnector::kClassName},
    };
    for (const Case& c : cases) {
        OrthDrawing drawing;
        const Ref<VLDOrthConnector> connector =
            drawing.make({{100, 25}, {200, 25}, {200, 150}, {350, 150}, {350, 50}});
        OrthDrawing::glue(*connector, 0);
        OrthDrawing::glue(*connector, 1);
        PathKnifeCut knife;
        knife.cutSegment = c.segment;
        knife.cutPoint = c.at;
        knife.uCut = 0.5;
        const std::vector<Ref<VLDGraphic>> pieces = connector->cutWithKnife(knife);
        // The pieces are indexed below, so a wrong count has to stop the test instead of being
        // noted and passed over.
        ASSERT_EQ(pieces.size(), 2u) << c.name;
        EXPECT_EQ(pieces[0]->className(), c.head) << c.name;
        EXPECT_EQ(pieces[1]->className(), c.tail) << c.name;
        const auto& head = static_cast<VLDConnector&>(*pieces[0]);
        const auto& tail = static_cast<VLDConnector&>(*pieces[1]);
        // The head keeps the connection of the old start and the tail that of the old end.
        EXPECT_EQ(head.connectionTargetRecord().targetGraphicOForSpot(0), drawing.left.get()) << c.name;
        EXPECT_EQ(tail.connectionTargetRecord().targetGraphicOForSpot(1), drawing.right.get()) << c.name;
    }

    // The knife on any vertex of three: one straight connector between the glued ends.
    for (std::int64_t vertex : {0, 1, 2}) {
        OrthDrawing drawing;
        const Ref<VLDOrthConnector> connector = drawing.make({{100, 25}, {200, 25}, {200, 0}});
        OrthDrawing::glue(*connector, 0);
        // The end goes to the top left corner of the right rectangle, which the halves spec also
        // offers as a connection point, and is glued there. It is at another height than the
        // start, so a straight connector between the two has to slant.
        connector->movePointAtIndex(2, Point{300, 0});
        PathKnifeCut knife;
        knife.haveCutVertex = true;
        knife.cutVertex = vertex;
        const std::vector<Ref<VLDGraphic>> pieces = connector->cutWithKnife(knife);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0]->className(), VLDConnector::kClassName);
        const auto& straight = static_cast<VLDConnector&>(*pieces[0]);
        // With three vertices there is no corner left once one is dropped, so the same result is
        // expected for either end as for the corner: the two ends, still glued, and a slanted line
        // between them.
        EXPECT_TRUE(samePointList(orthVertices(straight), {{100, 25}, {300, 0}})) << vertex;
        EXPECT_EQ(straight.connectionTargetRecord().targetGraphicOForSpot(0), drawing.left.get());
        EXPECT_EQ(straight.connectionTargetRecord().targetGraphicOForSpot(1), drawing.right.get());
    }
}

TEST(VLDOrthConnector, DroppingAVertexMergesItsNeighboursIntoOneCorner) {
    struct Case {
        std::vector<Point> points;
        std::int64_t vertex;
        std::vector<Point> expected;
    };
    // Dropping vertex 2, (20, 10), merges (0, 10) and (20, 30) into (0, 30), with x from the
    // vertical leg before and y from the horizontal leg after. Vertex 1 gives the same path,
    // because the start beside it has to stay at (0, 0). Dropping an end just shortens the path by
    // its leg. In the last case the end (20, 30) stays and the corner (0, 10) slides to (0, 30) to
    // meet it.
    const std::vector<Point> five{{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}};
    const Case cases[] = {
        {five, 1, {{0, 0}, {0, 30}, {40, 30}}},
        {five, 2, {{0, 0}, {0, 30}, {40, 30}}},
        {five, 0, {{0, 10}, {20, 10}, {20, 30}, {40, 30}}},
        {five, 4, {{0, 0}, {0, 10}, {20, 10}, {20, 30}}},
        {{{0, 0}, {0, 10}, {20, 10}, {20, 30}}, 2, {{0, 0}, {0, 30}, {20, 30}}},
    };
    for (const Case& c : cases) {
        OrthDrawing drawing;
        const Ref<VLDOrthConnector> connector = drawing.make(c.points);
        PathKnifeCut knife;
        knife.haveCutVertex = true;
        knife.cutVertex = c.vertex;
        const std::vector<Ref<VLDGraphic>> result = connector->cutWithKnife(knife);
        ASSERT_EQ(result.size(), 1u);
        const auto& dropped = static_cast<VLDBezier&>(*result[0]);
        EXPECT_TRUE(samePointList(orthVertices(dropped), c.expected))
            << c.vertex << ": " << pointsText(orthVertices(dropped));
        EXPECT_TRUE(legsAxisParallel(dropped)) << c.vertex;
    }
}

TEST(VLDOrthConnector, InsertingAddsATwoCornerStep) {
    OrthDrawing drawing;
    // Half handle 2: the step is one handle (4) wide.
    const Ref<VLDOrthConnector> connector =
        drawing.make({{100, 25}, {200, 25}, {200, 100}, {300, 100}, {300, 25}});
    OrthDrawing::glue(*connector, 0);
    OrthDrawing::glue(*connector, 1);
    ASSERT_EQ(connector->connectionTargetRecord().targetGraphicOForSpot(1), drawing.right.get());
    // The insertion hands back a changed copy. This snapshot shows that the connector itself is
    // left alone, and the second insertion relies on that by starting from the same path.
    const std::vector<Point> before = orthVertices(*connector);

    // Segment 3 runs from (300, 100) down to the glued end at (300, 25). The end cannot move, so
    // the part before the new point shifts by 4 toward the leg it came from: the corner goes to
    // (296, 100), and the path returns to x 300 at y 60.
    PathInsertion last{3, {300, 60}, 0.5};
    std::vector<Ref<VLDGraphic>> result = connector->addVertexWithInsertPicker(last);
    ASSERT_EQ(result.size(), 1u);
    const auto& stepped = static_cast<VLDOrthConnector&>(*result[0]);
    EXPECT_TRUE(
        samePointList(orthVertices(stepped),
                      {{100, 25}, {200, 25}, {200, 100}, {296, 100}, {296, 60}, {300, 60}, {300, 25}}))
        << pointsText(orthVertices(stepped));
    EXPECT_EQ(stepped.connectionTargetRecord().targetGraphicOForSpot(1), drawing.right.get());
    EXPECT_EQ(stepped.lastTickledVertex(), 3);
    EXPECT_TRUE(samePointList(orthVertices(*connector), before));

    // On the first leg the start is the glued end, so the part after the new point shifts instead.
    // From (150, 25) the path steps to y 29, toward the next corner, and the corner (200, 25)
    // moves to (200, 29).
    PathInsertion first{0, {150, 25}, 0.5};
    result = connector->addVertexWithInsertPicker(first);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(
        samePointList(orthVertices(static_cast<VLDBezier&>(*result[0])),
                      {{100, 25}, {150, 25}, {150, 29}, {200, 29}, {200, 100}, {300, 100}, {300, 25}}))
        << pointsText(orthVertices(static_cast<VLDBezier&>(*result[0])));

    // A single leg has nothing to step toward: the copy keeps its path.
    const Ref<VLDOrthConnector> single = drawing.make({{0, 200}, {50, 200}});
    result = single->addVertexWithInsertPicker({0, {25, 200}, 0.5});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(samePointList(orthVertices(static_cast<VLDBezier&>(*result[0])), {{0, 200}, {50, 200}}));
}

// Orthogonal paths

TEST(VLDOrthogonalPath, FilletMakesARadiusPathAndRedCircles) {
    OrthDrawing drawing;
    const Ref<VLDOrthogonalPath> path =
        drawing.make<VLDOrthogonalPath>({{0, 200}, {20, 200}, {20, 220}, {40, 220}, {40, 240}});
    // Returns the rounded path first, then one circle for each of the three corners in path order.
    const std::vector<Ref<VLDGraphic>> made = path->filletWithRadius(4, 0, true);
    ASSERT_EQ(made.size(), 4u);
    // The list holds plain graphics, so the cast also checks that the fillet made a path that
    // stores a radius per corner and did not just keep the old class.
    const auto* rounded = dynamic_cast<VLDOrthRadiusPath*>(made[0].get());
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(rounded->connectorSpec().orthogonalJoin(), kOrthogonalJoinRadius);
    EXPECT_EQ(rounded->orthogonalPathRadii(), (std::vector<double>{4, 4, 4}));
    // Each centre lies 4 back along the incoming leg and 4 along the outgoing one. At (20, 200),
    // entered from the left and left toward larger y, that is (16, 204).
    const std::vector<Point> centers{{16, 204}, {24, 216}, {36, 224}};
    for (std::size_t i = 0; i < 3; ++i) {
        made[i + 1]->makeBoundsValid();
        const platform::Rect bounds = made[i + 1]->hiddenBounds();
        // A circle of radius 4 has bounds 8 wide, so its centre is the origin plus 4.
        EXPECT_NEAR(bounds.size.width, 8, 1e-6) << i;
        EXPECT_TRUE(samePointList({{bounds.origin.x + 4, bounds.origin.y + 4}}, {centers[i]})) << i;
    }
}

TEST(VLDOrthogonalPath, NeverGlues) {
    OrthDrawing drawing;
    const Ref<VLDOrthogonalPath> path = drawing.make<VLDOrthogonalPath>({{0, 200}, {100, 200}, {100, 25}});
    // This is the same base class call glue() uses, onto the right middle of the left rectangle,
    // where an orthogonal connector would take hold. The drag by a zero vector below tries the
    // other route for the start. The target is checked too, since it keeps its own list of
    // connected graphics.
    path->VLDConnector::movePointAtIndex(2, Point{100, 25});
    Point onto{0, 0};
    path->movePointAtIndex(0, &onto, 0);
    EXPECT_FALSE(path->connectionTargetRecord().spotConnected(0));
    EXPECT_FALSE(path->connectionTargetRecord().spotConnected(1));
    EXPECT_TRUE(drawing.left->connectedGraphicTagStrings().empty());
}

TEST(VLDOrthRadiusPath, TheRadiusListFollowsTheCorners) {
    OrthDrawing drawing;
    const std::vector<Point> six{{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}, {40, 50}};
    const Ref<VLDOrthRadiusPath> path = drawing.make<VLDOrthRadiusPath>(six);
    // Six vertices have four corners, and entry k belongs to vertex k + 1: vertex 2 has radius 2,
    // vertex 4 has radius 4.
    path->setOrthogonalPathRadii({1, 2, 3, 4});
    // The radius report of a vertex is its corner's own radius.
    const VLDConnectorSpec& spec = path->connectorSpec();
    // The report position is a vertex index times the segment divisor, so this asks for vertex 2.
    const std::vector<VLDPathReportValue> report =
        path->dimensionReport(kReportRadius, 2 * spec.segmentDivisor(), spec);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].kind, VLDPathReportValue::Kind::radius);
    EXPECT_EQ(report[0].value, 2);

    PathKnifeCut drop;
    drop.haveCutVertex = true;
    // Dropping vertex 3 merges vertices 2 and 4 into one corner. Four corners become two, and the
    // list has to shrink with them: 1 stays and the merged corner has the 4.
    drop.cutVertex = 3;
    std::vector<Ref<VLDGraphic>> made = path->cutWithKnife(drop);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(static_cast<VLDOrthRadiusPath&>(*made[0]).orthogonalPathRadii(), (std::vector<double>{1, 4}));

    PathKnifeCut slice;
    // The cut falls between vertices 2 and 3. The new ends at (20, 20) are not corners, so they
    // get no entry and the list is simply divided, {1, 2} and {3, 4}.
    slice.cutSegment = 2;
    slice.cutPoint = {20, 20};
    slice.uCut = 0.5;
    made = path->cutWithKnife(slice);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(static_cast<VLDOrthRadiusPath&>(*made[0]).orthogonalPathRadii(), (std::vector<double>{1, 2}));
    EXPECT_EQ(static_cast<VLDOrthRadiusPath&>(*made[1]).orthogonalPathRadii(), (std::vector<double>{3, 4}));

    // The two corners of an inserted step have no radius of their own yet and take the one from
    // the spec. A value that is not in the list shows where they went: between the entries of
    // vertices 2 and 3.
    path->connectionTargetRecord().connectorSpecRef()->setOrthogonalJoinRadius(9);
    made = path->addVertexWithInsertPicker({2, {20, 20}, 0.5});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(static_cast<VLDOrthRadiusPath&>(*made[0]).orthogonalPathRadii(),
              (std::vector<double>{1, 2, 9, 9, 3, 4}));

    // Drawn with the mouse: one entry per corner left after the clean-up.
    FakeView view;
    const Ref<VLDOrthRadiusPath> drawn = platform::make<VLDOrthRadiusPath>();
    drawn->setGraphicDocument(drawing.document.get());
    Ref<VLDMouseTrail> trail = drawn->firstPointBez({0, 300});
    EXPECT_EQ(drawn->orthogonalPathRadii().size(), 1u);
    trail->setPathConstraint(drawn->pathConstraint());
    trail->addPoint({0, 300}, *drawn->bezPath());
    drawn->createWithPoint({30, 330}, *trail);
    drawn->addSegmentForTrail(*trail);
    EXPECT_EQ(drawn->orthogonalPathRadii().size(), 2u);
    drawn->createWithPoint({60, 350}, *trail);
    drawn->removeLastPoint();
    drawn->lastPointBezInView(view);
    // The expected length is taken from the cleaned path, since the list must match what is left:
    // the vertices less the two ends. The preceding steps lengthen and shorten the path, so a list
    // that missed one of them would be off by an entry.
    const std::size_t corners = static_cast<std::size_t>(drawn->bezPath()->elementCount() - 2);
    EXPECT_EQ(drawn->orthogonalPathRadii(),
              std::vector<double>(corners, drawn->connectorSpec().orthogonalJoinRadius()))
        << pointsText(orthVertices(*drawn));

    // A short list draws the corners past its end sharp.
    path->setOrthogonalPathRadii({3});
    EXPECT_EQ(path->radiusForPoint(2), 0);
    const Ref<platform::BezierPath> cornered = path->bezPathForDrawing();
    EXPECT_EQ(cornered->elementAt(2), PathElement::curveTo);
    EXPECT_EQ(cornered->elementAt(3), PathElement::lineTo);
}

TEST(VLDOrthRadiusPath, ADraggedRadiusKnobShowsAYellowLineToItsCorner) {
    OrthDrawing drawing;
    const Ref<VLDOrthRadiusPath> path =
        drawing.make<VLDOrthRadiusPath>({{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}, {40, 50}});
    path->setOrthogonalPathRadii({5, 5, 5, 5});
    path->makeBoundsValid();
    const std::int64_t base = path->orthogonalPathBaseKnob();
    // Yellow strokes drawn with the handles while knob is tracked.
    const auto yellowLines = [&](std::int64_t knob) {
        // The tracked knob is set before drawing because the handles are drawn according to it.
        // Strokes of other colours are skipped, so the ordinary handles do not count.
        path->setNoteTrackingKnob(knob);
        const Ref<PathCapturingContext> context = PathCapturingContext::context();
        path->drawHandlesInView(*context);
        std::vector<std::vector<Point>> lines;
        for (const PathCapturingContext::Drawn& drawn : context->drawn(PathCapturingContext::Kind::stroke)) {
            const platform::Color& c = *drawn.color;
            if (c.redComponent() == 1 && c.greenComponent() == 1 && c.blueComponent() == 0)
                lines.push_back({drawn.path->elementEndPoint(0), drawn.path->elementEndPoint(1)});
        }
        return lines;
    };
    // Knob base + 3 belongs to vertex 3, (20, 30). The line starts at the knob and ends at the
    // corner, and the comparison depends on that order.
    const std::vector<std::vector<Point>> third = yellowLines(base + 3);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_TRUE(samePointList(third[0], {path->pointForKnob(base + 3), {20, 30}})) << pointsText(third[0]);
    EXPECT_EQ(yellowLines(base + 1).size(), 1u);
    // Vertex knobs and a knob past the last corner draw none.
    EXPECT_TRUE(yellowLines(9 + 2).empty());
    // Vertex 5 is the end of this path. The last corner is vertex 4, so base + 5 has no corner to
    // point to.
    EXPECT_TRUE(yellowLines(base + 5).empty());
}

TEST(VLDOrthRadiusPath, StoredRadiiAreReadSafely) {
    struct Case {
        const char* name;
        PlistValue stored;
        std::vector<double> expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The path has five vertices and so three corners, and the loaded list must have three entries
    // whatever was stored. Text is read as a number if it is one. Negative, infinite and
    // non-numeric entries become 0, a finite value that is too large is held at the maximum,
    // missing entries are filled with 0 and surplus ones dropped.
    const Case cases[] = {
        {"kept as written",
         PlistValue::array({PlistValue::string("1.5"), PlistValue::real(2), PlistValue::integer(3)}),
         {1.5, 2, 3}},
        {"bad entries become sharp corners",
         PlistValue::array({PlistValue::string("abc"), PlistValue::real(-4), PlistValue::real(inf)}),
         {0, 0, 0}},
        {"not a number at all",
         PlistValue::array(
             {PlistValue::dictionary(), PlistValue::real(std::nan("")), PlistValue::real(1e300)}),
         {0, 0, VLDConnectorSpec::kMaxOrthogonalJoinRadius}},
        {"too short is padded", PlistValue::array({PlistValue::real(5)}), {5, 0, 0}},
        {"too long is trimmed",
         PlistValue::array(
             {PlistValue::real(1), PlistValue::real(2), PlistValue::real(3), PlistValue::real(4)}),
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        OrthDrawing drawing;
        const Ref<VLDOrthRadiusPath> path =
            drawing.make<VLDOrthRadiusPath>({{0, 0}, {0, 10}, {20, 10}, {20, 30}, {40, 30}});
        path->vldinitPathRadii();
        // The list comes from a real path and just the radii are replaced, so a wrong result can
        // be traced to them and not to some other missing entry.
        PlistValue list = path->propertyListRepresentation();
        list.set(std::string(VLDOrthRadiusPath::kPathRadiiKey), c.stored);
        const Ref<VLDOrthRadiusPath> read = platform::make<VLDOrthRadiusPath>();
        read->loadPropertyListRepresentation(list);
        EXPECT_EQ(read->orthogonalPathRadii(), c.expected) << c.name;
    }

    // Written and read back whole.
    OrthDrawing drawing;
    // Four vertices have two corners, so the two radii fit and have to come back neither padded
    // nor trimmed.
    const Ref<VLDOrthRadiusPath> path =
        drawing.make<VLDOrthRadiusPath>({{0, 0}, {0, 10}, {20, 10}, {20, 30}});
    path->setOrthogonalPathRadii({2.5, 7});
    const Ref<VLDOrthRadiusPath> read = platform::make<VLDOrthRadiusPath>();
    read->loadPropertyListRepresentation(path->propertyListRepresentation());
    EXPECT_EQ(read->orthogonalPathRadii(), (std::vector<double>{2.5, 7}));
    EXPECT_EQ(read->connectorSpec().orthogonalJoin(), kOrthogonalJoinRadius);
}

// A corner radius stored damaged is a sharp corner, or the largest join radius past it, and is counted
// as a repair; the other corners keep theirs.
TEST(VLDOrthogonalPath, DamagedStoredCornerRadiiAreRepairedAndCounted) {
    OrthDrawing drawing;
    const Ref<VLDOrthogonalPath> path =
        drawing.make<VLDOrthogonalPath>({{0, 200}, {20, 200}, {20, 220}, {40, 220}, {40, 240}});
    const std::vector<Ref<VLDGraphic>> made = path->filletWithRadius(4, 0, true);
    ASSERT_FALSE(made.empty());
    const PlistValue good = made[0]->propertyListRepresentation();
    const auto radii = [](PlistValue first) {
        return PlistValue::array({std::move(first), PlistValue::string("2"), PlistValue::string("3")});
    };
    // An empty list gives -1, which no case expects, so a path that lost its radii cannot pass as
    // one with a sharp first corner.
    const std::function<double(const VLDOrthRadiusPath&)> firstRadius = [](const VLDOrthRadiusPath& read) {
        return read.orthogonalPathRadii().empty() ? -1 : read.orthogonalPathRadii()[0];
    };
    const double largest = VLDConnectorSpec::kMaxOrthogonalJoinRadius;
    // Columns are the key, the stored list, the reader, the expected first radius and whether a
    // repair is counted. The text 1e999 is beyond the range of a double and ends as 0, while 1e308
    // is still finite and becomes the largest join radius. Just the undamaged 5 goes uncounted.
    const StoredRepairCase<VLDOrthRadiusPath> cases[] = {
        {VLDOrthRadiusPath::kPathRadiiKey, radii(PlistValue::string("5")), firstRadius, 5, false},
        {VLDOrthRadiusPath::kPathRadiiKey, radii(PlistValue::string("-5")), firstRadius, 0, true},
        {VLDOrthRadiusPath::kPathRadiiKey, radii(PlistValue::string("1e999")), firstRadius, 0, true},
        {VLDOrthRadiusPath::kPathRadiiKey, radii(PlistValue::string("1e308")), firstRadius, largest, true},
        {VLDOrthRadiusPath::kPathRadiiKey, radii(PlistValue::real(std::numeric_limits<double>::quiet_NaN())),
         firstRadius, 0, true},
        {VLDOrthRadiusPath::kPathRadiiKey, radii(PlistValue::array()), firstRadius, 0, true},
    };
    // Every list is read into a newly made path, so nothing repaired in one case can show up in
    // another.
    expectStoredRepairs<VLDOrthRadiusPath>(good, cases, [](const PlistValue& list) {
        const Ref<VLDOrthRadiusPath> read = platform::make<VLDOrthRadiusPath>();
        read->loadPropertyListRepresentation(list);
        return read;
    });
}
