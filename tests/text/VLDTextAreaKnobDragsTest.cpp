// Dragging a text area's knobs: box knobs along the turned axes with the opposite knob held and the first
// glyph as the least size, stretch handles with their floor of 5 and Shift's uniform stretch, the rotation
// knob's 15-degree steps, a contained text handing its knobs on, and the double click's answer.

#include "text/VLDTextAreaKnobDrags.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaHandles.h"
#include "text/VLDTextAreaStretch.h"
#include "text/VLDTextAreaTurn.h"

#include "model/GraphicFakes.h"

#include "platform/AttributedString.h"
#include "platform/Event.h"
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace knob_drag_tests {

constexpr double kPiRadians = std::numbers::pi;
// Stands for the first glyph's least size in the table below.
constexpr double kGlyph = std::numeric_limits<double>::quiet_NaN();

class TextKnobDragsTest : public ::testing::Test {
protected:
    // The default box has its centre at (100, 50). The half handle width decides where the stretch
    // and rotation handles lie, so it is set before a text is made.
    TextKnobDragsTest() {
        doc.controller.halfHandleWidth = 4;
        text = makeText(platform::makeRect(0, 0, 200, 100));
    }
    // Each text gets the same word in the same 24-point font and differs only in its box, so least
    // sizes can be compared between cases.
    Ref<VLDTextArea> makeText(const Rect& box) {
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(24));
        const Ref<VLDTextArea> made = platform::make<VLDTextArea>();
        made->setGraphicDocument(&doc);
        made->setVLDContents(
            platform::make<platform::AttributedString>(std::string_view("Wide"), attributes));
        made->setHiddenBounds(box);
        // The box has just changed, so bounds worked out earlier must not be used again.
        made->invalidateBounds();
        return made;
    }
    // The least width is the first glyph with the padding on both sides, while the least height is
    // the glyph's height with no padding added.
    Size leastBox() const {
        Size glyph{};
        double pad = 0;
        VLDTextAreaGlyphMeasures(*text).firstGlyphSize(&glyph, &pad);
        return {glyph.width + 2 * pad, glyph.height};
    }

    // Members are destroyed in reverse order, so the document outlives the text that was given its
    // address.
    FakeDocument doc;
    Ref<VLDTextArea> text;
};

TEST_F(TextKnobDragsTest, BoxKnobsResizeAlongTheTurnedAxesAndHoldTheOppositeKnob) {
    struct Case {
        const char* name;
        double turn;
        std::int64_t knob;
        // The drag is given in page coordinates, not along the box's own axes. After a quarter
        // turn the box's width runs down the page, so {0, 30} widens 200 to 230, while {30, 0}
        // lies along the height, which knob 5 does not change.
        Point vector;
        double width; // kGlyph: the first glyph's least size
        double height;
        // Zero means no grid. With 10, knob 5 starts at (200, 50) and is pulled to (213, 54); that
        // snaps to (210, 50), so the width becomes 210.
        double grid = 0;
    };
    // In the 45-degree case the drag {0, -10} splits into about -7.07 along each of the box's
    // axes. Knob 3 is the top right corner, so the width falls to 192.93 and the height grows to
    // 107.07. In the 30-degree case the drag is exactly 10 along the width axis, so the height
    // stays 100.
    const Case cases[] = {
        {"turned a quarter, knob 5 down the page widens", kPiRadians / 2, 5, {0, 30}, 230, 100},
        {"turned a quarter, knob 5 sideways does nothing", kPiRadians / 2, 5, {30, 0}, 200, 100},
        {"knob 7 past the top stops at the glyph", 0, 7, {0, -300}, 200, kGlyph},
        {"knob 2 past the bottom stops at the glyph", 0, 2, {0, 300}, 200, kGlyph},
        {"knob 4 past the right stops at the glyph", 0, 4, {500, 0}, kGlyph, 100},
        {"corner knob 1 moves two sides", 0, 1, {-10, -20}, 210, 120},
        {"corner knob 8 of a turned box",
         kPiRadians / 6,
         8,
         {10 * std::cos(kPiRadians / 6), 10 * std::sin(kPiRadians / 6)},
         210,
         100},
        {"knob 3 along its own axes only",
         kPiRadians / 4,
         3,
         {0, -10},
         200 - 10 * std::sin(kPiRadians / 4),
         100 + 10 * std::cos(kPiRadians / 4)},
        {"the target snaps to the grid", 0, 5, {13, 4}, 210, 100, 10},
    };
    // Measured once before the loop, since the cases change the box, the turn and the grid but not
    // the word or its font.
    const Size least = leastBox();
    ASSERT_GT(least.width, 0);
    ASSERT_GT(least.height, 0);
    // Indexed by the dragged knob, giving the one across from it; the two numbers add up to 9, as
    // with 1 and 8 or 4 and 5. Entry 0 only fills the place of a knob that does not exist.
    constexpr std::int64_t kHeld[] = {0, 8, 7, 6, 5, 4, 3, 2, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the same box, because the drag before it left the box
        // resized and moved.
        text->setHiddenBounds(platform::makeRect(0, 0, 200, 100));
        text->setRotationRadians(c.turn);
        text->invalidateBounds();
        doc.grid.gridOn = c.grid > 0;
        doc.grid.grid = c.grid;
        // Both points are read before the drag and with the turn applied, so they can be compared
        // with the page positions afterwards.
        const Point held = text->rotatedPointForKnob(kHeld[c.knob]);
        const Point before = text->rotatedPointForKnob(c.knob);
        Point vector = c.vector;
        // The vector goes in as the wanted move and comes back as the move the knob really made.
        // The two differ when a drag is cut short by the least size, snapped, or partly across the
        // knob's axis.
        EXPECT_EQ(text->resizeByMovingKnob(c.knob, &vector, 0), c.knob);
        const Size size = text->hiddenBounds().size;
        // NaN marks the least size and has to be found with isnan, as it compares unequal even to
        // itself.
        EXPECT_NEAR(size.width, std::isnan(c.width) ? least.width : c.width, 1e-6);
        EXPECT_NEAR(size.height, std::isnan(c.height) ? least.height : c.height, 1e-6);
        const Point stayed = text->rotatedPointForKnob(kHeld[c.knob]);
        EXPECT_NEAR(stayed.x, held.x, 1e-6);
        EXPECT_NEAR(stayed.y, held.y, 1e-6);
        const Point moved = text->rotatedPointForKnob(c.knob) - before;
        EXPECT_NEAR(vector.x, moved.x, 1e-6);
        EXPECT_NEAR(vector.y, moved.y, 1e-6);
    }
}

TEST_F(TextKnobDragsTest, StretchHandlesResizeAndStretchTheText) {
    struct Case {
        const char* name;
        Rect box;
        std::int64_t knob;
        Point vector;
        std::uint64_t flags;
        Size size;
        double xStretch;
        double yStretch;
    };
    // The stretch is the new size over the old: 5 / 200 is 0.025 and 240 / 200 is 1.2. With Shift
    // the 1.2 goes to both directions though the height stays 100. A width of 0 gives no ratio, so
    // the stretch remains 1 while the box still grows to the floor of 5.
    const Case cases[] = {
        {"left-right below the floor stops at 5",
         {{0, 0}, {200, 100}},
         9,
         {-300, 0},
         0,
         {5, 100},
         5.0 / 200,
         1},
        {"a box with no width divides by nothing", {{0, 0}, {0, 100}}, 9, {-3, 0}, 0, {5, 100}, 1, 1},
        {"Shift makes the stretch uniform, the box height stays",
         {{0, 0}, {200, 100}},
         9,
         {40, 0},
         platform::kShiftKeyFlag,
         {240, 100},
         1.2,
         1.2},
        {"up-down alone", {{0, 0}, {200, 100}}, 10, {0, 50}, 0, {200, 150}, 1, 1.5},
        {"the corner stretches both", {{0, 0}, {200, 100}}, 11, {20, 10}, 0, {220, 110}, 1.1, 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the stretch left by the case before, so that each expected value counts from 1.
        text->setCombinedTransforms(std::nullopt);
        text->setHiddenBounds(c.box);
        text->invalidateBounds();
        // The handle's far side must stay put: the top centre for up-down, the left centre for
        // left-right and the top left corner for the corner handle.
        const Point held = text->rotatedPointForKnob(c.knob == 10 ? 2 : c.knob == 9 ? 4 : 1);
        Point vector = c.vector;
        EXPECT_EQ(text->resizeByMovingKnob(c.knob, &vector, c.flags), c.knob);
        EXPECT_NEAR(text->hiddenBounds().size.width, c.size.width, 1e-6);
        EXPECT_NEAR(text->hiddenBounds().size.height, c.size.height, 1e-6);
        EXPECT_NEAR(VLDTextAreaStretch(*text).xStretch(), c.xStretch, 1e-9);
        EXPECT_NEAR(VLDTextAreaStretch(*text).yStretch(), c.yStretch, 1e-9);
        const Point stayed = text->rotatedPointForKnob(c.knob == 10 ? 2 : c.knob == 9 ? 4 : 1);
        EXPECT_NEAR(stayed.x, held.x, 1e-6);
        EXPECT_NEAR(stayed.y, held.y, 1e-6);
    }
    // Steps of a drag, and drags, build on each other.
    Point more{22, 0};
    text->resizeByMovingKnob(VLDTextAreaHandles::kKnobStretchX, &more, 0);
    EXPECT_NEAR(VLDTextAreaStretch(*text).xStretch(), 1.1 * 1.1, 1e-9);
    EXPECT_NEAR(VLDTextAreaStretch(*text).yStretch(), 1.1, 1e-9);
}

TEST_F(TextKnobDragsTest, RotationKnobTurnsInFifteenDegreeStepsWithShift) {
    const Point c = VLDTextAreaTurn(*text).centerTextArea();
    const Point knob = VLDTextAreaHandles(*text).rotateTextKnobPoint();
    // 22 degrees lies between two steps and is nearer to 15 than to 30, so with Shift the turn
    // must end at 15.
    const double toward = 22 * kPiRadians / 180;
    const Point target{c.x + 80 * std::cos(toward), c.y + 80 * std::sin(toward)};
    for (const bool shift : {false, true}) {
        text->setRotationRadians(0);
        text->invalidateBounds();
        // The drag is measured from the knob of the unturned box, which is why the turn is put
        // back to 0 at the start of each pass.
        Point vector = target - knob;
        EXPECT_EQ(text->resizeByMovingKnob(VLDTextAreaHandles::kKnobRotate, &vector,
                                           shift ? platform::kShiftKeyFlag : 0),
                  VLDTextAreaHandles::kKnobRotate);
        EXPECT_NEAR(text->rotateRadiansText(), (shift ? 15 : 22) * kPiRadians / 180, 1e-9) << shift;
        // As with the box knobs, the vector comes back as the real move; with Shift the knob ends
        // at 15 degrees, away from the target.
        const Point moved = VLDTextAreaHandles(*text).rotateTextKnobPoint() - knob;
        EXPECT_NEAR(vector.x, moved.x, 1e-9);
        EXPECT_NEAR(vector.y, moved.y, 1e-9);
    }
    // Guideline snapping asks the snap engine without grid snapping; plain snapping leaves the target.
    EXPECT_TRUE(doc.grid.requests.empty());
    doc.grid.guidelines = true;
    // The text is still turned 15 degrees from the last pass. Only the snap request is checked
    // here, not the angle that results.
    Point vector = target - knob;
    text->resizeByMovingKnob(VLDTextAreaHandles::kKnobRotate, &vector, 0);
    ASSERT_EQ(doc.grid.requests.size(), 1U);
    EXPECT_EQ(doc.grid.requests[0], kSnapRequestNoGrid);
}

TEST_F(TextKnobDragsTest, ContainedTextHandsEveryKnobToItsContainer) {
    const Ref<VLDTextArea> shape = makeText(platform::makeRect(0, 0, 200, 100));
    shape->setGraphicTagString("shape");
    // The contained text begins with a box far from its container's, so equal boxes after the drag
    // show that it took over the container's.
    const Ref<VLDTextArea> inside = makeText(platform::makeRect(500, 500, 10, 10));
    inside->registerConnectionToGraphic(*shape);
    Point widen{30, 0};
    EXPECT_EQ(inside->resizeByMovingKnob(5, &widen, 0), 5);
    EXPECT_EQ(shape->hiddenBounds(), platform::makeRect(0, 0, 230, 100));
    EXPECT_EQ(inside->hiddenBounds(), shape->hiddenBounds());

    // The rotation knob lies to the right of the centre, so pulling it down the page gives a
    // positive turn. The container takes it, and the contained text's own angle stays 0.
    Point turn = Point{0, 40};
    inside->resizeByMovingKnob(VLDTextAreaHandles::kKnobRotate, &turn, 0);
    EXPECT_GT(shape->rotateRadiansText(), 0.1);
    EXPECT_EQ(inside->rotateRadiansText(), 0);
}

TEST_F(TextKnobDragsTest, DoubleClickNamesTheStretchOrRotationToClear) {
    // A stretch handle answers with its own number even though this text has no stretch to clear.
    for (const std::int64_t knob : {VLDTextAreaHandles::kKnobStretchX, VLDTextAreaHandles::kKnobStretchY,
                                    VLDTextAreaHandles::kKnobStretchCorner})
        EXPECT_EQ(
            VLDTextAreaKnobDrags::doubleClickClearStretchWithHitPoint(*text, text->rotatedPointForKnob(knob)),
            knob);
    const Point rotate = VLDTextAreaHandles(*text).rotateTextKnobPoint();
    // The rotation knob answers only for a turned text. At angle 0 the result is 0, the same as
    // for the point 60 left of the centre, which is on no handle.
    EXPECT_EQ(VLDTextAreaKnobDrags::doubleClickClearStretchWithHitPoint(*text, rotate), 0);
    EXPECT_EQ(VLDTextAreaKnobDrags::doubleClickClearStretchWithHitPoint(
                  *text, VLDTextAreaTurn(*text).centerTextArea() + Point{-60, 0}),
              0);
    // Turning the box moves the knob, so its point is asked for again below and the earlier one is
    // not reused.
    text->setRotationRadians(0.3);
    text->invalidateBounds();
    EXPECT_EQ(VLDTextAreaKnobDrags::doubleClickClearStretchWithHitPoint(
                  *text, VLDTextAreaHandles(*text).rotateTextKnobPoint()),
              VLDTextAreaHandles::kKnobRotate);
}

} // namespace knob_drag_tests
