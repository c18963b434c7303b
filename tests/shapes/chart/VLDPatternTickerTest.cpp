#include "shapes/chart/VLDPatternTicker.h"

#include "attributes/VLDTickPattern.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "model/GraphicFakes.h"
#include "shapes/PathClassNames.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// The foot is the end on the ticker's line, the tip the end away from it.
struct PatternTestTick {
    Point foot, tip;
};

// Expects each tick as a move followed by one line. The last move is remembered as the foot, so a
// second line without a new move would show up as an extra tick and upset the counts in the tests.
std::vector<PatternTestTick> patternTicksOf(const platform::BezierPath& path) {
    std::vector<PatternTestTick> ticks;
    Point from{};
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        if (path.elementAt(i, p) == platform::PathElement::moveTo)
            from = p[0];
        else
            ticks.push_back({from, p[0]});
    }
    return ticks;
}

class PatternTickerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    PatternTickerTest() { doc.controller.halfHandleWidth = 4; }

    // From (0, 0) to (300, 0) with the defaults 72 / 12 / 0 / 0, "Major Only".
    Ref<VLDPatternTicker> ticker() {
        const Ref<VLDPatternTicker> made = platform::make<VLDPatternTicker>();
        made->setGraphicDocument(&doc);
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({0, 0});
        path->lineTo({300, 0});
        made->setBezPath(path);
        // The bounds are dropped once the path is in place, so that none worked out without it are
        // used.
        made->invalidateBounds();
        return made;
    }
    FakeDocument doc;
};

} // namespace

// From 0 to 300 an interval of 72 fits ticks up to 288, since the next would be at 360. Half a
// phase shifts them by 36: the walk begins at -36, which is off the line and left out, and ends at
// 252, as 324 is too far. An interval of 0.01 would ask for some 30000 ticks, and none are drawn.
TEST_F(PatternTickerTest, DrawsTheTicksAloneEveryInterval) {
    struct Case {
        const char* what;
        double phase, interval;
        std::vector<double> at;
    };
    const Case cases[] = {
        {"defaults", 0, 72, {0, 72, 144, 216, 288}},
        {"half a phase: the walk starts an interval before the start", 0.5, 72, {36, 108, 180, 252}},
        {"an interval of 0.01 draws nothing", 0, 0.01, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<VLDPatternTicker> t = ticker();
        t->setTickPhaseFraction(c.phase);
        t->setIntervalTicker(c.interval);
        t->invalidateBounds();
        const std::vector<PatternTestTick> ticks = patternTicksOf(*t->bezPathForDrawing());
        ASSERT_EQ(ticks.size(), c.at.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i].foot.x, c.at[i], 1e-9);
            // Foot and tip share their x because a tick stands square to the line, which is level
            // here.
            EXPECT_NEAR(ticks[i].tip.x, c.at[i], 1e-9);
            EXPECT_NEAR(ticks[i].foot.y, 0, 1e-9);
            EXPECT_NEAR(ticks[i].tip.y, 9.6, 1e-9);
        }
        // Lines: one per tick, in drawing order, ungrouped; nothing without ticks.
        const std::vector<Ref<VLDGraphic>> lines = t->convertToClass(pathclass::kLine);
        ASSERT_EQ(lines.size(), c.at.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->className(), pathclass::kLine);
            // A converted tick is an upright line, so the left edge of its bounds is the tick's
            // own place.
            EXPECT_NEAR(lines[i]->hiddenBounds().origin.x, c.at[i], 1e-9);
        }
    }
}

TEST_F(PatternTickerTest, ThePatternHandlePicksAStyleAndJumpsToItsSpot) {
    struct Case {
        const char* what;
        double along;
        int style;
        double spot;
    };
    const Case cases[] = {
        {"+0.1 interval from Major Only", 7.2, kTickPatternLogFine, 0.65},
        {"-0.1 interval", -7.2, kTickPatternHalves, 0.5},
        {"far back", -200, kTickPatternTwentieths, 0.1},
        {"far on", 200, kTickPatternLog, 0.72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<VLDPatternTicker> t = ticker();
        const Point before = t->tickStyleKnobPoint();
        // The handle for Major Only sits at 0.6 of the first interval, 43.2 along the line. A move
        // of 7.2 is a tenth of an interval and takes it to 0.7.
        EXPECT_DOUBLE_EQ(before.x, 0.6 * 72);
        Point v{c.along, 3};
        EXPECT_EQ(t->resizeByMovingKnob(t->tickStyleKnob(), &v, 0), t->tickStyleKnob());
        EXPECT_EQ(t->tickPatternTicker().tickPatternStyle(), c.style);
        EXPECT_DOUBLE_EQ(t->styleSpotFraction(), c.spot);
        // The vector comes back as the jump to the chosen style's spot, not as the drag that was
        // asked for. Dragging by 7.2 picks the spot 0.65, at 46.8, so 3.6 is returned. The 3
        // across the line is discarded, which keeps the handle on the line.
        EXPECT_DOUBLE_EQ(v.x, c.spot * 72 - before.x);
        EXPECT_DOUBLE_EQ(v.y, 0);
    }
    // The knob follows the ticker's and is its highest.
    const Ref<VLDPatternTicker> t = ticker();
    EXPECT_EQ(t->tickStyleKnob(), t->intervalKnob() + 2);
    EXPECT_EQ(t->maxKnobIndex(), t->tickStyleKnob());
}

TEST_F(PatternTickerTest, TheStyleWithoutTicksDrawsNothingAndKeepsTheLineBounds) {
    const Ref<VLDPatternTicker> t = ticker();
    // These bounds must be taken while the ticks still exist, for the comparison at the end.
    const platform::Rect majorOnly = t->exactBounds();
    const Ref<VLDTickPattern> none = platform::make<VLDTickPattern>();
    none->setTickPatternStyle(kTickPatternUnbuilt);
    t->setTickPatternTicker(none);
    EXPECT_TRUE(t->bezPathForDrawing()->isEmpty());
    EXPECT_DOUBLE_EQ(t->styleSpotFraction(), 0.75);
    // The qualified call skips the override and gives the bounds of the plain ticker. Without
    // ticks both must agree, so setting the pattern may not leave the earlier, larger bounds in
    // use.
    EXPECT_EQ(t->exactBounds(), t->VLDTicker::exactBounds());
    EXPECT_TRUE(t->convertToClass(pathclass::kLine).empty());
    EXPECT_TRUE(platform::containsRect(majorOnly, t->exactBounds()));
}

// The tick at 72 runs from y 0 to y 9.6. The first point is half a unit beside it, the second lies
// midway between two ticks and 6 off the line, and the third is 10.4 past the tip.
TEST_F(PatternTickerTest, OnlyTheTicksAreHitOfAnUnselectedTicker) {
    const Ref<VLDPatternTicker> t = ticker();
    struct Case {
        const char* what;
        Point point;
        bool hits;
    };
    const Case cases[] = {
        {"on a tick", {72.5, 5}, true},
        {"between two ticks, away from the line", {36, 6}, false},
        {"beyond the ticks' height", {72, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(t->graphicIsUnderPoint(c.point), c.hits);
        EXPECT_EQ(t->graphicHitPoint(c.point, 1), c.hits);
    }
}

TEST_F(PatternTickerTest, StoresItsPatternByName) {
    const Ref<VLDPatternTicker> t = ticker();
    Point v{-7.2, 0};
    // A drag of a tenth of an interval backwards picks Halves, as in the handle test above.
    t->resizeByMovingKnob(t->tickStyleKnob(), &v, 0);
    t->setTickPhaseFraction(0.25);
    const PlistValue stored = t->propertyListRepresentation();
    EXPECT_EQ(stored["TickPatternTicker"]["TickPatternStyle"].stringValue(), "Halves");
    const auto read = [](const PlistValue& list) {
        return platform::refCast<VLDPatternTicker>(
            VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
    };
    const Ref<VLDPatternTicker> back = read(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tickPatternTicker().tickPatternStyle(), kTickPatternHalves);
    EXPECT_DOUBLE_EQ(back->tickPhaseFraction(), 0.25);
    // The counts agree only if interval, phase and pattern all survived the round trip.
    EXPECT_EQ(patternTicksOf(*back->bezPathForDrawing()).size(),
              patternTicksOf(*t->bezPathForDrawing()).size());
    const Ref<VLDPatternTicker> copied = platform::refCast<VLDPatternTicker>(back->copy());
    EXPECT_EQ(copied->tickPatternTicker().tickPatternStyle(), kTickPatternHalves);
    // The copy must own its own pattern object, or a change made to one ticker's pattern would
    // show in the other.
    EXPECT_NE(&copied->tickPatternTicker(), &back->tickPatternTicker());

    PlistValue without = stored;
    without.mutableDictionary()->remove("TickPatternTicker");
    const Ref<VLDPatternTicker> plain = read(without);
    ASSERT_TRUE(plain);
    // A list without the pattern is still readable and gets the pattern of a new ticker.
    EXPECT_EQ(plain->tickPatternTicker().tickPatternStyle(), kTickPatternMajorOnly);
}

TEST_F(PatternTickerTest, SVGIsAPathOfTheTicksAlone) {
    const Ref<VLDPatternTicker> t = ticker();
    SVGWriteContext context;
    const Ref<VLDXMLElement> written = svgRepresentationCallTop0(*t, context);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->name(), "path");
    const std::string d = written->attributeValueWithName("d").value_or("");
    // Each of the five ticks begins with its own move, so the number of moves is the number of
    // ticks.
    EXPECT_EQ(std::count(d.begin(), d.end(), 'M'), 5);
    // No stretch along the line from one tick to the next.
    EXPECT_EQ(d.find("L72,0"), std::string::npos);
}
