/*
 * Checks a ticker, a line with tick marks along it, through its geometry, its four drag handles,
 * hit testing, scaling and storage. The tests start from the same 100 point horizontal line, so an
 * expected number can be read as the default plus the drag or times the scale. Drags pass a vector
 * in and get back the move that really took place, after limits and Shift. The last test carries
 * one ticker through scaling, storing and reading, then damages the stored values to see the
 * defaults return.
 */
#include "shapes/chart/VLDTicker.h"

#include "foundation/VLDAffineTrans.h"
#include "model/GraphicFakes.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The classes are registered once for the suite, ahead of the test that reads a ticker back from
// its property list. The document is a member, so it outlives the local tickers that are handed
// its address. Its half handle width of 4 matches the argument the tests give to handleTips.
class TickerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    TickerTest() { doc.controller.halfHandleWidth = 4; }

    // From (0, 0) to (100, 0) with the defaults 72 / 12 / 0 / 0.
    Ref<VLDTicker> ticker() {
        const Ref<VLDTicker> made = platform::make<VLDTicker>();
        made->setGraphicDocument(&doc);
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({0, 0});
        path->lineTo({100, 0});
        made->setBezPath(path);
        made->invalidateBounds();
        return made;
    }
    FakeDocument doc;
};

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

} // namespace

TEST_F(TickerTest, BoundsAndHandleTips) {
    const Ref<VLDTicker> t = ticker();
    // The ticks count towards the bounds: the bare line has no height, and the 12 is the default
    // tick height.
    EXPECT_EQ(t->hiddenBounds(), makeRect(0, 0, 100, 12));
    // The offset and phase tips stand one half handle, 4, off the start of the line, along it and
    // across it. The height tip is at the tick height and the interval tip one interval further
    // along, at x 72.
    const VLDTicker::HandleTips tips = t->handleTips(4);
    expectNear(tips.height, {0, 12});
    expectNear(tips.interval, {72, 12});
    expectNear(tips.offset, {-4, 0});
    expectNear(tips.phase, {0, -4});
    // The ticker's knobs follow the line's own.
    EXPECT_GT(t->heightKnob(), 10);
    EXPECT_EQ(t->intervalKnob(), t->heightKnob() + 3);
}

TEST_F(TickerTest, HandleDrags) {
    struct Case {
        const char* what;
        double offset;
        std::uint64_t flags;
        double dy;
        double height;
    };
    // Height handle, from 12.
    const Case cases[] = {
        {"across the line stays 0", 0, 0, -30, 0},
        {"plain", 0, 0, 3, 15},
        {"Shift near the offset: symmetric", -6, platform::kShiftKeyFlag, -8, 6},
        {"Shift far from it: 0", -6, platform::kShiftKeyFlag, -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<VLDTicker> t = ticker();
        t->setTickOffset(c.offset);
        Point v{5, c.dy};
        EXPECT_EQ(t->resizeByMovingKnob(t->heightKnob(), &v, c.flags), t->heightKnob());
        EXPECT_DOUBLE_EQ(t->tickHeight(), c.height);
        // The sideways 5 is dropped, and the vector reports the limited move: for the first case 0
        // - 12 = -12 rather than the -30 asked for.
        expectNear(v, {0, c.height - 12});
    }

    // One ticker takes these three drags in turn, so each starts from what the last one left. The
    // interval would be 72 - 200 = -128 but stops at 4, a real move of -68. The offset, unlike the
    // height, may go negative. The phase drag then meets an interval of 4, and neither the phase
    // nor the handle moves.
    const Ref<VLDTicker> t = ticker();
    Point back{-200, 3};
    t->resizeByMovingKnob(t->intervalKnob(), &back, 0);
    EXPECT_DOUBLE_EQ(t->intervalTicker(), 4);
    expectNear(back, {-68, 0});
    Point up{0, -5};
    t->resizeByMovingKnob(t->offsetKnob(), &up, 0);
    EXPECT_DOUBLE_EQ(t->tickOffset(), -5);
    Point along{30, 0};
    t->resizeByMovingKnob(t->phaseKnob(), &along, 0);
    expectNear(along, {0, 0});
    EXPECT_EQ(t->tickPhaseFraction(), 0);
}

TEST_F(TickerTest, ASelectedTickerIsHitOnItsHandles) {
    const Ref<VLDTicker> t = ticker();
    // This is (72, 17), 5 below the plain bounds that end at y 12, so a hit distance of 1 cannot
    // reach it until the handles take part.
    const Point onInterval = t->handleTips(4).interval + Point{0, 5};
    EXPECT_FALSE(t->graphicHitPoint(onInterval, 1));
    t->setSelected(true);
    t->invalidateBounds();
    EXPECT_TRUE(t->graphicHitPoint(onInterval, 1));
    EXPECT_TRUE(t->graphicIsUnderPoint(onInterval));
    EXPECT_EQ(t->knobUnderPoint(onInterval), t->intervalKnob());
    // Within the hit distance of the handle's box, beyond its far side (the tip at y 12, body to 24).
    EXPECT_TRUE(t->graphicHitPoint({72, 25.5}, 2));
    // At y 40 the point is 16 beyond the handle, far outside the distance of 2; the point above
    // was only 1.5 beyond it.
    EXPECT_FALSE(t->graphicHitPoint({72, 40}, 2));
}

TEST_F(TickerTest, ScalingAndStoredKeys) {
    const Ref<VLDTicker> t = ticker();
    t->setTickOffset(-3);
    // Interval, height and offset are lengths and double with the line, the offset keeping its
    // sign: -3 becomes -6.
    t->transformGraphic(VLDAffineTrans(platform::AffineTransform::scaling(2, 2)));
    EXPECT_DOUBLE_EQ(t->intervalTicker(), 144);
    EXPECT_DOUBLE_EQ(t->tickHeight(), 24);
    EXPECT_DOUBLE_EQ(t->tickOffset(), -6);

    t->setTickPhaseFraction(0.25);
    t->setTickOrient(1.5);
    const PlistValue stored = t->propertyListRepresentation();
    for (const char* key : {"TickOrientRadians", "IntervalTicker", "TickHeight", "TickOffset", "TickPhase"})
        EXPECT_TRUE(stored[key].isString()) << key;
    const auto read = [](const PlistValue& list) {
        return platform::refCast<VLDTicker>(VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
    };
    const Ref<VLDTicker> back = read(stored);
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->intervalTicker(), 144);
    EXPECT_DOUBLE_EQ(back->tickHeight(), 24);
    EXPECT_DOUBLE_EQ(back->tickOffset(), -6);
    EXPECT_DOUBLE_EQ(back->tickPhaseFraction(), 0.25);
    EXPECT_DOUBLE_EQ(back->tickOrient(), 1.5);
    // The path is stored along with the tick values, in its scaled form: the end at x 100 has
    // become 200.
    expectNear(back->endPointTicker(), {200, 0});

    // Unusable text and a missing key both have to end in the defaults. The interval and height
    // show it best, returning as 72 and 12, since the other defaults are 0 anyway.
    PlistValue bad = stored;
    for (const char* key : {"IntervalTicker", "TickHeight", "TickOffset", "TickPhase"})
        bad.set(key, PlistValue::string("nan"));
    bad.mutableDictionary()->remove("TickOrientRadians");
    const Ref<VLDTicker> repaired = read(bad);
    ASSERT_TRUE(repaired);
    EXPECT_DOUBLE_EQ(repaired->intervalTicker(), 72);
    EXPECT_DOUBLE_EQ(repaired->tickHeight(), 12);
    EXPECT_DOUBLE_EQ(repaired->tickOffset(), 0);
    EXPECT_DOUBLE_EQ(repaired->tickPhaseFraction(), 0);
    EXPECT_DOUBLE_EQ(repaired->tickOrient(), 0);
}
