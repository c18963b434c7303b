/*
 * Checks rectangles with rounded corners: the exact outline they draw, how radii that are too
 * large are fitted, and how knobs, flips, scaling, storage and conversion treat the radii. Corners
 * are numbered from the top left through top right and bottom right to bottom left, and the radii
 * texts and flip expectations rely on that order. The radii a shape stores and the radii it draws
 * can differ, since fitting to the rect affects the drawing first and reaches the stored values
 * only through a resize by a bounds knob. Shapes are therefore compared both by path text and by
 * stored radii.
 */
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/VLDRadiusRectangle.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDBiOctagonRect.h"
#include "shapes/VLDRoundedRectangle.h"
#include "shapes/VLDSquare.h"

#include "attributes/VLDFlipSpec.h"
#include "foundation/VLDAffineTrans.h"
#include "model/GraphicFakes.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Builds either the four-radius shape or a class derived from it. The radii go in before the rect,
// so that the path made by bezCreateWithRect already has them.
template <typename Shape>
Ref<Shape> radiusShape(const Rect& rect, std::array<double, VLDRadiusRectangle::kCornerCount> radii) {
    const Ref<Shape> shape = platform::make<Shape>();
    for (int c = 0; c < VLDRadiusRectangle::kCornerCount; ++c)
        shape->setRadius(radii[c], c);
    shape->bezCreateWithRect(rect);
    return shape;
}

// The four stored radii as "r0 r1 r2 r3".
std::string radiiText(const VLDRadiusRectangle& shape) {
    std::string text;
    for (int c = 0; c < VLDRadiusRectangle::kCornerCount; ++c) {
        // Borrows pointText's number format by making the radius an x coordinate and cutting at
        // the comma: 2.5 gives "2.5,0" and then "2.5".
        const std::string point = pointText({shape.radiusForCorner(c), 0});
        text += (c ? " " : "") + point.substr(0, point.find(','));
    }
    return text;
}

int cubicCount(const platform::BezierPath& path) {
    int count = 0;
    // The comparison adds 0 or 1, so moves, lines and closes do not count.
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == platform::PathElement::curveTo;
    return count;
}

} // namespace

TEST(VLDRadiusRectangle, TheRoundedOutlineElementByElement) {
    // Straight sides are cubics too, with their control points at the thirds: the top runs from 10
    // to 80, so they sit at 10 + 70/3 = 33.33 and 56.67. An arc has its control points half a
    // radius from its ends, as (90, 0) and (100, 10) for radius 20. Corner 2 has radius 0 and adds
    // no element, so the right side ends at (100, 60) and the bottom starts there.
    const char* expected = "M 10,0 C 33.333333,0 56.666667,0 80,0 C 90,0 100,10 100,20 "
                           "C 100,33.333333 100,46.666667 100,60 C 68.333333,60 36.666667,60 5,60 "
                           "C 2.5,60 0,57.5 0,55 C 0,40 0,25 0,10 C 0,5 5,0 10,0 Z M 10,0";
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    // A point far outside the rect is put in first. The expected text has no trace of it, so
    // loading must replace what the path held and not append to it.
    path->moveTo({500, 500});
    loadRoundedRectPath(*path, makeRect(0, 0, 100, 60), 10, 20, 0, 5);
    EXPECT_EQ(elementText(*path), expected);
    // The shape has to produce the same outline as the free function did from the same numbers.
    const Ref<VLDRadiusRectangle> shape =
        radiusShape<VLDRadiusRectangle>(makeRect(0, 0, 100, 60), {10, 20, 0, 5});
    EXPECT_EQ(elementText(*shape->bezPath()), expected);
    EXPECT_EQ(rectText(shape->hiddenBounds()), "0,0 100,60");

    // Inverted corners bend about their inner points.
    shape->drawInvertedRadiusRect(makeRect(0, 0, 100, 60));
    EXPECT_EQ(elementText(*shape->bezPath()),
              "M 10,0 C 33.333333,0 56.666667,0 80,0 C 80,10 90,20 100,20 "
              "C 100,33.333333 100,46.666667 100,60 C 68.333333,60 36.666667,60 5,60 "
              "C 5,57.5 2.5,55 0,55 C 0,40 0,25 0,10 C 5,10 10,5 10,0 Z M 10,0");
}

TEST(VLDRadiusRectangle, RadiiAreFittedToTheRectButKeptAsSet) {
    // The top radii need 30 + 20 = 50 on a side of 40, so both shrink by 40/50, to 24 and 16. The
    // bottom pair needs only 20 and keeps its 10s.
    const Ref<VLDRadiusRectangle> shape =
        radiusShape<VLDRadiusRectangle>(makeRect(0, 0, 40, 60), {30, 20, 10, 10});
    // Drawn with 24 and 16 on the top edge: the move starts 24 in, corner 1's arc 16 before the end.
    const Ref<platform::BezierPath> drawn = platform::BezierPath::path();
    loadRoundedRectPath(*drawn, makeRect(0, 0, 40, 60), 24, 16, 10, 10);
    EXPECT_EQ(elementText(*shape->bezPath()), elementText(*drawn));
    // Fitting changes what is drawn, not what is stored.
    EXPECT_EQ(radiiText(*shape), "30 20 10 10");

    // A bounds-knob drag that keeps the size writes the fitted radii back.
    Point still{0, 0};
    // Even a zero movement goes through the resize, and that alone is enough to replace the stored
    // radii with the fitted ones.
    shape->resizeByMovingKnob(kKnobBottomRight, &still, 0);
    EXPECT_EQ(radiiText(*shape), "24 16 10 10");
}

TEST(VLDRadiusRectangle, RadiusKnobsSetTheirCornerOrAllWithCommand) {
    struct Case {
        const char* name;
        Point pointer;
        std::uint64_t flags;
        const char* radii;
        Point vectorAfter;
    };
    // Knob 10 of a 100 by 60 rectangle with radii 10 sits at (90, 10); corner 1 is (100, 0).
    const Case cases[] = {
        {"15 left of and 25 below corner 1", {85, 25}, 0, "10 20 10 10", {-10, 10}},
        {"the same with Command", {85, 25}, platform::kCommandKeyFlag, "20 20 20 20", {-10, 10}},
        {"outside the bounds: nothing changes", {105, 25}, 0, "10 10 10 10", {15, 15}},
    };
    // Declared outside the loop because the shapes are handed its address, so it has to outlive
    // them.
    FakeDocument doc;
    for (const Case& test : cases) {
        const Ref<VLDRadiusRectangle> shape =
            radiusShape<VLDRadiusRectangle>(makeRect(0, 0, 100, 60), {10, 10, 10, 10});
        shape->setGraphicDocument(&doc);
        EXPECT_EQ(shape->pointForKnob(10), (Point{90, 10})) << test.name;
        EXPECT_EQ(shape->knobUnderPoint({90, 10}), 10) << test.name;
        // The vector is measured from where the knob sits, not from the corner. The pointer at
        // (85, 25) gives (-5, 15).
        Point vector = test.pointer - Point{90, 10};
        EXPECT_EQ(shape->resizeByMovingKnob(10, &vector, test.flags), 10) << test.name;
        EXPECT_EQ(radiiText(*shape), test.radii) << test.name;
        // The call rewrites the vector to the movement the knob really made. Distances of 15 and
        // 25 from the corner give radius 20, their mean, which puts the knob at (80, 20), that is
        // (-10, 10) from its old place. When the pointer is outside the bounds the vector stays as
        // passed.
        EXPECT_EQ(vector, test.vectorAfter) << test.name;
    }
}

TEST(VLDRadiusRectangle, FlipsPermuteTheRadii) {
    struct Case {
        std::int32_t spec;
        const char* radii;
        const char* bounds;
    };
    // 40 by 10 centred at (50, 50), radii 1, 2, 3 and 4.
    const Case cases[] = {
        {kFlipHorizontal, "2 1 4 3", "30,45 40,10"}, {kFlipVertical, "4 3 2 1", "30,45 40,10"},
        {kFlipPlus90, "4 1 2 3", "45,30 10,40"},     {kFlipMinus90, "2 3 4 1", "45,30 10,40"},
        {kFlipBoth, "3 4 1 2", "30,45 40,10"},
    };
    // Four different radii make each permutation recognisable. They are also small enough to fit
    // both ways round: the fullest short side holds at most 3 + 4 = 7 of 10, so fitting cannot
    // blur the result. For kFlipPlus90 each radius moves on to the next corner, corner 3's 4
    // landing at corner 0, while the sides swap about (50, 50).
    for (const Case& test : cases) {
        const Ref<VLDRadiusRectangle> shape =
            radiusShape<VLDRadiusRectangle>(makeRect(30, 45, 40, 10), {1, 2, 3, 4});
        ASSERT_TRUE(shape->acceptsFlipWithFlipSpec(test.spec));
        shape->flipWithFlipSpec(test.spec);
        EXPECT_EQ(radiiText(*shape), test.radii) << test.spec;
        EXPECT_EQ(rectText(shape->hiddenBounds()), test.bounds) << test.spec;
    }
}

TEST(VLDRadiusRectangle, StoredRadiiScalingAndTheSample) {
    registerShapeGraphicClasses();
    const Ref<VLDRadiusRectangle> shape =
        radiusShape<VLDRadiusRectangle>(makeRect(0, 0, 100, 50), {1, 2.5, 3, 4});
    PlistValue stored = shape->propertyListRepresentation();
    // The number in the key is the corner index counted from 0, so key 1 holds the second radius.
    EXPECT_EQ(stored["VLDRectRadius1"].stringValue(), "2.5");
    const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    // The class is asserted first because the static_cast below is valid only for this type.
    ASSERT_TRUE(dynamic_cast<VLDRadiusRectangle*>(read.get()));
    EXPECT_EQ(radiiText(static_cast<VLDRadiusRectangle&>(*read)), "1 2.5 3 4");
    EXPECT_EQ(elementText(*read->bezPath()), elementText(*shape->bezPath()));

    // A missing radius keeps the new graphic's 10; one that overflows to infinity is ignored too.
    stored.mutableDictionary()->remove("VLDRectRadius2");
    // 1e999 is beyond the range of a double. The key is present here, unlike radius 2's, yet both
    // corners must end up with the default.
    stored.mutableDictionary()->set("VLDRectRadius3", PlistValue::string("1e999"));
    const Ref<VLDGraphic> partial = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    EXPECT_EQ(radiiText(static_cast<VLDRadiusRectangle&>(*partial)), "1 2.5 10 10");

    VLDAffineTrans scale;
    scale.affineTransform().scaleBy(2, 2);
    shape->transformGraphic(scale);
    EXPECT_EQ(radiiText(*shape), "2 5 6 8");
    // After a transform the path is what counts, so the rect is no longer marked valid, even
    // though a plain scaling keeps the sides upright.
    EXPECT_FALSE(shape->definingRectValid());

    EXPECT_EQ(radiiText(*VLDRadiusRectangle::propertyHolderRadiusRectangle()), "2 14 2 2");

    // Connection points inside the arcs report their corner's radius; a vertex does not.
    struct Report {
        std::int64_t index;
        double radius;
    };
    // The outline has eight segments, sides and arcs in turn from the top side. With two
    // connections to a segment, an odd index is a middle: 3 / 2 = 1 is the arc of corner 1, whose
    // radius is 5 after the scaling, and 15 / 2 = 7 is the closing arc of corner 0 with radius 2.
    const Report reports[] = {{3, 5}, {7, 6}, {11, 8}, {15, 2}};
    for (const Report& report : reports) {
        const std::vector<VLDPathReportValue> values =
            shape->dimensionReportAtResolution(kReportRadius, report.index, 2);
        ASSERT_EQ(values.size(), 1u) << report.index;
        EXPECT_EQ(values[0].kind, VLDPathReportValue::Kind::radius);
        EXPECT_DOUBLE_EQ(values[0].value, report.radius) << report.index;
    }
    // Index 2 is the start of that same arc, a vertex between side and arc, so there is no radius
    // to report.
    EXPECT_TRUE(shape->dimensionReportAtResolution(kReportRadius, 2, 2).empty());
    // An SVG rect has one rx and one ry for all its corners, which cannot express four different
    // radii.
    EXPECT_EQ(svgShapeElement(*shape).name, "path");
}

TEST(VLDRoundedRectangle, OneRadiusForEveryCorner) {
    const Ref<VLDRoundedRectangle> rounded = platform::make<VLDRoundedRectangle>();
    rounded->setCornerRadius(12);
    EXPECT_EQ(radiiText(*rounded), "12 12 12 12");

    // Knob 9 dragged far toward the centre of a 100 by 40: half the height at most.
    rounded->bezCreateWithRect(makeRect(0, 0, 100, 40));
    EXPECT_EQ(rounded->pointForKnob(9), (Point{12, 12}));
    Point vector{38, 8};
    // The drag aims at (50, 20), but two radii must fit in the height of 40, so the radius stops
    // at 20. The knob ends at (20, 20), which makes the vector (8, 8) from (12, 12).
    EXPECT_EQ(rounded->resizeByMovingKnob(9, &vector, 0), 9);
    EXPECT_DOUBLE_EQ(rounded->cornerRadius(), 20);
    EXPECT_EQ(vector, (Point{8, 8}));

    // Shrunk through a bounds knob to 50 by 50, radius 30 becomes 25.
    rounded->setCornerRadius(30);
    rounded->bezCreateWithRect(makeRect(0, 0, 100, 100));
    Point shrink{-50, -50};
    rounded->resizeByMovingKnob(kKnobBottomRight, &shrink, 0);
    // Two radii of 30 need 60 on a side of 50, so each becomes 25. This is the stored radius, not
    // just the drawn one.
    EXPECT_DOUBLE_EQ(rounded->cornerRadius(), 25);

    EXPECT_FALSE(rounded->acceptsFlipWithFlipSpec(kFlipHorizontal));
    EXPECT_FALSE(rounded->acceptsFlipWithFlipSpec(kFlipVertical));
    EXPECT_TRUE(rounded->acceptsFlipWithFlipSpec(kFlipBoth));
}

TEST(VLDRoundedRectangle, SVGRectWithRadiiAndDoubledVertices) {
    registerShapeGraphicClasses();
    const Ref<VLDRoundedRectangle> rounded = platform::make<VLDRoundedRectangle>();
    rounded->setCornerRadius(8.5);
    rounded->bezCreateWithRect(makeRect(5, 6, 100, 40));
    const VLDSVGElementAttributes svg = svgShapeElement(*rounded);
    EXPECT_EQ(svg.name, "rect");
    EXPECT_EQ(svg.valueForAttribute("x"), "5");
    EXPECT_EQ(svg.valueForAttribute("width"), "100");
    EXPECT_EQ(svg.valueForAttribute("rx"), "8.5");
    EXPECT_EQ(svg.valueForAttribute("ry"), "8.5");

    const std::vector<Ref<VLDGraphic>> doubled = rounded->doubleVertices();
    ASSERT_EQ(doubled.size(), 1u);
    // With its extra vertices the outline no longer fits the rounded class, so the result is a
    // general Bezier graphic.
    EXPECT_EQ(doubled[0]->className(), kVLDBezierClassName);
    EXPECT_EQ(cubicCount(*doubled[0]->bezPath()), 18);
    // The halves meet on the outline: the doubled path runs through the same points.
    EXPECT_EQ(rectText(doubled[0]->bezPath()->bounds()), rectText(rounded->bezPath()->bounds()));
}

TEST(VLDRoundedRectangle, RectanglesFilletAndConvertIntoRoundedShapes) {
    registerShapeGraphicClasses();
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->bezCreateWithRect(makeRect(0, 0, 100, 60));

    // The arguments 7, 0, true give arcs, and 7, 1, false further down give straight cuts. The
    // same source rectangle serves both calls and the conversion after them, so each has to leave
    // it at 100 by 60.
    const std::vector<Ref<VLDGraphic>> roundedOnes = rectangle->filletWithRadius(7, 0, true);
    ASSERT_EQ(roundedOnes.size(), 1u) << "a rectangle rounds as one shape, with no marker circles";
    const Ref<VLDGraphic> rounded = roundedOnes[0];
    ASSERT_TRUE(dynamic_cast<VLDRoundedRectangle*>(rounded.get()));
    EXPECT_EQ(rounded->className(), VLDRoundedRectangle::kClassName);
    EXPECT_EQ(radiiText(static_cast<VLDRoundedRectangle&>(*rounded)), "7 7 7 7");
    EXPECT_EQ(rectText(rounded->hiddenBounds()), "0,0 100,60");

    const std::vector<Ref<VLDGraphic>> cutOnes = rectangle->filletWithRadius(7, 1, false);
    ASSERT_EQ(cutOnes.size(), 1u);
    const Ref<VLDGraphic> cut = cutOnes[0];
    EXPECT_EQ(cut->className(), VLDBiOctagonRect::kClassName);
    // Each cut begins 7 from its corner: 100 - 7 = 93 along the top and 60 - 7 = 53 down the side.
    // The last cut is drawn back to (7, 0) before the Z, so the closing segment has no length.
    EXPECT_EQ(elementText(*cut->bezPath()),
              "M 7,0 L 93,0 L 100,7 L 100,53 L 93,60 L 7,60 L 0,53 L 0,7 L 7,0 Z M 7,0");

    const std::vector<Ref<VLDGraphic>> converted = rectangle->convertToClass(VLDRadiusRectangle::kClassName);
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(radiiText(static_cast<VLDRadiusRectangle&>(*converted[0])), "20 20 20 20");

    // A radius rectangle becomes a rounded one of its mean radius.
    const Ref<VLDRadiusRectangle> radius =
        radiusShape<VLDRadiusRectangle>(makeRect(0, 0, 100, 60), {1, 2, 3, 6});
    EXPECT_FALSE(radius->acceptsConvertToClass(VLDSquare::kClassName));
    // (1 + 2 + 3 + 6) / 4 = 3. The mean is needed because the target class keeps one radius for
    // all four corners.
    const std::vector<Ref<VLDGraphic>> mean = radius->convertToClass(VLDRoundedRectangle::kClassName);
    ASSERT_EQ(mean.size(), 1u);
    EXPECT_EQ(radiiText(static_cast<VLDRadiusRectangle&>(*mean[0])), "3 3 3 3");
}
