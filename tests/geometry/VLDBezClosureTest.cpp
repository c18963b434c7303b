#include "geometry/VLDBezClosure.h"

#include "PathText.h"
#include "geometry/SegmentRecord.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"
#include "platform/PathStroker.h"

#include <gtest/gtest.h>

#include <string>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

Ref<BezierPath> bezClosurePolyline(std::initializer_list<Point> points, bool closed = false) {
    auto path = BezierPath::path();
    path->appendPoints(points);
    if (closed)
        path->closePath();
    return path;
}

// The style accessors that stroke bounds read, as the graphic style offers them.
struct FakeStyle {
    bool drawsLine() const { return true; }
    double lineWidth() const { return 2; }
    unsigned lineCapStyle() const { return 2; }
    unsigned lineJoinStyle() const { return 0; }
    double miterLimit() const { return 10; }
};

} // namespace

TEST(VLDBezClosureTest, ClosureTests) {
    auto nearlyClosed = bezClosurePolyline({{0, 0}, {10, 0}, {10, 10}, {0.3, 0.3}}, false);
    auto closedThenOpen = bezClosurePolyline({{0, 0}, {10, 0}, {10, 10}}, true);
    closedThenOpen->moveTo({20, 20});
    closedThenOpen->lineTo({30, 20});
    auto open = bezClosurePolyline({{0, 0}, {10, 0}}, false);
    auto empty = BezierPath::path();
    struct Case {
        const char* name;
        const BezierPath* path;
        double allowed;
        bool actually, explicitly, closed, closedWithin;
    };
    const Case cases[] = {
        {"gap 0.42, allowed 0.4", nearlyClosed.get(), 0.4, false, false, true, false},
        {"gap 0.42, allowed 0", nearlyClosed.get(), 0, false, false, true, false},
        {"gap 0.42, allowed 0.5", nearlyClosed.get(), 0.5, false, false, true, true},
        {"closed then open", closedThenOpen.get(), 0, true, true, true, true},
        {"open", open.get(), 100, false, false, false, true},
        {"empty", empty.get(), 100, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pathIsActuallyClosed(*c.path), c.actually) << c.name;
        EXPECT_EQ(pathIsExplicitlyClosed(*c.path), c.explicitly) << c.name;
        EXPECT_EQ(pathIsClosed(*c.path), c.closed) << c.name;
        EXPECT_EQ(pathIsClosedWithAllowedDistance(*c.path, c.allowed), c.closedWithin) << c.name;
    }
}

TEST(VLDBezClosureTest, ClosePointsAndIndices) {
    // move A, line B, line C, close, move A; then an open piece and a closed one.
    auto path = bezClosurePolyline({{0, 0}, {10, 0}, {10, 10}}, true);
    path->moveTo({20, 0});
    path->lineTo({30, 0});
    path->moveTo({40, 0});
    path->lineTo({50, 0});
    path->curveTo({50, 10}, {55, 5}, {55, 8});
    path->closePath();
    // 0 M, 1 L, 2 L, 3 Z, 4 M(20), 5 L, 6 M(40), 7 L, 8 C, 9 Z, 10 M
    struct Case {
        std::size_t index;
        Point closePoint;
        std::size_t backIndex;
    };
    const Case cases[] = {
        {3, {0, 0}, 0},   {2, {0, 0}, 0},   {9, {40, 0}, 6}, {4, {0, 0}, 3}, {0, {0, 0}, platform::kNotFound},
        {11, {0, 0}, 10}, {99, {0, 0}, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(closePointFromIndex(*path, c.index), c.closePoint) << c.index;
        EXPECT_EQ(closeIndexBackFromIndex(*path, c.index), c.backIndex) << c.index;
    }
    EXPECT_EQ(closeIndexBackFromIndex(*bezClosurePolyline({{1, 1}}, false), 1), platform::kNotFound);
}

TEST(VLDBezClosureTest, StrokeBoundsReadTheStyle) {
    auto line = bezClosurePolyline({{0, 0}, {10, 0}}, false);
    const Rect styled = strokeBoundsWithGraphicStyle(*line, FakeStyle());
    EXPECT_NEAR(platform::minX(styled), -1.05, 1e-9);
    EXPECT_NEAR(platform::maxX(styled), 11.05, 1e-9);
    EXPECT_NEAR(platform::maxY(styled), 1.05, 1e-9);

    // Unknown codes fall back to butt caps.
    const Rect butt = strokeBoundsWithDrawsLine(*line, true, 2, 7, 7, 10);
    EXPECT_NEAR(platform::maxX(butt), 10.05, 1e-9);

    auto arch = BezierPath::path();
    arch->moveTo({0, 0});
    arch->curveTo({10, 0}, {0, 10}, {10, 10});
    const Rect bare = strokeBoundsWithDrawsLine(*arch, false, 4, 0, 0, 10);
    EXPECT_NEAR(platform::maxY(bare), 7.55, 1e-9);
    EXPECT_NEAR(platform::minY(bare), -0.05, 1e-9);

    EXPECT_EQ(strokeBoundsWithDrawsLine(*BezierPath::path(), true, 2, 0, 0, 10), Rect{});
}

TEST(VLDBezClosureTest, StrokeBoundsHoldTheStrokeOfCurves) {
    // In the closed path, the curve leaving the corner at (15.832, −37.15) leaves steeply, so the bevel
    // there reaches lower than the curve's lower end at (−26.379, −37.298) does with its own bevel.
    // Miters past their limit are bevels; a round join at the lower end reaches lower still. The open
    // curve bends tighter than its half width just after its start, and its inner offset folds back
    // below both ends and every turn of the curve.
    const char* const corners = "M37.826,17.46 L1.017,6.048 L15.832,-37.15 C-20.621,7.706 12.409,28.424 "
                                "-26.379,-37.298 C-4.771,15.594 -45.204,-36.097 17.926,-5.197 Z";
    const char* const tightBend = "M-17.293,-4.69 C-17.592,2.212 33.615,-1.145 -6.713,7.979";
    struct Case {
        const char* name;
        const char* path;
        double width;
        unsigned join;
        double miterLimit;
        double minY; // of the stroke
    };
    const Case cases[] = {
        {"bevel", corners, 5.1, 2, 10, -38.758},
        {"miter past its limit", corners, 5.1, 0, 4, -38.758},
        {"round", corners, 5.1, 1, 10, -37.298 - 2.55},
        {"tight bend", tightBend, 8.55, 2, 10, -6.6128},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> path = pathFromText(c.path);
        const Rect bounds = strokeBoundsWithDrawsLine(*path, true, c.width, 0, c.join, c.miterLimit);
        EXPECT_LE(platform::minY(bounds), c.minY) << c.name;
        EXPECT_GT(platform::minY(bounds), c.minY - 2 * kStrokeBoundsMargin) << c.name;
        // The outline of the stroke as drawn lies inside on every side.
        path->setLineWidth(c.width);
        path->setLineJoinStyle(static_cast<platform::LineJoinStyle>(c.join));
        path->setMiterLimit(c.miterLimit);
        const Rect drawn = platform::strokedOutline(*path)->bounds();
        EXPECT_LE(platform::minX(bounds), platform::minX(drawn)) << c.name;
        EXPECT_LE(platform::minY(bounds), platform::minY(drawn)) << c.name;
        EXPECT_GE(platform::maxX(bounds), platform::maxX(drawn)) << c.name;
        EXPECT_GE(platform::maxY(bounds), platform::maxY(drawn)) << c.name;
    }
}

TEST(VLDBezClosureTest, MinimumDistanceToPoint) {
    auto square = bezClosurePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    auto twoPieces = bezClosurePolyline({{0, 0}, {10, 0}});
    twoPieces->moveTo({0, 20});
    twoPieces->lineTo({10, 20});
    auto arch = BezierPath::path();
    arch->moveTo({0, 0});
    arch->curveTo({10, 0}, {0, 10}, {10, 10});
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        Point point;
        double distance;
        double tolerance;
    };
    const Case cases[] = {
        {"one element", bezClosurePolyline({{3, 3}}), {0, 0}, 1000000, 0},
        {"inside the square", square, {3, 5}, 3, 1e-6},
        {"near the closing side", square, {-2, 5}, 2, 1e-6},
        {"beyond a corner", square, {13, 14}, 5, 1e-6},
        // The jump between the two pieces is not drawn, so the point halfway lies 10 from both.
        {"between subpaths", twoPieces, {5, 10}, 10, 1e-6},
        {"above the curve top", arch, {5, 9.5}, 2, 0.05},
    };
    VLDBezSegment scratch;
    for (const Case& c : cases)
        EXPECT_NEAR(minimumDistanceToPoint(*c.path, c.point, scratch), c.distance, c.tolerance) << c.name;
}
