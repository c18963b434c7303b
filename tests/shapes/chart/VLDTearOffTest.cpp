// The tear-offs: the wave's depth and controls from the rect alone, the snapping points of the rect less
// the tear, the three straight sides in each class's order, the siblings flips hand back, and the stored
// class names reloading their classes.

#include "shapes/chart/ChartShapeFixtures.h"
#include "shapes/chart/VLDTearOffs.h"

#include "attributes/VLDFlipSpec.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::makeRect;
using platform::Point;
using platform::Ref;

namespace {

// A square, so the thirds of the torn side come to 33.3 and 66.7 for the horizontal and the
// vertical tears alike.
const platform::Rect kTearRect = makeRect(0, 0, 100, 100);

TEST(VLDTearOff, TheWaveRunsATearWidthInsideTheTornSide) {
    const double tw = 8.569;
    // With both controls shifted by s, about 30, in opposite directions, the curve swings 3 * s *
    // 0.0962, about 8.66, to each side of its base line. That is 0.09 more than the tear width of
    // 8.569, which is how far the wave leaves the rect.
    const double s = tw * 3.50089;
    EXPECT_NEAR(VLDTearOff::tearWidthForRect(kTearRect), tw, 1e-12);
    EXPECT_NEAR(VLDTearOff::controlShiftForTearWidth(tw), s, 1e-12);
    struct Case {
        const char* name;
        Point start, c1, c2, end;
    };
    // The controls sit at thirds of the torn side, one shifted by s into the body and the other by
    // s outwards. For VLDDownTearOff the base line is y 91.431, the first control is at y 61.43
    // and the second at y 121.43. All four waves run clockwise round the rect, with y growing
    // downwards. VLDLeftTearOff is the one whose first control goes outwards, to x -21.43; the
    // others start into the body.
    const Case cases[] = {
        {"VLDDownTearOff",
         {100, 100 - tw},
         {200.0 / 3, 100 - tw - s},
         {100.0 / 3, 100 - tw + s},
         {0, 100 - tw}},
        {"VLDUpTearOff", {0, tw}, {100.0 / 3, tw + s}, {200.0 / 3, tw - s}, {100, tw}},
        {"VLDLeftTearOff", {tw, 100}, {tw - s, 200.0 / 3}, {tw + s, 100.0 / 3}, {tw, 0}},
        {"VLDRightTearOff",
         {100 - tw, 0},
         {100 - tw - s, 100.0 / 3},
         {100 - tw + s, 200.0 / 3},
         {100 - tw, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDRectGraphic> shape = chartShape(c.name, kTearRect, 0);
        ASSERT_TRUE(shape);
        const platform::BezierPath& path = *shape->bezPath();
        int curves = 0;
        for (int i = 0; i < path.elementCount(); ++i) {
            Point p[3];
            if (path.elementAt(i, p) != platform::PathElement::curveTo)
                continue;
            ++curves;
            // A curveTo element holds its two controls and its end but not its start, so the start
            // is taken from the element before. This relies on that element having a single point,
            // and on a path never opening with a curve.
            Point before[3];
            path.elementAt(i - 1, before);
            EXPECT_EQ(pointText(before[0]), pointText(c.start));
            EXPECT_EQ(pointText(p[0]), pointText(c.c1));
            EXPECT_EQ(pointText(p[1]), pointText(c.c2));
            EXPECT_EQ(pointText(p[2]), pointText(c.end));
        }
        // Without this count a shape that drew no curve would pass, since the loop would have
        // compared nothing.
        EXPECT_EQ(curves, 1);
        EXPECT_EQ(shape->nKnobs(), 8);
        EXPECT_EQ(shape->orientSegments(), 0);
        EXPECT_FALSE(shape->aParameterName().has_value());
        // Stored without keys of its own, the class name brings the class back.
        const Ref<VLDGraphic> read =
            VLDGraphic::graphicWithPropertyListRepresentation(shape->propertyListRepresentation(), nullptr);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->className(), c.name);
        // The wave bulges a little past the torn side; the rect read back is still the one drawn in.
        EXPECT_EQ(rectText(read->hiddenBounds()), rectText(kTearRect));
    }
}

TEST(VLDTearOff, SnappingPointsAndLinesLeaveTheTearOut) {
    const double tw = 8.569;
    const Ref<VLDRectGraphic> down = chartShape("VLDDownTearOff", kTearRect, 0);
    // The points belong to the rect without its tear, here 100 by 91.431. Index 4 therefore lies
    // on the right side at y 91.431, and index 8, the centre, at y 45.7155 rather than 50.
    ASSERT_EQ(down->nSnappingPoints(), 9u);
    EXPECT_EQ(pointText(down->snappingPointAtIndex(4)), pointText({100, 100 - tw}));
    EXPECT_EQ(pointText(down->snappingPointAtIndex(8)), pointText({50, (100 - tw) / 2}));
    struct Case {
        const char* name;
        std::size_t line;
        Point a, b;
    };
    // Only the torn side drops out of the lines. The remaining sides keep the full rect's corners,
    // so the left side of VLDDownTearOff starts at y 100, unlike the snapping points, which stop
    // at 91.431.
    const Case cases[] = {
        {"VLDDownTearOff", 0, {0, 0}, {100, 0}},      {"VLDDownTearOff", 2, {0, 100}, {0, 0}},
        {"VLDUpTearOff", 1, {100, 100}, {0, 100}},    {"VLDLeftTearOff", 2, {100, 100}, {0, 100}},
        {"VLDRightTearOff", 1, {100, 100}, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " line " + std::to_string(c.line));
        const Ref<VLDRectGraphic> shape = chartShape(c.name, kTearRect, 0);
        ASSERT_EQ(shape->nSnappingLines(), 3u);
        Point a, b;
        shape->snappingLineAtIndex(c.line, &a, &b);
        EXPECT_EQ(pointText(a), pointText(c.a));
        EXPECT_EQ(pointText(b), pointText(c.b));
    }
}

TEST(VLDTearOff, FlipsHandBackTheSiblingTornOnTheFlippedSide) {
    struct Case {
        const char* name;
        std::int32_t spec;
        const char* sibling; // empty: not offered
    };
    // A quarter turn of plus 90 moves the torn side clockwise: right to down, down to left. A
    // mirror that leaves the torn side where it is, such as a horizontal flip of a bottom tear, is
    // not offered.
    const Case cases[] = {
        {"VLDDownTearOff", kFlipHorizontal, ""},
        {"VLDDownTearOff", kFlipVertical, "VLDUpTearOff"},
        {"VLDDownTearOff", kFlipPlus90, "VLDLeftTearOff"},
        {"VLDDownTearOff", kFlipBoth, "VLDUpTearOff"},
        {"VLDLeftTearOff", kFlipVertical, ""},
        {"VLDLeftTearOff", kFlipHorizontal, "VLDRightTearOff"},
        {"VLDRightTearOff", kFlipPlus90, "VLDDownTearOff"},
        {"VLDUpTearOff", kFlipMinus90, "VLDLeftTearOff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " spec " + std::to_string(c.spec));
        const Ref<VLDRectGraphic> shape = chartShape(c.name, kTearRect, 0);
        const Ref<VLDGraphic> flipped = shape->flipWithFlipSpec(c.spec);
        if (std::string(c.sibling).empty()) {
            EXPECT_FALSE(shape->acceptsFlipWithFlipSpec(c.spec));
            // A refused flip returns the receiver itself, not null and not a copy, so callers can
            // tell by comparing pointers.
            EXPECT_EQ(flipped.get(), shape.get());
            continue;
        }
        ASSERT_NE(flipped.get(), shape.get());
        EXPECT_EQ(flipped->className(), c.sibling);
        // The sibling draws its own wave in the flipped rect.
        const Ref<VLDRectGraphic> own = chartShape(c.sibling, flipped->hiddenBounds(), 0);
        // The comparison is with a freshly built sibling, not with the old outline transformed.
        // Mirroring VLDDownTearOff vertically would put the inward swing near x 66.7, while
        // VLDUpTearOff draws its own near x 33.3.
        EXPECT_EQ(elementText(*static_cast<const VLDRectGraphic&>(*flipped).bezPath()),
                  elementText(*own->bezPath()));
    }
}

} // namespace
