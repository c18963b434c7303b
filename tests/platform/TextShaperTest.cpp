#include "platform/TextShaper.h"

#include "platform/Font.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pango/pango.h>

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

} // namespace
