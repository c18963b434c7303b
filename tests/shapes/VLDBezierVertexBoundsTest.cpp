/*
 * Checks that moving one vertex of a path graphic and reporting the move gives the same bounds and
 * length as measuring the resulting path from nothing. Both tests keep one order of steps:
 * measure, read the path's content stamp, keep the old point, write the new one, set the path
 * back, then call didChangeByMovingVertex with the element, the old point and the stamp. The first
 * test compares against a second graphic that never saw the moves, the second against
 * lengthBezier.
 */
#include "shapes/VLDBezier.h"

#include "attributes/VLDGraphicStyle.h"
#include "geometry/SegmentRecord.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDContentMetrics.h"

#include "model/GraphicFakes.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A zigzag of twenty vertices between y 0 and y 10, 10 apart in x, stroked 4 wide with miter joins.
Ref<VLDBezier> zigzag() {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->loadNullProperties();
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo({0, 0});
    for (int i = 1; i < 20; ++i)
        path->lineTo({10.0 * i, (i % 2) * 10.0});
    bezier->setBezPath(path);
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
    style->setDrawsLine(true);
    style->setLineWidth(4);
    // Neighbouring segments meet at right angles, so with a width of 4 a miter tip lies 2 *
    // sqrt(2), about 2.83, past its vertex. The painted edge therefore depends on the corners and
    // not just on the points.
    style->setLineJoinStyle(kLineJoinMiter);
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return bezier;
}

void expectNear(const Rect& actual, const Rect& expected, double tolerance, const char* which) {
    EXPECT_NEAR(platform::minX(actual), platform::minX(expected), tolerance) << which;
    EXPECT_NEAR(platform::minY(actual), platform::minY(expected), tolerance) << which;
    EXPECT_NEAR(platform::maxX(actual), platform::maxX(expected), tolerance) << which;
    EXPECT_NEAR(platform::maxY(actual), platform::maxY(expected), tolerance) << which;
}

} // namespace

// Vertex moves one after another leave the same bounds as the path measured afresh: exactly for the
// geometric bounds, and within twice the stroke's margin for the painted and selected ones, so that a
// vertex taken back from a side it alone held shrinks them.
TEST(VLDBezierVertexBounds, MatchWhatTheMovedPathMeasures) {
    struct Move {
        const char* name;
        int element;
        Point to;
    };
    const Move moves[] = {
        {"grows down", 10, {100, 60}},
        {"back from the side it alone holds", 10, {100, 30}},
        {"back into the zigzag", 10, {100, 10}},
        {"inside", 9, {95, 5}},
        {"grows up", 5, {50, -40}},
        {"along the top, within the margin", 5, {50, -39.99}},
        {"back down", 5, {50, 0}},
        {"grows right", 12, {300, 5}},
        {"back left", 12, {120, 0}},
        {"near the start", 1, {10, 30}},
        {"the last vertex", 19, {190, 40}},
    };
    const Ref<VLDBezier> moved = zigzag();
    // The moves add up on one graphic, so each starts from the bounds the one before left. Element
    // 10 goes to y 60 and then to y 30, and the geometric maxY has to follow from 60 back to 30.
    for (const Move& m : moves) {
        moved->makeBoundsValid();
        moved->metricForContent(kContentMetricLength);
        const Ref<BezierPath> path = moved->bezPath();
        // Read after measuring and before the edit, so that the stamp names the content the kept
        // length belongs to. Read any later, it would describe the path that already holds the new
        // point.
        const std::uint64_t stampBefore = path->contentStamp();
        Point points[3];
        path->elementAt(m.element, points);
        const Point old = points[0];
        points[0] = m.to;
        path->setAssociatedPoints(m.element, points);
        moved->setBezPath(path);
        moved->didChangeByMovingVertex(m.element, old, stampBefore);

        // The copy gives the second graphic a path of its own, and zigzag() gives it the same
        // stroke, so any difference comes from how the moves were handled.
        const Ref<VLDBezier> fresh = zigzag();
        fresh->setBezPath(path->copy());
        EXPECT_EQ(moved->hiddenBounds(), fresh->hiddenBounds()) << m.name;
        expectNear(moved->visibleBounds(), fresh->visibleBounds(), 2 * kStrokeBoundsMargin, m.name);
        expectNear(moved->selectedBounds(), fresh->selectedBounds(), 2 * kStrokeBoundsMargin, m.name);
        EXPECT_NEAR(moved->metricForContent(kContentMetricLength), lengthBezier(*path), 1e-9) << m.name;
    }
}

// Where the vertex's pieces are not both straight, or the length was measured for another path, the
// length is measured again rather than carried along.
TEST(VLDBezierVertexBounds, TheLengthIsMeasuredAgainWhereAMoveReachesFurther) {
    struct Case {
        const char* name;
        int element;
        bool measuredBefore;
    };
    // Element 2 lies between two straight lines, so in that case the stamp alone forces the new
    // measurement. Element 3 is followed by the close, whose segment back to (0,0) changes length
    // with it.
    const Case cases[] = {
        {"before the close", 3, true},
        {"after a curve", 6, true},
        {"measured for no stamp", 2, false},
    };
    for (const Case& c : cases) {
        const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
        bezier->loadNullProperties();
        const Ref<BezierPath> path = BezierPath::path();
        path->moveTo({0, 0});
        path->lineTo({100, 0});
        path->lineTo({100, 100});
        path->lineTo({0, 100});
        path->closePath();
        path->curveTo({20, 20}, {30, 20}, {40, 0});
        path->lineTo({80, 0});
        bezier->setBezPath(path);
        bezier->metricForContent(kContentMetricLength);
        const std::uint64_t stampBefore = c.measuredBefore ? path->contentStamp() : 0;
        Point points[3];
        path->elementAt(c.element, points);
        const Point old = points[0];
        points[0] = {points[0].x + 7, points[0].y - 30};
        path->setAssociatedPoints(c.element, points);
        bezier->setBezPath(path);
        bezier->didChangeByMovingVertex(c.element, old, stampBefore);
        EXPECT_NEAR(bezier->metricForContent(kContentMetricLength), lengthBezier(*path), 1e-9) << c.name;
    }
}
