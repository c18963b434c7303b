/*
 * Checks that a path can be brought to unit size about the origin and that two paths can be
 * compared with a small tolerance. Normalising returns a new path, which the first test measures
 * by its bounds; comparing looks at element kinds as well as coordinates.
 */
#include "geometry/VLDPathComparison.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

using platform::BezierPath;
using platform::Rect;
using platform::Ref;

namespace {

TEST(VLDPathComparison, NormalizeAndCenter) {
    struct Case {
        const char* name;
        Rect rect;
        Rect expected;
    };
    // The longer side becomes 1 and the centre goes to the origin: 3 by 1 turns into 1 by 1/3,
    // starting at (-1/2, -1/6). A rectangle of 1e-6 is centred but keeps its size.
    const Case cases[] = {
        {"wide", {{10, 20}, {3, 1}}, {{-0.5, -1.0 / 6}, {1, 1.0 / 3}}},
        {"tall", {{-4, 0}, {2, 4}}, {{-0.25, -0.5}, {0.5, 1}}},
        {"too small to scale", {{1, 1}, {1e-6, 1e-6}}, {{-5e-7, -5e-7}, {1e-6, 1e-6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<BezierPath> path = BezierPath::pathWithRect(c.rect);
        const Rect bounds = normalizeAndCenter(*path)->bounds();
        EXPECT_NEAR(bounds.origin.x, c.expected.origin.x, 1e-12);
        EXPECT_NEAR(bounds.origin.y, c.expected.origin.y, 1e-12);
        EXPECT_NEAR(bounds.size.width, c.expected.size.width, 1e-12);
        EXPECT_NEAR(bounds.size.height, c.expected.size.height, 1e-12);
        // The source is left alone.
        EXPECT_EQ(path->bounds().origin, c.rect.origin);
    }
}

TEST(VLDPathComparison, EqualWithinTolerance) {
    // A shift of 5e-5 still counts as equal and one of 3e-4 does not.
    Ref<BezierPath> oval = BezierPath::pathWithOvalInRect({{0, 0}, {1, 1}});
    EXPECT_TRUE(isEqualToPath(*oval, *BezierPath::pathWithOvalInRect({{5e-5, 0}, {1, 1}})));
    EXPECT_FALSE(isEqualToPath(*oval, *BezierPath::pathWithOvalInRect({{3e-4, 0}, {1, 1}})));
    EXPECT_FALSE(isEqualToPath(*oval, *BezierPath::pathWithRect({{0, 0}, {1, 1}})));
    Ref<BezierPath> open = BezierPath::path();
    open->moveTo({0, 0});
    open->lineTo({1, 0});
    Ref<BezierPath> curved = BezierPath::path();
    curved->moveTo({0, 0});
    curved->curveTo({1, 0}, {0, 0}, {1, 0});
    // Both draw the same straight segment from (0, 0) to (1, 0), yet a line and a curve never
    // compare equal.
    EXPECT_FALSE(isEqualToPath(*open, *curved));
    EXPECT_TRUE(isEqualToPath(*BezierPath::path(), *BezierPath::path()));
}

} // namespace
