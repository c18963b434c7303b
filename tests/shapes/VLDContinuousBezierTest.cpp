/*
 * Exercises a path graphic that keeps its curve joints smooth: turning a control also turns the
 * one across the vertex, and moving a vertex takes its controls along. A closed subpath whose end
 * lies close to its start is a ring, and there the start and the end act as one joint. Dragging
 * tests for closeness with the handle width and placing with a much smaller distance, so the two
 * need separate tables. The other tests cover cutting, knob conflicts, snapping points, reports
 * and the order in which handles are drawn. Each test loads a path from text into the fixture's
 * one graphic.
 */
#include "shapes/VLDContinuousBezier.h"
#include "shapes/HandleCatcher.h"
#include "shapes/PathElementText.h"

#include "attributes/VLDGraphicStyle.h"
#include "model/GraphicFakes.h"

#include "platform/Event.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::Point;
using platform::Ref;

namespace {

// Knob numbers of a path of n elements.
std::int64_t control1Knob(std::int64_t n, std::int64_t element) {
    // Knobs come in blocks of n after the offset 9: first the vertices, then the first controls,
    // then the second controls. In a path of 3 elements the first control of element 2 is 9 + 3 +
    // 2 = 14.
    return 9 + n + element;
}
std::int64_t control2Knob(std::int64_t n, std::int64_t element) {
    // In a path of 3 elements the second control of element 1 is 9 + 2 * 3 + 1 = 16. The element
    // count includes closes and the moves after them, so a wrong n would address another knob.
    return 9 + 2 * n + element;
}

// A smooth bezier in a document whose handles are 2 wide on each side of their point.
class SmoothBezierTest : public ::testing::Test {
protected:
    SmoothBezierTest() {
        registerShapeGraphicClasses();
        graphic->setGraphicDocument(&doc);
    }

    void setPath(const std::string& text) { graphic->setBezPath(pathFromText(text)); }
    std::string elements() const { return elementText(*graphic->bezPath()); }

    // Declared before the graphic, so that it is destroyed after it: the graphic is given this
    // document's address.
    FakeDocument doc;
    Ref<VLDContinuousBezier> graphic = platform::make<VLDContinuousBezier>();
};

} // namespace

TEST_F(SmoothBezierTest, DraggingAControlKeepsItsJointSmooth) {
    // The joint at (50,0): the arriving handle is 10 long, the leaving one 20.
    const std::string joint = "M 0,0 C 10,0 40,0 50,0 C 70,0 90,0 100,0";
    struct Case {
        const char* name;
        std::int64_t knob;
        Point vector;
        std::uint64_t flags;
        std::string expected;
        Point rewritten;
    };
    // The vector is a displacement of the control. In the first case (40,0) plus (10,-10) is
    // (50,-10), which is 10 from the joint, and the opposite handle of 20 turns to (50,20). With
    // Control the drag reaches (30,15), at distance sqrt(20 * 20 + 15 * 15) = 25, and that length
    // is laid along the old direction, giving (25,0).
    const Case cases[] = {
        {"Command turns the dragged handle at its length; the opposite turns and keeps its own",
         control2Knob(3, 1),
         {10, -10},
         platform::kCommandKeyFlag,
         "M 0,0 C 10,0 50,-10 50,0 C 50,20 90,0 100,0",
         {10, -10}},
        {"Control keeps the direction and takes the new length; nothing turns",
         control2Knob(3, 1),
         {-10, 15},
         platform::kControlKeyFlag,
         "M 0,0 C 10,0 25,0 50,0 C 70,0 90,0 100,0",
         {-15, 0}},
        {"without keys the control goes where dragged and the opposite turns to face it",
         control2Knob(3, 1),
         {10, -10},
         0,
         "M 0,0 C 10,0 50,-10 50,0 C 50,20 90,0 100,0",
         {10, -10}},
        {"the leaving control turns the arriving one, which keeps its length",
         control1Knob(3, 2),
         {-10, 10},
         0,
         "M 0,0 C 10,0 " + pointText({50 - 10 / std::sqrt(2.0), -10 / std::sqrt(2.0)}) +
             " 50,0 C 60,10 90,0 100,0",
         {-10, 10}},
    };
    for (const Case& test : cases) {
        setPath(joint);
        // A copy per case, because the call writes back the displacement it really applied, such
        // as (-15,0) for the (-10,15) asked for with Control.
        Point vector = test.vector;
        EXPECT_EQ(graphic->resizeByMovingKnob(test.knob, &vector, test.flags), test.knob) << test.name;
        EXPECT_EQ(elements(), test.expected) << test.name;
        EXPECT_EQ(pointText(vector), pointText(test.rewritten)) << test.name;
        // The second control of element 1 and the first control of element 2 both belong to vertex
        // 1, so either of them marks that vertex.
        EXPECT_EQ(graphic->lastTickledVertex(), 1) << test.name;
    }
}

TEST_F(SmoothBezierTest, OnlyJointsOfTwoCurvesAndClosedRingsRealign) {
    // The handle that turns in either ring case runs from the start (0,0) to (20,20) or to
    // (20,-20), so it is sqrt(800) long, about 28.28. Measuring from the curve's end at (1,0)
    // would give another length.
    const double l = std::sqrt(800.0);
    // The dragged first control goes from (0,-20) to (10,-20), and this is its direction seen from
    // the start. The last control must point the opposite way, hence the minus signs below.
    const double a = std::atan2(-20, 10);
    const std::string turned = pointText({-l * std::cos(a), -l * std::sin(a)});
    struct Case {
        const char* name;
        std::string path;
        std::int64_t knob;
        Point vector;
        std::uint64_t flags;
        std::string expected;
    };
    // A close is followed by a move to its subpath's start, so each ring below has 5 elements.
    const Case cases[] = {
        {"a line-curve joint: the control moves alone, whatever the keys",
         "M 0,0 L 50,0 C 60,0 90,0 100,0",
         control1Knob(3, 2),
         {0, 10},
         platform::kCommandKeyFlag,
         "M 0,0 L 50,0 C 60,10 90,0 100,0"},
        {"a ring whose last curve ends within the half handle width turns its last control",
         "M 0,0 C 0,-20 100,-20 100,0 C 100,20 20,20 1,0 Z",
         control1Knob(5, 1),
         {10, 0},
         0,
         "M 0,0 C 10,-20 100,-20 100,0 C 100,20 " + turned + " 1,0 Z M 0,0"},
        {"a ring end control turns the first curve's first control",
         "M 0,0 C 20,-20 100,-20 100,0 C 100,20 -10,0 1,0 Z",
         control2Knob(5, 2),
         {10, -10},
         0,
         "M 0,0 C " + pointText({0, l}) + " 100,-20 100,0 C 100,20 0,-10 1,0 Z M 0,0"},
        {"a subpath ending farther than the half handle width is no ring",
         "M 0,0 C 0,-20 100,-20 100,0 C 100,20 20,20 3,0 Z",
         control1Knob(5, 1),
         {10, 0},
         0,
         "M 0,0 C 10,-20 100,-20 100,0 C 100,20 20,20 3,0 Z M 0,0"},
        {"the first control of the first curve of an open path moves alone",
         "M 0,0 C 0,-20 100,-20 100,0",
         control1Knob(2, 1),
         {10, 0},
         0,
         "M 0,0 C 10,-20 100,-20 100,0"},
    };
    // The rings end 1 from the start, inside the half handle width of 2, while the subpath ending
    // at (3,0) lies outside it and its far control stays put.
    for (const Case& test : cases) {
        setPath(test.path);
        Point vector = test.vector;
        graphic->resizeByMovingKnob(test.knob, &vector, test.flags);
        EXPECT_EQ(elements(), test.expected) << test.name;
    }
}

TEST_F(SmoothBezierTest, APieceOfOneSegmentIsCutAsAPlainPath) {
    setPath("M 0,0 C 10,0 20,0 30,0 C 40,0 50,0 60,0");
    struct Case {
        std::int64_t segment;
        std::string_view head;
        std::string_view tail;
    };
    // Cutting segment 0 leaves half a segment in the head, which has no joint to keep smooth and
    // becomes a plain path. The tail holds the other half and the whole second segment, so it
    // stays smooth. Cutting segment 1 gives the mirror image.
    const Case cases[] = {
        {0, VLDBezier::kClassName, VLDContinuousBezier::kClassName},
        {1, VLDContinuousBezier::kClassName, VLDBezier::kClassName},
    };
    for (const Case& test : cases) {
        PathKnifeCut knife;
        knife.cutSegment = test.segment;
        knife.uCut = 0.5;
        // The controls are evenly spaced on each segment of length 30, so the parameter 0.5 falls
        // exactly at x 15 or x 45.
        knife.cutPoint = {15 + 30.0 * static_cast<double>(test.segment), 0};
        const std::vector<Ref<VLDGraphic>> pieces = graphic->cutWithKnife(knife);
        // Stops here if the cut did not give two pieces, since the lines below index both.
        ASSERT_EQ(pieces.size(), 2u) << test.segment;
        EXPECT_EQ(pieces[0]->className(), test.head) << test.segment;
        EXPECT_EQ(pieces[1]->className(), test.tail) << test.segment;
    }
}

TEST_F(SmoothBezierTest, AConflictIsAnotherSelectedKnobOfTheSameVertex) {
    setPath("M 0,0 C 10,0 40,0 50,0 C 70,0 90,0 100,0");
    const std::uint32_t tag = graphic->graphicTag();
    // Vertex 1 owns its own knob 10, the second control of element 1 (16) and the first of element 2 (14).
    const std::vector<VLDNode> nodes = {{tag + 1, 10}, {tag, 9}, {tag, 14}, {tag, 16}};
    VLDNode conflict;
    EXPECT_TRUE(graphic->editKnob(16, nodes, &conflict));
    EXPECT_EQ(conflict, (VLDNode{tag, 14}));
    VLDNode none;
    // Knob 11 is vertex 2, and none of its knobs is selected for this graphic, so the result stays
    // equal to an empty node. The answer is true with or without a conflict, so a caller has to
    // look at the node.
    EXPECT_TRUE(graphic->editKnob(11, nodes, &none));
    EXPECT_EQ(none, VLDNode{});
    // The node for the conflict is optional, and null is accepted even though a conflict exists.
    EXPECT_TRUE(graphic->editKnob(16, nodes, nullptr));
}

TEST_F(SmoothBezierTest, PlacingAVertexCarriesItsControlsAndAnExactlyClosedRing) {
    struct Case {
        const char* name;
        std::string path;
        std::int64_t index;
        Point to;
        std::string expected;
    };
    // The point is an absolute position, and one displacement carries the vertex and its controls.
    // Placing the last vertex from (0.04,0) at (5,5) moves by (4.96,5), so the controls go from
    // (0,-20) to (4.96,-15) and from (20,20) to (24.96,25). Both ends of the ring then hold
    // exactly the placed point, which closes the small gap.
    const Case cases[] = {
        {"an inner vertex takes both its controls along",
         "M 0,0 C 10,0 40,0 50,0 C 60,0 90,0 100,0",
         1,
         {50, 10},
         "M 0,0 C 10,0 40,10 50,10 C 60,10 90,0 100,0"},
        {"the start of a ring closed within 0.05 takes the last curve's end along",
         "M 0,0 C 0,-20 100,-20 100,0 C 100,20 20,20 0.04,0 Z",
         0,
         {10, 10},
         "M 10,10 C 10,-10 100,-20 100,0 C 100,20 30,30 10,10 Z M 10,10"},
        {"an end 0.06 away is not closed, though well within the handle width",
         "M 0,0 C 0,-20 100,-20 100,0 C 100,20 20,20 0.06,0 Z",
         0,
         {10, 10},
         "M 10,10 C 10,-10 100,-20 100,0 C 100,20 20,20 0.06,0 Z M 10,10"},
        {"the last vertex of a ring takes its start along",
         "M 0,0 C 0,-20 100,-20 100,0 C 100,20 20,20 0.04,0 Z",
         2,
         {5, 5},
         "M 5,5 C 4.96,-15 100,-20 100,0 C 100,20 24.96,25 5,5 Z M 5,5"},
        {"an index outside the path changes nothing",
         "M 0,0 C 10,0 40,0 50,0",
         2,
         {9, 9},
         "M 0,0 C 10,0 40,0 50,0"},
    };
    // Snapping would pull every placed point onto this grid; placing never snaps.
    doc.grid.gridOn = true;
    for (const Case& test : cases) {
        setPath(test.path);
        graphic->movePointAtIndex(test.index, test.to);
        EXPECT_EQ(elements(), test.expected) << test.name;
    }
    // An empty request list shows that the grid was never asked. Coordinates alone could not prove
    // it, since a placed point might already lie on the grid.
    EXPECT_TRUE(doc.grid.requests.empty());
}

TEST_F(SmoothBezierTest, SnapsToVerticesAndMidPointsAndConvertsOnlyADrawnLine) {
    setPath("M 0,0 L 100,0 L 100,100");
    // Three vertices and the middles of two segments make five points, in path order: even indexes
    // are vertices and odd ones mid-points. The loop below reads all five, so a wrong count stops
    // the test first.
    ASSERT_EQ(graphic->nSnappingPoints(), 5u);
    const char* expected[] = {"0,0", "50,0", "100,0", "100,50", "100,100"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(pointText(graphic->snappingPointAtIndex(i)), expected[i]) << i;

    // Everything but the line flag stays the same between the two rounds, so that flag alone
    // decides the answer.
    for (const bool line : {false, true}) {
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
        style->setDrawsLine(line);
        graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        EXPECT_EQ(graphic->acceptsConvertToFilledShape(), line) << line;
    }
}

TEST_F(SmoothBezierTest, BezierReportGivesEachVertexItsHandles) {
    using Kind = VLDPathReportValue::Kind;
    using Values = std::vector<VLDPathReportValue>;
    // A curve, a line, then a curve; y grows downwards, so a handle going up has a positive slope.
    setPath("M 0,0 C 10,-10 40,0 50,0 L 80,40 C 80,60 100,50 110,50");
    struct Case {
        const char* name;
        std::int64_t index;
        std::int32_t resolution;
        Values expected;
    };
    // The index divided by the resolution names the vertex, so 4 at 2 reads vertex 2. Its arriving
    // segment is a line, which gives a handle of length 0, and its leaving control (80,60) lies 20
    // straight below. Neither has a slope, so two lengths follow each other. At vertex 0 the
    // handle (10,-10) gives sqrt(200) and, with y turned upwards, a slope of 1.
    const Case cases[] = {
        {"start with its handle",
         0,
         1,
         {{Kind::xValue, 0}, {Kind::yValue, 0}, {Kind::length, std::sqrt(200.0)}, {Kind::slope, 1}}},
        {"straight segment keeps the path's differences",
         1,
         1,
         {{Kind::xValue, 50}, {Kind::yValue, 0}, {Kind::deltaX, 30}, {Kind::deltaY, 40}}},
        {"vertical leaving handle has no slope",
         2,
         1,
         {{Kind::xValue, 80}, {Kind::yValue, 40}, {Kind::length, 0}, {Kind::length, 20}}},
        {"end with its handle",
         3,
         1,
         {{Kind::xValue, 110}, {Kind::yValue, 50}, {Kind::length, 10}, {Kind::slope, 0}}},
        {"index scaled by the divisor",
         4,
         2,
         {{Kind::xValue, 80}, {Kind::yValue, 40}, {Kind::length, 0}, {Kind::length, 20}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphic->dimensionReportAtResolution(kReportBezier, c.index, c.resolution), c.expected)
            << c.name;

    // Between divisions, and for other codes, the path's own reports answer.
    const Ref<VLDBezier> plain = platform::make<VLDBezier>();
    // A plain path graphic with the same path serves as the reference for what the smooth one must
    // pass on.
    plain->setBezPath(graphic->bezPath());
    // 3 divided by 2 leaves a remainder, so the index names no vertex and the report falls back to
    // the plain one.
    EXPECT_EQ(graphic->dimensionReportAtResolution(kReportBezier, 3, 2),
              plain->dimensionReportAtResolution(kReportBezier, 3, 2));
    EXPECT_EQ(graphic->dimensionReportAtResolution(kReportCenter, 0, kConnectionResolutionCenter),
              plain->dimensionReportAtResolution(kReportCenter, 0, kConnectionResolutionCenter));
}

TEST_F(SmoothBezierTest, DraggingAVertexCarriesItsControlsAndARingsEnd) {
    struct Case {
        const char* name;
        std::string path;
        std::int64_t index;
        Point vector;
        std::string expected;
    };
    // Unlike placing, dragging adds the same vector to both ends of a ring, so a gap is kept: the
    // start goes from (0,0) to (5,5) and the end from (1,0) to (6,5). An end at (3,0) is too far
    // away and stays. Index 3 in the last case is the close, which has no vertex to move.
    const Case cases[] = {
        {"a joint carries both its controls",
         "M 0,0 C 10,0 40,0 50,0 C 60,0 90,0 100,0",
         1,
         {0, 10},
         "M 0,0 C 10,0 40,10 50,10 C 60,10 90,0 100,0"},
        {"the last curve carries its second control",
         "M 0,0 C 10,0 40,0 50,0",
         1,
         {0, 10},
         "M 0,0 C 10,0 40,10 50,10"},
        {"a ring's start carries its closing curve and the start after the close",
         "M 0,0 C 10,0 40,10 50,50 C 40,60 -10,10 1,0 Z M 1,0",
         0,
         {5, 5},
         "M 5,5 C 15,5 40,10 50,50 C 40,60 -5,15 6,5 Z M 6,5"},
        {"a ring of lines moves its last vertex",
         "M 0,0 L 50,0 L 50,50 L 1,1 Z",
         0,
         {5, 5},
         "M 5,5 L 50,0 L 50,50 L 6,6 Z M 5,5"},
        {"an open start leaves the far end",
         "M 0,0 C 10,0 40,10 50,50 C 40,60 -10,10 3,0 Z",
         0,
         {5, 5},
         "M 5,5 C 15,5 40,10 50,50 C 40,60 -10,10 3,0 Z M 0,0"},
        {"a close moves nothing", "M 0,0 L 50,0 L 0,1 Z", 3, {5, 5}, "M 0,0 L 50,0 L 0,1 Z M 0,0"},
    };
    for (const Case& c : cases) {
        setPath(c.path);
        // Copied because the call takes a pointer and may rewrite the vector to the movement
        // applied.
        Point vector = c.vector;
        graphic->movePointAtIndex(c.index, &vector, 0);
        EXPECT_EQ(elements(), c.expected) << c.name;
    }

    // The vertex snaps and its controls travel by the snapped vector.
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    setPath("M 0,0 C 10,0 40,0 50,0 C 60,0 90,0 100,0");
    // The vertex would land on (54,6), which snaps to (50,10) on a grid of 10. The vector
    // therefore comes back as (0,10), and both controls move by that instead of by (4,6).
    Point vector{4, 6};
    graphic->movePointAtIndex(1, &vector, 0);
    EXPECT_EQ(vector, (Point{0, 10}));
    EXPECT_EQ(elements(), "M 0,0 C 10,0 40,10 50,10 C 60,10 90,0 100,0");
}

TEST_F(SmoothBezierTest, HandlesShowEachJointAsOneControlLineThroughItsVertex) {
    // Roles: 10 vertices ("Bezier Handle"), 11 control lines ("Control Handle"), 12 controls ("Second
    // Control Handle").
    struct Case {
        const char* name;
        const char* path;
        std::vector<std::string> steps;
    };
    // In the recorded steps, l is a line with its two ends, h a handle with its point, and the
    // last number is the role. The comparison also fixes the order: at a joint the control line
    // comes before its handles, so they are drawn over it. In the ring, one line from (10,-10) to
    // (10,10) joins the first curve's first control and the last curve's second.
    const Case cases[] = {
        {"a single curve shows nothing", "M 0,0 C 10,0 20,10 30,10", {}},
        {"two curves",
         "M 0,0 C 10,0 20,10 30,10 C 40,10 50,0 60,0",
         {"l 0,0 10,0 11", "h 10,0 12", "h 0,0 10", "l 20,10 40,10 11", "h 30,10 10", "h 20,10 12",
          "h 40,10 12", "l 50,0 60,0 11", "h 60,0 10", "h 50,0 12"}},
        {"a line into a curve: the line's side of the control line is the vertex",
         "M 0,0 L 10,0 C 20,0 30,10 30,20",
         {"h 0,0 10", "l 10,0 20,0 11", "h 10,0 10", "h 20,0 12", "l 30,10 30,20 11", "h 30,20 10",
          "h 30,10 12"}},
        {"a ring's start is one joint, and its closing vertex adds no handle of its own",
         "M 0,0 C 10,-10 30,-10 40,0 C 30,10 10,10 0,0 Z",
         {"l 10,-10 10,10 11", "h 10,10 12", "h 10,-10 12", "h 0,0 10", "l 30,-10 30,10 11", "h 40,0 10",
          "h 30,-10 12", "h 30,10 12", "h 0,0 10"}},
        {"a second subpath is linked from the first",
         "M 0,0 L 10,0 L 20,0 M 50,0 C 60,0 70,0 80,0",
         {"h 0,0 10", "h 10,0 10", "h 20,0 10", "l 50,0 60,0 11", "h 60,0 12", "link", "h 50,0 10",
          "l 70,0 80,0 11", "h 80,0 10", "h 70,0 12"}},
    };
    for (const Case& test : cases) {
        setPath(test.path);
        // A new catcher for each case, since steps collected from an earlier path would spoil the
        // comparison.
        HandleCatcher context;
        graphic->drawHandlesInView(context);
        EXPECT_EQ(context.steps, test.steps) << test.name;
    }
}

TEST_F(SmoothBezierTest, OffersNoTangentsThoughItHoldsLines) {
    setPath("M 0,0 L 10,0 L 10,10");
    // A marker value: when no tangent is offered the call must answer 0 and leave the angle as it
    // was, so -1 has to survive.
    double angle = -1;
    const VLDGraphic& asGraphic = *graphic;
    EXPECT_EQ(asGraphic.loadTangentCheckAngle(&angle, nullptr, {20, 20}, 0, {10, 0}), 0);
    EXPECT_EQ(angle, -1);
}
