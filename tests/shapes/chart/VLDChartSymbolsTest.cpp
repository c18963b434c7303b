/*
 * Checks five chart symbols against coordinates worked out by hand, with many of the rects
 * starting at 0,0 so that the numbers read straight off the size. A symbol comes from chartSymbol
 * by its class name, already styled and laid out in its rect, and what it reports is turned into
 * text by elementText, pointText or rectText and compared. The paper and the card share one stored
 * value, the corner fraction, which ties the outline, the corner knob, the snapping lines and the
 * stored form together. A change to that fraction's limits or default therefore shows up in
 * several tests at once. The tests that move knobs or undo attach a FakeDocument first.
 */
#include "shapes/chart/VLDCardChart.h"
#include "shapes/chart/VLDCloud.h"
#include "shapes/chart/VLDFolderChart.h"
#include "shapes/chart/VLDHexagonChart.h"
#include "shapes/chart/VLDPaperChart.h"

#include "shapes/chart/ChartShapeFixtures.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "model/GraphicFakes.h"
#include "shapes/VLDBezier.h"

#include "platform/UndoManager.h"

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

// Builds the symbol through the class registry, as loading does by name, and returns null when the
// registry gives no VLDRectGraphic for it. The style is set before the rect because the paper's
// flap depends on the line width: with width 1 and the cut at x 85, the flap starts at 84.5.
Ref<VLDRectGraphic> chartSymbol(std::string_view name, const Rect& rect, double lineWidth = 1) {
    // Runs for each symbol made, so registering the classes repeatedly has to be harmless.
    registerShapeGraphicClasses();
    const Ref<VLDRectGraphic> shape =
        platform::refCast<VLDRectGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(name));
    if (!shape)
        return nullptr;
    // The style is changed in a mutable copy and then set as a whole, so the shape's own style
    // object is not edited in place.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsLine(true);
    style->setLineWidth(lineWidth);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    return shape;
}

// Gives both ends of a snapping line, or of an orientation segment when orient is true. The ends
// start at -1,-1, so a call that writes nothing shows up as "-1,-1 -1,-1" and not as a plausible
// point at the origin.
std::string lineText(const VLDGraphic& shape, std::size_t index, bool orient = false) {
    Point a{-1, -1}, b{-1, -1};
    if (orient)
        shape.loadOrientWithIndex(index, &a, &b);
    else
        shape.snappingLineAtIndex(index, &a, &b);
    return pointText(a) + " " + pointText(b);
}

// The cast is unchecked, so the shape's class has to derive from VLDPaperChart. The tests pass
// cards here as well and so rely on the card being a kind of paper.
VLDPaperChart& paperOf(const Ref<VLDRectGraphic>& shape) {
    return static_cast<VLDPaperChart&>(*shape);
}

} // namespace

TEST(VLDChartSymbols, OutlinesOfEachClass) {
    struct Case {
        const char* name;
        Rect rect;
        // The path as elementText writes it: M, L, C and Z for move, line, curve and close. A
        // closed outline ends with "Z" and a move back to its start, which the paper's open one
        // lacks.
        const char* outline;
    };
    // The default corner fraction is 0.15 of the width, so a width of 100 gives a corner of 15 and
    // the paper's cut starts at 85. The hexagon's slanted sides take a quarter of the width at
    // both ends, here 25. The folder's straight pieces have their controls at one and two thirds:
    // from y 15 to 3.75 they are 11.25 and 7.5.
    const Case cases[] = {
        // Not closed: the page with its corner cut, then the flap half a line in from the cut.
        {"VLDPaperChart", makeRect(0, 0, 100, 130),
         "M 85,0 L 0,0 L 0,130 L 100,130 L 100,15 L 85,0 L 84,0 L 84.5,0 L 84.5,15 L 99.5,15"},
        // A corner wider than the height folds the height's size; a flap too wide for the page starts
        // at its left edge.
        {"VLDPaperChart", makeRect(0, 0, 100, 10),
         "M 90,0 L 0,0 L 0,10 L 100,10 L 100,10 L 90,0 L 89,0 L 89.5,0 L 89.5,10 L 99.5,10"},
        {"VLDCardChart", makeRect(0, 0, 100, 60), "M 15,0 L 100,0 L 100,60 L 0,60 L 0,15 Z M 15,0"},
        {"VLDHexagonChart", makeRect(0, 0, 100, 60),
         "M 25,0 L 75,0 L 100,30 L 75,60 L 25,60 L 0,30 Z M 25,0"},
        // Every piece a cubic; rounded corners have both controls halfway to the corner.
        {"VLDFolderChart", makeRect(0, 0, 200, 100),
         "M 0,15 C 0,11.25 0,7.5 0,3.75 C 0,1.875 1.875,0 3.75,0 C 21.25,0 38.75,0 56.25,0 "
         "C 58.125,0 60,1.875 60,3.75 C 60,6.25 60,8.75 60,11.25 C 60,13.125 61.875,15 63.75,15 "
         "C 107.916667,15 152.083333,15 196.25,15 C 198.125,15 200,16.875 200,18.75 "
         "C 200,45.833333 200,72.916667 200,100 "
         "C 133.333333,100 66.666667,100 0,100 C 0,71.666667 0,43.333333 0,15 C 21.25,15 42.5,15 63.75,15"},
    };
    for (const Case& test : cases) {
        const Ref<VLDRectGraphic> shape = chartSymbol(test.name, test.rect);
        ASSERT_TRUE(shape) << test.name;
        EXPECT_EQ(elementText(*shape->bezPath()), test.outline) << test.name << " in " << rectText(test.rect);
        EXPECT_EQ(shape->graphicTypeNameForMenu().empty(), false) << test.name;
    }

    // The cloud: ten cubics from (18.5, 12.7) back to it; the ninth's first control point lies above the
    // rect, and the bounds are the curve's own, bulges included.
    const Ref<VLDRectGraphic> cloud = chartSymbol("VLDCloud", makeRect(0, 0, 100, 100));
    const platform::BezierPath& path = *cloud->bezPath();
    // Room for a cubic's two control points and its end, in that order; a move fills just the
    // first entry.
    Point p[3];
    ASSERT_EQ(path.elementAt(0, p), platform::PathElement::moveTo);
    EXPECT_EQ(pointText(p[0]), "18.5,12.7");
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(path.elementAt(i, p), platform::PathElement::curveTo) << i;
    path.elementAt(9, p);
    EXPECT_EQ(pointText(p[0]), "73.2,-5");
    path.elementAt(10, p);
    EXPECT_EQ(pointText(p[2]), "18.5,12.7");
    EXPECT_EQ(path.elementAt(11, p), platform::PathElement::closePath);
    // The curve stays short of a control point that lies off it, so the top must be below the -5
    // checked above. Bounds taken from the control points would fail here.
    const Rect bounds = path.bounds();
    EXPECT_GT(platform::maxY(bounds), 96.9);
    EXPECT_LT(platform::maxY(bounds), 103.7);
    EXPECT_LT(platform::minX(bounds), 4.3);
    EXPECT_GT(platform::minY(bounds), -5);
}

// Knob 9 sets the corner fraction on both classes but sits in different places. With a corner of
// 15 the paper has it at the inner corner of the fold, 15 in from the right and 15 down, while the
// card has it in the middle of its cut, at 7.5,7.5.
TEST(VLDChartSymbols, TheCornerKnobFoldsThePaperAndCutsTheCard) {
    // Declared before the shapes, so it is destroyed after the shapes that were given its address.
    FakeDocument doc;
    const Ref<VLDRectGraphic> paper = chartSymbol("VLDPaperChart", makeRect(0, 0, 100, 130));
    const Ref<VLDRectGraphic> card = chartSymbol("VLDCardChart", makeRect(0, 0, 100, 60));
    paper->setGraphicDocument(&doc);
    card->setGraphicDocument(&doc);
    EXPECT_EQ(pointText(paper->pointForKnob(9)), "85,15");
    EXPECT_EQ(pointText(card->pointForKnob(9)), "7.5,7.5");
    EXPECT_EQ(paper->knobUnderPoint({85, 15}), 9);
    EXPECT_EQ(card->knobUnderPoint({7.5, 7.5}), 9);
    EXPECT_EQ(paper->pointForKnob(10), (Point{0, 0}));
    EXPECT_EQ(paper->nKnobs(), 12);
    EXPECT_EQ(paper->maxKnobIndex(), 9);

    struct Drag {
        const char* name;
        Point to;
        double fraction;
    };
    // The paper's fraction is the distance from the right edge over the width: (100 - 70) / 100 =
    // 0.3. The card's knob sits at half its corner, so x 10 means a corner of 20 and a fraction of
    // 0.2. The card reaches 1 although its height is only 0.6 of its width, so the paper's limit
    // by height does not apply to its fraction.
    const Drag drags[] = {
        {"VLDPaperChart", {70, 40}, 0.3}, {"VLDPaperChart", {150, 40}, 0}, // right of the rect
        {"VLDPaperChart", {-900, 40}, 1}, // far left: at most the height over the width, and at most 1
        {"VLDCardChart", {10, 10}, 0.2},  {"VLDCardChart", {-10, 10}, 0},  {"VLDCardChart", {400, 10}, 1},
    };
    for (const Drag& drag : drags) {
        const Ref<VLDRectGraphic> shape = drag.name == std::string("VLDPaperChart") ? paper : card;
        // The drags share one paper and one card, so each starts where the one before it left the
        // knob and the old position has to be read again.
        const Point old = shape->pointForKnob(9);
        Point vector = drag.to - old;
        // The vector goes in as the wanted move and comes back as the move the knob made. Dragged
        // from 85,15 towards 70,40 the paper's knob lands on 70,30, so the vector becomes -15,15.
        EXPECT_EQ(shape->resizeByMovingKnob(9, &vector, 0), 9) << drag.name;
        EXPECT_DOUBLE_EQ(paperOf(shape).cornerPaperChartFraction(), drag.fraction) << drag.name;
        EXPECT_EQ(pointText(old + vector), pointText(shape->pointForKnob(9))) << drag.name;
    }
    // Dragged far left the fraction stops at 1 (the height would allow 1.3): the corner is the width.
    EXPECT_EQ(pointText(paper->pointForKnob(9)), "0,100");
    // Undoing a corner drag takes the fraction back from the snapshot made at the press.
    const Ref<VLDGraphic> snapshot = paper->knobDragSnapshot(9);
    ASSERT_TRUE(snapshot);
    Point vector{40, 0};
    paper->resizeByMovingKnob(9, &vector, 0);
    EXPECT_NE(paperOf(paper).cornerPaperChartFraction(), 1);
    paper->takeKnobDragStateFrom(*snapshot);
    EXPECT_DOUBLE_EQ(paperOf(paper).cornerPaperChartFraction(), 1);
    EXPECT_EQ(pointText(paper->pointForKnob(9)), "0,100");
    // A page wider than high: far left gives the height over the width.
    const Ref<VLDRectGraphic> wide = chartSymbol("VLDPaperChart", makeRect(0, 0, 100, 60));
    paperOf(wide).setCornerPaperChartFromPoint({-900, 10});
    EXPECT_DOUBLE_EQ(paperOf(wide).cornerPaperChartFraction(), 0.6);
    // A rect without width keeps its fraction.
    const Ref<VLDRectGraphic> flat = chartSymbol("VLDPaperChart", makeRect(0, 0, 0, 50));
    // The fraction is a share of the width, and a width of 0 leaves nothing to divide by. The
    // default 0.15 has to stay, and the knob's position must still be finite.
    paperOf(flat).setCornerPaperChartFromPoint({-20, 10});
    EXPECT_DOUBLE_EQ(paperOf(flat).cornerPaperChartFraction(), 0.15);
    EXPECT_TRUE(std::isfinite(flat->pointForKnob(9).x));
}

// Natural size keeps the origin and the width and derives the height. Paper and card use 22/17 of
// the width, so 100 gives 129.411765 and 17 gives 22; the folder uses 17/22, so 220 gives 170.
TEST(VLDChartSymbols, NaturalSizeGivesPageProportionsAndUndoRestores) {
    struct Case {
        const char* name;
        Rect rect;
        const char* natural;
    };
    const Case cases[] = {
        {"VLDPaperChart", makeRect(0, 0, 100, 50), "0,0 100,129.411765"},
        {"VLDCardChart", makeRect(10, 10, 17, 5), "10,10 17,22"},
        {"VLDFolderChart", makeRect(0, 0, 220, 50), "0,0 220,170"},
    };
    for (const Case& test : cases) {
        FakeDocument doc;
        const Ref<VLDRectGraphic> shape = chartSymbol(test.name, test.rect);
        shape->setGraphicDocument(&doc);
        // A fraction other than the default, so that a reset to 0.15 by the natural properties
        // would be noticed.
        if (auto* paper = dynamic_cast<VLDPaperChart*>(shape.get()))
            paper->setCornerPaperChartFraction(0.3);
        // Read before the overlay, since afterwards the shape would report its new size and the
        // undo would restore nothing.
        const PlistValue current = shape->currentNaturalProperties();
        shape->overlayProperties(shape->naturalProperties());
        doc.undo->registerUndo(shape.get(), [shape, current] { shape->overlayProperties(current); });
        EXPECT_EQ(rectText(shape->hiddenBounds()), test.natural) << test.name;
        if (auto* paper = dynamic_cast<VLDPaperChart*>(shape.get())) {
            EXPECT_DOUBLE_EQ(paper->cornerPaperChartFraction(), 0.3) << test.name;
        }
        ASSERT_TRUE(doc.undo->undo()) << test.name;
        EXPECT_EQ(rectText(shape->hiddenBounds()), rectText(test.rect)) << test.name;
    }
    // The paper has no A parameter for the drawer.
    EXPECT_FALSE(chartSymbol("VLDPaperChart", makeRect(0, 0, 10, 10))->aParameterName());
}

// Snapping lines include a shape's sides and cuts, while orientation segments are its slanted
// edges alone. The folder's lines ignore its rounding: the tab's side runs from 60,0 to 60,15
// although the outline already leaves the top edge at 56.25.
TEST(VLDChartSymbols, SnappingLinesAndOrientationSegments) {
    struct Case {
        const char* name;
        Rect rect;
        std::size_t lines;
        std::size_t line;
        const char* ends;
    };
    const Case cases[] = {
        {"VLDPaperChart", makeRect(0, 0, 100, 130), 7, 4, "85,0 85,15"},
        {"VLDPaperChart", makeRect(0, 0, 100, 130), 7, 5, "85,15 100,15"},
        {"VLDPaperChart", makeRect(0, 0, 100, 130), 7, 6, "85,0 100,15"},
        {"VLDCardChart", makeRect(0, 0, 100, 60), 5, 0, "15,0 100,0"},
        {"VLDCardChart", makeRect(0, 0, 100, 60), 5, 4, "0,15 15,0"},
        {"VLDFolderChart", makeRect(0, 0, 200, 100), 6, 4, "200,15 0,15"},
        {"VLDFolderChart", makeRect(0, 0, 200, 100), 6, 5, "60,0 60,15"},
        {"VLDHexagonChart", makeRect(0, 0, 100, 60), 6, 1, "75,0 100,30"},
        {"VLDHexagonChart", makeRect(0, 0, 100, 60), 6, 5, "0,30 25,0"},
        {"VLDCloud", makeRect(0, 0, 100, 100), 0, 0, "-1,-1 -1,-1"},
    };
    for (const Case& test : cases) {
        const Ref<VLDRectGraphic> shape = chartSymbol(test.name, test.rect);
        EXPECT_EQ(shape->nSnappingLines(), test.lines) << test.name;
        // The cloud has no lines to ask for, so its row checks the count and its ends are not
        // compared.
        if (test.lines > 0) {
            EXPECT_EQ(lineText(*shape, test.line), test.ends) << test.name << " line " << test.line;
        }
    }
    const Ref<VLDRectGraphic> paper = chartSymbol("VLDPaperChart", makeRect(0, 0, 100, 130));
    EXPECT_EQ(paper->orientSegments(), 1);
    EXPECT_EQ(lineText(*paper, 0, true), "85,0 100,15");
    const Ref<VLDRectGraphic> card = chartSymbol("VLDCardChart", makeRect(0, 0, 100, 60));
    EXPECT_EQ(lineText(*card, 0, true), "15,0 0,15");
    const Ref<VLDRectGraphic> hexagon = chartSymbol("VLDHexagonChart", makeRect(0, 0, 100, 60));
    EXPECT_EQ(hexagon->orientSegments(), 4);
    EXPECT_EQ(lineText(*hexagon, 0, true), "75,0 100,30");
    EXPECT_EQ(lineText(*hexagon, 3, true), "0,30 25,0");
    // An index past the last segment has to be refused before either end is written, as both
    // pointers are null here.
    EXPECT_FALSE(hexagon->loadOrientWithIndex(4, nullptr, nullptr));
}

TEST(VLDChartSymbols, TheCloudSnapsOnlyByItsCentreAndNeverToItself) {
    const Ref<VLDRectGraphic> cloud = chartSymbol("VLDCloud", makeRect(0, 0, 100, 100));
    const Ref<VLDRectGraphic> other = chartSymbol("VLDHexagonChart", makeRect(0, 0, 10, 10));
    Point found{-1, -1};
    // The nearest point is the centre, straight below 50,10 at a distance of 40. The last argument
    // is the shape that is asking: when it is the cloud itself, the result is kNoSnapDistance even
    // with the point exactly on the centre.
    EXPECT_DOUBLE_EQ(cloud->bestDistanceFromPoint({50, 10}, &found, makeRect(0, 0, 1, 1), other.get()), 40);
    EXPECT_EQ(found, (Point{50, 50}));
    EXPECT_EQ(cloud->bestDistanceFromPoint({50, 50}, &found, makeRect(0, 0, 1, 1), cloud.get()),
              kNoSnapDistance);
    EXPECT_EQ(cloud->nSnappingPoints(), 1u);
    // The one snapping point comes back even for an index beyond the count.
    EXPECT_EQ(cloud->snappingPointAtIndex(7), (Point{50, 50}));
    std::vector<Ref<platform::BezierPath>> tangents;
    cloud->loadPathsForTangentCheck(&tangents);
    ASSERT_EQ(tangents.size(), 1u);
    EXPECT_EQ(elementText(*tangents.front()), elementText(*cloud->bezPathForDrawing()));
}

// Smoothing and filleting go together here: the card and the hexagon, whose outlines are
// straight-edged and closed, take both. A quarter turn is refused as a flip by all five, and the
// class they name for rotation is the general path, VLDBezier.
TEST(VLDChartSymbols, CapabilitiesAndQuarterTurnsToPaths) {
    struct Case {
        const char* name;
        bool smooth, fillet, combine;
    };
    const Case cases[] = {
        {"VLDCloud", false, false, true},      {"VLDPaperChart", false, false, false},
        {"VLDCardChart", true, true, false},   {"VLDFolderChart", false, false, false},
        {"VLDHexagonChart", true, true, true},
    };
    for (const Case& test : cases) {
        const Ref<VLDRectGraphic> shape = chartSymbol(test.name, makeRect(0, 0, 100, 60));
        EXPECT_EQ(shape->acceptsSmoothPath(), test.smooth) << test.name;
        EXPECT_EQ(shape->acceptsFillet(), test.fillet) << test.name;
        EXPECT_EQ(shape->acceptsCombine(), test.combine) << test.name;
        EXPECT_FALSE(shape->acceptsFlipWithFlipSpec(kFlipPlus90)) << test.name;
        EXPECT_EQ(shape->conversionClassForRotation(), VLDBezier::kClassName) << test.name;
    }
}

TEST(VLDChartSymbols, TheCornerFractionIsStoredAndBadValuesKeepTheDefault) {
    registerShapeGraphicClasses();
    for (const char* name : {"VLDPaperChart", "VLDCardChart"}) {
        const Ref<VLDRectGraphic> shape = chartSymbol(name, makeRect(10, 20, 60, 100));
        // Twelve decimals, so that a stored form with fewer digits would fail the text comparison
        // and the reading back.
        paperOf(shape).setCornerPaperChartFraction(0.987654321098);
        const PlistValue stored = shape->propertyListRepresentation();
        EXPECT_EQ(stored["CornerPaperChartFraction"].stringValue(), "0.987654321098") << name;
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        // Checked with an assertion because the cast on the next line relies on the class.
        ASSERT_EQ(read->className(), name);
        EXPECT_DOUBLE_EQ(static_cast<const VLDPaperChart&>(*read).cornerPaperChartFraction(), 0.987654321098);
        // The null entry stands for a missing key. The others are text that gives no finite
        // number: "1e999" is beyond a double's range and "wide" is no number at all. The shape
        // still has to load, with the default 0.15 and not a clamped value.
        for (const PlistValue& bad : {PlistValue(), PlistValue::string("nan"), PlistValue::string("1e999"),
                                      PlistValue::string("-inf"), PlistValue::string("wide")}) {
            PlistValue damaged = stored;
            if (bad.isNull())
                damaged.mutableDictionary()->remove("CornerPaperChartFraction");
            else
                damaged.mutableDictionary()->set("CornerPaperChartFraction", bad);
            const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(damaged, nullptr);
            ASSERT_TRUE(back) << name;
            EXPECT_DOUBLE_EQ(static_cast<const VLDPaperChart&>(*back).cornerPaperChartFraction(), 0.15)
                << name << " " << (bad.isNull() ? "missing" : bad.stringValue());
        }
    }
    // The others have no keys of their own, and their class names bring them back.
    for (const char* name : {"VLDCloud", "VLDFolderChart", "VLDHexagonChart"}) {
        const Ref<VLDRectGraphic> shape = chartSymbol(name, makeRect(10, 20, 60, 100));
        const Ref<VLDGraphic> read =
            VLDGraphic::graphicWithPropertyListRepresentation(shape->propertyListRepresentation(), nullptr);
        ASSERT_EQ(read->className(), name);
        EXPECT_EQ(elementText(*read->bezPath()), elementText(*shape->bezPath())) << name;
        // The cloud's outline does not reach its rect's edges: the rect read back is the one it was in.
        read->invalidateBounds();
        EXPECT_EQ(rectText(read->hiddenBounds()), "10,20 60,100") << name;
    }
}
