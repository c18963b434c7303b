/*
 * Plays scripted mouse, key and modifier steps through the interactive creation of a path graphic
 * and compares the elements that are left. create takes the start point and the steps, runs the
 * creation on the fixture's graphic and answers whether that graphic is kept; elements() then
 * gives the path as text. A test that runs create more than once makes a new graphic in between,
 * and clears the event queue where a run may have left events. The last two tests edit and query a
 * path directly, without events.
 */
#include "shapes/PathCreationScript.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Ref;

namespace {

class PathCreationTest : public PathCreationScript {};

} // namespace

// The creation edge cases, each as the exact element list it leaves and whether the graphic is kept.
TEST_F(PathCreationTest, ScriptedSequencesLeaveTheseElements) {
    // Straight segments appear as cubics with controls at the thirds: A to B gives (10, 20) and
    // (20, 40), B to C gives (50, 60) and (70, 60).
    const Point a{0, 0}, b{30, 60}, c{90, 60}, d{90, 0};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string expected;
        bool kept;
        // Events still unread when the creation ends. In the first case it ends at the second
        // press of the double-click, so the release after it is left over.
        std::size_t leftQueued = 0;
    };
    // With the button held, a first Tab or Enter fixes a vertex at the pointer, and the later
    // release ends the path without adding the place where it happens: in the case with two Tabs
    // the path stops at C although the release is at D.
    const Case cases[] = {
        {"press and release at A, click B, double-click: a zero-length first curve, then A to B",
         joined({{up(a)}, click(b), {down(b), up(b), down(b, 2), up(b)}}),
         "M 0,0 C 0,0 0,0 0,0 C 10,20 20,40 30,60", true, 1},
        {"press, release and Return at one spot keep a move and a zero-length curve",
         {up(a), key("\r")},
         "M 0,0 C 0,0 0,0 0,0",
         true},
        {"Return while the first segment is dragged leaves the start move alone",
         {drag(b), key("\r")},
         "M 0,0",
         false},
        {"Tab twice while dragging adds vertices at B and C; the release ends the path",
         {drag(b), key("\t"), drag(c), key("\t"), drag(d), up(d)},
         "M 0,0 C 10,20 20,40 30,60 C 50,60 70,60 90,60",
         true},
        {"Enter is the segment key when it comes first",
         {drag(b), key("\x03"), drag(c), up(c)},
         "M 0,0 C 10,20 20,40 30,60",
         true},
        {"after a Tab vertex Return does nothing; the next release ends the path",
         {drag(b), key("\t"), drag(c), key("\r"), drag(d), up(d)},
         "M 0,0 C 10,20 20,40 30,60",
         true},
        {"Delete drops the trailing segment; the next click moves the previous segment's end",
         joined({{up(a)}, click(b), click(c), {key("\x7f"), down(d), up(d), key("\r")}}),
         "M 0,0 C 0,0 0,0 0,0 C 10,20 20,40 30,60 C 90,40 90,20 90,0", true},
        {"a key that means nothing changes nothing",
         {up(a), key("x"), key(""), key("\r")},
         "M 0,0 C 0,0 0,0 0,0",
         true},
    };
    for (const Case& test : cases) {
        graphic = platform::make<VLDBezier>();
        // A case may leave a release queued, which the next creation would otherwise read as one
        // of its own steps.
        source.discardEvents(platform::kAnyEventMask);
        const bool kept = create(a, test.steps);
        EXPECT_EQ(elements(), test.expected) << test.name;
        EXPECT_EQ(kept, test.kept) << test.name;
        EXPECT_EQ(source.queuedEventCount(), test.leftQueued) << test.name;
    }
}

TEST_F(PathCreationTest, ADraggedSegmentFollowsItsTrail) {
    // A quarter arc from A to B, then release and Return: one curve fitted to the arc.
    std::vector<Step> steps;
    for (int i = 1; i <= 12; ++i) {
        // Twelve steps of 7.5 degrees on the circle of radius 100 about (100, 0); step 0 would be
        // the start (0, 0), and step 12 is (100, 100).
        const double angle = M_PI / 2 * i / 12;
        steps.push_back(drag({100 - 100 * std::cos(angle), 100 * std::sin(angle)}));
    }
    steps.push_back(up({100, 100}));
    steps.push_back(key("\r"));
    EXPECT_TRUE(create({0, 0}, steps));
    const platform::BezierPath& path = *graphic->bezPath();
    ASSERT_EQ(path.elementCount(), 2) << elements();
    Point points[3];
    ASSERT_EQ(path.elementAt(1, points), platform::PathElement::curveTo);
    EXPECT_EQ(pointText(points[2]), "100,100");
    // The fit bulges toward the arc: the midpoint of the curve is off the chord, near the arc.
    const Point mid = (Point{} + points[0] * 3 + points[1] * 3 + Point{100, 100}) * 0.125;
    // The midpoint of a cubic is (p0 + 3 p1 + 3 p2 + p3) / 8, here with p0 at the origin. The
    // chord's midpoint (50, 50) is 70.7 from the centre, so a straight curve would miss the
    // tolerance of 5 around 100.
    EXPECT_NEAR(platform::length(mid - Point{100, 0}), 100, 5);
    EXPECT_EQ(graphic->lastTickledVertex(), 1);
}

TEST_F(PathCreationTest, ShiftKeepsTheTrailingEndOnFifteenDegreeSteps) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Point end;
    };
    // Shift turns the end to the nearest multiple of 15 degrees and keeps its distance from the
    // start: (100, 10) lies at 5.7 degrees and goes to 0 at length 100.5, (100, 30) lies at 16.7
    // and goes to 15 at length 104.4.
    const double r10 = std::hypot(100, 10), r30 = std::hypot(100, 30);
    const Case cases[] = {
        {"Shift-drag near 0 degrees", {drag({100, 10}, platform::kShiftKeyFlag)}, {r10, 0}},
        {"Shift-drag near 15 degrees",
         {drag({100, 30}, platform::kShiftKeyFlag)},
         {r30 * std::cos(M_PI / 12), r30 * std::sin(M_PI / 12)}},
        {"releasing Shift without moving leaves the end",
         {drag({100, 10}, platform::kShiftKeyFlag), flags(0)},
         {r10, 0}},
        {"pressing Shift constrains the last point at once",
         {drag({100, 10}), flags(platform::kShiftKeyFlag)},
         {r10, 0}},
    };
    for (const Case& test : cases) {
        graphic = platform::make<VLDBezier>();
        std::vector<Step> steps = test.steps;
        // The release is at the start point, far from the expected end, so the check below also
        // fails if a release moves the end.
        steps.push_back(up({0, 0}));
        steps.push_back(key("\r"));
        EXPECT_TRUE(create({0, 0}, steps)) << test.name;
        EXPECT_EQ(pointText(endPoint(*graphic->bezPath())), pointText(test.end)) << test.name;
    }
}

TEST_F(PathCreationTest, LeavingTheViewEndsTheCreation) {
    // A press outside the view's bounds ends it without a point; the release stays queued.
    EXPECT_TRUE(create({10, 10}, {up({10, 10}), down({500, 500}), up({500, 500})}, shown.get()));
    EXPECT_EQ(elements(), "M 10,10 C 10,10 10,10 10,10");
    EXPECT_EQ(source.queuedEventCount(), 1u);

    // The mouse moving out of what shows ends it, but not after a segment key.
    graphic = platform::make<VLDBezier>();
    source.discardEvents(platform::kAnyEventMask);
    EXPECT_TRUE(create({10, 10}, {up({10, 10}), {EventType::mouseMoved, {300, 10}}}, shown.get()));
    EXPECT_EQ(elements(), "M 10,10 C 10,10 10,10 10,10");

    graphic = platform::make<VLDBezier>();
    EXPECT_TRUE(
        create({10, 10},
               {drag({50, 10}), key("\t"), {EventType::mouseMoved, {300, 10}}, drag({80, 10}), up({80, 10})},
               shown.get()));
    // The controls are the thirds from x = 10 to x = 50: 10 + 40 / 3 = 23.333333 and 10 + 80 / 3 =
    // 36.666667. The drag on to 80 leaves no vertex.
    EXPECT_EQ(elements(), "M 10,10 C 23.333333,10 36.666667,10 50,10");
}

TEST_F(PathCreationTest, ALostWindowEndsTheCreationAsReturnWould) {
    source.cancel();
    // Without any step just the start move exists, so the graphic is not kept, the same outcome as
    // Return during the first drag.
    EXPECT_FALSE(create({0, 0}, {}));
    EXPECT_EQ(elements(), "M 0,0");
}

TEST_F(PathCreationTest, PenPressureSetsTheLineWidthThroughTheTablet) {
    doc.hasTablet = true;
    const double before = graphic->graphicStyle()->lineWidth();
    // Full pressure (a mouse) leaves the width; a partial press takes the tablet's; "l" resets the tablet.
    create({0, 0}, {{EventType::leftMouseDragged, {10, 0}, 1, {}, 0, 1.0}, key("l"), key("\r")});
    EXPECT_EQ(graphic->graphicStyle()->lineWidth(), before);
    EXPECT_EQ(doc.tablet.resets, 1);

    graphic = platform::make<VLDBezier>();
    create({0, 0}, {{EventType::leftMouseDragged, {10, 0}, 1, {}, 0, 0.25}, up({10, 0}), key("\r")});
    EXPECT_DOUBLE_EQ(graphic->graphicStyle()->lineWidth(), 2.5);
}

TEST_F(PathCreationTest, PointsSnapAndTheTapeFollows) {
    // A grid of 10 moves (1, 2) to (0, 0) and (28, 61) to (30, 60).
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    EXPECT_TRUE(create({1, 2}, {up({1, 2}), down({28, 61}), up({28, 61}), key("\r")}));
    EXPECT_EQ(elements(), "M 0,0 C 0,0 0,0 0,0 C 10,20 20,40 30,60");
    ASSERT_FALSE(doc.tape.points.empty());
    EXPECT_EQ(pointText(doc.tape.points.back()), "30,60");
}

TEST(VLDBezierBuilding, AddPointBezTurnsATrailingLineIntoACubicAndALine) {
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(pathFromText("M 0,0 L 100,0"));
    graphic->addPointBez();
    // The controls lie a tenth of the length from each end, at 10 and 90, and not at the thirds;
    // the new line has zero length and starts where the cubic ends.
    EXPECT_EQ(elementText(*graphic->bezPath()), "M 0,0 C 10,0 90,0 100,0 L 100,0");

    // A trailing curve, or a path of one element, stays as it is.
    graphic->setBezPath(pathFromText("M 0,0 C 1,1 2,2 3,3"));
    graphic->addPointBez();
    EXPECT_EQ(elementText(*graphic->bezPath()), "M 0,0 C 1,1 2,2 3,3");
    graphic->setBezPath(pathFromText("M 5,5"));
    graphic->addPointBez();
    graphic->removeLastPoint();
    EXPECT_EQ(elementText(*graphic->bezPath()), "M 5,5");
}

TEST(VLDBezierBuilding, DistinctPointsCompareVerticesAtTheHalfHandle) {
    FakeDocument doc; // half handle width 2
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setGraphicDocument(&doc);
    // Element 0 is the move, 1 the line, 2 the curve, 3 the close and 4 the move that closing
    // appends; an index outside 0 to 4 makes the pair count as distinct.
    graphic->setBezPath(pathFromText("M 0,0 L 1,0 C 5,5 6,6 10,0 Z"));
    struct Case {
        std::int64_t i, j;
        bool distinct;
    };
    const Case cases[] = {
        {0, 1, false}, // 1 apart
        {1, 2, true},  // 10 apart
        {0, 2, false}, // a move at i: element j - 1, 1 from it, stands in for j
        {1, 3, true},  // a close
        {-1, 0, true}, // outside
        {0, 9, true},  // outside
        {2, 4, true},  // the trailing move stands in by the close before it
        {4, 1, false}, // a move at i: element j - 1 (the move at 0) stands in for j
    };
    for (const Case& test : cases)
        EXPECT_EQ(graphic->pointAtIndexDistinctFromPointAtIndex(test.i, test.j), test.distinct)
            << test.i << " " << test.j;
}
