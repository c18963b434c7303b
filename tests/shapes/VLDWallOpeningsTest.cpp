// Free walls and openings: the faces each opening sets into the wall, the door's leaf and swing on
// either side and what a flip does to it, short walls, and the free wall's thickness change and drags.

#include "shapes/VLDWallOpenings.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicFakes.h"
#include "model/VLDGroup.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDBezWall.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

using WallOpeningsSettings = VLDWallSpec::Settings;

// Builds a straight wall from a to b with its four end corners set to open, so the strokes
// expected below are two separate faces with no line across the ends. With the default thickness
// of 10, a wall along y = 0 has its faces at y = -5 and y = 5. The settings are read, changed and
// set back as a whole, which keeps the fields not named here at the values the wall was made with.
template <typename Wall> Ref<Wall> makeOpeningWall(Point a, Point b, double thickness = 10) {
    const Ref<Wall> w = platform::make<Wall>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo(a);
    centre->lineTo(b);
    w->setBezPath(centre);
    WallOpeningsSettings s = w->wallSpec()->settings();
    s.wallThickness = thickness;
    s.startLeftWallCornerShape = s.endLeftWallCornerShape = s.endRightWallCornerShape =
        s.startRightWallCornerShape = kWallCornerOpen;
    w->wallSpec()->setSettings(s);
    w->invalidateBounds();
    return w;
}

// Edits the settings of a wall that already exists. The new values go into the spec object, so the
// wall itself is told with didChange before a test reads its paths again. The parameter is a plain
// function pointer: a lambda passed here cannot capture anything.
void changeOpeningSpec(VLDWallPath& w, void (*change)(WallOpeningsSettings&)) {
    WallOpeningsSettings s = w.wallSpec()->settings();
    change(s);
    w.wallSpec()->setSettings(s);
    w.didChange();
}

// The default tolerance suits expected points written with two decimals: (62.43, -47.43) stands
// for (62.4264, -47.4264), about 0.005 away and so within 0.01.
bool openingNear(Point a, Point b, double tolerance = 1e-2) {
    return distanceBetweenPoints(a, b) < tolerance;
}

// Every point of the path's elements, in order (a curve's controls and end).
std::vector<Point> openingPathPoints(const BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        switch (path.elementAt(i, p)) {
        case platform::PathElement::curveTo:
            points.insert(points.end(), {p[0], p[1], p[2]});
            break;
        // A close adds no point of its own; the default below takes moves and lines, which carry a
        // single point.
        case platform::PathElement::closePath:
            break;
        default:
            points.push_back(p[0]);
        }
    }
    return points;
}

// Looks at the stored element points, control points included, and not at the line between them. A
// point halfway along a straight face is therefore not found, which lets a test ask whether a
// corner was really set there.
bool openingPasses(const BezierPath& path, Point p) {
    for (const Point q : openingPathPoints(path))
        if (openingNear(q, p))
            return true;
    return false;
}

// The end points of the curves that follow the move to start, up to the next move.
struct SwingArc {
    Point from;
    Point to;
    std::vector<Point> ends;
};

// Finds a subpath by where it begins, since a door's path holds the wall faces and the leaf as
// well as the swing. Without a move near start, ends stays empty, so callers assert on that before
// they read to, which would still be the default point.
SwingArc swingArcFrom(const BezierPath& path, Point start) {
    SwingArc arc;
    bool in = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const platform::PathElement kind = path.elementAt(i, p);
        if (kind == platform::PathElement::moveTo) {
            // A second move after the matching one ends the arc; before a match, each move is
            // tested as a possible start.
            if (in)
                break;
            in = openingNear(p[0], start);
            arc.from = p[0];
            continue;
        }
        if (in && kind == platform::PathElement::lineTo && openingNear(p[0], arc.from))
            continue; // the arc's zero-length lead-in
        if (in && kind == platform::PathElement::curveTo) {
            // Just the curve's end is kept: it lies on the circle, while the two control points
            // lie off it and would fail a check of the distance to the hinge.
            arc.ends.push_back(p[2]);
            arc.to = p[2];
        } else if (in) {
            break;
        }
    }
    return arc;
}

// Compares whole strokes. On a wall of 100 the jambs stand at 20 and 80; the window's faces step
// in from 5 to 2.5 off the centre line between them. The bay's faces run at -12.5 and -2.5, still
// 10 apart, from 32 to 68. The vertical wall gives the window's outline turned by a quarter: (20,
// -5) becomes (5, 20).
TEST(WallOpenings, WindowsSetTheirFacesBetweenTheJambs) {
    struct Case {
        const char* name;
        Ref<VLDWallLine> wall;
        const char* stroke;
    };
    // Made ahead of the table because its spec has to be changed first. An approach of 0.5 takes
    // 50 from each end of 100, which leaves nothing for the opening between.
    const Ref<VLDWallLine> tooShort = makeOpeningWall<VLDFreeWindow>({0, 0}, {100, 0});
    changeOpeningSpec(*tooShort, [](WallOpeningsSettings& s) { s.windowApproachFraction = 0.5; });
    const Case cases[] = {
        {"window", makeOpeningWall<VLDFreeWindow>({0, 0}, {100, 0}),
         "M 0,-5 L 20,-5 L 20,-2.5 L 80,-2.5 L 80,-5 L 100,-5 M 100,5 L 80,5 L 80,2.5 L 20,2.5 L 20,5 L 0,5"},
        {"bay window", makeOpeningWall<VLDFreeBayWindow>({0, 0}, {100, 0}),
         "M 0,-5 L 20,-5 L 32,-12.5 L 68,-12.5 L 80,-5 L 100,-5 M 100,5 L 80,5 L 68,-2.5 L 32,-2.5 L 20,5 L "
         "0,5"},
        {"window on a vertical wall", makeOpeningWall<VLDWindow>({0, 0}, {0, 100}),
         "M 5,0 L 5,20 L 2.5,20 L 2.5,80 L 5,80 L 5,100 M -5,100 L -5,80 L -2.5,80 L -2.5,20 L -5,20 L -5,0"},
        // No room for an opening: the plain wall.
        {"wall shorter than its jambs", makeOpeningWall<VLDFreeBayWindow>({0, 0}, {12, 0}),
         "M 0,-5 L 12,-5 M 12,5 L 0,5"},
        {"approach of half the wall", tooShort, "M 0,-5 L 100,-5 M 100,5 L 0,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(elementText(*c.wall->bezPathForDrawing()), c.stroke);
        // The fill follows the same faces, closed.
        const std::vector<Point> stroke = openingPathPoints(*c.wall->bezPathForDrawing());
        // The check runs from stroke to fill, so the fill may have further points, but no corner
        // of a face may be missing from it.
        for (const Point p : stroke)
            EXPECT_TRUE(openingPasses(*c.wall->wallFillPath(), p)) << pointText(p);
    }
    // The same measures as in the strokes above: 80 - 20 = 60 between the jambs, and 68 - 32 = 36
    // for the flat part of the bay.
    EXPECT_DOUBLE_EQ(makeOpeningWall<VLDFreeWindow>({0, 0}, {100, 0})->acrossLengthWithFullLength(100, 5),
                     60);
    EXPECT_DOUBLE_EQ(makeOpeningWall<VLDFreeBayWindow>({0, 0}, {100, 0})->bayLengthWithAcrossLength(60, 5),
                     36);
}

// Both doors get the same wall and differ in doorHingeRight alone. The leaf is as long as the
// opening, 60, and stands at 45° to the wall, on the side of negative y for the left hinge and of
// positive y for the right one.
TEST(WallOpenings, ADoorDrawsItsLeafAndSwingOnTheHingeSide) {
    const Ref<VLDFreeDoor> left = makeOpeningWall<VLDFreeDoor>({0, 0}, {100, 0});
    const Ref<VLDFreeDoor> right = makeOpeningWall<VLDFreeDoor>({0, 0}, {100, 0});
    changeOpeningSpec(*right, [](WallOpeningsSettings& s) { s.doorHingeRight = true; });
    const Ref<BezierPath> l = left->bezPathForDrawing();
    const Ref<BezierPath> r = right->bezPathForDrawing();
    // The same spec values draw different symbols.
    EXPECT_NE(elementText(*l), elementText(*r));

    // Hinged on the left: the leaf from the openingNear left jamb at 45° out of the wall, its thickness 5,
    // and a swing of 90° about the hinge from (20, −65) to the far left jamb.
    EXPECT_TRUE(openingPasses(*l, {62.43, -47.43}));
    // The leaf's other corner at the hinge: 5 along the perpendicular from (20, -5), so (20 +
    // 3.54, -5 + 3.54) = (23.54, -1.46).
    EXPECT_TRUE(openingPasses(*l, {23.54, -1.46}));
    const SwingArc leftArc = swingArcFrom(*l, {20, -65});
    ASSERT_FALSE(leftArc.ends.empty()) << elementText(*l);
    EXPECT_TRUE(openingNear(leftArc.to, {80, -5}));
    for (const Point p : leftArc.ends) {
        // The curve ends must keep the leaf's length from the hinge, which makes the swing a
        // circle about it, and the next check holds them on the outer side of the wall's face.
        EXPECT_NEAR(distanceBetweenPoints(p, {20, -5}), 60, 1e-6);
        EXPECT_LE(p.y, -5 + 1e-9);
    }

    // Hinged on the right: the swing covers only the door angle, from the leaf's tip to the far right jamb.
    const Point tip{20 + 60 * std::cos(M_PI / 4), 5 + 60 * std::sin(M_PI / 4)};
    // The search starts at the leaf's tip, (62.43, 47.43), so an arc that began elsewhere would
    // give no ends and stop the test at the assertion.
    const SwingArc rightArc = swingArcFrom(*r, tip);
    ASSERT_FALSE(rightArc.ends.empty()) << elementText(*r);
    EXPECT_TRUE(openingNear(rightArc.to, {80, 5}));
    for (const Point p : rightArc.ends) {
        EXPECT_NEAR(distanceBetweenPoints(p, {20, 5}), 60, 1e-6);
        EXPECT_GE(p.y, 5 - 1e-9);
        EXPECT_LE(p.y, tip.y + 1e-9);
    }
    // (20, 65) is where a full 90° swing about (20, 5) would begin; the path must not reach it.
    EXPECT_FALSE(openingPasses(*r, {20, 65}));

    // The fill leaves the gap between the jambs empty and adds the leaf on its side.
    for (const auto& [door, leafTip] : {std::pair{left, Point{62.43, -47.43}}, std::pair{right, tip}}) {
        const Ref<BezierPath> fill = door->wallFillPath();
        EXPECT_TRUE(openingPasses(*fill, leafTip));
        // The middle of the opening is outside the fill, while (10, 0) and (90, 0) lie in the two
        // pieces of wall left beside the jambs at 20 and 80.
        EXPECT_FALSE(fill->containsPoint({50, 0}));
        EXPECT_TRUE(fill->containsPoint({10, 0}));
        EXPECT_TRUE(fill->containsPoint({90, 0}));
    }
}

// A door answers flips 0, 1 and 4 by toggling doorHingeRight and leaves its centre line as it is;
// flip 5 changes nothing. The stroke and the fill must follow the hinge, so each is compared with
// its text from before the flip.
TEST(WallOpenings, FlippingADoorMovesOnlyItsHinge) {
    struct Case {
        std::int32_t flipSpec;
        bool toggles;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.flipSpec);
        const Ref<VLDFreeDoor> door = makeOpeningWall<VLDFreeDoor>({0, 0}, {100, 0});
        const std::string centre = elementText(*door->bezPath());
        const std::string before = elementText(*door->bezPathForDrawing());
        const std::string fillBefore = elementText(*door->wallFillPath());
        // The flip works in place and returns the same object, so references a caller holds to the
        // door stay good.
        EXPECT_EQ(door->flipWithFlipSpec(c.flipSpec).get(), door.get());
        EXPECT_EQ(door->wallSpec()->settings().doorHingeRight, c.toggles);
        EXPECT_EQ(elementText(*door->bezPath()), centre);
        EXPECT_EQ(elementText(*door->bezPathForDrawing()) != before, c.toggles);
        EXPECT_EQ(elementText(*door->wallFillPath()) != fillBefore, c.toggles);
        // The view undoes a flip with the same flip: the door is as it was.
        door->flipWithFlipSpec(c.flipSpec);
        EXPECT_FALSE(door->wallSpec()->settings().doorHingeRight);
        EXPECT_EQ(elementText(*door->bezPathForDrawing()), before);
        EXPECT_EQ(elementText(*door->wallFillPath()), fillBefore);
    }
}

// A bay stands out on one side of the window's centre line, so the outline's centre is off the line: a
// mirror about it moved the window, and the view's undo (the same mirror) moved it further.
TEST(WallOpenings, AMirroredBayWindowOrCurvedWallMirroredAgainIsAsItWasAloneOrInAGroup) {
    // The bay is the lopsided case: its outline reaches further on one side of y = 200 than on the
    // other. The curved wall adds a centre line whose extent is not that of its end points alone.
    const Ref<VLDFreeBayWindow> bay = makeOpeningWall<VLDFreeBayWindow>({200, 200}, {320, 200});
    const Ref<VLDBezWall> curved = platform::make<VLDBezWall>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({200, 200});
    centre->curveTo({320, 300}, {240, 233}, {280, 267});
    centre->curveTo({150, 330}, {263, 310}, {207, 320});
    curved->setBezPath(centre);
    curved->invalidateBounds();
    // A group mirrors its members by transform, about the centre of their centre lines.
    for (const Ref<VLDWallLine>& wall : std::vector<Ref<VLDWallLine>>{bay, curved}) {
        const Ref<VLDGroup> holder = platform::make<VLDGroup>();
        // The group gets a copy, so flipping it leaves the wall that is flipped on its own
        // untouched.
        holder->groupAddGraphic(wall->copy());
        for (const Ref<VLDGraphic>& flipped : std::vector<Ref<VLDGraphic>>{wall, holder}) {
            // For the group, this refers to the member it holds, so the comparison relies on the
            // flip changing that member in place and not putting another object in the group.
            const VLDGraphic& shown = flipped.get() == wall.get() ? *wall : *holder->groupArray().front();
            for (const std::int32_t flipSpec : {0, 1}) {
                SCOPED_TRACE(std::string(flipped->className()) + " of " + std::string(wall->className()) +
                             " flip " + std::to_string(flipSpec));
                const std::string before = elementText(*shown.bezPathForDrawing());
                EXPECT_EQ(flipped->flipWithFlipSpec(flipSpec).get(), flipped.get());
                // Dropping the bounds between the flips makes the second mirror work from the
                // flipped shape and not from an extent remembered from before.
                flipped->invalidateBounds();
                flipped->flipWithFlipSpec(flipSpec);
                flipped->invalidateBounds();
                EXPECT_EQ(elementText(*shown.bezPathForDrawing()), before);
            }
        }
    }
}

// Unlike the mirrors, flip 2 changes the centre line itself and leaves the hinge alone. The ends
// must share one x and stay 100 apart; the absolute value leaves open which end comes out on top.
TEST(WallOpenings, QuarterTurnsTurnTheDoorAndItStaysADoor) {
    const Ref<VLDFreeDoor> door = makeOpeningWall<VLDFreeDoor>({0, 0}, {100, 0});
    const Ref<VLDGraphic> turned = door->flipWithFlipSpec(2);
    EXPECT_EQ(turned.get(), door.get());
    EXPECT_FALSE(door->wallSpec()->settings().doorHingeRight);
    const Ref<BezierPath> centre = door->bezPath();
    Point a[3];
    Point b[3];
    centre->elementAt(0, a);
    centre->elementAt(1, b);
    EXPECT_NEAR(a[0].x, b[0].x, 1e-9) << "a quarter turn stands the door upright: " << elementText(*centre);
    EXPECT_NEAR(std::abs(a[0].y - b[0].y), 100, 1e-9);
}

// Three inputs that cannot hold a leaf each have their own result: a wall of length 0.5 becomes a
// small square reaching 1 to each side of its start, one of 12 becomes the plain wall, and one
// with a NaN coordinate gives empty paths.
TEST(WallOpenings, ShortAndBrokenDoorsDrawSafely) {
    const Ref<VLDFreeDoor> tiny = makeOpeningWall<VLDFreeDoor>({0, 0}, {0.5, 0});
    EXPECT_EQ(elementText(*tiny->bezPathForDrawing()), "M -1,-1 L 1,-1 L 1,1 L -1,1 Z M -1,-1");
    // Too short for its leaf: the plain wall, stroke and fill.
    const Ref<VLDFreeDoor> shortDoor = makeOpeningWall<VLDFreeDoor>({0, 0}, {12, 0});
    EXPECT_EQ(elementText(*shortDoor->bezPathForDrawing()), "M 0,-5 L 12,-5 M 12,5 L 0,5");
    EXPECT_TRUE(shortDoor->wallFillPath()->containsPoint({6, 0}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Ref<VLDFreeDoor> broken = makeOpeningWall<VLDFreeDoor>({0, 0}, {nan, 0});
    EXPECT_TRUE(broken->bezPathForDrawing()->isEmpty());
    EXPECT_TRUE(broken->wallFillPath()->isEmpty());
}

// The four free kinds share the constraint 9832 and the other three have 9836. The names are the
// keys objects are created by, so renaming a class must not change its string here.
TEST(WallOpenings, TheKindsAreMadeByTheirStoredNamesWithTheirConstraints) {
    struct Case {
        const char* name;
        const char* menuName;
        int constraint;
    };
    const Case cases[] = {{"VLDWallFreePath", "Free Wall", 9832},
                          {"VLDFreeWindow", "Free Window", 9832},
                          {"VLDWindow", "Window", 9836},
                          {"VLDFreeBayWindow", "Free Bay Window", 9832},
                          {"VLDBayWindow", "Bay Window", 9836},
                          {"VLDFreeDoor", "Free Door", 9832},
                          {"VLDDoor", "Door", 9836}};
    // Has to come before the loop: objects are made by looking their class name up in the
    // registry.
    registerShapeGraphicClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<platform::Object> made = VLDArchiveClassRegistry::newObjectOfGraphicClass(c.name);
        auto* g = dynamic_cast<VLDGraphic*>(made.get());
        ASSERT_TRUE(g);
        EXPECT_EQ(g->className(), c.name);
        EXPECT_EQ(g->graphicTypeNameForMenu(), c.menuName);
        const auto* wall = dynamic_cast<VLDWallLine*>(g);
        ASSERT_TRUE(wall);
        EXPECT_EQ(wall->pathConstraint(), c.constraint);
        // The copy is checked too, since a kind that inherited its parent's copy would turn into
        // the parent's class.
        EXPECT_EQ(g->copy()->className(), c.name);
    }
}

// Free walls in a document whose mate search walks the document's graphics, at a half handle width of 5.
class FreeWallTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.controller.halfHandleWidth = 5;
        doc.controller.hitDistance = 3;
    }
    FakeSelectableGraphicsScope selectableGraphics;

    // Needs at least two points: the first two make the wall, then the path is replaced by one
    // through the whole list. Adding the wall to doc.graphics is what lets walls() and a mate
    // search over the document find it.
    Ref<VLDWallFreePath> freeWall(const std::vector<Point>& points) {
        const Ref<VLDWallFreePath> w = makeOpeningWall<VLDWallFreePath>(points[0], points[1]);
        const Ref<BezierPath> centre = BezierPath::path();
        centre->moveTo(points[0]);
        for (std::size_t i = 1; i < points.size(); ++i)
            centre->lineTo(points[i]);
        w->setBezPath(centre);
        w->setGraphicDocument(&doc);
        doc.graphics.push_back(w);
        w->invalidateBounds();
        return w;
    }

    // Walks doc.graphics in order and keeps the graphics that are wall paths. It takes a snapshot,
    // so a wall added later is not in a list fetched earlier.
    std::vector<Ref<VLDWallPath>> walls() const {
        std::vector<Ref<VLDWallPath>> out;
        for (const Ref<VLDGraphic>& g : doc.graphics)
            if (auto* w = dynamic_cast<VLDWallPath*>(g.get()))
                out.push_back(Ref<VLDWallPath>::retaining(w));
        return out;
    }

    FakeDocument doc;
};

// Starting from 10, a change of 0.04 is ignored and one of 0.06 is taken over. The two walls meet
// at (100, 0), so the neighbour b has to end at the same thickness as a in both cases.
TEST_F(FreeWallTest, SmallThicknessChangesAreDroppedAndOthersSpread) {
    struct Case {
        double thickness;
        double expected;
    };
    for (const Case c : {Case{10.04, 10}, Case{10.06, 10.06}}) {
        SCOPED_TRACE(c.thickness);
        // Without this, the second case would find the first case's walls still lying at the same
        // points and could mate with them.
        doc.graphics.clear();
        const Ref<VLDWallFreePath> a = freeWall({{0, 0}, {100, 0}});
        const Ref<VLDWallFreePath> b = freeWall({{100, 0}, {160, 80}});
        std::vector<VLDWallPath*> handled;
        a->setAndCheckWallThickness(c.thickness, handled, walls());
        EXPECT_DOUBLE_EQ(a->wallThickness(), c.expected);
        EXPECT_DOUBLE_EQ(b->wallThickness(), c.expected);
    }
}

// The ends are 1 apart, less than either distance set in SetUp, and there is no other wall to mate
// with. The change must still finish, mark both ends as mated and apply the thickness once.
TEST_F(FreeWallTest, AClosedFreeWallMatesWithItselfOnAThicknessChange) {
    // A free wall is one segment: a wall from a point back to within the match distance of it.
    const Ref<VLDWallFreePath> w = freeWall({{0, 0}, {1, 0}});
    std::vector<VLDWallPath*> handled;
    w->setAndCheckWallThickness(12, handled, walls());
    EXPECT_TRUE(w->wallSpec()->settings().startMated);
    EXPECT_TRUE(w->wallSpec()->settings().endMated);
    EXPECT_DOUBLE_EQ(w->wallThickness(), 12);
}

// The point passed to a move is an offset and not a target: (100, 0) moved by (30, 40) gives (130,
// 40), with no pull towards a fixed angle.
TEST_F(FreeWallTest, VerticesMoveFreelyAndADragFreesOnlyTheDraggedEnd) {
    const Ref<VLDWallFreePath> w = freeWall({{0, 0}, {100, 0}});
    Point v{30, 40};
    w->movePointAtIndex(1, &v, 0);
    EXPECT_EQ(elementText(*w->bezPath()), "M 0,0 L 130,40");

    // The mates are set by hand, without a second wall, so that what the drag clears can be told
    // from what it keeps.
    changeOpeningSpec(*w, [](WallOpeningsSettings& s) {
        s.startMated = s.endMated = true;
        s.startLeftWallCornerShape = s.startRightWallCornerShape = kWallCornerJoinedMiter;
        s.endLeftWallCornerShape = s.endRightWallCornerShape = kWallCornerJoinedMiter;
    });
    Point drag{0, 10};
    w->resizeByMovingKnob(10, &drag, 0); // the vertex knob of the end
    const WallOpeningsSettings& s = w->wallSpec()->settings();
    EXPECT_TRUE(s.startMated);
    EXPECT_EQ(s.startLeftWallCornerShape, kWallCornerJoinedMiter);
    EXPECT_FALSE(s.endMated);
    EXPECT_EQ(s.endLeftWallCornerShape, kWallCornerOpen);
    EXPECT_EQ(s.endRightWallCornerShape, kWallCornerOpen);
    // The drag took the end to (130, 50), so index 1 is the middle of the wall: (130 / 2, 50 / 2)
    // = (65, 25).
    EXPECT_EQ(w->snappingPointAtIndex(1), (Point{65, 25}));
    EXPECT_EQ(w->nSnappingPoints(), 3u);
}

} // namespace
