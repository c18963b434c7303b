// Brush artwork laid along host paths: where the bent artwork lands, what is refused, and that a path
// with a laid brush draws, measures and hits the artwork.

#include "effects/VLDBrush.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include "platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

PlistValue brushList(const char* type, const char* outline, bool curveLinear = false) {
    const PlistValue member = PlistValue::dictionary({{"SBrushPath", PlistValue::string(outline)}});
    platform::PlistDictionary list;
    list.set("BrushType", PlistValue::string(type));
    list.set("BrushPaths", PlistValue::dictionary({{"BrushPaths", PlistValue::array({member})}}));
    if (curveLinear)
        list.set("CurveLinear", PlistValue::string("YES"));
    return PlistValue::dictionary(std::move(list));
}

Ref<const VLDBrush> brushOf(const char* type, bool curveLinear = false) {
    return VLDBrush::withImmutablePropertyList(brushList(type, "M0,0 L10,0 L10,10 L0,10 z", curveLinear));
}

// The unit square, drawn move, three lines, close.
Ref<BezierPath> unitSquare() {
    return BezierPath::pathWithRect(platform::makeRect(0, 0, 1, 1));
}

const platform::Rect kUnitBounds = platform::makeRect(0, 0, 1, 1);

Ref<VLDBezSegment> segmentOf(Point from, Point control1, Point control2, Point to, bool curved) {
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    segment->setStart(from);
    segment->setControl1(control1);
    segment->setControl2(control2);
    segment->setEnd(to);
    segment->setCurved(curved);
    segment->setSegValid(true);
    return segment;
}

Ref<VLDBezSegment> straight(Point from, Point to) {
    return segmentOf(from, from, to, to, false);
}

// A quarter circle of radius 100 about the origin, from (100, 0) to (0, 100).
Ref<VLDBezSegment> quarterArc() {
    const double k = 100 * 0.5522847498;
    return segmentOf({100, 0}, {100, k}, {k, 100}, {0, 100}, true);
}

// The end points of the elements that carry one, in order.
std::vector<Point> endPoints(const BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i) != PathElement::closePath)
            points.push_back(path.elementEndPoint(i));
    return points;
}

void expectNear(const std::vector<Point>& actual, const std::vector<Point>& expected, double tolerance,
                const char* name) {
    ASSERT_GE(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << name << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << name << " point " << i;
    }
}

} // namespace

// The square's corners (0,0), (1,0), (1,1), (0,1) sit half a unit either side of the centre line: along
// a straight host they land at its ends, offset along the normal (direction + 90°), never scaled across.
TEST(BrushMapping, SquareCornersAlongStraightSegments) {
    const Ref<const VLDBrush> brush = brushOf("Stretch");
    struct Case {
        const char* name;
        Point from, to;
        std::vector<Point> corners;
    };
    const Case cases[] = {
        {"rightwards", {0, 0}, {100, 0}, {{0, -0.5}, {100, -0.5}, {100, 0.5}, {0, 0.5}}},
        {"downwards", {0, 0}, {0, 50}, {{0.5, 0}, {0.5, 50}, {-0.5, 50}, {-0.5, 0}}},
        {"leftwards, offset", {30, 10}, {10, 10}, {{30, 10.5}, {10, 10.5}, {10, 9.5}, {30, 9.5}}},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> output = BezierPath::path();
        ASSERT_TRUE(brush->loadStretchBrushPath(*output, *straight(c.from, c.to), *unitSquare(), kUnitBounds))
            << c.name;
        expectNear(endPoints(*output), c.corners, 1e-9, c.name);
        EXPECT_EQ(output->elementAt(1), PathElement::lineTo) << c.name;
        EXPECT_EQ(output->elementAt(4), PathElement::closePath) << c.name;
    }
}

// Along a quarter circle each point goes by length: u of the way round is u × 90°, and across moves it
// off the circle along the normal (outwards for the square's top edge here).
TEST(BrushMapping, PointsAlongAQuarterArcGoByLength) {
    // Points at u = 0, 0.5, 1 on the top edge (across −0.5), then back along the bottom edge (+0.5).
    const Ref<BezierPath> artwork = BezierPath::path();
    artwork->moveTo({0, 0});
    artwork->lineTo({0.5, 0});
    artwork->lineTo({1, 0});
    artwork->lineTo({1, 1});
    artwork->lineTo({0.5, 1});
    artwork->lineTo({0, 1});
    const double u[] = {0, 0.5, 1, 1, 0.5, 0};
    const double radius[] = {100.5, 100.5, 100.5, 99.5, 99.5, 99.5};
    for (const bool curveLinear : {false, true}) {
        const Ref<BezierPath> output = BezierPath::path();
        ASSERT_TRUE(brushOf("Stretch", curveLinear)
                        ->loadStretchBrushPath(*output, *quarterArc(), *artwork, kUnitBounds));
        const std::vector<Point> points = endPoints(*output);
        ASSERT_EQ(points.size(), 6u);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The cubic strays up to 0.03 from the true circle.
            EXPECT_NEAR(std::hypot(points[i].x, points[i].y), radius[i], 0.05) << i;
            EXPECT_NEAR(std::atan2(points[i].y, points[i].x), u[i] * std::numbers::pi / 2, 0.002) << i;
        }
        // Bending turns the lines into curves; without it they stay lines.
        EXPECT_EQ(output->elementAt(1), curveLinear ? PathElement::curveTo : PathElement::lineTo);
        if (curveLinear) {
            // The bent top edge from 0° to 45° takes its controls from the outer circle at 15° and 30°.
            Point controls[3];
            output->elementAt(1, controls);
            for (int k = 0; k < 2; ++k) {
                EXPECT_NEAR(std::hypot(controls[k].x, controls[k].y), 100.5, 0.05) << k;
                EXPECT_NEAR(std::atan2(controls[k].y, controls[k].x), (k + 1) * std::numbers::pi / 12, 0.002)
                    << k;
            }
        }
    }
}

// Measured against each brush path's own bounds: "Proportional" scales across by the segment's bounds
// width over the brush's width (so a vertical segment flattens it), "Stretch Between" keeps the head and
// tail at their own length and stretches only the middle.
TEST(BrushMapping, ProportionalAndStretchBetweenUseTheirOwnBounds) {
    const Ref<const VLDBrush> proportional = brushOf("Proportional");
    const Ref<const VLDBrush> between = VLDBrush::withImmutablePropertyList(
        PlistValue::dictionary({{"BrushType", PlistValue::string("Stretch Between")},
                                {"StartGuide", PlistValue::string("0.25")},
                                {"EndGuide", PlistValue::string("0.75")}}));
    // 50 wide, its centre line at y = 5.
    const Ref<BezierPath> slope = BezierPath::path();
    slope->moveTo({0, 0});
    slope->lineTo({50, 10});
    // 40 wide along y = 0: a point in the head, the middle and the tail.
    const Ref<BezierPath> ruler = BezierPath::path();
    ruler->moveTo({0, 0});
    ruler->lineTo({10, 0});
    ruler->lineTo({20, 0});
    ruler->lineTo({35, 0});
    ruler->lineTo({40, 0});
    struct Case {
        const char* name;
        const VLDBrush* brush;
        Point from, to;
        Ref<BezierPath> artwork;
        std::vector<Point> expected;
    };
    const Case cases[] = {
        {"proportional doubles across", proportional.get(), {0, 0}, {100, 0}, slope, {{0, -10}, {100, 10}}},
        {"proportional on a vertical segment",
         proportional.get(),
         {0, 0},
         {0, 100},
         slope,
         {{0, 0}, {0, 100}}},
        {"stretch between",
         between.get(),
         {0, 0},
         {100, 0},
         ruler,
         {{0, 0}, {10, 0}, {50, 0}, {95, 0}, {100, 0}}},
        {"stretch between, upwards",
         between.get(),
         {0, 100},
         {0, 0},
         ruler,
         {{0, 100}, {0, 90}, {0, 50}, {0, 5}, {0, 0}}},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> output = BezierPath::path();
        const Ref<VLDBezSegment> segment = straight(c.from, c.to);
        ASSERT_TRUE(c.brush == proportional.get()
                        ? c.brush->loadProportionalBrushPath(*output, *segment, *c.artwork)
                        : c.brush->loadBetweenStretchBrushPath(*output, *segment, *c.artwork))
            << c.name;
        expectNear(endPoints(*output), c.expected, 1e-9, c.name);
    }
}

// Laid over a whole path, a point goes by its share of the total length; a one-segment host gives the
// stretch result.
TEST(BrushMapping, ArtisticGoesByLengthOverTheWholePath) {
    const Ref<const VLDBrush> brush = brushOf("Artistic");
    const Ref<BezierPath> corner = BezierPath::path();
    corner->moveTo({0, 0});
    corner->lineTo({50, 0});
    corner->lineTo({50, 50});
    const Ref<BezierPath> artwork = BezierPath::path();
    artwork->moveTo({0.25, 0.5});
    artwork->lineTo({0.75, 0.5});
    artwork->lineTo({0.75, 0});
    const Ref<BezierPath> output = BezierPath::path();
    output->moveTo({999, 999});
    ASSERT_TRUE(brush->loadArtisticBrushPath(*output, *corner, *artwork, kUnitBounds));
    // Old contents are gone; the last point sits half a unit off the second leg, outside the turn.
    expectNear(endPoints(*output), {{25, 0}, {50, 25}, {50.5, 25}}, 1e-6, "corner");

    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo({0, 0});
    line->lineTo({0, 80});
    const Ref<BezierPath> laid = BezierPath::path();
    const Ref<BezierPath> stretched = BezierPath::path();
    ASSERT_TRUE(brush->loadArtisticBrushPath(*laid, *line, *unitSquare(), kUnitBounds));
    ASSERT_TRUE(
        brush->loadStretchBrushPath(*stretched, *straight({0, 0}, {0, 80}), *unitSquare(), kUnitBounds));
    EXPECT_EQ(endPoints(*laid), endPoints(*stretched));
}

// A host too short to lay anything along, or anything non-finite, is refused and the output kept.
TEST(BrushMapping, RefusesZeroLengthAndNonFiniteInput) {
    const Ref<const VLDBrush> brush = brushOf("Stretch");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Ref<BezierPath> badArtwork = BezierPath::path();
    badArtwork->moveTo({0, 0});
    badArtwork->lineTo({nan, 1});
    struct Case {
        const char* name;
        Ref<VLDBezSegment> segment;
        Ref<BezierPath> artwork;
        platform::Rect bounds;
    };
    const Case cases[] = {
        {"zero-length host", straight({5, 5}, {5, 5}), unitSquare(), kUnitBounds},
        {"NaN host", straight({0, 0}, {nan, 0}), unitSquare(), kUnitBounds},
        {"infinite curved host", quarterArc(), unitSquare(), platform::makeRect(0, 0, inf, 1)},
        {"NaN in the artwork", straight({0, 0}, {10, 0}), badArtwork, kUnitBounds},
        {"zero-width artwork", straight({0, 0}, {10, 0}), unitSquare(), platform::makeRect(0, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> output = BezierPath::path();
        output->moveTo({1, 2});
        EXPECT_FALSE(brush->loadStretchBrushPath(*output, *c.segment, *c.artwork, c.bounds)) << c.name;
        EXPECT_EQ(output->elementCount(), 1) << c.name;
    }
    const Ref<BezierPath> dot = BezierPath::path();
    dot->moveTo({5, 5});
    dot->lineTo({5, 5});
    const Ref<BezierPath> output = BezierPath::path();
    output->moveTo({1, 2});
    EXPECT_FALSE(brush->loadArtisticBrushPath(*output, *dot, *unitSquare(), kUnitBounds));
    EXPECT_EQ(output->elementCount(), 1);
    EXPECT_EQ(brush->brushBoundsWithBezier(*dot), platform::Rect{});
}

// A path carrying a laid brush shows, measures and is hit by the 10-wide band of artwork along it, not by
// its own thin line; a brush type not laid yet leaves the plain path.
TEST(BrushMapping, PathDrawsMeasuresAndHitsItsArtwork) {
    const auto pathWith = [](Ref<const VLDBrush> brush) {
        const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
        bezier->loadNullProperties();
        const Ref<BezierPath> path = BezierPath::path();
        path->moveTo({10, 60});
        path->lineTo({60, 60});
        path->lineTo({110, 60});
        bezier->setBezPath(path);
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
        style->setDrawsFill(false);
        style->setDrawsLine(true);
        style->setLineWidth(1);
        style->setLineColor(platform::Color::calibratedRGB(0, 0, 1));
        bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        bezier->setBrush(std::move(brush));
        return bezier;
    };
    const platform::Rect everywhere = platform::makeRect(-1000, -1000, 2000, 2000);
    for (const char* type : {"Stretch", "Artistic", "Stretch Between"}) {
        const Ref<VLDBezier> bezier = pathWith(brushOf(type));
        ASSERT_TRUE(bezier->brushArtworkDrawn()) << type;
        TestCanvas canvas(120, 120);
        bezier->drawWithRect(*canvas.context, everywhere, VLDColorModification::noColorMod());
        canvas.keep(std::string("brush-") + type);
        // The band is black (the artwork's own default fill), from y 55 to 65.
        EXPECT_GT(canvas.alpha(35, 63), 200) << type;
        EXPECT_LT(canvas.blue(35, 63), 50) << type;
        EXPECT_GT(canvas.alpha(85, 56), 200) << type;
        EXPECT_EQ(canvas.alpha(60, 70), 0) << type;
        EXPECT_EQ(canvas.alpha(5, 60), 0) << type;
        const platform::Rect bounds = bezier->hiddenBounds();
        EXPECT_NEAR(bounds.origin.y, 55, 1e-9) << type;
        EXPECT_NEAR(bounds.size.height, 10, 1e-9) << type;
        EXPECT_NEAR(bounds.size.width, 100, 1e-9) << type;
        EXPECT_TRUE(bezier->containsPoint({40, 64})) << type;
        EXPECT_TRUE(bezier->graphicHitPoint({40, 66.5}, 2)) << type;
        EXPECT_FALSE(bezier->graphicHitPoint({40, 66.5}, 1)) << type;
    }
    // A brush of a type this program does not know leaves its path drawn as itself.
    const Ref<VLDBezier> plain = pathWith(brushOf("Spray"));
    EXPECT_FALSE(plain->brushArtworkDrawn());
    TestCanvas canvas(120, 120);
    plain->drawWithRect(*canvas.context, everywhere, VLDColorModification::noColorMod());
    EXPECT_EQ(canvas.alpha(35, 63), 0);
    EXPECT_GT(canvas.alpha(35, 60), 100);
}
