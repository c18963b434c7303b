/*
 * Checks the four fat arrows: outline, three extra knobs, flips, snapping lines and stored
 * fractions. Two fractions shape each arrow: the first is the head's length as a share of the
 * arrow's length, the second the shaft's thickness as a share of the full breadth. The fatArrow
 * helper sets both and rebuilds the path, and the tests read them back through aParameterValue and
 * bParameterValue after a drag, a flip or a reload. Expected geometry is written as text for rects
 * whose long side lies along the arrow, so each direction can be checked by hand against the right
 * arrow.
 */
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/chart/VLDFatArrows.h"

#include "shapes/chart/ChartShapeFixtures.h"

#include "attributes/VLDFlipSpec.h"
#include "model/GraphicFakes.h"

#include "platform/Event.h"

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

// Both are 100 long and 50 across. With the default fractions the head is 30 long and the shaft 20
// thick, from 15 to 35. Both start at the origin, which the flip test needs in order to use half
// the size as the centre.
const Rect kWide = makeRect(0, 0, 100, 50);
const Rect kTall = makeRect(0, 0, 50, 100);

constexpr const char* kFatArrowClasses[] = {"VLDRightFatArrow", "VLDLeftFatArrow", "VLDUpFatArrow",
                                            "VLDDownFatArrow"};

// Takes the first fraction through chartShape and sets the second afterwards, so the path has to
// be built again before it shows both. An unknown shape comes back as null for the caller to
// assert on.
Ref<VLDRectGraphic> fatArrow(std::string_view name, const Rect& rect, double t = 0.3, double b = 0.4) {
    const Ref<VLDRectGraphic> shape = chartShape(name, rect, t);
    if (shape) {
        shape->setBParameterValue(b);
        shape->bezCreateWithRect(rect);
    }
    return shape;
}

// Both ends of the range are included, so 4 to 8 gives five lines. Each is written as its start
// and end, which makes the direction of a line part of the comparison.
std::string linesText(const VLDRectGraphic& shape, std::size_t first, std::size_t last) {
    std::string text;
    for (std::size_t i = first; i <= last; ++i) {
        Point a, b;
        shape.snappingLineAtIndex(i, &a, &b);
        text += (text.empty() ? "" : " / ") + pointText(a) + " " + pointText(b);
    }
    return text;
}

} // namespace

TEST(VLDFatArrow, OutlinesAndKnobsOfEachDirection) {
    struct Case {
        const char* name;
        Rect rect;
        const char* outline;
        Point knobs[3];
    };
    // For the right arrow, the head starts at 100 x (1 - 0.3) = 70 and the shaft's edges lie 0.4 x
    // 25 = 10 either side of the centre line, at 15 and 35. The knobs are, in order, the inner
    // corner where shaft meets head, the head's outer corner and the shaft's tail corner. The
    // other directions carry them round with the turn, so a left arrow has its knobs on the lower
    // edge.
    const Case cases[] = {
        {"VLDRightFatArrow",
         kWide,
         "M 0,15 L 70,15 L 70,0 L 100,25 L 70,50 L 70,35 L 0,35 Z M 0,15",
         {{70, 15}, {70, 0}, {0, 15}}},
        {"VLDLeftFatArrow",
         kWide,
         "M 30,15 L 100,15 L 100,35 L 30,35 L 30,50 L 0,25 L 30,0 Z M 30,15",
         {{30, 35}, {30, 50}, {100, 35}}},
        {"VLDUpFatArrow",
         kTall,
         "M 15,30 L 0,30 L 25,0 L 50,30 L 35,30 L 35,100 L 15,100 Z M 15,30",
         {{15, 30}, {0, 30}, {15, 100}}},
        {"VLDDownFatArrow",
         kTall,
         "M 15,0 L 35,0 L 35,70 L 50,70 L 25,100 L 0,70 L 15,70 Z M 15,0",
         {{35, 70}, {50, 70}, {35, 0}}},
    };
    FakeDocument doc;
    for (const Case& test : cases) {
        const Ref<VLDRectGraphic> shape = fatArrow(test.name, test.rect);
        ASSERT_TRUE(shape) << test.name;
        shape->setGraphicDocument(&doc);
        EXPECT_EQ(elementText(*shape->bezPath()), test.outline) << test.name;
        // The extra knobs are numbered 9 to 11, so the table's index is offset by 9.
        for (std::int64_t k = 0; k < 3; ++k) {
            EXPECT_EQ(pointText(shape->pointForKnob(9 + k)), pointText(test.knobs[k])) << test.name << k;
            EXPECT_EQ(shape->knobUnderPoint(test.knobs[k]), 9 + k) << test.name << k;
        }
        EXPECT_EQ(shape->nKnobs(), 11) << test.name;
        EXPECT_TRUE(shape->acceptsFillet()) << test.name;
        EXPECT_EQ(svgShapeElement(*shape).name, "polygon") << test.name;
    }
}

TEST(VLDFatArrow, KnobDragsClampTheFractionsAndHandBackTheRealMove) {
    using platform::kCommandKeyFlag;
    using platform::kControlKeyFlag;
    struct Case {
        const char* what;
        const char* name;
        Rect rect;
        std::int64_t knob;
        Point to;
        std::uint64_t flags;
        double t, b;
        Point vector;
    };
    // On a right arrow a point gives the tip (100 - x) / 100 and the base (25 - y) / 25, each held
    // between 0 and 1. Dragging the inner knob from 70,15 to 50,5 gives 0.5 and 0.8. The tip
    // dragged to -40 would give 1.4, stops at 1 and so moves only -70. Control limits the inner
    // knob to the base and wins over Command, which limits it to the tip. A rect with no length
    // keeps both fractions, even where the drag also goes across.
    const Case cases[] = {
        {"tip knob left of the rect", "VLDRightFatArrow", kWide, 10, {-40, 0}, 0, 1, 0.4, {-70, 0}},
        {"tip knob right of the rect", "VLDRightFatArrow", kWide, 10, {140, 0}, 0, 0, 0.4, {30, 0}},
        {"base knob below the centre line", "VLDRightFatArrow", kWide, 11, {0, 40}, 0, 0.3, 0, {0, 10}},
        {"base knob above the top", "VLDRightFatArrow", kWide, 11, {0, -20}, 0, 0.3, 1, {0, -15}},
        {"inner knob sets both", "VLDRightFatArrow", kWide, 9, {50, 5}, 0, 0.5, 0.8, {-20, -10}},
        {"Command alone: the tip",
         "VLDRightFatArrow",
         kWide,
         9,
         {50, 5},
         kCommandKeyFlag,
         0.5,
         0.4,
         {-20, 0}},
        {"Control: the base", "VLDRightFatArrow", kWide, 9, {50, 5}, kControlKeyFlag, 0.3, 0.8, {0, -10}},
        {"Control with Command: the base",
         "VLDRightFatArrow",
         kWide,
         9,
         {50, 5},
         kControlKeyFlag | kCommandKeyFlag,
         0.3,
         0.8,
         {0, -10}},
        {"a left arrow's tip grows rightwards", "VLDLeftFatArrow", kWide, 10, {60, 50}, 0, 0.6, 0.4, {30, 0}},
        {"an up arrow's base reads x", "VLDUpFatArrow", kTall, 11, {5, 100}, 0, 0.3, 0.8, {-10, 0}},
        {"a down arrow's base reads x", "VLDDownFatArrow", kTall, 11, {45, 0}, 0, 0.3, 0.8, {10, 0}},
        {"zero width keeps the fractions",
         "VLDRightFatArrow",
         makeRect(0, 0, 0, 50),
         9,
         {-30, 5},
         0,
         0.3,
         0.4,
         {0, 0}},
        {"zero height keeps the fractions",
         "VLDUpFatArrow",
         makeRect(0, 0, 50, 0),
         10,
         {0, 30},
         0,
         0.3,
         0.4,
         {0, 0}},
    };
    for (const Case& test : cases) {
        // A fresh document and shape for each case, so no drag starts from fractions that an
        // earlier one left behind.
        FakeDocument doc;
        const Ref<VLDRectGraphic> shape = fatArrow(test.name, test.rect);
        shape->setGraphicDocument(&doc);
        // Measured from the knob's present place. The call overwrites it with the move left after
        // clamping, which is compared further down.
        Point vector = test.to - shape->pointForKnob(test.knob);
        EXPECT_EQ(shape->resizeByMovingKnob(test.knob, &vector, test.flags), test.knob) << test.what;
        EXPECT_NEAR(shape->aParameterValue(), test.t, 1e-12) << test.what;
        EXPECT_NEAR(shape->bParameterValue(), test.b, 1e-12) << test.what;
        EXPECT_EQ(pointText(vector), pointText(test.vector)) << test.what;
        // With a zero-sized rect, a division by its length would show up here as infinite or
        // not-a-number coordinates.
        for (const Point& p : {shape->pointForKnob(9), shape->pointForKnob(10)})
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << test.what;
    }
    // The knob's new point snaps to the grid before it sets the fraction.
    FakeDocument doc;
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    const Ref<VLDRectGraphic> shape = fatArrow("VLDRightFatArrow", kWide);
    shape->setGraphicDocument(&doc);
    // The knob goes from 70 to 57, which snaps to 60 on the grid of 10. The tip fraction is then
    // (100 - 60) / 100 = 0.4 and the move handed back is -10, not -13.
    Point vector{-13, 0};
    shape->resizeByMovingKnob(10, &vector, 0);
    EXPECT_NEAR(shape->aParameterValue(), 0.4, 1e-12);
    EXPECT_EQ(pointText(vector), "-10,0");
}

TEST(VLDFatArrow, FlipsHandBackTheSiblingWithBothFractions) {
    struct Family {
        const char* name;
        Rect rect;
        const char* siblings[5];
    };
    // Each row is indexed by flip spec. The empty entry is the mirror across the arrow's own axis,
    // which changes nothing: vertical for the right and left arrows, horizontal for the up and
    // down ones.
    const Family families[] = {
        {"VLDRightFatArrow",
         kWide,
         {"VLDLeftFatArrow", "", "VLDDownFatArrow", "VLDUpFatArrow", "VLDLeftFatArrow"}},
        {"VLDLeftFatArrow",
         kWide,
         {"VLDRightFatArrow", "", "VLDUpFatArrow", "VLDDownFatArrow", "VLDRightFatArrow"}},
        {"VLDUpFatArrow",
         kTall,
         {"", "VLDDownFatArrow", "VLDRightFatArrow", "VLDLeftFatArrow", "VLDDownFatArrow"}},
        {"VLDDownFatArrow",
         kTall,
         {"", "VLDUpFatArrow", "VLDLeftFatArrow", "VLDRightFatArrow", "VLDUpFatArrow"}},
    };
    for (const Family& family : families) {
        // Walks the specs as consecutive numbers, which must stay in step with the five entries of
        // each row.
        for (std::int32_t spec = kFlipHorizontal; spec <= kFlipBoth; ++spec) {
            const std::string what = std::string(family.name) + " spec " + std::to_string(spec);
            // Neither value is a default and the two differ, so a flip that lost the fractions or
            // swapped them would fail.
            const Ref<VLDRectGraphic> shape = fatArrow(family.name, family.rect, 0.2, 0.6);
            EXPECT_EQ(shape->acceptsFlipWithFlipSpec(spec), family.siblings[spec][0] != '\0') << what;
            const Ref<VLDGraphic> flipped = shape->flipWithFlipSpec(spec);
            if (family.siblings[spec][0] == '\0') {
                // A refused flip must return the very same object, not an equal copy.
                EXPECT_EQ(flipped.get(), shape.get()) << what;
                continue;
            }
            // Asserted, not merely expected, because the checks below cast the result and compare
            // it as that sibling.
            ASSERT_EQ(flipped->className(), family.siblings[spec]) << what;
            const auto& made = static_cast<const VLDRectGraphic&>(*flipped);
            EXPECT_DOUBLE_EQ(made.aParameterValue(), 0.2) << what;
            EXPECT_DOUBLE_EQ(made.bParameterValue(), 0.6) << what;
            // The arrow is symmetric about its axis, so the flipped outline is the old one flipped.
            const Point c{family.rect.size.width / 2, family.rect.size.height / 2};
            const platform::AffineTransform flip =
                VLDGraphic::flipTransformWithFlipSpec(spec, c).affineTransform();
            // Compared without regard to where the outline starts: a mirrored right arrow would
            // begin at 100,15, whereas a left arrow begins at 30,15.
            EXPECT_EQ(vertexSet(*made.bezPath()), vertexSet(*shape->bezPath(), &flip)) << what;
        }
    }
    // A quarter turn of a right arrow: a down arrow in the turned rect.
    const Ref<VLDGraphic> down = fatArrow("VLDRightFatArrow", kWide)->flipWithFlipSpec(kFlipPlus90);
    // The turn is about the centre 50,25, so the 100 by 50 rect becomes 50 by 100 with its origin
    // at 50 - 25 = 25 and 25 - 50 = -25.
    EXPECT_EQ(rectText(static_cast<const VLDRectGraphic&>(*down).hiddenBounds()), "25,-25 50,100");
}

TEST(VLDFatArrow, SnappingLinesOrientationAndPoints) {
    struct Case {
        const char* name;
        Rect rect;
        const char* lines; // 4 to 8
    };
    const Case cases[] = {
        {"VLDRightFatArrow", kWide, "0,15 70,15 / 0,35 70,35 / 70,50 70,0 / 70,0 100,25 / 70,50 100,25"},
        {"VLDLeftFatArrow", kWide, "100,15 30,15 / 100,35 30,35 / 30,50 30,0 / 30,0 0,25 / 30,50 0,25"},
        {"VLDUpFatArrow", kTall, "15,100 15,30 / 35,100 35,30 / 50,30 0,30 / 0,30 25,0 / 50,30 25,0"},
        {"VLDDownFatArrow", kTall, "15,0 15,70 / 35,0 35,70 / 50,70 0,70 / 0,70 25,100 / 50,70 25,100"},
    };
    for (const Case& test : cases) {
        const Ref<VLDRectGraphic> shape = fatArrow(test.name, test.rect);
        EXPECT_EQ(shape->nSnappingLines(), 9u) << test.name;
        EXPECT_EQ(linesText(*shape, 4, 8), test.lines) << test.name;
        EXPECT_EQ(linesText(*shape, 9, 9), linesText(*shape, 0, 0)) << test.name << ": past the last line";
        Point a, b, c, d;
        ASSERT_TRUE(shape->loadOrientWithIndex(0, &a, &b));
        ASSERT_TRUE(shape->loadOrientWithIndex(1, &c, &d));
        EXPECT_EQ(pointText(a) + " " + pointText(b) + " / " + pointText(c) + " " + pointText(d),
                  linesText(*shape, 7, 8))
            << test.name << ": the head's edges";
        // Vertices and mid-points, without the centre.
        EXPECT_GT(shape->nSnappingPoints(), 7u) << test.name;
        // The outline has seven corners, so the count just checked proves that there are further
        // points, and also that this loop cannot pass by having nothing to visit.
        for (std::size_t i = 0; i < shape->nSnappingPoints(); ++i)
            EXPECT_NE(pointText(shape->snappingPointAtIndex(i)), pointText(shape->nativeCenterGraphic()))
                << test.name << " point " << i;
    }
}

TEST(VLDFatArrow, FractionsAreStoredReadBackAndRepaired) {
    registerShapeGraphicClasses();
    for (const char* name : kFatArrowClasses) {
        // A long fraction and a short one, different from each other, show that digits are kept
        // and that each value goes under its own key.
        const Ref<VLDRectGraphic> shape = fatArrow(name, makeRect(10, 20, 60, 100), 0.123456789012, 0.75);
        const PlistValue stored = shape->propertyListRepresentation();
        EXPECT_EQ(stored["VLDTipWidthFraction"].stringValue(), "0.123456789012") << name;
        EXPECT_EQ(stored["VLDBaseHeightFraction"].stringValue(), "0.75") << name;
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        ASSERT_EQ(read->className(), name);
        const auto& back = static_cast<const VLDRectGraphic&>(*read);
        EXPECT_DOUBLE_EQ(back.aParameterValue(), 0.123456789012) << name;
        EXPECT_DOUBLE_EQ(back.bParameterValue(), 0.75) << name;
        EXPECT_EQ(elementText(*back.bezPath()), elementText(*shape->bezPath())) << name;

        struct Bad {
            const char* what;
            PlistValue tip, base; // null: the key is left out
            double t, b;
        };
        // Values that are missing, not finite or as large as 1e300 give way to 0.3 and 0.4. Values
        // of 2.5 and -1 are kept as read, although a drag could never produce them, and the path
        // must still have finite bounds.
        const Bad bads[] = {
            {"missing keys", PlistValue(), PlistValue(), 0.3, 0.4},
            {"not finite", PlistValue::real(std::numeric_limits<double>::quiet_NaN()),
             PlistValue::real(std::numeric_limits<double>::infinity()), 0.3, 0.4},
            {"far off the rect", PlistValue::string("1e300"), PlistValue::string("-1e300"), 0.3, 0.4},
            {"outside the knobs' range", PlistValue::string("2.5"), PlistValue::string("-1"), 2.5, -1},
        };
        for (const Bad& bad : bads) {
            PlistValue list = stored;
            // Both keys are removed first, so a null entry really tests a missing key and not the
            // good value stored above.
            list.mutableDictionary()->remove("VLDTipWidthFraction");
            list.mutableDictionary()->remove("VLDBaseHeightFraction");
            if (!bad.tip.isNull())
                list.mutableDictionary()->set("VLDTipWidthFraction", bad.tip);
            if (!bad.base.isNull())
                list.mutableDictionary()->set("VLDBaseHeightFraction", bad.base);
            const Ref<VLDGraphic> loaded = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
            const auto& arrow = static_cast<const VLDRectGraphic&>(*loaded);
            const std::string what = std::string(name) + ": " + bad.what;
            EXPECT_DOUBLE_EQ(arrow.aParameterValue(), bad.t) << what;
            EXPECT_DOUBLE_EQ(arrow.bParameterValue(), bad.b) << what;
            const Rect bounds = arrow.bezPath()->bounds();
            EXPECT_TRUE(std::isfinite(bounds.size.width) && std::isfinite(bounds.size.height)) << what;
        }
    }
}
