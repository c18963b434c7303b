/*
 * Checks where a graphic's eight knobs lie, which one a point hits, and what dragging or flipping
 * does to them. Knobs are numbered row by row from the top left, skipping the centre: 1 to 3 on
 * top, 4 and 5 at the sides, 6 to 8 at the bottom. A resize takes a knob, a drag vector and
 * modifier keys; it changes the bounds, overwrites the vector with the movement applied and
 * returns the knob to go on dragging. The resize cases share one graphic and one fake document,
 * whose grid settings and request log are reset per case.
 */
#include "model/GraphicFakes.h"
#include "model/KnobChecks.h"
#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDLock.h"

#include "platform/Event.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

void expectPoint(Point actual, Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// A graphic whose bounds are the rect it is given, in a document with half handle width 2.
class KnobsTest : public ::testing::Test {
protected:
    KnobsTest() { graphic->setGraphicDocument(&doc); }

    void setBounds(const Rect& rect) {
        graphic->setHiddenBounds(rect);
        graphic->setHiddenBoundsValid(true);
    }

    FakeDocument doc;
    Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
};

// Offers only the knobs of its mask.
class MaskedGraphic : public VLDGraphic {
public:
    // Bit n stands for knob n, so bit 0 is unused: 1u << 3 offers knob 3 alone.
    std::uint64_t knobMask() const override { return mask; }
    std::uint64_t mask = 0;
};

// Keeps the transform a flip applies.
class TransformRecorder : public VLDGraphic {
public:
    // Records instead of transforming, so the bounds stay as given. The optional stays empty
    // unless a flip gets here, which tells a missing call from an identity transform.
    void transformGraphic(const VLDAffineTrans& transform) override { seen = transform; }
    std::optional<VLDAffineTrans> seen;
};

} // namespace

TEST_F(KnobsTest, KnobPointsAndHitSquares) {
    const Rect r = platform::makeRect(10, 20, 40, 60);
    setBounds(r);
    const Point expected[] = {{10, 20}, {30, 20}, {50, 20}, {10, 50}, {50, 50}, {10, 80}, {30, 80}, {50, 80}};
    for (std::int64_t knob = 1; knob <= 8; ++knob) {
        EXPECT_EQ(graphic->pointForKnob(knob), expected[knob - 1]) << "knob " << knob;
        EXPECT_EQ(VLDGraphic::handlePointWithKnob(knob, r), expected[knob - 1]) << "knob " << knob;
    }
    // For a number that names no knob the two functions differ: the graphic falls back to the
    // origin of its bounds, the static function to the zero point. The rect starts away from zero
    // to keep them apart.
    for (std::int64_t other : {0, 9, -1}) {
        EXPECT_EQ(graphic->graphicPointForKnob(other), (Point{10, 20})) << other;
        EXPECT_EQ(VLDGraphic::handlePointWithKnob(other, r), (Point{})) << other;
    }
    // h = 2: handles 4 wide, hit squares 6 wide, both centred on the point.
    EXPECT_EQ(graphic->handleRectAtPoint({5, 5}), platform::makeRect(3, 3, 4, 4));
    EXPECT_EQ(graphic->handleHitRectAtPoint({5, 5}), platform::makeRect(2, 2, 6, 6));
}

TEST_F(KnobsTest, KnobUnderPoint) {
    struct Case {
        const char* name;
        Rect bounds;
        Point point;
        std::int64_t knob;
    };
    // A hit square reaches 3 to either side and is half-open. In the 4 by 4 rect, x = 1.5 lies in
    // the squares of knob 1 (-3 to 3) and knob 2 (-1 to 5), and knob 1 wins; x = 3.5 is past the
    // first, so knob 2 does.
    const Case cases[] = {
        {"on the corner", {{0, 0}, {40, 20}}, {0, 0}, 1},
        {"the hit square's top left edge belongs to it", {{0, 0}, {40, 20}}, {-3, -3}, 1},
        {"its far edge does not", {{0, 0}, {40, 20}}, {3, 0}, 0},
        {"top centre", {{0, 0}, {40, 20}}, {21, 2}, 2},
        {"right centre", {{0, 0}, {40, 20}}, {42.9, 10}, 5},
        {"bottom right", {{0, 0}, {40, 20}}, {37, 22.9}, 8},
        {"past bottom right", {{0, 0}, {40, 20}}, {43, 20}, 0},
        {"inside, away from the knobs", {{0, 0}, {40, 20}}, {10, 10}, 0},
        {"overlapping squares: the lower knob wins", {{0, 0}, {4, 4}}, {1.5, 0}, 1},
        {"overlapping squares: 2 before 3", {{0, 0}, {4, 4}}, {3.5, 0}, 2},
    };
    for (const Case& c : cases) {
        setBounds(c.bounds);
        EXPECT_EQ(graphic->knobUnderPoint(c.point), c.knob) << c.name;
    }

    // Knobs left out of the mask are never hit, even where another knob's square would be.
    const Ref<MaskedGraphic> masked = platform::make<MaskedGraphic>();
    masked->setGraphicDocument(&doc);
    masked->setHiddenBounds({{0, 0}, {4, 4}});
    masked->setHiddenBoundsValid(true);
    masked->mask = 1u << 3;
    EXPECT_EQ(masked->knobUnderPoint({1.5, 0}), 3);
    EXPECT_EQ(masked->knobUnderPoint({-2, 4}), 0);
}

TEST_F(KnobsTest, ResizeByKnob) {
    using platform::kCommandKeyFlag;
    using platform::kOptionKeyFlag;
    using platform::kShiftKeyFlag;
    // s: how far (5, 0) runs along the diagonal of a rect 10 by 40.
    const double s = 50 / std::sqrt(1700.0);
    // The width grows by the drag's length along the diagonal. For (-3, -4) on a 30 by 40 rect
    // that is 5, so the width is 35 and the height 40 × 35 / 30, about 46.67. Dragging knob 1
    // keeps the bottom right corner at (30, 40), so the origin moves to (-5, 40 - tall).
    const double tall = 40.0 * 35 / 30; // a 30 by 40 rect 35 wide
    struct Case {
        const char* name;
        Rect start;
        std::int64_t knob;
        Point vector;
        // Shift asks for a square, Command for the old proportions and Option for a resize about
        // the centre.
        std::uint64_t flags;
        // Works against Option: either one alone resizes about the centre, both together resize
        // plainly.
        bool centreLocked;
        double grid; // 0: grid snapping off
        Rect rect;
        // What the vector holds after the call. It can differ from the drag: snapped to the grid,
        // changed by the aspect, or (0, 0) when the resize is refused.
        Point applied;
        // Differs from knob when the drag crosses the opposite edge. Knob 5 of a rect from x = 10
        // to 30, moved by -30, ends at 0, left of 10, so the rect becomes 0 to 10 and the drag
        // goes on with knob 4.
        std::int64_t next;
        std::int64_t request; // the snap request the grid pair saw; -1 when not checked
    };
    // On a grid of 10 a drag of (7, 4) at knob 8 is applied as (10, 0), so a 10 by 10 rect becomes
    // 20 by 10. With Shift on 10 by 40, s is 5 × 10 / √1700, about 1.21: both sides become 11.21
    // and the height changes by s - 30. About the centre both sides move, so the size changes by
    // twice the drag: knob 4 moved 12 inwards on a width of 20 would leave 20 - 24 = -4 and is
    // refused.
    const Case cases[] = {
        {"knob 8 grows", {{0, 0}, {10, 20}}, 8, {5, 5}, 0, false, 0, {{0, 0}, {15, 25}}, {5, 5}, 8, 0},
        {"knob 1 moves the origin",
         {{10, 10}, {20, 20}},
         1,
         {-5, -5},
         0,
         false,
         0,
         {{5, 5}, {25, 25}},
         {-5, -5},
         1,
         0},
        {"knob 2 snaps y only and keeps the x it was given",
         {{0, 0}, {10, 20}},
         2,
         {3, -4},
         0,
         false,
         5,
         {{0, -5}, {10, 25}},
         {3, -5},
         2,
         kSnapRequestOnlyY},
        {"knob 4 snaps x only",
         {{10, 0}, {20, 20}},
         4,
         {-7, 3},
         0,
         false,
         10,
         {{0, 0}, {30, 20}},
         {-10, 3},
         4,
         kSnapRequestOnlyX},
        {"knob 8 on the grid",
         {{0, 0}, {10, 10}},
         8,
         {7, 4},
         0,
         false,
         10,
         {{0, 0}, {20, 10}},
         {10, 0},
         8,
         0},
        {"knob 5 past the left edge drags knob 4",
         {{10, 0}, {20, 10}},
         5,
         {-30, 0},
         0,
         false,
         0,
         {{0, 0}, {10, 10}},
         {-30, 0},
         4,
         -1},
        {"knob 8 past the top left drags knob 1",
         {{10, 10}, {20, 20}},
         8,
         {-30, -40},
         0,
         false,
         0,
         {{0, -10}, {10, 20}},
         {-30, -40},
         1,
         -1},
        {"a side of exactly zero keeps the knob",
         {{0, 0}, {10, 10}},
         5,
         {-10, 0},
         0,
         false,
         0,
         {{0, 0}, {0, 10}},
         {-10, 0},
         5,
         -1},
        {"a number that names no knob",
         {{0, 0}, {10, 10}},
         9,
         {5, 5},
         0,
         false,
         0,
         {{0, 0}, {10, 10}},
         {5, 5},
         9,
         -1},

        {"Shift squares from the new width",
         {{0, 0}, {10, 40}},
         8,
         {5, 0},
         kShiftKeyFlag,
         false,
         0,
         {{0, 0}, {10 + s, 10 + s}},
         {s, s - 30},
         8,
         -1},
        {"Shift on a rect 3 wide resizes plainly",
         {{0, 0}, {3, 10}},
         8,
         {2, 1},
         kShiftKeyFlag,
         false,
         0,
         {{0, 0}, {5, 11}},
         {2, 1},
         8,
         -1},
        {"Command at knob 1 keeps the aspect",
         {{0, 0}, {30, 40}},
         1,
         {-3, -4},
         kCommandKeyFlag,
         false,
         0,
         {{-5, 40 - tall}, {35, tall}},
         {-5, 40 - tall},
         1,
         -1},
        {"Command at knob 3 keeps the aspect",
         {{0, 0}, {30, 40}},
         3,
         {3, -4},
         kCommandKeyFlag,
         false,
         0,
         {{0, 40 - tall}, {35, tall}},
         {5, 40 - tall},
         3,
         -1},
        {"Shift at knob 6 squares",
         {{0, 0}, {30, 40}},
         6,
         {-3, 4},
         kShiftKeyFlag,
         false,
         0,
         {{-5, 0}, {35, 35}},
         {-5, -5},
         6,
         -1},
        {"the aspect refuses a side below 3",
         {{0, 0}, {30, 40}},
         8,
         {-30, -40},
         kCommandKeyFlag,
         false,
         0,
         {{0, 0}, {30, 40}},
         {0, 0},
         8,
         -1},
        {"the aspect on the grid: knob 8 takes the snapped vector",
         {{0, 0}, {30, 40}},
         8,
         {7, 4},
         kCommandKeyFlag,
         false,
         10,
         {{0, 0}, {40, 40}},
         {10, 0},
         8,
         -1},
        {"the aspect on the grid: knob 1 takes it too",
         {{10, 10}, {30, 40}},
         1,
         {-7, -4},
         kCommandKeyFlag,
         false,
         10,
         {{0, 10}, {40, 40}},
         {-10, 0},
         1,
         -1},
        {"the aspect on the grid refuses a side below 3",
         {{0, 0}, {30, 40}},
         8,
         {-28, 0},
         kCommandKeyFlag,
         false,
         10,
         {{0, 0}, {30, 40}},
         {0, 0},
         8,
         -1},

        {"Option resizes about the centre",
         {{0, 0}, {20, 20}},
         8,
         {5, 5},
         kOptionKeyFlag,
         false,
         0,
         {{-5, -5}, {30, 30}},
         {5, 5},
         8,
         -1},
        {"the centre lock resizes about the centre",
         {{0, 0}, {20, 20}},
         8,
         {5, 5},
         0,
         true,
         0,
         {{-5, -5}, {30, 30}},
         {5, 5},
         8,
         -1},
        {"Option with the centre lock resizes plainly",
         {{0, 0}, {20, 20}},
         8,
         {5, 5},
         kOptionKeyFlag,
         true,
         0,
         {{0, 0}, {25, 25}},
         {5, 5},
         8,
         -1},
        {"a symmetric knob 6 past the top is refused",
         {{0, 0}, {20, 20}},
         6,
         {0, -30},
         0,
         true,
         0,
         {{0, 0}, {20, 20}},
         {0, 0},
         6,
         -1},
        // Past the centre the mirrored width would be -4, though the edge is still short of the other one.
        {"a symmetric knob 4 past the centre is refused",
         {{0, 0}, {20, 20}},
         4,
         {12, 0},
         0,
         true,
         0,
         {{0, 0}, {20, 20}},
         {0, 0},
         4,
         -1},
        {"symmetric knob 2",
         {{0, 0}, {20, 20}},
         2,
         {0, -5},
         kOptionKeyFlag,
         false,
         0,
         {{0, -5}, {20, 30}},
         {0, -5},
         2,
         -1},
        {"symmetric knob 5",
         {{0, 0}, {20, 20}},
         5,
         {4, 0},
         kOptionKeyFlag,
         false,
         0,
         {{-4, 0}, {28, 20}},
         {4, 0},
         5,
         -1},
        {"symmetric knob 1",
         {{0, 0}, {20, 20}},
         1,
         {-2, -3},
         0,
         true,
         0,
         {{-2, -3}, {24, 26}},
         {-2, -3},
         1,
         -1},
        {"symmetric knob 6",
         {{0, 0}, {20, 20}},
         6,
         {-2, 3},
         0,
         true,
         0,
         {{-2, -3}, {24, 26}},
         {-2, 3},
         6,
         -1},
    };
    for (const Case& c : cases) {
        setBounds(c.start);
        graphic->setVLDLock(c.centreLocked ? centreLockedLock() : VLDLock::sharedDefaultDefault());
        doc.grid.gridOn = c.grid > 0;
        doc.grid.grid = c.grid;
        doc.grid.requests.clear();
        Point vector = c.vector;
        const std::int64_t next = graphic->resizeByMovingKnob(c.knob, &vector, c.flags);
        expectRectNear(graphic->hiddenBounds(), c.rect, c.name);
        expectPoint(vector, c.applied, c.name);
        EXPECT_EQ(next, c.next) << c.name;
        if (c.request >= 0) {
            // One request is expected with snapping off as well: the grid is asked and leaves the
            // vector alone.
            ASSERT_EQ(doc.grid.requests.size(), 1u) << c.name;
            EXPECT_EQ(doc.grid.requests[0], c.request) << c.name;
        }
        // Knobs 2 and 4 narrow the request to one axis while they snap; it has to be back at both
        // axes afterwards, or a later drag could snap on one axis alone.
        EXPECT_EQ(graphic->snapRequest(), kSnapRequestBoth) << c.name;
    }
}

TEST_F(KnobsTest, SymmetricResizeKeepsTheGraphicsOwnLock) {
    setBounds({{0, 0}, {20, 20}});
    const Ref<const VLDLock> lock = centreLockedLock();
    graphic->setVLDLock(lock);
    Point vector{5, 0};
    // Knob 5 moved by 5 about the centre makes the width 20 + 2 × 5 = 30. The lock is compared by
    // address, so the drag may not leave a replacement behind.
    graphic->resizeByMovingKnob(5, &vector, 0);
    EXPECT_EQ(graphic->vldLock().get(), lock.get());
    expectRectNear(graphic->hiddenBounds(), {{-5, 0}, {30, 20}}, "about the centre");
}

TEST(VLDGraphicKnobs, FlipKnob) {
    struct Case {
        std::int64_t knob, horizontal, vertical;
    };
    // A horizontal flip swaps the left and right columns and leaves 2 and 7; a vertical one swaps
    // the top and bottom rows and leaves 4 and 5. Numbers outside 1 to 8 give 0.
    const Case cases[] = {{0, 0, 0}, {1, 3, 6}, {2, 2, 7}, {3, 1, 8}, {4, 5, 4},  {5, 4, 5},
                          {6, 8, 1}, {7, 7, 2}, {8, 6, 3}, {9, 0, 0}, {10, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(VLDGraphic::flipKnob(c.knob, true), c.horizontal) << "knob " << c.knob;
        EXPECT_EQ(VLDGraphic::flipKnob(c.knob, false), c.vertical) << "knob " << c.knob;
    }
}

TEST(VLDGraphicKnobs, FlipsTurnAboutTheCentre) {
    // Bounds (10, 10, 40, 20) about their centre (30, 20); where the top-left corner goes.
    struct Case {
        std::int32_t code;
        Point corner;
        bool pureRotation;
    };
    // From the centre the corner lies at (-20, -10). The plus 90 turn takes that to (10, -20),
    // hence (40, 0); the minus 90 turn to (-10, 20), hence (20, 40). Flipping both ways ends like
    // a half turn but does not count as a pure rotation, and code 7 leaves the corner where it
    // was.
    const Case cases[] = {
        {kFlipHorizontal, {50, 10}, false}, {kFlipVertical, {10, 30}, false}, {kFlipPlus90, {40, 0}, true},
        {kFlipMinus90, {20, 40}, true},     {kFlipBoth, {50, 30}, false},     {7, {10, 10}, false},
    };
    for (const Case& c : cases) {
        // A new recorder per case, so a transform kept from the case before cannot satisfy the
        // check.
        const Ref<TransformRecorder> graphic = platform::make<TransformRecorder>();
        graphic->setHiddenBounds({{10, 10}, {40, 20}});
        graphic->setHiddenBoundsValid(true);
        EXPECT_EQ(graphic->flipWithFlipSpec(c.code).get(), graphic.get()) << c.code;
        ASSERT_TRUE(graphic->seen) << "every code goes through the transform, code " << c.code;
        expectPoint(graphic->seen->transformPoint({10, 10}), c.corner, "corner");
        EXPECT_EQ(graphic->seen->pureRotation(), c.pureRotation) << c.code;
    }
}
