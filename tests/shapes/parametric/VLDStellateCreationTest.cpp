// Creation of the star family with the mouse, driven by scripted events: the drag, Shift's 15-degree
// steps, typed side counts, pen pressure and the size below which the view drops the shape.

#include "shapes/parametric/StellateTestSupport.h"
#include "shapes/PathCreationScript.h"

#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/parametric/VLDStar.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Ref;

namespace {

// Plays scripted drags, key presses and releases through create() and reads the finished shape
// back from graphic. create() tells whether the shape was kept. Loops put a new shape into graphic
// before each case, while the document, its tablet and the palette's side count of 5 carry over
// from case to case.
class StellateCreationTest : public PathCreationScript {
protected:
    StellateCreationTest() {
        graphic = platform::make<VLDEquilateralPolygon>();
        doc.hasTablet = true;
    }
    // Looks at whatever graphic holds at the call, so a reference from it must not be kept across
    // a replacement; the reference cast throws if the graphic is of another kind.
    VLDStellate& shape() { return dynamic_cast<VLDStellate&>(*graphic); }
    PaletteSides palette{5};
};

TEST_F(StellateCreationTest, TypedCharactersDuringTheDragSetTheNumberOfSides) {
    struct Case {
        const char* name;
        std::vector<Step> typed;
        std::int64_t sides;
        int resets;
    };
    // Digits pair up: 1 then 2 gives 12, and a third digit begins anew, so 1, 2, 5 ends at 5. A
    // lone 0 or 1 leaves the starting 5. Command with 5 gives 35 and Control with 0 gives 40. The
    // reset key keeps the pending 2, giving 24, while another key drops it, giving 4.
    const Case cases[] = {
        {"1 then 2", {key("1"), key("2")}, 12, 0},
        {"7", {key("7")}, 7, 0},
        {"Command 5", {key("5", platform::kCommandKeyFlag)}, 35, 0},
        {"Control 0", {key("0", platform::kControlKeyFlag)}, 40, 0},
        {"0 alone", {key("0")}, 5, 0},
        {"1 alone", {key("1")}, 5, 0},
        {"2, reset key, 4", {key("2"), key("l"), key("4")}, 24, 1},
        {"2, another key, 4", {key("2"), key("x"), key("4")}, 4, 0},
        {"1, 2, 5", {key("1"), key("2"), key("5")}, 5, 0},
    };
    for (const Case& c : cases) {
        graphic = platform::make<VLDEquilateralPolygon>();
        // The document outlives the case, so without this the one reset counted in the reset key
        // row would fail the rows after it.
        doc.tablet.resets = 0;
        // The keys go between the drag and the release, so they arrive while the shape is still
        // being made.
        std::vector<Step> steps = {drag({80, 50})};
        steps.insert(steps.end(), c.typed.begin(), c.typed.end());
        steps.push_back(up({80, 50}));
        EXPECT_TRUE(create({50, 50}, steps)) << c.name;
        EXPECT_EQ(shape().sidesStellate(), c.sides) << c.name;
        EXPECT_EQ(doc.tablet.resets, c.resets) << c.name;
        EXPECT_EQ(outlineVertices(shape()).size(), static_cast<std::size_t>(c.sides)) << c.name;
    }
}

TEST_F(StellateCreationTest, TheDragSetsRadiusAndAngleFromTheCentreShiftInFifteenDegreeSteps) {
    const Point at20 = Point{50, 50} + scaled(30, unit(20 * kPi / 180));
    struct Case {
        const char* name;
        std::vector<Step> steps;
        double degrees;
    };
    // Shift takes 20 degrees to the nearest multiple of 15. In the last row no drag follows the
    // key, yet the angle must still change.
    const Case cases[] = {
        {"plain", {drag(at20), up(at20)}, 20},
        {"Shift", {drag(at20, platform::kShiftKeyFlag), up(at20)}, 15},
        {"Shift pressed after", {drag(at20), flags(platform::kShiftKeyFlag), up(at20)}, 15},
    };
    for (const Case& c : cases) {
        graphic = platform::make<VLDEquilateralPolygon>();
        ASSERT_TRUE(create({50, 50}, c.steps)) << c.name;
        EXPECT_TRUE(pointsNear(shape().centerStellate(), {50, 50})) << c.name;
        EXPECT_NEAR(shape().radiusStellate(), 30, 1e-9) << c.name;
        EXPECT_NEAR(shape().startAngleStellate() * 180 / kPi, c.degrees, 1e-9) << c.name;
        // The inside radius is set to half the outer even for a polygon.
        EXPECT_NEAR(shape().insideRadiusStellate(), 15, 1e-9) << c.name;
        EXPECT_EQ(shape().sidesStellate(), 5) << c.name;
    }
}

TEST_F(StellateCreationTest, PenPressureSetsTheLineWidthAndAShortDragIsDropped) {
    Step pressed = drag({80, 50});
    pressed.pressure = 0.5;
    ASSERT_TRUE(create({50, 50}, {pressed, up({80, 50})}));
    EXPECT_DOUBLE_EQ(graphic->graphicStyle()->lineWidth(), 5);
    // Four half handles are 8 here.
    struct Case {
        double reach;
        bool kept;
    };
    // The limit lies between 7.9 and 8.5; a reach of 0 is a click without movement.
    for (const Case& c : {Case{0, false}, Case{7.9, false}, Case{8.5, true}}) {
        graphic = platform::make<VLDEquilateralPolygon>();
        const Point end{50 + c.reach, 50};
        EXPECT_EQ(create({50, 50}, {drag(end), up(end)}), c.kept) << c.reach;
    }
}

TEST_F(StellateCreationTest, TheGridSnapsTheCentreAndStarsStartFromThePalettesCountAtLeastFour) {
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    graphic = platform::make<VLDStar>();
    // Needs a name so that it lives to the end of the test; while it does, its 3 replaces the
    // fixture's 5.
    const PaletteSides three(3);
    // Both ends snap to the grid of 10: (52, 48) goes to (50, 50) and (81, 49) to (80, 50), which
    // makes the radius exactly 30.
    ASSERT_TRUE(create({52, 48}, {drag({81, 49}), up({81, 49})}));
    EXPECT_TRUE(pointsNear(shape().centerStellate(), {50, 50}));
    EXPECT_NEAR(shape().radiusStellate(), 30, 1e-9);
    EXPECT_EQ(shape().sidesStellate(), 4);
    EXPECT_EQ(outlineVertices(shape()).size(), 8u);
}

} // namespace
