/*
 * Squares are built from rects, resized by their knobs, converted to other shapes and drawn by
 * scripted mouse drags, and a diamond gets one test of its path, hits and SVG. The plain tests
 * start from a shape with neither fill nor line. The creation tests run on a fixture whose
 * inherited graphic is the square being drawn and whose inherited event source feeds the drag. A
 * test that draws twice must put in a new square and empty the source before the second run.
 * Results are mostly compared as text, so expected values read as coordinates.
 */
#include "shapes/VLDSquare.h"
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/CreationWay.h"
#include "shapes/PathCreationScript.h"
#include "shapes/PathElementText.h"
#include "shapes/PathNumericInput.h"
#include "shapes/PathNumericInputHooks.h"
#include "shapes/VLDDiamond.h"
#include "shapes/VLDEquilateralPolygon.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Fill and line are both switched off before the shape takes its rect, so bounds and hit tests
// depend on the geometry alone. The edited style takes effect only through setGraphicStyle.
template <typename Shape> Ref<Shape> unfilled(const Rect& rect) {
    const Ref<Shape> shape = platform::make<Shape>();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    return shape;
}

// Other lock settings are carried over from the graphic's present lock; only the centre lock is
// changed.
void lockCentre(VLDGraphic& graphic, bool on) {
    const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*graphic.vldLock());
    lock->setCenterLock(on);
    graphic.setVLDLock(VLDLock::withLock(*lock));
}

// The constructor supplies one square, enough for one creation. A second creation in the same test
// has to assign graphic again.
class SquareCreationTest : public PathCreationScript {
protected:
    SquareCreationTest() { graphic = platform::make<VLDSquare>(); }
};

// An input box that reads "l<length>a<degrees>" from everything typed into it: Tab completes the pair.
struct TypedSquareInput : PathNumericInput {
    explicit TypedSquareInput(std::string* typed) : typed(typed) {}
    // Tab is answered before the append, so it never ends up in the typed text.
    std::int32_t processInputString(const std::string& characters, Point, Point) override {
        if (characters == "\t")
            return kNumericInputPair;
        *typed += characters;
        return kNumericInputTook;
    }
    // Polar input is turned into a point measured from the start: l50a90 from (10, 10) gives (10,
    // 60). The path's own point is moved as well, so the path and the returned point agree.
    Point constrainWithPoint(Point start, Point, VLDBezier& shape, std::int64_t index) override {
        // Both start at zero because sscanf leaves unmatched values alone: after only "l5" the
        // length is 5 and the angle still 0.
        double length = 0, degrees = 0;
        std::sscanf(typed->c_str(), "l%lfa%lf", &length, &degrees);
        const double radians = degrees * std::numbers::pi / 180;
        const Point fixed{start.x + length * std::cos(radians), start.y + length * std::sin(radians)};
        shape.movePointAtIndex(index, fixed);
        return fixed;
    }
    void flashCursor() override {}
    void close() override {}
    // Not owned. The text lives in the opener, so it can still be read once the box is gone, and
    // it must outlive the box.
    std::string* typed;
};

} // namespace

// The side is (40 + 20) / 2 = 30, and the rect's origin stays where it was.
TEST(VLDSquare, EveryRectBecomesTheSquareOfTheMeanSide) {
    const Ref<VLDSquare> square = unfilled<VLDSquare>(makeRect(10, 10, 40, 20));
    EXPECT_EQ(rectText(square->hiddenBounds()), "10,10 30,30");
    EXPECT_EQ(elementText(*square->bezPath()), "M 10,10 L 40,10 L 40,40 L 10,40 Z M 10,10");
    EXPECT_EQ(square->knobMask(), 258u);
    EXPECT_FALSE(square->acceptsFlipWithFlipSpec(0));
    EXPECT_FALSE(square->acceptsScalingTransform());
    EXPECT_EQ(square->conversionClassForScaling(), VLDRectangle::kClassName);
}

// Without a centre lock the drag is levelled to the mean of its two components: (10, 4) becomes
// (7, 7) and the side 20 + 7 = 27. About the centre (10, 10), a drag of (3, 5) adds 5 to the half
// side, giving 30, or 3 with Command, giving 26, and the vector is left as it was.
TEST(VLDSquare, KnobDragsResizeItAsASquare) {
    struct Case {
        const char* name;
        std::int64_t knob;
        Point vector;
        bool centreLocked;
        std::uint64_t flags;
        const char* expected;
        // Dragging a corner past its opposite swaps the knob: 20 - 30 = -10 turns the square over,
        // and the bottom right knob becomes the top left one.
        std::int64_t knobAfter;
        Point vectorAfter;
    };
    // A 20 by 20 square at (0, 0).
    const Case cases[] = {
        {"far corner by (10, 4)", kKnobBottomRight, {10, 4}, false, 0, "0,0 27,27", kKnobBottomRight, {7, 7}},
        {"far corner past the origin",
         kKnobBottomRight,
         {-30, -30},
         false,
         0,
         "-10,-10 10,10",
         kKnobTopLeft,
         {-30, -30}},
        {"origin by (4, 2)", kKnobTopLeft, {4, 2}, false, 0, "3,3 17,17", kKnobTopLeft, {3, 3}},
        {"origin past the far corner",
         kKnobTopLeft,
         {30, 30},
         false,
         0,
         "20,20 10,10",
         kKnobBottomRight,
         {30, 30}},
        {"an edge knob changes nothing",
         kKnobTopCenter,
         {5, 5},
         false,
         0,
         "0,0 20,20",
         kKnobTopCenter,
         {5, 5}},
        {"far corner about the centre",
         kKnobBottomRight,
         {3, 5},
         true,
         0,
         "-5,-5 30,30",
         kKnobBottomRight,
         {3, 5}},
        {"far corner about the centre with Command",
         kKnobBottomRight,
         {3, 5},
         true,
         platform::kCommandKeyFlag,
         "-3,-3 26,26",
         kKnobBottomRight,
         {3, 5}},
        {"Option inverts the centre lock",
         kKnobBottomRight,
         {3, 5},
         false,
         platform::kOptionKeyFlag,
         "-5,-5 30,30",
         kKnobBottomRight,
         {3, 5}},
    };
    for (const Case& test : cases) {
        const Ref<VLDSquare> square = unfilled<VLDSquare>(makeRect(0, 0, 20, 20));
        lockCentre(*square, test.centreLocked);
        // The call writes the levelled drag back through the pointer, so it works on a copy and
        // the table stays constant.
        Point vector = test.vector;
        EXPECT_EQ(square->resizeByMovingKnob(test.knob, &vector, test.flags), test.knobAfter) << test.name;
        EXPECT_EQ(rectText(square->hiddenBounds()), test.expected) << test.name;
        EXPECT_EQ(pointText(vector), pointText(test.vectorAfter)) << test.name;
    }
}

TEST(VLDSquare, ConvertsToAFourSidedRegularPolygonThroughItsCorners) {
    registerShapeGraphicClasses();
    const Ref<VLDSquare> square = unfilled<VLDSquare>(makeRect(0, 0, 20, 20));
    ASSERT_TRUE(square->acceptsConvertToClass(VLDEquilateralPolygon::kClassName));
    EXPECT_FALSE(square->acceptsConvertToClass(VLDSquare::kClassName));
    const std::vector<Ref<VLDGraphic>> made = square->convertToClass(VLDEquilateralPolygon::kClassName);
    ASSERT_EQ(made.size(), 1u);
    const auto* polygon = dynamic_cast<const VLDEquilateralPolygon*>(made[0].get());
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->sidesStellate(), 4);
    // The radius reaches from the centre (10, 10) to a corner: the root of 10² + 10². The angle of
    // π/4 puts the first vertex at (20, 20), where the path below begins.
    EXPECT_NEAR(polygon->radiusStellate(), std::sqrt(200.0), 1e-12);
    EXPECT_DOUBLE_EQ(polygon->startAngleStellate(), std::numbers::pi / 4);
    EXPECT_EQ(elementText(*polygon->bezPath()), "M 20,20 L 0,20 L 0,0 L 20,0 Z M 20,20");

    // Read back, the polygon finds its parameters in its vertices.
    const Ref<VLDGraphic> read =
        VLDGraphic::graphicWithPropertyListRepresentation(made[0]->propertyListRepresentation(), nullptr);
    const auto* readPolygon = dynamic_cast<const VLDEquilateralPolygon*>(read.get());
    ASSERT_TRUE(readPolygon);
    EXPECT_EQ(readPolygon->sidesStellate(), 4);
    EXPECT_EQ(elementText(*readPolygon->bezPath()), "M 20,20 L 0,20 L 0,0 L 20,0 Z M 20,20");

    // A filled, mitred square with a line 4 wide: the stroke's square, then the fill inside it.
    const Ref<VLDSquare> filled = unfilled<VLDSquare>(makeRect(0, 0, 20, 20));
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*filled->graphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(true);
    // Half of the line, 2, falls on either side of the edge: the outer square is 20 + 4 = 24 wide
    // and the inner one 20 - 4 = 16.
    style->setLineWidth(4);
    style->setLineJoinStyle(kLineJoinMiter);
    filled->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    std::vector<Ref<VLDGraphic>> shapes;
    filled->convertToFilledShapes(&shapes);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(rectText(shapes[0]->hiddenBounds()), "-2,-2 24,24");
    EXPECT_FALSE(shapes[0]->graphicStyle()->drawsLine());
    EXPECT_EQ(rectText(shapes[1]->hiddenBounds()), "2,2 16,16");
    EXPECT_TRUE(shapes[1]->graphicStyle()->drawsFill());
}

// The drag's length is taken as the diagonal, so the side is that length over √2. (-30, -40) is 50
// long and gives about 35.36, laid out up and to the left as the drag went.
TEST_F(SquareCreationTest, ABoxDragMakesTheSquareOfTheDiagonal) {
    EXPECT_TRUE(create({0, 0}, {drag({-30, -40}), up({-30, -40})}));
    const double side = 50 / std::sqrt(2.0);
    EXPECT_EQ(rectText(graphic->hiddenBounds()), rectText(makeRect(-side, -side, side, side)));

    graphic = platform::make<VLDSquare>();
    // Events left from the first run would otherwise be read ahead of the second script.
    source.discardEvents(platform::kAnyEventMask);
    EXPECT_TRUE(create({0, 0}, {drag({30, 10}), up({30, 10})}));
    const double s = std::sqrt(1000.0) / std::sqrt(2.0);
    EXPECT_EQ(rectText(graphic->hiddenBounds()), rectText(makeRect(0, 0, s, s)));
}

// The expected square is not written out but drawn by a second, ordinary drag to the point that
// the typed values describe.
TEST_F(SquareCreationTest, ValuesTypedWhileDraggingPlaceTheCornerAsADragThere) {
    struct TypedSquareOpener : PathNumericInputHooks {
        std::string typed;
        int opened = 0;
        std::unique_ptr<PathNumericInput> openPathNumericInput(Point, GraphicView&) override {
            ++opened;
            return std::make_unique<TypedSquareInput>(&typed);
        }
    } opener;
    installPathNumericInputHooks(&opener);
    // The script has no up event; the creation must be kept with the Tab as its last input.
    const bool kept = create(
        {10, 10}, {drag({30, 20}), key("l"), key("5"), key("0"), key("a"), key("9"), key("0"), key("\t")});
    // The opener is a local object, so its pointer is withdrawn before the test ends.
    installPathNumericInputHooks(nullptr);
    EXPECT_TRUE(kept);
    EXPECT_EQ(opener.opened, 1);
    EXPECT_EQ(opener.typed, "l50a90");
    const Rect typedSquare = graphic->hiddenBounds();

    graphic = platform::make<VLDSquare>();
    source.discardEvents(platform::kAnyEventMask);
    ASSERT_TRUE(create({10, 10}, {drag({10, 60}), up({10, 60})}));
    EXPECT_EQ(rectText(typedSquare), rectText(graphic->hiddenBounds()));
}

// Here the drag's length is half the side, not the diagonal: (30, -10) is about 31.62 long, so the
// square is about 63.25 wide around (100, 100).
TEST_F(SquareCreationTest, CentreOutMakesTheSquareOfTheRadius) {
    {
        // The inner braces limit the creation way's lifetime to this one creation.
        const CreationWay centerOut(kCenterOutCreate);
        EXPECT_TRUE(create({100, 100}, {drag({130, 90}), up({130, 90})}));
    }
    const double r = std::sqrt(1000.0);
    EXPECT_EQ(rectText(graphic->hiddenBounds()), rectText(makeRect(100 - r, 100 - r, 2 * r, 2 * r)));
    EXPECT_TRUE(graphic->vldLock()->centerLock());
}

TEST(VLDDiamond, DrawsTheRhombusOfItsRectAndIsHitOnItsSides) {
    const Ref<VLDDiamond> diamond = unfilled<VLDDiamond>(makeRect(0, 0, 40, 20));
    EXPECT_TRUE(diamond->vldLock()->centerLock());
    EXPECT_EQ(elementText(*diamond->bezPath()), "M 20,0 L 40,10 L 20,20 L 0,10 Z M 20,0");
    EXPECT_EQ(rectText(diamond->hiddenBounds()), "0,0 40,20");
    // (30, 5) is the middle of the side from (20, 0) to (40, 10). The centre misses because the
    // shape has no fill, and (2, 2) lies about 6.3 from the nearest side, beyond the tolerance of
    // 1.
    EXPECT_TRUE(diamond->graphicHitPoint({30, 5}, 1));
    EXPECT_FALSE(diamond->graphicHitPoint({20, 10}, 1));
    EXPECT_FALSE(diamond->graphicHitPoint({2, 2}, 1)) << "the rect's corner is not on the diamond";
    EXPECT_EQ(diamond->nSnappingLines(), 4u);
    const VLDSVGElementAttributes svg = svgShapeElement(*diamond);
    EXPECT_EQ(svg.name, "polygon");
    EXPECT_EQ(svg.valueForAttribute("points"), "20,0 40,10 20,20 0,10");
}
