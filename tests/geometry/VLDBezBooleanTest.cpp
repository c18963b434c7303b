#include "geometry/VLDBezBoolean.h"

#include "PathText.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezSegment.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

Ref<BezierPath> rect(double x0, double y0, double x1, double y1) {
    return BezierPath::pathWithRect(platform::makeRect(x0, y0, x1 - x0, y1 - y0));
}

Ref<BezierPath> circle(Point c, double r) {
    return BezierPath::pathWithOvalInRect(platform::makeRect(c.x - r, c.y - r, 2 * r, 2 * r));
}

// An L from (0,0) to (20,20) with the notch (10,10)–(20,20) cut out.
Ref<BezierPath> lShape() {
    return pathFromText("M0,0 L20,0 L20,10 L10,10 L10,20 L0,20 Z");
}

// The part of a grid over both bounds where the result disagrees with "inside both inputs", as a
// fraction of the cells inside both: an estimate of the symmetric difference independent of the
// result's construction.
double mismatch(const BezierPath& a, const BezierPath& b, const BezierPath* result, double* commonArea) {
    const Rect box = platform::unionRect(a.bounds(), b.bounds());
    constexpr int kSteps = 240;
    const double dx = platform::width(box) / kSteps, dy = platform::height(box) / kSteps;
    int both = 0, wrong = 0;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            // Cell centres, nudged off any edge that lies on the grid.
            const Point p{platform::minX(box) + (i + 0.5137) * dx, platform::minY(box) + (j + 0.4871) * dy};
            const bool inBoth = a.containsPoint(p) && b.containsPoint(p);
            const bool inResult = result && result->containsPoint(p);
            both += inBoth;
            wrong += inBoth != inResult;
        }
    }
    if (commonArea)
        *commonArea = both * dx * dy;
    return both ? static_cast<double>(wrong) / both : static_cast<double>(wrong);
}

using Polygon = std::vector<Point>;

double signedArea(const Polygon& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        sum += platform::cross(p[i], p[(i + 1) % p.size()]);
    return sum / 2;
}

// The common part of a polygon and a convex polygon turning left, by cutting the first with each edge of
// the second in turn: an independent reference.
Polygon clipByConvex(Polygon subject, const Polygon& convex) {
    for (std::size_t i = 0; i < convex.size() && !subject.empty(); ++i) {
        const Point a = convex[i], b = convex[(i + 1) % convex.size()];
        const auto side = [&](Point p) { return platform::cross(b - a, p - a); };
        Polygon kept;
        for (std::size_t j = 0; j < subject.size(); ++j) {
            const Point p = subject[j], q = subject[(j + 1) % subject.size()];
            const double sp = side(p), sq = side(q);
            if (sp >= 0)
                kept.push_back(p);
            if ((sp >= 0) != (sq >= 0))
                kept.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        subject = kept;
    }
    return subject;
}

double distanceToOutline(Point p, const Polygon& corners) {
    double nearest = INFINITY;
    for (std::size_t i = 0; i < corners.size(); ++i)
        nearest =
            std::min(nearest, platform::distanceToSegment(p, corners[i], corners[(i + 1) % corners.size()]));
    return nearest;
}

// The common part of two convex polygons, asked of either: its area is the reference's, whichever path
// receives the call; no corner lies outside either polygon by more than the 1e-5 within which outlines
// count as crossing; no line has no length and no subpath encloses nothing.
void expectCommonPart(const Polygon& a, const Polygon& b, const std::string& name) {
    const double area = std::fabs(signedArea(clipByConvex(a, b)));
    const auto pathA = closedPolygonPath(a), pathB = closedPolygonPath(b);
    for (bool swapped : {false, true}) {
        const std::string label = name + (swapped ? " swapped" : "");
        const Ref<BezierPath> result =
            swapped ? intersectWithPath(*pathB, pathA.get()) : intersectWithPath(*pathA, pathB.get());
        ASSERT_TRUE(result) << label;
        EXPECT_NEAR(polygonPathArea(*result), area, 1e-6 * area) << label << ": " << pathText(*result);
        Polygon subpath;
        const auto finishSubpath = [&] {
            if (subpath.size() > 1) {
                EXPECT_GT(std::fabs(signedArea(subpath)), 1e-6) << label << ": a subpath encloses nothing";
            }
            subpath.clear();
        };
        for (int i = 0; i < result->elementCount(); ++i) {
            Point pts[3];
            switch (result->elementAt(i, pts)) {
            case platform::PathElement::moveTo:
                finishSubpath();
                subpath.push_back(pts[0]);
                break;
            case platform::PathElement::lineTo:
                EXPECT_GT(platform::length(pts[0] - subpath.back()), 1e-9)
                    << label << ": a line of no length";
                subpath.push_back(pts[0]);
                break;
            case platform::PathElement::curveTo:
                ADD_FAILURE() << label << ": polygons give no curves";
                break;
            case platform::PathElement::closePath:
                finishSubpath();
                break;
            }
            const Point corner = result->elementEndPoint(i);
            for (const auto& [shape, path] : {std::pair{&a, pathA.get()}, std::pair{&b, pathB.get()}}) {
                if (!path->containsPoint(corner)) {
                    EXPECT_LT(distanceToOutline(corner, *shape), 1e-5)
                        << label << ": " << corner.x << "," << corner.y << " sticks out";
                }
            }
        }
        finishSubpath();
    }
}

Polygon box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

} // namespace

// Crossings next to a corner, edges that nearly or exactly share a line, corners on edges and shapes on
// the common bounds' edges: the cuts are made wherever the outlines cross, however near an end.
TEST(VLDBezBooleanTest, CommonPartNeverSticksOut) {
    struct Case {
        const char* name;
        Polygon a, b;
    };
    const Polygon square = box(0, 0, 100, 100);
    const Case cases[] = {
        {"crossing 0.3 from a corner", square, box(0.3, -50, 50, 50)},
        {"crossing 0.3 from the far corner", square, box(50, -50, 99.7, 50)},
        {"crossing 0.004 from a corner", square, box(0.4, -0.4, 50, 50)},
        {"edge 1e-9 outside the other's", square, box(-1e-9, -20, 30, 70)},
        {"edge 1e-4 outside the other's", square, box(-1e-4, -20, 30, 70)},
        {"edge 1e-3 outside the other's", square, box(-1e-3, -30, 50, 60)},
        {"edge 1e-4 inside the other's", square, box(1e-4, -20, 30, 70)},
        {"edges on the same lines", square, box(0, 25, 50, 100)},
        {"the same square, from another corner", square, {{100, 0}, {100, 100}, {0, 100}, {0, 0}}},
        {"a corner on an edge", square, {{50, 0}, {80, 30}, {50, 60}, {20, 30}}},
        // The top edge of the first is the top of the common bounds, which rounding puts a hair lower.
        {"an edge along the common bounds",
         {{53.5117262450336, 8},
          {42.7558631225168, 26.629701407455528},
          {21.244136877483207, 26.629701407455531},
          {10.4882737549664, 8.0000000000000018},
          {21.244136877483193, -10.629701407455524},
          {42.7558631225168, -10.629701407455528}},
         {{35.475346577552941, 32},
          {21.737673288776477, 55.794348113942682},
          {-5.7376732887764668, 55.794348113942689},
          {-19.475346577552944, 32},
          {-5.7376732887764845, 8.2056518860573249},
          {21.737673288776477, 8.2056518860573178}}},
    };
    for (const Case& c : cases)
        expectCommonPart(c.a, c.b, c.name);

    // The same classes at random: rectangles on a coarse grid nudged by 1e-9 or 1e-3 against a square,
    // regular polygons on a coarse grid (some with level edges), and polygons moved along a line.
    unsigned long long state = 777;
    const auto random = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    };
    const auto coarse = [&](double scale) {
        const double v = std::round(random() * 10) * scale / 10;
        return random() < 0.5 ? v + (random() - 0.5) * scale * 0.01 : v;
    };
    for (int trial = 0; trial < 600; ++trial) {
        Polygon a, b;
        if (trial % 3 == 0) {
            const double x0 = coarse(100), y0 = coarse(100), x1 = coarse(100), y1 = coarse(100);
            a = square;
            b = box(std::min(x0, x1) - (trial % 2 ? 1e-9 : 1e-3), std::min(y0, y1) - 50,
                    std::max(x0, x1) + 0.5, std::max(y0, y1));
        } else {
            for (Polygon* p : {&a, &b}) {
                const int corners = 3 + static_cast<int>(random() * 6);
                const double r = 20 + random() * 50, cx = coarse(40), cy = coarse(40);
                const double phase = trial % 3 == 1 ? random() * 6.3 : 0;
                for (int k = 0; k < corners; ++k) {
                    const double angle = phase + 2 * std::numbers::pi * k / corners;
                    p->push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
                }
            }
            if (trial % 6 == 2) {
                const Point shift{coarse(30), 0};
                b = a;
                for (Point& q : b)
                    q = q + shift;
            }
        }
        const Rect common = platform::intersectionRect(closedPolygonPath(a)->bounds(), closedPolygonPath(b)->bounds());
        if (!(platform::width(common) > kBooleanMinimumOverlap &&
              platform::height(common) > kBooleanMinimumOverlap))
            continue;
        expectCommonPart(a, b, "trial " + std::to_string(trial));
    }
}

// Outlines of many corners, where most pieces are told from their neighbours and the sweep merges long runs
// of edges: regular polygons, one turned by half a step, against the polygon of twice the corners that they
// have in common; and random polygons of up to 300 corners, star-shaped round a point, against regular
// polygons of up to 400 corners, against the reference.
TEST(VLDBezBooleanTest, OutlinesOfManyCorners) {
    const auto regular = [](int corners, double radius, double turn, Point centre) {
        Polygon p;
        for (int k = 0; k < corners; ++k) {
            const double a = turn + 2 * std::numbers::pi * k / corners;
            p.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        return p;
    };
    for (const int n : {16, 64, 256, 1024}) {
        const Ref<BezierPath> result = intersectWithPath(
            *closedPolygonPath(regular(n, 100, 0, {0, 0})), closedPolygonPath(regular(n, 100, std::numbers::pi / n, {0, 0})).get());
        ASSERT_TRUE(result) << n;
        const double inner = 100 * std::cos(std::numbers::pi / n);
        EXPECT_NEAR(polygonPathArea(*result), 2 * n * inner * inner * std::tan(std::numbers::pi / (2 * n)),
                    1e-6)
            << n;
    }
    unsigned long long state = 4242;
    const auto random = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    };
    for (int trial = 0; trial < 40; ++trial) {
        const int corners = 20 + static_cast<int>(random() * 280);
        Polygon star;
        for (int k = 0; k < corners; ++k) {
            const double a = 2 * std::numbers::pi * (k + 0.8 * random()) / corners, r = 30 + random() * 50;
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        const Polygon convex = regular(12 + static_cast<int>(random() * 388), 40 + random() * 30, random(),
                                       {(random() - 0.5) * 40, (random() - 0.5) * 40});
        expectCommonPart(star, convex, "trial " + std::to_string(trial));
    }
}

// A curved outline against a polygon: the crossings are refined onto both outlines, so the result does
// not depend on which path receives the call.
TEST(VLDBezBooleanTest, CurvedResultsDoNotDependOnTheReceiver) {
    const auto round = circle({27.822, 27.881}, 35.865);
    const auto triangle = closedPolygonPath({{17.644, 70.109}, {-42.281, -27.511}, {72.223, -30.598}});
    const auto first = intersectWithPath(*round, triangle.get());
    const auto second = intersectWithPath(*triangle, round.get());
    ASSERT_TRUE(first && second);
    const double area = flattenedPathArea(*first, 1e-6);
    EXPECT_NEAR(flattenedPathArea(*second, 1e-6), area, 1e-9 * area);
    EXPECT_LT(mismatch(*round, *triangle, first.get(), nullptr), 0.01);
}

TEST(VLDBezBooleanTest, CommonAreaOfCrossingShapes) {
    struct Case {
        const char* name;
        Ref<BezierPath> a;
        Ref<BezierPath> b;
        double area; // computed by hand
    };
    auto withHole = rect(0, 0, 20, 20);
    withHole->appendPath(*pathFromText("M5,5 L5,15 L15,15 L15,5 Z"));
    const auto u = pathFromText("M0,0 L30,0 L30,20 L20,20 L20,10 L10,10 L10,20 L0,20 Z");
    const double lens = 2 * 100 * std::acos(0.5) - 5 * std::sqrt(300.0);
    // Two rectangles turning opposite ways: where they overlap nothing is wound round, so the edges of each
    // inside the other have the same side on both hands, and the bar meets only the top of the tall one.
    const auto cancelling = pathFromText("M10,10 L40,10 L40,100 L10,100 Z M-50,60 L40,60 L40,10 L-50,10 Z");
    const Case cases[] = {
        {"overlapping squares", rect(0, 0, 10, 10), rect(5, 5, 15, 15), 25},
        {"plus sign", rect(0, 4, 10, 6), rect(4, 0, 6, 10), 4},
        {"shared bottom and top edges", rect(0, 0, 10, 10), rect(5, 0, 15, 10), 50},
        {"inner shape on three shared edges", rect(0, 0, 10, 10), rect(0, 0, 10, 5), 50},
        {"square over the arm of an L", lShape(), rect(12, 5, 18, 15), 30},
        {"bar through a hole", withHole, rect(-5, 8, 25, 12), 40},
        {"bar across a U", u, rect(-5, 12, 35, 16), 80},
        {"circles", circle({0, 0}, 10), circle({10, 0}, 10), lens},
        {"circle and square", circle({0, 0}, 10), rect(0, 0, 20, 20), 25 * std::numbers::pi},
        {"bar over rectangles that cancel", rect(30, 10, 50, 70), cancelling, 100},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const BezierPath& a = swapped ? *c.b : *c.a;
            const BezierPath& b = swapped ? *c.a : *c.b;
            const std::string before = pathText(a) + pathText(b);
            const Ref<BezierPath> result = intersectWithPath(a, &b);
            EXPECT_EQ(pathText(a) + pathText(b), before) << c.name << ": input changed";
            ASSERT_TRUE(result) << c.name << (swapped ? " swapped" : "");
            double common = 0;
            EXPECT_LT(mismatch(a, b, result.get(), &common), 0.01) << c.name << (swapped ? " swapped" : "");
            EXPECT_NEAR(common, c.area, c.area * 0.02) << c.name;
        }
    }
}

// One outline ended in several ways: by its close, by a line back and the close, by a line back alone, by a
// curve back onto its start (which takes the close's place), by a curve and then the close's line, with lines
// after a close, and after another subpath. The count of segments and whether they load in order are told
// from the last elements' kinds; a segment lost or gained there would move the common part off the shapes.
TEST(VLDBezBooleanTest, OutlinesEndedEveryWay) {
    const char* const outlines[] = {
        "M0,0 L40,0 L40,40 L0,40 Z",
        "M0,0 L40,0 L40,40 L0,40 L0,0 Z",
        "M0,0 L40,0 L40,40 L0,40 L0,0",
        "M0,0 L40,0 L40,40 L0,40 C-10,27 -10,13 0,0 Z",
        "M0,0 L40,0 L40,40 L0,40 C-10,30 -10,20 0,10 Z",
        "M0,0 L40,0 L40,40 L0,40 Z L40,40 L0,40 Z",
        "M50,50 L60,50 L60,60 Z M0,0 L40,0 L40,40 L0,40 C-10,27 -10,13 0,0 Z",
    };
    const Ref<BezierPath> crossing = rect(-20, -10, 20, 20);
    for (const char* text : outlines) {
        const Ref<BezierPath> outline = pathFromText(text);
        for (bool swapped : {false, true}) {
            const BezierPath& a = swapped ? *crossing : *outline;
            const BezierPath& b = swapped ? *outline : *crossing;
            const Ref<BezierPath> result = intersectWithPath(a, &b);
            ASSERT_TRUE(result) << text << (swapped ? " swapped" : "");
            EXPECT_LT(mismatch(a, b, result.get(), nullptr), 0.01) << text << (swapped ? " swapped" : "");
        }
    }
}

TEST(VLDBezBooleanTest, ResultShapes) {
    EXPECT_EQ(pathText(*intersectWithPath(*rect(0, 0, 10, 10), rect(5, 5, 15, 15).get())),
              "M10,5 L10,10 L5,10 L5,5 Z M10,5");
    const auto plus = intersectWithPath(*rect(0, 4, 10, 6), rect(4, 0, 6, 10).get());
    EXPECT_EQ(plus->bounds(), platform::makeRect(4, 4, 2, 2));

    // Four curves meeting near the circles' crossings.
    const auto lens = intersectWithPath(*circle({0, 0}, 10), circle({10, 0}, 10).get());
    int curves = 0;
    for (int i = 0; i < lens->elementCount(); ++i) {
        Point pts[3];
        if (lens->elementAt(i, pts) == platform::PathElement::curveTo) {
            ++curves;
            EXPECT_NEAR(std::fabs(pts[2].x - 5) < 0.5 ? std::fabs(pts[2].y) : 8.66, 8.66, 0.5);
        }
    }
    EXPECT_EQ(curves, 4);

    // An open line crossing a square keeps the stretch inside.
    const auto line = intersectWithPath(*pathFromText("M-5,4 L15,6"), rect(0, 0, 10, 10).get());
    ASSERT_TRUE(line);
    EXPECT_EQ(pathText(*line), "M0,4.5 L10,5.5");
}

// A polygon whose edges dip 0.05 into a circle: every crossing is shallow. Missing them takes the
// polygon, whose corners stick out, for a shape nested in the circle.
TEST(VLDBezBooleanTest, ShallowCrossings) {
    constexpr int kCorners = 16;
    const double corner = 99.95 / std::cos(std::numbers::pi / kCorners);
    auto polygon = BezierPath::path();
    for (int k = 0; k < kCorners; ++k) {
        const double a = 2 * std::numbers::pi * k / kCorners;
        const Point p{corner * std::cos(a), corner * std::sin(a)};
        k == 0 ? polygon->moveTo(p) : polygon->lineTo(p);
    }
    polygon->closePath();
    const auto round = circle({0, 0}, 100);
    const auto roundMargin = circle({0, 0}, 100.01);
    auto polygonMargin = polygon->copy();
    polygonMargin->transformUsing(platform::AffineTransform::scaling(1.0001, 1.0001));
    for (bool swapped : {false, true}) {
        const auto result =
            swapped ? intersectWithPath(*round, polygon.get()) : intersectWithPath(*polygon, round.get());
        ASSERT_TRUE(result);
        for (int i = 0; i < result->elementCount(); ++i) {
            const Point p = result->elementEndPoint(i);
            EXPECT_TRUE(roundMargin->containsPoint(p) && polygonMargin->containsPoint(p))
                << i << ": " << p.x << "," << p.y << (swapped ? " swapped" : "");
        }
        EXPECT_LT(mismatch(*polygon, *round, result.get(), nullptr), 0.01);
    }
}

// The sides of the pieces of gently bending curves in their own outline are told along their subpath
// rather than probed. Where the outline's own subpaths overlap, nearly touch or cross each other, or a curve
// turns sharply, they are still probed: the common region matches "inside both" either way round.
TEST(VLDBezBooleanTest, CurvedOutlinesToldAlongTheirSubpaths) {
    const auto oval = [](double x0, double y0, double x1, double y1) {
        return BezierPath::pathWithOvalInRect(platform::makeRect(x0, y0, x1 - x0, y1 - y0));
    };
    const auto joined = [](Ref<BezierPath> a, const BezierPath& b, platform::WindingRule rule) {
        a->appendPath(b);
        a->setWindingRule(rule);
        return a;
    };
    auto rounded = BezierPath::path();
    rounded->appendRoundedRect(platform::makeRect(-10, -6, 20, 12), 5, 4);
    auto flower = BezierPath::path();
    for (int k = 0; k < 12; ++k) {
        const double a = 2 * std::numbers::pi * k / 12, b = 2 * std::numbers::pi * (k + 1) / 12;
        const Point from{10 * std::cos(a), 10 * std::sin(a)}, to{10 * std::cos(b), 10 * std::sin(b)};
        if (k == 0)
            flower->moveTo(from);
        flower->curveTo(to, from * 1.5, to * 1.5);
    }
    flower->closePath();
    const auto sCurve = pathFromText("M0,0 C10,-10 10,20 20,10 L20,20 C10,30 10,0 0,10 Z");
    const auto nonZero = platform::WindingRule::nonZero, evenOdd = platform::WindingRule::evenOdd;
    struct Case {
        const char* name;
        Ref<BezierPath> a;
        Ref<BezierPath> b;
    };
    const Case cases[] = {
        {"overlapping circles, nonzero", joined(circle({0, 0}, 10), *circle({8, 0}, 10), nonZero),
         rect(-15, -3, 25, 3)},
        {"overlapping circles, even-odd", joined(circle({0, 0}, 10), *circle({8, 0}, 10), evenOdd),
         rect(-15, -3, 25, 3)},
        {"ring", joined(circle({0, 0}, 10), *circle({0, 0}, 6)->reversedPath(), nonZero),
         rect(-15, -2, 15, 2)},
        {"crescent nearly closing",
         joined(circle({0, 0}, 10), *circle({0.5, 0}, 9.4999)->reversedPath(), nonZero),
         rect(-15, -1, 15, 1)},
        {"rounded rectangle", rounded, circle({6, 3}, 5)},
        {"flat ellipse", oval(-20, -0.5, 20, 0.5), circle({0, 0}, 10)},
        {"petals", flower, circle({0, 0}, 12)},
        {"s-curves", sCurve, oval(2, 4, 18, 16)},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const BezierPath& a = swapped ? *c.b : *c.a;
            const BezierPath& b = swapped ? *c.a : *c.b;
            const Ref<BezierPath> result = intersectWithPath(a, &b);
            ASSERT_TRUE(result) << c.name << (swapped ? " swapped" : "");
            EXPECT_LT(mismatch(a, b, result.get(), nullptr), 0.01) << c.name << (swapped ? " swapped" : "");
        }
    }
}

// Polygons against curved outlines, where the pieces of a curve between crossings with straight edges are
// told from their neighbours when the crossing is clean: against the area of the polygon clipped by the
// finely flattened curved subpaths, and with no corner off both outlines. The table holds crossings that
// are clean and many (a star of 160 teeth against a circle, including crossings at the joints of the
// circle's curves), too shallow, two on one curve, a corner that passes a curve closer than the probes can
// tell without crossing it, and a circle inside another turning the same way in one path, whose curves
// bound nothing (nonzero) or a hole (even-odd).
TEST(VLDBezBooleanTest, CurvesToldAcrossCleanCrossings) {
    const auto star = [](int teeth, double inner, double outer, double turn) {
        Polygon p;
        for (int k = 0; k < 2 * teeth; ++k) {
            const double a = turn + std::numbers::pi * k / teeth, r = k % 2 ? outer : inner;
            p.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return p;
    };
    constexpr double kFlatness = 4e-4;
    // Each subpath flattened, turning left.
    const auto flattened = [](const BezierPath& path) {
        std::vector<Polygon> subpaths;
        const auto flat = path.flattenedPath(kFlatness);
        for (int i = 0; i < flat->elementCount(); ++i) {
            Point pts[3];
            const platform::PathElement kind = flat->elementAt(i, pts);
            if (kind == platform::PathElement::moveTo)
                subpaths.emplace_back();
            if (kind == platform::PathElement::moveTo || kind == platform::PathElement::lineTo)
                subpaths.back().push_back(pts[0]);
        }
        std::erase_if(subpaths, [](const Polygon& p) { return p.size() < 3; });
        for (Polygon& p : subpaths) {
            if (signedArea(p) < 0)
                std::reverse(p.begin(), p.end());
        }
        return subpaths;
    };
    const auto clippedArea = [](Polygon p, const std::vector<const Polygon*>& convex) {
        for (const Polygon* c : convex)
            p = clipByConvex(p, *c);
        return std::fabs(signedArea(p));
    };
    // The common area with a path of one convex subpath, or of two under the rule.
    const auto commonArea = [&](const Polygon& polygon, const std::vector<Polygon>& curved, bool evenOdd) {
        if (curved.size() == 1)
            return clippedArea(polygon, {&curved[0]});
        const double both = clippedArea(polygon, {&curved[0], &curved[1]});
        return clippedArea(polygon, {&curved[0]}) + clippedArea(polygon, {&curved[1]}) -
               (evenOdd ? 2 : 1) * both;
    };
    const auto nestedCircles = [](platform::WindingRule rule) {
        auto path = circle({0, 0}, 100);
        path->appendPath(*circle({5, 0}, 50));
        path->setWindingRule(rule);
        return path;
    };
    struct Case {
        const char* name;
        Polygon polygon;
        Ref<BezierPath> curved;
    };
    const Case cases[] = {
        {"160 steep teeth", star(160, 90, 110, 0), circle({0, 0}, 100)},
        {"teeth across an offset oval", star(60, 80, 120, 0.001),
         BezierPath::pathWithOvalInRect(platform::makeRect(-90, -110, 200, 210))},
        {"shallow teeth", star(24, 99, 101, 0), circle({0, 0}, 100)},
        {"a diamond crossing each curve twice",
         {{110, 0}, {0, 110}, {-110, 0}, {0, -110}},
         circle({0, 0}, 100)},
        {"a corner 5e-6 outside a curve",
         {{100 + 5e-6, 0}, {0, 120}, {-50, 0}, {0, -120}},
         circle({0, 0}, 100)},
        {"teeth across nested circles, nonzero", star(90, 30, 110, 0.01),
         nestedCircles(platform::WindingRule::nonZero)},
        {"teeth across nested circles, even-odd", star(90, 30, 110, 0.01),
         nestedCircles(platform::WindingRule::evenOdd)},
    };
    for (const Case& c : cases) {
        const std::vector<Polygon> outline = flattened(*c.curved);
        const double area =
            commonArea(c.polygon, outline, c.curved->windingRule() == platform::WindingRule::evenOdd);
        const auto polygon = closedPolygonPath(c.polygon);
        for (bool swapped : {false, true}) {
            const std::string label = std::string(c.name) + (swapped ? " swapped" : "");
            const Ref<BezierPath> result = swapped ? intersectWithPath(*c.curved, polygon.get())
                                                   : intersectWithPath(*polygon, c.curved.get());
            ASSERT_TRUE(result) << label;
            EXPECT_NEAR(std::fabs(flattenedPathArea(*result, kFlatness)), area, 0.05) << label;
            for (int i = 0; i < result->elementCount(); ++i) {
                const Point p = result->elementEndPoint(i);
                if (!polygon->containsPoint(p)) {
                    EXPECT_LT(distanceToOutline(p, c.polygon), 1e-5) << label << ": " << p.x << "," << p.y;
                }
                if (!c.curved->containsPoint(p)) {
                    double nearest = INFINITY;
                    for (const Polygon& subpath : outline)
                        nearest = std::min(nearest, distanceToOutline(p, subpath));
                    EXPECT_LT(nearest, 1e-5) << label << ": " << p.x << "," << p.y;
                }
            }
        }
    }
}

// Each operation on a thread reuses what the one before it left: the edges, the pieces and their probed
// sides, the near stretches of curves, the cells of the chaining. A result must not depend on what ran before
// it: each pair is asked on a thread of its own, then on one thread after all the others, in both orders, and
// the results compared point for point.
TEST(VLDBezBooleanTest, ResultsDoNotDependOnTheOperationsBefore) {
    const auto regular = [](int corners, double radius, double turn) {
        Polygon points;
        for (int k = 0; k < corners; ++k) {
            const double angle = turn + 2 * std::numbers::pi * k / corners;
            points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
        return closedPolygonPath(points);
    };
    struct Case {
        const char* name;
        Ref<BezierPath> a;
        Ref<BezierPath> b;
    };
    const Case cases[] = {
        {"polygons of many corners", regular(1024, 100, 0), regular(1024, 100, std::numbers::pi / 1024)},
        {"polygon cutting caps off a circle", regular(64, 100.1, 0), circle({0, 0}, 100)},
        // The square's side passes within the probes' reach of the circle without crossing it: the circle's
        // curves keep the stretches where the side comes near.
        {"circle grazed by a square's side", circle({0, 0}, 100), rect(-50, -50, 100 + 1e-6, 50)},
        {"squares sharing part of an edge", rect(0, 0, 100, 100), rect(50, 0, 150, 100)},
        {"lens", circle({0, 0}, 100), circle({100, 0}, 100)},
        {"polygons of few corners", regular(5, 100, 0), regular(7, 90, 0.3)},
    };
    constexpr std::size_t kCases = std::size(cases);
    Ref<BezierPath> alone[kCases];
    for (std::size_t i = 0; i < kCases; ++i)
        std::thread([&, i] { alone[i] = intersectWithPath(*cases[i].a, cases[i].b.get()); }).join();
    for (const bool backwards : {false, true}) {
        for (std::size_t k = 0; k < kCases; ++k) {
            const std::size_t i = backwards ? kCases - 1 - k : k;
            const Ref<BezierPath> result = intersectWithPath(*cases[i].a, cases[i].b.get());
            ASSERT_EQ(!result, !alone[i]) << cases[i].name;
            if (result) {
                EXPECT_TRUE(*result == *alone[i]) << cases[i].name << (backwards ? ", backwards" : "") << ": "
                                                  << pathText(*result) << " against " << pathText(*alone[i]);
            }
        }
    }
}

TEST(VLDBezBooleanTest, ShapesThatDoNotCross) {
    struct Case {
        const char* name;
        Ref<BezierPath> a;
        Ref<BezierPath> b;
        std::string result; // empty: nothing in common
    };
    const std::string inner = pathText(*circle({1, 0}, 3));
    const Case cases[] = {
        {"disjoint", rect(0, 0, 10, 10), rect(20, 20, 30, 30), ""},
        {"sharing only an edge", rect(0, 0, 10, 10), rect(10, 0, 20, 10), ""},
        {"thin common bounds", rect(0, 0, 10, 10), rect(9.5, 0, 20, 10), ""},
        {"open line", rect(0, 0, 10, 10), pathFromText("M-5,5 L15,5"), ""},
        {"square in the notch of an L", lShape(), rect(12, 12, 18, 18), ""},
        {"square beside an L, bounds overlapping", lShape(), rect(15, 15, 25, 25), ""},
        {"square inside a square", rect(0, 0, 10, 10), rect(2, 2, 4, 4), "M2,2 L4,2 L4,4 L2,4 Z M2,2"},
        {"tiny square inside", rect(0, 0, 10, 10), rect(2, 2, 2.5, 2.5),
         "M2,2 L2.5,2 L2.5,2.5 L2,2.5 Z M2,2"},
        {"square inside the arm of an L", lShape(), rect(2, 12, 8, 18), "M2,12 L8,12 L8,18 L2,18 Z M2,12"},
        {"circle inside a circle", circle({0, 0}, 10), circle({1, 0}, 3), inner},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const BezierPath& a = swapped ? *c.b : *c.a;
            const BezierPath& b = swapped ? *c.a : *c.b;
            const Ref<BezierPath> result = intersectWithPath(a, &b);
            if (c.result.empty()) {
                EXPECT_FALSE(result) << c.name << (swapped ? " swapped" : "") << ": " << pathText(*result);
            } else {
                ASSERT_TRUE(result) << c.name;
                EXPECT_EQ(pathText(*result), c.result) << c.name << (swapped ? " swapped" : "");
            }
        }
    }
    EXPECT_FALSE(intersectWithPath(*rect(0, 0, 10, 10), nullptr));
    EXPECT_FALSE(intersectWithPath(*BezierPath::path(), rect(0, 0, 10, 10).get()));
}

// Outlines that are upright rectangles, however they are written, and outlines of four or five corners in
// a rectangle's box that are not: the common area with shapes reaching across their corners and sides is the
// one clipped by hand, either way round.
TEST(VLDBezBooleanTest, RectanglesAndShapesInTheirBoxes) {
    struct Case {
        const char* name;
        Ref<BezierPath> a;
        Polygon region; // a's region, convex and turning left
    };
    auto evenOdd = rect(0, 0, 10, 10);
    evenOdd->setWindingRule(platform::WindingRule::evenOdd);
    const Case cases[] = {
        {"rectangle turning left", rect(0, 0, 10, 10), box(0, 0, 10, 10)},
        {"rectangle turning right", pathFromText("M0,0 L0,10 L10,10 L10,0 Z"), box(0, 0, 10, 10)},
        {"rectangle back to its start", pathFromText("M0,0 L10,0 L10,10 L0,10 L0,0 Z"), box(0, 0, 10, 10)},
        {"rectangle, even-odd", evenOdd, box(0, 0, 10, 10)},
        {"trapezoid", pathFromText("M0,0 L10,0 L10,10 L5,10 Z"), {{0, 0}, {10, 0}, {10, 10}, {5, 10}}},
        {"diamond", pathFromText("M5,0 L10,5 L5,10 L0,5 Z"), {{5, 0}, {10, 5}, {5, 10}, {0, 5}}},
        {"corner cut off",
         pathFromText("M0,0 L10,0 L10,10 L2,10 L0,8 Z"),
         {{0, 0}, {10, 0}, {10, 10}, {2, 10}, {0, 8}}},
    };
    const Polygon others[] = {box(-3, 6, 4, 13), box(-5, 4.5, 15, 5.5), box(3, 3, 7, 7), box(1, -2, 9, 12)};
    for (const Case& c : cases) {
        for (const Polygon& other : others) {
            const double area = std::fabs(signedArea(clipByConvex(other, c.region)));
            const auto b = closedPolygonPath(other);
            for (bool swapped : {false, true}) {
                const Ref<BezierPath> result =
                    swapped ? intersectWithPath(*b, c.a.get()) : intersectWithPath(*c.a, b.get());
                ASSERT_TRUE(result) << c.name;
                EXPECT_NEAR(polygonPathArea(*result), area, 1e-9 * area)
                    << c.name << (swapped ? " swapped" : "") << ": " << pathText(*result);
            }
        }
    }
}

TEST(VLDBezBooleanTest, SortAndWeldSteps) {
    // A square's segments split where a vertical line at x = 4 would cut them.
    auto square = rect(0, 0, 10, 10);
    auto segments = VLDBezSegment::segmentsWithControlsForPath(square.get());
    ASSERT_EQ(segments.size(), 4u);
    segments[0]->addSplit(0.4); // bottom, left to right
    segments[2]->addSplit(0.6); // top, right to left
    std::vector<Ref<VLDBezSegment>> left, right;
    const auto halfPlane = rect(-1, -1, 4, 11);
    bezUnionSortSegments(segments, left, *halfPlane, true);
    bezUnionSortSegments(segments, right, *halfPlane, false);
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(right.size(), 3u);

    bool polygon = false, closed = false;
    auto chain = bezWeldSegments(right, &polygon, &closed);
    EXPECT_TRUE(right.empty());
    EXPECT_EQ(pathText(*chain), "M4,0 L10,0 L10,10 L4,10");
    EXPECT_TRUE(polygon);
    EXPECT_FALSE(closed);

    // Pieces out of order and reversed chain by nearest ends; the straight last one becomes the close.
    std::vector<Ref<VLDBezSegment>> pieces;
    for (auto [s, e] : {std::pair<Point, Point>{{0, 0}, {10, 0}},
                        {{0, 10}, {10, 10}},
                        {{0, 0}, {0, 10}},
                        {{10, 10}, {10, 0}}}) {
        auto piece = VLDBezSegment::bezSegmentForStart(s, s, e, e);
        pieces.push_back(piece);
    }
    chain = bezWeldSegments(pieces, &polygon, &closed);
    EXPECT_EQ(pathText(*chain), "M0,0 L10,0 L10,10 L0,10 Z M0,0");
    EXPECT_TRUE(polygon);
    EXPECT_TRUE(closed);

    std::vector<Ref<VLDBezSegment>> none;
    EXPECT_FALSE(bezWeldSegments(none, &polygon, &closed));
}

namespace {

// The chaining written out as a walk along the list for every next piece: the nearest end, the earlier
// piece and a start before an end on equal distances.
std::string chainedByWalking(std::vector<std::pair<Point, Point>> pieces) {
    auto path = BezierPath::path();
    auto [from, to] = pieces.front();
    pieces.erase(pieces.begin());
    path->moveTo(from);
    Point subpathStart = from;
    std::pair<Point, Point> pending{from, to};
    const auto finish = [&] {
        if (platform::length(pending.second - subpathStart) < kWeldChainReach && path->elementCount() > 1)
            path->closePath();
        else
            path->lineTo(pending.second);
    };
    while (!pieces.empty()) {
        std::size_t best = 0;
        bool atEnd = false;
        double nearest = INFINITY;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const double toStart = platform::length(pieces[i].first - pending.second);
            const double toEnd = platform::length(pieces[i].second - pending.second);
            if (toStart < nearest)
                best = i, atEnd = false, nearest = toStart;
            if (toEnd < nearest)
                best = i, atEnd = true, nearest = toEnd;
        }
        std::pair<Point, Point> next = pieces[best];
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(best));
        if (nearest >= kWeldChainReach) {
            finish();
            path->moveTo(next.first);
            subpathStart = next.first;
        } else {
            path->lineTo(pending.second);
            if (atEnd)
                std::swap(next.first, next.second);
        }
        pending = next;
    }
    finish();
    return pathText(*path);
}

} // namespace

// Many pieces on a coarse grid, so that ends tie and chains break into subpaths: the chaining finds the
// same next piece as a walk along the whole list would.
TEST(VLDBezBooleanTest, ChainingTakesTheNearestEndAsAWalkWould) {
    unsigned long long state = 5;
    const auto random = [&state](int steps) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>((state >> 33) % static_cast<unsigned long long>(steps));
    };
    // Coarse steps tie often; fine ones crowd many ends into the reach and near the borders of cells. The
    // last trials chain as few pieces as most operations do, whose ends are looked at one by one.
    for (int trial = 0; trial < 90; ++trial) {
        const bool coarse = trial < 30 || (trial >= 60 && trial % 2 == 0);
        const int steps = coarse ? 40 : 4000;
        const double step = coarse ? 0.5 : 0.005;
        std::vector<std::pair<Point, Point>> ends;
        std::vector<Ref<VLDBezSegment>> pieces;
        const int count = 2 + static_cast<int>(random(trial < 60 ? 300 : 15));
        for (int k = 0; k < count; ++k) {
            const Point a{random(steps) * step, random(steps) * step},
                b{random(steps) * step, random(steps) * step};
            ends.push_back({a, b});
            pieces.push_back(VLDBezSegment::bezSegmentForStart(a, a, b, b));
        }
        EXPECT_EQ(pathText(*bezWeldSegments(pieces, nullptr, nullptr)), chainedByWalking(ends))
            << "trial " << trial;
    }
}

namespace {

// A comb of 24 teeth 2 wide, hanging from a bar at y = 80 to 90 over a shape whose top at y = 50 is cut
// into short edges 2 long, its corners at even x: teeth that cross the top inside its edges, teeth whose
// flat bottom lies on it, teeth whose tip touches it inside an edge or at a corner, and pointed teeth that
// cross it. The common area, by hand.
struct Comb {
    Ref<BezierPath> teeth = BezierPath::path();
    Ref<BezierPath> base = BezierPath::path();
    double area = 0;

    Comb() {
        std::vector<Point> corners{{-10, 90}, {110, 90}, {110, 80}};
        for (int k = 23; k >= 0; --k) {
            const double x = 2.5 + 4 * k;
            switch (k % 5) {
            case 0: // crossing, 20 deep
                corners.insert(corners.end(), {{x + 2, 80}, {x + 2, 30}, {x, 30}, {x, 80}});
                area += 2 * 20;
                break;
            case 1: // the flat bottom on the top
                corners.insert(corners.end(), {{x + 2, 80}, {x + 2, 50}, {x, 50}, {x, 80}});
                break;
            case 2: // the tip on the top, inside an edge
                corners.insert(corners.end(), {{x + 2, 80}, {x + 1, 50}, {x, 80}});
                break;
            case 3: // the tip on a corner of the top
                corners.insert(corners.end(), {{x + 2, 80}, {x + 1.5, 50}, {x, 80}});
                break;
            default: // pointed, crossing: 10 deep, a quarter of its width wide at the top
                corners.insert(corners.end(), {{x + 2, 80}, {x + 1, 40}, {x, 80}});
                area += 0.5 * 0.5 * 10;
                break;
            }
        }
        corners.push_back({-10, 80});
        teeth->appendPoints(corners);
        teeth->closePath();
        std::vector<Point> top;
        for (int k = 50; k >= 0; --k)
            top.push_back({2.0 * k, 50});
        top.insert(top.end(), {{0, 0}, {100, 0}});
        base->appendPoints(top);
        base->closePath();
    }
};

Polygon regular(double r, int corners) {
    Polygon p;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * std::numbers::pi * k / corners;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

} // namespace

// Most pieces are sorted by the crossings along their subpath rather than probed one by one. Where the
// outlines only touch, share edges, or where an outline's inside lies on both sides of its edge, no
// crossing may turn the answer: the common area stays the one computed by hand.
TEST(VLDBezBooleanTest, AnswersToldAlongSubpathsHoldAtTouchesAndSharedEdges) {
    struct Case {
        std::string name;
        Ref<BezierPath> a;
        Ref<BezierPath> b;
        double area; // not a number: judged by the grid alone
    };
    std::vector<Case> cases;
    const Comb comb;
    cases.push_back({"comb over short edges", comb.teeth, comb.base, comb.area});

    // A polygon of 64 corners crossing each side of the inner of two nested squares twice. Turning the
    // same way under the nonzero rule, the inner square lies inside and its edges bound nothing; even-odd,
    // it is a hole.
    const Polygon round = regular(25, 64);
    const Polygon inner = box(-20, -20, 20, 20);
    const double roundArea = std::fabs(signedArea(round));
    const double innerPart = std::fabs(signedArea(clipByConvex(round, inner)));
    for (const auto rule : {platform::WindingRule::nonZero, platform::WindingRule::evenOdd}) {
        auto squares = closedPolygonPath(box(-40, -40, 40, 40));
        squares->appendPath(*closedPolygonPath(inner));
        squares->setWindingRule(rule);
        const bool nonZero = rule == platform::WindingRule::nonZero;
        cases.push_back({nonZero ? "nested squares, nonzero" : "nested squares, even-odd", closedPolygonPath(round),
                         squares, nonZero ? roundArea : roundArea - innerPart});
    }
    // Two squares overlapping, turning the same way in one path, their edges each cut into ten: where one
    // runs inside the other it bounds nothing, and that changes where they cross, not at a crossing of the
    // bar.
    const auto cutInto = [](const Polygon& corners, int steps) {
        Polygon cut;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            for (int step = 0; step < steps; ++step)
                cut.push_back(corners[k] +
                              (corners[(k + 1) % corners.size()] - corners[k]) * (step / double(steps)));
        }
        return closedPolygonPath(cut);
    };
    auto overlapping = cutInto(box(0, 0, 60, 60), 10);
    overlapping->appendPath(*cutInto(box(30, 30, 90, 90), 10));
    cases.push_back({"overlapping squares in one path", overlapping, closedPolygonPath(box(-10, 40, 100, 50)), 900});

    // A bow tie, its edges each cut into seven: its inside turns from one side of the outline to the other
    // where it crosses itself.
    const Polygon tie{{-50, -30}, {50, 30}, {50, -30}, {-50, 30}};
    // Its lobes turn opposite ways, so the area of a result that runs round both cancels: judged by the
    // grid alone.
    cases.push_back({"bow tie", cutInto(tie, 7), closedPolygonPath(box(-40, -20, 40, 20)), NAN});

    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const Ref<BezierPath> result =
                swapped ? intersectWithPath(*c.b, c.a.get()) : intersectWithPath(*c.a, c.b.get());
            ASSERT_TRUE(result) << c.name;
            const std::string label = c.name + (swapped ? " swapped" : "") + ": " + pathText(*result);
            if (std::isnan(c.area)) {
                EXPECT_LT(mismatch(*c.a, *c.b, result.get(), nullptr), 0.001) << label;
            } else {
                EXPECT_NEAR(polygonPathArea(*result), c.area, 1e-9 * c.area) << label;
            }
        }
    }
}

// Pieces lying on an edge of an upright rectangle are answered by the rectangle's boxes, their sides then
// falling within and beyond it: rectangles sharing edges either way round, nested on one, two or three sides,
// touching from outside, barely thicker than the probes beside their edges and far from the origin, outlines
// with an edge on a rectangle's, and an outline whose own inside lies on both sides of the shared edge. The
// common area is the one computed by hand, none where nothing is in common.
TEST(VLDBezBooleanTest, PiecesOnARectanglesEdges) {
    struct Case {
        const char* name;
        Ref<BezierPath> a;
        Ref<BezierPath> b;
        double area; // 0: nothing in common
    };
    const auto turningRight = [](double x0, double y0, double x1, double y1) {
        return closedPolygonPath({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
    };
    auto overlapping = rect(0, 0, 10, 10);
    overlapping->appendPath(*rect(5, 0, 15, 10));
    const double far = 1e9;
    const Case cases[] = {
        {"sharing two edges", rect(0, 0, 100, 100), rect(50, 0, 150, 100), 5000},
        {"sharing two edges, one turning right", rect(0, 0, 100, 100), turningRight(50, 0, 150, 100), 5000},
        {"sharing two edges, both turning right", turningRight(0, 0, 100, 100), turningRight(50, 0, 150, 100),
         5000},
        {"nested on one side", rect(0, 0, 10, 10), rect(2, 0, 8, 5), 30},
        {"nested in a corner", rect(0, 0, 10, 10), turningRight(0, 0, 4, 5), 20},
        {"nested on three sides", rect(0, 0, 10, 10), rect(0, 0, 10, 4), 40},
        {"touching along an edge", rect(0, 0, 10, 10), rect(10, 0, 20, 10), 0},
        {"touching along part of an edge", rect(0, 0, 10, 10), turningRight(3, 10, 7, 12), 0},
        {"a little thicker than two probes", rect(0, 0, 10, 10), turningRight(2, 0, 8, 2.1e-6), 1.26e-5},
        {"far from the origin", rect(far, far, far + 100, far + 100),
         rect(far + 50, far, far + 150, far + 100), 5000},
        {"triangle on an edge, inside", rect(0, 0, 10, 10), pathFromText("M2,0 L8,0 L5,5 Z"), 15},
        {"triangle on an edge, outside", rect(0, 0, 10, 10), pathFromText("M2,0 L5,-5 L8,0 Z"), 0},
        {"overlapping subpaths on an edge", overlapping, rect(5, -5, 20, 15), 100},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const Ref<BezierPath> result =
                swapped ? intersectWithPath(*c.b, c.a.get()) : intersectWithPath(*c.a, c.b.get());
            const std::string label = std::string(c.name) + (swapped ? " swapped" : "");
            if (c.area == 0) {
                EXPECT_TRUE(!result || polygonPathArea(*result) == 0) << label << ": " << pathText(*result);
                continue;
            }
            ASSERT_TRUE(result) << label;
            EXPECT_NEAR(polygonPathArea(*result), c.area, 1e-6 * c.area)
                << label << ": " << pathText(*result);
        }
    }
}

// The crossing search passes over the pairs of edges within an upright rectangle wider and taller than four
// near reaches (some 6.4e-5 here), and between outlines of twenty edges or fewer in all it tries every pair
// rather than sweeping. Strips thinner than the near reach (their long sides crowd each other) and thicker
// than four near reaches, level and upright, cut by a notch;
// and outlines of twenty and of twenty-one edges in all, on either side of trying every pair: the common
// area is the one computed by hand, or by clipping for the polygons.
TEST(VLDBezBooleanTest, PairsOfEdgesTriedByTheirBoxes) {
    struct Case {
        const char* name;
        Ref<BezierPath> a;
        Ref<BezierPath> b;
        double area;
    };
    // Outlines whose bounds hold the strips (so that the operation does not stop at their thin common
    // bounds) and whose notch cuts 20 of their 100 out of them.
    const auto levelNotch = pathFromText("M-10,-10 L110,-10 L110,10 L60,10 L60,-5 L40,-5 L40,10 L-10,10 Z");
    const auto uprightNotch = pathFromText("M-10,-10 L10,-10 L10,40 L-5,40 L-5,60 L10,60 L10,110 L-10,110 Z");
    const Case cases[] = {
        {"level strip thinner than the near reach", rect(0, 0, 100, 1e-5), levelNotch, 80 * 1e-5},
        {"level strip thicker than four near reaches", rect(0, 0, 100, 1e-4), levelNotch, 80 * 1e-4},
        {"upright strip thinner than the near reach", rect(0, 0, 1e-5, 100), uprightNotch, 80 * 1e-5},
        {"upright strip thicker than four near reaches", rect(0, 0, 1e-4, 100), uprightNotch, 80 * 1e-4},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const Ref<BezierPath> result =
                swapped ? intersectWithPath(*c.b, c.a.get()) : intersectWithPath(*c.a, c.b.get());
            const std::string label = std::string(c.name) + (swapped ? " swapped" : "");
            ASSERT_TRUE(result) << label;
            EXPECT_NEAR(polygonPathArea(*result), c.area, 1e-9 * c.area)
                << label << ": " << pathText(*result);
        }
    }
    expectCommonPart(regular(10, 16), box(-3, -20, 4, 20), "16 corners and a box, twenty edges");
    expectCommonPart(regular(10, 17), box(-3, -20, 4, 20), "17 corners and a box, twenty-one edges");
    expectCommonPart(regular(10, 3), regular(9, 3), "two triangles");
}
