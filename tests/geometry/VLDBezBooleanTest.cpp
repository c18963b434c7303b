#include "geometry/VLDBezBoolean.h"

#include "PathText.h"
#include "geometry/VLDBezSegment.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

} // namespace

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
