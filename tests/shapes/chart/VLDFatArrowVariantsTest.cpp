/*
 * Checks the flame arrow, mushroom and nose rect families, which share the fat arrow's two
 * fractions, its knobs and its stored keys but draw a different end. The right-hand class of each
 * family is checked against a written outline. The other directions are then proved by flipping
 * that class and comparing all path points with the transformed original, so they need no outlines
 * of their own. Snapping points, snapping lines and storage are compared as text, built with the
 * same variantArrow helper.
 */
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/chart/VLDFlameArrows.h"
#include "shapes/chart/VLDMushrooms.h"
#include "shapes/chart/VLDNoseRects.h"

#include "shapes/chart/ChartShapeFixtures.h"

#include "attributes/VLDFlipSpec.h"
#include "model/GraphicFakes.h"

#include <gtest/gtest.h>

#include <string>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// With the default fractions the head starts at x = 70, and the shaft or nose runs from 30 - 12 =
// 18 to 30 + 12 = 42. The centre, 50,30, is written out again in the flip test, so the two must
// change together.
const Rect kVariantRect = makeRect(0, 0, 100, 60);

// The path is built again after the second fraction is set, since chartShape receives only the
// first. Null is passed on for the caller to check.
Ref<VLDRectGraphic> variantArrow(std::string_view name, const Rect& rect, double t = 0.3, double b = 0.4) {
    const Ref<VLDRectGraphic> shape = chartShape(name, rect, t);
    if (shape) {
        shape->setBParameterValue(b);
        shape->bezCreateWithRect(rect);
    }
    return shape;
}

// Every point of every element, vertices and controls, sorted: the outline whichever way it runs.
std::vector<std::string> allPathPoints(const platform::BezierPath& path,
                                       const platform::AffineTransform* transform = nullptr) {
    // Points are kept as text, so the sorted order is not numeric; it only has to be the same for
    // both paths being compared.
    std::vector<std::string> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const platform::PathElement kind = path.elementAt(i, p);
        // A curve counts with both controls, so a wrongly bent head is noticed even where its
        // corners are right. A closing element adds nothing.
        const int n = kind == platform::PathElement::curveTo     ? 3
                      : kind == platform::PathElement::closePath ? 0
                                                                 : 1;
        for (int k = 0; k < n; ++k)
            points.push_back(pointText(transform ? transform->transformPoint(p[k]) : p[k]));
    }
    // Sorting removes the effect of start point and direction. Dropping repeats matters too: the
    // start is listed again after the path closes, so two equal outlines that begin at different
    // corners would otherwise repeat different points.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// The order within a row is right, left, up, down. The flip test picks its expected sibling by
// that position.
constexpr const char* kVariantFamilies[][4] = {
    {"VLDRightFlameArrow", "VLDLeftFlameArrow", "VLDUpFlameArrow", "VLDDownFlameArrow"},
    {"VLDRightMushroom", "VLDLeftMushroom", "VLDUpMushroom", "VLDDownMushroom"},
    {"VLDRightNoseRect", "VLDLeftNoseRect", "VLDUpNoseRect", "VLDDownNoseRect"},
};

} // namespace

TEST(VLDFatArrowVariants, HeadsAndNoseOfTheRightClasses) {
    struct Case {
        const char* name;
        const char* outline;
        bool fillet;
        std::size_t points, lines;
        std::int64_t orient;
        const char* svg;
    };
    // The flame's controls lie halfway along the head at x = 85, giving an S-shaped edge to the
    // tip, while the mushroom's second control falls on the tip itself and gives a round cap. The
    // nose rect has a body of full height, and its second fraction sets the width of the nose, 18
    // to 42.
    const Case cases[] = {
        {"VLDRightFlameArrow",
         "M 0,18 L 70,18 L 70,0 C 85,0 85,20 100,30 C 85,40 85,60 70,60 L 70,42 L 0,42 Z M 0,18", false, 11,
         7, 0, "path"},
        {"VLDRightMushroom",
         "M 0,18 L 70,18 L 70,0 C 100,0 100,30 100,30 C 100,30 100,60 70,60 L 70,42 L 0,42 Z M 0,18", false,
         11, 7, 0, "path"},
        {"VLDRightNoseRect", "M 0,0 L 70,0 L 70,18 L 100,30 L 70,42 L 70,60 L 0,60 Z M 0,0", true, 0, 7, 2,
         "polygon"},
    };
    for (const Case& test : cases) {
        const Ref<VLDRectGraphic> shape = variantArrow(test.name, kVariantRect);
        ASSERT_TRUE(shape) << test.name;
        EXPECT_EQ(elementText(*shape->bezPath()), test.outline) << test.name;
        EXPECT_EQ(shape->acceptsFillet(), test.fillet) << test.name;
        // Zero in the table means that the number of snapping points is not checked for that
        // class.
        if (test.points) {
            EXPECT_EQ(shape->nSnappingPoints(), test.points) << test.name;
        }
        EXPECT_EQ(shape->nSnappingLines(), test.lines) << test.name;
        EXPECT_EQ(shape->orientSegments(), test.orient) << test.name;
        EXPECT_EQ(svgShapeElement(*shape).name, test.svg) << test.name;
        // The knobs are the fat arrow's.
        EXPECT_EQ(pointText(shape->pointForKnob(9)), "70,18") << test.name;
        EXPECT_EQ(pointText(shape->pointForKnob(10)), "70,0") << test.name;
        EXPECT_EQ(pointText(shape->pointForKnob(11)), "0,18") << test.name;
    }
    // The flame tip's SVG path carries both curves.
    const std::string d =
        svgShapeElement(*variantArrow("VLDRightFlameArrow", kVariantRect)).valueForAttribute("d");
    EXPECT_EQ(std::count(d.begin(), d.end(), 'C'), 2) << d;
}

TEST(VLDFatArrowVariants, EveryDirectionIsTheRightOneTurned) {
    // The right class flipped by each spec gives the sibling whose outline, controls included, is the
    // flipped one, with the fractions kept.
    for (const auto& family : kVariantFamilies) {
        for (std::int32_t spec = kFlipHorizontal; spec <= kFlipBoth; ++spec) {
            const std::string what = std::string(family[0]) + " spec " + std::to_string(spec);
            // Both fractions differ from the helper's defaults, so falling back to those would be
            // caught.
            const Ref<VLDRectGraphic> shape = variantArrow(family[0], kVariantRect, 0.2, 0.5);
            const Ref<VLDGraphic> flipped = shape->flipWithFlipSpec(spec);
            // These shapes are symmetric about their horizontal axis, so a vertical flip returns
            // the same object.
            if (spec == kFlipVertical) {
                EXPECT_EQ(flipped.get(), shape.get()) << what;
                continue;
            }
            // A quarter turn by plus 90 points a right shape down and by minus 90 points it up.
            // The horizontal flip and the flip of both axes each give the left one.
            const char* expected = spec == kFlipPlus90    ? family[3]
                                   : spec == kFlipMinus90 ? family[2]
                                                          : family[1];
            ASSERT_EQ(flipped->className(), expected) << what;
            const auto& made = static_cast<const VLDRectGraphic&>(*flipped);
            EXPECT_DOUBLE_EQ(made.aParameterValue(), 0.2) << what;
            EXPECT_DOUBLE_EQ(made.bParameterValue(), 0.5) << what;
            const platform::AffineTransform flip =
                VLDGraphic::flipTransformWithFlipSpec(spec, {50, 30}).affineTransform();
            EXPECT_EQ(allPathPoints(*made.bezPath()), allPathPoints(*shape->bezPath(), &flip)) << what;
        }
    }
}

TEST(VLDFatArrowVariants, CurvedHeadSnappingPointsAndNoseLines) {
    struct Points {
        const char* name;
        Rect rect;
        const char* points;
    };
    // The order is part of the check: the ends of the centre line, the tail corners, the corners
    // where shaft meets head, the middles of the shaft's edges, then the centre and corners of the
    // head's back. For the right flame the middles are at (0 + 70) / 2 = 35. The first pair keeps
    // its order when the shape points the other way.
    const Points points[] = {
        {"VLDRightFlameArrow", kVariantRect,
         "0,30 100,30 0,42 0,18 70,18 70,42 35,18 35,42 70,30 70,0 70,60"},
        {"VLDLeftMushroom", kVariantRect,
         "0,30 100,30 100,42 100,18 30,18 30,42 65,18 65,42 30,30 30,0 30,60"},
        {"VLDUpFlameArrow", makeRect(0, 0, 60, 100),
         "30,0 30,100 42,100 18,100 18,30 42,30 18,65 42,65 30,30 0,30 60,30"},
        {"VLDDownMushroom", makeRect(0, 0, 60, 100),
         "30,0 30,100 42,0 18,0 18,70 42,70 18,35 42,35 30,70 0,70 60,70"},
    };
    for (const Points& test : points) {
        const Ref<VLDRectGraphic> shape = variantArrow(test.name, test.rect);
        std::string text;
        for (std::size_t i = 0; i < shape->nSnappingPoints(); ++i)
            text += (i ? " " : "") + pointText(shape->snappingPointAtIndex(i));
        EXPECT_EQ(text, test.points) << test.name;
    }
    struct Lines {
        const char* name;
        Rect rect;
        const char* lines; // 4 to 6, then the orientation segments
    };
    const Lines lines[] = {
        {"VLDRightNoseRect", kVariantRect,
         "70,60 70,0 / 70,18 100,30 / 70,42 100,30 // 70,18 100,30 / 70,42 100,30"},
        {"VLDLeftNoseRect", kVariantRect, "30,60 30,0 / 30,18 0,30 / 30,42 0,30 // 30,18 0,30 / 30,42 0,30"},
        {"VLDUpNoseRect", makeRect(0, 0, 60, 100),
         "60,30 0,30 / 18,30 30,0 / 42,30 30,0 // 18,30 30,0 / 42,30 30,0"},
        {"VLDDownNoseRect", makeRect(0, 0, 60, 100),
         "60,70 0,70 / 18,70 30,100 / 42,70 30,100 // 18,70 30,100 / 42,70 30,100"},
    };
    for (const Lines& test : lines) {
        const Ref<VLDRectGraphic> shape = variantArrow(test.name, test.rect);
        std::string text;
        // A nose rect has seven lines, so 6 is the last index.
        for (std::size_t i = 4; i <= 6; ++i) {
            Point a, b;
            shape->snappingLineAtIndex(i, &a, &b);
            text += (i > 4 ? " / " : "") + pointText(a) + " " + pointText(b);
        }
        for (std::size_t i = 0; i < 2; ++i) {
            Point a, b;
            EXPECT_TRUE(shape->loadOrientWithIndex(i, &a, &b)) << test.name;
            text += (i ? " / " : " // ") + pointText(a) + " " + pointText(b);
        }
        EXPECT_EQ(text, test.lines) << test.name;
    }
}

TEST(VLDFatArrowVariants, FractionsAreStoredUnderTheFatArrowKeys) {
    registerShapeGraphicClasses();
    for (const auto& family : kVariantFamilies) {
        for (const char* name : family) {
            // The rect is away from the origin and not square, so a reload that lost the position
            // or swapped the sides would change the outline compared below.
            const Ref<VLDRectGraphic> shape = variantArrow(name, makeRect(5, 5, 80, 90), 0.25, 0.6);
            const PlistValue stored = shape->propertyListRepresentation();
            // The keys are the same for all twelve classes, so the class name in the stored list
            // has to tell them apart when it is read back.
            EXPECT_EQ(stored["VLDTipWidthFraction"].stringValue(), "0.25") << name;
            EXPECT_EQ(stored["VLDBaseHeightFraction"].stringValue(), "0.6") << name;
            const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
            ASSERT_EQ(read->className(), name);
            EXPECT_EQ(elementText(*static_cast<const VLDRectGraphic&>(*read).bezPath()),
                      elementText(*shape->bezPath()))
                << name;
        }
    }
}
