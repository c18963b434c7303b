/*
 * Checks four trapezoids and four parallelograms that share one parameter, the lean, a fraction of
 * the rect's width or height depending on the class. Most tests build a shape by class name, rect
 * and lean and compare its outline as text, or as a set of corners where the drawing order may
 * differ. Knob 9 edits the lean, and the drag tests follow the vector it writes back. Flips are
 * expected to give a new shape of a sibling class with the same lean, leaving the old one
 * untouched. The last tests take the lean through the property list, including values it has to
 * refuse.
 */
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/chart/VLDParallelograms.h"
#include "shapes/chart/VLDTrapezoids.h"

#include "shapes/chart/ChartShapeFixtures.h"

#include "attributes/VLDFlipSpec.h"
#include "foundation/VLDAffineTrans.h"
#include "model/GraphicFakes.h"

#include <gtest/gtest.h>

#include <string>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The sides differ on purpose of the numbers: a lean of 0.25 is 25 along the width but 12.5 along
// the height, so a class that measured the wrong side would show.
const Rect kTrapezoidRect = makeRect(0, 0, 100, 50);

} // namespace

// In a trapezoid the lean cuts both ends of one side, so VLDDownTrapezoid has bottom corners at 25
// and 100 - 25 = 75. In a parallelogram it shifts two opposite sides against each other:
// VLDBParallelogram ends its top at 75 and starts its bottom at 25. The knob sits on one of the
// corners the lean moves. The M after each Z is the move back to the start that follows a closed
// path.
TEST(VLDTrapezoid, OutlinesAndLeanKnobOfEachClass) {
    struct Case {
        const char* name;
        const char* outline;
        Point knob;
    };
    // Lean 0.25 in (0, 0, 100, 50).
    const Case cases[] = {
        {"VLDDownTrapezoid", "M 0,0 L 100,0 L 75,50 L 25,50 Z M 0,0", {25, 50}},
        {"VLDUpTrapezoid", "M 25,0 L 75,0 L 100,50 L 0,50 Z M 25,0", {25, 0}},
        {"VLDLeftTrapezoid", "M 100,0 L 100,50 L 0,37.5 L 0,12.5 Z M 100,0", {0, 12.5}},
        {"VLDRightTrapezoid", "M 0,0 L 100,12.5 L 100,37.5 L 0,50 Z M 0,0", {100, 12.5}},
        {"VLDBParallelogram", "M 0,0 L 75,0 L 100,50 L 25,50 Z M 0,0", {25, 50}},
        {"VLDHParallelogram", "M 25,0 L 100,0 L 75,50 L 0,50 Z M 25,0", {25, 0}},
        {"VLDUpParallelogram", "M 0,12.5 L 100,0 L 100,37.5 L 0,50 Z M 0,12.5", {0, 12.5}},
        {"VLDVParallelogram", "M 0,0 L 100,12.5 L 100,50 L 0,37.5 Z M 0,0", {100, 12.5}},
    };
    FakeDocument doc;
    for (const Case& test : cases) {
        const Ref<VLDRectGraphic> shape = chartShape(test.name, kTrapezoidRect, 0.25);
        ASSERT_TRUE(shape) << test.name;
        shape->setGraphicDocument(&doc);
        EXPECT_EQ(shape->className(), test.name);
        EXPECT_EQ(elementText(*shape->bezPath()), test.outline) << test.name;
        EXPECT_EQ(pointText(shape->pointForKnob(9)), pointText(test.knob)) << test.name;
        EXPECT_EQ(shape->knobUnderPoint(test.knob), 9) << test.name;
        // The eight knobs of the bounds, and the lean knob as the ninth.
        EXPECT_EQ(shape->nKnobs(), 9) << test.name;
        EXPECT_EQ(rectText(shape->hiddenBounds()), "0,0 100,50") << test.name;
        // Reversed, the same corners run the other way.
        shape->setReversedPath(true);
        // The flag is set after the ordered outline has been checked, and the path is then rebuilt
        // explicitly. The comparison with a fresh, unreversed shape uses sets, because the order
        // of the corners is just what has changed.
        shape->bezCreate();
        EXPECT_EQ(vertexSet(*shape->bezPath()),
                  vertexSet(*chartShape(test.name, kTrapezoidRect, 0.25)->bezPath()))
            << test.name;
    }
}

// The new lean is the knob's coordinate along the leaning side divided by that side's length, then
// limited. A trapezoid stops at 0.5, where its two corners meet. A parallelogram stops one half
// handle before the far end: (100 - 4) / 100 = 0.96, or (50 - 2) / 50 = 0.96 for the vertical one.
// The vector then holds the new place less the old, so 0.96 of 100 gives 96 - 25 = 71.
TEST(VLDTrapezoid, TheLeanKnobClampsAndWritesBackItsRealMove) {
    struct Case {
        const char* what;
        const char* name;
        Rect rect;
        Point to;          // where the pointer drags the knob
        double halfHandle; // the window's half handle width
        double fraction;   // the lean afterwards
        Point vector;      // the knob's real move, written back
    };
    // The pointer's movement across the side is ignored: dragging to (40, 60) reads only the 40
    // and reports (15, 0). The two rects without extent have no length to divide by, so the lean
    // stays at 0.25 and no move is reported.
    const Case cases[] = {
        {"within the side", "VLDDownTrapezoid", kTrapezoidRect, {40, 60}, 2, 0.4, {15, 0}},
        {"past the centre line stops at a triangle",
         "VLDDownTrapezoid",
         kTrapezoidRect,
         {80, 50},
         2,
         0.5,
         {25, 0}},
        {"left of the rect gives the rectangle",
         "VLDDownTrapezoid",
         kTrapezoidRect,
         {-30, 50},
         2,
         0,
         {-25, 0}},
        {"vertical classes read y", "VLDRightTrapezoid", kTrapezoidRect, {90, 5}, 2, 0.1, {0, -7.5}},
        {"vertical past the centre", "VLDLeftTrapezoid", kTrapezoidRect, {0, 70}, 2, 0.5, {0, 12.5}},
        {"a parallelogram stops a half handle short at 4",
         "VLDBParallelogram",
         kTrapezoidRect,
         {300, 50},
         4,
         0.96,
         {71, 0}},
        {"and at 2", "VLDBParallelogram", kTrapezoidRect, {300, 50}, 2, 0.98, {73, 0}},
        {"vertical parallelogram", "VLDVParallelogram", kTrapezoidRect, {100, 80}, 2, 0.96, {0, 35.5}},
        {"zero width keeps the lean", "VLDDownTrapezoid", makeRect(0, 0, 0, 50), {40, 50}, 2, 0.25, {0, 0}},
        {"zero height keeps the lean",
         "VLDUpParallelogram",
         makeRect(0, 0, 100, 0),
         {0, 40},
         2,
         0.25,
         {0, 0}},
    };
    for (const Case& test : cases) {
        FakeDocument doc;
        doc.controller.halfHandleWidth = test.halfHandle;
        const Ref<VLDRectGraphic> shape = chartShape(test.name, test.rect, 0.25);
        shape->setGraphicDocument(&doc);
        const Point from = shape->pointForKnob(9);
        // The drag is given as a vector from the knob's present place, not as the pointer's
        // position, so it is worked out from the knob first.
        Point vector = test.to - from;
        EXPECT_EQ(shape->resizeByMovingKnob(9, &vector, 0), 9) << test.what;
        EXPECT_NEAR(shape->aParameterValue(), test.fraction, 1e-12) << test.what;
        EXPECT_EQ(pointText(vector), pointText(test.vector)) << test.what;
        // Dragging the lean must not touch the rect, even when the pointer goes far outside it.
        EXPECT_EQ(rectText(shape->hiddenBounds()), rectText(test.rect)) << test.what;
        // The vector written back must lead from the old knob position exactly to the new one, so
        // a caller can add it up without asking for the knob again.
        EXPECT_EQ(pointText(shape->pointForKnob(9)), pointText(from + vector)) << test.what;
    }
}

TEST(VLDTrapezoid, TheLeanKnobSnapsThroughTheGridAndBoundsKnobsResize) {
    FakeDocument doc;
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    const Ref<VLDRectGraphic> shape = chartShape("VLDDownTrapezoid", kTrapezoidRect, 0.25);
    shape->setGraphicDocument(&doc);
    Point vector{12, 3};
    shape->resizeByMovingKnob(9, &vector, 0);
    // The grid acts on the knob's position, not on the distance dragged: 25 + 12 = 37 goes to 40,
    // which is a lean of 0.4 and a move of 15.
    EXPECT_NEAR(shape->aParameterValue(), 0.4, 1e-12);
    EXPECT_EQ(pointText(vector), "15,0");

    // A corner knob resizes the rect and rebuilds with the same lean.
    Point corner{100, 50};
    // The corner lands on (200, 100), already a grid point, so the grid changes nothing here. The
    // lean stays a fraction: 0.4 of the new width of 200 puts the bottom corners at 80 and 120.
    shape->resizeByMovingKnob(kKnobBottomRight, &corner, 0);
    EXPECT_EQ(rectText(shape->hiddenBounds()), "0,0 200,100");
    EXPECT_EQ(elementText(*shape->bezPath()), "M 0,0 L 200,0 L 120,100 L 80,100 Z M 0,0");
}

TEST(VLDTrapezoid, FlipsHandBackTheSiblingInTheFlippedRect) {
    struct Case {
        const char* name;
        std::int32_t spec;
        const char* sibling; // empty: the receiver comes back, the flip is not offered
    };
    // A trapezoid's name tells its narrow side, and the flip carries that side along: plus 90
    // turns down to left, and left to up. A flip that maps the outline onto itself is not offered,
    // such as a left-right mirror of VLDDownTrapezoid or the half turn of a parallelogram.
    const Case cases[] = {
        {"VLDDownTrapezoid", kFlipHorizontal, ""},
        {"VLDDownTrapezoid", kFlipVertical, "VLDUpTrapezoid"},
        {"VLDDownTrapezoid", kFlipPlus90, "VLDLeftTrapezoid"},
        {"VLDDownTrapezoid", kFlipMinus90, "VLDRightTrapezoid"},
        {"VLDDownTrapezoid", kFlipBoth, "VLDUpTrapezoid"},
        {"VLDUpTrapezoid", kFlipVertical, "VLDDownTrapezoid"},
        {"VLDUpTrapezoid", kFlipPlus90, "VLDRightTrapezoid"},
        {"VLDLeftTrapezoid", kFlipHorizontal, "VLDRightTrapezoid"},
        {"VLDLeftTrapezoid", kFlipVertical, ""},
        {"VLDLeftTrapezoid", kFlipPlus90, "VLDUpTrapezoid"},
        {"VLDRightTrapezoid", kFlipPlus90, "VLDDownTrapezoid"},
        {"VLDRightTrapezoid", kFlipMinus90, "VLDUpTrapezoid"},
        {"VLDRightTrapezoid", kFlipBoth, "VLDLeftTrapezoid"},
        {"VLDBParallelogram", kFlipHorizontal, "VLDHParallelogram"},
        {"VLDBParallelogram", kFlipVertical, "VLDHParallelogram"},
        {"VLDBParallelogram", kFlipPlus90, "VLDUpParallelogram"},
        {"VLDBParallelogram", kFlipBoth, ""},
        {"VLDHParallelogram", kFlipMinus90, "VLDVParallelogram"},
        {"VLDUpParallelogram", kFlipHorizontal, "VLDVParallelogram"},
        {"VLDUpParallelogram", kFlipPlus90, "VLDBParallelogram"},
        {"VLDVParallelogram", kFlipVertical, "VLDUpParallelogram"},
        {"VLDVParallelogram", kFlipMinus90, "VLDHParallelogram"},
    };
    for (const Case& test : cases) {
        const std::string what = std::string(test.name) + " spec " + std::to_string(test.spec);
        const Ref<VLDRectGraphic> shape = chartShape(test.name, kTrapezoidRect, 0.3);
        const std::string before = elementText(*shape->bezPath());
        // This holds for the flips that are refused as well, so a true answer here does not mean
        // that a sibling will come back; acceptsFlipWithFlipSpec decides that.
        EXPECT_TRUE(shape->flipRequiresSwap(test.spec)) << what;
        const Ref<VLDGraphic> flipped = shape->flipWithFlipSpec(test.spec);
        if (std::string(test.sibling).empty()) {
            EXPECT_FALSE(shape->acceptsFlipWithFlipSpec(test.spec)) << what;
            EXPECT_EQ(flipped.get(), shape.get()) << what;
            // A refused flip must not alter the receiver either, since it is the same object that
            // comes back.
            EXPECT_EQ(elementText(*shape->bezPath()), before) << what;
            continue;
        }
        EXPECT_TRUE(shape->acceptsFlipWithFlipSpec(test.spec)) << what;
        // The assertion stops the test before the cast below, which relies on a sibling having
        // been returned.
        ASSERT_NE(flipped.get(), shape.get()) << what;
        EXPECT_EQ(flipped->className(), test.sibling) << what;
        EXPECT_EQ(elementText(*shape->bezPath()), before) << what << ": the old shape is left as it was";
        const auto& sibling = static_cast<const VLDRectGraphic&>(*flipped);
        // The fraction passes on unchanged even when a quarter turn swaps the sides: 0.3 of the
        // height 50 is 15, and after the turn it is 0.3 of the width 50.
        EXPECT_DOUBLE_EQ(sibling.aParameterValue(), 0.3) << what;
        // The new outline is the old one flipped about the rect's centre.
        const platform::AffineTransform flip =
            VLDGraphic::flipTransformWithFlipSpec(test.spec, {50, 25}).affineTransform();
        // Sets are compared because the sibling starts its outline at another corner. For
        // VLDDownTrapezoid flipped vertically, the bottom corners (30, 50) and (70, 50) go to (30,
        // 0) and (70, 0), the top that VLDUpTrapezoid draws for 0.3.
        EXPECT_EQ(vertexSet(*sibling.bezPath()), vertexSet(*shape->bezPath(), &flip)) << what;
    }
    // The quarter turn of the spec's example: the rect turns about its centre.
    const Ref<VLDGraphic> turned =
        chartShape("VLDRightTrapezoid", kTrapezoidRect, 0.3)->flipWithFlipSpec(kFlipPlus90);
    // The centre (50, 25) stays put while width and height change places: 50 - 50 / 2 = 25 and 25
    // - 100 / 2 = -25.
    EXPECT_EQ(rectText(turned->hiddenBounds()), "25,-25 50,100");
}

// Twelve decimals in the lean show that storing does not shorten it, and the rect away from the
// origin shows that the outline is rebuilt at its own place. The classes are registered first
// because reading finds the class by its stored name.
TEST(VLDTrapezoid, TheLeanIsStoredAndReadBack) {
    registerShapeGraphicClasses();
    for (const ChartClass& entry : kTrapezoidClasses) {
        const Ref<VLDRectGraphic> shape = chartShape(entry.name, makeRect(10, 20, 100, 50), 0.123456789012);
        const PlistValue stored = shape->propertyListRepresentation();
        EXPECT_EQ(stored["LeanWidthFraction"].stringValue(), "0.123456789012") << entry.name;
        EXPECT_EQ(stored["Class"].stringValue(), entry.name);
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        ASSERT_EQ(read->className(), entry.name);
        const auto& back = static_cast<const VLDRectGraphic&>(*read);
        EXPECT_DOUBLE_EQ(back.aParameterValue(), 0.123456789012) << entry.name;
        EXPECT_EQ(elementText(*back.bezPath()), elementText(*shape->bezPath())) << entry.name;
        // The outline is written to SVG as a polygon of its corners.
        const VLDSVGElementAttributes svg = svgShapeElement(*shape);
        EXPECT_EQ(svg.name, "polygon") << entry.name;
        // The points are compared as text, so this shape has a lean that gives short coordinates,
        // such as 12.5 and 37.5, and the result does not hang on how many digits are written.
        const Ref<VLDRectGraphic> plain = chartShape(entry.name, kTrapezoidRect, 0.25);
        EXPECT_EQ(svgShapeElement(*plain).valueForAttribute("points"),
                  vertexPointsText(*plain->bezPath()))
            << entry.name;
    }
}

TEST(VLDTrapezoid, AStoredLeanThatOverflowsKeepsTheDefault) {
    struct Case {
        const char* stored; // nullptr: no key
        double lean;
    };
    // Text without a leading number reads as 0, as every stored number does; a number that overflows, or
    // one so large that the outline would, keeps the default.
    const Case cases[] = {
        {nullptr, 0.25}, {"1e999", 0.25}, {"-1e999", 0.25}, {"1e300", 0.25}, {"nan", 0},
        {"inf", 0},      {"words", 0},    {"-0.4", -0.4},   {"1.5", 1.5},
    };
    registerShapeGraphicClasses();
    for (const Case& test : cases) {
        const char* shown = test.stored ? test.stored : "(missing)";
        // Each case starts from a complete, valid list and changes just the lean, so a different
        // result can come only from that key.
        PlistValue stored =
            chartShape("VLDDownTrapezoid", kTrapezoidRect, 0.25)->propertyListRepresentation();
        if (test.stored)
            stored.mutableDictionary()->set("LeanWidthFraction", PlistValue::string(test.stored));
        else
            stored.mutableDictionary()->remove("LeanWidthFraction");
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        const auto& shape = static_cast<const VLDRectGraphic&>(*read);
        EXPECT_DOUBLE_EQ(shape.aParameterValue(), test.lean) << shown;
        // A lean outside the usual range still has to give a usable outline: 1.5 puts the bottom
        // corners at x 150 and -50, so the bounds are 200 wide but finite.
        const Rect bounds = shape.bezPath()->bounds();
        EXPECT_TRUE(std::isfinite(bounds.size.width) && std::isfinite(bounds.origin.x)) << shown;
    }
}
