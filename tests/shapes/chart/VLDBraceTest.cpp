/*
 * Builds the four braces by class name and checks their outlines, knobs, limits, flips and
 * storage. Three fractions drive a brace: the tip is a share of its length, the side and the
 * corner radius are shares of its depth. The setters store a fraction, and bezCreateWithRect turns
 * the fractions into an outline. Knob drags and indexed setters limit what they store, while the A
 * and B setters take a value as given. Most of the checks use the right brace, whose depth is the
 * rect's width.
 */
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/chart/VLDBraces.h"

#include "shapes/chart/ChartShapeFixtures.h"

#include "attributes/VLDFlipSpec.h"
#include "model/GraphicFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The depth of 100 lets fractions be read straight off the coordinates: a side at 0.9 is x = 90,
// and a tip at 0.5 of the length 200 is y = 100.
const Rect kBraceRect = makeRect(0, 0, 100, 200);

// chartShape builds the outline with the tip alone, so it has to be built again after the other
// two fractions are set. The result is null for a class name that gives no such shape.
Ref<VLDBrace> brace(std::string_view name, const Rect& rect, double t = 0.5, double a = 0.9, double r = 0.1) {
    const Ref<VLDBrace> made = platform::refCast<VLDBrace>(chartShape(name, rect, t));
    if (made) {
        made->setApproachBraceFraction(a);
        made->setRadiusBraceFraction(r);
        made->bezCreateWithRect(rect);
    }
    return made;
}

// The element ends in order, and whether one element closes the path.
std::string braceEnds(const platform::BezierPath& path, bool* closed = nullptr) {
    // Closed is set when a close is met and never cleared, so the caller has to start it at false.
    // Curves give their end point and lose their controls, so a corner shows as the two points it
    // joins.
    std::string text;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const platform::PathElement kind = path.elementAt(i, p);
        if (kind == platform::PathElement::closePath) {
            if (closed)
                *closed = true;
            continue;
        }
        text += (text.empty() ? "" : " ") + pointText(kind == platform::PathElement::curveTo ? p[2] : p[0]);
    }
    return text;
}

} // namespace

// For the right brace the corner runs from (80, 0) to (90, 10), the side goes down x = 90, and the
// curl leads from (90, 90) to the tip at (100, 100). Knob 9 sits on the tip, knob 10 halfway
// between tip and far end, (100 + 200) / 2 = 150, and knob 11 at the corner's centre, one radius
// in from both edges.
TEST(VLDBrace, OutlinesAndKnobs) {
    struct Case {
        const char* what;
        const char* name;
        Rect rect;
        double t, a, r;
        const char* ends;
        const char* knobs; // 9, 10, 11
    };
    const Case cases[] = {
        {"right", "VLDRightBrace", kBraceRect, 0.5, 0.9, 0.1,
         "0,0 80,0 90,10 90,90 100,100 90,110 90,190 80,200 0,200", "100,100 90,150 80,10"},
        {"left", "VLDLeftBrace", kBraceRect, 0.5, 0.9, 0.1,
         "100,0 20,0 10,10 10,90 0,100 10,110 10,190 20,200 100,200", "0,100 10,150 20,10"},
        {"up", "VLDUpBrace", makeRect(0, 0, 200, 100), 0.5, 0.9, 0.1,
         "0,100 0,20 10,10 90,10 100,0 110,10 190,10 200,20 200,100", "100,0 150,10 10,20"},
        {"down", "VLDDownBrace", makeRect(0, 0, 200, 100), 0.5, 0.9, 0.1,
         "0,0 0,80 10,90 90,90 100,100 110,90 190,90 200,80 200,0", "100,100 150,90 10,80"},
        {"no radius: no corners", "VLDRightBrace", kBraceRect, 0.5, 0.9, 0,
         "0,0 90,0 90,90 100,100 90,110 90,200 0,200", "100,100 90,150 90,0"},
        {"full approach: no curl", "VLDRightBrace", kBraceRect, 0.5, 1, 0.1,
         "0,0 90,0 100,10 100,100 100,190 90,200 0,200", "100,100 100,150 90,10"},
        {"both: a square bracket", "VLDRightBrace", kBraceRect, 0.5, 1, 0, "0,0 100,0 100,100 100,200 0,200",
         "100,100 100,150 100,0"},
    };
    FakeDocument doc;
    for (const Case& test : cases) {
        const Ref<VLDBrace> shape = brace(test.name, test.rect, test.t, test.a, test.r);
        ASSERT_TRUE(shape) << test.what;
        shape->setGraphicDocument(&doc);
        bool closed = false;
        EXPECT_EQ(braceEnds(*shape->bezPath(), &closed), test.ends) << test.what;
        // A brace is an open line, even though it can be converted to a closed one.
        EXPECT_FALSE(closed) << test.what;
        EXPECT_DOUBLE_EQ(shape->bezPath()->miterLimit(), 30) << test.what;
        std::string knobs;
        for (std::int64_t k = 9; k <= 11; ++k)
            knobs += (k > 9 ? " " : "") + pointText(shape->pointForKnob(k));
        EXPECT_EQ(knobs, test.knobs) << test.what;
    }
    const Ref<VLDBrace> right = brace("VLDRightBrace", kBraceRect);
    EXPECT_DOUBLE_EQ(right->cornerBraceRadiusWithRect(kBraceRect), 10);
    // The curl has no fraction of its own: its radius is what the side leaves of the depth, (1 -
    // 0.9) · 100 = 10.
    EXPECT_DOUBLE_EQ(right->tipBraceRadiusWithRect(kBraceRect), 10);
    // The highest index is above the count, so the indices have gaps and a loop up to nKnobs would
    // miss knob 11.
    EXPECT_EQ(right->nKnobs(), 10);
    EXPECT_EQ(right->maxKnobIndex(), 11);
    EXPECT_FALSE(right->acceptsCombine());
    EXPECT_TRUE(right->acceptsConvertToClosed());
    EXPECT_EQ(svgShapeElement(*right).name, "path");
    // A tip near the bottom draws the one near the top mirrored.
    const Ref<VLDBrace> low = brace("VLDRightBrace", kBraceRect, 0.9),
                        high = brace("VLDRightBrace", kBraceRect, 0.1);
    const platform::AffineTransform mirror =
        VLDGraphic::flipTransformWithFlipSpec(kFlipVertical, {50, 100}).affineTransform();
    std::vector<std::string> lowEnds, highEnds;
    for (int i = 0; i < low->bezPath()->elementCount(); ++i) {
        Point a[3], b[3];
        // The kind is read from the low brace and used for both, so the two outlines must have
        // their curves at the same indices.
        const int last = low->bezPath()->elementAt(i, a) == platform::PathElement::curveTo ? 2 : 0;
        high->bezPath()->elementAt(i, b);
        lowEnds.push_back(pointText(a[last]));
        highEnds.push_back(pointText(mirror.transformPoint(b[last])));
    }
    // The mirrored outline runs the other way round, so the points are compared as sorted sets and
    // not in path order.
    std::sort(lowEnds.begin(), lowEnds.end());
    std::sort(highEnds.begin(), highEnds.end());
    EXPECT_EQ(lowEnds, highEnds);
}

// A drag returns the knob it was given, stores the limited fraction, makes that parameter the
// current one and cuts the vector to the real movement. For the first case the limit is (0.1 + 1 -
// 0.9) · 100 = 20, so the tip stops at 20 / 200 = 0.1 and moves by 20 - 100 = -80. With a grid of
// 10, the tip at 113 goes to 110. The radius knob moves 3 to the left and, as the corner's centre,
// also 3 down.
TEST(VLDBrace, KnobDragsLimitSnapAndPickTheCurrentParameter) {
    struct Case {
        const char* what;
        std::int64_t knob;
        Point by;
        bool grid;
        double t, a, r;
        std::int32_t current;
        Point vector;
    };
    const Case cases[] = {
        // The corner and the curl keep their room above the tip: (R + 1 - A)·w.
        {"tip to the very top", 9, {0, -150}, false, 0.1, 0.9, 0.1, 0, {0, -80}},
        {"tip snaps", 9, {0, 13}, true, 0.55, 0.9, 0.1, 0, {0, 10}},
        {"approach snaps", 10, {-13, 0}, true, 0.5, 0.8, 0.1, 1, {-10, 0}},
        {"radius ignores the grid", 11, {-3, 0}, true, 0.5, 0.9, 0.13, 2, {-3, 3}},
        {"knobs past the last change nothing", 12, {5, 5}, false, 0.5, 0.9, 0.1, 0, {5, 5}},
    };
    for (const Case& test : cases) {
        FakeDocument doc;
        doc.grid.gridOn = test.grid;
        doc.grid.grid = 10;
        const Ref<VLDBrace> shape = brace("VLDRightBrace", kBraceRect);
        shape->setGraphicDocument(&doc);
        Point vector = test.by;
        EXPECT_EQ(shape->resizeByMovingKnob(test.knob, &vector, 0), test.knob) << test.what;
        EXPECT_NEAR(shape->tipBraceFraction(), test.t, 1e-12) << test.what;
        EXPECT_NEAR(shape->approachBraceFraction(), test.a, 1e-12) << test.what;
        EXPECT_NEAR(shape->radiusBraceFraction(), test.r, 1e-12) << test.what;
        EXPECT_EQ(shape->currentBraceParameter(), test.current) << test.what;
        EXPECT_EQ(pointText(vector), pointText(test.vector)) << test.what;
    }
}

// Index 3 is one past the last parameter: it has no name, reads as 0 and is ignored when set.
TEST(VLDBrace, IndexedParametersLimitAndTheABSettersDoNot) {
    const Ref<VLDBrace> shape = brace("VLDRightBrace", kBraceRect);
    EXPECT_EQ(shape->parameterNameWithIndex(0), "Tip");
    EXPECT_EQ(shape->parameterNameWithIndex(1), "Side");
    EXPECT_EQ(shape->parameterNameWithIndex(2), "Radius");
    EXPECT_FALSE(shape->parameterNameWithIndex(3));
    EXPECT_EQ(shape->parameterValueWithIndex(3), 0);
    EXPECT_EQ(shape->bParameterName(), "Side");
    // The limit mirrors the one at the top: the far end also keeps 20 of the 200 free, which gives
    // 1 - 0.1 = 0.9.
    shape->setParameterValue(5, 0);
    EXPECT_DOUBLE_EQ(shape->tipBraceFraction(), 0.9);
    // With the tip near the end the corner has the tip's room less the curl's: (0.1·200 − 10) / 100.
    shape->setParameterValue(0.5, 2);
    EXPECT_DOUBLE_EQ(shape->radiusBraceFraction(), 0.1);
    // A plain comparison with NaN is false, so a limit made of comparisons alone can let it
    // through; the stored fraction has to be finite all the same.
    shape->setParameterValue(std::numeric_limits<double>::quiet_NaN(), 1);
    EXPECT_TRUE(std::isfinite(shape->approachBraceFraction()));
    shape->setParameterValue(0.5, 3);
    // These two store values far outside 0 to 1, which the later rebuild has to cope with.
    shape->setAParameterValue(5);
    shape->setBParameterValue(-2);
    EXPECT_DOUBLE_EQ(shape->tipBraceFraction(), 5);
    EXPECT_DOUBLE_EQ(shape->approachBraceFraction(), -2);
    // Any stored fractions draw a finite outline: the radii are limited at every rebuild.
    shape->bezCreateWithRect(kBraceRect);
    const Rect bounds = shape->bezPath()->bounds();
    EXPECT_TRUE(std::isfinite(bounds.size.width) && std::isfinite(bounds.size.height));
}

// Dragging the corner knob 8 by (10, 100) gives a rect of 110 by 300. The right brace then cuts
// its radius from 0.6 to 0.5, because the corner cannot be deeper than the side at 0.5; the left
// brace keeps 0.6.
TEST(VLDBrace, ResizesRefitOnlyTheRightBrace) {
    for (const char* name : {"VLDRightBrace", "VLDLeftBrace"}) {
        FakeDocument doc;
        const Ref<VLDBrace> shape = brace(name, kBraceRect, 0.5, 0.5, 0.6);
        shape->setGraphicDocument(&doc);
        Point vector{10, 100};
        shape->resizeByMovingKnob(8, &vector, 0);
        EXPECT_EQ(rectText(shape->hiddenBounds()), "0,0 110,300") << name;
        const bool right = std::string_view(name) == "VLDRightBrace";
        EXPECT_DOUBLE_EQ(shape->radiusBraceFraction(), right ? 0.5 : 0.6) << name;
        EXPECT_DOUBLE_EQ(shape->approachBraceFraction(), 0.5) << name;
    }
    // A short brace: corner and curl shrink to fit beside the tip.
    FakeDocument doc;
    const Ref<VLDBrace> shape = brace("VLDRightBrace", kBraceRect);
    shape->setGraphicDocument(&doc);
    Point vector{0, -180};
    shape->resizeByMovingKnob(8, &vector, 0);
    // The height is now 20, which leaves 10 beside the tip, while corner and curl together want 10
    // + 10. Both are halved to 5, so the radius becomes 0.05 and the side 1 - 0.05 = 0.95.
    EXPECT_DOUBLE_EQ(shape->radiusBraceFraction(), 0.05);
    EXPECT_DOUBLE_EQ(shape->approachBraceFraction(), 0.95);
}

// A flip gives a brace of another class, so the values have to be handed over one by one. Tip and
// side are; the radius and the miter limit come out at the new brace's starting values, 0.1 and
// 30, in place of 0.25 and 10.
TEST(VLDBrace, FlipsKeepTipAndApproachAndStartTheRest) {
    const Ref<VLDBrace> shape = brace("VLDRightBrace", kBraceRect, 0.3, 0.8, 0.25);
    shape->setMiterLimitBraceDegrees(10);
    EXPECT_FALSE(shape->acceptsFlipWithFlipSpec(kFlipVertical));
    const Ref<VLDGraphic> flipped = shape->flipWithFlipSpec(kFlipPlus90);
    // This has to hold before the static_cast below, which does no check of its own.
    ASSERT_EQ(flipped->className(), "VLDDownBrace");
    const auto& down = static_cast<const VLDBrace&>(*flipped);
    EXPECT_DOUBLE_EQ(down.tipBraceFraction(), 0.3);
    EXPECT_DOUBLE_EQ(down.approachBraceFraction(), 0.8);
    EXPECT_DOUBLE_EQ(down.radiusBraceFraction(), 0.1);
    EXPECT_DOUBLE_EQ(down.miterLimitBraceDegrees(), 30);
    EXPECT_EQ(shape->flipWithFlipSpec(kFlipHorizontal)->className(), "VLDLeftBrace");
}

// The fractions are chosen to fit the rect: for the right brace the corner takes 6 and the curl 18
// of the 36 beside the tip. No limit alters them, so the outline read back can be compared as
// text.
TEST(VLDBrace, FractionsAreStoredAndTheRadiusDefaultsToTheApproach) {
    registerShapeGraphicClasses();
    for (const char* name : {"VLDRightBrace", "VLDLeftBrace", "VLDUpBrace", "VLDDownBrace"}) {
        const Ref<VLDBrace> shape = brace(name, makeRect(0, 0, 120, 90), 0.4, 0.85, 0.05);
        shape->setMiterLimitBraceDegrees(12);
        const PlistValue stored = shape->propertyListRepresentation();
        EXPECT_EQ(stored["TipBraceFraction"].stringValue(), "0.4") << name;
        EXPECT_EQ(stored["ApproachBraceFraction"].stringValue(), "0.85") << name;
        EXPECT_EQ(stored["RadiusBraceFraction"].stringValue(), "0.05") << name;
        EXPECT_EQ(stored["MiterBraceDegrees"].stringValue(), "12") << name;
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        ASSERT_EQ(read->className(), name);
        const auto& back = static_cast<const VLDBrace&>(*read);
        EXPECT_DOUBLE_EQ(back.radiusBraceFraction(), 0.05) << name;
        EXPECT_DOUBLE_EQ(back.miterLimitBraceDegrees(), 12) << name;
        EXPECT_EQ(elementText(*back.bezPath()), elementText(*shape->bezPath())) << name;
        PlistValue old = stored;
        // A list without the radius takes the side's fraction for it, 0.85 here, and not the 0.1
        // of a new brace. The loaded value is kept as it is, even where so large a corner would
        // not fit beside the tip.
        old.mutableDictionary()->remove("RadiusBraceFraction");
        old.mutableDictionary()->set("TipBraceFraction",
                                     PlistValue::real(std::numeric_limits<double>::infinity()));
        const Ref<VLDGraphic> oldRead = VLDGraphic::graphicWithPropertyListRepresentation(old, nullptr);
        const auto& fromOld = static_cast<const VLDBrace&>(*oldRead);
        EXPECT_DOUBLE_EQ(fromOld.radiusBraceFraction(), 0.85) << name;
        EXPECT_DOUBLE_EQ(fromOld.tipBraceFraction(), 0.5)
            << name << ": an infinite tip keeps the initial one";
    }
}

// The snapshot must be taken before the drag, as it holds the state to go back to. Moving knob 11
// from x = 80 to 50 makes the radius 90 - 50 = 40, or 0.4. Restoring has to bring back both the
// fraction and the outline built from it.
TEST(VLDBrace, AKnobDragIsUndoneWithItsRadius) {
    FakeDocument doc;
    const Ref<VLDBrace> shape = brace("VLDRightBrace", kBraceRect);
    shape->setGraphicDocument(&doc);
    const std::string before = elementText(*shape->bezPath());
    const Ref<VLDGraphic> snapshot = shape->knobDragSnapshot(11);
    ASSERT_TRUE(snapshot);
    Point vector{-30, 0};
    shape->resizeByMovingKnob(11, &vector, 0);
    EXPECT_DOUBLE_EQ(shape->radiusBraceFraction(), 0.4);
    shape->takeKnobDragStateFrom(*snapshot);
    EXPECT_DOUBLE_EQ(shape->radiusBraceFraction(), 0.1);
    EXPECT_EQ(elementText(*shape->bezPath()), before);
}
