#include "geometry/VLDBezSegment.h"

#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"
#include "shapes/VLDWallInteriorSpec.h"

#include "SegmentFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

using namespace segment_fixtures;

namespace {

double dist(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Nearest distance by dense sampling refined by golden-section search around the best sample.
double referenceDistance(const VLDBezSegment& s, Point p, double* at = nullptr) {
    const int n = 4000;
    int best = 0;
    for (int k = 1; k <= n; ++k)
        if (dist(bernstein(s, double(k) / n), p) < dist(bernstein(s, double(best) / n), p))
            best = k;
    double lo = std::max(0.0, (best - 1.0) / n), hi = std::min(1.0, (best + 1.0) / n);
    for (int k = 0; k < 100; ++k) {
        const double a = lo + (hi - lo) * 0.381966, b = lo + (hi - lo) * 0.618034;
        if (dist(bernstein(s, a), p) < dist(bernstein(s, b), p))
            hi = b;
        else
            lo = a;
    }
    if (at)
        *at = (lo + hi) / 2;
    return dist(bernstein(s, (lo + hi) / 2), p);
}

bool near(Point a, Point b, double tolerance = 1e-9) {
    return dist(a, b) <= tolerance;
}

struct Element {
    PathElement kind;
    Point point;
};

std::vector<Element> elementsOf(const BezierPath& path) {
    std::vector<Element> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point pts[3];
        const PathElement kind = path.elementAt(i, pts);
        out.push_back({kind, kind == PathElement::curveTo ? pts[2] : pts[0]});
    }
    return out;
}

} // namespace

TEST(VLDBezSegmentDistance, ChordRuleOnStraightSegments) {
    struct Case {
        const char* name;
        Point a, b, p;
        double distance, t;
    };
    const Case cases[] = {
        {"above the middle", {0, 0}, {10, 0}, {3, 4}, 4, 0.3},
        {"before the start", {0, 0}, {10, 0}, {-2, 0}, 2, 0},
        {"beyond the end", {0, 0}, {10, 0}, {12, 1}, std::sqrt(5.0), 1},
        {"vertical, parameter along y", {0, 0}, {0, 10}, {1, 4}, 1, 0.4},
        {"reversed", {10, 0}, {0, 0}, {3, -4}, 4, 0.7},
        {"zero length", {5, 5}, {5, 5}, {8, 9}, 5, 0},
        {"on a zero-length segment", {5, 5}, {5, 5}, {5, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto s = line(c.a, c.b);
        double t = -1;
        EXPECT_NEAR(s->distanceToPoint2(c.p, &t, 0.5), c.distance, 1e-12) << c.name;
        EXPECT_NEAR(t, c.t, 1e-12) << c.name;
        t = -1;
        EXPECT_NEAR(s->distanceToPoint(c.p, 5, &t), c.distance, 1e-12) << c.name;
        EXPECT_NEAR(t, c.t, 1e-12) << c.name;
        EXPECT_NEAR(s->distanceToPoint(c.p, 5), c.distance, 1e-12) << c.name;
    }
}

TEST(VLDBezSegmentDistance, HandleSearchFindsTheNearestPoint) {
    struct Case {
        const char* name;
        Ref<VLDBezSegment> segment;
        Point p;
        double halfWidth;
    };
    const Case cases[] = {
        {"above an arch", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), {50, 90}, 0.05},
        {"inside an arch", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), {30, 20}, 0.05},
        {"near the start", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), {-5, -5}, 0.05},
        {"loop", curve({0, 0}, {200, 100}, {-100, 100}, {100, 0}), {50, 60}, 0.05},
        {"two equal minima", curve({0, 0}, {0, 100}, {100, 100}, {100, 0}), {50, -200}, 0.05},
        {"wide handles", curve({0, 0}, {150, 50}, {-50, 150}, {100, 200}), {40, 90}, 3},
        {"zero half width still ends", curve({0, 0}, {150, 50}, {-50, 150}, {100, 200}), {40, 90}, 0},
    };
    for (const Case& c : cases) {
        double t = -1;
        const double d = c.segment->distanceToPoint2(c.p, &t, c.halfWidth);
        const double expected = referenceDistance(*c.segment, c.p);
        // Samples end 0.3 half widths apart, so the answer is within that of the true distance.
        EXPECT_NEAR(d, expected, std::max(0.3 * c.halfWidth, 1e-6)) << c.name;
        ASSERT_GE(t, 0) << c.name;
        ASSERT_LE(t, 1) << c.name;
        EXPECT_NEAR(dist(bernstein(*c.segment, t), c.p), d, 1e-9) << c.name;
    }
}

TEST(VLDBezSegmentDistance, BracketAndBisectionSearches) {
    const auto arch = curve({0, 0}, {0, 100}, {100, 100}, {100, 0});
    EXPECT_EQ(arch->distanceToPoint({50, 90}, 0), 0);
    // A point above the top: the bracket closes on the top of the arch.
    EXPECT_NEAR(arch->distanceToPoint({50, 90}, 40), 15, 0.01);

    // A straight-shaped cubic: the distance falls steadily towards the foot, so bisection finds it.
    const auto straightCubic = curve({0, 0}, {10.0 / 3, 0}, {20.0 / 3, 0}, {10, 0});
    double t = -1;
    EXPECT_NEAR(straightCubic->distanceToPoint({3, 4}, 40, &t), 4, 1e-6);
    EXPECT_NEAR(t, 0.3, 1e-6);
    EXPECT_NEAR(straightCubic->distanceToPoint({3, 4}, 40, nullptr), 4, 1e-6);
    // No steps: only the two ends are compared.
    EXPECT_NEAR(straightCubic->distanceToPoint({3, 4}, 0, &t), 5, 1e-12);
    EXPECT_EQ(t, 0);

    // The ranged form takes the cubic even for a segment marked straight.
    auto marked = line({0, 0}, {10, 0});
    marked->setControl1({0, 10}), marked->setControl2({10, 10});
    EXPECT_NEAR(marked->distanceToPoint({5, 7.5}, 40, &t, 0, 1), 0, 1e-6);
    EXPECT_NEAR(t, 0.5, 1e-6);
    EXPECT_NEAR(marked->distanceToPoint({5, 7.5}, 40, &t, 0.6, 1), dist(bernstein(*marked, 0.6), {5, 7.5}),
                1e-9);
    EXPECT_EQ(t, 0.6);
}

TEST(VLDBezSegmentDistance, LargestDistanceBetweenSegments) {
    const auto arch = curve({0, 0}, {0, 100}, {100, 100}, {100, 0});
    auto chord = curve({0, 0}, {100.0 / 3, 0}, {200.0 / 3, 0}, {100, 0});
    EXPECT_EQ(arch->maxDistanceToSeg(*chord, 2), 0);
    EXPECT_NEAR(arch->maxDistanceToSeg(*chord, 10), 75, 1e-6);
    const auto shifted = line({0, 3}, {100, 3});
    EXPECT_NEAR(line({0, 0}, {100, 0})->maxDistanceToSeg(*shifted, 2), 3, 1e-12);
    EXPECT_NEAR(line({0, 0}, {100, 0})->maxDistanceToSeg(*shifted, 7), 3, 1e-12);
}

TEST(VLDBezSegmentDistance, FilletRoundsTheCorner) {
    struct Case {
        const char* name;
        Point s1, e1, s2, e2;
        bool flip, otherFlip;
        Point t1, t2;
    };
    const Case cases[] = {
        {"legs towards and away from the corner",
         {0, 10},
         {0, 0},
         {0, 0},
         {10, 0},
         false,
         false,
         {0, 2},
         {2, 0}},
        {"legs drawn the other way, flipped", {0, 0}, {0, 10}, {10, 0}, {0, 0}, true, true, {0, 2}, {2, 0}},
        {"turning the other way", {10, 0}, {0, 0}, {0, 0}, {0, 10}, false, false, {2, 0}, {0, 2}},
    };
    for (const Case& c : cases) {
        Point centre;
        const SegmentList parts =
            line(c.s1, c.e1)->filletWithSegment(*line(c.s2, c.e2), 2, c.flip, c.otherFlip, 0, &centre);
        ASSERT_EQ(parts.size(), 4u) << c.name;
        EXPECT_TRUE(near(centre, {2, 2}, 1e-9)) << c.name;
        EXPECT_TRUE(near(parts[0]->end(), c.t1)) << c.name;
        EXPECT_TRUE(near(parts[1]->start(), c.t1)) << c.name;
        EXPECT_TRUE(near(parts[1]->end(), {2 - std::sqrt(2.0), 2 - std::sqrt(2.0)})) << c.name;
        EXPECT_TRUE(near(parts[2]->start(), parts[1]->end())) << c.name;
        EXPECT_TRUE(near(parts[2]->end(), c.t2)) << c.name;
        EXPECT_TRUE(near(parts[3]->start(), c.t2)) << c.name;
        EXPECT_FALSE(parts[0]->curved()) << c.name;
        EXPECT_TRUE(parts[1]->curved() && parts[2]->curved()) << c.name;
        // The arc halves, cubics through four points of the circle, follow it to a few ten-thousandths
        // of the radius.
        double worst = 0;
        for (int h = 1; h <= 2; ++h)
            for (int k = 0; k <= 20; ++k)
                worst = std::max(worst, std::fabs(dist(bernstein(*parts[h], k / 20.0), {2, 2}) - 2));
        EXPECT_LT(worst, 1e-3) << c.name;
    }
}

TEST(VLDBezSegmentDistance, ChamferCutsTheCorner) {
    const SegmentList parts = line({0, 10}, {0, 0})->chamferWithSegment(*line({0, 0}, {10, 0}), 2);
    ASSERT_EQ(parts.size(), 3u);
    const Point expected[3][2] = {{{0, 10}, {0, 2}}, {{0, 2}, {2, 0}}, {{2, 0}, {10, 0}}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(parts[i]->start(), expected[i][0])) << i;
        EXPECT_TRUE(near(parts[i]->end(), expected[i][1])) << i;
        EXPECT_FALSE(parts[i]->curved()) << i;
    }
    // Far ends are always the ends away from the corner, and type 1 of the fillet is the chamfer.
    const SegmentList flipped =
        line({0, 0}, {0, 10})->filletWithSegment(*line({10, 0}, {0, 0}), 2, false, false, 1, nullptr);
    ASSERT_EQ(flipped.size(), 3u);
    EXPECT_TRUE(near(flipped[0]->start(), {0, 10}));
    EXPECT_TRUE(near(flipped[2]->end(), {10, 0}));
}

TEST(VLDBezSegmentDistance, CornersRefuseDegenerateInput) {
    struct Case {
        const char* name;
        Point s1, e1, s2, e2;
        double radius;
        std::int32_t type;
    };
    const Case cases[] = {
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 2, 0},
        {"collinear", {0, 0}, {10, 0}, {10, 0}, {20, 0}, 2, 0},
        {"unknown type", {0, 10}, {0, 0}, {0, 0}, {10, 0}, 2, 2},
        // Without the flip flags both far ends are the corner itself: no direction to round.
        {"far ends at the corner", {0, 0}, {0, 10}, {10, 0}, {0, 0}, 2, 0},
        {"radius not a number", {0, 10}, {0, 0}, {0, 0}, {10, 0}, NAN, 0},
        {"negative radius", {0, 10}, {0, 0}, {0, 0}, {10, 0}, -1, 0},
        {"points not numbers", {0, NAN}, {0, 0}, {0, 0}, {10, 0}, 2, 0},
    };
    for (const Case& c : cases) {
        Point centre{-7, -7};
        EXPECT_TRUE(line(c.s1, c.e1)
                        ->filletWithSegment(*line(c.s2, c.e2), c.radius, false, false, c.type, &centre)
                        .empty())
            << c.name;
        EXPECT_EQ(centre, (Point{-7, -7})) << c.name;
        // The chamfer always takes the far ends away from the corner, so only that case can still cut.
        if (c.type == 0 && std::string(c.name) != "far ends at the corner") {
            EXPECT_TRUE(line(c.s1, c.e1)->chamferWithSegment(*line(c.s2, c.e2), c.radius).empty()) << c.name;
        }
    }
}

TEST(VLDBezSegmentDistance, CrossedControls) {
    struct Case {
        const char* name;
        Point p1, p2;
        bool crossed;
    };
    // Start (0, 0), end (90, 0).
    const Case cases[] = {
        {"controls at the thirds", {30, 0}, {60, 0}, false},
        {"a plain bulge", {20, 40}, {70, 40}, false},
        {"control1 behind the start", {-20, 0}, {60, 0}, true},
        {"control2 beyond the end", {30, 0}, {110, 0}, true},
        {"controls swapped", {60, 10}, {30, 10}, true},
        {"control chord steep", {40, 10}, {45, 80}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(curve({0, 0}, c.p1, c.p2, {90, 0})->crossedControls(), c.crossed) << c.name;
}

TEST(VLDBezSegmentDistance, PeelingStraightSegments) {
    struct Case {
        const char* name;
        bool back;
        double length;
        Point q;
        bool answer;
        Point start, end;
        double cachedLength; // -1: forgotten
    };
    const Case cases[] = {
        {"back too short", true, 0.05, {10, 0}, false, {0, 0}, {10, 0}, 10},
        {"back too long", true, 10, {10, 0}, false, {0, 0}, {10, 0}, 10},
        {"back by three", true, 3, {10, 0}, true, {0, 0}, {7, 0}, -1},
        {"back collapses", true, 10.002, {10.005, 0}, true, {10, 0}, {10, 0}, 0},
        {"forward by three", false, 3, {0, 0}, true, {3, 0}, {10, 0}, -1},
        {"forward collapses and says no", false, 10.002, {-0.005, 0}, false, {10, 0}, {10, 0}, 0},
        {"forward too short", false, 0.01, {0, 0}, false, {0, 0}, {10, 0}, 10},
    };
    for (const Case& c : cases) {
        auto s = line({0, 0}, {10, 0});
        s->setSegmentLength(10);
        const bool answer = c.back ? s->peelBack(c.length, c.q) : s->peelForward(c.length, c.q);
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_TRUE(near(s->start(), c.start)) << c.name;
        EXPECT_TRUE(near(s->end(), c.end)) << c.name;
        if (c.cachedLength < 0)
            EXPECT_NEAR(s->segmentLength(), dist(s->start(), s->end()), 1e-9) << c.name;
        else
            EXPECT_EQ(s->segmentLength(), c.cachedLength) << c.name;
    }
}

TEST(VLDBezSegmentDistance, PeelingCurvesKeepsThemOnTheCurve) {
    const auto original = curve({0, 0}, {0, 100}, {100, 100}, {100, 0});
    for (const double length : {5.0, 30.0, 80.0}) {
        auto back = original->copy();
        // The search for the length stops within 0.01 or after ten steps of false position.
        ASSERT_TRUE(back->peelBack(length, original->end())) << length;
        EXPECT_NEAR(dist(back->end(), original->end()), length, 0.05) << length;
        EXPECT_TRUE(near(back->start(), original->start())) << length;
        for (int k = 0; k <= 10; ++k)
            EXPECT_LT(referenceDistance(*original, bernstein(*back, k / 10.0)), 1e-6) << length;

        auto forward = original->copy();
        ASSERT_TRUE(forward->peelForward(length, original->start())) << length;
        EXPECT_NEAR(dist(forward->start(), original->start()), length, 0.05) << length;
        EXPECT_TRUE(near(forward->end(), original->end())) << length;
        for (int k = 0; k <= 10; ++k)
            EXPECT_LT(referenceDistance(*original, bernstein(*forward, k / 10.0)), 1e-6) << length;
    }
}

TEST(VLDBezSegmentDistance, AppendingAroundWallInteriors) {
    // Interiors cover x from 50 to 110 around the x axis.
    auto interiors = BezierPath::pathWithRect(platform::makeRect(50, -10, 60, 20));
    auto crossings = platform::make<VLDIntersectionSpec>();
    auto spec = platform::make<VLDWallInteriorSpec>(interiors, crossings);
    EXPECT_FALSE(spec->pathExterior().has_value()) << "unknown until the walls subsystem traces a side";
    EXPECT_FALSE(spec->toggleArmed());
    EXPECT_EQ(spec->intersectionSpec(), crossings.get());

    // A split side: the outer piece is drawn, the inner one passed over with a move.
    auto side = line({0, 0}, {100, 0});
    side->addSplit(0.5);
    auto path = BezierPath::path();
    side->appendToPath(*path, *spec);
    const std::vector<Element> elements = elementsOf(*path);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[1].kind, PathElement::lineTo);
    EXPECT_TRUE(near(elements[1].point, {50, 0}));
    EXPECT_EQ(elements[2].kind, PathElement::moveTo);
    EXPECT_TRUE(near(elements[2].point, {100, 0}));
    EXPECT_TRUE(spec->toggleArmed());

    // Whole segments: outside is drawn; inside is drawn unless a wall crossing lies on it.
    struct Case {
        const char* name;
        Point a, b;
        std::vector<Point> crossingPoints;
        PathElement last;
    };
    const Case cases[] = {
        {"outside", {0, 0}, {40, 0}, {}, PathElement::lineTo},
        {"inside, no crossings", {60, 0}, {100, 0}, {}, PathElement::lineTo},
        {"inside, crossing far off", {60, 0}, {100, 0}, {{80, 5}}, PathElement::lineTo},
        {"inside, crossing on it", {60, 0}, {100, 0}, {{80, 5}, {70, 1}}, PathElement::moveTo},
    };
    for (const Case& c : cases) {
        crossings->clearIntersections();
        for (const Point& p : c.crossingPoints)
            crossings->addIntersection(p);
        auto out = BezierPath::path();
        line(c.a, c.b)->appendToPath(*out, *spec);
        // Drawn: a move to the start and the line; passed over: only a move to the end.
        ASSERT_EQ(out->elementCount(), c.last == PathElement::lineTo ? 2 : 1) << c.name;
        EXPECT_EQ(out->elementAt(out->elementCount() - 1), c.last) << c.name;
        EXPECT_EQ(out->currentPoint(), c.b) << c.name;
    }
    // A segment made of points that are not numbers lies nowhere inside.
    EXPECT_FALSE(spec->interiorSegment(*line({NAN, 0}, {NAN, 0})));
}
