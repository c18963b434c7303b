// The bow tie: its eight points, the Down and Over knobs with their limits, natural size with undo, its
// snapping lines, flips it does not offer, and its stored fractions with unusable values.

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/chart/VLDBowTie.h"
#include "shapes/chart/ChartShapeFixtures.h"

#include "model/GraphicFakes.h"

#include "platform/PlistValue.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Returns null if the registry does not give a bow tie, which callers assert on or rely on not
// happening. The document is set before the outline is built, so the shape already has it during
// the build.
Ref<VLDBowTie> bowTieIn(const platform::Rect& rect, FakeDocument* doc = nullptr) {
    registerShapeGraphicClasses();
    const Ref<VLDBowTie> shape =
        platform::refCast<VLDBowTie>(VLDArchiveClassRegistry::newObjectOfGraphicClass(VLDBowTie::kClassName));
    if (shape && doc)
        shape->setGraphicDocument(doc);
    if (shape)
        shape->bezCreateWithRect(rect);
    return shape;
}

// The points run clockwise on screen from the top left, with each pinch measured against half the
// height: 0.5 · 30 = 15 down from the top and 15 up from the bottom. The side points at y = 30 lie
// on the edges because Over starts at 0.
TEST(VLDBowTie, ANewBowTiePinchesTopAndBottomAndKeepsItsSidesStraight) {
    const Ref<VLDBowTie> shape = bowTieIn(makeRect(0, 0, 100, 60));
    ASSERT_TRUE(shape);
    EXPECT_EQ(vertexPointsText(*shape->bezPath()), "0,0 50,15 100,0 100,30 100,60 50,45 0,60 0,30");
    EXPECT_EQ(shape->aParameterName(), "Down");
    EXPECT_EQ(shape->bParameterName(), "Over");
    EXPECT_EQ(svgShapeElement(*shape).name, "polygon");
    EXPECT_EQ(shape->orientSegments(), 0);
    EXPECT_TRUE(shape->acceptsFillet());
    for (std::int32_t spec = 0; spec <= 4; ++spec)
        EXPECT_FALSE(shape->acceptsFlipWithFlipSpec(spec)) << spec;

    // Snapping line 5 runs from the bottom pinch to the bottom-left corner; line 7 closes the outline.
    shape->setDownBowtieChartFraction(0.4);
    // A rect away from the origin shows that the snapping lines include its offset. The outline
    // has eight points and so eight lines, each from the point of its index to the next; the last
    // wraps round to the first.
    shape->bezCreateWithRect(makeRect(10, 20, 100, 60));
    ASSERT_EQ(shape->nSnappingLines(), 8u);
    Point a, b;
    shape->snappingLineAtIndex(5, &a, &b);
    EXPECT_EQ(pointText(a), pointText({60, 20 + 60 - 0.4 * 30}));
    EXPECT_EQ(pointText(b), "10,80");
    shape->snappingLineAtIndex(7, &a, &b);
    EXPECT_EQ(pointText(a), "10,50");
    EXPECT_EQ(pointText(b), "10,20");
}

// Each knob reads one coordinate and clamps it. Down ignores x: (80, 30) gives 30 / 30 = 1, while
// y = -20 stops at 0 and y = 55 at 1. Over ignores y: x = 10 gives 10 / 50 = 0.2. In a rect only
// 0.05 wide or high the fraction stays at its default, although 0.02 / 0.025 would be a usable
// number.
TEST(VLDBowTie, TheKnobsTakeOnlyTheirOwnCoordinateWithinTheRect) {
    FakeDocument doc;
    struct Case {
        const char* name;
        platform::Rect rect;
        std::int64_t knob;
        Point to;
        double down, over;
    };
    const Case cases[] = {
        {"Down to the centre", makeRect(0, 0, 100, 60), VLDBowTie::kDownKnob, {80, 30}, 1, 0},
        {"Down above the top", makeRect(0, 0, 100, 60), VLDBowTie::kDownKnob, {50, -20}, 0, 0},
        {"Down past the centre", makeRect(0, 0, 100, 60), VLDBowTie::kDownKnob, {50, 55}, 1, 0},
        {"Over a fifth in", makeRect(0, 0, 100, 60), VLDBowTie::kOverKnob, {10, 0}, 0.5, 0.2},
        {"Over in a rect too narrow", makeRect(0, 0, 0.05, 60), VLDBowTie::kOverKnob, {0.02, 30}, 0.5, 0},
        {"Down in a rect too low", makeRect(0, 0, 100, 0.05), VLDBowTie::kDownKnob, {50, 0.01}, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDBowTie> shape = bowTieIn(c.rect, &doc);
        // A knob must be found at its own position, so neither of the two may be hidden under
        // another knob there.
        EXPECT_EQ(shape->knobUnderPoint(shape->pointForKnob(c.knob)), c.knob);
        const Point old = shape->pointForKnob(c.knob);
        Point vector = c.to - old;
        EXPECT_EQ(shape->resizeByMovingKnob(c.knob, &vector, 0), c.knob);
        EXPECT_DOUBLE_EQ(shape->downBowtieChartFraction(), c.down);
        EXPECT_DOUBLE_EQ(shape->overBowtieChartFraction(), c.over);
        // The vector comes back as the distance the knob really moved, which is shorter than the
        // one asked for when a limit applies.
        EXPECT_EQ(pointText(old + vector), pointText(shape->pointForKnob(c.knob)));
        EXPECT_EQ(rectText(shape->hiddenBounds()), rectText(c.rect));
    }
}

// The current values have to be fetched before the natural ones are laid over them, or the undo
// would restore the defaults. The same overlayProperties call serves both directions, and the rect
// must not change with it.
TEST(VLDBowTie, NaturalSizeResetsBothFractionsInTheSameRectAndUndoes) {
    FakeDocument doc;
    const Ref<VLDBowTie> shape = bowTieIn(makeRect(0, 0, 100, 60), &doc);
    shape->setAParameterNumber(0.4, 0.3);
    const PlistValue current = shape->currentNaturalProperties();
    shape->overlayProperties(shape->naturalProperties());
    doc.undo->registerUndo(shape.get(), [shape, current] { shape->overlayProperties(current); });
    EXPECT_DOUBLE_EQ(shape->downBowtieChartFraction(), 0.5);
    EXPECT_DOUBLE_EQ(shape->overBowtieChartFraction(), 0.0);
    EXPECT_EQ(rectText(shape->hiddenBounds()), "0,0 100,60");
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_DOUBLE_EQ(shape->downBowtieChartFraction(), 0.4);
    EXPECT_DOUBLE_EQ(shape->overBowtieChartFraction(), 0.3);
}

// Saves a shape and loads it into another, then damages the list to see what a load falls back on.
TEST(VLDBowTie, TheFractionsAreStoredAndUnusableOnesKeepTheirDefaults) {
    const Ref<VLDBowTie> shape = bowTieIn(makeRect(0, 0, 100, 60));
    shape->setDownBowtieChartFraction(0.35);
    shape->setOverBowtieChartFraction(0.15);
    shape->bezCreateWithRect(makeRect(0, 0, 100, 60));
    PlistValue list = shape->propertyListRepresentation();
    // Built in a different rect on purpose: equal outlines afterwards show that the load brought
    // the bounds along with the fractions.
    const Ref<VLDBowTie> read = bowTieIn(makeRect(0, 0, 10, 10));
    read->loadPropertyListRepresentation(list);
    EXPECT_DOUBLE_EQ(read->downBowtieChartFraction(), 0.35);
    EXPECT_DOUBLE_EQ(read->overBowtieChartFraction(), 0.15);
    EXPECT_EQ(vertexPointsText(*read->bezPath()), vertexPointsText(*shape->bezPath()));

    // Text without a leading number reads as 0, as every stored number does; one that overflows, or would
    // overflow the outline, keeps the default; a missing key too.
    const std::pair<const char*, double> stored[] = {
        {"1e400", 0.5}, {"-1e400", 0.5}, {"1e300", 0.5}, {"nan", 0}};
    for (const auto& [value, down] : stored) {
        SCOPED_TRACE(value);
        // The list is reused from case to case, which works because this key is overwritten each
        // time and nothing else is altered after the other key is gone.
        list.mutableDictionary()->set("DownBowtieChartFraction", PlistValue::string(value));
        list.mutableDictionary()->remove("OverBowtieChartFraction");
        // A fresh shape for each value, so that a fraction kept is the default and not one loaded
        // by the case before.
        const Ref<VLDBowTie> repaired = bowTieIn(makeRect(0, 0, 10, 10));
        repaired->loadPropertyListRepresentation(list);
        EXPECT_DOUBLE_EQ(repaired->downBowtieChartFraction(), down);
        EXPECT_DOUBLE_EQ(repaired->overBowtieChartFraction(), 0.0);
        // A fraction that reached the outline as infinity or NaN would show up in these bounds.
        const platform::Rect box = repaired->bezierPreciseBounds();
        EXPECT_TRUE(std::isfinite(box.origin.x) && std::isfinite(box.size.width));
    }
}

} // namespace
