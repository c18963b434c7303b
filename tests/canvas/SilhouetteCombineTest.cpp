// Freehand strokes combining with the last stroke of their class, and the segment chaining beneath.

#include "canvas/SilhouetteCombine.h"
#include "canvas/CanvasFakes.h"
#include "canvas/SegmentChaining.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDIntersectionSpec.h"
#include "shapes/VLDPencilBez.h"
#include "shapes/VLDSilhouette.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// A move and a line give a path of exactly one segment, so the front of the list is the segment
// from a to b, running in that direction.
Ref<VLDBezSegment> straight(Point a, Point b) {
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(a);
    path->lineTo(b);
    return VLDBezSegment::segmentsWithControlsForPath(path.get()).front();
}

// The corners run from (x, y) along x first, then along y. The ring case further down relies on
// this fixed direction when it reverses a square to make a hole.
Ref<BezierPath> square(double x, double y, double side) {
    const Ref<BezierPath> path = BezierPath::path();
    path->appendPoints({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
    path->closePath();
    return path;
}

// Which of the probe points a path holds, as a string of 0 and 1.
std::string holds(const BezierPath& path, std::initializer_list<Point> probes) {
    // The digits follow the order of the probes: "010" means that only the second of three points
    // is held.
    std::string text;
    for (Point p : probes)
        text += vldPathContainsPoint(path, p) ? '1' : '0';
    return text;
}

} // namespace

TEST(SegmentChaining, PiecesChainEndToEndNearestFirst) {
    struct Case {
        const char* name;
        SegmentList segments;
        int elements;
        bool straightChain;
        bool closed;
    };
    // From (10, 0) the third segment follows, then the second turned round, then the last, back to
    // (0, 0). That makes a move, three lines, a close and the move after it: 6 elements. The gap
    // case has two moves and two lines, the single segment a move and a line.
    const Case cases[] = {
        // Out of order and one reversed: the chain still runs round and closes on its start; the
        // straight closing side is left to the close (the store adds a move after it).
        {"square",
         {straight({0, 0}, {10, 0}), straight({0, 10}, {10, 10}), straight({10, 0}, {10, 10}),
          straight({0, 10}, {0, 0})},
         6,
         true,
         true},
        // A gap wider than the tolerance starts a subpath and the chain can no longer close.
        {"gap", {straight({0, 0}, {10, 0}), straight({20, 0}, {30, 0})}, 4, false, false},
        {"one", {straight({0, 0}, {10, 0})}, 2, true, false},
    };
    // Each case is copied because chaining empties the list it is given.
    for (Case test : cases) {
        // The flags start as the opposite of what the single segment should give, so that case
        // fails if either one is left unwritten.
        bool straightChain = false, closed = true;
        const Ref<BezierPath> path = chainSegmentsIntoPath(test.segments, &straightChain, &closed, 1);
        ASSERT_TRUE(path) << test.name;
        EXPECT_TRUE(test.segments.empty()) << test.name;
        EXPECT_EQ(path->elementCount(), test.elements) << test.name;
        EXPECT_EQ(straightChain, test.straightChain) << test.name;
        EXPECT_EQ(closed, test.closed) << test.name;
    }
    // An empty list gives no path, and a caller who does not need the two flags may pass null for
    // them.
    SegmentList none;
    EXPECT_FALSE(chainSegmentsIntoPath(none, nullptr, nullptr, 1));
}

TEST(SegmentChaining, TiesGoToTheEarlierSegmentAndItsStart) {
    // From (10, 0) two starts lie at distance 0: the earlier segment follows. Then from (20, 0) the last
    // segment's start and end lie 5 away each: its start wins, so it is not reversed.
    SegmentList segments{straight({0, 0}, {10, 0}), straight({10, 0}, {20, 0}), straight({10, 0}, {10, -10}),
                         straight({20, 5}, {20, -5})};
    // The tolerance of 100 is wider than the distances here, so no gap starts a new subpath.
    // Element 0 is the move and elements 1 to 3 are the ends of the chained segments.
    const Ref<BezierPath> path = chainSegmentsIntoPath(segments, nullptr, nullptr, 100);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->elementEndPoint(2), (Point{20, 0})) << "the earlier of two tied segments";
    // Had the last segment been reversed, this element would end at (20, 5).
    EXPECT_EQ(path->elementEndPoint(3), (Point{20, -5})) << "a segment's start before its end";
}

TEST(SegmentChaining, SplitSegmentsKeepOnlyThePiecesOnTheKeptSide) {
    // The line is 30 long and starts at x = -10, so splitting at one third and two thirds cuts it
    // at x = 0 and x = 10, the two sides of the box. The pieces have their middles at x = -5, 5
    // and 15.
    const Ref<VLDBezSegment> across = straight({-10, 5}, {20, 5});
    across->setSplitFractionsAlong({1.0 / 3, 2.0 / 3});
    const Ref<BezierPath> box = square(0, 0, 10);
    SegmentList inside, outside;
    selectSegmentPiecesByContainment({across}, inside, *box, true);
    // The same segment serves a second time, so its split fractions must still be there after the
    // first selection. The added segment has no splits and is judged whole.
    selectSegmentPiecesByContainment({across, straight({30, 0}, {40, 0})}, outside, *box, false);
    ASSERT_EQ(inside.size(), 1u);
    // The thirds are not exact in binary, so the cut points are compared with a small allowance.
    EXPECT_NEAR(inside[0]->start().x, 0, 1e-9);
    EXPECT_NEAR(inside[0]->end().x, 10, 1e-9);
    EXPECT_EQ(outside.size(), 3u) << "two outer pieces and the whole segment outside";
}

namespace {

// Combining by the plain rules, step by step: every segment of one outline against every segment of the
// other, each piece's middle asked of the other outline on its own, and each next piece found among all
// that are left. The result to match.
Ref<VLDBezSegment> nearestLeft(SegmentList& left, Point end, double* distance, bool* reversed) {
    // Needs a list that is not empty. If no distance is below infinity, best stays 0 and the first
    // segment is returned with an infinite distance, which the caller treats as a gap.
    std::size_t best = 0;
    *distance = std::numeric_limits<double>::infinity();
    *reversed = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Start before end, together with the strict comparison, settles ties: the earlier segment
        // wins, and within a segment its start. A distance that is not a number compares false and
        // so cannot win.
        for (const bool atEnd : {false, true}) {
            const double d = distanceBetweenPoints(atEnd ? left[i]->end() : left[i]->start(), end);
            if (d < *distance)
                *distance = d, *reversed = atEnd, best = i;
        }
    }
    // The reference is taken before the erase, since erasing shifts the later entries down.
    const Ref<VLDBezSegment> found = left[best];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
    return found;
}

// The list is a copy but the segments in it are shared, so the reversals made here reach whoever
// else holds them. Callers that need the segments afterwards must pass copies.
Ref<BezierPath> chainedOneByOne(SegmentList left, double tolerance, bool* straight, bool* closed) {
    const Ref<BezierPath> path = BezierPath::path();
    // Kept for the end of the chain, where the last segment is checked against this point to
    // decide whether the outline closes.
    const Point start = left.front()->start();
    Point end = left.front()->end();
    left.front()->appendToPath(*path);
    *straight = !left.front()->curved();
    *closed = false;
    // Once a gap has been met this stays false, so a path of several subpaths is not reported as
    // closed, even if its last end comes back to the first start.
    bool mayClose = true;
    left.erase(left.begin());
    while (!left.empty()) {
        double distance = 0;
        bool reversed = false;
        const Ref<VLDBezSegment> segment = nearestLeft(left, end, &distance, &reversed);
        // A piece that is too far away begins a new subpath at its own start. It is not turned
        // round, even if its end was the nearer one. With an infinite distance this branch is
        // taken whatever finite tolerance is given.
        if (distance >= tolerance) {
            *straight = mayClose = false;
            path->moveTo(segment->start());
            segment->appendToPath(*path);
            end = segment->end();
            continue;
        }
        *straight = *straight && !segment->curved();
        // The reversal has to come before the end is read, as the chain continues from the far end
        // of the segment.
        if (reversed)
            segment->reverseSegment();
        end = segment->end();
        // nearestLeft has already removed the segment from the list, so an empty list means this
        // is the last one. Just that one may close the outline.
        if (left.empty() && mayClose && distanceBetweenPoints(end, start) < tolerance) {
            *closed = true;
            // The close draws a straight line back to the start. A straight last segment would
            // double it and is left out, while a curved one must be added or its shape would be
            // lost.
            if (segment->curved())
                segment->appendToPath(*path);
            path->closePath();
        } else {
            segment->appendToPath(*path);
        }
    }
    return path;
}

// insideA tells which pieces of a to keep, those inside b or those outside it; insideB does the
// same for the pieces of b measured against a.
Ref<BezierPath> combinedPairByPair(const BezierPath& a, const BezierPath& b, bool insideA, bool insideB,
                                   double tolerance, bool* straight, bool* closed) {
    const SegmentList first = VLDBezSegment::segmentsWithControlsForPath(&a);
    const SegmentList second = VLDBezSegment::segmentsWithControlsForPath(&b);
    // The outlines can meet just where their bounds overlap, so the search for crossings is given
    // that rectangle.
    const platform::Rect watchBox = platform::intersectionRect(a.bounds(), b.bounds());
    const Ref<VLDIntersectionSpec> spec = platform::make<VLDIntersectionSpec>();
    // The crossings are counted in spec, while the split points stay on the segments themselves
    // for splitAtFractions to use further down.
    for (const Ref<VLDBezSegment>& one : first)
        for (const Ref<VLDBezSegment>& other : second)
            one->findCombineIntersections(*other, 0.4, watchBox, *spec, false, true);
    SegmentList kept;
    // Two closed outlines that truly cross do so at least twice. With fewer crossings there is
    // nothing to cut, so both outlines are kept whole and the inside flags have no effect.
    if (spec->intersectionCount() < 2) {
        kept = first;
        kept.insert(kept.end(), second.begin(), second.end());
    } else {
        // Each outline is paired with the other one as its reference. A piece runs from one
        // crossing to the next, so its middle is enough to tell on which side the whole piece
        // lies.
        for (const auto& [segments, reference, inside] :
             {std::tuple{&first, &b, insideA}, std::tuple{&second, &a, insideB}})
            for (const Ref<VLDBezSegment>& segment : *segments)
                for (const Ref<VLDBezSegment>& piece : segment->splitAtFractions())
                    if (vldPathContainsPoint(*reference, piece->evalAtPercentAlong(0.5)) == inside)
                        kept.push_back(piece);
    }
    // When no piece lies on the wanted side the result is null, and the two flags keep the values
    // the caller gave them.
    return kept.empty() ? nullptr : chainedOneByOne(kept, tolerance, straight, closed);
}

// The elements of a path, kinds and points exactly, one line each.
std::string elementsOf(const BezierPath& path) {
    // Comparing text makes a difference readable in the failure output, and it lets two points
    // that are not numbers match, which a comparison of the doubles would not.
    std::string text;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point pts[3];
        const platform::PathElement kind = path.elementAt(i, pts);
        text += std::to_string(static_cast<int>(kind));
        // Only this many entries of pts are read: three for a curve, none for a close and one for
        // a move or a line.
        const int count = kind == platform::PathElement::curveTo     ? 3
                          : kind == platform::PathElement::closePath ? 0
                                                                     : 1;
        for (int k = 0; k < count; ++k) {
            char buffer[64];
            // Seventeen significant digits are enough to tell any two doubles apart. A number
            // takes at most 24 characters, so two of them with the space, the comma and the final
            // zero need 51 of the 64.
            std::snprintf(buffer, sizeof buffer, " %.17g,%.17g", pts[k].x, pts[k].y);
            text += buffer;
        }
        text += '\n';
    }
    return text;
}

// The corners are joined in the order given, and the close supplies the last edge, so the first
// point need not be repeated.
Ref<BezierPath> polygonOf(const std::vector<Point>& points) {
    const Ref<BezierPath> path = BezierPath::path();
    path->appendPoints(points);
    path->closePath();
    return path;
}

// Corner k lies at turn + 2πk/n. With n = 4, radius 1 and no turn the corners are (1, 0), (0, 1),
// (-1, 0) and (0, -1), up to rounding.
Ref<BezierPath> regularPolygon(Point center, double radius, int n, double turn) {
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        const double angle = turn + 2 * std::numbers::pi * k / n;
        points.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    return polygonOf(points);
}

// A comb of n teeth hanging from a bar: its tips and gaps give many vertical edges at equal x.
Ref<BezierPath> comb(double x, double y, int n) {
    // Each tooth and each gap is 5 wide. For n = 1 at the origin the corners are (0, 0), (0, 40),
    // (5, 40), (5, 10), (10, 10) and (10, 0), which is 4n + 2 points.
    std::vector<Point> points{{x, y}};
    for (int k = 0; k < n; ++k)
        points.insert(points.end(), {{x + 10.0 * k, y + 40},
                                     {x + 10.0 * k + 5, y + 40},
                                     {x + 10.0 * k + 5, y + 10},
                                     {x + 10.0 * k + 10, y + 10}});
    points.push_back({x + 10.0 * n, y});
    return polygonOf(points);
}

} // namespace

TEST(SegmentChaining, CombiningGivesWhatEveryPairAndEveryPieceOnItsOwnGive) {
    // The corners lie at distance r from c along the axes. With centre (100, 50) and r = 50, two
    // of them fall on corners of the large square, at (100, 0) and (100, 100).
    const auto diamond = [](Point c, double r) {
        return polygonOf({{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}});
    };
    struct Case {
        const char* name;
        Ref<BezierPath> a, b;
    };
    // The inner square is reversed so that it winds against the outer one and counts as a hole,
    // leaving a ring 50 wide.
    const Ref<BezierPath> ring = square(0, 0, 200);
    ring->appendPath(*square(50, 50, 100)->reversedPath());
    const Case cases[] = {
        {"shared edge", square(0, 0, 100), square(100, 0, 100)},
        {"overlapping collinear edges", square(0, 0, 100), square(50, 0, 100)},
        {"collinear edges, one inside the other", square(0, 0, 100), polygonOf({{20, 0}, {80, 0}, {50, 60}})},
        {"touching at a corner", square(0, 0, 100), square(100, 100, 50)},
        {"crossing at vertices", square(0, 0, 100), diamond({100, 50}, 50)},
        {"vertex on an edge", square(0, 0, 100), polygonOf({{50, 100}, {80, 150}, {20, 150}})},
        {"vertical edges at equal x", comb(0, 0, 12), square(-5, 20, 130)},
        {"comb against comb", comb(0, 0, 12), comb(5, 5, 12)},
        {"many crossings", regularPolygon({0, 0}, 100, 256, 0),
         regularPolygon({3, 0}, 100, 256, std::numbers::pi / 256)},
        {"same polygon twice", regularPolygon({0, 0}, 100, 64, 0), regularPolygon({0, 0}, 100, 64, 0)},
        {"held inside", square(0, 0, 100), square(20, 20, 30)},
        {"curves", BezierPath::pathWithOvalInRect(platform::makeRect(0, 0, 100, 100)), square(50, 20, 100)},
        {"ring across a bar: pieces of several subpaths", ring,
         polygonOf({{-50, 80}, {250, 80}, {250, 120}, {-50, 120}})},
        {"many pieces with gaps between them", regularPolygon({0, 0}, 100, 48, 0), comb(-60, -20, 12)},
    };
    for (const Case& test : cases) {
        // Both flags false keep the outer pieces, as for a union; both true keep the common part;
        // the mixed pairs give the two differences.
        for (const auto& [insideA, insideB] :
             {std::pair{false, false}, {true, true}, {false, true}, {true, false}}) {
            const std::string name = std::string(test.name) + (insideA ? " inside" : " outside") +
                                     (insideB ? "/inside" : "/outside");
            bool straight = false, closed = false, expectedStraight = false, expectedClosed = false;
            // The same overlap of bounds that the reference routine works out for itself, so both
            // search the same region.
            const platform::Rect box = platform::intersectionRect(test.a->bounds(), test.b->bounds());
            const Ref<BezierPath> got =
                combineOutlines(*test.a, *test.b, box, insideA, insideB, 1, &straight, &closed);
            const Ref<BezierPath> expected =
                combinedPairByPair(*test.a, *test.b, insideA, insideB, 1, &expectedStraight, &expectedClosed);
            // Either both results exist or neither does. Stopping here on a mismatch keeps the
            // lines below from using a null path.
            ASSERT_EQ(bool(got), bool(expected)) << name;
            if (!got)
                continue;
            // The texts match only if the elements also come in the same order from the same
            // starting point, which is stricter than having the same shape.
            EXPECT_EQ(elementsOf(*got), elementsOf(*expected)) << name;
            EXPECT_EQ(straight, expectedStraight) << name;
            EXPECT_EQ(closed, expectedClosed) << name;
        }
    }
}

TEST(SegmentChaining, LargeTurnedPolygonsCombineIntoTheirKnownAreas) {
    // Two regular polygons of n corners on one circle, one turned by π/n: they cross at the middle of
    // every edge, and have in common the regular polygon of 2n corners at their inner radius.
    const double pi = std::numbers::pi, radius = 100;
    for (const int n : {1024, 4096}) {
        const Ref<BezierPath> a = regularPolygon({0, 0}, radius, n, 0),
                              b = regularPolygon({0, 0}, radius, n, pi / n);
        // The distance from the centre to the middle of an edge. Both polygons touch a circle of
        // this radius with their edges, 2n edges in all, and those edges bound the common polygon.
        const double inner = radius * std::cos(pi / n);
        // The area of a polygon of 2n sides around a circle. For n = 4 and radius 100 the inner
        // radius is 70.71, so common is about 16569, each polygon has 20000, and the union is
        // 40000 - 16569 = 23431.
        const double common = 2 * n * inner * inner * std::tan(pi / (2 * n));
        const double each = n / 2.0 * radius * radius * std::sin(2 * pi / n);
        const platform::Rect box = platform::intersectionRect(a->bounds(), b->bounds());
        // The true case keeps the pieces inside the other polygon, the false case those outside,
        // whose area is both polygons less the part counted twice.
        for (const auto& [inside, area] : {std::pair{true, common}, std::pair{false, 2 * each - common}}) {
            bool straight = false, closed = false;
            // With 4096 corners an edge is only about 0.15 long, so a tolerance of 1 could bridge
            // several lost pieces. This small one joins pieces only where their ends really meet.
            const Ref<BezierPath> result =
                combineOutlines(*a, *b, box, inside, inside, 1e-6, &straight, &closed);
            ASSERT_TRUE(result) << n;
            // Both flags are set only if the chain ran round without a gap, so they also show that
            // the result is a single closed outline.
            EXPECT_TRUE(straight && closed) << n << (inside ? " common" : " either");
            // The allowance grows with the area: for about 31416 it is roughly 0.03.
            EXPECT_NEAR(flattenedPathArea(*result), area, 1e-6 * area)
                << n << (inside ? " common" : " either");
        }
    }
}

TEST(SegmentChaining, ChainingScatteredPiecesFollowsTheNearestEndAsBefore) {
    // The edges of polygons and a grid, out of order, some reversed, some doubled (ties between equal
    // ends), many on one vertical line, with gaps between the groups.
    SegmentList segments;
    // Adds the segments themselves without copying. They are reversed in place further down, which
    // is harmless because the outlines they came from are not used again.
    const auto addOutline = [&segments](const BezierPath& path) {
        for (const Ref<VLDBezSegment>& s : VLDBezSegment::segmentsWithControlsForPath(&path))
            segments.push_back(s);
    };
    addOutline(*regularPolygon({0, 0}, 50, 40, 0.1));
    addOutline(*comb(200, 0, 6));
    // Twenty steps of 5 run up the line x = -100 from 0 to 100. The ten that follow cover its
    // lower half again in the opposite direction, so there one segment's start lies on another's
    // end.
    for (int k = 0; k < 20; ++k)
        segments.push_back(straight({-100, 5.0 * k}, {-100, 5.0 * k + 5}));
    for (int k = 0; k < 10; ++k)
        segments.push_back(straight({-100, 5.0 * k + 5}, {-100, 5.0 * k}));
    addOutline(*BezierPath::pathWithOvalInRect(platform::makeRect(300, 300, 40, 40)));
    // Ends that are not numbers or lie at infinity are never nearest.
    segments.push_back(VLDBezSegment::bezSegmentForStart({NAN, 0}, {NAN, 0}, {5, NAN}, {5, NAN}));
    segments.push_back(
        VLDBezSegment::bezSegmentForStart({INFINITY, 0}, {INFINITY, 3}, {INFINITY, 6}, {INFINITY, 10}));
    // A fixed shuffle and every third reversed.
    SegmentList mixed;
    // Stepping by 37 and wrapping round visits each index once, provided that 37 and the number of
    // segments have no common factor.
    for (std::size_t k = 0, step = 37; k < segments.size(); ++k)
        mixed.push_back(segments[(k * step) % segments.size()]);
    // Guards the shuffle: if segments are added above and their number becomes a multiple of 37,
    // some would be taken repeatedly and others left out.
    ASSERT_EQ(std::gcd(std::size_t{37}, segments.size()), 1u);
    for (std::size_t k = 0; k < mixed.size(); k += 3)
        mixed[k]->reverseSegment();
    // At 0.5 only ends that practically touch are joined, at 6 a missing step of 5 is bridged too,
    // and 1000 spans the distances between all the finite groups. The pieces without finite ends
    // still begin subpaths of their own.
    for (const double tolerance : {0.5, 6.0, 1000.0}) {
        // Both take copies: chaining turns segments round.
        SegmentList mine, theirs;
        for (const Ref<VLDBezSegment>& s : mixed) {
            mine.push_back(s->copy());
            theirs.push_back(s->copy());
        }
        bool straightChain = false, closed = false, expectedStraight = false, expectedClosed = false;
        const Ref<BezierPath> expected =
            chainedOneByOne(theirs, tolerance, &expectedStraight, &expectedClosed);
        const Ref<BezierPath> got = chainSegmentsIntoPath(mine, &straightChain, &closed, tolerance);
        ASSERT_TRUE(got);
        // The tolerance is printed with a failure, since the same pieces chain differently under
        // each of the three.
        EXPECT_EQ(elementsOf(*got), elementsOf(*expected)) << tolerance;
        EXPECT_EQ(straightChain, expectedStraight) << tolerance;
        EXPECT_EQ(closed, expectedClosed) << tolerance;
    }
}

namespace {

// A silhouette over the square (0, 0, 100) on the active layer; the stroke is the square (50, 50, 100).
struct SilhouetteFixture : CanvasFixture {
    Ref<VLDSilhouette> previous = platform::make<VLDSilhouette>();
    // Kept beside the silhouette so that a test can tell whether the silhouette still has this
    // path, or has it again after an undo.
    Ref<BezierPath> previousPath = square(0, 0, 100);

    // Both members are initialised before this body runs, so the path is ready to be set. The
    // history is cleared last, otherwise canUndo() would report the insertion made here.
    SilhouetteFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive)}) {
        previous->setBezPath(previousPath);
        document->insertGraphic(previous, 0);
        document->undoManager()->removeAllActions();
    }
    // The stroke gets the document but is not inserted into it, as for a stroke just drawn. Its
    // class is a parameter because combining depends on both graphics having the same one.
    template <class Stroke> Ref<Stroke> stroke(double x, double y) {
        const Ref<Stroke> made = platform::make<Stroke>();
        made->setGraphicDocument(document.get());
        made->setBezPath(square(x, y, 100));
        return made;
    }
    // The group makes a successful combination one undo step. When the stroke is refused the group
    // stays empty, and the tests expect nothing to undo.
    bool combine(VLDBezier& stroke, std::uint64_t flags) {
        platform::UndoManager& undo = *document->undoManager();
        undo.beginUndoGrouping();
        const bool combined = combineFreehandStroke(stroke, *document, flags);
        undo.endUndoGrouping();
        return combined;
    }
};

} // namespace

TEST(SilhouetteCombine, ModifierKeysChooseUnionIntersectionOrEitherDifference) {
    struct Case {
        const char* name;
        std::uint64_t flags;
        // Whether the result holds a point only in the previous square, in both, only in the stroke.
        const char* holds;
    };
    // The squares overlap from 50 to 100 on both axes, so (25, 25) lies in the previous one alone,
    // (75, 75) in both and (125, 125) in the stroke alone. No two different operations give the
    // same digits.
    const Case cases[] = {
        {"union", 0, "111"},
        {"intersection", platform::kOptionKeyFlag, "010"},
        {"previous minus stroke", platform::kShiftKeyFlag, "100"},
        {"Shift wins", platform::kShiftKeyFlag | platform::kOptionKeyFlag, "100"},
        {"stroke minus previous", platform::kControlKeyFlag, "001"},
    };
    for (const Case& test : cases) {
        // A new fixture for each case, because a combination changes the path that the next one
        // would start from.
        SilhouetteFixture f;
        const Ref<VLDSilhouette> stroke = f.stroke<VLDSilhouette>(50, 50);
        ASSERT_TRUE(f.combine(*stroke, test.flags)) << test.name;
        EXPECT_EQ(holds(*f.previous->bezPath(), {{25, 25}, {75, 75}, {125, 125}}), test.holds) << test.name;
        EXPECT_EQ(f.document->activeLayer()->layerGraphics().size(), 1u) << "the stroke is not inserted";
        // The hidden bounds cover both squares whatever the operation: even the intersection,
        // whose outline spans only 50 to 100, reports 0 to 150.
        EXPECT_EQ(f.previous->hiddenBounds(), platform::makeRect(0, 0, 150, 150)) << test.name;

        platform::UndoManager& undo = *f.document->undoManager();
        EXPECT_EQ(undo.undoActionName(), "Silhouette Draw") << test.name;
        ASSERT_TRUE(undo.undo()) << test.name;
        EXPECT_EQ(f.previous->bezPath(), f.previousPath) << "undo restores the previous path: " << test.name;
    }
}

TEST(SilhouetteCombine, OnlyAnOverlappingLastGraphicOfTheSameClassCombines) {
    {
        // One fixture serves both refusals, since a refused stroke must leave the previous path
        // and the history untouched. The second stroke does overlap, so its class alone is the
        // reason.
        SilhouetteFixture f;
        EXPECT_FALSE(f.combine(*f.stroke<VLDSilhouette>(300, 300), 0)) << "bounds apart";
        EXPECT_FALSE(f.combine(*f.stroke<VLDPencilBez>(50, 50), 0)) << "another class";
        EXPECT_EQ(f.previous->bezPath(), f.previousPath);
        EXPECT_FALSE(f.document->undoManager()->canUndo());
    }
    {
        // Crossing fewer than twice: both outlines are chained whole into one path of two subpaths.
        SilhouetteFixture f;
        // The small square lies wholly within the previous one, so the bounds overlap but the
        // outlines do not cross.
        const Ref<VLDSilhouette> inner = f.stroke<VLDSilhouette>(0, 0);
        inner->setBezPath(square(20, 20, 30));
        // The Option key asks for the intersection, yet with no crossings the outlines are not cut
        // and both are kept.
        ASSERT_TRUE(f.combine(*inner, platform::kOptionKeyFlag));
        // Each square gives a move and four lines, so 2 × 5 = 10. There is no close, because the
        // gap between the two outlines rules it out.
        EXPECT_EQ(f.previous->bezPath()->elementCount(), 10);
    }
}
