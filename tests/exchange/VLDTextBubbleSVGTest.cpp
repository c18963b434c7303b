// Text bubbles in SVG: the thought bubble writes one styled group of four bare paths; the other kinds
// write their outline as one path.

#include "exchange/VLDGraphicSVG.h"
#include "exchange/VLDSVGStyles.h"
#include "exchange/VLDXMLElement.h"

#include "text/VLDCloudTextBubble.h"
#include "text/VLDRoundedTextBubble.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <set>

using platform::Ref;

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
    ASSERT_EQ(group->children().size(), 4u);
    std::set<std::string> ids;
    for (const Ref<VLDXMLElement>& path : group->children()) {
        EXPECT_EQ(path->name(), "path");
        EXPECT_EQ(path->attributeNames(), (std::vector<std::string>{"id", "d"})) << "no style of their own";
        ids.insert(path->attributeValueWithName("id").value_or(""));
        EXPECT_EQ(path->attributeValueWithName("d").value_or("").front(), 'M');
    }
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
