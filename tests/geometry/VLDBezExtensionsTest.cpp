#include "geometry/VLDBezExtensions.h"

#include "geometry/SegmentTypes.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

constexpr Point kBezExtensionsA{0, 0}, kBezExtensionsB{10, 0}, kBezExtensionsC{10, 10}, kD{0, 10};

// Elements as text: "M0,0 L10,0 C1,2 3,4 5,6 Z", numbers rounded to 1e-3.
std::string describe(const BezierPath& path) {
    std::ostringstream out;
    auto number = [&](double v) {
        const double r = std::round(v * 1000) / 1000;
        out << (r == 0 ? 0.0 : r);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        Point pts[3];
        const PathElement kind = path.elementAt(i, pts);
        if (i > 0)
            out << ' ';
        const int n = kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
        out << "MLCZ"[static_cast<int>(kind)];
        for (int k = 0; k < n; ++k) {
            out << (k ? " " : "");
            number(pts[k].x);
            out << ',';
            number(pts[k].y);
        }
    }
    return out.str();
}

Ref<BezierPath> polyline(std::initializer_list<Point> points, bool closed = false) {
    auto path = BezierPath::path();
    path->appendPoints(points);
    if (closed)
        path->closePath();
    return path;
}

Ref<BezierPath> twoCurves() {
    auto path = BezierPath::path();
    path->moveTo(kBezExtensionsA);
    path->curveTo({10, 0}, {2, 3}, {8, 3});
    path->curveTo({20, 0}, {12, -3}, {18, -3});
    return path;
}

} // namespace

TEST(VLDBezExtensionsTest, VerticesAndQueries) {
    auto triangle = polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC}, true); // M L L Z M
    struct Case {
        std::int64_t index;
        Point vertex;
    };
    const Case cases[] = {{-1, {}}, {0, kBezExtensionsA}, {2, kBezExtensionsC}, {3, kBezExtensionsA}, {4, kBezExtensionsA}, {5, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(pointAtBezierIndex(*triangle, c.index), c.vertex) << c.index;
    EXPECT_EQ(endPoint(*BezierPath::path()), (Point{}));
    EXPECT_EQ(endPoint(*polyline({kBezExtensionsA, kBezExtensionsB})), kBezExtensionsB);
    EXPECT_FALSE(pathIsCurved(*triangle));
    EXPECT_TRUE(pathIsCurved(*twoCurves()));
    EXPECT_TRUE(vldPathContainsPoint(*triangle, {8, 2}));
    EXPECT_FALSE(vldPathContainsPoint(*triangle, {std::nan(""), 2}));
    EXPECT_FALSE(vldPathContainsPoint(*triangle, {8, std::nan("")}));

    // The vertex menu: only the ends and moves are drop-only.
    const bool dropOnly[] = {true, false, false, false, true};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(dropOnlyAtIndex(*triangle, i), dropOnly[i]) << i;
}

TEST(VLDBezExtensionsTest, SegmentTypes) {
    auto big = polyline({kBezExtensionsA, {1000, 1000}, {1000.5, 1000}});
    auto small = polyline({kBezExtensionsA, {10, 10}, {10.5, 10}});
    auto curves = BezierPath::path();
    curves->moveTo(kBezExtensionsA);
    curves->curveTo({10, 0}, {3, 5}, {7, 5});                   // 1 curve
    curves->curveTo({20, 0}, {13, 0}, {17, 0});                 // 2 linear
    curves->curveTo({30, 0}, {25, 4}, {30, 0.001});             // 3 stutter
    curves->curveTo({30.001, 0}, {30, 0.001}, {30.001, 0.001}); // 4 zero curve
    curves->closePath();                                        // 5 close, 6 move
    struct Case {
        const char* name;
        const BezierPath* path;
        std::size_t index;
        int type;
    };
    const Case cases[] = {
        {"start", big.get(), 0, kSegmentTypeStart},
        {"long line", big.get(), 1, kSegmentTypeLine},
        {"short line, large path", big.get(), 2, kSegmentTypeZeroLine},
        {"short line, small path", small.get(), 2, kSegmentTypeLine},
        {"beyond the count", big.get(), 3, kSegmentTypeJoin},
        {"far beyond", big.get(), 99, kSegmentTypeJoin},
        {"curve", curves.get(), 1, kSegmentTypeCurve},
        {"linear curve", curves.get(), 2, kSegmentTypeLinear},
        {"stutter", curves.get(), 3, kSegmentTypeStutter},
        {"zero curve", curves.get(), 4, kSegmentTypeZeroCurve},
        {"close", curves.get(), 5, kSegmentTypeClose},
        {"later move", curves.get(), 6, kSegmentTypeJoin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bezSegTypeAtIndex(*c.path, c.index), c.type) << c.name;
}

TEST(VLDBezExtensionsTest, ElementEdits) {
    using Edit = std::function<void(BezierPath&)>;
    struct Case {
        const char* name;
        std::function<Ref<BezierPath>()> make;
        Edit edit;
        const char* expected;
    };
    auto abc = [] { return polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC}); };
    auto closedAbc = [] { return polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC}, true); };
    auto square = [] { return polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC, kD}, true); };
    auto at = [](void (*op)(BezierPath&, std::size_t), std::size_t i) {
        return Edit([op, i](BezierPath& p) { op(p, i); });
    };
    const Case cases[] = {
        {"drop vertex 0", abc, at(dropElementAtIndex, 0), "M10,0 L10,10"},
        {"drop vertex 1", abc, at(dropElementAtIndex, 1), "M0,0 L10,10"},
        {"drop the last vertex", abc, at(dropElementAtIndex, 2), "M0,0 L10,0"},
        {"drop beyond the count", abc, at(dropElementAtIndex, 3), "M0,0 L10,0 L10,10"},
        {"drop the close at count - 2", closedAbc, at(dropElementAtIndex, 3), "M0,0 L10,0 L10,10"},
        {"drop vertex 0 of a closed path", closedAbc, at(dropElementAtIndex, 0), "M10,0 L10,10 Z M10,0"},
        {"delete a line", abc, at(deleteElementAtIndex, 1), "M0,0 L10,10"},
        {"delete the last line", abc, at(deleteElementAtIndex, 2), "M0,0 L10,0"},
        {"delete vertex 0", abc, at(deleteElementAtIndex, 0), "M0,0 L10,0 L10,10"},
        {"delete a close", closedAbc, at(deleteElementAtIndex, 3), "M0,0 L10,0 L10,10 Z M0,0"},
        {"delete between curves", twoCurves, at(deleteElementAtIndex, 1), "M0,0 C2,3 18,-3 20,0"},
        {"delete the last curve", twoCurves, at(deleteElementAtIndex, 2), "M0,0 C2,3 8,3 10,0"},
        {"split a line", abc, at(splitElementAtIndex, 2), "M0,0 L10,0 L10,5 L10,10"},
        {"split a move", abc, at(splitElementAtIndex, 0), "M0,0 L10,0 L10,10"},
        {"split a close", closedAbc, at(splitElementAtIndex, 3), "M0,0 L10,0 L10,10 Z M0,0"},
        {"split a curve", twoCurves, at(splitElementAtIndex, 1),
         "M0,0 C1,1.5 3,2.25 5,2.25 C7,2.25 9,1.5 10,0 C12,-3 18,-3 20,0"},
        {"remove the last vertex", abc, at(removeElementAtIndex, 2), "M0,0 L10,0"},
        {"remove a move", closedAbc, at(removeElementAtIndex, 4), "M0,0 L10,0 L10,10 Z M0,0"},
        {"remove before the close keeps it closed", square, at(removeElementAtIndex, 3),
         "M0,0 L10,0 L10,10 C1.667,11.667 -1.667,8.333 0,0 Z M0,0"},
    };
    for (const Case& c : cases) {
        auto path = c.make();
        c.edit(*path);
        EXPECT_EQ(describe(*path), c.expected) << c.name;
    }
}

TEST(VLDBezExtensionsTest, RemoveRefitsThroughThirdPoints) {
    auto path = polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC, {20, 10}});
    removeElementAtIndex(*path, 1);
    ASSERT_EQ(path->elementCount(), 3);
    ASSERT_EQ(path->elementAt(1), PathElement::curveTo);
    VLDBezSegment fit(path.get(), 0);
    // Thirds of the 20 long run (0,0)→(10,0)→(10,10): (6.667, 0) and (10, 3.333).
    const Point p1 = fit.evalAtPercentAlong(1.0 / 3), p2 = fit.evalAtPercentAlong(2.0 / 3);
    EXPECT_NEAR(p1.x, 20.0 / 3, 1e-9);
    EXPECT_NEAR(p1.y, 0, 1e-9);
    EXPECT_NEAR(p2.x, 10, 1e-9);
    EXPECT_NEAR(p2.y, 10.0 / 3, 1e-9);
    EXPECT_EQ(path->elementAt(2), PathElement::lineTo);
}

TEST(VLDBezExtensionsTest, SwapSegments) {
    auto fresh = [] { return polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC}); };
    VLDBezSegment curve;
    curve.setStart({1, 1});
    curve.setControl1({3, -2});
    curve.setControl2({7, -2});
    curve.setEnd(kBezExtensionsB);
    curve.setCurved(true);
    struct Case {
        std::size_t index;
        const char* expected;
    };
    const Case cases[] = {
        {0, "M1,1 C3,-2 7,-2 10,0 L10,10"},
        {1, "M0,0 L10,0 C3,-2 7,-2 10,0"},
        {3, "M0,0 L10,0 L10,10"},
    };
    for (const Case& c : cases) {
        auto path = fresh();
        swapBezSeg(*path, curve, nullptr, c.index);
        EXPECT_EQ(describe(*path), c.expected) << c.index;
    }
}

TEST(VLDBezExtensionsTest, RoundedRectangles) {
    auto path = BezierPath::path();
    const double radii[4] = {1, 2, 3, 4};
    createRoundedRectangle(*path, platform::makeRect(0, 0, 20, 10), radii);
    EXPECT_EQ(describe(*path), "M1,0 C0.5,0 0,0.5 0,1 L0,8 C0,9 1,10 2,10 L17,10 C18.5,10 20,8.5 20,7 "
                               "L20,4 C20,2 18,0 16,0 Z M1,0");

    auto even = BezierPath::path();
    createRoundedRectangle(*even, platform::makeRect(0, 0, 20, 10), 2);
    EXPECT_EQ(describe(*even).substr(0, 26), "M2,0 C1,0 0,1 0,2 L0,8 C0,");

    auto elliptic = BezierPath::path();
    createRoundedEllipseRectangle(*elliptic, platform::makeRect(0, 0, 20, 10), 10, 5);
    EXPECT_EQ(describe(*elliptic).substr(0, 32), "M10,0 C4.477,0 0,2.239 0,5 L0,5 ");
    // Oversized radii are used as given.
    auto oversized = BezierPath::path();
    createRoundedRectangle(*oversized, platform::makeRect(0, 0, 4, 4), 10);
    EXPECT_EQ(describe(*oversized).substr(0, 6), "M10,0 ");
}

TEST(VLDBezExtensionsTest, MatchEnds) {
    auto line = polyline({kBezExtensionsA, kBezExtensionsB});
    struct Case {
        const char* name;
        Ref<BezierPath> other;
        int code;
    };
    const Case cases[] = {
        {"too short", polyline({kBezExtensionsA}), kMatchedEndsTooShort},
        {"starts meet", polyline({{0, 1}, {0, 50}}), kMatchedEndsStartStart},
        {"end to start", polyline({{10, 1}, {0, 50}}), kMatchedEndsEndStart},
        {"start to end", polyline({{0, 50}, {0, 1}}), kMatchedEndsStartEnd},
        {"ends meet", polyline({{0, 50}, {10, 1}}), kMatchedEndsEndEnd},
        {"all equal", polyline({{5, 5}, {5, 5}}), kMatchedEndsEndEnd},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchEnds(*line, *c.other), c.code) << c.name;
}

TEST(VLDBezExtensionsTest, Blend) {
    auto a = polyline({kBezExtensionsA, kBezExtensionsB});
    auto b = polyline({kD, kBezExtensionsC});
    struct Case {
        const char* name;
        const BezierPath* other;
        double fraction;
        const char* expected;
    };
    auto longer = polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC});
    auto curved = BezierPath::path();
    curved->moveTo(kBezExtensionsA);
    curved->curveTo(kBezExtensionsB, kBezExtensionsA, kBezExtensionsB);
    const Case cases[] = {
        {"half", b.get(), 0.5, "M0,5 L10,5"},         {"start", b.get(), 0, "M0,0 L10,0"},
        {"beyond one", b.get(), 1.7, "M0,10 L10,10"}, {"counts differ", longer.get(), 0.5, ""},
        {"kinds differ", curved.get(), 0.5, ""},
    };
    for (const Case& c : cases) {
        auto result = polyline({{99, 99}, {98, 98}});
        blendPath(*result, *a, *c.other, c.fraction);
        EXPECT_EQ(describe(*result), c.expected) << c.name;
    }
    // The receiver may be a source.
    blendPath(*a, *a, *b, 0.5);
    EXPECT_EQ(describe(*a), "M0,5 L10,5");
}

TEST(VLDBezExtensionsTest, OpenAndPromote) {
    auto triangle = polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC}, true);
    EXPECT_EQ(describe(*openBezierPath(triangle)), "M0,0 L10,0 L10,10 L0,0");
    auto nearlyBack = polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC, {0.3, 0}}, true);
    EXPECT_EQ(describe(*openBezierPath(nearlyBack)), "M0,0 L10,0 L10,10 L0.3,0");
    auto open = polyline({kBezExtensionsA, kBezExtensionsB});
    EXPECT_EQ(openBezierPath(open).get(), open.get());
    // A closed subpath after an open one opens back to its own start.
    auto second = polyline({kBezExtensionsA, kBezExtensionsB});
    second->moveTo({20, 0});
    second->lineTo({30, 0});
    second->lineTo({30, 10});
    second->closePath();
    EXPECT_EQ(describe(*openBezierPath(second)), "M0,0 L10,0 M20,0 L30,0 L30,10 L20,0");

    auto square = polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC, kD}, true);
    EXPECT_EQ(describe(*promoteToCurved(square)),
              "M0,0 C3.333,0 6.667,0 10,0 C10,3.333 10,6.667 10,10 C6.667,10 3.333,10 0,10 "
              "C0,6.667 0,3.333 0,0 Z M0,0");
    auto single = polyline({kBezExtensionsA});
    EXPECT_EQ(promoteToCurved(single).get(), single.get());
    // Every subpath survives promotion.
    auto two = polyline({kBezExtensionsA, kBezExtensionsB}, true);
    two->moveTo({20, 0});
    two->lineTo({20, 0.05});
    two->closePath();
    EXPECT_EQ(describe(*promoteToCurved(two)),
              "M0,0 C3.333,0 6.667,0 10,0 C6.667,0 3.333,0 0,0 Z M20,0 C20,0.017 20,0.033 20,0.05 Z M20,0");
}

TEST(VLDBezExtensionsTest, DrawnLength) {
    auto twoSquares = polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC, kD}, true);
    twoSquares->moveTo({20, 0});
    twoSquares->appendPoints({{20, 0}, {25, 0}, {25, 5}, {20, 5}});
    twoSquares->closePath();
    auto curvedClosed = BezierPath::path();
    curvedClosed->moveTo(kBezExtensionsA);
    curvedClosed->curveTo(kBezExtensionsB, {3, 0}, {7, 0});
    curvedClosed->lineTo(kBezExtensionsC);
    curvedClosed->closePath();
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        double length;
    };
    const Case cases[] = {
        {"closed square", polyline({kBezExtensionsA, kBezExtensionsB, kBezExtensionsC, kD}, true), 40},
        {"one line", polyline({kBezExtensionsA, {3, 4}}), 5},
        {"single point", polyline({kBezExtensionsA}), 0},
        {"two closed squares", twoSquares, 60},
        {"curve, line and closing line", curvedClosed, 20 + std::sqrt(200.0)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(lengthBezier(*c.path), c.length, 1e-6) << c.name;
}

TEST(VLDBezExtensionsTest, CopyAndMove) {
    auto source = polyline({kBezExtensionsA, kBezExtensionsB}, true);
    auto target = polyline({{5, 5}, {6, 6}, {7, 7}});
    copyFromPath(*target, *source, {1, 2});
    EXPECT_EQ(describe(*target), "M1,2 L11,2 Z M1,2");
    copyFromPath(*target, *BezierPath::path(), {1, 2});
    EXPECT_TRUE(target->isEmpty());
    movePathWithVector(*source, {-1, 3});
    EXPECT_EQ(describe(*source), "M-1,3 L9,3 Z M-1,3");
}
