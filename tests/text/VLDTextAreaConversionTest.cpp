// A text turned into other graphics: glyph paths grouped with the box, a join with the glyphs cut out of
// it, or a line or rectangle carrying the text.

#include "text/VLDTextArea.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGraphicStyle.h"
#include "model/VLDGroup.h"
#include "model/VLDJoin.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <optional>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

const platform::Rect kBox = platform::makeRect(100, 50, 200, 60);

// A text in the box, 20-point sans, black, with an optional stroke width; the box draws nothing unless
// filled.
Ref<VLDTextArea> textArea(std::string_view words, std::optional<double> strokeWidth = {},
                          bool filled = false) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 20));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    if (strokeWidth) {
        attributes.set(platform::kStrokeWidthAttributeName, *strokeWidth);
        attributes.set(platform::kStrokeColorAttributeName, platform::Color::gray());
    }
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(platform::make<platform::AttributedString>(words, attributes));
    text->setHiddenBounds(kBox);
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*text->graphicStyle());
    style->setDrawsFill(filled);
    style->setDrawsLine(false);
    text->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    text->makeBoundsValid();
    return text;
}

VLDGroup& onlyGroup(const Graphics& graphics) {
    EXPECT_EQ(graphics.size(), 1u);
    auto* group = dynamic_cast<VLDGroup*>(graphics.front().get());
    EXPECT_NE(group, nullptr);
    return *group;
}

} // namespace

TEST(VLDTextAreaConversion, OnlyTheConvertibleClassesAreAccepted) {
    const Ref<VLDTextArea> text = textArea("Hi");
    for (std::string_view accepted : {"VLDLine", "VLDBezier", "VLDContinuousBezier", "VLDJoin", "VLDImage"})
        EXPECT_TRUE(text->acceptsConvertToClass(accepted)) << accepted;
    for (std::string_view refused : {"VLDRectangle", "VLDOval", "VLDPolygon"})
        EXPECT_FALSE(text->acceptsConvertToClass(refused)) << refused;
}

TEST(VLDTextAreaConversion, BlanksGiveNoGlyphsAndNoGroup) {
    const Ref<VLDTextArea> text = textArea("   ", {}, true);
    EXPECT_TRUE(text->convertToBezierClass(VLDBezier::kClassName).empty());
    EXPECT_TRUE(text->convertToClass(VLDBezier::kClassName).empty());
    EXPECT_TRUE(text->convertToClass(VLDJoin::kClassName).empty());
}

TEST(VLDTextAreaConversion, EachGlyphIsACurvedPathInsideTheBoxBetweenTheBlanks) {
    const Ref<VLDTextArea> text = textArea("H l");
    const Graphics glyphs = text->convertToBezierClass(VLDBezier::kClassName);
    ASSERT_EQ(glyphs.size(), 2u) << "the space draws nothing";
    double previousRight = kBox.origin.x;
    for (const Ref<VLDGraphic>& glyph : glyphs) {
        const platform::BezierPath& path = *glyph->bezPath();
        for (int i = 0; i < path.elementCount(); ++i)
            EXPECT_NE(path.elementAt(i), platform::PathElement::lineTo) << "straight edges become curves";
        const platform::Rect r = path.bounds();
        EXPECT_TRUE(platform::containsRect(kBox, r));
        // Upright: the glyph stands on its baseline in the top line, not mirrored below it.
        EXPECT_LT(r.origin.y, kBox.origin.y + 25);
        EXPECT_GT(r.size.height, 10);
        EXPECT_GE(r.origin.x, previousRight);
        previousRight = r.origin.x + r.size.width;
    }
}

TEST(VLDTextAreaConversion, AStrokeWidthGivesALineScaledByThePointSize) {
    struct Case {
        double strokeWidth;
        bool fill;
        bool line;
    };
    for (const Case& c : {Case{-3, true, true}, Case{3, false, true}, Case{0.0005, true, false}}) {
        const Graphics glyphs = textArea("H", c.strokeWidth)->convertToBezierClass(VLDBezier::kClassName);
        ASSERT_EQ(glyphs.size(), 1u);
        const VLDGraphicStyle& style = *glyphs.front()->graphicStyle();
        EXPECT_EQ(style.drawsFill(), c.fill) << c.strokeWidth;
        EXPECT_EQ(style.drawsLine(), c.line) << c.strokeWidth;
        if (c.line) {
            EXPECT_NEAR(style.lineWidth(), 0.6, 1e-9) << c.strokeWidth;
            EXPECT_TRUE(style.lineColor()->isEqual(*platform::Color::gray())) << c.strokeWidth;
        }
    }
}

TEST(VLDTextAreaConversion, TheGroupLeadsWithTheBoxOnlyWhenTheBoxDraws) {
    const std::size_t glyphCount = textArea("Hi")->convertToBezierClass(VLDBezier::kClassName).size();
    const Graphics plain = textArea("Hi")->convertToClass(VLDBezier::kClassName);
    VLDGroup& bare = onlyGroup(plain);
    EXPECT_EQ(bare.groupArray().size(), glyphCount);
    EXPECT_EQ(bare.groupEdit(), kGroupEditFixed);

    const Graphics filled = textArea("Hi", {}, true)->convertToClass(VLDBezier::kClassName);
    VLDGroup& boxed = onlyGroup(filled);
    ASSERT_EQ(boxed.groupArray().size(), glyphCount + 1);
    EXPECT_EQ(boxed.groupArray().front()->className(), VLDRectangle::kClassName);
    EXPECT_EQ(boxed.groupArray().front()->hiddenBounds(), kBox);
}

TEST(VLDTextAreaConversion, OnlyARotationPastTheTurnLimitTurnsTheGroup) {
    const platform::Rect upright =
        onlyGroup(textArea("Hi", {}, true)->convertToClass("VLDBezier")).hiddenBounds();
    struct Case {
        double radians;
        bool turned;
    };
    for (const Case& c : {Case{0.01, false}, Case{0.02, true}}) {
        const Ref<VLDTextArea> text = textArea("Hi", {}, true);
        text->setRotateRadiansText(c.radians);
        const platform::Rect r = onlyGroup(text->convertToClass("VLDBezier")).hiddenBounds();
        EXPECT_EQ(r != upright, c.turned) << c.radians;
    }
}

TEST(VLDTextAreaConversion, AJoinAlwaysHasTheBoxAndCutsTheGlyphsOutEvenOdd) {
    const Graphics made = textArea("Hi")->convertToClass(VLDJoin::kClassName);
    ASSERT_EQ(made.size(), 1u);
    auto* join = dynamic_cast<VLDJoin*>(made.front().get());
    ASSERT_NE(join, nullptr);
    ASSERT_GE(join->groupArray().size(), 3u);
    EXPECT_EQ(join->groupArray().front()->className(), VLDRectangle::kClassName);
    for (std::size_t i = 1; i < join->groupArray().size(); ++i)
        EXPECT_FALSE(join->groupArray()[i]->graphicStyle()->drawsFill()) << i;
    EXPECT_TRUE(join->graphicStyle()->drawsFill());
    EXPECT_FALSE(join->graphicStyle()->drawsLine());
    EXPECT_EQ(join->graphicStyle()->vldWindingRule(), 1u);
}

TEST(VLDTextAreaConversion, ALineOrRectangleCarriesTheText) {
    const Ref<VLDTextArea> text = textArea("carried");
    const Graphics lines = text->convertToClass(VLDLine::kClassName);
    ASSERT_EQ(lines.size(), 1u);
    const auto* line = dynamic_cast<VLDLine*>(lines.front().get());
    ASSERT_NE(line, nullptr);
    const platform::BezierPath& path = *line->bezPath();
    platform::Point ends[2];
    path.elementAt(0, &ends[0]);
    path.elementAt(1, &ends[1]);
    EXPECT_EQ(ends[0], kBox.origin) << "along the top edge";
    EXPECT_EQ(ends[1], (platform::Point{kBox.origin.x + kBox.size.width, kBox.origin.y}));
    EXPECT_FALSE(line->graphicStyle()->drawsLine());
    ASSERT_TRUE(line->annotation());
    EXPECT_EQ(line->annotation()->annotateText()->utf8String(), "carried");

    for (std::string_view className : {VLDRectangle::kClassName, VLDRotatedRect::kClassName}) {
        const Graphics made = text->convertToClass(className);
        ASSERT_EQ(made.size(), 1u) << className;
        EXPECT_EQ(made.front()->className(), className);
        EXPECT_EQ(made.front()->hiddenBounds(), kBox) << className;
        const auto* carrier = dynamic_cast<VLDBezier*>(made.front().get());
        ASSERT_TRUE(carrier && carrier->annotation()) << className;
        EXPECT_EQ(carrier->annotation()->annotateText()->utf8String(), "carried");
    }
}
