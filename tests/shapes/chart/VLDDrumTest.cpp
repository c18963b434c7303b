/*
 * Checks the four drum shapes by outline, bow knob, flips and stored property list. Each test
 * builds its shapes by class name through chartShape, from a rect and a bow, which is the fraction
 * of the drum's length that one end bulges. The face is an ellipse two bows deep, so the knob on
 * its inner side sits twice the bow in from the face's end: 2 x 0.125 x 200 = 50. The drag, flip
 * and storage tests all read the bow back through aParameterValue, and the last two also compare
 * the paths built from it.
 */
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/chart/VLDDrums.h"

#include "shapes/chart/ChartShapeFixtures.h"

#include "attributes/VLDFlipSpec.h"
#include "model/GraphicFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Both rects run 200 along the drum's axis, so a bow of 0.125 is 25 units in either. They start at
// the origin, and FlipsKeepTheBow relies on that when it takes half the size as the centre.
const Rect kWideDrum = makeRect(0, 0, 200, 100);
const Rect kTallDrum = makeRect(0, 0, 100, 200);

// The ends of the path's elements in order, and whether any element closes it.
std::string drumEnds(const platform::BezierPath& path, bool* closed) {
    std::string text;
    *closed = false;
    // Points are joined in path order, so the text pins the start point and the direction as well
    // as the shape.
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const platform::PathElement kind = path.elementAt(i, p);
        if (kind == platform::PathElement::closePath) {
            *closed = true;
            // A closing element has no end point of its own, so it only sets the flag.
            continue;
        }
        // A curve fills all three slots, two controls and then its end; a move or a line has just
        // the one point, in the first slot.
        const Point end = kind == platform::PathElement::curveTo ? p[2] : p[0];
        text += (text.empty() ? "" : " ") + pointText(end);
    }
    return text;
}

} // namespace

TEST(VLDDrum, OutlinesAndBowKnobOfEachFace) {
    struct Case {
        const char* name;
        Rect rect;
        const char* ends;
        Point knob;
    };
    // In the right drum the face is centred at x = 200 - 25 = 175 and reaches from 150 to 200,
    // while the back bulges from 25 to 0. The right and up outlines take eight curves after the
    // move. The left and down ones take ten, because they pass the face's inner arc a second time
    // at the end.
    const Case cases[] = {
        {"VLDRightDrum", kWideDrum, "175,0 150,50 175,100 200,50 175,0 25,0 0,50 25,100 175,100", {150, 50}},
        {"VLDLeftDrum",
         kWideDrum,
         "25,0 0,50 25,100 50,50 25,0 175,0 200,50 175,100 25,100 50,50 25,0",
         {50, 50}},
        {"VLDUpDrum", kTallDrum, "0,25 50,50 100,25 50,0 0,25 0,175 50,200 100,175 100,25", {50, 50}},
        {"VLDDownDrum",
         kTallDrum,
         "0,175 50,200 100,175 50,150 0,175 0,25 50,0 100,25 100,175 50,150 0,175",
         {50, 150}},
    };
    FakeDocument doc;
    for (const Case& test : cases) {
        const Ref<VLDRectGraphic> shape = chartShape(test.name, test.rect, 0.125);
        ASSERT_TRUE(shape) << test.name;
        shape->setGraphicDocument(&doc);
        // Starts as true so that the check below passes only if drumEnds has really cleared it.
        bool closed = true;
        EXPECT_EQ(drumEnds(*shape->bezPath(), &closed), test.ends) << test.name;
        EXPECT_FALSE(closed) << test.name;
        // Element 0 is the opening move. All the others must be curves, the straight sides
        // included.
        for (int i = 1; i < shape->bezPath()->elementCount(); ++i) {
            Point p[3];
            EXPECT_EQ(shape->bezPath()->elementAt(i, p), platform::PathElement::curveTo) << test.name << i;
        }
        // Knob 9 is the bow knob. Looking up its point and then the knob under that point checks
        // both directions of the mapping.
        EXPECT_EQ(pointText(shape->pointForKnob(9)), pointText(test.knob)) << test.name;
        EXPECT_EQ(shape->knobUnderPoint(test.knob), 9) << test.name;
        EXPECT_EQ(shape->nKnobs(), 9) << test.name;
        EXPECT_FALSE(shape->acceptsCombine()) << test.name;
        EXPECT_FALSE(shape->acceptsFillet()) << test.name;
        EXPECT_EQ(shape->aParameterName(), "Tilt") << test.name;
        EXPECT_FALSE(shape->bParameterName()) << test.name;
        EXPECT_EQ(svgShapeElement(*shape).name, "path") << test.name;
    }
    // The face's first quarter: each control half the other semi-axis along the tangent. A straight side
    // has its controls at the thirds.
    const Ref<VLDRectGraphic> right = chartShape("VLDRightDrum", kWideDrum, 0.125);
    // Element 1 runs from 175,0 to 150,50 with semi-axes 25 and 50, so its controls are 175 - 12.5
    // = 162.5 along the top and 50 - 25 = 25 down the side. Element 5 is the top side from 175 to
    // 25, with thirds at 125 and 75.
    Point p[3];
    right->bezPath()->elementAt(1, p);
    EXPECT_EQ(pointText(p[0]) + " " + pointText(p[1]), "162.5,0 150,25");
    right->bezPath()->elementAt(5, p);
    EXPECT_EQ(pointText(p[0]) + " " + pointText(p[1]), "125,0 75,0");
}

TEST(VLDDrum, TheBowKnobStopsAtFlatAndThreeQuartersDeep) {
    struct Case {
        const char* what;
        const char* name;
        Rect rect;
        Point to;
        double bow;
        Point vector;
    };
    // A right drum's bow is (200 - x) / 400 for a knob dragged to x, held between 0 and 0.375.
    // Dragging to -50 would give 0.625, so it stops at 0.375, where the knob is at 200 - 150 = 50,
    // a move of -100 from 150. With zero length there is nothing to divide by: the bow stays and
    // the move comes back as zero.
    const Case cases[] = {
        {"past the left quarter", "VLDRightDrum", kWideDrum, {-50, 50}, 0.375, {-100, 0}},
        {"past the right edge", "VLDRightDrum", kWideDrum, {300, 50}, 0, {50, 0}},
        {"a left drum deepens rightwards", "VLDLeftDrum", kWideDrum, {100, 50}, 0.25, {50, 0}},
        {"an up drum reads y", "VLDUpDrum", kTallDrum, {50, 30}, 0.075, {0, -20}},
        {"a down drum past its top quarter", "VLDDownDrum", kTallDrum, {50, -10}, 0.375, {0, -100}},
        {"zero length keeps the bow", "VLDRightDrum", makeRect(0, 0, 0, 100), {-30, 50}, 0.125, {0, 0}},
    };
    for (const Case& test : cases) {
        // Declared ahead of the shape, so it is destroyed after the shape's reference; the shape
        // is given its address.
        FakeDocument doc;
        const Ref<VLDRectGraphic> shape = chartShape(test.name, test.rect, 0.125);
        shape->setGraphicDocument(&doc);
        // The vector goes in as the wanted move and comes back as the move the knob really made,
        // so it must be a variable that the call can change.
        Point vector = test.to - shape->pointForKnob(9);
        EXPECT_EQ(shape->resizeByMovingKnob(9, &vector, 0), 9) << test.what;
        EXPECT_NEAR(shape->aParameterValue(), test.bow, 1e-12) << test.what;
        EXPECT_EQ(pointText(vector), pointText(test.vector)) << test.what;
    }
}

TEST(VLDDrum, FlipsKeepTheBow) {
    struct Family {
        const char* name;
        Rect rect;
        const char* siblings[5];
    };
    // Siblings are indexed by flip spec. An empty name marks the mirror that leaves the drum
    // looking the same, for which the shape must refuse the flip and hand itself back.
    const Family families[] = {
        {"VLDRightDrum", kWideDrum, {"VLDLeftDrum", "", "VLDDownDrum", "VLDUpDrum", "VLDLeftDrum"}},
        {"VLDLeftDrum", kWideDrum, {"VLDRightDrum", "", "VLDUpDrum", "VLDDownDrum", "VLDRightDrum"}},
        {"VLDUpDrum", kTallDrum, {"", "VLDDownDrum", "VLDRightDrum", "VLDLeftDrum", "VLDDownDrum"}},
        {"VLDDownDrum", kTallDrum, {"", "VLDUpDrum", "VLDLeftDrum", "VLDRightDrum", "VLDUpDrum"}},
    };
    for (const Family& family : families) {
        for (std::int32_t spec = kFlipHorizontal; spec <= kFlipBoth; ++spec) {
            const std::string what = std::string(family.name) + " spec " + std::to_string(spec);
            // A bow of 0.2 differs from the 0.125 that a drum falls back to, so a flip that
            // dropped the bow would show.
            const Ref<VLDRectGraphic> shape = chartShape(family.name, family.rect, 0.2);
            EXPECT_EQ(shape->acceptsFlipWithFlipSpec(spec), family.siblings[spec][0] != '\0') << what;
            const Ref<VLDGraphic> flipped = shape->flipWithFlipSpec(spec);
            if (family.siblings[spec][0] == '\0') {
                EXPECT_EQ(flipped.get(), shape.get()) << what;
                continue;
            }
            ASSERT_EQ(flipped->className(), family.siblings[spec]) << what;
            const auto& made = static_cast<const VLDRectGraphic&>(*flipped);
            EXPECT_DOUBLE_EQ(made.aParameterValue(), 0.2) << what;
            const Point c{family.rect.size.width / 2, family.rect.size.height / 2};
            const platform::AffineTransform flip =
                VLDGraphic::flipTransformWithFlipSpec(spec, c).affineTransform();
            // Bounds are compared rather than elements, because a left or down drum has two more
            // curves than its mirrored sibling.
            EXPECT_EQ(rectText(made.bezPath()->bounds()),
                      rectText(flip.transformRectBounds(shape->bezPath()->bounds())))
                << what;
        }
    }
}

TEST(VLDDrum, TheBowIsStoredReadBackAndRepaired) {
    registerShapeGraphicClasses();
    for (const char* name : {"VLDRightDrum", "VLDLeftDrum", "VLDUpDrum", "VLDDownDrum"}) {
        // Twelve decimals show that the bow is written without being rounded to a shorter number.
        const Ref<VLDRectGraphic> shape = chartShape(name, makeRect(10, 20, 60, 100), 0.234567890123);
        const PlistValue stored = shape->propertyListRepresentation();
        EXPECT_EQ(stored["DrumBowFraction"].stringValue(), "0.234567890123") << name;
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        ASSERT_EQ(read->className(), name);
        const auto& back = static_cast<const VLDRectGraphic&>(*read);
        EXPECT_DOUBLE_EQ(back.aParameterValue(), 0.234567890123) << name;
        EXPECT_EQ(elementText(*back.bezPath()), elementText(*shape->bezPath())) << name;
        struct Bad {
            const char* what;
            PlistValue bow; // null: the key is left out
            double read;
        };
        // Missing, non-finite and absurdly large values fall back to 0.125. A value of 0.9 is
        // kept, although a drag stops at 0.375: the knob's range does not limit what is read.
        const Bad bads[] = {
            {"missing", PlistValue(), 0.125},
            {"not a number", PlistValue::real(std::numeric_limits<double>::quiet_NaN()), 0.125},
            {"infinite", PlistValue::real(-std::numeric_limits<double>::infinity()), 0.125},
            {"far off", PlistValue::string("1e300"), 0.125},
            {"past the knob's range", PlistValue::string("0.9"), 0.9},
        };
        for (const Bad& bad : bads) {
            PlistValue list = stored;
            list.mutableDictionary()->remove("DrumBowFraction");
            if (!bad.bow.isNull())
                list.mutableDictionary()->set("DrumBowFraction", bad.bow);
            const Ref<VLDGraphic> loaded = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
            const auto& drum = static_cast<const VLDRectGraphic&>(*loaded);
            EXPECT_DOUBLE_EQ(drum.aParameterValue(), bad.read) << name << ": " << bad.what;
            const Rect bounds = drum.bezPath()->bounds();
            EXPECT_TRUE(std::isfinite(bounds.size.width) && std::isfinite(bounds.size.height))
                << name << ": " << bad.what;
        }
    }
}
