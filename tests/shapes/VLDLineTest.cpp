/*
 * Checks how a straight line behaves: dragging an end under locks, turning the stroke into filled
 * shapes, dashing, hit testing, creation by mouse, snapping, drawing and SVG output. The helper
 * lineFrom fixes width, cap, colour and arrow; lockWith and setDashes add what a test varies, and
 * the result is read back from the path's two ends, the bounds or a recorded log. Larger tests are
 * tables walked by one loop, with the row's name passed into the expectations so that a failure
 * says which row broke.
 */
#include "shapes/VLDLine.h"
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/CreationWay.h"
#include "shapes/PathCreationScript.h"
#include "shapes/VLDRectangle.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDMouseTrail.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Knob numbers that resizeByMovingKnob takes for the two ends. They are not path indices: endOf
// wants 0 for the start and 1 for the end, so the two numberings must not be mixed.
constexpr std::int64_t kStart = 9;
constexpr std::int64_t kEnd = 10;

// Bits that a row can combine: kCenter | kAngle is 6, and lockWith tests each bit on its own. A
// new entry has to be a power of two.
enum Locks : unsigned { kNone = 0, kLength = 1, kAngle = 2, kCenter = 4 };

// Sets all three locks from the bits, the cleared ones included, so the result does not depend on
// what a new lock starts with.
Ref<const VLDLock> lockWith(unsigned locks) {
    const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->setLengthLock((locks & kLength) != 0);
    lock->setAngleLock((locks & kAngle) != 0);
    lock->setCenterLock((locks & kCenter) != 0);
    return VLDLock::withLock(*lock);
}

// Takes the default line's own style and overrides what the tests measure. The arrow is set
// explicitly because an arrow at an end makes convertToFilledShapes give nothing, and the line
// colour is compared later with the fill of the converted shapes.
Ref<VLDLine> lineFrom(Point start, Point end, double width = 1, unsigned cap = kLineCapButt) {
    const Ref<VLDLine> line = VLDLine::defaultLine(start, end);
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*line->graphicStyle());
    style->setLineWidth(width);
    style->setLineCapStyle(cap);
    style->setDrawsLine(true);
    style->setLineColor(platform::Color::deviceRGB(0.2, 0.4, 0.6));
    line->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    line->setArrow(VLDArrow::sharedDefaultDefault());
    return line;
}

// The phase is a fraction of the whole pattern, not a distance: with lengths 10 and 5, a phase of
// 0.5 starts 7.5 into the pattern.
void setDashes(VLDLine& line, std::vector<double> lengths, double phase) {
    const Ref<VLDMutableDashPattern> dash = platform::make<VLDMutableDashPattern>();
    dash->setDash(true);
    dash->setPatternDash(std::move(lengths));
    dash->setPhaseDash(phase);
    line.setDashPattern(VLDDashPattern::withDashPattern(*dash));
}

Point endOf(const VLDLine& line, int index) {
    return pointAtBezierIndex(*line.bezPath(), index);
}

// Uses a tolerance because locked drags go through lengths and directions, which are rarely exact
// in binary. The checks are EXPECT, so a wrong x still lets y and the remaining rows be reported.
void lineExpectNear(Point actual, Point expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

void expectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << what;
}

// GoogleTest builds a new fixture for each test, so the document starts fresh. Lines get a plain
// pointer to it; as locals of the test body they go away before the fixture does, and a line kept
// longer could outlast its document.
class LineTest : public ::testing::Test {
protected:
    // A line from (0, 0) to (100, 0) in a document that does not snap.
    Ref<VLDLine> horizontal(unsigned locks = kNone) {
        const Ref<VLDLine> line = lineFrom({0, 0}, {100, 0});
        line->setGraphicDocument(&doc);
        line->setVLDLock(lockWith(locks));
        return line;
    }

    FakeDocument doc;
};

} // namespace

// Drags an end and checks both ends plus the vector, which the call may rewrite to the movement
// the locks allowed. In the rows where nothing moves, the vector comes back untouched.
TEST_F(LineTest, EndDragsFollowTheLocks) {
    // Needed by the row with centre and angle locked. The end is dragged to (70, 30), which is
    // (20, 30) from the midpoint (50, 0); that distance, about 36.06, is laid along the line on
    // both sides. It is not a projection, which would give 20.
    const double d = std::hypot(20, 30);
    struct Case {
        const char* name;
        unsigned locks;
        std::uint64_t flags;
        std::int64_t knob;
        Point drag;
        Point start, end;
        Point vectorAfter;
    };
    // With the length locked, the end aims at (0, 50) and is pushed out to distance 100 from the
    // start, (0, 100), so the vector becomes (-100, 100). With centre and length it aims at (50,
    // 80) and lands half the length from the midpoint, at (50, 50), with the start opposite. The
    // Option rows show that the key flips the centre lock: it adds the lock where it is missing
    // and lifts it where it is set.
    const Case cases[] = {
        {"no lock: the end moves", kNone, 0, kEnd, {-100, 50}, {0, 0}, {0, 50}, {-100, 50}},
        {"length: the end swings about the start",
         kLength,
         0,
         kEnd,
         {-100, 50},
         {0, 0},
         {0, 100},
         {-100, 100}},
        {"angle: projection onto the line", kAngle, 0, kEnd, {-100, 50}, {0, 0}, {0, 0}, {-100, 0}},
        {"angle: (60, 40) slides to (60, 0)", kAngle, 0, kEnd, {-40, 40}, {0, 0}, {60, 0}, {-40, 0}},
        {"centre: the start mirrors the end", kCenter, 0, kEnd, {20, 0}, {-20, 0}, {120, 0}, {20, 0}},
        {"centre and angle: about the midpoint along the line",
         kCenter | kAngle,
         0,
         kEnd,
         {-30, 30},
         {50 - d, 0},
         {50 + d, 0},
         {d - 50, 0}},
        {"centre and length: turns about the midpoint",
         kCenter | kLength,
         0,
         kEnd,
         {-50, 80},
         {50, -50},
         {50, 50},
         {-50, 50}},
        {"length and angle: the whole line translates",
         kLength | kAngle,
         0,
         kEnd,
         {10, 20},
         {10, 20},
         {110, 20},
         {10, 20}},
        {"length and angle by the start", kLength | kAngle, 0, kStart, {-5, 7}, {-5, 7}, {95, 7}, {-5, 7}},
        {"all three: nothing moves",
         kLength | kAngle | kCenter,
         0,
         kEnd,
         {30, 30},
         {0, 0},
         {100, 0},
         {30, 30}},
        {"all three, Option releases the centre",
         kLength | kAngle | kCenter,
         platform::kOptionKeyFlag,
         kEnd,
         {10, 20},
         {10, 20},
         {110, 20},
         {10, 20}},
        {"no lock, Option locks the centre",
         kNone,
         platform::kOptionKeyFlag,
         kEnd,
         {20, 0},
         {-20, 0},
         {120, 0},
         {20, 0}},
        {"centre, Option releases it",
         kCenter,
         platform::kOptionKeyFlag,
         kEnd,
         {20, 0},
         {0, 0},
         {120, 0},
         {20, 0}},
        {"a knob that is no end", kLength, 0, 11, {20, 0}, {0, 0}, {100, 0}, {20, 0}},
    };
    for (const Case& c : cases) {
        const Ref<VLDLine> line = horizontal(c.locks);
        // A copy for each row, since the call writes through the pointer and the table is const.
        Point vector = c.drag;
        // In these rows the knob that comes back is the one passed in, even for 11, which names no
        // end.
        EXPECT_EQ(line->resizeByMovingKnob(c.knob, &vector, c.flags), c.knob) << c.name;
        lineExpectNear(endOf(*line, 0), c.start, std::string(c.name) + ": start");
        lineExpectNear(endOf(*line, 1), c.end, std::string(c.name) + ": end");
        lineExpectNear(vector, c.vectorAfter, std::string(c.name) + ": vector");
    }
}

// While the centre is locked, the end's back point is the midpoint (50, 0); once the lock is
// lifted it is the start, (0, 0). The lock is read at the time of the call, so no rebuild is
// needed in between.
TEST_F(LineTest, ACentreLockedLineDragsAboutItsMidpoint) {
    const Ref<VLDLine> line = horizontal(kCenter);
    lineExpectNear(line->backPointAtIndex(1), {50, 0}, "back point");
    lineExpectNear(line->upPointAtIndex(0), {50, 0}, "up point");
    EXPECT_EQ(line->backPointAtIndex(0), Point{});
    line->setVLDLock(lockWith(kNone));
    lineExpectNear(line->backPointAtIndex(1), {0, 0}, "back point without the lock");
}

TEST_F(LineTest, LockMarksSitAboutTheMidpointOfLongEnoughLines) {
    const Ref<VLDLine> line = horizontal(kLength);
    std::array<Point, 4> marks;
    // The marks hold nothing useful until the call succeeds, so the test stops here rather than
    // compare unfilled points.
    ASSERT_TRUE(line->loadLockMarkPoints(&marks));
    // Half handle 2: a square of side 4 about (50, 0).
    const Point expected[] = {{52, 2}, {52, -2}, {48, -2}, {48, 2}};
    for (int i = 0; i < 4; ++i)
        lineExpectNear(marks[i], expected[i], "mark corner " + std::to_string(i));
    // Not longer than six half handles (12): no marks.
    const Ref<VLDLine> short12 = lineFrom({0, 0}, {12, 0});
    short12->setGraphicDocument(&doc);
    EXPECT_FALSE(short12->loadLockMarkPoints(&marks));
}

// A stroke of width 4 reaches 2 to each side. A butt cap stops at the line's ends, while square
// and round caps add 2 there, so 100 becomes 104. Level and plumb lines give upright shapes and a
// slanted one a rotated rectangle. A rise of 0.05 over 100 still counts as level, and the bounds
// stay exactly 4 high.
TEST_F(LineTest, StrokesBecomeShapesShapedByTheCap) {
    struct Case {
        const char* name;
        Point start, end;
        unsigned cap;
        Rect bounds;
        std::string_view shapeClass;
    };
    const double diagonal = 100 / std::sqrt(2.0);
    const Case cases[] = {
        {"butt", {0, 0}, {100, 0}, kLineCapButt, {{0, -2}, {100, 4}}, "VLDRectangle"},
        {"square", {0, 0}, {100, 0}, kLineCapSquare, {{-2, -2}, {104, 4}}, "VLDRectangle"},
        {"round", {0, 0}, {100, 0}, kLineCapRound, {{-2, -2}, {104, 4}}, "VLDRoundedRectangle"},
        {"nearly level, drawn leftwards",
         {100, 0.05},
         {0, 0},
         kLineCapButt,
         {{0, -2}, {100, 4}},
         "VLDRectangle"},
        {"plumb butt", {10, 50}, {10, 0}, kLineCapButt, {{8, 0}, {4, 50}}, "VLDRectangle"},
        {"plumb square", {10, 0}, {10, 50}, kLineCapSquare, {{8, -2}, {4, 54}}, "VLDRectangle"},
        {"diagonal butt",
         {0, 0},
         {diagonal, diagonal},
         kLineCapButt,
         {{-std::sqrt(2.0), -std::sqrt(2.0)}, {diagonal + 2 * std::sqrt(2.0), diagonal + 2 * std::sqrt(2.0)}},
         "VLDRotatedRect"},
    };
    for (const Case& c : cases) {
        const Ref<VLDLine> line = lineFrom(c.start, c.end, 4, c.cap);
        std::vector<Ref<VLDGraphic>> shapes;
        line->convertToFilledShapes(&shapes);
        // Ends the test on a wrong count, because front() on an empty vector is undefined.
        ASSERT_EQ(shapes.size(), 1u) << c.name;
        const VLDGraphic& shape = *shapes.front();
        expectRectNear(shape.hiddenBounds(), c.bounds, c.name);
        EXPECT_EQ(shape.className(), c.shapeClass) << c.name;
        // The shape must not draw a line of its own, or it would come out wider than the stroke it
        // replaces.
        EXPECT_TRUE(shape.graphicStyle()->drawsFill()) << c.name;
        EXPECT_FALSE(shape.graphicStyle()->drawsLine()) << c.name;
        EXPECT_EQ(shape.graphicStyle()->fillColor(), line->graphicStyle()->lineColor()) << c.name;
    }
    // The round cap rounds the ends: the corner of the bounds is outside the shape, the cap's tip inside.
    const Ref<VLDLine> round = lineFrom({0, 0}, {100, 0}, 4, kLineCapRound);
    std::vector<Ref<VLDGraphic>> shapes;
    round->convertToFilledShapes(&shapes);
    ASSERT_EQ(shapes.size(), 1u);
    // (-1.8, -1.8) is about 2.55 from the end (0, 0), beyond the cap's radius of 2, while (-1.8,
    // 0) is 1.8 from it. Bounds cannot tell a round cap from a square one, as the rows above show.
    EXPECT_FALSE(vldPathContainsPoint(*shapes.front()->bezPath(), {-1.8, -1.8}));
    EXPECT_TRUE(vldPathContainsPoint(*shapes.front()->bezPath(), {-1.8, 0}));
}

TEST_F(LineTest, DashesBecomeOnePiecePerDash) {
    struct Case {
        const char* name;
        std::vector<double> lengths;
        double phase;
        std::vector<std::pair<double, double>> pieces;
    };
    // Patterns that cannot be laid out fall back to one solid piece. With lengths of 1e-9 the line
    // would need 32 / 2e-9, or 16 billion, dashes.
    const Case cases[] = {
        {"(10, 5) over 32", {10, 5}, 0, {{0, 10}, {15, 25}, {30, 32}}},
        {"phase half the pattern", {10, 5}, 0.5, {{0, 2.5}, {7.5, 17.5}, {22.5, 32}}},
        {"one dash spans the line", {40, 5}, 0.1, {{0, 32}}},
        {"a total of zero is solid", {0, 0}, 0, {{0, 32}}},
        {"an odd count is solid", {10, 5, 3}, 0, {{0, 32}}},
        {"no lengths is solid", {}, 0, {{0, 32}}},
        {"a huge phase still starts the pattern", {10, 5}, 1e6 + 0.5, {{0, 2.5}, {7.5, 17.5}, {22.5, 32}}},
        {"dashes too many to make are solid", {1e-9, 1e-9}, 0, {{0, 32}}},
    };
    for (const Case& c : cases) {
        // The butt cap keeps the bounds equal to the dash; other caps would reach past its ends.
        const Ref<VLDLine> line = lineFrom({0, 0}, {32, 0}, 2, kLineCapButt);
        setDashes(*line, c.lengths, c.phase);
        std::vector<Ref<VLDGraphic>> shapes;
        line->convertToFilledShapes(&shapes);
        ASSERT_EQ(shapes.size(), c.pieces.size()) << c.name;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Rect bounds = shapes[i]->hiddenBounds();
            EXPECT_NEAR(bounds.origin.x, c.pieces[i].first, 1e-6) << c.name << " piece " << i;
            EXPECT_NEAR(bounds.origin.x + bounds.size.width, c.pieces[i].second, 1e-6)
                << c.name << " piece " << i;
        }
    }
}

TEST_F(LineTest, NothingConvertsWithoutAStrokeOrWithAnArrow) {
    const Ref<VLDLine> arrowed = lineFrom({0, 0}, {50, 0}, 2);
    // The line holds the shared default arrow, so the change is made on a mutable arrow built from
    // it and then set on this line.
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*arrowed->arrow());
    arrow->setArrowAtFrontEnd(true);
    arrowed->setArrow(VLDArrow::withArrow(*arrow));
    std::vector<Ref<VLDGraphic>> shapes;
    arrowed->convertToFilledShapes(&shapes);
    EXPECT_TRUE(shapes.empty());

    const Ref<VLDLine> curved = lineFrom({0, 0}, {50, 0}, 2);
    const Ref<platform::BezierPath> curve = platform::BezierPath::path();
    curve->moveTo({0, 0});
    curve->curveTo({50, 0}, {10, 10}, {40, 10});
    curved->setBezPath(curve);
    curved->convertToFilledShapes(&shapes);
    EXPECT_TRUE(shapes.empty()) << "a path that is not a move and a line";
    Point vector{5, 5};
    // The curve stops end dragging too, even under a lock that would otherwise swing the end: the
    // knob is returned, but the path keeps its elements.
    curved->setVLDLock(lockWith(kLength));
    EXPECT_EQ(curved->resizeByMovingKnob(kEnd, &vector, 0), kEnd);
    EXPECT_EQ(elementText(*curved->bezPath()), "M 0,0 C 10,10 40,10 50,0") << "nothing moves";
}

TEST_F(LineTest, HitsNearTheStrokeOnly) {
    struct Case {
        const char* name;
        Point start, end;
        Point probe;
        bool hit;
    };
    const Case cases[] = {
        {"on a diagonal", {0, 0}, {100, 100}, {50, 51}, true},
        {"beside a diagonal", {0, 0}, {100, 100}, {50, 60}, false},
        {"past the end", {0, 0}, {100, 100}, {106, 106}, false},
        {"anywhere in the grown bounds of a nearly level line", {0, 0}, {100, 1}, {50, 2.4}, true},
        {"outside them", {0, 0}, {100, 1}, {50, 4}, false},
    };
    for (const Case& c : cases) {
        const Ref<VLDLine> line = lineFrom(c.start, c.end, 2);
        EXPECT_EQ(line->graphicHitPoint(c.probe, 2), c.hit) << c.name;
    }
    // A line encloses no area, so even a point lying on it is not contained. Picking has to go
    // through graphicHitPoint.
    EXPECT_FALSE(lineFrom({0, 0}, {10, 10})->containsPoint({5, 5}));
}

TEST(LineSamples, PropertyHolderAndToolSample) {
    const Ref<VLDLine> holder = VLDLine::propertyHolderLine();
    lineExpectNear(endOf(*holder, 0), {0, 15}, "holder start");
    lineExpectNear(endOf(*holder, 1), {40, 0}, "holder end");
    EXPECT_FALSE(holder->graphicStyle()->drawsFill());
    EXPECT_TRUE(holder->graphicStyle()->drawsLine());

    // An empty rect gives the default size. The path keeps half a line width away from each side
    // of a 140 by 75 box, so that the stroke stays within it.
    const Ref<VLDGraphic> sample = VLDLine::defaultGraphicWithBounds({});
    const double inset = sample->graphicStyle()->lineWidth() / 2;
    const Rect bounds = sample->hiddenBounds();
    EXPECT_NEAR(bounds.size.width, 140 - 2 * inset, 1e-9);
    EXPECT_NEAR(bounds.size.height, 75 - 2 * inset, 1e-9);
}

class LineCreationTest : public PathCreationScript {
protected:
    LineCreationTest() { graphic = platform::make<VLDLine>(); }
};

// The press is at (40, 40) and the release at (80, 70). Drawn from the centre, the start is the
// release mirrored about the press: 40 - 40 is 0 and 40 - 30 is 10.
TEST_F(LineCreationTest, ADragDrawsFromOneEndOrFromTheCentre) {
    EXPECT_TRUE(create({40, 40}, {drag({60, 50}), drag({80, 70}), up({80, 70})}));
    EXPECT_EQ(elements(), "M 40,40 L 80,70");
    EXPECT_FALSE(graphic->vldLock()->centerLock());

    // A named object, so it lives until the test ends and covers the second create; a temporary
    // would be destroyed at once.
    const CreationWay centerOut(kCenterOutCreate);
    // A new line, since the first one already has its points.
    graphic = platform::make<VLDLine>();
    EXPECT_TRUE(create({40, 40}, {drag({60, 50}), drag({80, 70}), up({80, 70})}));
    EXPECT_EQ(elements(), "M 0,10 L 80,70") << "mirrored about the press";
    EXPECT_TRUE(graphic->vldLock()->centerLock()) << "a centre-created line keeps its centre locked";
    EXPECT_EQ(graphic->pathConstraint(), kVLDPathConstraintLinear) << "the flag lasts for the creation only";
}

TEST(LineRegistration, TheStoredNamesMakeLinesAndGuides) {
    // This test has no fixture, so it fills the registry itself before looking names up.
    registerShapeGraphicClasses();
    for (std::string_view name : {"VLDLine", "VLDGuideLine", "VLDVerticalGuide", "VLDHorizontalGuide"}) {
        const Ref<platform::Object> made = VLDArchiveClassRegistry::newObjectOfGraphicClass(name);
        const auto* line = dynamic_cast<const VLDLine*>(made.get());
        ASSERT_NE(line, nullptr) << name;
        EXPECT_EQ(line->className(), name);
    }
}

// Indices past the end give a usable point instead of failing: the start for snapping, the origin
// of the bounds for guides. The two lists are numbered differently, as index 1 is the middle for
// snapping but the end for guides.
TEST_F(LineTest, SnappingAndGuidePointsAreTheEndsAndTheMiddle) {
    const Ref<VLDLine> line = lineFrom({10, 20}, {50, 60});
    ASSERT_EQ(line->nSnappingPoints(), 3u);
    lineExpectNear(line->snappingPointAtIndex(0), {10, 20}, "start");
    lineExpectNear(line->snappingPointAtIndex(1), {30, 40}, "middle");
    lineExpectNear(line->snappingPointAtIndex(2), {50, 60}, "end");
    lineExpectNear(line->snappingPointAtIndex(7), {10, 20}, "past the end");
    ASSERT_EQ(line->guidelinePoints(), 2);
    lineExpectNear(line->guideLinePointWithIndex(1), {50, 60}, "guide end");
    lineExpectNear(line->guideLinePointWithIndex(2), line->hiddenBounds().origin, "past the guide points");
    EXPECT_EQ(line->snapFoundWithIndex(0), kSnapKindPathEnd);

    // Starts at a value that is not expected, so a call that writes nothing is noticed. With (50,
    // 60) as reference the farther end is (10, 20), and from there to (10, 60) runs straight along
    // y, giving pi / 2. Measured from the other end it would be pi.
    double angle = -1;
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    EXPECT_EQ(line->loadTangentCheckAngle(&angle, segment.get(), {10, 60}, 0, {50, 60}), 1);
    EXPECT_NEAR(angle, M_PI / 2, 1e-12) << "from the end farther from the reference";
    EXPECT_EQ(line->loadTangentCheckAngle(&angle, segment.get(), {10, 60}, 1, {50, 60}), 0);

    // The probe (49, 59) is next to the end (50, 60), so the segment is centred there, reaches 10
    // both ways along the line's direction u and shifts by the drag (3, 4). Under the angle lock
    // it is not shifted but reaches 15, which equals 10 plus the drag's length of 5.
    Point a, b;
    ASSERT_TRUE(line->extendCheckSegment(&a, &b, {3, 4}, {49, 59}, 10));
    const Point u{std::sqrt(0.5), std::sqrt(0.5)};
    lineExpectNear(a, Point{50, 60} - u * 10 + Point{3, 4}, "extend segment, moved with the drag");
    lineExpectNear(b, Point{50, 60} + u * 10 + Point{3, 4}, "extend segment, moved with the drag");
    line->setVLDLock(lockWith(kAngle));
    ASSERT_TRUE(line->extendCheckSegment(&a, &b, {3, 4}, {49, 59}, 10));
    lineExpectNear(a, Point{50, 60} - u * 15, "extend segment under the angle lock");
    lineExpectNear(b, Point{50, 60} + u * 15, "extend segment under the angle lock");
}

// The strokes run 0 to 10, 15 to 25 and 30 to 32. The logged rects are those of the path pieces,
// without width or caps, hence their height of 0.
TEST_F(LineTest, ADashedLineStrokesEachDashOnItsOwn) {
    const Ref<VLDLine> line = lineFrom({0, 0}, {32, 0}, 2, kLineCapRound);
    setDashes(*line, {10, 5}, 0);
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    line->drawWithRect(*context, platform::makeRect(-10, -10, 60, 20), VLDColorModification());
    std::vector<std::string> strokes;
    for (const std::string& entry : context->log()) {
        // rfind with position 0 can match just at the beginning, so this keeps entries that start
        // with the word.
        if (entry.rfind("stroke", 0) == 0)
            strokes.push_back(entry);
    }
    ASSERT_EQ(strokes.size(), 3u) << "one stroke per dash, each with its own caps";
    EXPECT_NE(strokes[0].find("in {{0, 0}, {10, 0}}"), std::string::npos) << strokes[0];
    EXPECT_NE(strokes[2].find("in {{30, 0}, {2, 0}}"), std::string::npos) << strokes[2];
    EXPECT_EQ(elementText(*line->bezPath()), "M 0,0 L 32,0") << "the line's own path is left whole";
}

// Compares text, not numbers: whole values are written without a decimal point, and fractions and
// the sign are kept.
TEST(LineSvg, ALineIsALineElementBetweenItsEnds) {
    const VLDSVGElementAttributes element = svgShapeElement(*lineFrom({1.5, 2}, {30, -4.25}));
    EXPECT_EQ(element.name, "line");
    EXPECT_EQ(element.valueForAttribute("x1"), "1.5");
    EXPECT_EQ(element.valueForAttribute("y1"), "2");
    EXPECT_EQ(element.valueForAttribute("x2"), "30");
    EXPECT_EQ(element.valueForAttribute("y2"), "-4.25");
}
