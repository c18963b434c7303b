// A crossover's drawing: the jump shapes, the path rebuilt with a gap and a jumper at each crossing, and
// the marks of the overlay styles.

#include "effects/VLDCrossOver.h"
#include "effects/VLDJumperSeg.h"

#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

std::string number(double v) {
    const double rounded = std::round(v * 100) / 100 + 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%g", rounded == 0 ? 0.0 : rounded);
    return text;
}

std::string pointText(Point p) {
    return number(p.x) + " " + number(p.y);
}

// The elements as "M x y", "L x y", "C c1 c2 end" and "Z", to two decimals.
std::string describe(const BezierPath& path) {
    std::string text;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        if (!text.empty())
            text += ' ';
        switch (kind) {
        case PathElement::moveTo:
            text += "M " + pointText(points[0]);
            break;
        case PathElement::lineTo:
            text += "L " + pointText(points[0]);
            break;
        case PathElement::curveTo:
            text += "C " + pointText(points[0]) + " " + pointText(points[1]) + " " + pointText(points[2]);
            break;
        default:
            text += "Z";
            break;
        }
    }
    return text;
}

Ref<BezierPath> crossOverDrawingPolyline(std::initializer_list<Point> points, bool closed = false) {
    const Ref<BezierPath> path = BezierPath::path();
    for (const Point p : points) {
        if (path->isEmpty())
            path->moveTo(p);
        else
            path->lineTo(p);
    }
    if (closed)
        path->closePath();
    return path;
}

// A crossover on, in style and direction, with a gap of width and jumps of height.
Ref<VLDCrossOver> crossOverOf(std::int32_t style, std::int32_t direction = kCrossOverDirectionRight,
                              double width = 8, double height = 8) {
    Ref<VLDCrossOver> made = VLDCrossOver::initDefaultDefault();
    made->setActiveCrossOver(true);
    made->setStyleCrossOver(style);
    made->setDirectionCrossOver(direction);
    made->setSizeCrossOver({width, height});
    return made;
}

// The path's segments with crossings at the given fractions of segment index.
SegmentList crossedAt(const BezierPath& path, std::initializer_list<std::pair<int, double>> crossings) {
    SegmentList segments = VLDBezSegment::segmentsWithControlsForPath(&path);
    for (const auto& [index, fraction] : crossings)
        segments[static_cast<std::size_t>(index)]->addSplit(fraction);
    return segments;
}

// What the inline stroke of crossOver over segments strokes.
std::string rebuilt(VLDCrossOver& crossOver, SegmentList segments) {
    crossOver.setCrossOverBezSegs(std::move(segments));
    const Ref<BezierPath> lineSettings = BezierPath::path();
    lineSettings->setLineWidth(1);
    crossOver.loadStrokePathWithPath(*lineSettings);
    crossOver.strokeCrossOvers();
    return describe(*crossOver.crossOverStrokePath());
}

bool rectContains(const Rect& outer, const Rect& inner) {
    constexpr double slack = 1e-6;
    return inner.origin.x >= outer.origin.x - slack && inner.origin.y >= outer.origin.y - slack &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + slack &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + slack;
}

} // namespace

// A straight line from (0, 0) to (100, 0) crossed at its middle, gap 8 and height 8: the line loses 4 on
// each side of the crossing and the jump of each style bridges (46, 0) to (54, 0). y grows downward, so
// "Path Right" rises towards +y.
TEST(VLDCrossOverStroke, EachStyleBridgesTheGapAroundTheCrossing) {
    struct Case {
        const char* name;
        std::int32_t style;
        std::int32_t direction;
        const char* stroked;
    };
    const Case cases[] = {
        {"open", kCrossOverStyleOpen, kCrossOverDirectionRight, "M 0 0 L 46 0 M 54 0 L 100 0"},
        {"jumper right: controls 8 to the right at one and two thirds", kCrossOverStyleJumper,
         kCrossOverDirectionRight, "M 0 0 L 46 0 C 48.67 8 51.33 8 54 0 L 100 0"},
        {"jumper left", kCrossOverStyleJumper, kCrossOverDirectionLeft,
         "M 0 0 L 46 0 C 48.67 -8 51.33 -8 54 0 L 100 0"},
        {"hop: sides straight up from the gap ends", kCrossOverStyleHop, kCrossOverDirectionRight,
         "M 0 0 L 46 0 M 46 0 L 46 8 L 54 8 L 54 0 L 100 0"},
        {"bridge: top between the thirds", kCrossOverStyleBridge, kCrossOverDirectionRight,
         "M 0 0 L 46 0 M 46 0 L 48.67 8 L 51.33 8 L 54 0 L 100 0"},
        {"dash", kCrossOverStyleDash, kCrossOverDirectionRight,
         "M 0 0 L 46 0 M 47.33 0 L 48.67 0 M 51.33 0 L 52.67 0 M 54 0 L 100 0"},
        {"bar", kCrossOverStyleBar, kCrossOverDirectionRight,
         "M 0 0 L 46 0 M 46 4 L 46 -4 M 54 -4 L 54 4 M 54 0 L 100 0"},
        {"n break to the left", kCrossOverStyleNBreak, kCrossOverDirectionLeft,
         "M 0 0 L 46 0 M 46 0 L 46 -8 L 54 8 L 54 0 L 100 0"},
    };
    const Ref<BezierPath> line = crossOverDrawingPolyline({{0, 0}, {100, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDCrossOver> crossOver = crossOverOf(c.style, c.direction);
        EXPECT_EQ(rebuilt(*crossOver, crossedAt(*line, {{0, 0.5}})), c.stroked);
        // The jump's bounds plus the line width cover the jump: an arc 6 high reaches y = 6.
        if (c.style == kCrossOverStyleJumper && c.direction == kCrossOverDirectionRight) {
            EXPECT_TRUE(rectContains(crossOver->crossOverVisibleBounds(), Rect{{46, 0}, {8, 6}}));
        }
    }
}

// Where crossings sit close to each other or to the ends of the path, the gaps merge, stay uncut or are
// cut at the other end of a closed path.
TEST(VLDCrossOverStroke, CrossingsNearEachOtherAndNearTheEnds) {
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        std::vector<std::pair<int, double>> crossings;
        double width;
        const char* stroked;
    };
    const Ref<BezierPath> line = crossOverDrawingPolyline({{0, 0}, {100, 0}});
    const Ref<BezierPath> square = crossOverDrawingPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    const Case cases[] = {
        {"two crossings closer than the width make one jumper",
         line,
         {{0, 0.48}, {0, 0.52}},
         8,
         "M 0 0 L 44 0 C 48 8 52 8 56 0 L 100 0"},
        {"a crossing within half the width of an open path's start gets no jump",
         line,
         {{0, 0.02}},
         8,
         "M 0 0 L 2 0 L 100 0"},
        {"on a closed path it is bridged at the end",
         square,
         {{0, 0.02}},
         8,
         "M 6 0 L 100 0 L 100 100 L 0 100 L 0 3.47 C 6.01 9.24 8.01 8.08 6 0"},
        {"a crossing within half the width of an open path's end: the line runs on to the end",
         line,
         {{0, 0.98}},
         8,
         "M 0 0 L 94 0 L 100 0"},
        {"a piece shorter than half the width moves the gap into the segment before",
         crossOverDrawingPolyline({{0, 0}, {50, 0}, {52, 0}, {100, 0}}),
         {{1, 0.5}},
         8,
         "M 0 0 L 47 0 C 49.67 8 52.33 8 55 0 L 100 0"},
        {"a width of 0.1 cuts nothing", line, {{0, 0.5}}, 0.1, "M 0 0 L 50 0 L 100 0"},
        {"a crossing at the very end of a segment is no crossing", line, {{0, 1}}, 8, "M 0 0 L 100 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDCrossOver> crossOver =
            crossOverOf(kCrossOverStyleJumper, kCrossOverDirectionRight, c.width, 8);
        SegmentList segments = VLDBezSegment::segmentsWithControlsForPath(c.path.get());
        for (const auto& [index, fraction] : c.crossings)
            segments[static_cast<std::size_t>(index)]->addSplit(fraction);
        EXPECT_EQ(rebuilt(*crossOver, std::move(segments)), c.stroked);
    }
}

// "Alternate" sends the jumps right, left, right, and every drawing starts again on the right.
TEST(VLDCrossOverStroke, AlternateStartsOnTheRightAtEveryDrawing) {
    const Ref<BezierPath> line = crossOverDrawingPolyline({{0, 0}, {100, 0}});
    const Ref<VLDCrossOver> crossOver = crossOverOf(kCrossOverStyleJumper, kCrossOverDirectionAlternate);
    const char* expected = "M 0 0 L 21 0 C 23.67 8 26.33 8 29 0 L 46 0 C 48.67 -8 51.33 -8 54 0 L 71 0 "
                           "C 73.67 8 76.33 8 79 0 L 100 0";
    EXPECT_EQ(rebuilt(*crossOver, crossedAt(*line, {{0, 0.25}, {0, 0.5}, {0, 0.75}})), expected);
    EXPECT_EQ(rebuilt(*crossOver, crossedAt(*line, {{0, 0.25}, {0, 0.5}, {0, 0.75}})), expected);
}

// "Dot" and "Square" leave the path whole and mark each crossing with a filled shape of the width.
TEST(VLDCrossOverStroke, OverlayMarksSitOnTheCrossings) {
    const Ref<BezierPath> line = crossOverDrawingPolyline({{0, 0}, {100, 0}});
    for (const std::int32_t style : {kCrossOverStyleDot, kCrossOverStyleSquare}) {
        const Ref<VLDCrossOver> crossOver = crossOverOf(style);
        EXPECT_FALSE(crossOver->crossOverRequiresInlineStroke());
        crossOver->setCrossOverBezSegs(crossedAt(*line, {{0, 0.25}, {0, 0.75}}));
        const Ref<BezierPath> marks = BezierPath::path();
        crossOver->overlayCrossOvers(*marks);
        const Ref<BezierPath> first = BezierPath::path();
        if (style == kCrossOverStyleDot) {
            first->appendOvalInRect({{21, -4}, {8, 8}});
            first->appendOvalInRect({{71, -4}, {8, 8}});
        } else {
            first->appendRect({{21, -4}, {8, 8}});
            first->appendRect({{71, -4}, {8, 8}});
        }
        EXPECT_EQ(describe(*marks), describe(*first));
        const Rect bounds = crossOver->crossOverVisibleBounds();
        EXPECT_EQ(pointText(bounds.origin), "21 -4");
        EXPECT_EQ(number(bounds.size.width), "58");
    }
}

// The shapes of the jumpers told by their own sizes: a gap from (0, 0) to (8, 0) or (12, 0).
TEST(VLDJumperSeg, ShapesAcrossAHorizontalGap) {
    struct Case {
        const char* name;
        std::int32_t style;
        std::int32_t direction;
        double height;
        Point b;
        const char* drawn;
    };
    const Case cases[] = {
        {"bar of height 12",
         kCrossOverStyleBar,
         kCrossOverDirectionRight,
         12,
         {8, 0},
         "M 0 6 L 0 -6 M 8 -6 L 8 6 M 8 0"},
        {"dash over 12: dashes from 2 to 4 and 8 to 10",
         kCrossOverStyleDash,
         kCrossOverDirectionRight,
         8,
         {12, 0},
         "M 2 0 L 4 0 M 8 0 L 10 0 M 12 0"},
        {"n break, left: the zigzag mirrored",
         kCrossOverStyleNBreak,
         kCrossOverDirectionLeft,
         8,
         {8, 0},
         "M 0 0 L 0 -8 L 8 8 L 8 0"},
        {"z break, right: legs of 6.4 at +60 degrees",
         kCrossOverStyleZBreak,
         kCrossOverDirectionRight,
         8,
         {8, 0},
         "M 0 0 L 3.2 5.54 L 4.8 -5.54 L 8 0"},
        {"z break, left: the same legs at -60 degrees",
         kCrossOverStyleZBreak,
         kCrossOverDirectionLeft,
         8,
         {8, 0},
         "M 0 0 L 3.2 -5.54 L 4.8 5.54 L 8 0"},
        {"s break", kCrossOverStyleSBreak, kCrossOverDirectionRight, 2, {8, 0}, "M 0 0 C 4 4 4 -4 8 0"},
        {"break: brackets with ticks pointing away from the gap",
         kCrossOverStyleBreak,
         kCrossOverDirectionRight,
         6,
         {8, 0},
         "M -1.41 2.41 L 0 1 L 0 -1 L -1.41 -2.41 M 9.41 2.41 L 8 1 L 8 -1 L 9.41 -2.41 M 8 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDCrossOver> crossOver = crossOverOf(c.style, c.direction, 8, c.height);
        const Ref<VLDJumperSeg> jumper = crossOver->crossOverWithPoint({0, 0}, c.b);
        ASSERT_TRUE(jumper);
        const Ref<BezierPath> path = BezierPath::path();
        jumper->appendToPath(*path);
        EXPECT_EQ(describe(*path), c.drawn);
        EXPECT_EQ(pointText(path->currentPoint()), pointText(c.b));
    }
}

// Every style's quick bounds hold what it draws, so the crossover's bounds cover the jumps; "Eye" and
// "Block" draw nothing between the gap's ends but their shape and end at B; a copy keeps the shape.
TEST(VLDJumperSeg, BoundsHoldTheShapeAndCopiesKeepIt) {
    for (std::int32_t style = kCrossOverStyleOpen; style <= kCrossOverStyleNBreak; ++style) {
        SCOPED_TRACE(style);
        const Ref<VLDCrossOver> crossOver = crossOverOf(style, kCrossOverDirectionLeft, 8, 8);
        const Ref<VLDJumperSeg> jumper = crossOver->crossOverWithPoint({3, 4}, {11, 10});
        ASSERT_TRUE(jumper);
        const Ref<BezierPath> path = BezierPath::path();
        jumper->appendToPath(*path);
        if (style == kCrossOverStyleDot || style == kCrossOverStyleSquare) {
            path->removeAllPoints();
            jumper->overlayFill(*path);
        }
        EXPECT_TRUE(rectContains(jumper->quickSegBounds(), path->bounds()))
            << describe(*path) << " in " << pointText(jumper->quickSegBounds().origin);
        const Ref<VLDBezSegment> copied = jumper->copy();
        const auto* copy = dynamic_cast<const VLDJumperSeg*>(copied.get());
        ASSERT_TRUE(copy);
        const Ref<BezierPath> again = BezierPath::path();
        copy->appendToPath(*again);
        path->removeAllPoints();
        jumper->appendToPath(*path);
        EXPECT_EQ(describe(*again), describe(*path));
        EXPECT_EQ(copy->heightJumperSeg(), jumper->heightJumperSeg());
        EXPECT_TRUE(copy->jumperSeg());
    }
    EXPECT_FALSE(crossOverOf(8019)->crossOverWithPoint({0, 0}, {1, 0}));
    // After the line before the gap, "Eye" and "Block" add only their shape: no line runs from A to it.
    for (const std::int32_t style : {kCrossOverStyleEye, kCrossOverStyleBlock}) {
        SCOPED_TRACE(style);
        const Ref<BezierPath> shape = BezierPath::path();
        shape->moveTo({-10, 0});
        shape->lineTo({0, 0});
        crossOverOf(style)->crossOverWithPoint({0, 0}, {8, 0})->appendToPath(*shape);
        EXPECT_EQ(pointText(shape->currentPoint()), "8 0");
        EXPECT_EQ(shape->elementAt(2), platform::PathElement::moveTo) << describe(*shape);
    }
}
