/*
 * Checks how dominantFontAttributes picks one set of text attributes for many texts: it counts the
 * texts per font family and answers with the attributes of the winning family's first text. One
 * test runs a table of small lists, the other fills the limited table of families with fonts
 * installed on the machine.
 */
#include "exchange/dxf/model/DXFDominantFontAttributes.h"

#include "platform/Font.h"
#include "platform/FontManager.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Ref;
using platform::TextAttributes;

namespace {

// A null family leaves the text without a font attribute, and the size is then ignored.
Ref<const AttributedString> text(const char* string, const char* family, double size = 12) {
    TextAttributes attributes;
    if (family)
        attributes.set(platform::kFontAttributeName, platform::Font::withFamily(family, size));
    return platform::make<AttributedString>(std::string_view(string), attributes);
}

double sizeOf(const TextAttributes& attributes) {
    return attributes.font()->pointSize();
}

TEST(DominantFontAttributes, TalliesFamiliesByTextAndBreaksTiesByFirstAppearance) {
    const char* sans = "DejaVu Sans";
    const char* serif = "DejaVu Serif";
    struct Case {
        const char* name;
        std::vector<Ref<const AttributedString>> texts;
        const char* family; // null: nothing
        double size;
    };
    // In the first row sans wins by two texts to one, and the size is 10 because the first sans
    // text has it, not the later 11. In the row with empty texts serif reaches 1 + 2 = 3; without
    // the repeats it would tie with sans, which was seen first and would win.
    const Case cases[] = {
        {"most used", {text("a", serif, 9), text("b", sans, 10), text("c", sans, 11)}, sans, 10},
        {"a tie goes to the first seen", {text("a", serif, 9), text("b", sans, 10)}, serif, 9},
        // Empty texts count again with the attributes of the text before them.
        {"empty texts repeat the last",
         {text("a", sans), text("b", serif, 8), text("", nullptr), text("", nullptr)},
         serif,
         8},
        {"an empty text first counts nothing", {text("", nullptr), text("a", sans)}, sans, 12},
        {"texts without a font", {text("a", nullptr), text("b", nullptr)}, nullptr, 0},
        {"no texts", {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        const std::optional<TextAttributes> found = dominantFontAttributes(c.texts);
        if (!c.family) {
            EXPECT_FALSE(found) << c.name;
            continue;
        }
        ASSERT_TRUE(found && found->font()) << c.name;
        EXPECT_EQ(found->font()->familyName(), c.family) << c.name;
        EXPECT_EQ(sizeOf(*found), c.size) << c.name << ": the attributes of the family's first text";
    }
}

TEST(DominantFontAttributes, CountsNoMoreThanTenFamilies) {
    std::vector<std::string> families;
    // A font manager may answer a request with a substitute. Only families that come back under
    // their own name are kept, so that eleven entries really are eleven families to the tally.
    for (const std::string& family : platform::FontManager::availableFontFamilies())
        if (platform::Font::withFamily(family, 12) &&
            platform::Font::withFamily(family, 12)->familyName() == family)
            families.push_back(family);
    if (families.size() < 11)
        GTEST_SKIP() << "fewer than eleven font families are installed";
    std::vector<Ref<const AttributedString>> texts;
    for (std::size_t i = 0; i < 10; ++i)
        texts.push_back(text("a", families[i].c_str()));
    // The eleventh family is used most, but first seen when the table is full.
    for (int i = 0; i < 3; ++i)
        texts.push_back(text("b", families[10].c_str()));
    // Family 4 now has two texts, the other nine counted families one each. The eleventh has three
    // and would win if it were counted, and without this line the tie would go to family 0.
    texts.push_back(text("c", families[4].c_str()));
    const std::optional<TextAttributes> found = dominantFontAttributes(texts);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->font()->familyName(), families[4]);
}

} // namespace
