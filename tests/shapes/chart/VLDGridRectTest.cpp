/*
 * Builds grids over small rectangles and checks the drawn lines, hit testing, conversion to line
 * graphics, transforms, storage, handle drags and SVG output against numbers worked out by hand.
 * The fixture's builder sets spacing and phase first and then builds the paths for a rectangle,
 * and lineCoordinates turns such a path back into plain numbers to compare. The y axis points
 * down, so the bottom edge has the larger y and a drag upwards is negative. Horizontal lines are
 * counted from the bottom edge, vertical ones from the left.
 */
#include "shapes/chart/VLDGridRect.h"
#include "shapes/chart/VLDHexGrid.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "foundation/VLDAffineTrans.h"
#include "model/GraphicFakes.h"
#include "model/VLDGroup.h"
#include "shapes/PathClassNames.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The fixed coordinate of each line: x of vertical lines, y of horizontal ones.
std::vector<double> lineCoordinates(const platform::BezierPath& path, bool vertical) {
    // Results come in drawing order, not sorted. One move starts one grid line, so the size of the
    // result is also the number of lines in the path, whichever coordinate was asked for.
    std::vector<double> at;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        if (path.elementAt(i, p) == platform::PathElement::moveTo)
            at.push_back(vertical ? p[0].x : p[0].y);
    }
    return at;
}

// The document is a member of the fixture, so it outlives the grids that a test body holds in
// local references.
class GridRectTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The tests that convert to a class by name or read a
    // graphic back from a property list come after it.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    // Many expected numbers below contain this 4: the 96 at which an interval drag stops in a
    // height of 100, or the phase handle tips that lie 4 outside the corner.
    GridRectTest() { doc.controller.halfHandleWidth = 4; }

    // hI is the distance between horizontal lines and so runs along y; vI is the distance between
    // vertical lines and runs along x. Phases are fractions of their interval. The setters come
    // before bezCreateWithRect so that the paths are built from these values; a test that switches
    // a direction afterwards and then reads the paths builds them again.
    Ref<VLDGridRect> grid(const Rect& rect, double hI = 36, double vI = 36, double hP = 0, double vP = 0) {
        const Ref<VLDGridRect> made = platform::make<VLDGridRect>();
        made->setGraphicDocument(&doc);
        made->setHIntervalGrid(hI);
        made->setVIntervalGrid(vI);
        made->setHPhaseGrid(hP);
        made->setVPhaseGrid(vP);
        made->bezCreateWithRect(rect);
        return made;
    }
    FakeDocument doc;
};

} // namespace

// Lines start at origin + phase × interval and stop short of the far edge. For x 10, width 72 and
// interval 36 that gives 10 and 46, while 82 is the right edge and is left out. In the last case
// the offset is 1 × 0.1 but the step is raised to 0.2, so the lines are 0.1 and 0.3, and 0.5 is
// the edge again.
TEST_F(GridRectTest, LinesFromTheBottomLeftCorner) {
    struct Case {
        const char* what;
        Rect rect;
        double interval, phase;
        std::vector<double>
            vertical; // x of the vertical lines; the horizontal ones mirror them from the bottom
    };
    const Case cases[] = {
        {"none on the right or top edge", makeRect(10, 20, 72, 72), 36, 0, {10, 46}},
        {"phase shifts the first line", makeRect(0, 0, 72, 72), 36, 0.5, {18, 54}},
        {"negative values draw like their magnitudes", makeRect(0, 0, 72, 72), -36, -0.5, {18, 54}},
        {"spacing not below 0.2, offset from the unclamped interval",
         makeRect(0, 0, 0.5, 0.5),
         0.1,
         1,
         {0.1, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both directions get the same interval and phase, and the rectangles are square, so one
        // expected list serves for x and, mirrored, for y.
        const Ref<VLDGridRect> g = grid(c.rect, c.interval, c.interval, c.phase, c.phase);
        const std::vector<double> xs = lineCoordinates(g->vGridPathForDrawing(), true);
        const std::vector<double> ys = lineCoordinates(g->hGridPathForDrawing(), false);
        // A fatal check, since the loop below indexes both results by the same i.
        ASSERT_EQ(xs.size(), c.vertical.size());
        ASSERT_EQ(ys.size(), c.vertical.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(xs[i], c.vertical[i], 1e-9);
            // y + h − (x − origin x)
            const double mirrored = c.rect.origin.y + c.rect.size.height - (c.vertical[i] - c.rect.origin.x);
            // In the first case x = 46 is 36 from the left, so its partner lies 36 above the
            // bottom: 20 + 72 − 36 = 56.
            EXPECT_NEAR(ys[i], mirrored, 1e-9);
        }
    }
}

TEST_F(GridRectTest, FineGridsAreCappedAndOffDirectionsEmpty) {
    // A spacing of 0.2 across 1000 would need 5000 vertical lines. The count is held at 2000 and
    // they are spread over the whole width, which makes the step 1000 / 2000 = 0.5.
    const Ref<VLDGridRect> g = grid(makeRect(0, 0, 1000, 10), 36, 0.2);
    const std::vector<double> xs = lineCoordinates(g->vGridPathForDrawing(), true);
    ASSERT_EQ(xs.size(), 2000u);
    EXPECT_NEAR(xs[1] - xs[0], 0.5, 1e-9);
    g->setHasHorizontalGrid(false);
    // The paths are rebuilt after the switch, so the horizontal one is now empty. The joined path
    // then has to contain the 2000 vertical lines and nothing more, since a horizontal line would
    // add a move to the count.
    g->bezCreateWithRect(makeRect(0, 0, 1000, 10));
    EXPECT_TRUE(g->hGridPathForDrawing().isEmpty());
    EXPECT_EQ(lineCoordinates(*g->gridLinesPath(), true).size(), 2000u);
}

// A fresh grid has no outline and no fill, yet its style accepts line settings because the grid
// lines use them. That flag has to survive a copy as well.
TEST_F(GridRectTest, ANewGridDrawsOnlyItsLinesAndKeepsItsLineStyle) {
    const Ref<VLDGridRect> g = platform::make<VLDGridRect>();
    EXPECT_FALSE(g->graphicStyle()->drawsLine());
    EXPECT_FALSE(g->graphicStyle()->drawsFill());
    EXPECT_TRUE(g->graphicStyle()->alwaysAcceptLineStyle());
    EXPECT_TRUE(platform::refCast<VLDGridRect>(g->copy())->graphicStyle()->alwaysAcceptLineStyle());
}

// The hit test measures the distance to the nearest line of an endless lattice instead of walking
// the path. Hence y = 300 hits: it is 20 intervals of 10 below the bottom line at 100, although no
// line is drawn there. With an interval of 3.9 no point is more than 1.95 from a line, so a
// distance of 2 reaches one from anywhere.
TEST_F(GridRectTest, HitTestTreatsTheLinesAsALattice) {
    struct Case {
        const char* what;
        double hI;
        Point point;
        bool hit;
    };
    // Vertical grid off; horizontal lines 10 apart from the bottom (y = 100); d 2, line width 1.
    const Case cases[] = {
        {"halfway between two lines misses", 10, {50, 95}, false},
        {"2 from a line hits", 10, {50, 98}, true},
        {"outside the rect still on the lattice", 10, {500, 300}, true},
        {"an interval under 2d hits everywhere", 3.9, {50, 95.3}, true},
        {"a negative interval is measured by its magnitude", -10, {50, 95}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<VLDGridRect> g = grid(makeRect(0, 0, 100, 100), c.hI);
        // With the vertical direction off, only the distance in y decides the result.
        g->setHasVerticalGrid(false);
        EXPECT_EQ(g->graphicHitPoint(c.point, 2), c.hit);
    }
}

TEST_F(GridRectTest, ConvertsToLines) {
    // With both directions off and no outline there is nothing to convert, and the result is an
    // empty list, not an empty group.
    const Ref<VLDGridRect> none = grid(makeRect(0, 0, 100, 100));
    none->setHasHorizontalGrid(false);
    none->setHasVerticalGrid(false);
    none->bezCreateWithRect(makeRect(0, 0, 100, 100));
    EXPECT_TRUE(none->convertToClass(pathclass::kLine).empty());

    // A height of 10 is less than the interval of 36, so just the line on the bottom edge exists.
    // A single line is returned as it is, without a group around it, and its style draws a line
    // even though the grid's own style does not.
    const Ref<VLDGridRect> one = grid(makeRect(0, 0, 100, 10));
    one->setHasVerticalGrid(false);
    one->bezCreateWithRect(makeRect(0, 0, 100, 10));
    const std::vector<Ref<VLDGraphic>> single = one->convertToClass(pathclass::kLine);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->className(), pathclass::kLine);
    EXPECT_TRUE(single[0]->graphicStyle()->drawsLine());

    const Ref<VLDGridRect> many = grid(makeRect(0, 0, 72, 72));
    // Converts afresh at each call, so it sees the style that the grid has at that moment. It
    // yields 0 when the result is not a group, which makes the counts below fail instead of
    // dereferencing null.
    const auto memberCount = [&] {
        const std::vector<Ref<VLDGraphic>> made = many->convertToClass(pathclass::kLine);
        EXPECT_EQ(made.size(), 1u);
        const auto* group = made.empty() ? nullptr : dynamic_cast<const VLDGroup*>(made[0].get());
        return group ? group->groupArray().size() : 0u;
    };
    // Two vertical and two horizontal lines: 72 / 36 = 2 in each direction. With the outline on,
    // the four sides of the rectangle make it 8.
    EXPECT_EQ(memberCount(), 4u);
    // Styles are changed through a mutable counterpart and then set as a new style, the pattern
    // used throughout these tests.
    const Ref<VLDMutableGraphicStyle> lined = VLDMutableGraphicStyle::withGraphicStyle(*many->graphicStyle());
    lined->setDrawsLine(true);
    many->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*lined));
    // The border joins only while the outline draws.
    EXPECT_EQ(memberCount(), 8u);
    EXPECT_EQ(many->conversionClassForRotation(), pathclass::kLine);
    EXPECT_FALSE(many->acceptsRotationTransform());
    // Doubled into a polygon the grid would lose its lines and draw nothing.
    EXPECT_FALSE(many->acceptsDoubleVertices());
    EXPECT_FALSE(platform::make<VLDHexGrid>()->acceptsDoubleVertices());
}

TEST_F(GridRectTest, ScalingScalesIntervalsAndAMoveTranslatesTheCache) {
    const Ref<VLDGridRect> g = grid(makeRect(0, 0, 100, 100), 36, 36, 0.25, 0.5);
    // The x factor acts on the vertical lines' interval, 36 × 2 = 72, and the y factor on the
    // horizontal lines' interval, 36 × 0.5 = 18. Phases are fractions of the interval, so they
    // stay as they are.
    g->transformGraphic(VLDAffineTrans(platform::AffineTransform::scaling(2, 0.5)));
    EXPECT_DOUBLE_EQ(g->vIntervalGrid(), 72);
    EXPECT_DOUBLE_EQ(g->hIntervalGrid(), 18);
    EXPECT_DOUBLE_EQ(g->hPhaseGrid(), 0.25);
    EXPECT_DOUBLE_EQ(g->vPhaseGrid(), 0.5);
    EXPECT_EQ(g->hiddenBounds(), makeRect(0, 0, 200, 50));

    const std::vector<double> before = lineCoordinates(g->vGridPathForDrawing(), true);
    // Called before the handle is read. After the move handleRect is read without another such
    // call and still has to be shifted by the full vector.
    g->selectedBounds();
    const Rect handleBefore = g->handleRect(VLDGridRect::kHIntervalKnob);
    g->moveBoundsWithVector({5, 7});
    const std::vector<double> after = lineCoordinates(g->vGridPathForDrawing(), true);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_DOUBLE_EQ(after[i], before[i] + 5);
    EXPECT_EQ(g->handleRect(VLDGridRect::kHIntervalKnob), platform::offsetRect(handleBefore, 5, 7));
}

// Flags are stored as the strings YES and NO. A grid read back has to give the same lines, and
// numbers that are missing, not finite or too large for a double have to leave the defaults of 36
// and 0 in place.
TEST_F(GridRectTest, StoredKeysRoundTripAndBadValuesKeepDefaults) {
    const Ref<VLDGridRect> g = grid(makeRect(0, 0, 100, 80), 12.5, 20, 0.25, 0.75);
    g->setHasHorizontalGrid(false);
    const PlistValue stored = g->propertyListRepresentation();
    EXPECT_EQ(stored["HasHorizontalGrid"].stringValue(), "NO");
    EXPECT_EQ(stored["HasVerticalGrid"].stringValue(), "YES");
    const auto read = [](const PlistValue& list) {
        return platform::refCast<VLDGridRect>(
            VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
    };
    const Ref<VLDGridRect> back = read(stored);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->hasHorizontalGrid());
    EXPECT_TRUE(back->hasVerticalGrid());
    EXPECT_DOUBLE_EQ(back->hIntervalGrid(), 12.5);
    EXPECT_DOUBLE_EQ(back->vIntervalGrid(), 20);
    EXPECT_DOUBLE_EQ(back->hPhaseGrid(), 0.25);
    EXPECT_DOUBLE_EQ(back->vPhaseGrid(), 0.75);
    // Compared exactly, without a tolerance: the intervals, phases and bounds must come back
    // unchanged for the two paths to be equal.
    EXPECT_EQ(lineCoordinates(back->vGridPathForDrawing(), true),
              lineCoordinates(g->vGridPathForDrawing(), true));
    EXPECT_TRUE(back->graphicStyle()->alwaysAcceptLineStyle());

    struct Case {
        const char* what;
        const char* interval;
        const char* flag;
    };
    const Case cases[] = {
        {"missing keys keep the defaults", nullptr, nullptr},
        {"NaN", "nan", "yes"},
        {"infinite", "inf", "Yes"},
        {"overflowing", "1e999", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlistValue list = stored;
        platform::PlistDictionary* dict = list.mutableDictionary();
        // The stored grid has its horizontal direction off. Removing that key too shows that a
        // missing flag means on.
        for (const char* key : {"HorizontalInterval", "VerticalInterval", "HorizontalPhase", "VerticalPhase",
                                "HasHorizontalGrid", "HasVerticalGrid"})
            dict->remove(key);
        if (c.interval)
            for (const char* key :
                 {"HorizontalInterval", "VerticalInterval", "HorizontalPhase", "VerticalPhase"})
                dict->set(key, PlistValue::string(c.interval));
        // Without a flag the key stays missing and the direction is on. The spellings yes, Yes and
        // 1 all switch it off.
        if (c.flag)
            dict->set("HasVerticalGrid", PlistValue::string(c.flag));
        const Ref<VLDGridRect> repaired = read(list);
        ASSERT_TRUE(repaired);
        EXPECT_DOUBLE_EQ(repaired->hIntervalGrid(), 36);
        EXPECT_DOUBLE_EQ(repaired->vIntervalGrid(), 36);
        EXPECT_DOUBLE_EQ(repaired->hPhaseGrid(), 0);
        EXPECT_DOUBLE_EQ(repaired->vPhaseGrid(), 0);
        EXPECT_TRUE(repaired->hasHorizontalGrid());
        // Anything but "YES" is off.
        EXPECT_EQ(repaired->hasVerticalGrid(), c.flag == nullptr);
    }
}

// Tips are measured from the bottom-left corner (10, 120). The interval handles sit one interval
// away, at y = 120 − 36 = 84 and x = 10 + 36 = 46, and the combined handle takes both. The phase
// handles sit one half handle width outside the rectangle, at x = 6 and y = 124.
TEST_F(GridRectTest, HandleTipsAndSelectedBounds) {
    const Ref<VLDGridRect> g = grid(makeRect(10, 20, 200, 100));
    const VLDGridRect::HandleTips tips = g->handleTips(4);
    EXPECT_EQ(tips.hInterval, (Point{10, 84}));
    EXPECT_EQ(tips.vInterval, (Point{46, 120}));
    EXPECT_EQ(tips.hPhase, (Point{6, 120}));
    EXPECT_EQ(tips.vPhase, (Point{10, 124}));
    EXPECT_EQ(tips.combined, (Point{46, 84}));

    const Rect selected = g->selectedBounds();
    // Counts through the knob numbers, so the five handles need consecutive values from the first
    // to the last constant.
    for (std::int64_t knob = VLDGridRect::kHIntervalKnob; knob <= VLDGridRect::kCombinedIntervalKnob;
         ++knob) {
        const Rect box = g->handleRect(knob);
        EXPECT_GT(box.size.width, 0);
        // The union equals the selected bounds only if the handle's box lies inside them.
        EXPECT_EQ(platform::unionRect(selected, box), selected);
        EXPECT_EQ(g->knobUnderPoint(g->pointForKnob(knob)), knob);
    }
    // The horizontal phase handle reaches 3 hw left of its tip; hw / 8 beyond that.
    EXPECT_DOUBLE_EQ(selected.origin.x, 6 - 3 * 4 - 0.5);
    // The combined handle needs both directions. The bounds are invalidated before they are asked
    // for again, and the handle's box is then the empty rectangle.
    g->setHasVerticalGrid(false);
    g->invalidateBounds();
    g->selectedBounds();
    EXPECT_EQ(g->handleRect(VLDGridRect::kCombinedIntervalKnob), Rect{});
}

TEST_F(GridRectTest, IntervalAndPhaseDrags) {
    struct Case {
        const char* what;
        double hP;
        bool verticalOn;
        double dy;
        double interval;
        bool horizontalOn;
        // The y part of the vector after the call: how far the handle really went, as opposed to
        // dy, which was asked for.
        double moved;
    };
    // 200 × 100, hI 36, hw 4.
    const Case cases[] = {
        {"up 10 at phase 0", 0, true, -10, 46, true, -10},
        {"up 10 at phase 1", 1, true, -10, 41, true, -10},
        {"above the top switches the direction off", 0, true, -80, 96, false, -60},
        {"the last direction on stops at the limit", 0, false, -80, 96, true, -60},
        {"never below hw", 0, true, 100, 4, true, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<VLDGridRect> g = grid(makeRect(0, 0, 200, 100), 36, 36, c.hP, 0);
        g->setHasVerticalGrid(c.verticalOn);
        // The 3 is there to be dropped: this handle moves along y alone, and x has to come back as
        // 0.
        Point v{3, c.dy};
        EXPECT_EQ(g->resizeByMovingKnob(VLDGridRect::kHIntervalKnob, &v, 0), VLDGridRect::kHIntervalKnob);
        EXPECT_DOUBLE_EQ(g->hIntervalGrid(), c.interval);
        EXPECT_EQ(g->hasHorizontalGrid(), c.horizontalOn);
        EXPECT_DOUBLE_EQ(v.x, 0);
        EXPECT_DOUBLE_EQ(v.y, c.moved);
    }

    const Ref<VLDGridRect> g = grid(makeRect(0, 0, 200, 100), 36, 36);
    // A phase drag is divided by the interval: 9 up is 9 / 36 = 0.25, and 18 to the right is 18 /
    // 36 = 0.5.
    Point down{0, -9};
    g->resizeByMovingKnob(VLDGridRect::kHPhaseKnob, &down, 0);
    EXPECT_DOUBLE_EQ(g->hPhaseGrid(), 0.25);
    EXPECT_DOUBLE_EQ(down.y, -9);
    Point across{18, 0};
    g->resizeByMovingKnob(VLDGridRect::kVPhaseKnob, &across, 0);
    EXPECT_DOUBLE_EQ(g->vPhaseGrid(), 0.5);
    // An off direction's phase handle still drags.
    g->setHasVerticalGrid(false);
    Point back{-18, 0};
    g->resizeByMovingKnob(VLDGridRect::kVPhaseKnob, &back, 0);
    EXPECT_DOUBLE_EQ(g->vPhaseGrid(), 0);

    // At an interval of 0.02 a drag of 5 would be 250 intervals. The phase has to stay exactly 0
    // instead.
    const Ref<VLDGridRect> fine = grid(makeRect(0, 0, 200, 100), 0.02, 0.02);
    Point tiny{5, 5};
    fine->resizeByMovingKnob(VLDGridRect::kHPhaseKnob, &tiny, 0);
    fine->resizeByMovingKnob(VLDGridRect::kVPhaseKnob, &tiny, 0);
    EXPECT_EQ(fine->hPhaseGrid(), 0);
    EXPECT_EQ(fine->vPhaseGrid(), 0);

    // The combined handle applies x to the vertical lines' interval and y to that of the
    // horizontal ones. Neither limit is reached, so the vector comes back unchanged.
    Point both{10, -10};
    const Ref<VLDGridRect> combined = grid(makeRect(0, 0, 200, 100));
    combined->resizeByMovingKnob(VLDGridRect::kCombinedIntervalKnob, &both, 0);
    EXPECT_DOUBLE_EQ(combined->hIntervalGrid(), 46);
    EXPECT_DOUBLE_EQ(combined->vIntervalGrid(), 46);
    EXPECT_EQ(both, (Point{10, -10}));
}

TEST_F(GridRectTest, ResizeCleanUp) {
    // Right edge dragged in to 38 < vI + hw.
    const Ref<VLDGridRect> both = grid(makeRect(0, 0, 200, 100));
    // The width becomes 200 − 162 = 38, less than the 36 + 4 that the interval handle needs. As
    // the horizontal direction is still on, the vertical one is switched off and its interval is
    // cut to the new width.
    Point in{-162, 0};
    both->resizeByMovingKnob(kKnobRightCenter, &in, 0);
    EXPECT_FALSE(both->hasVerticalGrid());
    EXPECT_DOUBLE_EQ(both->vIntervalGrid(), 38);

    // The same drag with one direction left on: it is not switched off, and its interval shrinks
    // to 38 − 4 = 34 so that the handle fits.
    const Ref<VLDGridRect> alone = grid(makeRect(0, 0, 200, 100));
    alone->setHasHorizontalGrid(false);
    Point in2{-162, 0};
    alone->resizeByMovingKnob(kKnobRightCenter, &in2, 0);
    EXPECT_TRUE(alone->hasVerticalGrid());
    EXPECT_DOUBLE_EQ(alone->vIntervalGrid(), 34);

    // hP 0.5: growing the height to 50 < 1.5 × 36 + 4 still lowers the interval.
    const Ref<VLDGridRect> tall = grid(makeRect(0, 0, 200, 40), 36, 36, 0.5);
    Point down{0, 10};
    tall->resizeByMovingKnob(kKnobBottomCenter, &down, 0);
    // The limit is (height − hw) / (1 + phase), here (50 − 4) / 1.5, and it is applied on growing
    // as well as on shrinking.
    EXPECT_DOUBLE_EQ(tall->hIntervalGrid(), 46 / 1.5);
}

TEST_F(GridRectTest, SVGWritesTheGridPathAloneOrGroupedWithTheRect) {
    const Ref<VLDGridRect> g = grid(makeRect(0, 0, 72, 72));
    // A fixed tag makes the ids predictable: each one is a prefix followed by this string.
    g->setGraphicTagString("0000000a");
    {
        SVGWriteContext context;
        const Ref<VLDXMLElement> alone = svgRepresentationCallTop0(*g, context);
        ASSERT_TRUE(alone);
        EXPECT_EQ(alone->name(), "path");
        EXPECT_EQ(alone->attributeValueWithName("id"), "grid_0000000a");
        // Horizontal lines first, then vertical ones.
        EXPECT_EQ(alone->attributeValueWithName("d").value_or("").substr(0, 5), "M0,72");
        EXPECT_NE(alone->attributeValueWithName("style").value_or("").find("fill:none"), std::string::npos);
    }
    const Ref<VLDMutableGraphicStyle> filled = VLDMutableGraphicStyle::withGraphicStyle(*g->graphicStyle());
    filled->setDrawsFill(true);
    g->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*filled));
    SVGWriteContext context;
    // With the fill on, the rectangle and the lines become two elements in a group. The fill comes
    // first because SVG paints in document order, and the lines must end up on top.
    const Ref<VLDXMLElement> grouped = svgRepresentationCallTop0(*g, context);
    ASSERT_TRUE(grouped);
    EXPECT_EQ(grouped->name(), "g");
    EXPECT_EQ(grouped->attributeValueWithName("id"), "g_0000000a");
    ASSERT_EQ(grouped->children().size(), 2u);
    EXPECT_EQ(grouped->children()[0]->attributeValueWithName("id"), "fill_0000000a");
    EXPECT_EQ(grouped->children()[1]->attributeValueWithName("id"), "grid_0000000a");
}
