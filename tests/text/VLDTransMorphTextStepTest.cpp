/*
 * Applies each text method of a morph to a two-word text area and checks the box, the stretch and
 * the font size that result. The settings object carries the scale factors and the method, and the
 * step changes the area it is given in place. For that reason every case starts from a newly built
 * area. A further test covers the lower limit on the box size.
 */
#include "text/VLDTransMorphTextStep.h"

#include "attributes/VLDTransMorphMethod.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaStretch.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Ref;

namespace {

Ref<VLDTextArea> morphedTextArea(const Rect& box) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 12));
    const Ref<VLDTextArea> made = platform::make<VLDTextArea>();
    made->setVLDContents(
        platform::make<platform::AttributedString>(std::string_view("Two words"), attributes));
    made->setHiddenBounds(box);
    return made;
}

} // namespace

TEST(VLDTransMorphTextStep, EachMethodScalesTheBoxAtItsOriginAsItSays) {
    struct Case {
        const char* name;
        std::int32_t method;
        double xStretch;
        double yStretch;
        double fontSize;
    };
    // The stretch method carries both factors over as 2 and 3. The font method grows 12 points to
    // 24, so it follows the horizontal factor and not the vertical one.
    const Case cases[] = {
        {"Box", VLDTransMorphMethod::kTextBox, 1, 1, 12},
        {"Stretch", VLDTransMorphMethod::kTextStretch, 2, 3, 12},
        {"Font", VLDTransMorphMethod::kTextFont, 1, 1, 24},
        {"Width", VLDTransMorphMethod::kTextWidth, 1, 1, 12},
    };
    const Rect box = platform::makeRect(10, 20, 100, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLDTransMorphMethod settings;
        settings.setUniformMorphMethod(false);
        // Two different factors reveal swapped axes: 100 by 50 has to become 200 by 150.
        settings.setScaleFactorMorphMethod({2, 3});
        settings.setTextMorphMethod(c.method);
        const Ref<VLDTextArea> area = morphedTextArea(box);
        ASSERT_TRUE(VLDTransMorphTextStep::applyWithTextArea(settings, *area));
        const Rect after = area->hiddenBounds();
        EXPECT_EQ(after.origin, box.origin);
        EXPECT_DOUBLE_EQ(after.size.width, 200);
        // Here the height follows from the text laid out at the new width of 200, so the factor 3
        // has no say in it.
        if (c.method == VLDTransMorphMethod::kTextWidth)
            EXPECT_EQ(after.size.height, area->requiredSize(200).height);
        else
            EXPECT_DOUBLE_EQ(after.size.height, 150);
        EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*area).xStretch(), c.xStretch);
        EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*area).yStretch(), c.yStretch);
        EXPECT_EQ(area->textContents()->attributesAtIndex(0).font()->pointSize(), c.fontSize);
    }
    VLDTransMorphMethod unknown;
    // 7 is none of the methods tried above, and the step answers false for it.
    unknown.setTextMorphMethod(7);
    EXPECT_FALSE(VLDTransMorphTextStep::applyWithTextArea(unknown, *morphedTextArea(box)));
}

TEST(VLDTransMorphTextStep, ABoxIsRaisedToTheAreasMinimumSize) {
    VLDTransMorphMethod settings;
    settings.setTextMorphMethod(VLDTransMorphMethod::kTextBox);
    // Plain scaling would give 0.1 by 0.05, so any larger box shows that the minimum size stepped
    // in.
    settings.setScaleFactorMorphMethod({0.001, 0.001});
    const Ref<VLDTextArea> area = morphedTextArea(platform::makeRect(0, 0, 100, 50));
    ASSERT_TRUE(VLDTransMorphTextStep::applyWithTextArea(settings, *area));
    EXPECT_GT(area->hiddenBounds().size.width, 0.1);
    EXPECT_GT(area->hiddenBounds().size.height, 0.05);
}
