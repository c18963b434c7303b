// What every chart shape takes from its base: the A/B protocol with undo, natural size, hit testing,
// bounds, conversion, guideline points, and flips and natural size run as the view runs them.

#include "shapes/chart/VLDParallelograms.h"
#include "shapes/chart/VLDTrapezoids.h"
#include "shapes/chart/VLDTriangles.h"

#include "shapes/chart/ChartShapeFixtures.h"

#include "attributes/BitmapFixtures.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDPattern.h"
#include "canvas/CanvasFakes.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/FlipCommands.h"
#include "effects/VLDCrossOver.h"
#include "model/GraphicFakes.h"

#include "platform/BitmapImageRep.h"
#include "platform/PropertyListSerialization.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// With a width of 100 and the origin at zero, a fraction can be read straight off a coordinate:
// 0.25 along the top is x 25.
const Rect kChartRect = makeRect(0, 0, 100, 50);

// The line is switched on whatever the caller asks for, since the hit and bounds tests depend on
// its width.
void setStyle(VLDGraphic& graphic, bool fill, double lineWidth) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    style->setDrawsFill(fill);
    style->setDrawsLine(true);
    style->setLineWidth(lineWidth);
    graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
}

// The red value of the top-left pixel of the graphic's pattern tile.
unsigned tileTopLeftRed(const VLDGraphic& graphic) {
    // The samples of a pixel come red first. The array has room for four, so a bitmap with alpha
    // can be read as well.
    const Ref<platform::BitmapImageRep> bitmap =
        bestBitmapImageRep(*graphic.graphicPattern()->imagePattern());
    unsigned samples[4] = {};
    bitmap->getPixel(0, 0, samples);
    return samples[0];
}

} // namespace

TEST(VLDRectGraphic, ParameterNamesAndDefaults) {
    for (const ChartClass& entry : kTrapezoidClasses) {
        // The shape is built with 0.3 so that a default mistakenly taken from the current value
        // would differ from the class's own.
        const Ref<VLDRectGraphic> shape = chartShape(entry.name, kChartRect, 0.3);
        EXPECT_EQ(shape->aParameterName(), "Lean") << entry.name;
        EXPECT_EQ(shape->bParameterName(), std::nullopt) << entry.name;
        EXPECT_DOUBLE_EQ(shape->defaultAParameterValue(), entry.defaultA) << entry.name;
        EXPECT_EQ(shape->maxKnobIndex(), 9) << entry.name;
        EXPECT_FALSE(shape->graphicTypeNameForMenu().empty()) << entry.name;
    }
    for (const ChartClass& entry : kTriangleClasses) {
        const Ref<VLDRectGraphic> shape = chartShape(entry.name, kChartRect, 0.3);
        EXPECT_EQ(shape->aParameterName(), "Tip") << entry.name;
        EXPECT_EQ(shape->bParameterName(), std::nullopt) << entry.name;
        EXPECT_DOUBLE_EQ(shape->defaultAParameterValue(), entry.defaultA) << entry.name;
    }
    // A new shape from the registry starts at its default.
    registerShapeGraphicClasses();
    // The registry finds a class by name, so registration has to come before this. Shapes made by
    // chartShape are given a fraction; this one shows what a new shape starts with.
    const Ref<VLDRectGraphic> fresh =
        platform::refCast<VLDRectGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass("VLDUpTrapezoid"));
    EXPECT_DOUBLE_EQ(fresh->aParameterValue(), 0.25);
}

// The document is attached before the parameter is set because the undo step goes to the
// document's undo manager. A lean of 0.4 on a width of 100 brings the bottom corners in to 40 and
// 60, and the undo to 0.1 puts them at 10 and 90. The outline is compared as well as the value,
// since undo has to rebuild it.
TEST(VLDRectGraphic, SettingTheParametersUndoesAndNaturalSizeResetsThem) {
    FakeDocument doc;
    const Ref<VLDRectGraphic> shape = chartShape("VLDDownTrapezoid", kChartRect, 0.1);
    shape->setGraphicDocument(&doc);
    shape->setAParameterNumber(0.4, std::nullopt);
    EXPECT_DOUBLE_EQ(shape->aParameterValue(), 0.4);
    EXPECT_EQ(elementText(*shape->bezPath()), "M 0,0 L 100,0 L 60,50 L 40,50 Z M 0,0");
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_DOUBLE_EQ(shape->aParameterValue(), 0.1);
    EXPECT_EQ(elementText(*shape->bezPath()), "M 0,0 L 100,0 L 90,50 L 10,50 Z M 0,0");

    // Natural size: the default lean in the same rect, the old one back on undo.
    const PlistValue current = shape->currentNaturalProperties();
    shape->overlayProperties(shape->naturalProperties());
    // The test registers the undo step itself and hands it the saved properties. The lambda holds
    // a reference to the shape, which keeps it alive as long as the step exists.
    doc.undo->registerUndo(shape.get(), [shape, current] { shape->overlayProperties(current); });
    EXPECT_DOUBLE_EQ(shape->aParameterValue(), 0.25);
    EXPECT_EQ(rectText(shape->hiddenBounds()), "0,0 100,50");
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_DOUBLE_EQ(shape->aParameterValue(), 0.1);
}

TEST(VLDRectGraphic, HitsOnTheOutlineInsideWhenFilledAndOnKnobsWhenSelected) {
    // The band of 3 is half the line width, 2, plus the tolerance 1. The left side runs from (0,
    // 0) to (25, 50), so at y 25 it is at x 12.5: the point (10, 25) is about 2.2 away and hits,
    // while (0, 25) is about 11.2 away and misses even when filled. That point lies inside the
    // rect but outside the shape, so only the knob can make it a hit.
    struct Case {
        const char* what;
        Point point;
        bool filled;
        bool selected;
        bool hit;
    };
    // A down trapezoid (0, 0, 100, 50) at lean 0.25, line 4 wide, tolerance 1: the outline's band is 3.
    const Case cases[] = {
        {"just outside the top within reach", {50, -2.9}, false, false, true},
        {"outside the top beyond reach", {50, -3.2}, false, false, false},
        {"beside the slanted side within reach", {10, 25}, false, false, true},
        {"inside, unfilled", {50, 25}, false, false, false},
        {"inside, filled", {50, 25}, true, false, true},
        {"left of the slanted side, unselected", {0, 25}, true, false, false},
        {"on the left-centre knob while selected", {0, 25}, true, true, true},
        {"far away", {300, 25}, true, true, false},
    };
    FakeDocument doc;
    for (const Case& test : cases) {
        const Ref<VLDRectGraphic> shape = chartShape("VLDDownTrapezoid", kChartRect, 0.25);
        shape->setGraphicDocument(&doc);
        setStyle(*shape, test.filled, 4);
        shape->setSelected(test.selected);
        // Style and selection are both set by now, so the hit test works with bounds that take in
        // the wide line and the handles.
        shape->invalidateBounds();
        EXPECT_EQ(shape->graphicHitPoint(test.point, 1), test.hit) << test.what;
    }
}

TEST(VLDRectGraphic, BoundsGrowByHalfTheLineAndTheHandles) {
    FakeDocument doc;
    doc.controller.halfHandleBoundsWidth = 3;
    const Ref<VLDRectGraphic> shape = chartShape("VLDTriangleUp", kChartRect, 0.25);
    shape->setGraphicDocument(&doc);
    setStyle(*shape, true, 4);
    shape->invalidateBounds();
    // Half the line, 2, is added on every side of the 100 by 50 rect.
    EXPECT_EQ(rectText(shape->visibleBounds()), "-2,-2 104,54");
    // The larger of the handles' 3 and the half line's 2, then 1 more.
    EXPECT_EQ(rectText(shape->selectedBounds()), "-6,-6 112,62");
    setStyle(*shape, true, 10);
    shape->invalidateBounds();
    EXPECT_EQ(rectText(shape->selectedBounds()), "-11,-11 122,72");
    // An active crossover's jumps, drawn beyond the outline, are redrawn with it; not once they are off.
    const Ref<VLDCrossOver> jumps = VLDCrossOver::init();
    jumps->setActiveCrossOver(true);
    jumps->addRectToCrossOverBounds(makeRect(90, 40, 30, 30));
    shape->setCrossOver(jumps);
    shape->invalidateBounds();
    // The jumps reach to (120, 70) and are joined to the outline's bounds, which end at (105, 55).
    // They get no line width of their own, so the result ends exactly at (120, 70).
    EXPECT_EQ(rectText(shape->visibleBounds()), "-5,-5 125,75");
    // The shape sees this change through the object it was given, without another setCrossOver,
    // once its bounds are invalidated.
    jumps->setActiveCrossOver(false);
    shape->invalidateBounds();
    EXPECT_EQ(rectText(shape->visibleBounds()), "-5,-5 110,60");
    // A tip stored beyond its side still lies inside what is redrawn.
    shape->setAParameterValue(1.5);
    shape->bezCreate();
    // A tip at 1.5 of the width stands at x 150, and half the line takes the bounds to 155, which
    // is 160 from the left edge at -5.
    EXPECT_EQ(rectText(shape->visibleBounds()), "-5,-5 160,60");
}

TEST(VLDRectGraphic, ConvertsToAPathOfCubicsButNotToItself) {
    const Ref<VLDRectGraphic> shape = chartShape("VLDBParallelogram", kChartRect, 0.25);
    // Converting to its own class gives an empty list, so a caller must not expect at least one
    // graphic back.
    EXPECT_TRUE(shape->convertToClass("VLDBParallelogram").empty());
    EXPECT_FALSE(shape->acceptsConvertToClass("VLDBParallelogram"));
    EXPECT_TRUE(shape->acceptsConvertToClass("VLDBezier"));
    const std::vector<Ref<VLDGraphic>> made = shape->convertToClass("VLDBezier");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->className(), "VLDBezier");
    // Each straight side becomes a cubic with its control points a third and two thirds of the way
    // along. The top side from 0 to 75 has them at 25 and 50, so the path looks the same as
    // before.
    EXPECT_EQ(elementText(*made[0]->bezPath()),
              "M 0,0 C 25,0 50,0 75,0 C 83.333333,16.666667 91.666667,33.333333 100,50 "
              "C 75,50 50,50 25,50 C 16.666667,33.333333 8.333333,16.666667 0,0");
    // Any other angle turns such a path.
    EXPECT_EQ(shape->conversionClassForRotation(), "VLDBezier");
}

TEST(VLDRectGraphic, GuidelinePointsAreTheOutlineThenTheCentre) {
    const Ref<VLDRectGraphic> shape = chartShape("VLDDownTrapezoid", kChartRect, 0.25);
    const std::int64_t elements = shape->bezPathForSnapping()->elementCount();
    // There is one point for each path element plus the centre. The count comes from the snapping
    // path itself, so the check holds however many elements closing the outline takes.
    ASSERT_EQ(shape->guidelinePoints(), elements + 1);
    EXPECT_EQ(pointText(shape->guideLinePointWithIndex(2)), "75,50");
    // The answer tells the two kinds of point apart: 1 for one on the outline, 2 for the centre.
    EXPECT_EQ(shape->snapFoundWithIndex(2), 1);
    EXPECT_EQ(pointText(shape->guideLinePointWithIndex(elements)), "50,25");
    EXPECT_EQ(shape->snapFoundWithIndex(elements), 2);
}

TEST(VLDRectGraphic, AParameterKnobDragIsUndoneFromTheShapeAsItWas) {
    const Ref<VLDRectGraphic> shape = chartShape("VLDTriangleDown", kChartRect, 0.7);
    // A corner knob yields no snapshot, so a caller must test the result before using it. The
    // parameter knob, 9, does yield one.
    EXPECT_FALSE(shape->knobDragSnapshot(kKnobBottomRight));
    const Ref<VLDGraphic> snapshot = shape->knobDragSnapshot(9);
    ASSERT_TRUE(snapshot);
    // The tip is at x 70 and would go to -30; it stops at the left end, which is the fraction 0.
    Point vector{-100, 0};
    shape->resizeByMovingKnob(9, &vector, 0);
    EXPECT_DOUBLE_EQ(shape->aParameterValue(), 0);
    shape->takeKnobDragStateFrom(*snapshot);
    EXPECT_DOUBLE_EQ(shape->aParameterValue(), 0.7);
    // Restoring must rebuild the outline too, and it brings the tip back to 0.7 * 100 = 70.
    EXPECT_EQ(elementText(*shape->bezPath()), "M 0,0 L 100,0 L 70,50 Z M 0,0");
}

TEST(VLDRectGraphic, TheViewSwapsInTheFlippedSiblingAndUndoPutsTheOldOneBack) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    const Ref<VLDRectGraphic> shape = chartShape("VLDDownBoxArrow", makeRect(0, 0, 40, 100), 0.5);
    // A 2 × 1 tile: red on the left, black on the right.
    const Ref<VLDMutablePattern> pattern =
        VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    // The two pixels differ so that a turn of the tile can be seen from its top left pixel alone.
    pattern->setImagePattern(rgbImage(2, 1, {255, 0, 0, 0, 0, 0}));
    pattern->setPatternFill(true);
    shape->setGraphicPattern(VLDPattern::withPattern(*pattern));
    f.document->insertGraphic(shape, 0);
    f.edit();
    f.view->selectGraphics({shape});
    platform::UndoManager& undo = *f.document->undoManager();

    // The flip takes one graphic out and puts another in. The group makes that a single step, so
    // the one undo below reverts all of it.
    undo.beginUndoGrouping();
    FlipCommands(*f.view).flipMinus90MenuAction();
    undo.endUndoGrouping();
    const Ref<VLDGraphic> turned = f.document->layerGraphics().graphicsForActiveLayer().front();
    EXPECT_EQ(turned->className(), "VLDRightBoxArrow");
    // The turn keeps the centre (20, 50). The 40 by 100 rect becomes 100 by 40, so its origin is
    // at 20 - 50 = -30 and 50 - 20 = 30.
    EXPECT_EQ(rectText(turned->hiddenBounds()), "-30,30 100,40");
    // After the turn the black pixel is at the top. The tile has to be turned in a copy, because
    // undo brings back the old shape with the pattern it still holds.
    EXPECT_EQ(tileTopLeftRed(*turned), 0u) << "the tile turned with the shape";
    EXPECT_EQ(tileTopLeftRed(*shape), 255u) << "the old shape's tile is left as it was";
    ASSERT_TRUE(undo.undo());
    // Undo must restore the very same object, not an equal one, so the pointers are compared.
    EXPECT_EQ(f.document->layerGraphics().graphicsForActiveLayer().front().get(), shape.get());

    // Make Natural Size as the menu runs it, then undone.
    f.view->selectGraphics({shape});
    undo.beginUndoGrouping();
    ArrangeCommands(*f.view).makeNaturalSize();
    undo.endUndoGrouping();
    // The width stays at 40 and the height becomes 40 * √3 / 2, about 34.64. The origin does not
    // move.
    EXPECT_EQ(rectText(shape->hiddenBounds()), "0,0 40,34.641016");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(rectText(shape->hiddenBounds()), "0,0 40,100");
}

TEST(VLDRectGraphic, DrawingsOfEveryClassReadBackWithFiniteOutlines) {
    registerShapeGraphicClasses();
    struct Case {
        const char* fixture;
        std::size_t graphics;
    };
    // Every class once with a plain fraction, then with NaN, infinities, 1e300, words, a missing key and
    // fractions beyond the side.
    const Case cases[] = {{"chart-shapes-each-class.vmdraw", 16},
                          {"chart-shapes-bad-fractions.vmdraw", 16},
                          {"block-arrows-drums-braces-each-class.vmdraw", 24},
                          {"block-arrows-drums-braces-bad-fractions.vmdraw", 24}};
    for (const Case& test : cases) {
        PlistValue drawing;
        ASSERT_TRUE(platform::PropertyListSerialization::readFile(
            std::string(VELONMAR_FIXTURES_DIR) + "/shapes/" + test.fixture, &drawing, nullptr, nullptr))
            << test.fixture;
        const PlistValue& graphics = drawing["VLDLayersList"].at(0)["GraphicsList"];
        ASSERT_TRUE(graphics.asArray()) << test.fixture;
        // The count is asserted before the loop, since a loop over an empty or shortened list
        // would pass without checking every class.
        ASSERT_EQ(graphics.count(), test.graphics) << test.fixture;
        for (const PlistValue& stored : *graphics.asArray()) {
            const std::string name(stored["Class"].stringValue());
            const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
            // The class name is asserted before the cast below, because a static_cast does no
            // check of its own. It relies on the fixtures holding only classes derived from
            // VLDRectGraphic.
            ASSERT_EQ(read->className(), name) << test.fixture;
            const auto& shape = static_cast<const VLDRectGraphic&>(*read);
            const Rect bounds = shape.bezPath()->bounds();
            EXPECT_TRUE(std::isfinite(bounds.origin.x) && std::isfinite(bounds.origin.y) &&
                        std::isfinite(bounds.size.width) && std::isfinite(bounds.size.height))
                << test.fixture << " " << name;
            // A shape may draw properly and still hold a bad fraction, so the stored value is
            // checked apart from the outline.
            EXPECT_TRUE(std::isfinite(shape.aParameterValue())) << test.fixture << " " << name;
            // Written again and read again, nothing moves.
            const Ref<VLDGraphic> again = VLDGraphic::graphicWithPropertyListRepresentation(
                read->propertyListRepresentation(), nullptr);
            // The second reading starts from what the first one wrote. Equal outlines show that a
            // damaged fraction is repaired once and then stays the same, so saving a drawing again
            // does not shift its shapes.
            EXPECT_EQ(elementText(*again->bezPath()), elementText(*shape.bezPath()))
                << test.fixture << " " << name;
            EXPECT_EQ(rectText(again->hiddenBounds()), rectText(shape.hiddenBounds()))
                << test.fixture << " " << name;
        }
    }
}
