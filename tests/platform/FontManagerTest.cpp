/*
 * Checks FontManager against the installed DejaVu faces: listing families and members, reading a
 * face's traits, and converting one font into another. Most tests run a table of cases, look the
 * source font up by name, and compare the resulting face name with the expected one. Two outcomes
 * of an unmet request are kept apart: a conversion hands back the font it was given, while a
 * direct lookup by family, traits and weight gives a null Ref. The face names and weights are
 * literal, so the tests depend on the DejaVu fonts being installed.
 */
#include "platform/FontManager.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace platform;

TEST(FontManager, ListsFamiliesAndMembers) {
    const auto families = FontManager::availableFontFamilies();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sans"), families.end());
    // The list was just shown to be sorted, so equal names would be neighbours and finding no
    // adjacent pair proves there are no duplicates.
    EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());

    const auto members = FontManager::availableMembersOfFontFamily("DejaVu Sans");
    // Gives an iterator that may be the end, so each name is asserted present below before its
    // result is dereferenced.
    auto member = [&](const char* name) {
        return std::find_if(members.begin(), members.end(),
                            [&](const FontMember& m) { return m.fontName == name; });
    };
    ASSERT_NE(member("DejaVuSans"), members.end());
    ASSERT_NE(member("DejaVuSans-Bold"), members.end());
    ASSERT_NE(member("DejaVuSans-ExtraLight"), members.end());
    EXPECT_EQ(member("DejaVuSans")->weight, 5);
    EXPECT_EQ(member("DejaVuSans-Bold")->weight, 9);
    EXPECT_EQ(member("DejaVuSans-Bold")->traits, kBoldFontMask);
    // Only the order is checked here: lighter than the regular face's 5, whatever the exact value.
    EXPECT_LT(member("DejaVuSans-ExtraLight")->weight, 5);
    EXPECT_TRUE(FontManager::availableMembersOfFontFamily("No Such Family").empty());
}

TEST(FontManager, TraitsOfFaces) {
    struct Case {
        const char* fontName;
        FontTraitMask traits;
    };
    const Case cases[] = {
        {"DejaVuSans", 0},
        {"DejaVuSans-Bold", kBoldFontMask},
        {"DejaVuSans-Oblique", kItalicFontMask},
        {"DejaVuSans-BoldOblique", kBoldFontMask | kItalicFontMask},
        {"DejaVuSansCondensed", kCondensedFontMask},
        {"DejaVuSansCondensed-BoldOblique", kCondensedFontMask | kBoldFontMask | kItalicFontMask},
        {"DejaVuSansMono", kFixedPitchFontMask},
        {"DejaVuSans-ExtraLight", 0},
    };
    for (const Case& c : cases) {
        const Ref<const Font> font = Font::withName(c.fontName, 12);
        ASSERT_TRUE(font) << c.fontName;
        // The whole mask is compared, so an extra bit fails as well as a missing one. The
        // ExtraLight row shows that a light weight sets no trait.
        EXPECT_EQ(FontManager::traitsOfFont(*font), c.traits) << c.fontName;
    }
}

TEST(FontManager, ConvertsTraitsWithinTheFamily) {
    const Ref<const Font> regular = Font::withName("DejaVuSans", 13);
    struct Case {
        const char* name;
        const char* from;
        FontTraitMask traits;
        bool have;
        const char* expected;
    };
    // Each row changes the named traits and keeps the others. Taking bold away from
    // DejaVuSans-BoldOblique leaves italic, hence DejaVuSans-Oblique. Where the family has no face
    // with the wanted trait, as with expanded or fixed pitch, the source face is expected back.
    const Case cases[] = {
        {"bold", "DejaVuSans", kBoldFontMask, true, "DejaVuSans-Bold"},
        {"italic keeps bold", "DejaVuSans-Bold", kItalicFontMask, true, "DejaVuSans-BoldOblique"},
        {"bold and italic", "DejaVuSans", kBoldFontMask | kItalicFontMask, true, "DejaVuSans-BoldOblique"},
        {"not bold keeps italic", "DejaVuSans-BoldOblique", kBoldFontMask, false, "DejaVuSans-Oblique"},
        {"unbold asks for not bold", "DejaVuSans-Bold", kUnboldFontMask, true, "DejaVuSans"},
        {"unitalic", "DejaVuSans-Oblique", kUnitalicFontMask, true, "DejaVuSans"},
        {"condensed keeps bold", "DejaVuSans-Bold", kCondensedFontMask, true, "DejaVuSansCondensed-Bold"},
        {"not condensed", "DejaVuSansCondensed-Oblique", kCondensedFontMask, false, "DejaVuSans-Oblique"},
        {"already bold", "DejaVuSans-Bold", kBoldFontMask, true, "DejaVuSans-Bold"},
        {"no expanded face stays", "DejaVuSans", kExpandedFontMask, true, "DejaVuSans"},
        {"charset bit never converts", "DejaVuSans", kNonStandardCharacterSetFontMask, true, "DejaVuSans"},
        {"no fixed pitch face in family", "DejaVuSans", kFixedPitchFontMask, true, "DejaVuSans"},
    };
    for (const Case& c : cases) {
        const Ref<const Font> from = Font::withName(c.from, 13);
        ASSERT_TRUE(from) << c.name;
        // The have flag picks the direction. The unbold and unitalic masks go through the "have"
        // call, so removing a trait can be asked for in either way.
        const Ref<const Font> to = c.have ? FontManager::convertFontToHaveTrait(from, c.traits)
                                          : FontManager::convertFontToNotHaveTrait(from, c.traits);
        ASSERT_TRUE(to) << c.name;
        EXPECT_EQ(to->fontName(), c.expected) << c.name;
        // 13 differs from the 12 that a lookup falls back to for a size of 0, so a conversion that
        // lost the size would show.
        EXPECT_EQ(to->pointSize(), 13) << c.name;
    }
    EXPECT_FALSE(FontManager::convertFontToHaveTrait(nullptr, kBoldFontMask));
}

TEST(FontManager, FamilyWeightSizeAndFaceConversions) {
    const Ref<const Font> boldOblique = Font::withName("DejaVuSans-BoldOblique", 10);
    // Traits carry over to the new family, not the face name: Bold Oblique here becomes BoldItalic
    // there.
    EXPECT_EQ(FontManager::convertFontToFamily(boldOblique, "DejaVu Serif")->fontName(),
              "DejaVuSerif-BoldItalic");
    EXPECT_EQ(FontManager::convertFontToFamily(boldOblique, "No Such Family"), boldOblique);
    EXPECT_EQ(FontManager::convertFontToSize(boldOblique, 30)->pointSize(), 30);
    // Naming a face overrides the current traits, so both bold and oblique are dropped.
    EXPECT_EQ(FontManager::convertFontToFace(boldOblique, "Book")->fontName(), "DejaVuSans");
    EXPECT_EQ(FontManager::convertFontToFace(boldOblique, "Nonexistent"), boldOblique);

    const Ref<const Font> regular = Font::withName("DejaVuSans", 10);
    EXPECT_EQ(FontManager::convertWeight(true, regular)->fontName(), "DejaVuSans-Bold");
    EXPECT_EQ(FontManager::convertWeight(false, regular)->fontName(), "DejaVuSans-ExtraLight");
    const Ref<const Font> bold = Font::withName("DejaVuSans-Bold", 10);
    // No heavier face is left to step to, so the bold font itself comes back.
    EXPECT_EQ(FontManager::convertWeight(true, bold), bold);

    struct Case {
        const char* name;
        FontTraitMask traits;
        int weight;
        const char* expected; // null: no such face
    };
    // Trait and weight can disagree. Bold with weight 5 still gives the bold face, and unbold with
    // weight 9 gives the regular one, though weight 9 without traits gives bold.
    const Case cases[] = {
        {"regular", 0, 5, "DejaVuSans"},
        {"bold trait", kBoldFontMask, 5, "DejaVuSans-Bold"},
        {"bold weight", 0, 9, "DejaVuSans-Bold"},
        {"light weight", 0, 2, "DejaVuSans-ExtraLight"},
        {"italic", kItalicFontMask, 5, "DejaVuSans-Oblique"},
        {"condensed bold", kCondensedFontMask | kBoldFontMask, 9, "DejaVuSansCondensed-Bold"},
        {"unbold with heavy weight", kUnboldFontMask, 9, "DejaVuSans"},
        {"no fixed pitch face", kFixedPitchFontMask, 5, nullptr},
    };
    for (const Case& c : cases) {
        const Ref<const Font> font = FontManager::fontWithFamily("DejaVu Sans", c.traits, c.weight, 12);
        // A row without an expected name ends here, since the checks below dereference the font.
        if (!c.expected) {
            EXPECT_FALSE(font) << c.name;
            continue;
        }
        ASSERT_TRUE(font) << c.name;
        EXPECT_EQ(font->fontName(), c.expected) << c.name;
    }
}
