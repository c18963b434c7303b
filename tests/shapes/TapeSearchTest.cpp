// The tape's searches on a bounding rectangle, a line and path segments: what each snaps to, and the
// priorities that decide between a corner, an edge, a foot and the ends.

#include "shapes/TapeSearch.h"

#include "geometry/VLDBezSegment.h"
#include "shapes/PathElementText.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

constexpr std::uint64_t kTapeCommand = platform::kCommandKeyFlag;

// A search writes its answer back into the query it is given: the snapped point, the state in
// found and the marks. A probe therefore serves one search only, and each case builds a new one.
TapeQuery tapeProbe(Point p, double radius, std::uint64_t flags = 0) {
    TapeQuery query;
    query.point = p;
    query.radius = radius;
    query.modifierFlags = flags;
    return query;
}

} // namespace

// The radius is 4 throughout and must be undercut, not just met. {14, 20} is exactly 4 from the
// corner, so the corner is passed over and the edge under the pointer wins; {14, 16} is exactly 4
// from both the x0 and the y0 edge and stays free. Corners and edge midpoints come before edges,
// and Command drops those two but keeps the centre. An edge moves one coordinate only and reports
// the full side as width or height; a point or a free result reports zeros.
TEST(TapeSearchTest, BoundingRectangleSnapsByItsPriorities) {
    const Rect bounds{{10, 20}, {100, 50}}; // x0 10, y0 20, x1 110, y1 70
    const struct Case {
        const char* name;
        Point p;
        std::uint64_t flags;
        std::int32_t state;
        Point expected;
        double width, height;
    } cases[] = {
        {"exactly at the radius from a corner", {14, 20}, 0, VLTapeCursorHorizontalEdge, {14, 20}, 100, 0},
        {"exactly at the radius from two edges", {14, 16}, 0, VLTapeCursorFree, {14, 16}, 0, 0},
        {"near corner (x0, y0): the corner, not the x0 edge",
         {11, 21},
         0,
         VLTapeCursorSnapPoint,
         {10, 20},
         0,
         0},
        {"top midpoint", {61, 21}, 0, VLTapeCursorSnapPoint, {60, 20}, 0, 0},
        {"bottom edge", {40, 72}, 0, VLTapeCursorHorizontalEdge, {40, 70}, 100, 0},
        {"left edge", {12, 35}, 0, VLTapeCursorVerticalEdge, {10, 35}, 0, 50},
        {"left midpoint", {12, 44}, 0, VLTapeCursorSnapPoint, {10, 45}, 0, 0},
        {"right edge", {108, 60}, 0, VLTapeCursorVerticalEdge, {110, 60}, 0, 50},
        {"centre", {61, 46}, 0, VLTapeCursorSnapPoint, {60, 45}, 0, 0},
        {"Command: the corner is an edge",
         {11, 21},
         kTapeCommand,
         VLTapeCursorHorizontalEdge,
         {11, 20},
         100,
         0},
        {"Command: the midpoint is an edge",
         {61, 21},
         kTapeCommand,
         VLTapeCursorHorizontalEdge,
         {61, 20},
         100,
         0},
        {"Command: the left midpoint is an edge",
         {12, 44},
         kTapeCommand,
         VLTapeCursorVerticalEdge,
         {10, 44},
         0,
         50},
        {"Command: the centre still snaps", {61, 46}, kTapeCommand, VLTapeCursorSnapPoint, {60, 45}, 0, 0},
        {"inside, near nothing", {40, 40}, 0, VLTapeCursorFree, {40, 40}, 0, 0},
    };
    for (const Case& c : cases) {
        TapeQuery query = tapeProbe(c.p, 4, c.flags);
        callTapePoint(query, bounds);
        EXPECT_EQ(query.found, c.state) << c.name;
        EXPECT_EQ(query.point, c.expected) << c.name;
        EXPECT_EQ(query.markInfo[kTapeMarkWidth], c.width) << c.name;
        EXPECT_EQ(query.markInfo[kTapeMarkHeight], c.height) << c.name;
    }
}

// {36, 48} lies on the extension of the slanted line, at no distance from it but 10 from its end,
// so a foot counts only between the ends. In the short horizontal case both ends are in reach and
// {2, 11} is nearer to {3, 10}, yet the start is expected: the ends are taken in order, not by
// distance.
TEST(TapeSearchTest, LineSnapsToEndsEdgesAndTheFootOnOneSide) {
    const Point a{0, 0}, b{30, 40}; // slanted, length 50
    // The same hover distance on either side of the slanted line.
    const Point foot{15, 20};
    // A unit vector across the line, as 0.8 * 30 - 0.6 * 40 = 0. Two units along it either way
    // give (13.4, 21.2) and (16.6, 18.8), which share the foot and the distance, so only the side
    // can tell them apart.
    const Point normal{0.8, -0.6};
    const struct Case {
        const char* name;
        Point from, to, p;
        std::int32_t state;
        Point expected;
        double width, height;
    } cases[] = {
        {"one side: length and angle", a, b, foot - normal * 2, VLTapeCursorLengthAngle, foot, 30, 40},
        {"other side: a point", a, b, foot + normal * 2, VLTapeCursorSnapPoint, foot, 0, 0},
        {"a foot beyond the end", a, b, {36, 48}, VLTapeCursorFree, {36, 48}, 0, 0},
        {"an end", a, b, {1, 1}, VLTapeCursorSnapPoint, a, 0, 0},
        {"horizontal", {0, 10}, {50, 10}, {25, 12}, VLTapeCursorHorizontalEdge, {25, 10}, 50, 0},
        {"vertical", {5, 0}, {5, 50}, {7, 25}, VLTapeCursorVerticalEdge, {5, 25}, 0, 50},
        {"horizontal shorter than the radius: the ends win",
         {0, 10},
         {3, 10},
         {2, 11},
         VLTapeCursorSnapPoint,
         {0, 10},
         0,
         0},
    };
    for (const Case& c : cases) {
        TapeQuery query = tapeProbe(c.p, 4);
        lineTapePoint(query, c.from, c.to);
        EXPECT_EQ(query.found, c.state) << c.name;
        // The foot of a slanted line comes out of a projection and may carry rounding. The marks
        // are plain differences of the end coordinates, so they are compared exactly.
        EXPECT_NEAR(query.point.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(query.point.y, c.expected.y, 1e-9) << c.name;
        EXPECT_EQ(query.markInfo[kTapeMarkWidth], c.width) << c.name;
        EXPECT_EQ(query.markInfo[kTapeMarkHeight], c.height) << c.name;
    }
}

TEST(TapeSearchTest, SegmentsTakeTheirEndsFirstUnlessCommandIsHeld) {
    const SegmentList lines = VLDBezSegment::segmentsWithControlsForPath(pathFromText("M 0,0 L 3,0").get());
    const SegmentList curves =
        VLDBezSegment::segmentsWithControlsForPath(pathFromText("M 0,0 C 0,-20 40,-20 40,0").get());
    ASSERT_FALSE(lines.empty());
    ASSERT_FALSE(curves.empty());
    const platform::Ref<VLDBezSegment>& line = lines.front();
    const platform::Ref<VLDBezSegment>& curve = curves.front();
    ASSERT_TRUE(curve->curved());

    // The pointer is about 1.41 from the end at x 3 and 2.24 from the start, and still the start
    // is taken, as in the line search.
    TapeQuery shortLine = tapeProbe({2, 1}, 4);
    segmentTapePoint(shortLine, *line);
    EXPECT_EQ(shortLine.found, VLTapeCursorSnapPoint) << "a short straight segment: its end";
    EXPECT_EQ(shortLine.point, (Point{0, 0}));

    TapeQuery commandLine = tapeProbe({2, 1}, 4, kTapeCommand);
    segmentTapePoint(commandLine, *line);
    EXPECT_EQ(commandLine.found, VLTapeCursorHorizontalEdge) << "Command passes over the ends";

    // Near the start, inside the radius of both the start and the curve.
    TapeQuery nearStart = tapeProbe({1, -1}, 4);
    segmentTapePoint(nearStart, *curve);
    EXPECT_EQ(nearStart.found, VLTapeCursorSnapPoint);
    EXPECT_EQ(nearStart.point, (Point{0, 0}));
    // The probe is the same as before, about 1.41 from the start. Only the modifier differs, so
    // the new answer can come only from the changed order of the search.
    TapeQuery commandStart = tapeProbe({1, -1}, 4, kTapeCommand);
    segmentTapePoint(commandStart, *curve);
    EXPECT_EQ(commandStart.found, VLTapeCursorTangent) << "Command tries the curve first";

    // The top of the arch: the tangent runs along x.
    TapeQuery top = tapeProbe({20, -16}, 4);
    // At t = 0.5 the curve has x = (3 * 40 + 40) / 8 = 20 and y = (3 * -20 + 3 * -20) / 8 = -15,
    // one unit from the pointer.
    segmentTapePoint(top, *curve);
    EXPECT_EQ(top.found, VLTapeCursorTangent);
    // The arch is flat here, so an error along x hardly changes y; that is why x gets the wider
    // tolerance.
    EXPECT_NEAR(top.point.x, 20, 0.5);
    EXPECT_NEAR(top.point.y, -15, 0.1);
    // For a tangent the marks hold a direction of length one, not a size. Either sense along x is
    // accepted, hence the absolute value.
    EXPECT_NEAR(std::fabs(top.markInfo[kTapeMarkWidth]), 1, 1e-3);
    EXPECT_NEAR(top.markInfo[kTapeMarkHeight], 0, 0.05);
}

// The range runs past the lowest and the highest accepted state, so a neighbour let in by mistake
// shows up. The literal numbers also fix the values themselves: renumbering the states fails here.
TEST(TapeSearchTest, OnlyPathStatesAllowACrossing) {
    for (std::int32_t state = 99320; state <= 99342; ++state) {
        const bool onPath = state == 99322 || state == 99327 || state == 99328 || state == 99329 ||
                            state == 99331 || state == 99340 || state == 99341;
        EXPECT_EQ(onPathTapeCursorState(state), onPath) << state;
    }
}
