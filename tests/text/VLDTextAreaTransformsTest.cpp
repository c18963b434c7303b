// A text area under transforms by each text morph method, its snapping points, its place in libraries and
// document statistics, and text dropped onto it.

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaDrops.h"
#include "text/VLDTextAreaMorph.h"
#include "text/VLDTextAreaStretch.h"

#include "foundation/VLDAffineTrans.h"
#include "model/GraphicFakes.h"
#include "model/VLDContentMetrics.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

using platform::AttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Gives the whole string one font and one colour, so the tests can tell added characters from
// earlier ones by reading the point size at an index. area() puts the result into a text area, and
// the styled drop passes it in directly.
Ref<const AttributedString> text(const std::string& string, double size = 12,
                                 Ref<const platform::Color> color = platform::Color::black()) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(size));
    attributes.set(platform::kForegroundColorAttributeName, std::move(color));
    return platform::make<AttributedString>(std::string_view(string), attributes);
}

// The box is written after the contents, so the last bounds stored before a test begins are
// exactly those it passed in.
Ref<VLDTextArea> area(const std::string& string, const Rect& box, double size = 12) {
    const Ref<VLDTextArea> made = platform::make<VLDTextArea>();
    made->setVLDContents(text(string, size));
    made->setHiddenBounds(box);
    return made;
}

// Returns 0 when there is no font attribute at the index, so a comparison with a real size fails
// instead of dereferencing null. The empty-text drop relies on this: a size above 0 there proves
// that a font was set.
double pointSizeAt(const VLDTextArea& area, std::size_t index) {
    const platform::AttributeValue* value =
        area.vldContents()->attributeAtIndex(platform::kFontAttributeName, index);
    return value && value->font() ? value->font()->pointSize() : 0;
}

// The scaling is about the origin of the drawing, not about a corner of the box. A morph that maps
// the position as well therefore moves the box: (100, 200) under factors 2 and 3 becomes (200,
// 600).
VLDAffineTrans scaling(double sx, double sy, std::int32_t method) {
    VLDAffineTrans transform(platform::AffineTransform::scaling(sx, sy));
    transform.setTextMorphMethod(method);
    return transform;
}

void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

const Rect kTextAreaTransformsBox = platform::makeRect(100, 200, 100, 50);

} // namespace

TEST(VLDTextAreaTransforms, EachMorphMethodTreatsBoxAndFontsItsOwnWay) {
    struct Case {
        std::int32_t method;
        Rect box;
        bool stretched;
    };
    // Under factors 2 and 3 the 100 by 50 box becomes 200 by 150 where both sides are scaled, and
    // 200 by 50 where the width alone is. Only the stretch row maps the origin too, and only there
    // is a transform kept with the text. Method 7 must leave the box untouched. Font scaling is
    // tested separately, because this loop expects the fonts to stay at 12 points.
    const Case cases[] = {
        {kTextMorphBox, platform::makeRect(100, 200, 200, 150), false},
        {kTextMorphWidth, platform::makeRect(100, 200, 200, 50), false},
        {kTextMorphStretch, platform::makeRect(200, 600, 200, 150), true},
        {7, kTextAreaTransformsBox, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const Ref<VLDTextArea> a = area("Hi", kTextAreaTransformsBox);
        a->transformGraphic(scaling(2, 3, c.method));
        expectRectNear(a->hiddenBounds(), c.box);
        EXPECT_EQ(pointSizeAt(*a, 0), 12) << "the fonts stay";
        // A fatal check, because the stretched row dereferences this optional a few lines further
        // down.
        ASSERT_EQ(a->combinedTransforms().has_value(), c.stretched);
        if (c.stretched) {
            EXPECT_NEAR(VLDTextAreaStretch(*a).xStretch(), 2, 1e-12);
            EXPECT_NEAR(VLDTextAreaStretch(*a).yStretch(), 3, 1e-12);
            EXPECT_EQ(a->combinedTransforms()->transformStruct().tX, 0) << "no translation in the stretch";
        }
    }
}

TEST(VLDTextAreaTransforms, FontScalingTakesTheYScaleAndKeepsTenPointsOfPaddingUnscaled) {
    const VLDAffineTrans transform = scaling(2, 3, kTextMorphFont);
    // Ten points are taken off each side before scaling and put back after it: (100 - 10) * 2 + 10
    // = 190 and (50 - 10) * 3 + 10 = 130. The small box below has nothing taken off but still
    // gains the ten: 8 * 2 + 10 = 26 and 10 * 3 + 10 = 40.
    expectRectNear(VLDTextAreaMorph::fontScaledBox(kTextAreaTransformsBox, transform),
                   platform::makeRect(200, 600, 190, 130));
    // A side of 10 or less is mapped whole.
    expectRectNear(VLDTextAreaMorph::fontScaledBox(platform::makeRect(0, 0, 8, 10), transform),
                   platform::makeRect(0, 0, 26, 40));

    const Ref<VLDTextArea> a = area("Hi there", kTextAreaTransformsBox);
    a->transformGraphic(transform);
    // 12 * 3 = 36: the vertical factor sets the size, where the horizontal one would give 24.
    EXPECT_EQ(pointSizeAt(*a, 0), 36);
    EXPECT_EQ(a->hiddenBounds().origin, (Point{200, 600}));
    EXPECT_GT(a->hiddenBounds().size.height, 36) << "the box is fitted to the scaled text";

    // Sizes are rounded to whole points.
    const Ref<VLDTextArea> b = area("Hi", kTextAreaTransformsBox, 10);
    // 10 * 1.25 = 12.5, which must come out as 13, so a half goes up. The text is scaled directly
    // here, without going through transformGraphic and its change of the box.
    VLDTextAreaMorph(*b).fontScaleText(scaling(1, 1.25, kTextMorphFont));
    EXPECT_EQ(pointSizeAt(*b, 0), 13);
}

TEST(VLDTextAreaTransforms, MovesAndTurnsKeepTheBoxSizeWhateverTheMorphMethod) {
    // Untagged moves and turns are known by their matrix, so a Box morph cannot pin a moved text.
    VLDAffineTrans move(platform::AffineTransform::translation(15, -5));
    const Ref<VLDTextArea> moved = area("Hi", kTextAreaTransformsBox);
    moved->transformGraphic(move);
    EXPECT_EQ(moved->hiddenBounds(), platform::makeRect(115, 195, 100, 50));

    // A quarter turn about the box centre: the box stays, the text turns, kept in [0, 2π).
    platform::AffineTransform turn = platform::AffineTransform::translation(-150, -225);
    // The order matters: the first translation brings the box centre, (100 + 100 / 2, 200 + 50 /
    // 2) = (150, 225), to the origin, the rotation then turns about that point, and the last
    // translation puts it back. Any other order would carry the text away from its box.
    turn.appendTransform(platform::AffineTransform::rotationByRadians(-std::numbers::pi / 2));
    turn.appendTransform(platform::AffineTransform::translation(150, 225));
    VLDAffineTrans pivot(turn);
    pivot.setPurePivotRotation(true);
    const Ref<VLDTextArea> turned = area("Hi", kTextAreaTransformsBox);
    turned->transformGraphic(pivot);
    expectRectNear(turned->hiddenBounds(), kTextAreaTransformsBox);
    // A turn by -π/2 is stored as 2π - π/2 = 3π/2.
    EXPECT_NEAR(turned->rotateRadiansText(), 3 * std::numbers::pi / 2, 1e-9);
    EXPECT_FALSE(turned->combinedTransforms().has_value());
}

TEST(VLDTextAreaServices, NineSnappingPointsOnTheBox) {
    const Ref<VLDTextArea> a = area("Hi", platform::makeRect(10, 20, 100, 50));
    ASSERT_EQ(a->nSnappingPoints(), 9u);
    // Ten entries for nine points: the centre, the middles of the four sides, then the four
    // corners. The last entry asks for index 9, one past the count, and must get the centre again:
    // (10 + 100 / 2, 20 + 50 / 2) = (60, 45).
    const Point expected[] = {{60, 45}, {60, 20}, {110, 45}, {60, 70},  {10, 45},
                              {10, 20}, {10, 70}, {110, 20}, {110, 70}, {60, 45}};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(a->snappingPointAtIndex(i), expected[i]) << i;
}

TEST(VLDTextAreaServices, ShortTextsGoIntoLibrariesAsOutlines) {
    const Ref<VLDTextArea> five = area("Hello", platform::makeRect(0, 0, 200, 40), 20);
    EXPECT_TRUE(five->requiresLibraryConversion());
    const Ref<VLDGraphic> outline = five->convertForLibrary();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->isTextArea());
    // Five characters still ask for conversion and six no longer do, so this pair pins the limit
    // from both sides.
    EXPECT_FALSE(area("Hello!", platform::makeRect(0, 0, 200, 40))->requiresLibraryConversion());
    EXPECT_EQ(area("   ", platform::makeRect(0, 0, 200, 40))->convertForLibrary(), nullptr)
        << "blanks give no graphic";
}

TEST(VLDTextAreaServices, LongTextsOfManyWordsAreCountedInWords) {
    struct Case {
        const char* string;
        std::int32_t primary;
        double chars;
        double words;
    };
    // Spaces count as characters: the first row has 19 letters and 11 spaces, which makes 30. With
    // 30 characters, 12 words make words the primary metric but 10 words do not, and 20 characters
    // with 10 words stay with characters as well.
    const Case cases[] = {
        {"ab cd ef gh ij kl mn o p q r s", kContentMetricWords, 30, 12},
        {"abcdefghijkl b c d e f g h i j", kContentMetricChars, 30, 10},
        {"a b c d e f g h i jk", kContentMetricChars, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.string);
        const Ref<VLDTextArea> a = area(c.string, platform::makeRect(0, 0, 300, 40));
        EXPECT_EQ(a->primaryContentMetric(), c.primary);
        EXPECT_EQ(a->metricForContent(kContentMetricChars), c.chars);
        EXPECT_EQ(a->metricForContent(kContentMetricWords), c.words);
        EXPECT_EQ(a->metricForContent(kContentMetricArea), 0);
        EXPECT_TRUE(a->hasContent(kContentMetricWords));
        EXPECT_FALSE(a->hasContent(kContentMetricLength));
    }
}

TEST(VLDTextAreaDrop, TextGoesWhereItIsDroppedAndAfterTheLastCharacterAtTheEnd) {
    struct Case {
        const char* name;
        Point at;
        const char* result;
    };
    // 24-point "abc" in a wide box: the glyphs end well before x = 150.
    const Case cases[] = {
        {"before the first glyph", {2, 12}, "Xabc"},
        {"past the last glyph", {150, 12}, "abcX"},
        {"below the text", {150, 55}, "abcX"},
        {"far outside", {5000, 5000}, "abcX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new area for each row, since a drop changes the contents. Its box starts at the
        // origin, so the drop points read the same in the box as in the drawing.
        const Ref<VLDTextArea> a = area("abc", platform::makeRect(0, 0, 200, 60), 24);
        ASSERT_TRUE(VLDTextAreaDrops(*a).vldDropPlainText("X", c.at));
        EXPECT_EQ(a->vldContents()->utf8String(), c.result);
    }
}

TEST(VLDTextAreaDrop, PlainTextTakesItsNeighboursAttributesStyledTextKeepsItsOwnAndUndoes) {
    FakeDocument document;
    platform::UndoManager& undo = *document.undo;
    const Ref<VLDTextArea> a = area("abc", platform::makeRect(0, 0, 200, 60), 24);
    a->setGraphicDocument(&document);
    const Ref<const AttributedString> before = a->vldContents();

    // The explicit group lets the single undo() below take back all that the drop registered. The
    // area has to be attached to the document before this, because the undo manager used here is
    // the document's.
    undo.beginUndoGrouping();
    ASSERT_TRUE(VLDTextAreaDrops(*a).vldDropPlainText("xy", {150, 12}));
    undo.endUndoGrouping();
    EXPECT_EQ(a->vldContents()->utf8String(), "abcxy");
    EXPECT_EQ(pointSizeAt(*a, 4), 24) << "the last character lends its font";
    undo.undo();
    EXPECT_TRUE(a->vldContents()->isEqualToAttributedString(*before));

    // The undo has brought back "abc", so this drop in front of the first glyph gives "Zabc". The
    // sizes 9 and 24 then show that the styled text kept its font without passing it on to its
    // neighbour.
    ASSERT_TRUE(VLDTextAreaDrops(*a).vldDropText(*text("Z", 9, platform::Color::gray()), {2, 12}));
    EXPECT_EQ(a->vldContents()->utf8String(), "Zabc");
    EXPECT_EQ(pointSizeAt(*a, 0), 9);
    EXPECT_EQ(pointSizeAt(*a, 1), 24);

    EXPECT_FALSE(VLDTextAreaDrops(*a).vldDropPlainText("", {2, 12}));
    EXPECT_EQ(a->vldContents()->utf8String(), "Zabc");
}

TEST(VLDTextAreaDrop, AnEmptyTextTakesTheDropInTheNewTextStyle) {
    const Ref<VLDTextArea> a = area("", platform::makeRect(0, 0, 200, 60));
    // There is no character to take a font from, so the test asks only for some size above 0 and
    // not for a particular one.
    ASSERT_TRUE(VLDTextAreaDrops(*a).vldDropPlainText("new", {100, 30}));
    EXPECT_EQ(a->vldContents()->utf8String(), "new");
    EXPECT_GT(pointSizeAt(*a, 0), 0);
}
