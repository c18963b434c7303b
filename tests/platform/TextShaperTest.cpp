#include "platform/TextShaper.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pango/pango.h>
#include <pango/pangocairo.h>

using namespace platform;

namespace {

// Text of letters, digits and spaces alone is broken without Pango's scan: its clusters must carry the
// breaks, grapheme starts and white space Pango's rules give, at every place. Every text over a few such
// characters up to six long is checked, and some labels of drawings.
TEST(TextShaper, PlainLatinTextBreaksWherePangoBreaksIt) {
    std::vector<std::string> texts = {"Room 101", "  two  spaces  ", "A1 B2 C3", "Kitchen", "x", " "};
    const std::string alphabet = "aZ5 ";
    for (std::size_t length = 1; length <= 6; ++length) {
        std::size_t count = 1;
        for (std::size_t i = 0; i < length; ++i)
            count *= alphabet.size();
        for (std::size_t n = 0; n < count; ++n) {
            std::string text;
            for (std::size_t i = 0, v = n; i < length; ++i, v /= alphabet.size())
                text += alphabet[v % alphabet.size()];
            texts.push_back(text);
        }
    }
    const TextAttributes attributes{{std::string(kFontAttributeName), Font::defaultFont(12)}};
    for (const std::string& text : texts) {
        const AttributedString string(std::string_view(text), attributes);
        const ShapedParagraph shaped = TextShaper::shapeParagraph(string, makeRange(0, text.size()));
        std::vector<PangoLogAttr> pango(text.size() + 1);
        pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_from_string("en"),
                            pango.data(), static_cast<int>(pango.size()));
        ASSERT_EQ(shaped.clusters.size(), text.size()) << '"' << text << '"';
        for (const ShapedCluster& cluster : shaped.clusters) {
            const PangoLogAttr& expected = pango[cluster.location];
            const std::string where = '"' + text + "\" at " + std::to_string(cluster.location);
            EXPECT_EQ(cluster.breakBefore, bool(expected.is_line_break)) << where;
            EXPECT_EQ(cluster.charBreakBefore, bool(expected.is_char_break)) << where;
            EXPECT_EQ(cluster.graphemeStart, bool(expected.is_cursor_position)) << where;
            EXPECT_EQ(cluster.whitespace, bool(expected.is_white)) << where;
        }
        for (std::size_t u = 1; u < text.size(); ++u)
            EXPECT_EQ(shaped.caretStops[u], bool(pango[u].is_cursor_position))
                << '"' << text << "\" at " << u;
    }
}

// Glyphs as Pango itemizes and shapes a text of DejaVu Sans at size, in a context set up as the shaper's:
// 72 dpi, unhinted and unrounded.
std::vector<PangoGlyphInfo> pangoGlyphs(const std::string& text, double size, int weight) {
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), 72);
    PangoContext* context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_language(context, pango_language_from_string("en"));
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, "DejaVu Sans");
    pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_font_desc_new(description));
    pango_font_description_free(description);
    std::vector<PangoGlyphInfo> glyphs;
    GList* items = pango_itemize_with_base_dir(context, PANGO_DIRECTION_LTR, text.data(), 0,
                                               static_cast<int>(text.size()), attributes, nullptr);
    PangoGlyphString* shaped = pango_glyph_string_new();
    for (GList* node = items; node; node = node->next) {
        auto* item = static_cast<PangoItem*>(node->data);
        pango_shape_with_flags(text.data() + item->offset, item->length, text.data(),
                               static_cast<int>(text.size()), &item->analysis, shaped, PANGO_SHAPE_NONE);
        glyphs.insert(glyphs.end(), shaped->glyphs, shaped->glyphs + shaped->num_glyphs);
        pango_item_free(item);
    }
    pango_glyph_string_free(shaped);
    g_list_free(items);
    pango_attr_list_unref(attributes);
    g_object_unref(context);
    g_object_unref(fontMap);
    return glyphs;
}

// A text of plain Latin characters is shaped from the item the shaper keeps for its font rather than
// itemized afresh: its glyphs, advances and offsets are Pango's own for the text, whether it has letters
// (a Latin item) or digits and spaces only (a common one), starts with either, or comes in another size
// or weight of the font.
TEST(TextShaper, PlainLatinTextShapesAsPangoShapesIt) {
    std::vector<std::string> texts = {"Room 101",       "101", " 12 Room", "   ",
                                      "AV To Wa ff fi", "x",   "9 x",      "0123456789"};
    std::mt19937 random(11);
    const std::string alphabet = "ATVWYafiloy019 ";
    for (int n = 0; n < 300; ++n) {
        std::string text(1 + random() % 12, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    struct Face {
        double size;
        int weight;
        const char* name;
    };
    for (const Face font : {Face{12, 400, "DejaVuSans"}, Face{30.5, 700, "DejaVuSans-Bold"}}) {
        const TextAttributes attributes{
            {std::string(kFontAttributeName), Font::withName(font.name, font.size)}};
        for (const std::string& text : texts) {
            const AttributedString string(std::string_view(text), attributes);
            const ShapedParagraph shaped = TextShaper::shapeParagraph(string, makeRange(0, text.size()));
            const std::vector<PangoGlyphInfo> expected = pangoGlyphs(text, font.size, font.weight);
            ASSERT_EQ(shaped.glyphs.size(), expected.size()) << '"' << text << '"';
            for (std::size_t g = 0; g < expected.size(); ++g) {
                const std::string where = '"' + text + "\" glyph " + std::to_string(g);
                const PangoGlyph glyph = expected[g].glyph;
                const bool drawn = !(glyph & PANGO_GLYPH_UNKNOWN_FLAG) && glyph != PANGO_GLYPH_EMPTY;
                EXPECT_EQ(shaped.glyphs[g].glyph, drawn ? glyph : 0) << where;
                EXPECT_EQ(shaped.glyphs[g].advance, expected[g].geometry.width / double(PANGO_SCALE))
                    << where;
                EXPECT_EQ(shaped.glyphs[g].xOffset, expected[g].geometry.x_offset / double(PANGO_SCALE))
                    << where;
            }
        }
    }
}

// A colour is nothing shaping reads: a letter of another colour is kerned with the one before it and a
// joining script stays joined across it. Another size is shaped apart.
TEST(TextShaper, ARunOfAnotherColourIsShapedWithItsNeighboursAndOneOfAnotherSizeIsNot) {
    const Ref<const Font> font = Font::withName("DejaVuSans", 48);
    const TextAttributes plain{{std::string(kFontAttributeName), font}};
    const auto glyphsOf = [](const AttributedString& string) {
        std::vector<std::pair<Glyph, double>> glyphs;
        for (const ShapedGlyph& glyph :
             TextShaper::shapeParagraph(string, makeRange(0, string.length())).glyphs)
            glyphs.emplace_back(glyph.glyph, glyph.advance);
        return glyphs;
    };
    for (const char* text : {"Te", "AVA", "\xD8\xA7\xD9\x84\xD9\x88\xD9\x8A\xD8\xA8"}) {
        SCOPED_TRACE(text);
        const AttributedString uniform(text, plain);
        MutableAttributedString coloured(text, plain);
        coloured.addAttribute(kForegroundColorAttributeName, Color::deviceRGB(0, 0.5, 0), makeRange(1, 1));
        EXPECT_EQ(glyphsOf(coloured), glyphsOf(uniform));
    }
    MutableAttributedString larger("Te", plain);
    larger.addAttribute(kFontAttributeName, Font::withName("DejaVuSans", 60), makeRange(1, 1));
    EXPECT_EQ(glyphsOf(larger).front(), glyphsOf(AttributedString("T", plain)).front());
    EXPECT_NE(glyphsOf(AttributedString("Te", plain)).front(),
              glyphsOf(AttributedString("T", plain)).front());
}

} // namespace
