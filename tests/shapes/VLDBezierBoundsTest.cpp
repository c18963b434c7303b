/*
 * Checks the rectangles and snapping points that a path graphic reports. The tests build their
 * paths from point lists through one helper, then compare hidden, visible, selected and exact
 * bounds as the stroke, an arrow and a shadow are added. Others read the snapping points by index
 * and measure the distance from a probe point to the nearest one offered. Attributes are changed
 * on mutable copies and set back on the graphic, so an edit to a copy counts only after that last
 * step.
 */
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"

#include "model/GraphicFakes.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The list must not be empty, since front() is read at once. A closed path returns to its first
// point with a real line before the close, so a quadrilateral has four drawn sides.
Ref<VLDBezier> bezierThrough(const std::vector<Point>& points, bool closed, double lineWidth = 4) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->loadNullProperties();
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path->lineTo(points[i]);
    if (closed) {
        path->lineTo(points.front());
        path->closePath();
    }
    bezier->setBezPath(path);
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
    style->setDrawsLine(true);
    style->setLineWidth(lineWidth);
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return bezier;
}

void expectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected) {
    // A failed ASSERT leaves only this helper, not the calling test, but it does keep the loop
    // from reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << i;
    }
}

} // namespace

TEST(VLDBezierBounds, HiddenVisibleAndSelectedBounds) {
    const Ref<VLDBezier> bezier = bezierThrough({{0, 0}, {100, 0}, {100, 50}}, false, 4);
    // The hidden bounds are those of the bare path, without the line width.
    EXPECT_EQ(bezier->hiddenBounds(), platform::makeRect(0, 0, 100, 50));
    // The stroke reaches half the line width beyond the path.
    const Rect visible = bezier->visibleBounds();
    // A width of 4 reaches 2 beyond the path, so x must extend at least from -2 to 102. Larger
    // bounds are accepted too.
    EXPECT_LE(visible.origin.x, -2);
    EXPECT_GE(platform::maxX(visible), 102);
    // Selected: the visible bounds and the base margin of 1.
    const Rect selected = bezier->selectedBounds();
    EXPECT_DOUBLE_EQ(selected.origin.x, visible.origin.x - 1);
    EXPECT_DOUBLE_EQ(platform::maxY(selected), platform::maxY(visible) + 1);

    // Arrowheads widen the visible bounds.
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowSize(30);
    bezier->setArrow(VLDArrow::withArrow(*arrow));
    EXPECT_TRUE(bezier->exactBoundsRequired());
    const Rect withArrow = bezier->exactBounds();
    EXPECT_TRUE(platform::containsRect(withArrow, visible));
    // Containment alone would also hold for two equal rectangles; the larger area shows that the
    // arrow added something.
    EXPECT_GT(withArrow.size.width * withArrow.size.height, visible.size.width * visible.size.height);

    // A graphic that was given no path answers with a zero rectangle.
    const Ref<VLDBezier> empty = platform::make<VLDBezier>();
    EXPECT_EQ(empty->exactBounds(), Rect{});
    EXPECT_EQ(empty->bezierPreciseBounds(), Rect{});
}

TEST(VLDBezierBounds, SnapFamilies) {
    // The midpoint family of this 40 × 20 box starts with the centre (20, 10) and the middle of
    // the closing side (0, 10). Corners and side middles then alternate from (0, 0) round to (0,
    // 20), nine points in all.
    const Ref<VLDBezier> quad = bezierThrough({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, true);
    ASSERT_EQ(VLDBezierSnapPoints(*quad).vertexOnlyNSnappingPoints(), 6u);
    EXPECT_EQ(VLDBezierSnapPoints(*quad).vertexOnlySnappingPointAtIndex(6), quad->hiddenBounds().origin);
    ASSERT_EQ(VLDBezierSnapPoints(*quad).midPointSnappingPoints(), 9u);
    std::vector<Point> family;
    for (std::size_t q = 0; q < 9; ++q)
        family.push_back(VLDBezierSnapPoints(*quad).midPointSnappingPointAtIndex(q));
    expectPoints(family,
                 {{20, 10}, {0, 10}, {0, 0}, {20, 0}, {40, 0}, {40, 10}, {40, 20}, {20, 20}, {0, 20}});
    // Passing false leaves out the centre, so each index moves up by one: 0 gives (0, 10) and 3
    // gives (40, 0).
    EXPECT_EQ(VLDBezierSnapPoints(*quad).midPointSnappingPointAtIndex(0, false), family[1]);
    EXPECT_EQ(VLDBezierSnapPoints(*quad).midPointSnappingPointAtIndex(3, false), family[4]);

    const Ref<VLDBezier> open = bezierThrough({{0, 0}, {10, 0}, {10, 30}}, false);
    // An open path has neither a centre nor a closing side: three vertices and two middles make
    // five points, in path order.
    ASSERT_EQ(VLDBezierSnapPoints(*open).midPointOpenNSnappingPoints(), 5u);
    std::vector<Point> openFamily;
    for (std::size_t q = 0; q < 5; ++q)
        openFamily.push_back(VLDBezierSnapPoints(*open).midPointOpenSnappingPointAtIndex(q));
    expectPoints(openFamily, {{0, 0}, {5, 0}, {10, 0}, {10, 15}, {10, 30}});
}

TEST(VLDBezierBounds, NearestPointOnThePath) {
    const Ref<VLDBezier> bezier = bezierThrough({{0, 0}, {100, 0}}, false);
    Point found{-1, -1};
    // A graphic passed as the one to leave out offers nothing, and the found point must keep its
    // old value.
    EXPECT_EQ(bezier->bestDistanceFromPoint({48, 3}, &found, {}, bezier.get()), kNoSnapDistance);
    EXPECT_EQ(found, (Point{-1, -1}));
    // The probe lies on the line, yet the distance is 2: the points on offer are the ends and the
    // middle (50, 0), not every point of the path.
    EXPECT_DOUBLE_EQ(bezier->bestDistanceFromPoint({48, 0}, &found, {}, nullptr), 2);
    EXPECT_EQ(found, (Point{50, 0}));

    // A curve offers its point at half its length.
    const Ref<BezierPath> arch = BezierPath::path();
    arch->moveTo({0, 0});
    arch->curveTo({100, 0}, {0, -40}, {100, -40});
    bezier->setBezPath(arch);
    // At its half the curve is at x = (3 × 100 + 100) / 8 = 50 and y = 6 × -40 / 8 = -30, right
    // under the probe.
    EXPECT_NEAR(bezier->bestDistanceFromPoint({50, -30}, &found, {}, nullptr), 0, 0.01);
    EXPECT_NEAR(found.x, 50, 0.01);
}

TEST(VLDBezierBounds, ShadowCountsWhileTheGraphicIsShownInAView) {
    const Ref<VLDBezier> bezier = bezierThrough({{0, 0}, {40, 0}, {40, 40}}, true, 2);
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodVector);
    shadow->setBloomFraction(1);
    // At 270 degrees the shadow falls straight towards larger y, so the top edge is expected to
    // stay as it was.
    shadow->setShadowAngleDegrees(270);
    shadow->setShadowDrop(20);
    bezier->setGraphicShadow(VLDShadow::withShadow(*shadow));
    EXPECT_TRUE(bezier->exactBoundsRequired());
    // Off screen the shadow is not measured.
    const Rect alone = bezier->exactBounds();
    EXPECT_LT(platform::maxY(alone), 45);

    // Shown in a view, the bounds reach the shadow 20 down the page and the line round it.
    FakeDocument document;
    bezier->setGraphicDocument(&document);
    // The bounds were already measured without a document, so they are invalidated before being
    // read again.
    bezier->invalidateBounds();
    const Rect shown = bezier->visibleBounds();
    // The path's bottom edge at 40, the drop of 20 and 2 for the line give 62.
    EXPECT_DOUBLE_EQ(platform::maxY(shown), 40 + 20 + 2);
    EXPECT_EQ(platform::minY(shown), platform::minY(alone));
    EXPECT_TRUE(platform::containsRect(bezier->selectedBounds(), shown));
}
