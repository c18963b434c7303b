/*
 * Puts bezier graphics through storing and reading back, attribute changes, copying, conversion
 * and the making of the sample curve. Tests that store a graphic first open a StoredFormScope,
 * because the setting in force decides which keys the list gets; the list then goes through
 * readBack and the result is compared with the graphic it came from. Attributes are changed by
 * taking a mutable form, editing it and handing the graphic an immutable one made from it.
 */
#include "shapes/VLDBezier.h"

#include "attributes/StoredFormScope.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/ReverseCompatibleSetting.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

using platform::BezierPath;
using platform::PlistValue;
using platform::Ref;

namespace {

// A zigzag of one move and elementCount - 1 lines.
Ref<BezierPath> zigzag(int elementCount) {
    // Odd points lie at y 20 and even ones at 0, so zigzag(4) runs 0,0 then 10,20 then 20,0 then
    // 30,20. From two elements on, the path has both width and height, which the archive encoding
    // depends on.
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo({0, 0});
    for (int i = 1; i < elementCount; ++i)
        path->lineTo({10.0 * i, (i % 2) ? 20.0 : 0.0});
    return path;
}

Ref<VLDBezier> bezierWithPath(Ref<BezierPath> path) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->setBezPath(std::move(path));
    return bezier;
}

// The edits are made on a mutable arrow taken from the shared default, and the caller gets an
// immutable arrow, the form that setArrow and adjustArrowForLineEnd are given here.
Ref<const VLDArrow> arrowAtBothEnds(double offset) {
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowOffset(offset);
    return VLDArrow::withArrow(*arrow);
}

// The shape classes are registered before the read, because the reader belongs to the base class
// and has to arrive at a VLDBezier from the list alone. Callers assert the result before they use
// it.
Ref<VLDBezier> readBack(const PlistValue& list) {
    registerShapeGraphicClasses();
    return platform::refCast<VLDBezier>(VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
}

} // namespace

TEST(VLDBezier, CompactFormChoosesTheEncodingByElementCount) {
    StoredFormScope compact(kReverseCompatibleMobileFriendly);
    struct Case {
        Ref<BezierPath> path;
        std::string_view key;
    };
    // Ten elements, all at y 0: by count alone this path would be archived like zigzag(10), so its
    // case shows that the zero height decides.
    const Ref<BezierPath> flat = BezierPath::path();
    flat->moveTo({0, 0});
    for (int i = 1; i < 10; ++i)
        flat->lineTo({10.0 * i, 0});
    const Case cases[] = {
        {zigzag(9), "SVGPath"},
        {zigzag(10), "PathArchive"},
        // Ten elements that span no height cannot be normalised.
        {flat, "SVGPath"},
    };
    for (const Case& c : cases) {
        const PlistValue list = bezierWithPath(c.path)->propertyListRepresentation();
        // Exactly one of the three path keys may be present. For zigzag(9) that means SVGPath is
        // there while PathArchive and VlBezierPath are null.
        for (std::string_view key : {"SVGPath", "PathArchive", "VlBezierPath"})
            EXPECT_EQ(!list[key].isNull(), key == c.key) << c.key << " " << key;
        // The compact form leaves out the bounds, and the reversed flag too while it is false; a
        // later test sees the flag written as YES once it is set.
        EXPECT_TRUE(list["Bounds"].isNull());
        EXPECT_TRUE(list["ReversedPath"].isNull());
        const Ref<VLDBezier> read = readBack(list);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->bezPath()->elementCount(), c.path->elementCount());
        // Both compact encodings are compared point by point within 1e-6, not for exact equality
        // as the legacy elements are.
        for (int i = 0; i < c.path->elementCount(); ++i) {
            EXPECT_NEAR(read->bezPath()->elementEndPoint(i).x, c.path->elementEndPoint(i).x, 1e-6);
            EXPECT_NEAR(read->bezPath()->elementEndPoint(i).y, c.path->elementEndPoint(i).y, 1e-6);
        }
    }
}

TEST(VLDBezier, LegacyFormWritesElementsAndKeepsBounds) {
    StoredFormScope legacy(kReverseCompatibleDefault);
    // Twelve elements are past the count at which the compact form archives, yet the legacy form
    // still writes the element array. It also spells out a false reversed flag as NO.
    const Ref<VLDBezier> bezier = bezierWithPath(zigzag(12));
    const PlistValue list = bezier->propertyListRepresentation();
    EXPECT_TRUE(list["VlBezierPath"].isArray());
    EXPECT_FALSE(list["Bounds"].isNull());
    EXPECT_EQ(list["ReversedPath"].stringValue(), "NO");
    const Ref<VLDBezier> read = readBack(list);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read->bezPath(), *bezier->bezPath());
    EXPECT_FALSE(read->reversedPath());
}

TEST(VLDBezier, SharedValuesRoundTripAndMissingKeysGiveFactoryDefaults) {
    StoredFormScope compact(kReverseCompatibleMobileFriendly);
    const Ref<VLDBezier> bezier = bezierWithPath(zigzag(3));
    bezier->setArrow(arrowAtBothEnds(2));
    const Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*bezier->dashPattern());
    dash->setDash(true);
    dash->setPatternDash({4, 2});
    bezier->setDashPattern(VLDDashPattern::withDashPattern(*dash));
    bezier->setReversedPath(true);
    PlistValue list = bezier->propertyListRepresentation();
    EXPECT_EQ(list["ReversedPath"].stringValue(), "YES");
    const Ref<VLDBezier> read = readBack(list);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->reversedPath());
    EXPECT_TRUE(read->arrow()->isEqualToArrow(*bezier->arrow()));
    EXPECT_TRUE(read->dashPattern()->matchesPattern(*bezier->dashPattern(), true));

    // A graphic whose values differ from the factory's reads the factory's back for missing keys.
    list.mutableDictionary()->remove("VlBezArrow");
    list.mutableDictionary()->remove("VlBezDashPattern");
    read->loadPropertyListRepresentation(list);
    // This compares the objects, not their contents: the graphic must hold the shared default
    // itself. Loading into a graphic that already has another arrow and dash pattern shows that a
    // missing key resets the value instead of leaving it alone.
    EXPECT_EQ(read->arrow(), VLDArrow::sharedDefaultDefault());
    EXPECT_EQ(read->dashPattern(), VLDDashPattern::sharedDefaultDefault());
}

TEST(VLDBezier, SVGTextWinsOverAnArchiveAndUnbuiltAttributesAreKept) {
    StoredFormScope compact(kReverseCompatibleMobileFriendly);
    PlistValue list = bezierWithPath(zigzag(10))->propertyListRepresentation();
    // The list now carries both encodings. Two elements after reading, not the archive's ten, show
    // which one was used, and the bounds must then be 5 by 5 instead of 90 by 20.
    list.set("SVGPath", PlistValue::string("M0,0 L5,5"));
    const PlistValue brush = PlistValue::dictionary({{"BrushOn", PlistValue::string("YES")}});
    list.set("VlBezBrush", brush);
    const Ref<VLDBezier> read = readBack(list);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bezPath()->elementCount(), 2);
    EXPECT_EQ(read->hiddenBounds(), platform::makeRect(0, 0, 5, 5));
    EXPECT_EQ(read->propertyListRepresentation()["VlBezBrush"], brush);
    EXPECT_EQ(read->copy()->propertyListRepresentation()["VlBezBrush"], brush) << "a copy keeps them";

    list.mutableDictionary()->remove("VlBezBrush");
    read->loadPropertyListRepresentation(list);
    EXPECT_TRUE(read->propertyListRepresentation()["VlBezBrush"].isNull())
        << "a read without them drops them";
}

TEST(VLDBezier, ArrowPartsAndLineEndAdjustment) {
    const Ref<VLDBezier> bezier = bezierWithPath(zigzag(3));
    const Ref<const VLDArrowShape> oldEnd = bezier->arrowEndShape();
    const Ref<const VLDArrowShape> shape = platform::make<VLDArrowShape>();
    bezier->setArrowStartShape(shape);
    EXPECT_EQ(bezier->arrowStartShape(), shape);
    EXPECT_EQ(bezier->arrowEndShape(), oldEnd);

    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
    style->setLineWidth(10);
    style->setLineCapStyle(1);
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    const Ref<const VLDArrow> small = arrowAtBothEnds(1);
    // With line width 10 and cap style 1 an offset of 1 is raised to 5.1. A negative offset, or
    // cap style 0, gives back the very arrow passed in, not an equal copy.
    EXPECT_DOUBLE_EQ(bezier->adjustArrowForLineEnd(small)->arrowOffset(), 5.1);
    const Ref<const VLDArrow> negative = arrowAtBothEnds(-1);
    EXPECT_EQ(bezier->adjustArrowForLineEnd(negative), negative);
    style->setLineCapStyle(0);
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    EXPECT_EQ(bezier->adjustArrowForLineEnd(small), small);
}

TEST(VLDBezier, CopiesAndConversionsKeepThePathApart) {
    const Ref<VLDBezier> bezier = bezierWithPath(zigzag(4));
    bezier->setReversedPath(true);
    bezier->setLastTickledVertex(2);
    const Ref<VLDBezier> copied = platform::refCast<VLDBezier>(bezier->copy());
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->reversedPath());
    EXPECT_EQ(copied->lastTickledVertex(), 2);
    EXPECT_EQ(*copied->bezPath(), *bezier->bezPath());
    // Equal contents in a different path object: if the two graphics shared one path, editing it
    // in place would change both.
    EXPECT_NE(copied->bezPath(), bezier->bezPath());

    const Ref<VLDBezier> converted = platform::make<VLDBezier>();
    converted->vldinitWithVLDBez(*bezier);
    EXPECT_EQ(*converted->bezPath(), *bezier->bezPath());
    EXPECT_NE(converted->bezPath(), bezier->bezPath());
    EXPECT_TRUE(converted->reversedPath());
}

TEST(VLDBezier, SampleCurveFillsTheDefaultSize) {
    // The empty rectangle makes the sample fall back on its default size, 140 by 75.
    const Ref<VLDGraphic> sample = VLDBezier::defaultGraphicWithBounds(platform::makeRect(0, 0, 0, 0));
    const Ref<BezierPath> path = sample->bezPath();
    ASSERT_EQ(path->elementCount(), 3);
    const double half = sample->graphicStyle()->drawsLine() ? sample->graphicStyle()->lineWidth() / 2 : 0;
    EXPECT_DOUBLE_EQ(path->elementEndPoint(0).x, half);
    EXPECT_DOUBLE_EQ(path->elementEndPoint(0).y, 75 - half);
    EXPECT_DOUBLE_EQ(path->elementEndPoint(2).x, 140 - half);
    EXPECT_DOUBLE_EQ(path->elementEndPoint(1).y, half);
}
