/*
 * Reads the installed DejaVu Sans program as bytes, has openTypeFromFontProgram build a new face
 * from them, registers that face as an application font and compares it with the original through
 * the Font interface. Comparisons of metrics use both fonts at size 1000, where a unit of the
 * rebuilt grid is one unit of length. The tests that compare faces skip when DejaVu Sans is not
 * installed, while the one for damaged input runs either way.
 */
#include "platform/OpenTypeFontBuilder.h"

#include "platform/Font.h"
#include "platform/FontFace.h"
#include "platform/TextShaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using platform::Font;
using platform::FontFace;
using platform::Ref;

namespace {

// Returns the bytes of the file behind the font's face. A file that cannot be opened gives an
// empty vector, because the stream iterator then equals the end iterator at once.
std::vector<std::uint8_t> installedProgram(const Font& font) {
    std::ifstream file(font.face().file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The rebuilt face at the size of the design grid, so that its metrics are in its own units.
Ref<const Font> rebuilt(const std::vector<std::uint8_t>& program, const platform::FontProgramStyle& style,
                        const platform::FontProgramCharacters& characters) {
    std::string error;
    const std::vector<std::uint8_t> face =
        platform::openTypeFromFontProgram(program, style, characters, &error);
    // ASSERT_FALSE would need a void function, so the failure is only recorded here, and the null
    // returned below lets the caller stop at its own ASSERT_TRUE.
    EXPECT_FALSE(face.empty()) << error;
    return face.empty() ? nullptr : Font::withFace(FontFace::addApplicationFont(face, &error), 1000);
}

} // namespace

TEST(OpenTypeFontBuilder, RebuiltFacesKeepOutlinesAdvancesAndNames) {
    const Ref<const Font> original = Font::withName("DejaVuSans", 1000);
    if (!original)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    platform::FontProgramStyle style;
    style.name = "Rebuilt Sans";
    style.bold = true;
    const Ref<const Font> face = rebuilt(installedProgram(*original), style, {});
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->face().isApplicationFont());
    EXPECT_EQ(face->familyName(), "Rebuilt Sans");
    EXPECT_EQ(face->fontName(), "RebuiltSans") << "a PostScript name has no spaces";
    EXPECT_TRUE(face->traits() & platform::kBoldFontMask);
    // Looks the face up through the general name search, which shows that it was registered and
    // not merely wrapped by the font made above.
    ASSERT_TRUE(Font::withName("RebuiltSans", 12));
    EXPECT_TRUE(Font::withName("RebuiltSans", 12)->face().isApplicationFont());
    // Whole units of a 1000-unit grid from the program's 2048: each value within a unit.
    for (const char32_t c : {U'A', U'g', U'%', U'\u00E9'}) {
        // Each font is asked for its own glyph number, since rebuilding need not keep the
        // numbering.
        const platform::Glyph was = original->glyphForCharacter(c), is = face->glyphForCharacter(c);
        // Glyph 0 stands for a missing character and has metrics of its own, so it is ruled out
        // before anything is measured.
        ASSERT_NE(is, 0u) << std::uint32_t(c);
        // An advance of 1401 units in 2048 comes to 684.08 at size 1000, which a whole unit of 684
        // misses by 0.08.
        EXPECT_NEAR(face->advancementForGlyph(is).width, original->advancementForGlyph(was).width, 1.0);
        const platform::Rect a = original->boundingRectForGlyph(was), b = face->boundingRectForGlyph(is);
        EXPECT_NEAR(b.origin.x, a.origin.x, 1.0);
        EXPECT_NEAR(b.origin.y, a.origin.y, 1.0);
        EXPECT_NEAR(b.size.width, a.size.width, 1.0);
        EXPECT_NEAR(b.size.height, a.size.height, 1.0);
    }
    // The text system finds the face by its family: shaped text stays in it, with no fallback face.
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, face->withSize(12));
    const platform::AttributedString text(u"Ag%", attributes);
    const platform::ShapedParagraph shaped = platform::TextShaper::shapeParagraph(text, {0, text.length()});
    ASSERT_EQ(shaped.clusters.size(), 3u);
    for (const platform::ShapedCluster& cluster : shaped.clusters) {
        ASSERT_TRUE(cluster.font);
        // Compares addresses: the cluster must use this very face object, not another one with the
        // same name.
        EXPECT_EQ(&cluster.font->face(), &face->face());
        ASSERT_FALSE(shaped.glyphsOf(cluster).empty());
        EXPECT_NE(shaped.glyphsOf(cluster)[0].glyph, 0u);
    }
    // The same bytes give the same face.
    EXPECT_EQ(&rebuilt(installedProgram(*original), style, {})->face(), &face->face());
}

TEST(OpenTypeFontBuilder, TheDocumentsCharactersReachGlyphsTheProgramLeavesUnmapped) {
    const Ref<const Font> original = Font::withName("DejaVuSans", 1000);
    if (!original)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const platform::Glyph a = original->glyphForCharacter('A');
    platform::FontProgramStyle style;
    style.name = "Rebuilt Codes";
    // Glyph numbers as codes, as identity-coded composite fonts give them; a character the program maps
    // already keeps its own glyph.
    const Ref<const Font> face =
        rebuilt(installedProgram(*original), style, {{{U'\uE000', a}, {U'B', a}}, true});
    ASSERT_TRUE(face);
    EXPECT_NE(face->glyphForCharacter(U'\uE000'), 0u);
    // Both widths come from the rebuilt face, so they can be compared exactly, with no allowance
    // for rounding.
    EXPECT_EQ(face->boundingRectForGlyph(face->glyphForCharacter(U'\uE000')).size.width,
              face->boundingRectForGlyph(face->glyphForCharacter('A')).size.width);
    // The style asked for B to show the glyph of A as well; the program's own mapping of B has to
    // win.
    EXPECT_NE(face->glyphForCharacter('B'), face->glyphForCharacter('A'));
    // The result is indexed by glyph number, hence the check of its size before the entry for A is
    // read.
    const std::vector<char32_t> characters = platform::charactersOfGlyphs(installedProgram(*original));
    ASSERT_GT(characters.size(), a);
    EXPECT_EQ(characters[a], U'A');
}

TEST(OpenTypeFontBuilder, DamagedProgramsAreRefusedWithAReason) {
    const Ref<const Font> original = Font::withName("DejaVuSans", 12);
    // Without DejaVu Sans this stays empty, and the cut case below becomes a second empty program
    // instead of skipping the test.
    const std::vector<std::uint8_t> whole =
        original ? installedProgram(*original) : std::vector<std::uint8_t>();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> program;
    };
    // The minimum keeps the cut within the bytes there are. The last program is 67,108,865 bytes
    // long, one more than 64 MiB.
    const Case cases[] = {
        {"empty", {}},
        {"no font", std::vector<std::uint8_t>(5000, 'x')},
        {"cut in its table directory",
         std::vector<std::uint8_t>(whole.begin(), whole.begin() + std::min<std::size_t>(whole.size(), 200))},
        {"larger than any embedded font", std::vector<std::uint8_t>((std::size_t(64) << 20) + 1, 0)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(platform::openTypeFromFontProgram(c.program, {"Damaged"}, {}, &error).empty()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(platform::charactersOfGlyphs(c.program).empty()) << c.name;
    }
}
