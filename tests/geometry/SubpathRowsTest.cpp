#include "geometry/SubpathRows.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::makeRect;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Regions of every kind a shape of many regions holds: a grid of rectangles, one of them with a hole,
// circles of curves, a frame as tall as the whole, a region of one point and a stroke without a close.
Ref<BezierPath> manyRegions() {
    const Ref<BezierPath> outline = BezierPath::path();
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 6; ++column)
            outline->appendRect(makeRect(column * 30, row * 25, 24, 20));
    outline->appendRect(makeRect(4, 29, 10, 10));
    for (int k = 0; k < 5; ++k)
        outline->appendOvalInRect(makeRect(200, k * 60, 40, 50));
    outline->appendRect(makeRect(-10, -10, 300, 320));
    outline->moveTo({250, 140});
    outline->moveTo({260, 150});
    outline->lineTo({280, 170});
    outline->lineTo({260, 190});
    return outline;
}

int subpathCount(const BezierPath& path) {
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == PathElement::moveTo && i + 1 < path.elementCount() ? 1 : 0;
    return count;
}

} // namespace

// Within a band, the outline near it holds and leaves out the same points as the whole outline, under
// either winding rule, and it is smaller wherever the band leaves regions out.
TEST(SubpathRows, TheOutlineNearABandHoldsWhatTheWholeHoldsThere) {
    struct Case {
        const char* name;
        double low, high;
        bool smaller;
    };
    const Case cases[] = {
        {"a band across the first row", 0, 20, true},
        {"a band between rows", 21, 24, true},
        {"a band across the hole", 28, 40, true},
        {"a band across the point and the stroke", 138, 192, true},
        {"a band over everything", -20, 400, false},
        {"a band above everything", -100, -50, true},
        {"a band of no height", 100, 100, true},
    };
    for (const platform::WindingRule rule :
         {platform::WindingRule::nonZero, platform::WindingRule::evenOdd}) {
        const Ref<BezierPath> outline = manyRegions();
        outline->setWindingRule(rule);
        const SubpathRows rows(*outline);
        for (const Case& c : cases) {
            const std::string label =
                std::string(c.name) + (rule == platform::WindingRule::evenOdd ? ", even-odd" : "");
            const Ref<BezierPath> near = rows.near(c.low, c.high);
            EXPECT_EQ(near->windingRule(), rule) << label;
            EXPECT_EQ(subpathCount(*near) < subpathCount(*outline), c.smaller) << label;
            const double step = std::max(0.5, (c.high - c.low) / 24);
            for (double y = c.low; y <= c.high; y += step)
                for (double x = -15; x <= 300; x += 0.75)
                    ASSERT_EQ(near->containsPoint({x, y}), outline->containsPoint({x, y}))
                        << label << " at " << x << ", " << y;
        }
        EXPECT_TRUE(*rows.near(-1000, 1000) == *outline);
    }
}

// The rows stand for the outline only while it is unchanged: an edit in place, even one that keeps every
// bound, or a new winding rule is seen.
TEST(SubpathRows, AnOutlineEditedInPlaceIsNoLongerListed) {
    const Ref<BezierPath> outline = manyRegions();
    const SubpathRows rows(*outline);
    EXPECT_TRUE(rows.lists(*outline));
    EXPECT_FALSE(rows.lists(*manyRegions()));
    Point points[3];
    outline->elementAt(2, points);
    outline->setAssociatedPoints(2, points);
    EXPECT_FALSE(rows.lists(*outline));
    const Ref<BezierPath> other = manyRegions();
    const SubpathRows otherRows(*other);
    other->setWindingRule(platform::WindingRule::evenOdd);
    EXPECT_FALSE(otherRows.lists(*other));
}
