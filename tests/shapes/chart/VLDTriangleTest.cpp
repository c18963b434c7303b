/*
 * Builds triangles and box arrows by class name with a box and a tip fraction, then checks their
 * geometry and behaviour against literal expectations. The tip fraction, read as aParameterValue,
 * is the state the tests share: it places the tip along one side of the box, and outline, knob 9,
 * snapping lines and stored form all follow from it. Most tests walk a table of cases and compare
 * points, boxes and paths as text. Drags, flips, resizing with undo and a property list round trip
 * then show when the fraction changes and when it must stay.
 */
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/chart/VLDBoxArrows.h"
#include "shapes/chart/VLDTriangles.h"

#include "shapes/chart/ChartShapeFixtures.h"

#include "attributes/VLDFlipSpec.h"
#include "foundation/VLDAffineTrans.h"
#include "model/GraphicFakes.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

TEST(VLDTriangle, OutlinesAndTipKnobOfEachClass) {
    struct Case {
        const char* name;
        Rect rect;
        // Fraction of the tip's side measured from its left or top end: 0.25 on a side 100 wide
        // puts the tip at x = 25, and 0.75 on a side 80 high puts it at y = 60.
        double tip;
        // The whole path in drawing order, including the move back to the first vertex that
        // follows the close, so a change of starting vertex or direction fails even if the shape
        // looks the same.
        const char* outline;
        Point knob;
    };
    // For the arrow in a 40 by 100 box the point is 40 / 2 = 20 deep, so the straight sides end at
    // y = 80 when it points down and begin at y = 20 when it points up.
    const Case cases[] = {
        {"VLDTriangleDown", makeRect(0, 0, 100, 80), 0.5, "M 0,0 L 100,0 L 50,80 Z M 0,0", {50, 80}},
        {"VLDTriangleUp", makeRect(0, 0, 100, 80), 0.25, "M 100,80 L 0,80 L 25,0 Z M 100,80", {25, 0}},
        {"VLDTriangleLeft", makeRect(0, 0, 100, 80), 0.25, "M 100,0 L 100,80 L 0,20 Z M 100,0", {0, 20}},
        {"VLDTriangleRight", makeRect(0, 0, 100, 80), 0.75, "M 0,0 L 100,60 L 0,80 Z M 0,0", {100, 60}},
        // A box arrow long enough for its box: the point is half the cross dimension deep.
        {"VLDDownBoxArrow",
         makeRect(0, 0, 40, 100),
         0.5,
         "M 0,0 L 40,0 L 40,80 L 20,100 L 0,80 Z M 0,0",
         {20, 100}},
        {"VLDUpBoxArrow",
         makeRect(0, 0, 40, 100),
         0.25,
         "M 10,0 L 40,20 L 40,100 L 0,100 L 0,20 Z M 10,0",
         {10, 0}},
        {"VLDLeftBoxArrow",
         makeRect(0, 0, 100, 40),
         0.5,
         "M 20,0 L 100,0 L 100,40 L 20,40 L 0,20 Z M 20,0",
         {0, 20}},
        {"VLDRightBoxArrow",
         makeRect(0, 0, 100, 40),
         0.5,
         "M 0,0 L 80,0 L 100,20 L 80,40 L 0,40 Z M 0,0",
         {100, 20}},
        // Too short for a box (not strictly longer than the point's depth): the plain triangle.
        {"VLDDownBoxArrow", makeRect(0, 0, 40, 20), 0.5, "M 0,0 L 40,0 L 20,20 Z M 0,0", {20, 20}},
        {"VLDUpBoxArrow", makeRect(0, 0, 40, 20), 0.5, "M 20,0 L 40,20 L 0,20 Z M 20,0", {20, 0}},
        {"VLDLeftBoxArrow", makeRect(0, 0, 20, 40), 0.5, "M 20,0 L 20,40 L 0,20 Z M 20,0", {0, 20}},
        {"VLDRightBoxArrow", makeRect(0, 0, 19, 40), 0.5, "M 0,0 L 19,20 L 0,40 Z M 0,0", {19, 20}},
    };
    FakeDocument doc;
    for (const Case& test : cases) {
        const std::string what = std::string(test.name) + " in " + rectText(test.rect);
        const Ref<VLDRectGraphic> shape = chartShape(test.name, test.rect, test.tip);
        // Ends the test here if no shape was made, since the lines below dereference it.
        ASSERT_TRUE(shape) << what;
        shape->setGraphicDocument(&doc);
        EXPECT_EQ(elementText(*shape->bezPath()), test.outline) << what;
        EXPECT_EQ(pointText(shape->pointForKnob(9)), pointText(test.knob)) << what;
        // Hit testing has to agree with pointForKnob: the very point reported for the tip must
        // find knob 9 again, also at fraction 0.5, where the tip sits in the middle of its side.
        EXPECT_EQ(shape->knobUnderPoint(test.knob), 9) << what;
        EXPECT_EQ(shape->pointForKnob(10), test.rect.origin) << what;
    }
}

TEST(VLDTriangle, TheTipKnobStopsAtTheEndsOfItsSide) {
    struct Case {
        const char* what;
        const char* name;
        Rect rect;
        // Where the pointer is dragged to, not a distance; the loop turns it into a vector from
        // the tip's present position.
        Point to;
        double tip;
        // The move the knob really makes. From (50, 80) a drag to (30, 95) asks for (-20, 15), but
        // the tip can only slide along the bottom side, so (-20, 0) comes back.
        Point vector;
    };
    const Rect r = makeRect(0, 0, 100, 80);
    const Case cases[] = {
        {"along the side", "VLDTriangleDown", r, {30, 95}, 0.3, {-20, 0}},
        {"beyond the right end", "VLDTriangleDown", r, {170, 80}, 1, {50, 0}},
        {"beyond the left end", "VLDTriangleDown", r, {-70, 80}, 0, {-50, 0}},
        {"a vertical side reads y", "VLDTriangleLeft", r, {0, 200}, 1, {0, 40}},
        {"box arrows slide their tip too",
         "VLDRightBoxArrow",
         makeRect(0, 0, 100, 40),
         {100, 10},
         0.25,
         {0, -10}},
        {"zero width keeps the tip", "VLDTriangleUp", makeRect(0, 0, 0, 80), {30, 0}, 0.5, {0, 0}},
        {"zero height keeps the tip", "VLDTriangleRight", makeRect(0, 0, 100, 0), {100, 30}, 0.5, {0, 0}},
    };
    for (const Case& test : cases) {
        FakeDocument doc;
        const Ref<VLDRectGraphic> shape = chartShape(test.name, test.rect, 0.5);
        shape->setGraphicDocument(&doc);
        Point vector = test.to - shape->pointForKnob(9);
        // The vector goes in as the wanted move and comes out as the one carried out, so it must
        // be read after this call. A drag to x = 170 wants 120 but stops at the corner, leaving 50
        // and a fraction of 1.
        EXPECT_EQ(shape->resizeByMovingKnob(9, &vector, 0), 9) << test.what;
        EXPECT_DOUBLE_EQ(shape->aParameterValue(), test.tip) << test.what;
        EXPECT_EQ(pointText(vector), pointText(test.vector)) << test.what;
    }
    // The tip's new point snaps to the grid.
    FakeDocument doc;
    // The grid has to be on before the drag, because the snapping happens while the knob is moved.
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    const Ref<VLDRectGraphic> shape = chartShape("VLDTriangleDown", r, 0.5);
    shape->setGraphicDocument(&doc);
    // The tip starts at (50, 80), so this asks for x = 37; the nearest grid line is 40, which
    // gives the fraction 40 / 100 = 0.4 and a real move of -10.
    Point vector{-13, 2};
    shape->resizeByMovingKnob(9, &vector, 0);
    EXPECT_DOUBLE_EQ(shape->aParameterValue(), 0.4);
    EXPECT_EQ(pointText(vector), "-10,0");
}

TEST(VLDTriangle, FlipsGiveTheSiblingWhoseOutlineIsTheFlippedOne) {
    // Every class and spec: the sibling of the table, or the receiver unchanged where none is offered; the
    // new outline is the old one flipped about the centre, the tip mirrored where the flip reverses its side.
    struct Family {
        const char* name;
        Rect rect;
        // Indexed directly by the flip spec, so the entries must stay in the order of the
        // constants from kFlipHorizontal to kFlipBoth.
        const char* siblings[5];
    };
    // Unequal sides make a quarter turn that fails to swap width and height show up, and both
    // boxes are long enough for the arrows to keep their five-sided outline.
    const Rect tall = makeRect(0, 0, 40, 100), wide = makeRect(0, 0, 100, 40);
    const Family families[] = {
        {"VLDTriangleDown",
         tall,
         {"", "VLDTriangleUp", "VLDTriangleLeft", "VLDTriangleRight", "VLDTriangleUp"}},
        {"VLDTriangleUp",
         tall,
         {"", "VLDTriangleDown", "VLDTriangleRight", "VLDTriangleLeft", "VLDTriangleDown"}},
        {"VLDTriangleLeft",
         wide,
         {"VLDTriangleRight", "", "VLDTriangleUp", "VLDTriangleDown", "VLDTriangleRight"}},
        {"VLDTriangleRight",
         wide,
         {"VLDTriangleLeft", "", "VLDTriangleDown", "VLDTriangleUp", "VLDTriangleLeft"}},
        {"VLDDownBoxArrow",
         tall,
         {"", "VLDUpBoxArrow", "VLDLeftBoxArrow", "VLDRightBoxArrow", "VLDUpBoxArrow"}},
        {"VLDUpBoxArrow",
         tall,
         {"", "VLDDownBoxArrow", "VLDRightBoxArrow", "VLDLeftBoxArrow", "VLDDownBoxArrow"}},
        {"VLDLeftBoxArrow",
         wide,
         {"VLDRightBoxArrow", "", "VLDUpBoxArrow", "VLDDownBoxArrow", "VLDRightBoxArrow"}},
        {"VLDRightBoxArrow",
         wide,
         {"VLDLeftBoxArrow", "", "VLDDownBoxArrow", "VLDUpBoxArrow", "VLDLeftBoxArrow"}},
    };
    for (const Family& family : families) {
        for (std::int32_t spec = kFlipHorizontal; spec <= kFlipBoth; ++spec) {
            const std::string what = std::string(family.name) + " spec " + std::to_string(spec);
            // An off-centre tip is needed here, as a centred one would hide a missing mirroring.
            const Ref<VLDRectGraphic> shape = chartShape(family.name, family.rect, 0.3);
            const Ref<VLDGraphic> flipped = shape->flipWithFlipSpec(spec);
            const std::string sibling = family.siblings[spec];
            EXPECT_EQ(shape->acceptsFlipWithFlipSpec(spec), !sibling.empty()) << what;
            if (sibling.empty()) {
                // Compares addresses: a flip that is not offered must answer the same object, not
                // an equal copy.
                EXPECT_EQ(flipped.get(), shape.get()) << what;
                continue;
            }
            // Stops the test on a wrong class, before the cast below relies on it.
            ASSERT_EQ(flipped->className(), sibling) << what;
            // Half the size is the centre only because both boxes have their origin at (0, 0).
            const Point c{family.rect.size.width / 2, family.rect.size.height / 2};
            const platform::AffineTransform flip =
                VLDGraphic::flipTransformWithFlipSpec(spec, c).affineTransform();
            const auto& made = static_cast<const VLDRectGraphic&>(*flipped);
            // Vertices are compared as sets because siblings start their outlines at different
            // corners. Flipping the 40 by 100 down triangle both ways about (20, 50) takes its tip
            // from (12, 100) to (28, 0), which is the up triangle with fraction 0.7.
            EXPECT_EQ(vertexSet(*made.bezPath()), vertexSet(*shape->bezPath(), &flip)) << what;
            EXPECT_DOUBLE_EQ(shape->aParameterValue(), 0.3) << what << ": the old shape keeps its tip";
        }
    }
    // The centred tip of the default stays where it is on every flip.
    const Ref<VLDGraphic> turned = chartShape("VLDDownBoxArrow", tall, 0.5)->flipWithFlipSpec(kFlipPlus90);
    EXPECT_EQ(turned->className(), "VLDLeftBoxArrow");
    EXPECT_DOUBLE_EQ(static_cast<const VLDRectGraphic&>(*turned).aParameterValue(), 0.5);
}

TEST(VLDTriangle, NaturalSizeMakesItEquilateralAndKeepsTheTip) {
    struct Case {
        const char* name;
        Rect rect;
        const char* natural;
    };
    // Shapes pointing up or down keep their width and get height = width * sqrt(3) / 2, so 100
    // gives 86.60254. Those pointing sideways keep their height and get the width the same way, so
    // 80 gives 69.282032. The origin stays put.
    const Case cases[] = {
        {"VLDTriangleDown", makeRect(0, 0, 100, 80), "0,0 100,86.60254"},
        {"VLDTriangleUp", makeRect(5, 5, 40, 10), "5,5 40,34.641016"},
        {"VLDTriangleLeft", makeRect(0, 0, 100, 80), "0,0 69.282032,80"},
        {"VLDRightBoxArrow", makeRect(0, 0, 100, 80), "0,0 69.282032,80"},
    };
    for (const Case& test : cases) {
        FakeDocument doc;
        const Ref<VLDRectGraphic> shape = chartShape(test.name, test.rect, 0.3);
        shape->setGraphicDocument(&doc);
        // Has to be read before the overlay, which replaces the very values that undo must bring
        // back.
        const PlistValue current = shape->currentNaturalProperties();
        shape->overlayProperties(shape->naturalProperties());
        // The test registers the undo step itself. The closure holds its own reference to the
        // shape and a copy of the old properties, so both last as long as the step does.
        doc.undo->registerUndo(shape.get(), [shape, current] { shape->overlayProperties(current); });
        EXPECT_EQ(rectText(shape->hiddenBounds()), test.natural) << test.name;
        EXPECT_DOUBLE_EQ(shape->aParameterValue(), 0.3) << test.name;
        ASSERT_TRUE(doc.undo->undo()) << test.name;
        EXPECT_EQ(rectText(shape->hiddenBounds()), rectText(test.rect)) << test.name;
    }
    // A dictionary without "Bounds" changes nothing.
    const Ref<VLDRectGraphic> shape = chartShape("VLDTriangleDown", makeRect(0, 0, 100, 80), 0.3);
    shape->overlayProperties(PlistValue::dictionary());
    EXPECT_EQ(elementText(*shape->bezPath()), "M 0,0 L 100,0 L 30,80 Z M 0,0");
}

TEST(VLDTriangle, SnappingLinesAndTipSides) {
    struct Case {
        const char* name;
        Rect rect;
        std::size_t line;
        // The order of the two ends counts, since they are compared as one text.
        const char* ends; // "a b", both the same point for no line
    };
    const Case cases[] = {
        {"VLDTriangleDown", makeRect(0, 0, 100, 80), 0, "0,0 100,0"},
        {"VLDTriangleDown", makeRect(0, 0, 100, 80), 4, "0,0 50,80"},
        {"VLDTriangleDown", makeRect(0, 0, 100, 80), 5, "100,0 50,80"},
        {"VLDTriangleUp", makeRect(0, 0, 100, 80), 4, "0,80 50,0"},
        {"VLDTriangleRight", makeRect(0, 0, 100, 80), 5, "0,80 100,40"},
        // Box arrows: line i joins vertex i to the next.
        {"VLDLeftBoxArrow", makeRect(0, 0, 100, 40), 4, "0,20 20,0"},
        {"VLDLeftBoxArrow", makeRect(0, 0, 100, 40), 0, "20,0 100,0"},
        {"VLDDownBoxArrow", makeRect(0, 0, 40, 100), 3, "20,100 0,80"},
        // Drawn as the triangle: three sides, and no line for the last two.
        {"VLDLeftBoxArrow", makeRect(0, 0, 20, 40), 2, "0,20 20,0"},
        {"VLDLeftBoxArrow", makeRect(0, 0, 20, 40), 3, "20,0 20,0"},
        {"VLDLeftBoxArrow", makeRect(0, 0, 20, 40), 4, "20,0 20,0"},
    };
    for (const Case& test : cases) {
        const std::string what = std::string(test.name) + " line " + std::to_string(test.line);
        const Ref<VLDRectGraphic> shape = chartShape(test.name, test.rect, 0.5);
        // Starts from a point that no case expects, so a call that leaves the ends unwritten
        // fails, also for indexes without a line.
        Point a{-1, -1}, b{-1, -1};
        shape->snappingLineAtIndex(test.line, &a, &b);
        EXPECT_EQ(pointText(a) + " " + pointText(b), test.ends) << what;
    }
    struct Sides {
        const char* name;
        Rect rect;
        const char* segments; // segment 0, then 1
    };
    // Segments are the two slanted sides, and their direction is fixed per class. The down
    // triangle runs both towards the tip, while the down arrow goes to the tip and on from it,
    // even in the 40 by 20 box where its outline is the plain triangle.
    const Sides sides[] = {
        {"VLDTriangleDown", makeRect(0, 0, 100, 80), "0,0 50,80 / 100,0 50,80"},
        {"VLDTriangleUp", makeRect(0, 0, 100, 80), "100,80 50,0 / 0,80 50,0"},
        {"VLDDownBoxArrow", makeRect(0, 0, 40, 100), "40,80 20,100 / 20,100 0,80"},
        {"VLDDownBoxArrow", makeRect(0, 0, 40, 20), "40,0 20,20 / 20,20 0,0"},
        {"VLDUpBoxArrow", makeRect(0, 0, 40, 100), "20,0 40,20 / 0,20 20,0"},
        {"VLDUpBoxArrow", makeRect(0, 0, 40, 20), "20,0 40,20 / 0,20 20,0"},
        {"VLDLeftBoxArrow", makeRect(0, 0, 100, 40), "20,0 0,20 / 20,40 0,20"},
        {"VLDRightBoxArrow", makeRect(0, 0, 19, 40), "0,0 19,20 / 19,20 0,40"},
    };
    for (const Sides& test : sides) {
        const Ref<VLDRectGraphic> shape = chartShape(test.name, test.rect, 0.5);
        EXPECT_EQ(shape->orientSegments(), 2) << test.name;
        std::string text;
        for (std::size_t i = 0; i < 2; ++i) {
            Point a, b;
            EXPECT_TRUE(shape->loadOrientWithIndex(i, &a, &b)) << test.name;
            text += (i ? " / " : "") + pointText(a) + " " + pointText(b);
        }
        EXPECT_EQ(text, test.segments) << test.name << " in " << rectText(test.rect);
    }
}

TEST(VLDTriangle, TheTipIsStoredAndReadBack) {
    registerShapeGraphicClasses();
    for (const ChartClass& entry : kTriangleClasses) {
        // Twelve decimals reveal any rounding to fewer digits on the way through the stored
        // string, and the box away from (0, 0) makes the outline comparison cover its position
        // too.
        const Ref<VLDRectGraphic> shape = chartShape(entry.name, makeRect(10, 20, 60, 100), 0.987654321098);
        const PlistValue stored = shape->propertyListRepresentation();
        EXPECT_EQ(stored["TriangleTipFraction"].stringValue(), "0.987654321098") << entry.name;
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        ASSERT_EQ(read->className(), entry.name);
        const auto& back = static_cast<const VLDRectGraphic&>(*read);
        EXPECT_DOUBLE_EQ(back.aParameterValue(), 0.987654321098) << entry.name;
        EXPECT_EQ(elementText(*back.bezPath()), elementText(*shape->bezPath())) << entry.name;
        EXPECT_EQ(svgShapeElement(*shape).name, "polygon") << entry.name;
        // Without the key the tip is centred.
        PlistValue missing = stored;
        // Only this key goes, so the shape is still readable and the fraction falls back to its
        // default instead of the 0.987654321098 stored before.
        missing.mutableDictionary()->remove("TriangleTipFraction");
        const Ref<VLDGraphic> centred = VLDGraphic::graphicWithPropertyListRepresentation(missing, nullptr);
        EXPECT_DOUBLE_EQ(static_cast<const VLDRectGraphic&>(*centred).aParameterValue(), 0.5) << entry.name;
    }
}
