#include "geometry/VLDBezBoolean.h"

#include "PathText.h"
#include "foundation/VLDPathMeasuring.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

using Corners = std::vector<Point>;

Corners regularCorners(int corners, double radius, double turn) {
    Corners p;
    for (int k = 0; k < corners; ++k) {
        const double a = turn + 2 * std::numbers::pi * k / corners;
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

// The subpaths of a result, the corners they draw (lines and closes) and whether each ends in a close. The
// move that a close adds, with nothing drawn from it, starts no subpath.
struct Outline {
    int subpaths = 0;
    int corners = 0;
    bool allClosed = true;

    static Outline of(const BezierPath& path) {
        Outline o;
        bool drawing = false;
        for (int i = 0; i < path.elementCount(); ++i) {
            const platform::PathElement kind = path.elementAt(i);
            if (kind == platform::PathElement::moveTo) {
                o.allClosed = o.allClosed && !drawing;
                drawing = false;
                continue;
            }
            if (!drawing)
                ++o.subpaths;
            ++o.corners;
            drawing = kind != platform::PathElement::closePath;
        }
        o.allClosed = o.allClosed && !drawing;
        return o;
    }
};

} // namespace

// Where two straight edges cross cleanly, the chaining goes on from a kept piece to the one kept at the same
// crossing without searching for the nearest end. The outlines run the same way or opposite ways, so that
// the next piece is taken at its start or turned and taken at its end, and the result falls into one
// subpath or into several that close where a search takes over: each holds every corner of the common part
// in one closed walk, whichever path receives the call.
TEST(VLDBezBooleanChainingTest, PiecesFollowEachOtherAcrossCleanCrossings) {
    struct Case {
        std::string name;
        Corners a;
        Corners b;
        int subpaths;
        int corners;
        double area;
    };
    // A saw of ten teeth 10 high, 5 of each above y = 0: each tip is cut off as a triangle of 5 by 5.
    Corners saw{{0, -20}, {100, -20}};
    for (int k = 20; k >= 0; --k)
        saw.push_back({5.0 * k, k % 2 == 0 ? -5.0 : 5.0});
    const Corners above{{-10, 0}, {110, 0}, {110, 50}, {-10, 50}};
    std::vector<Case> cases{{"saw against a box", saw, above, 10, 30, 10 * 12.5}};
    for (const int n : {16, 256}) {
        const double inner = 100 * std::cos(std::numbers::pi / n);
        cases.push_back({"regular " + std::to_string(n), regularCorners(n, 100, 0),
                         regularCorners(n, 100, std::numbers::pi / n), 1, 2 * n,
                         2 * n * inner * inner * std::tan(std::numbers::pi / (2 * n))});
    }
    for (const Case& c : cases) {
        for (const bool reversed : {false, true}) {
            const Ref<BezierPath> a = closedPolygonPath(c.a);
            const Ref<BezierPath> b = reversed ? closedPolygonPath(c.b)->reversedPath() : closedPolygonPath(c.b);
            for (const bool swapped : {false, true}) {
                const Ref<BezierPath> result =
                    swapped ? intersectWithPath(*b, a.get()) : intersectWithPath(*a, b.get());
                const std::string label =
                    c.name + (reversed ? ", reversed" : "") + (swapped ? ", swapped" : "");
                ASSERT_TRUE(result) << label;
                const Outline outline = Outline::of(*result);
                EXPECT_EQ(outline.subpaths, c.subpaths) << label << ": " << pathText(*result);
                EXPECT_EQ(outline.corners, c.corners) << label << ": " << pathText(*result);
                EXPECT_TRUE(outline.allClosed) << label << ": " << pathText(*result);
                EXPECT_NEAR(std::fabs(polygonPathArea(*result)), c.area, 1e-9 * c.area) << label;
            }
        }
    }
}
