/*
 * Checks how a path is turned into a list of segments and what is then computed on that list. The
 * first group of tests covers the count, order and flags of the segments, the agreement between
 * walking a path and loading by index, and writing segments back into a path. The second group
 * measures along a list: the point and direction at a distance, and the pieces left when a gap is
 * cut out. The helpers at the top build the polylines that both groups use, and the expected
 * values are worked out by hand from these simple shapes.
 */
#include "geometry/SegmentList.h"
#include "geometry/SegmentShape.h"

#include "foundation/PlaneGeometry.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

using platform::BezierPath;
using platform::makeRect;
using platform::Point;
using platform::Ref;

namespace {

// The first point becomes a move and the others lines, so one point gives a path with a lone move
// and an empty list gives a path without elements.
Ref<BezierPath> segmentListPolyline(std::initializer_list<Point> points, bool closed) {
    auto path = BezierPath::path();
    bool first = true;
    for (const Point& p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    if (closed)
        path->closePath();
    return path;
}

// Two closed triangles: the second starts at (20, 0).
Ref<BezierPath> segmentListTwoTriangles() {
    auto path = segmentListPolyline({{0, 0}, {3, 0}, {0, 4}}, true);
    path->moveTo({20, 0});
    path->lineTo({23, 0});
    path->lineTo({20, 4});
    path->closePath();
    return path;
}

// Adds up the pieces without looking at their flags, so it suits lists that hold no jump between
// subpaths.
double lengthOfPieces(const SegmentList& pieces) {
    double total = 0;
    for (const auto& p : pieces)
        total += p->segmentLength();
    return total;
}

// The tolerance applies to x and y separately, not to the distance between the points.
void expectNear(Point a, Point b, double tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

} // namespace

TEST(SegmentsOfPaths, CountsSegments) {
    auto curvedClosed = BezierPath::path();
    curvedClosed->moveTo({0, 0});
    curvedClosed->lineTo({10, 0});
    // This curve stops at (0.5, 0.5), about 0.7 from the start, and the close after it adds no
    // segment. The curve of the second path stops at (3, 3), about 4.2 away, and there the close
    // becomes a segment of its own.
    curvedClosed->curveTo({0.5, 0.5}, {10, 10}, {0, 10});
    curvedClosed->closePath();
    auto curvedFar = BezierPath::path();
    curvedFar->moveTo({0, 0});
    curvedFar->lineTo({10, 0});
    curvedFar->curveTo({3, 3}, {10, 10}, {0, 10});
    curvedFar->closePath();

    struct Case {
        const char* name;
        Ref<BezierPath> path;
        int segments;
    };
    // The opening move of a path gives no segment, but a later move does. The two triangles
    // therefore count 3 sides, 1 jump and 3 sides, which makes 7.
    const Case cases[] = {
        {"empty", BezierPath::path(), 0},
        {"one move", segmentListPolyline({{1, 1}}, false), 0},
        {"move and line", segmentListPolyline({{0, 0}, {1, 0}}, false), 1},
        {"open polyline", segmentListPolyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false), 3},
        {"closed triangle", segmentListPolyline({{0, 0}, {3, 0}, {0, 4}}, true), 3},
        {"closing curve ends at the start", curvedClosed, 2},
        {"closing curve ends away from the start", curvedFar, 3},
        {"two closed triangles", segmentListTwoTriangles(), 7},
    };
    for (const Case& c : cases) {
        // The count and the list come from separate calls and have to agree, since callers loop
        // over indices up to the count.
        EXPECT_EQ(segmentCountOfPath(c.path.get()), c.segments) << c.name;
        EXPECT_EQ(segmentsOfPath(c.path.get()).size(), static_cast<std::size_t>(c.segments)) << c.name;
    }
    EXPECT_EQ(segmentCountOfPath(nullptr), 0);
    EXPECT_TRUE(segmentsOfPath(nullptr).empty());
}

// The seven segments are, by index: 0 and 1 lines, 2 the first close, 3 the jump from (0, 0) to
// (20, 0), 4 and 5 lines, 6 the second close.
TEST(SegmentsOfPaths, ClosingSegmentsReturnToTheirOwnSubpath) {
    const auto path = segmentListTwoTriangles();
    const SegmentList segments = segmentsOfPath(path.get());
    ASSERT_EQ(segments.size(), 7u);
    EXPECT_TRUE(segments[2]->closeSeg());
    EXPECT_EQ(segments[2]->end(), (Point{0, 0}));
    EXPECT_TRUE(segments[3]->moveSeg());
    EXPECT_EQ(segments[3]->start(), (Point{0, 0})) << "after a close the pen stands at the subpath's start";
    EXPECT_EQ(segments[3]->end(), (Point{20, 0}));
    EXPECT_TRUE(segments[6]->closeSeg());
    EXPECT_EQ(segments[6]->start(), (Point{20, 4}));
    EXPECT_EQ(segments[6]->end(), (Point{20, 0})) << "the second triangle closes at its own start";
    // The jump between the subpaths is no part of the length: two perimeters of 3 + 4 + 5.
    EXPECT_DOUBLE_EQ(totalLengthOfSegments(segments), 24);
    // The first triangle uses up 12 of the 13 units and the jump uses none, so 1 unit remains on
    // the base of the second triangle: (21, 0).
    Point p = pointAtLengthAlongSegments(segments, nullptr, 13);
    EXPECT_NEAR(p.x, 21, 1e-12);
    EXPECT_NEAR(p.y, 0, 1e-12);
}

// Index 4 is the line right after the jump, from (20, 0) to (23, 0). Loading it into an existing
// segment and constructing a segment from the same place give the same line but differ in the move
// flag, so the two ways are not interchangeable where moveSeg() matters.
TEST(SegmentsOfPaths, LoadingMarksMovesAndCopiesAreNotValid) {
    const auto path = segmentListTwoTriangles();
    VLDBezSegment reloaded;
    reloaded.loadFromPath(path.get(), 4);
    EXPECT_TRUE(reloaded.moveSeg()) << "a move after the first marks the reloaded segment";
    EXPECT_EQ(reloaded.start(), (Point{20, 0}));
    EXPECT_EQ(reloaded.end(), (Point{23, 0}));
    const VLDBezSegment made(path.get(), 4);
    EXPECT_FALSE(made.moveSeg());
    EXPECT_TRUE(made.segValid());

    // An index past the end, a negative index and a null path are all accepted and leave a segment
    // that reports itself as not valid.
    reloaded.loadFromPath(path.get(), 99);
    EXPECT_FALSE(reloaded.segValid());
    EXPECT_FALSE(VLDBezSegment(path.get(), -1).segValid());
    EXPECT_FALSE(VLDBezSegment(nullptr, 0).segValid());

    const auto curved = BezierPath::path();
    curved->moveTo({0, 0});
    // The end point comes first in curveTo(), followed by the two controls; the checks below would
    // catch a mix-up of that order.
    curved->curveTo({9, 0}, {3, 5}, {6, 5});
    const VLDBezSegment s(curved.get(), 0);
    EXPECT_TRUE(s.curved());
    EXPECT_EQ(s.control1(), (Point{3, 5}));
    EXPECT_EQ(s.control2(), (Point{6, 5}));
    EXPECT_EQ(s.end(), (Point{9, 0}));
}

// The walk along a path reads each element once and keeps what it read for the next segment; every
// segment it hands out must be the one loaded by place, across closes, moves, curves and open subpaths.
TEST(SegmentsOfPaths, WalkLoadsEachSegmentAsLoadingByPlace) {
    const auto mixed = segmentListPolyline({{0, 0}, {5, 0}, {5, 5}}, false);
    mixed->curveTo({0, 5}, {4, 8}, {1, 8});
    mixed->closePath();
    // Two moves follow each other here, so the first one starts a subpath in which nothing is
    // drawn.
    mixed->moveTo({30, 30});
    mixed->moveTo({40, 40});
    mixed->lineTo({45, 40});
    mixed->closePath();
    // No move stands between the close and this line, so the line begins where the closed subpath
    // began, at (40, 40). The curve after it returns to that same point, which makes the last
    // close one without any length.
    mixed->lineTo({40, 50});
    mixed->curveTo({40, 40}, {35, 48}, {35, 42});
    mixed->closePath();
    const auto curveClosing = BezierPath::path();
    curveClosing->moveTo({0, 0});
    curveClosing->lineTo({10, 0});
    curveClosing->curveTo({0, 0}, {10, 10}, {0, 10});
    curveClosing->closePath();
    const std::pair<const char*, Ref<BezierPath>> paths[] = {
        {"two closed triangles", segmentListTwoTriangles()},
        {"open, curved, lone move, line after a close", mixed},
        {"last curve returning to the start", curveClosing},
        {"rounded rectangle", BezierPath::pathWithRoundedRect(makeRect(0, 0, 20, 10), 3, 3)},
        {"open polyline", segmentListPolyline({{0, 0}, {3, 0}, {0, 4}}, false)},
    };
    for (const auto& [name, path] : paths) {
        std::vector<SegmentShape> byPlace;
        for (int i = 0, count = segmentCountOfPath(path.get()); i < count; ++i) {
            SegmentShape shape;
            // Places for which the loader returns false are left out, and the walk must leave out
            // the same ones for the two lists to line up.
            if (loadShapeWithControls(shape, path.get(), i))
                byPlace.push_back(shape);
        }
        std::vector<SegmentShape> walked;
        forEachShapeWithControls(path.get(), [&](const SegmentShape& shape) { walked.push_back(shape); });
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the length of the walked one.
        ASSERT_EQ(walked.size(), byPlace.size()) << name;
        for (std::size_t k = 0; k < walked.size(); ++k) {
            EXPECT_EQ(walked[k].points, byPlace[k].points) << name << ", segment " << k;
            EXPECT_EQ(std::tuple(walked[k].curved, walked[k].valid, walked[k].close, walked[k].move),
                      std::tuple(byPlace[k].curved, byPlace[k].valid, byPlace[k].close, byPlace[k].move))
                << name << ", segment " << k;
        }
    }
}

TEST(SegmentsOfPaths, ListsWithControlsAndOrder) {
    const auto path = segmentListTwoTriangles();
    const SegmentList withControls = VLDBezSegment::segmentsWithControlsForPath(path.get());
    ASSERT_EQ(withControls.size(), 6u) << "moves are dropped";
    EXPECT_FALSE(withControls[0]->curved());
    // A straight segment gets controls too: on the side from (0, 0) to (3, 0) the first lies a
    // third of the way along.
    EXPECT_EQ(withControls[0]->control1(), (Point{1, 0}));
    EXPECT_TRUE(
        VLDBezSegment::segmentsWithControlsForPath(segmentListPolyline({{1, 1}}, false).get()).empty());

    // The rectangle spans x from 15 to 25 and y from -1 to 1. The first triangle ends at x = 3 and
    // drops out, while the base of the second lies inside and its other two sides each reach the
    // rectangle at one end of the base.
    const SegmentList watched =
        VLDBezSegment::segmentsWithControlsForPath(path.get(), makeRect(15, -1, 10, 2));
    EXPECT_EQ(watched.size(), 3u) << "the second triangle's segments that touch its base";

    const auto triangle = segmentListPolyline({{0, 0}, {3, 0}, {0, 4}}, true);
    EXPECT_TRUE(VLDBezSegment::pathEffectivelyClosed(triangle.get()));
    // Starting the order at index 1 turns the closed list round: (3, 0) to (0, 4), then back to
    // (0, 0), then the former first side, which ends at (3, 0).
    const SegmentList rotated = VLDBezSegment::segmentsWithControlsForPath(triangle.get(), 1);
    ASSERT_EQ(rotated.size(), 3u);
    EXPECT_EQ(rotated[0]->start(), (Point{3, 0}));
    EXPECT_EQ(rotated[2]->end(), (Point{3, 0}));
    const auto open = segmentListPolyline({{0, 0}, {3, 0}, {0, 4}}, false);
    EXPECT_FALSE(VLDBezSegment::pathEffectivelyClosed(open.get()));
    // An open path has no seam to move, so the order start is ignored and the list still begins at
    // (0, 0).
    EXPECT_EQ(VLDBezSegment::segmentsWithControlsForPath(open.get(), 1)[0]->start(), (Point{0, 0}));
    const auto nearlyClosed = segmentListPolyline({{0, 0}, {3, 0}, {0.3, 0}}, false);
    // The ends lie 0.3 apart, and with a line width of 1 the path counts as closed although it has
    // no close element.
    nearlyClosed->setLineWidth(1);
    EXPECT_TRUE(VLDBezSegment::pathEffectivelyClosed(nearlyClosed.get()));
    EXPECT_EQ(VLDBezSegment::orderSegments(rotated, 5).size(), 3u)
        << "an order start past the end changes nothing";

    auto mixed = BezierPath::path();
    mixed->moveTo({0, 0});
    mixed->curveTo({10, 0}, {0, 5}, {10, 5});
    mixed->lineTo({20, 0});
    // The list begins with the triangle's three straight sides, so a result of size 1 shows that
    // loading replaces the old content. The line of the mixed path is left out although it lies
    // inside the rectangle.
    SegmentList curvedOnly{VLDBezSegment::segmentsWithControlsForPath(triangle.get())};
    VLDBezSegment::loadCurvedSegments(curvedOnly, mixed.get(), makeRect(-100, -100, 200, 200));
    ASSERT_EQ(curvedOnly.size(), 1u);
    EXPECT_TRUE(curvedOnly[0]->curved());
}

TEST(SegmentsOfPaths, AppendAndWriteBack) {
    auto source = BezierPath::path();
    source->moveTo({0, 0});
    source->lineTo({10, 0});
    source->curveTo({20, 10}, {15, 0}, {20, 5});
    auto rebuilt = BezierPath::path();
    for (const auto& s : segmentsOfPath(source.get()))
        s->appendToPath(*rebuilt);
    // Equality covers the opening move as well, so appending the first segment to an empty path
    // has to write that move.
    EXPECT_EQ(*rebuilt, *source);

    // Segment 1 is element 2, because element 0 is the opening move. Writing back with the
    // segment's own index would hit the line instead of the curve.
    VLDBezSegment moved(source.get(), 1);
    moved.translateSegmentByVector({0, 1});
    moved.loadBezier(*source, 2);
    Point points[3];
    EXPECT_EQ(source->elementAt(2, points), platform::PathElement::curveTo);
    EXPECT_EQ(points[0], (Point{15, 1}));
    EXPECT_EQ(points[2], (Point{20, 11}));
    moved.loadBezier(*source, 7); // outside: nothing

    auto jumps = BezierPath::path();
    // Skipping adds a move to the segment's end and draws nothing, which leaves one element at the
    // shifted end (20, 11).
    moved.skipPath(*jumps);
    EXPECT_EQ(jumps->elementCount(), 1);
    EXPECT_EQ(jumps->currentPoint(), (Point{20, 11}));
}

TEST(SegmentLists, PointAtLength) {
    const SegmentList segments = segmentsOfPath(segmentListPolyline({{0, 0}, {3, 0}, {3, 5}}, false).get());
    EXPECT_EQ(totalLengthOfSegments(segments), 8);
    struct Case {
        const char* name;
        double distance;
        Point point;
        double angle;
    };
    // A distance that falls on a corner belongs to the segment that ends there, so 3 still gives
    // angle 0 and not a quarter turn. Distances outside the path are held at its ends and keep the
    // direction of the first or last segment.
    const Case cases[] = {
        {"start", 0, {0, 0}, 0},
        {"before the start", -5, {0, 0}, 0},
        {"on the first", 1.5, {1.5, 0}, 0},
        {"at the corner", 3, {3, 0}, 0},
        {"on the second", 4, {3, 1}, kHalfPi},
        {"beyond the end", 100, {3, 5}, kHalfPi},
    };
    for (const Case& c : cases) {
        double angle = -1;
        expectNear(pointAtLengthAlongSegments(segments, &angle, c.distance), c.point, 1e-12, c.name);
        EXPECT_NEAR(angle, c.angle, 1e-15) << c.name;
    }
    // A walk asked in any order (forward, back across the corner, beyond both ends) answers as the
    // search from the start does.
    SegmentWalk walk(segments);
    // The walk keeps its place between calls, so the order matters here: 100 runs past the end,
    // 3.0 and 2.9 step back over the corner, and -5 returns to before the start.
    for (const double distance : {0.0, 1.5, 4.0, 100.0, 3.0, 2.9, 7.0, -5.0, 4.0}) {
        double walked = -1, searched = -1;
        expectNear(walk.pointAtLength(&walked, distance),
                   pointAtLengthAlongSegments(segments, &searched, distance), 1e-12, "walked");
        EXPECT_EQ(walked, searched) << distance;
    }
    // With no segments the point is zero and the angle is not written, so a caller has to set its
    // own default first.
    double untouched = -1;
    EXPECT_EQ(pointAtLengthAlongSegments({}, &untouched, 3), (Point{}));
    EXPECT_EQ(untouched, -1);

    // A hit segment shorter than 0.001 gives its end point.
    const SegmentList tiny = segmentsOfPath(segmentListPolyline({{0, 0}, {0.0005, 0}}, false).get());
    EXPECT_EQ(pointAtLengthAlongSegments(tiny, nullptr, 0.0001), (Point{0.0005, 0}));

    // A direction a hair below +x is +x, never 2π.
    const SegmentList down = segmentsOfPath(segmentListPolyline({{0, 0}, {1, -1e-17}}, false).get());
    double angle = -1;
    pointAtLengthAlongSegments(down, &angle, 0.5);
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, kTwoPi);

    // On a curve the point lies at the distance measured along it, with the tangent's direction.
    auto arc = BezierPath::path();
    arc->moveTo({100, 0});
    // The controls make a close fit to a quarter circle of radius 100. It is symmetric, so half
    // its length falls at parameter 0.5, where the tangent points up and to the left at 135
    // degrees, or 3π/4.
    arc->curveTo({0, 100}, {100, 55.22847498307936}, {55.22847498307936, 100});
    const SegmentList quarter = segmentsOfPath(arc.get());
    const double length = totalLengthOfSegments(quarter);
    const Point middle = pointAtLengthAlongSegments(quarter, &angle, length / 2);
    expectNear(middle, quarter[0]->evalAtPercentAlong(0.5), 1e-6, "middle of a symmetric curve");
    EXPECT_NEAR(angle, 3 * kPi / 4, 1e-6);
}

TEST(SegmentLists, SkipsAGap) {
    // A closed square of side 25, total length 100.
    const SegmentList square =
        segmentsOfPath(segmentListPolyline({{0, 0}, {25, 0}, {25, 25}, {0, 25}}, true).get());
    ASSERT_EQ(totalLengthOfSegments(square), 100);
    struct Case {
        const char* name;
        double a, b;
        Point first, last;
        double keptLength;
        std::size_t pieces;
    };
    // The gap runs from a to b as fractions of the length, so what is kept runs from b round to a.
    // For 0.2 and 0.4 that is 40 to 100 and then 0 to 20: it starts 15 up the second side at (25,
    // 15), covers the rest of that side, two full sides and 20 of the first, which makes 4 pieces.
    // With a greater than b the gap itself crosses the seam, so 0.9 and 0.1 keep 10 to 90 in one
    // run.
    const Case cases[] = {
        {"gap inside, kept part wraps", 0.2, 0.4, {25, 15}, {20, 0}, 80, 4},
        {"gap across the seam", 0.9, 0.1, {10, 0}, {0, 10}, 80, 4},
        {"gap on corners", 0.25, 0.5, {25, 25}, {25, 0}, 75, 3},
        {"kept part on one side", 0.3, 0.1, {10, 0}, {25, 5}, 20, 2},
    };
    for (const Case& c : cases) {
        SegmentList kept;
        segmentsSkippingGap(square, kept, c.a, c.b);
        ASSERT_FALSE(kept.empty()) << c.name;
        expectNear(kept.front()->start(), c.first, 1e-12, c.name);
        expectNear(kept.back()->end(), c.last, 1e-12, c.name);
        EXPECT_NEAR(lengthOfPieces(kept), c.keptLength, 1e-9) << c.name;
        // The count also shows that a gap ending exactly on a corner leaves no empty piece behind:
        // 0.25 and 0.5 keep three whole sides.
        EXPECT_EQ(kept.size(), c.pieces) << c.name;
        for (std::size_t i = 1; i < kept.size(); ++i)
            expectNear(kept[i - 1]->end(), kept[i]->start(), 1e-12, std::string(c.name) + " pieces join");
    }
    SegmentList none;
    segmentsSkippingGap(square, none, 0.5, 1.2);
    EXPECT_EQ(none.size(), 2u) << "a gap reaching past the end keeps from the start to a";
    none.clear();
    segmentsSkippingGap(square, none, 1, 1);
    EXPECT_TRUE(none.empty()) << "nothing lies beyond the end";
    segmentsSkippingGap({}, none, 0.2, 0.4);
    EXPECT_TRUE(none.empty());

    // On curves the gap is placed by length, not by curve parameter.
    auto oval = BezierPath::path();
    oval->appendOvalInRect(makeRect(0, 0, 200, 100));
    const SegmentList outline = segmentsOfPath(oval.get());
    const double total = totalLengthOfSegments(outline);
    SegmentList kept;
    // The gap covers 0.1 to 0.3 of the outline, so the kept part starts at 0.3, passes the seam
    // and ends at 0.1, with 0.8 of the length in between.
    segmentsSkippingGap(outline, kept, 0.1, 0.3);
    expectNear(kept.front()->start(), pointAtLengthAlongSegments(outline, nullptr, 0.3 * total), 1e-3,
               "gap end on the oval");
    expectNear(kept.back()->end(), pointAtLengthAlongSegments(outline, nullptr, 0.1 * total), 1e-3,
               "gap start on the oval");
    EXPECT_NEAR(lengthOfPieces(kept), 0.8 * total, 1e-3);
}
