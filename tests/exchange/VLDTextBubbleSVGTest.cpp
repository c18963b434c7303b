// Text bubbles in SVG: the thought bubble writes one styled group of four bare paths; the other kinds
// write their outline as one path. A bubble's text goes over its outline, and a gradient SVG has no
// element for goes under it as bands.

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"

#include "text/VLDCloudTextBubble.h"
#include "text/VLDRoundedTextBubble.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <set>

using platform::Ref;

// The style belongs on the group and is inherited by the four paths, so the paths may carry
// nothing but an id and their data. The rounded bubble is the counterpart: one path and no group.
TEST(VLDTextBubbleSVG, TheThoughtBubbleIsAGroupOfTheCloudAndItsThreeCircles) {
    const Ref<VLDCloudTextBubble> cloud = platform::make<VLDCloudTextBubble>();
    cloud->setHiddenBounds(platform::makeRect(0, 0, 100, 50));
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "G7";
    const Ref<VLDXMLElement> group = svgRepresentation(*cloud, paint, context);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "g");
    EXPECT_EQ(group->attributeValueWithName("id").value_or(""), "G7");
    // Asserted before the children are read by index further down.
    ASSERT_EQ(group->children().size(), 4u);
    std::set<std::string> ids;
    for (const Ref<VLDXMLElement>& path : group->children()) {
        EXPECT_EQ(path->name(), "path");
        // Compares names and order at once. It also proves that an id is present, so the set below
        // cannot be padded by a missing one.
        EXPECT_EQ(path->attributeNames(), (std::vector<std::string>{"id", "d"})) << "no style of their own";
        ids.insert(path->attributeValueWithName("id").value_or(""));
        EXPECT_EQ(path->attributeValueWithName("d").value_or("").front(), 'M');
    }
    // The first three ids are fixed by position. The fourth only has to differ from them: the set
    // drops duplicates, so two equal ids would leave it with 3 entries.
    EXPECT_EQ(group->children()[0]->attributeValueWithName("id"), "G7_b1");
    EXPECT_EQ(group->children()[1]->attributeValueWithName("id"), "G7_b2");
    EXPECT_EQ(group->children()[2]->attributeValueWithName("id"), "G7_b3");
    EXPECT_EQ(ids.size(), 4u) << "the smallest circle has an id of its own";

    const Ref<VLDRoundedTextBubble> rounded = platform::make<VLDRoundedTextBubble>();
    rounded->setHiddenBounds(platform::makeRect(0, 0, 100, 50));
    const Ref<VLDXMLElement> outline = svgRepresentation(*rounded, paint, context);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->name(), "path");
    EXPECT_TRUE(outline->children().empty());
}

// A bubble's outline is drawn with its dash pattern, the thought bubble's circles too.
TEST(VLDTextBubbleSVG, ADashedOutlineKeepsItsDashes) {
    const Ref<VLDRoundedTextBubble> rounded = platform::make<VLDRoundedTextBubble>();
    const Ref<VLDCloudTextBubble> cloud = platform::make<VLDCloudTextBubble>();
    // The two kinds are walked through their common base, and the casts give the list a single
    // type. The pointers are borrowed; rounded and cloud own the bubbles for the length of the
    // loop.
    for (VLDTextBubble* bubble :
         {static_cast<VLDTextBubble*>(rounded.get()), static_cast<VLDTextBubble*>(cloud.get())}) {
        bubble->setHiddenBounds(platform::makeRect(0, 0, 100, 50));
        Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*bubble->graphicStyle());
        // Switched on explicitly, so the test does not depend on whether a new bubble strokes its
        // outline. Dashes without a line would not be written.
        style->setDrawsLine(true);
        bubble->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*bubble->dashPattern());
        dash->setDash(true);
        dash->setPatternDash({6, 3});
        bubble->setDashPattern(VLDDashPattern::withDashPattern(*dash));
        // A fresh context for each bubble, since both are written under the same tag.
        SVGWriteContext context;
        SVGGraphicPaint paint;
        paint.tag = "B";
        const Ref<VLDXMLElement> outline = svgRepresentation(*bubble, paint, context);
        ASSERT_TRUE(outline);
        // Reads the outermost element: the path itself for the rounded bubble, the group for the
        // thought bubble, whose circles inherit the dashes from there.
        const std::string styleText = outline->attributeValueWithName("style").value_or("");
        EXPECT_NE(styleText.find("stroke-dasharray:6,3"), std::string::npos) << styleText;
    }
}

// What the bubble says is written over its outline, in a group with it; a bubble without text writes its
// outline alone.
TEST(VLDTextBubbleSVG, ABubblesTextGoesOverItsOutline) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 12));
    const Ref<VLDRoundedTextBubble> rounded = platform::make<VLDRoundedTextBubble>();
    const Ref<VLDCloudTextBubble> cloud = platform::make<VLDCloudTextBubble>();
    for (VLDTextBubble* bubble :
         {static_cast<VLDTextBubble*>(rounded.get()), static_cast<VLDTextBubble*>(cloud.get())}) {
        SCOPED_TRACE(bubble->className());
        bubble->setHiddenBounds(platform::makeRect(0, 0, 120, 60));
        SVGWriteContext context;
        SVGGraphicPaint paint;
        paint.tag = "G7";
        // An empty string that still has its font attributes: having contents is not enough, there
        // must be characters before a text group is written.
        bubble->setVLDContents(platform::make<platform::AttributedString>(std::string_view(""), attributes));
        const Ref<VLDXMLElement> alone = svgRepresentationCallTop0(*bubble, paint, context);
        ASSERT_TRUE(alone);
        EXPECT_EQ(alone->attributeValueWithName("id"), "G7") << "the outline alone";

        // The same bubble, tag and context as before, with only the characters changed, so the
        // group that now appears is due to the text alone.
        bubble->setVLDContents(
            platform::make<platform::AttributedString>(std::string_view("Hello"), attributes));
        const Ref<VLDXMLElement> group = svgRepresentationCallTop0(*bubble, paint, context);
        ASSERT_TRUE(group);
        // The outline keeps the plain tag G7 inside the group, and the group and the text get
        // suffixes. References to the bubble's id therefore mean the same element with and without
        // text.
        EXPECT_EQ(group->attributeValueWithName("id"), "G7_textGroup");
        ASSERT_EQ(group->children().size(), 2u);
        EXPECT_EQ(group->children()[0]->attributeValueWithName("id"), "G7") << "the outline first";
        const VLDXMLElement& text = *group->children()[1];
        EXPECT_EQ(text.name(), "text");
        EXPECT_EQ(text.attributeValueWithName("id"), "G7_text");
        ASSERT_FALSE(text.children().empty());
        // The characters sit in a child of the text element. The cast gives null for another kind
        // of element, so the assertion checks the kind first and then that it holds text at all,
        // before it is dereferenced.
        const auto* run = dynamic_cast<const VLDXMLTextElement*>(text.children()[0].get());
        ASSERT_TRUE(run && run->text());
        EXPECT_EQ(*run->text(), "Hello");
    }
}

// A gradient that SVG has no element for (a spot in a box that is not square) is written as bands under
// the cloud, clipped to it, as on the canvas.
TEST(VLDTextBubbleSVG, TheThoughtBubblesGradientGoesUnderItsCloud) {
    const Ref<VLDCloudTextBubble> cloud = platform::make<VLDCloudTextBubble>();
    // The 100 by 50 box is what brings the bands about: on a square box the spot gradient would
    // not meet this test's condition.
    cloud->setHiddenBounds(platform::makeRect(0, 0, 100, 50));
    const Ref<VLDMutableGradientFill> gradient =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), kGradientSpot);
    cloud->setGradientFill(VLDGradientFill::withGradientFill(*gradient));
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "G7";
    // The order of the two children carries the meaning: SVG paints the first one first, so the
    // clipped bands end up beneath the cloud, which keeps its own id G7.
    const Ref<VLDXMLElement> written = svgRepresentation(*cloud, paint, context);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->attributeValueWithName("id").value_or(""), "vectorGradient_G7");
    ASSERT_EQ(written->children().size(), 2u);
    EXPECT_EQ(written->children()[0]->attributeValueWithName("id").value_or(""), "gradientWithClip_G7");
    EXPECT_EQ(written->children()[1]->attributeValueWithName("id").value_or(""), "G7");
}
