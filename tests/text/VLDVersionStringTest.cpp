/*
 * Sets version texts and checks the text read back, the style it takes over and the box that grows
 * to hold it.
 */
#include "text/VLDVersionString.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"

#include <gtest/gtest.h>

TEST(VLDVersionString, ABareVersionIsCollectedWithOneTrailingSpace) {
    struct Case {
        const char* text;
        const char* collected;
    };
    // Only text without any space or line break gains the trailing space, and the empty text
    // counts as such.
    const Case cases[] = {{"12", "12 "}, {"7.1 beta", "7.1 beta"}, {"", " "}, {"line\nbreak", "line\nbreak"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VLDVersionString version;
        version.setVersionStr(c.text);
        EXPECT_EQ(version.versionStr(), c.collected);
    }
}

TEST(VLDVersionString, ANewVersionKeepsTheFirstCharacterStyleAndFitsTheBox) {
    VLDVersionString version;
    platform::TextAttributes big;
    big.set(platform::kFontAttributeName, platform::Font::defaultFont(40));
    version.setVLDContents(platform::make<platform::AttributedString>(std::string_view("1"), big));
    // Far too small for 40 point text, so the sizes checked below must come from setVersionStr.
    version.setHiddenBounds(platform::makeRect(5, 5, 10, 15));
    version.setVersionStr("2026.12 release");
    EXPECT_EQ(version.vldContents()->utf8String(), "2026.12 release");
    // Index 10 lies beyond the single character that was styled.
    EXPECT_EQ(version.vldContents()->attributesAtIndex(10).font()->pointSize(), 40);
    EXPECT_GT(version.hiddenBounds().size.width, 100);
    EXPECT_GT(version.hiddenBounds().size.height, 40);
}
