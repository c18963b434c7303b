/*
 * Checks how a graphic answers hit tests, opacity questions and searches for the nearest point to
 * snap to, and how the centres of several graphics span a rect. The shapes have a given rect and
 * public flags for the kinds of fill they take. The searches share one contract: they return the
 * distance and write the point through the out parameter, or return kNoSnapDistance and leave that
 * point alone when there is no candidate. A graphic passed as the one to leave out counts as
 * having no candidate.
 */
#include "model/ShapeGraphic.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "model/GraphicCenters.h"

#include "GraphicFakes.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A graphic whose snapping points are given.
class PointedGraphic : public ShapeGraphic {
public:
    std::size_t nSnappingPoints() const override { return points.size(); }
    // The index is not checked; callers have to stay below nSnappingPoints, which is 0 until
    // points is filled.
    Point snappingPointAtIndex(std::size_t index) const override { return points[index]; }
    std::vector<Point> points;
};

Ref<const VLDGraphicStyle> styleFilling(bool fill) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsFill(fill);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

TEST(VLDGraphicHitTesting, PointsHitTheDrawingOrTheSelectionBounds) {
    FakeDocument document;
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(10, 10, 20, 20));
    graphic->setGraphicStyle(styleFilling(false));
    graphic->setGraphicDocument(&document);
    // Hit distance 4 around the visible bounds; point-in-rect tests are half-open.
    EXPECT_TRUE(graphic->containsPoint({10, 10}));
    // The bounds end at x = 30, so 31 is outside them, yet {7, 20}, 3 to the left of them, still
    // counts as under the point because 3 is less than the hit distance. {40, 20} is 10 away and
    // misses.
    EXPECT_FALSE(graphic->containsPoint({31, 20}));
    EXPECT_TRUE(graphic->graphicIsUnderPoint({7, 20}));
    EXPECT_TRUE(graphic->underMouse({7, 20}, document.controller.view));
    EXPECT_FALSE(graphic->graphicIsUnderPoint({40, 20}));
    EXPECT_FALSE(graphic->graphicIsOpaque());
    EXPECT_FALSE(graphic->graphicIsOpaqueAndContainsPoint({15, 15}));

    graphic->setGraphicStyle(styleFilling(true));
    EXPECT_TRUE(graphic->graphicIsOpaqueAndContainsPoint({15, 15}));
    EXPECT_FALSE(graphic->graphicIsOpaqueAndContainsPoint({100, 100}));
}

TEST(VLDGraphicHitTesting, FillsMakeAGraphicOpaqueOnlyWhereTheClassTakesThem) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    // No fill in the style, so any opacity seen below comes from the hatch or the gradient.
    graphic->setGraphicStyle(styleFilling(false));
    const Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setOnHatch(true);
    graphic->setGraphicHatch(VLDHatch::withHatch(*hatch));
    // A hatch that is on does not count until the graphic takes hatches; the flag below changes
    // the answer for the same hatch object.
    EXPECT_FALSE(graphic->hatchIsOn());
    EXPECT_FALSE(graphic->graphicIsOpaque());
    graphic->hatches = true;
    EXPECT_TRUE(graphic->hatchIsOn());
    EXPECT_TRUE(graphic->graphicIsOpaque());

    // A gradient that is on makes any graphic opaque; the adjuster shows only where gradients are taken.
    graphic->hatches = false;
    graphic->setGradientFill(VLDGradientFill::withGradientFill(*VLDMutableGradientFill::withGradientFill(
        *VLDGradientFill::sharedDefaultDefault(), kGradientVertical)));
    EXPECT_TRUE(graphic->graphicIsOpaque());
    EXPECT_FALSE(graphic->shouldDrawOnScreenGradientAdjuster());
    graphic->gradients = true;
    EXPECT_TRUE(graphic->shouldDrawOnScreenGradientAdjuster());

    // The factory pattern neither fills nor overlays.
    graphic->patterns = true;
    EXPECT_FALSE(graphic->patternIsOn());
}

TEST(VLDGraphicHitTesting, TheNearestBoundsPointWinsAndTiesGoToTheFirst) {
    struct Case {
        const char* name;
        Rect bounds;
        Point p;
        Point found;
        double distance;
        bool midpoints;
    };
    // The plain search looks at corners, edge middles and the centre; the midpoint search leaves
    // the corners out. For {-1, -1} that moves the winner from (0, 0) to (5, 0), at √(6² + 1²) =
    // √37, ahead of (0, 10) at √122. In the tie, (0, 0) and (0, 10) both lie √(3² + 5²) = √34
    // away.
    const Case cases[] = {
        {"top left corner", platform::makeRect(0, 0, 10, 20), {-1, -1}, {0, 0}, std::sqrt(2.0), false},
        {"centre", platform::makeRect(0, 0, 10, 20), {5, 11}, {5, 10}, 1, false},
        {"top middle beats the two corners it lies between",
         platform::makeRect(0, 0, 10, 20),
         {5, -100},
         {5, 0},
         100,
         false},
        // As near to (x, y) as to (x, y + h/2): the earlier candidate is kept.
        {"a tie goes to the earlier candidate",
         platform::makeRect(0, 0, 10, 20),
         {-3, 5},
         {0, 0},
         std::sqrt(34.0),
         false},
        {"zero width collapses in pairs", platform::makeRect(4, 0, 0, 20), {4, -1}, {4, 0}, 1, false},
        {"midpoints skip corners", platform::makeRect(0, 0, 10, 20), {-1, -1}, {5, 0}, std::sqrt(37.0), true},
        {"midpoints: top middle", platform::makeRect(0, 0, 10, 20), {5, -2}, {5, 0}, 2, true},
    };
    for (const Case& c : cases) {
        const Ref<ShapeGraphic> graphic = shapeGraphic(c.bounds);
        // No candidate has these coordinates, so an untouched point can be told from a written
        // one.
        Point found{-7, -7};
        const double distance = c.midpoints
                                    ? graphic->midPointBoundsBestDistanceFromPoint(c.p, &found, {}, nullptr)
                                    : graphic->bestDistanceFromPoint(c.p, &found, {}, nullptr);
        EXPECT_DOUBLE_EQ(distance, c.distance) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }

    // A graphic never snaps to itself.
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 20));
    Point found{-7, -7};
    // {0, 0} is a corner of the graphic, so without the exclusion through the last argument the
    // distance would be 0.
    EXPECT_EQ(graphic->bestDistanceFromPoint({0, 0}, &found, {}, graphic.get()), kNoSnapDistance);
    EXPECT_EQ(graphic->midPointBoundsBestDistanceFromPoint({0, 0}, &found, {}, graphic.get()),
              kNoSnapDistance);
    EXPECT_EQ(found, platform::makePoint(-7, -7));
}

TEST(VLDGraphicHitTesting, SnappingPointsAndTheCentre) {
    const Ref<PointedGraphic> star = platform::make<PointedGraphic>();
    star->shape = platform::makeRect(0, 0, 20, 20);
    Point found{-7, -7};
    // With no snapping points and the last argument false there is no candidate at all; true adds
    // the centre (10, 10).
    EXPECT_EQ(star->bestSnappingPointDistanceFromPoint({10, 10}, &found, {}, nullptr, false),
              kNoSnapDistance);
    EXPECT_EQ(found, platform::makePoint(-7, -7));
    EXPECT_EQ(star->bestSnappingPointDistanceFromPoint({10, 11}, &found, {}, nullptr, true), 1);
    EXPECT_EQ(found, platform::makePoint(10, 10));

    // A snapping point exactly as near as the centre is kept.
    star->points = {{20, 0}, {10, 12}};
    // From (10, 11) both (10, 12) and the centre are 1 away; the centre would have to be strictly
    // nearer to win.
    EXPECT_EQ(star->bestSnappingPointDistanceFromPoint({10, 11}, &found, {}, nullptr, true), 1);
    EXPECT_EQ(found, platform::makePoint(10, 12));
    EXPECT_EQ(star->bestSnappingPointDistanceFromPoint({10, 11}, &found, {}, star.get(), true),
              kNoSnapDistance);

    const Rect r = platform::makeRect(0, 0, 10, 20);
    // Indexes 0 to 7 run clockwise from the top-left corner and 8 is the centre, unlike knob
    // numbers, which go row by row. Index 9 lies past the end and gives (0, 0).
    const Point expected[] = {{0, 0},  {5, 0},  {10, 0}, {10, 10}, {10, 20},
                              {5, 20}, {0, 20}, {0, 10}, {5, 10},  {0, 0}};
    for (std::int64_t index = 0; index < 10; ++index)
        EXPECT_EQ(VLDGraphic::snappingPointAtIndexWithSnapRect(index, r), expected[index]) << index;
    EXPECT_EQ(VLDGraphic::snappingPointAtIndexWithSnapRect(-1, r), platform::makePoint(0, 0));
}

TEST(VLDGraphicHitTesting, TapeHookAndCentreRects) {
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    VLDGraphic::TapeMarkInfo mark;
    // Filled with 3 so that the zeros found afterwards prove that the call cleared the array.
    mark.fill(3);
    EXPECT_EQ(graphic->prepareEditingCursorTapePoint({1, 1}, &mark), kTapeCursorStatePlain);
    for (double value : mark)
        EXPECT_EQ(value, 0);
    EXPECT_FALSE(graphic->useLengthAndAngleForTapeCreate() ||
                 graphic->useBoundsWidthAndHeightForTapeCreate());

    EXPECT_EQ(rectOfGraphicCenters({}), Rect{});
    const std::vector<Ref<VLDGraphic>> same = {shapeGraphic(platform::makeRect(0, 0, 2, 2)),
                                               shapeGraphic(platform::makeRect(-1, -1, 4, 4))};
    EXPECT_EQ(rectSpannedByGraphicCenters(same), platform::makeRect(1, 1, 0, 0));
    const std::vector<Ref<VLDGraphic>> spread = {shapeGraphic(platform::makeRect(0, 0, 2, 2)),
                                                 shapeGraphic(platform::makeRect(1, 1, 2, 2)),
                                                 shapeGraphic(platform::makeRect(10, -10, 2, 2))};
    // The centres are (1, 1), (2, 2) and (11, -9): x runs from 1 to 11 and y from -9 to 2, hence
    // 10 by 11.
    EXPECT_EQ(rectOfGraphicCenters(spread), platform::makeRect(1, -9, 10, 11));
    // The first two centres span 1 × 1 already: the third is not looked at.
    EXPECT_EQ(rectSpannedByGraphicCenters(spread), platform::makeRect(1, 1, 1, 1));
}

} // namespace
