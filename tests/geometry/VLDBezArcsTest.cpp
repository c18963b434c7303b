/*
 * Checks how arcs are joined to a path that already has elements, either built from a centre and
 * angles or spliced in from another path. The targets end on the arc's start, away from it, in a
 * close or with nothing, because that decides what comes before the arc's curves. Results are
 * compared as path text.
 */
#include "geometry/VLDBezArcs.h"

#include "PathText.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <string>

using platform::BezierPath;
using platform::Point;

TEST(VLDBezArcsTest, ArcAppendersDropTheZeroLengthLead) {
    struct Case {
        const char* path;
        const char* lead; // the elements before the arc's curve after appending
    };
    // The arc starts at (10, 0). A path ending there gets no extra line, one ending at (20, 0)
    // gets L10,0 first, and an empty one gets a move.
    const Case cases[] = {
        {"M0,0 L10,0", "M0,0 L10,0"},
        {"M0,0 L10,0 L20,0", "M0,0 L10,0 L20,0 L10,0"},
        {"", "M10,0"},
    };
    for (const Case& c : cases) {
        const auto path = pathFromText(c.path);
        vldAppendBezierPathWithArcWithCenter(*path, {0, 0}, 10, 0, 90);
        const int n = path->elementCount();
        ASSERT_EQ(path->elementAt(n - 1), platform::PathElement::curveTo) << c.path;
        EXPECT_EQ(path->elementEndPoint(n - 1).y, 10) << c.path;
        path->removeAllPoints();
        const auto again = pathFromText(c.path);
        vldAppendBezierPathWithArcWithCenter(*again, {0, 0}, 10, 0, 90, false);
        const auto lead = BezierPath::path();
        // Stops short of the last element, the quarter turn's single curve, so just moves and
        // lines remain to copy.
        for (int i = 0; i + 1 < again->elementCount(); ++i) {
            Point pts[3];
            const auto kind = again->elementAt(i, pts);
            if (kind == platform::PathElement::moveTo)
                lead->moveTo(pts[0]);
            else
                lead->lineTo(pts[0]);
        }
        EXPECT_EQ(pathText(*lead), c.lead) << c.path;
    }
    // Clockwise from 90 to 0 ends at (10, 0).
    const auto cw = pathFromText("M0,10 L0,10");
    vldAppendBezierPathWithArcWithCenter(*cw, {0, 0}, 10, 90, 0, true);
    EXPECT_EQ(pathText(*cw).substr(0, 12), "M0,10 L0,10 ");
    EXPECT_NEAR(cw->currentPoint().x, 10, 1e-12);
}

TEST(VLDBezArcsTest, SpliceAnArcPath) {
    const auto arc = BezierPath::path();
    arc->appendArc({0, 0}, 10, 0, 180);
    // Drops the arc's own move, leaving the curves that a splice should add.
    const std::string arcCurves = pathText(*arc).substr(std::string("M10,0 ").size());

    const auto open = pathFromText("M20,0 L10,0");
    spliceAnArcPath(*open, *arc);
    EXPECT_EQ(pathText(*open), "M20,0 L10,0 " + arcCurves);

    // After a close the curves need a move to the arc's start.
    const auto closed = pathFromText("M20,0 L30,0 L30,10 Z");
    spliceAnArcPath(*closed, *arc);
    EXPECT_EQ(pathText(*closed), "M20,0 L30,0 L30,10 Z M10,0 " + arcCurves);

    // A curve ending within reach of the previous one adds nothing.
    const auto tiny = pathFromText("M0,0 C1,1 2,1 3,0 C3,0.001 3.001,0 3.003,0 C4,-1 5,-1 6,0");
    // The middle curve ends 0.003 from (3, 0) and is dropped; the last curve keeps its own points
    // and runs on from (3, 0).
    const auto target = pathFromText("M-5,0 L0,0");
    spliceAnArcPath(*target, *tiny);
    EXPECT_EQ(pathText(*target), "M-5,0 L0,0 C1,1 2,1 3,0 C4,-1 5,-1 6,0");

    const auto empty = BezierPath::path();
    spliceAnArcPath(*empty, *arc);
    EXPECT_TRUE(empty->isEmpty());
    // A lone move holds no curves, so the path keeps its earlier splice unchanged.
    spliceAnArcPath(*open, *pathFromText("M0,0"));
    EXPECT_EQ(pathText(*open), "M20,0 L10,0 " + arcCurves);
}
