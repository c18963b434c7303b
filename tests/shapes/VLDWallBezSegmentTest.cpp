// The pieces of a curved wall: their fitted edges, division, the pinch segment's replacing edges and the
// crossing test over a wall's edges.

#include "shapes/VLDWallBezSegment.h"

#include "geometry/WallHooks.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

void wallBezSegmentExpectNear(Point a, Point b, double tolerance = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

Ref<VLDWallBezSegment> piece(Point p0, Point p1, Point p2, Point p3, bool curved, double thickness) {
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(p0);
    if (curved)
        path->curveTo(p3, p1, p2);
    else
        path->lineTo(p3);
    return platform::make<VLDWallBezSegment>(path.get(), 0, thickness);
}

TEST(WallBezSegment, EdgesLieHalfAThicknessEitherSide) {
    // A straight piece along +x: the left side is at −y (the left normal of direction 0 is (0, −1)).
    const Ref<VLDWallBezSegment> straight = piece({0, 0}, {}, {}, {30, 0}, false, 10);
    EXPECT_FALSE(straight->leftWallBezSeg()->curved());
    wallBezSegmentExpectNear(straight->leftWallBezSeg()->start(), {0, -5});
    wallBezSegmentExpectNear(straight->leftWallBezSeg()->end(), {30, -5});
    // The right edge runs back from the end side.
    wallBezSegmentExpectNear(straight->rightWallBezSeg()->start(), {30, 5});
    wallBezSegmentExpectNear(straight->rightWallBezSeg()->end(), {0, 5});
    EXPECT_EQ(straight->masterPathSegmentIndex(), 0u);

    // With no thickness a curved piece's edges are its own cubic, the right one reversed.
    const Ref<VLDWallBezSegment> curve = piece({0, 0}, {10, 30}, {40, 30}, {50, 0}, true, 0);
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        wallBezSegmentExpectNear(curve->leftWallBezSeg()->evalAtPercentAlong(t), curve->evalAtPercentAlong(t),
                                 1e-9);
        wallBezSegmentExpectNear(curve->rightWallBezSeg()->evalAtPercentAlong(t),
                                 curve->evalAtPercentAlong(1 - t), 1e-9);
    }
    curve->examineWallWithDivisions(23, 60, 1);
    EXPECT_EQ(curve->maxWallThicknessVariation(), 0);
}

TEST(WallBezSegment, TheKernelBuildsSidesThroughTheInstalledBuilder) {
    installWallSidesHooks(&VLDWallSidesFitting::shared());
    const Ref<VLDWallBezSegment> straight = piece({0, 0}, {}, {}, {30, 0}, false, 0);
    const Ref<VLDBezSegment> left = platform::make<VLDBezSegment>();
    const Ref<VLDBezSegment> right = platform::make<VLDBezSegment>();
    straight->buildWallSegments(left.get(), right.get(), 4);
    wallBezSegmentExpectNear(left->start(), {0, -2});
    wallBezSegmentExpectNear(right->start(), {30, 2});
    installWallSidesHooks(nullptr);
}

TEST(WallBezSegment, DivisionCutsTheRightEdgeFromItsOtherEnd) {
    const Ref<VLDWallBezSegment> curve = piece({0, 0}, {10, 30}, {40, 30}, {50, 0}, true, 6);
    const WallSegmentPair halves = curve->divideWallAtFraction(0.3);
    const VLDBezSegment& left = *curve->leftWallBezSeg();
    const VLDBezSegment& right = *curve->rightWallBezSeg();
    // The left edge splits at 0.3, the right edge (running backwards) at 0.7; the halves meet the
    // neighbours where the parent's edges did.
    wallBezSegmentExpectNear(halves[0]->leftWallBezSeg()->end(), left.evalAtPercentAlong(0.3));
    wallBezSegmentExpectNear(halves[1]->leftWallBezSeg()->start(), left.evalAtPercentAlong(0.3));
    wallBezSegmentExpectNear(halves[0]->leftWallBezSeg()->start(), left.start());
    wallBezSegmentExpectNear(halves[1]->rightWallBezSeg()->end(), right.evalAtPercentAlong(0.7));
    wallBezSegmentExpectNear(halves[0]->rightWallBezSeg()->start(), right.evalAtPercentAlong(0.7));
    wallBezSegmentExpectNear(halves[0]->rightWallBezSeg()->end(), right.end());
    wallBezSegmentExpectNear(halves[1]->rightWallBezSeg()->start(), right.start());
    wallBezSegmentExpectNear(halves[0]->evalAtPercentAlong(1), curve->evalAtPercentAlong(0.3));
    EXPECT_EQ(halves[1]->wallThickness(), 6);
    EXPECT_EQ(halves[1]->masterPathSegmentIndex(), curve->masterPathSegmentIndex());
}

TEST(WallBezSegment, ExaminationMeasuresThePinchOfShortPieces) {
    // A piece of length 2 in a master of length 80 cut into 8: the average piece is 10 long.
    const Ref<VLDWallBezSegment> p = piece({0, 0}, {}, {}, {2, 0}, false, 1);
    p->examineWallWithDivisions(23, 80, 8);
    EXPECT_DOUBLE_EQ(p->pathPinch(), 5);
    EXPECT_GE(p->maxPathPinch(), p->pathPinch());
    EXPECT_NEAR(p->maxWallThicknessVariation(), 0, 1e-12);
    // Fewer than 3 divisions measure the pinch only.
    const Ref<VLDWallBezSegment> q = piece({0, 0}, {}, {}, {4, 0}, false, 1);
    q->examineWallWithDivisions(2, 80, 8);
    EXPECT_DOUBLE_EQ(q->pathPinch(), 2.5);
    EXPECT_DOUBLE_EQ(q->maxPathPinch(), 2.5);
}

TEST(WallPinchSegment, ReplacingEdgesBendAroundThePinchPoint) {
    // One pinched piece between an arriving and a departing piece.
    const Ref<VLDWallBezSegment> arrive = piece({0, 0}, {}, {}, {10, 0}, false, 2);
    const Ref<VLDWallBezSegment> pinched = piece({10, 0}, {}, {}, {10.1, 0.5}, false, 2);
    const Ref<VLDWallBezSegment> depart = piece({10.1, 0.5}, {}, {}, {0, 1}, false, 2);
    const Ref<VLDWallPinchSegment> run = platform::make<VLDWallPinchSegment>(*pinched);
    run->setPinchAriveSegment(arrive);
    run->addPinchedSegment(pinched);
    run->setPinchDepartSegment(depart);
    run->loadWithWallThickness(2);
    wallBezSegmentExpectNear(run->pinchPoint(), {10, 0});
    wallBezSegmentExpectNear(run->leftWallBezSeg()->start(), arrive->leftWallBezSeg()->end());
    wallBezSegmentExpectNear(run->leftWallBezSeg()->end(), depart->leftWallBezSeg()->start());
    wallBezSegmentExpectNear(run->rightWallBezSeg()->start(), depart->rightWallBezSeg()->end());
    wallBezSegmentExpectNear(run->rightWallBezSeg()->end(), arrive->rightWallBezSeg()->start());
    EXPECT_TRUE(run->leftWallBezSeg()->curved());

    // Closed at the wall's end with its one piece: that piece departs, and the edges start and end at
    // the joint where it begins.
    const Ref<VLDWallPinchSegment> closing = platform::make<VLDWallPinchSegment>(*pinched);
    closing->setPinchAriveSegment(arrive);
    closing->addPinchedSegment(pinched);
    closing->closeNoDepartSegment();
    EXPECT_TRUE(closing->pinchedSegments().empty());
    closing->loadWithWallThickness(2);
    wallBezSegmentExpectNear(closing->pinchPoint(), {10, 0});
}

TEST(WallEdgeIntersections, NeighboursMeetAtTheirJointWithoutCrossing) {
    struct Case {
        const char* name;
        std::vector<Point> centre; // a polyline cut into straight pieces
        double thickness;
        bool crosses;
    };
    const Case cases[] = {
        {"a straight run", {{0, 0}, {20, 0}, {40, 0}, {60, 0}}, 4, false},
        // Turning back sharply: the inner edges run through each other.
        {"a sharp turn back", {{0, 0}, {20, 0}, {10, 10}}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallSegmentList pieces;
        for (std::size_t i = 0; i + 1 < c.centre.size(); ++i)
            pieces.push_back(piece(c.centre[i], {}, {}, c.centre[i + 1], false, c.thickness));
        const platform::Rect watch = platform::makeRect(-100, -100, 300, 300);
        const Ref<VLDWallIntersectionSpec> found = wallEdgeIntersections(pieces, &watch, nullptr, nullptr);
        EXPECT_EQ(found != nullptr, c.crosses);
    }
    // A curve cut in two: the halves' edges meet end to start at the cut and nowhere else.
    const WallSegmentPair halves =
        piece({0, 0}, {10, 30}, {40, 30}, {50, 0}, true, 4)->divideWallAtFraction(0.5);
    const platform::Rect watch = platform::makeRect(-100, -100, 300, 300);
    EXPECT_EQ(wallEdgeIntersections({halves[0], halves[1]}, &watch, nullptr, nullptr), nullptr);
}

TEST(WallEdgeIntersections, LongPiecesAmongShortOnesMeetOnlyThoseNearThem) {
    // Rows of short pieces, each row left by long pieces that run back above it, well clear of every row;
    // then one long diagonal back down through every row, which must still meet them all.
    constexpr int kRows = 20;
    constexpr int kPerRow = 200;
    std::vector<Point> centre;
    for (int r = 0; r < kRows; ++r) {
        const double y = 10.0 * r;
        for (int k = 0; k < kPerRow; ++k)
            centre.push_back({3.0 * k, y});
        centre.insert(centre.end(), {{3.0 * kPerRow + 20, y}, {3.0 * kPerRow + 20, y + 5}, {-20, y + 5}});
        centre.push_back({-20, y + 10});
    }
    centre.push_back({3.0 * kPerRow + 30, -10});
    WallSegmentList pieces;
    for (std::size_t i = 0; i + 1 < centre.size(); ++i)
        pieces.push_back(piece(centre[i], {}, {}, centre[i + 1], false, 1));
    const platform::Rect watch = platform::makeRect(-100, -100, 1000, 1000);
    std::size_t tried = 0;
    const Ref<VLDWallIntersectionSpec> found =
        wallEdgeIntersections(pieces, &watch, nullptr, nullptr, &tried);
    // Each piece pairs with the few whose boxes meet its own: not every short piece with every long one.
    EXPECT_LT(tried, 4 * pieces.size());
    ASSERT_NE(found, nullptr);
    const Point top = centre[centre.size() - 2], bottom = centre.back();
    for (int r = 0; r < kRows; ++r) {
        SCOPED_TRACE(r);
        const double y = 10.0 * r;
        const double x = top.x + (bottom.x - top.x) * (top.y - y) / (top.y - bottom.y);
        bool crossed = false;
        for (std::int64_t i = 0; i < found->intersectionCount(); ++i) {
            const Point p = found->intersectionWithIndex(i);
            crossed = crossed || (std::fabs(p.y - y) < 1 && std::fabs(p.x - x) < 4);
        }
        EXPECT_TRUE(crossed) << "the diagonal crosses the row near " << x;
    }
}

TEST(WallEdgeIntersections, EdgesWithPointsThatAreNotNumbersAreLeftOut) {
    WallSegmentList pieces{piece({0, 0}, {}, {}, {20, 0}, false, 4),
                           piece({20, 0}, {}, {}, {NAN, 0}, false, 4)};
    const platform::Rect watch = platform::makeRect(-100, -100, 300, 300);
    EXPECT_EQ(wallEdgeIntersections(pieces, &watch, nullptr, nullptr), nullptr);
}

} // namespace
