/*
 * Checks font lookup, metrics, equality and the text shaping that builds on fonts, using DejaVu
 * faces whose design units are known. Metric expectations are worked out as size × units / 2048
 * and compared with the font's answers. The last two tests go through TextShaper with attributed
 * strings: one with sizes beyond the shaper's integer range, one with repeated paragraphs whose
 * results may come from what it kept earlier.
 */
#include "platform/Font.h"
#include "platform/TextAttributes.h"
#include "platform/TextShaper.h"

#include <glib.h>
#include <gtest/gtest.h>

using namespace platform;

TEST(Font, LooksUpByNameAndFamily) {
    struct Case {
        const char* name;
        Ref<const Font> font;
        const char* fontName;
        const char* faceName;
        double size;
    };
    const Case cases[] = {
        {"PostScript name", Font::withName("DejaVuSans-Bold", 14), "DejaVuSans-Bold", "Bold", 14},
        {"full name", Font::withName("DejaVu Sans Bold Oblique", 9), "DejaVuSans-BoldOblique", "Bold Oblique",
         9},
        {"name in other case", Font::withName("dejavusans-bold", 10), "DejaVuSans-Bold", "Bold", 10},
        {"family gives the regular face", Font::withFamily("DejaVu Sans", 11), "DejaVuSans", "Book", 11},
        {"family and face", Font::withFamilyAndFace("DejaVu Sans", "Condensed Oblique", 8),
         "DejaVuSansCondensed-Oblique", "Condensed Oblique", 8},
        {"size 0 gives 12", Font::withName("DejaVuSans", 0), "DejaVuSans", "Book", 12},
        {"negative size gives 12", Font::withFamily("DejaVu Sans", -3), "DejaVuSans", "Book", 12},
        {"default font", Font::defaultFont(), "DejaVuSans", "Book", 12},
    };
    for (const Case& c : cases) {
        // The lookups ran while the table was being built, so a failed one first shows up here, as
        // a null Ref, before anything dereferences it.
        ASSERT_TRUE(c.font) << c.name;
        EXPECT_EQ(c.font->fontName(), c.fontName) << c.name;
        // Holds for the condensed row too: condensed faces belong to the same family and differ by
        // face name.
        EXPECT_EQ(c.font->familyName(), "DejaVu Sans") << c.name;
        EXPECT_EQ(c.font->faceName(), c.faceName) << c.name;
        EXPECT_EQ(c.font->pointSize(), c.size) << c.name;
    }
    EXPECT_FALSE(Font::withName("No Such Font Anywhere", 12));
    EXPECT_FALSE(Font::withName("", 12));
    EXPECT_FALSE(Font::withFamily("No Such Family", 12));
    // A known family with an unknown face gives null, not the family's regular face.
    EXPECT_FALSE(Font::withFamilyAndFace("DejaVu Sans", "Ultra Wide", 12));
    EXPECT_EQ(Font::withFamily("DejaVu Sans", 12)->displayName(), "DejaVu Sans");
}

TEST(Font, MetricsAreSane) {
    const Ref<const Font> font = Font::withFamily("DejaVu Sans", 20);
    ASSERT_TRUE(font);
    // DejaVu Sans: 2048 units per em, ascender 1901, descender -483, cap height 1493, x-height 1120.
    EXPECT_NEAR(font->ascender(), 20 * 1901.0 / 2048, 1e-9);
    // Descenders are negative, below the baseline: 20 × 483 / 2048 is about 4.72, so -4.72 is
    // expected.
    EXPECT_NEAR(font->descender(), -20 * 483.0 / 2048, 1e-9);
    // 2384 is 1901 + 483, so the line height is ascender minus descender with no extra gap: about
    // 23.28 at 20 points.
    EXPECT_NEAR(font->defaultLineHeight(), 20 * 2384.0 / 2048, 1e-9);
    EXPECT_NEAR(font->capHeight(), 20 * 1493.0 / 2048, 0.2);
    EXPECT_NEAR(font->xHeight(), 20 * 1120.0 / 2048, 0.2);
    EXPECT_EQ(font->italicAngle(), 0);
    EXPECT_LT(font->underlinePosition(), 0);
    EXPECT_GT(font->underlineThickness(), 0);
    // Sub- and superscript offsets from the face's OS/2 table: 286 and 983 units.
    EXPECT_NEAR(font->subscriptOffset(), 20 * 286.0 / 2048, 1e-9);
    EXPECT_NEAR(font->superscriptOffset(), 20 * 983.0 / 2048, 1e-9);
    // The angle is negative for a face that leans to the right.
    EXPECT_LT(Font::withName("DejaVuSans-Oblique", 20)->italicAngle(), -5);

    const Glyph m = font->glyphForCharacter('M');
    const Glyph i = font->glyphForCharacter('i');
    ASSERT_NE(m, 0u);
    EXPECT_GT(font->advancementForGlyph(m).width, font->advancementForGlyph(i).width);
    // Advances scale with the size and are not hinted.
    EXPECT_NEAR(font->withSize(40)->advancementForGlyph(m).width, 2 * font->advancementForGlyph(m).width,
                1e-9);
    const Rect h = font->boundingRectForGlyph(font->glyphForCharacter('H'));
    EXPECT_NEAR(maxY(h), font->capHeight(), 0.05);
    EXPECT_NEAR(minY(h), 0, 0.05);
    EXPECT_EQ(font->glyphForCharacter(0x10FFFD), 0u); // a private-use point no face covers
    // Glyph 0 is what a character without a glyph maps to, and it must take up no width.
    EXPECT_EQ(font->advancementForGlyph(0).width, 0);
    // An index past the face's glyphs gives an empty rectangle and no failure.
    EXPECT_EQ(font->boundingRectForGlyph(0xFFFFFF), Rect{});

    const Ref<const Font> mono = Font::withFamily("DejaVu Sans Mono", 10);
    ASSERT_TRUE(mono);
    EXPECT_TRUE(mono->isFixedPitch());
    EXPECT_EQ(mono->advancementForGlyph(mono->glyphForCharacter('i')),
              mono->advancementForGlyph(mono->glyphForCharacter('W')));
}

TEST(Font, EqualityIsFaceAndSize) {
    const Ref<const Font> a = Font::withName("DejaVuSans", 12);
    EXPECT_TRUE(a->isEqual(*Font::withFamily("DejaVu Sans", 12)));
    // Half a point is enough to make two fonts unequal; sizes are not rounded before comparing.
    EXPECT_FALSE(a->isEqual(*a->withSize(12.5)));
    EXPECT_FALSE(a->isEqual(*Font::withName("DejaVuSans-Bold", 12)));
}

// A size past what the shaper's ints hold (a damaged file's text) is shaped at the largest they hold: the
// shaper is never handed a size that overflows, which it reports as misuse and then ignores.
TEST(Font, TextFarTooLargeShapesAtTheLargestSize) {
    int misuses = 0;
    // The callback captures nothing so that it can serve as a C function pointer; the counter
    // reaches it through the user data argument. It points at a local, so the handler has to be
    // removed before the test ends.
    const guint handler = g_log_set_handler(
        "Pango", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) { ++*static_cast<int*>(count); },
        &misuses);
    const auto widthAt = [](double size) {
        const AttributedString text(std::u16string(u"MM"), TextAttributes{{std::string(kFontAttributeName),
                                                                           Font::defaultFont(size)}});
        double width = 0;
        const ShapedParagraph shaped = TextShaper::shapeParagraph(text, makeRange(0, 2));
        for (const ShapedCluster& cluster : shaped.clusters)
            for (const ShapedGlyph& glyph : shaped.glyphsOf(cluster))
                width += glyph.advance;
        return width;
    };
    const double large = widthAt(100000);
    // Two Ms are together wider than one em, so passing 100000 shows that this size is still
    // shaped in full.
    EXPECT_GT(large, 100000);
    // Each oversized text must come out wider than the one at 100000, which rules out falling back
    // to a small default size.
    for (const double size : {1.0e7, 1.0e9, 1.0e12})
        EXPECT_GT(widthAt(size), large) << size;
    g_log_remove_handler("Pango", handler);
    EXPECT_EQ(misuses, 0);
}

// The shaper keeps the paragraphs it shaped last: a repeated paragraph must come back where it stands now,
// and a paragraph of the same characters in other attributes must be shaped for those.
TEST(Font, RepeatedParagraphsShapeForWhereTheyStandAndWhatTheyHold) {
    const auto attributes = [](double size, double kern) {
        TextAttributes made{{std::string(kFontAttributeName), Font::defaultFont(size)}};
        // Without kerning the attribute is left out altogether, so the plain text carries nothing
        // but its font.
        if (kern != 0)
            made.set(kKernAttributeName, kern);
        return made;
    };
    const auto shaped = [](const AttributedString& text, Range paragraph) {
        std::vector<std::pair<std::size_t, double>> clusters;
        for (const ShapedCluster& cluster : TextShaper::shapeParagraph(text, paragraph).clusters)
            clusters.emplace_back(cluster.location, cluster.width);
        return clusters;
    };
    // The newline is at index 4, so the second word starts at 5. Both words share characters and
    // attributes, which makes the second call a repeat of the first.
    const AttributedString twice(std::u16string(u"Wall\nWall"), attributes(12, 0));
    const auto first = shaped(twice, makeRange(0, 4));
    const auto second = shaped(twice, makeRange(5, 4));
    // One cluster per letter. The two size checks also guard the indexing in the loop below.
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t c = 0; c < first.size(); ++c) {
        // Locations count from the start of the whole string, not of the paragraph: the cluster at
        // 3 in the first word has its twin at 8.
        EXPECT_EQ(second[c].first, first[c].first + 5) << c;
        EXPECT_EQ(second[c].second, first[c].second) << c;
    }
    struct Case {
        const char* name;
        double size;
        double kern;
    };
    // Each row changes one attribute from the 12 point, unkerned text above, so a result reused on
    // matching characters alone would fail.
    const Case cases[] = {{"larger font", 24, 0}, {"kerned", 12, 3}};
    for (const Case& row : cases) {
        const auto other = shaped(AttributedString(std::u16string(u"Wall"), attributes(row.size, row.kern)),
                                  makeRange(0, 4));
        ASSERT_EQ(other.size(), first.size()) << row.name;
        // The last cluster is compared, so the kerning has to widen the final letter too, not just
        // the gaps between letters.
        EXPECT_GT(other.back().second, first.back().second) << row.name;
    }
}
