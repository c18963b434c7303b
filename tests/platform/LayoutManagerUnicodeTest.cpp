/*
 * Lays out short Unicode strings and checks where glyphs, carets, line breaks, selection rects and
 * drawn ink end up. Most tests walk a table of cases, build a Laid for the string, and compare its
 * layout either with a second layout of simpler text or with positions worked out from the line
 * fragments. The drawing tests go one step further: they render into a TestCanvas and sample
 * pixels at places computed from the same layout. Character indexes count UTF-16 units, so an
 * emoji outside the basic plane takes two.
 */
#include "platform/LayoutManager.h"

#include "platform/Color.h"
#include "platform/MutableAttributedString.h"
#include "platform/RecordingGraphicsContext.h"

#include "DrawingTestSupport.h"
#include "TextTestSupport.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

using namespace platform;
using namespace std::string_literals;

namespace {

// "shalom olam": two Hebrew words, nine characters.
const char* const kHebrew = "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD";

// Ties a layout manager to one container, with the text attached before the container. Tests that
// must change the container first cannot use it, since the constructor has already attached the
// box.
struct Laid {
    LayoutManager layout;
    // Kept beside the layout because hit testing and selection queries take the container as an
    // argument.
    Ref<TextContainer> box;

    explicit Laid(const Ref<AttributedString>& text, Size size = {300, 300})
        : box(make<TextContainer>(size)) {
        layout.setAttributedString(text);
        layout.addTextContainer(box);
    }
    // Goes from character to glyph index and then to the placed glyph, so callers can work in text
    // order even where glyphs are shown right to left.
    const PlacedGlyph& glyphOf(std::size_t characterIndex) {
        return layout.glyphAtIndex(layout.glyphIndexForCharacterAtIndex(characterIndex));
    }
    // The glyph's box across its line, in container coordinates.
    std::pair<double, double> span(std::size_t characterIndex) {
        // A glyph's x counts from the left of its line fragment, so the fragment's own left edge
        // is added: a fragment at 5 with a glyph at 20 and an advance of 10 gives {25, 35}. The
        // character must have been laid out, because an unplaced glyph has kNotFound as its line
        // index.
        const PlacedGlyph& glyph = glyphOf(characterIndex);
        const double left = minX(layout.lineFragments()[glyph.lineFragmentIndex].rect) + glyph.location.x;
        return {left, left + glyph.advance};
    }
};

// The drawn glyphs (those with a glyph) as (glyph, x, line) in glyph order.
std::vector<std::tuple<Glyph, double, std::size_t>> visibleGlyphs(LayoutManager& layout) {
    // Character and glyph indexes are left out of the tuples on purpose of comparison: two texts
    // of different length can then match when their visible glyphs stand in the same places. The x
    // values are compared exactly, with no tolerance.
    std::vector<std::tuple<Glyph, double, std::size_t>> out;
    for (std::size_t g = 0; g < layout.numberOfGlyphs(); ++g) {
        const PlacedGlyph& glyph = layout.glyphAtIndex(g);
        if (glyph.glyph != 0)
            out.emplace_back(glyph.glyph, glyph.location.x, glyph.lineFragmentIndex);
    }
    return out;
}

} // namespace

TEST(LayoutManager, NulCharactersLayOutAsInvisibleControls) {
    struct Case {
        const char* name;
        std::string text;
        std::string without; // the same text with its NUL characters taken out
    };
    // The s suffix matters here: it takes the literal's full length, so "abc\0"s holds four
    // characters, where a plain C string would end at the first NUL.
    const Case cases[] = {
        {"at the end", "abc\0"s, "abc"},
        {"at the start", "\0abc"s, "abc"},
        {"inside a word", "a\0b"s, "ab"},
        {"alone", "\0"s, ""},
        {"several, around a paragraph break", "\0\0x\n\0y\0"s, "x\ny"},
        {"in right-to-left text", "\u05D0\0\u05D1"s, "\u05D0\u05D1"},
    };
    for (const Case& c : cases) {
        Laid with(makeText(c.text));
        Laid without(makeText(c.without));
        const std::u16string& s = with.layout.attributedString()->string();
        // Proves that the NULs survived the conversion to UTF-16; had they been dropped, the
        // comparison at the end would pass without testing anything. A NUL is one unit in both
        // encodings, so the counts can be compared directly.
        ASSERT_EQ(std::count(s.begin(), s.end(), u'\0'), std::count(c.text.begin(), c.text.end(), '\0'))
            << c.name;
        // The first unlaid index equals the length only when the whole string was laid out, a
        // trailing NUL included.
        EXPECT_EQ(with.layout.firstUnlaidCharacterIndex(), s.size()) << c.name;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const PlacedGlyph& glyph = with.glyphOf(i);
            EXPECT_EQ(glyph.characterIndex, i) << c.name << " index " << i;
            EXPECT_NE(glyph.lineFragmentIndex, kNotFound) << c.name << " index " << i;
            // Glyph 0 keeps a NUL out of visibleGlyphs, and the zero advance keeps it from pushing
            // its neighbours along.
            if (s[i] == 0) {
                EXPECT_EQ(glyph.glyph, 0u) << c.name << " index " << i;
                EXPECT_EQ(glyph.advance, 0) << c.name << " index " << i;
            }
        }
        // The bound is inclusive because a caret can also stand after the last character. For the
        // lone NUL this asks for carets at 0 and 1, and both need a height to be visible.
        for (std::size_t i = 0; i <= s.size(); ++i)
            EXPECT_GT(height(with.layout.insertionPointRectForCharacterIndex(i)), 0)
                << c.name << " index " << i;
        // The other characters stand where they stand without the NULs.
        EXPECT_EQ(visibleGlyphs(with.layout), visibleGlyphs(without.layout)) << c.name;
    }
}

// A surrogate without its pair (text cut inside a pair, or a damaged file's) shapes as the replacement
// character, and every unit after it keeps its own glyph.
TEST(LayoutManager, LoneSurrogatesLayOutAsReplacementCharacters) {
    // Takes UTF-16 units directly, since a lone surrogate has no valid UTF-8 form.
    const auto attributed = [](std::u16string units) {
        return make<AttributedString>(std::move(units),
                                      TextAttributes{{std::string(kFontAttributeName), testFont()}});
    };
    struct Case {
        const char* name;
        std::u16string text;
    };
    const Case cases[] = {
        {"a high one inside a word", {u'a', u'b', char16_t(0xD83D), u'c', u'd'}},
        {"a low one at the start", {char16_t(0xDE00), u'x', u'y', u'z'}},
        {"two high ones in a row, then a pair",
         {u'q', char16_t(0xD83D), char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00), u'r'}},
    };
    for (const Case& c : cases) {
        // Builds the expected text by swapping one unit for one unit, so indexes stay the same. In
        // the last case the units at 1 and 2 are each followed by another high surrogate and
        // become U+FFFD, while 3 and 4 form a pair and stay.
        std::u16string replaced = c.text;
        for (std::size_t i = 0; i < replaced.size(); ++i) {
            // The length check makes a high surrogate in the last position count as unpaired.
            const bool pair = replaced[i] >= 0xD800 && replaced[i] <= 0xDBFF && i + 1 < replaced.size() &&
                              replaced[i + 1] >= 0xDC00 && replaced[i + 1] <= 0xDFFF;
            if (pair)
                ++i;
            else if (replaced[i] >= 0xD800 && replaced[i] <= 0xDFFF)
                replaced[i] = 0xFFFD;
        }
        Laid with(attributed(c.text));
        Laid shown(attributed(replaced));
        EXPECT_EQ(with.layout.firstUnlaidCharacterIndex(), c.text.size()) << c.name;
        for (std::size_t i = 0; i < c.text.size(); ++i)
            EXPECT_NE(with.glyphOf(i).lineFragmentIndex, kNotFound) << c.name << " index " << i;
        EXPECT_EQ(visibleGlyphs(with.layout), visibleGlyphs(shown.layout)) << c.name;
    }
}

TEST(LayoutManager, CaretsStopOnlyAtGraphemeBoundaries) {
    struct Case {
        const char* name;
        std::string text;
        // Offsets in UTF-16 units, including the end of the text.
        std::set<std::size_t> stops;
    };
    // In the family case A is unit 0, the three people and two joiners take 2+1+2+1+2 = 8 units
    // from 1 to 8, and B is unit 9. That leaves stops at 0, 1, 9 and the end, 10. In the accent
    // case 1 is absent because it lies between the e and its accent.
    const Case cases[] = {
        {"combining accent", "e\u0301tude", {0, 2, 3, 4, 5, 6}},
        {"family joined by zero-width joiners",
         "A\U0001F468\u200D\U0001F469\u200D\U0001F467B",
         {0, 1, 9, 10}},
        {"flags of regional indicator pairs", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", {0, 4, 8}},
        {"a ligature keeps a stop per letter", "office", {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        Laid laid(makeText(c.text));
        // Only the first line is swept, so a case's text has to fit on one line.
        const Rect line = laid.layout.lineFragments().at(0).rect;
        // Sweeps a point across the line in quarter steps, from just outside one edge to just
        // outside the other, and gathers the distinct offsets. Comparing whole sets catches both a
        // caret inside a grapheme and a boundary that no point reaches.
        std::set<std::size_t> hits;
        for (double x = minX(line) - 5; x < maxX(line) + 5; x += 0.25)
            hits.insert(laid.layout.characterIndexForInsertionAtPoint({x, midY(line)}, *laid.box));
        EXPECT_EQ(hits, c.stops) << c.name;
    }
}

TEST(LayoutManager, NarrowLinesKeepGraphemesWhole) {
    struct Case {
        const char* name;
        std::string text;
        std::set<std::size_t> boundaries; // between graphemes
    };
    // A family of three is 8 units and one of two is 5, so the last case may break at 8 and 13.
    // The end of the text is not listed because no line starts there.
    const Case cases[] = {
        {"combining accents", "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", {0, 2, 4, 6, 8, 10}},
        {"flags", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EE\U0001F1F9", {0, 4, 8}},
        {"families", "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F468\u200D\U0001F466x", {0, 8, 13}},
    };
    for (const Case& c : cases) {
        // Lines narrower than any grapheme take one each; lines for about one and a half take one too.
        for (const double width : {1.0, 36.0}) {
            // Built by hand rather than through Laid, because the padding has to be set before the
            // container is attached.
            const Ref<TextContainer> box = make<TextContainer>(Size{width, 1000});
            box->setLineFragmentPadding(0);
            LayoutManager layout;
            layout.setAttributedString(makeText(c.text));
            layout.addTextContainer(box);
            // A grapheme wider than the line must still be placed, or layout would stop short of
            // the end.
            EXPECT_EQ(layout.firstUnlaidCharacterIndex(), layout.attributedString()->length())
                << c.name << " width " << width;
            // Makes sure the text really wrapped; a single line starting at 0 would satisfy the
            // boundary check below by itself.
            EXPECT_GE(layout.lineFragments().size(), 2u) << c.name << " width " << width;
            for (const LineFragment& line : layout.lineFragments())
                EXPECT_TRUE(c.boundaries.count(line.characterRange.location))
                    << c.name << " width " << width << " line at " << line.characterRange.location;
        }
    }
}

TEST(LayoutManager, SelectionRectsFollowTheVisualRuns) {
    struct Case {
        const char* name;
        std::string text;
        Range range;
        std::size_t rects;
    };
    // Ranges are location and length in text order. In "from English into Hebrew", makeRange(2, 4)
    // takes c, the space and the first two Hebrew letters. Those letters show at the right end of
    // their word, so the other two stand between them and the space, and two rects are needed.
    const Case cases[] = {
        {"a whole Hebrew line", kHebrew, makeRange(0, 9), 1},
        {"the first Hebrew word shows at the right", kHebrew, makeRange(0, 4), 1},
        {"across the Hebrew words", kHebrew, makeRange(2, 5), 1},
        {"English before Hebrew", "abc \u05E9\u05DC\u05D5\u05DD def", makeRange(0, 4), 1},
        {"from English into Hebrew", "abc \u05E9\u05DC\u05D5\u05DD def", makeRange(2, 4), 2},
        {"Hebrew into English", "abc \u05E9\u05DC\u05D5\u05DD def", makeRange(6, 5), 2},
        {"everything", "abc \u05E9\u05DC\u05D5\u05DD def", makeRange(0, 12), 1},
        {"English inside Hebrew", "\u05D0\u05D1 abc \u05D2\u05D3", makeRange(1, 4), 2},
    };
    for (const Case& c : cases) {
        Laid laid(makeText(c.text));
        const std::vector<Rect> rects = laid.layout.rectArrayForCharacterRange(c.range, *laid.box);
        ASSERT_EQ(rects.size(), c.rects) << c.name;
        // The rects cover exactly the glyphs of the range's characters.
        auto covered = [&](double x) {
            return std::any_of(rects.begin(), rects.end(),
                               [&](const Rect& r) { return x > minX(r) && x < maxX(r); });
        };
        // Tests the middle of each character in both directions: selected ones must be covered and
        // the rest must not. Midpoints stay clear of the edges where neighbouring rects and glyphs
        // meet.
        for (std::size_t i = 0; i < laid.layout.attributedString()->length(); ++i) {
            const auto [left, right] = laid.span(i);
            EXPECT_EQ(covered((left + right) / 2), locationInRange(i, c.range)) << c.name << " index " << i;
        }
        // Rects span the full line height rather than the height of the glyphs.
        const LineFragment& line = laid.layout.lineFragments()[0];
        for (const Rect& r : rects) {
            EXPECT_GT(width(r), 0) << c.name;
            EXPECT_EQ(minY(r), minY(line.rect)) << c.name;
            EXPECT_EQ(height(r), height(line.rect)) << c.name;
        }
    }
}

TEST(LayoutManager, TrailingSpacesTakeTheParagraphDirection) {
    // A wrapped line ends in a space between two words of the other direction: the space belongs to the
    // paragraph's direction, so the caret before it stands at the edge of the visible text.
    struct Case {
        const char* name;
        std::string text;
        std::size_t space;
    };
    // Both texts have the space at index 8, after two words and the space between them: 3+1+4 or
    // 4+1+3 units.
    const Case cases[] = {
        {"left to right", "abc \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", 8},
        {"right to left", "\u05E9\u05DC\u05D5\u05DD abc def", 8},
    };
    for (const Case& c : cases) {
        Laid laid(makeText(c.text), {75, 200});
        const LineFragment& line = laid.layout.lineFragments().at(0);
        // The narrow box must wrap right after the space, so the first line covers nine
        // characters. With other font widths the break could fall elsewhere and the checks below
        // would look at the wrong place.
        ASSERT_EQ(maxRange(line.characterRange), c.space + 1) << c.name;
        // In mixed text the first and last characters need not stand at the outer edges, so the
        // extent is gathered over all characters before the space. The huge starting values give
        // way to the first glyph.
        double left = 1e9, right = -1e9;
        for (std::size_t i = line.characterRange.location; i < c.space; ++i) {
            left = std::min(left, laid.span(i).first);
            right = std::max(right, laid.span(i).second);
        }
        // A line ends at the left when it runs right to left, and at the right otherwise.
        const double edge = line.rightToLeft ? left : right;
        const Rect caret = laid.layout.insertionPointRectForCharacterIndex(c.space);
        EXPECT_NEAR(minX(caret), edge, 1e-6) << c.name;
        // The space hangs beyond that edge, outside the visible text.
        const auto [spaceLeft, spaceRight] = laid.span(c.space);
        EXPECT_NEAR(line.rightToLeft ? spaceRight : spaceLeft, edge, 1e-6) << c.name;
    }
}

TEST(LayoutManager, DecorationsRunUnderRightToLeftText) {
    struct Case {
        const char* name;
        std::string_view attribute;
        bool below; // under the baseline, or through the letters
    };
    const Case cases[] = {
        {"underline", kUnderlineStyleAttributeName, true},
        {"strikethrough", kStrikethroughStyleAttributeName, false},
    };
    for (const Case& c : cases) {
        MutableAttributedString text(
            std::string_view(kHebrew),
            {{std::string(kFontAttributeName), testFont(24)},
             {std::string(kForegroundColorAttributeName), Color::calibratedRGB(0, 0, 0)}});
        text.addAttribute(c.attribute, kUnderlineStyleSingle, makeRange(0, text.length()));
        Laid laid(text.mutableCopy(), {300, 60});
        TestCanvas canvas(320, 80);
        laid.layout.drawGlyphsForGlyphRange(makeRange(0, laid.layout.numberOfGlyphs()), {0, 0},
                                            *canvas.context);
        canvas.keep(std::string("velonmar-text-rtl-") + c.name);
        const LineFragment& line = laid.layout.lineFragments()[0];
        // Across the space between the words the line is the only ink.
        const auto [spaceLeft, spaceRight] = laid.span(4);
        const int x = static_cast<int>((spaceLeft + spaceRight) / 2);
        const Ref<const Font> font = testFont(24);
        // Canvas y grows downward while font metrics are measured upward from the baseline, so
        // they are subtracted. An underline position below the baseline is negative and moves y
        // down.
        const double y =
            minY(line.rect) + line.baseline - (c.below ? font->underlinePosition() : font->xHeight() * 0.5);
        // A thin line may land on a neighbouring row after rounding, so one row either side is
        // accepted. Alpha above 128 means more than half covered.
        bool inked = false;
        for (int dy = -1; dy <= 1; ++dy)
            inked = inked || canvas.alpha(x, static_cast<int>(y) + dy) > 128;
        EXPECT_TRUE(inked) << c.name;
        // And it reaches both ends of the text: the first letter at the right, the last at the left.
        int row = static_cast<int>(y);
        // Finds the row that actually holds the line, so that both ends are sampled on it.
        for (int dy = -1; dy <= 1; ++dy)
            if (canvas.alpha(x, static_cast<int>(y) + dy) > 128)
                row = static_cast<int>(y) + dy;
        // The samples sit two pixels inside the text, away from edges that may be partly covered.
        EXPECT_GT(canvas.alpha(static_cast<int>(laid.span(0).second) - 2, row), 128) << c.name;
        EXPECT_GT(canvas.alpha(static_cast<int>(laid.span(8).first) + 2, row), 128) << c.name;
    }
}

TEST(LayoutManager, BackgroundFillsEachRunOnce) {
    MutableAttributedString text(std::string_view("Wall and door\nnext \u05D0\u05D1\u05D2"),
                                 {{std::string(kFontAttributeName), testFont(20)}});
    // The coloured ranges are "Wall and" at 0 to 7, "door" at 9 to 12 and the Hebrew at 19 to 21.
    // The space at 8 has no background and keeps the first two apart.
    text.addAttribute(kBackgroundColorAttributeName, Color::calibratedRGB(0, 1, 0), makeRange(0, 8));
    text.addAttribute(kBackgroundColorAttributeName, Color::calibratedRGB(1, 0, 0), makeRange(9, 4));
    text.addAttribute(kBackgroundColorAttributeName, Color::calibratedRGB(0, 0, 1), makeRange(19, 3));
    Laid laid(text.mutableCopy());
    const Range all = makeRange(0, laid.layout.numberOfGlyphs());

    // Three runs over two lines: three fills.
    const Ref<RecordingGraphicsContext> recording = RecordingGraphicsContext::context();
    laid.layout.drawBackgroundForGlyphRange(all, {0, 0}, *recording);
    // Searching backward from position 0 can match only at the start of an entry. Filling letter
    // by letter would log 8+4+3 = 15 fills instead of 3.
    EXPECT_EQ(std::count_if(recording->log().begin(), recording->log().end(),
                            [](const std::string& entry) { return entry.rfind("fill rect", 0) == 0; }),
              3);

    // No seams between the letters: every pixel inside the green run is fully green.
    TestCanvas canvas(320, 80);
    laid.layout.drawBackgroundForGlyphRange(all, {0, 0}, *canvas.context);
    canvas.keep("velonmar-text-background");
    const LineFragment& line = laid.layout.lineFragments()[0];
    const int y = static_cast<int>(midY(line.rect));
    // Rounding inward leaves out the edge pixels that the fill covers only in part.
    const int left = static_cast<int>(std::ceil(laid.span(0).first));
    const int right = static_cast<int>(laid.span(7).second);
    // Keeps the loop from passing on an empty or tiny stretch.
    ASSERT_GT(right - left, 50);
    for (int x = left; x < right; ++x) {
        // Two antialiased fills meeting inside a pixel would leave its alpha below 255.
        EXPECT_EQ(canvas.alpha(x, y), 255) << x;
        EXPECT_EQ(canvas.green(x, y), 255) << x;
    }
}

TEST(LayoutManager, CharactersNoFontHasShowAsBoxes) {
    struct Case {
        const char* name;
        const char* character;
        bool box;
    };
    const Case cases[] = {
        {"private use", "\uE000", true}, {"Bengali", "\u0995", true},         {"tab", "\t", false},
        {"control", "\x01", false},      {"line separator", "\u2028", false},
    };
    for (const Case& c : cases) {
        // The spaces on both sides put the character at index 1 and bring no ink of their own near
        // it.
        MutableAttributedString text(
            " "s + c.character + " ",
            {{std::string(kFontAttributeName), testFont(40)},
             {std::string(kForegroundColorAttributeName), Color::calibratedRGB(1, 0, 0)}});
        Laid laid(text.mutableCopy(), {300, 100});
        TestCanvas canvas(320, 120);
        laid.layout.drawGlyphsForGlyphRange(makeRange(0, laid.layout.numberOfGlyphs()), {0, 0},
                                            *canvas.context);
        canvas.keep(std::string("velonmar-text-missing-") + c.name);
        const PlacedGlyph& glyph = laid.glyphOf(1);
        EXPECT_EQ(glyph.missing, c.box) << c.name;
        const LineFragment& line = laid.layout.lineFragments()[glyph.lineFragmentIndex];
        const auto [left, right] = laid.span(1);
        const double baseline = minY(line.rect) + line.baseline;
        const double cap = testFont(40)->capHeight();
        // The inked columns across the middle of the cap height, and whether the box's middle is clear.
        const int row = static_cast<int>(baseline - cap / 2);
        // -1 stands for no ink found; first keeps the leftmost inked column and last moves on to
        // the rightmost.
        int first = -1, last = -1;
        for (int x = static_cast<int>(std::floor(left)); x <= static_cast<int>(std::ceil(right)); ++x)
            if (x >= 0 && x < canvas.wide && canvas.alpha(x, row) > 128) {
                first = first < 0 ? x : first;
                last = x;
            }
        // Controls and separators must leave the row blank, and the box measurements that follow
        // have no meaning for them.
        if (!c.box) {
            EXPECT_EQ(first, -1) << c.name;
            continue;
        }
        const double advance = right - left;
        ASSERT_GT(advance, 10) << c.name;
        ASSERT_GE(first, 0) << c.name;
        // The two sides of the box must lie well apart: with an advance of 20, more than 12
        // pixels.
        EXPECT_GT(last - first, 0.6 * advance) << c.name;
        EXPECT_GE(first, left - 1) << c.name;
        EXPECT_LE(last, right + 1) << c.name;
        // A clear middle shows that the box is an outline and not a filled block.
        EXPECT_EQ(canvas.alpha((first + last) / 2, row), 0) << c.name;
        // The box takes the text's foreground colour, which is red here.
        EXPECT_GT(canvas.red(first, row), 200) << c.name;
        // Its top edge lies at about the cap height, its bottom on the baseline.
        auto inkedAt = [&](double y) {
            // Looks in the box's middle column, where only the top and bottom edges can give ink,
            // and allows two rows of rounding either way.
            bool inked = false;
            for (int dy = -2; dy <= 2; ++dy)
                inked = inked || canvas.alpha((first + last) / 2, static_cast<int>(y) + dy) > 128;
            return inked;
        };
        EXPECT_TRUE(inkedAt(baseline - cap)) << c.name;
        EXPECT_TRUE(inkedAt(baseline)) << c.name;
    }
}
