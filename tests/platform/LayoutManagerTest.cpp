/*
 * Builds small attributed strings and containers, lets LayoutManager place the text, and compares
 * lines, glyph positions, carets and drawn pixels with values worked out from font metrics and
 * container sizes. A typical test sets the text, adds containers and then queries; there is no
 * layout call in between, because the queries are expected to reflect the current text and
 * containers. Glyph locations are relative to their line's rect, and line rects are relative to
 * their container, so checks and drawing add these offsets up. The helpers at the top measure
 * lines and render pictures, and Canvas gives the drawing tests a pixel buffer to read back.
 */
#include "platform/LayoutManager.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/MutableAttributedString.h"
#include "platform/Shadow.h"
#include "platform/ShapeTextContainer.h"

#include "DrawingTestSupport.h"
#include "TextTestSupport.h"

#include <array>
#include <cmath>
#include <string>
#include <thread>

#include <cairo/cairo.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Long enough to wrap into more than two lines in the boxes used here, which expectGreedyLines
// insists on. Some tests count characters in it, such as "plans" at 6 to 10, so rewording it moves
// the attribute ranges in the picture test.
const char* const kParagraph =
    "Floor plans are drawn in real units, and every wall, door and window keeps its size when the drawing "
    "is scaled. Text labels flow inside rooms, around columns and from one box to the next.";

// A circle of the given centre and radius: each line gets the chord that both its top and its bottom
// edge allow, and a line too short for text moves down.
class CircleContainer : public TextContainer {
public:
    // The container's size is the square around the circle. The sweep below starts and ends by
    // that square, so the centre is meant to lie at (radius, radius), as in Point{110, 110} with
    // radius 110.
    CircleContainer(Point centre, double radius)
        : TextContainer({2 * radius, 2 * radius}), centre(centre), radius(radius) {}
    // The shape is not a plain rectangle, so each line has to ask lineFragmentRectForProposedRect
    // for its own width.
    bool isSimpleRectangularTextContainer() const override { return false; }
    // Half the circle's width at height y, by Pythagoras. For radius 110 and y = 10, dy is -100
    // and the result is sqrt(12100 - 10000), about 45.8. At or beyond the circle's edge it is 0,
    // which also keeps a negative number out of the square root.
    double halfChord(double y) const {
        const double dy = y - centre.y;
        return dy * dy >= radius * radius ? 0 : std::sqrt(radius * radius - dy * dy);
    }
    // Answers with the first place at or below the proposed one where the line fits, keeping the
    // proposed height. The proposed x and width are ignored, as are both directions, since a
    // circle offers just one piece per height.
    Rect lineFragmentRectForProposedRect(const Rect& proposed, LineSweepDirection, LineMovementDirection,
                                         Rect* remaining) const override {
        // The remainder is cleared because nothing is left beside the chord for a second fragment
        // on the same line.
        if (remaining)
            *remaining = {};
        // Moves down by a quarter of the line height at a time, so a line may start between the
        // whole-line positions. The condition on the bottom edge stops the search once the line
        // would stick out below the circle.
        for (double y = minY(proposed); y + height(proposed) <= 2 * radius; y += height(proposed) / 4) {
            // The narrower of the chords at the top and bottom edge decides. At y = 0 the top
            // chord is 0, so the first line cannot sit at the very top and the search goes on
            // downwards.
            const double half = std::min(halfChord(y), halfChord(y + height(proposed)));
            // Asks for more than twice the space that the padding on both sides takes. With a
            // padding of 5 the chord must be wider than 20 points, which leaves over 10 for text.
            if (half * 2 > 4 * lineFragmentPadding())
                return makeRect(centre.x - half, y, 2 * half, height(proposed));
        }
        // An empty rect says that there is no room left for this line, so the text stops here or
        // goes on in the next container.
        return {};
    }

private:
    Point centre;
    double radius;
};

// Draws the containers' outlines, the line fragments and the glyphs into a PNG to look at.
void renderPicture(LayoutManager& layout, const std::vector<Rect>& placements, const char* file,
                   const std::vector<std::pair<Point, double>>& circles = {}) {
    // The picture reaches 10 points past the rightmost and lowest container edge. For one box at
    // (10, 10) of 200 by 400 that makes 220 by 420 points, or 440 by 840 pixels at the scale of 2.
    double w = 0, h = 0;
    for (const Rect& r : placements)
        w = std::max(w, maxX(r) + 10), h = std::max(h, maxY(r) + 10);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w * 2), static_cast<int>(h * 2));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 0.5);
    for (const auto& [centre, radius] : circles) {
        cairo_set_source_rgb(cr, 0.2, 0.5, 0.9);
        cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    for (std::size_t c = 0; c < placements.size(); ++c) {
        cairo_set_source_rgb(cr, 0.2, 0.5, 0.9);
        cairo_rectangle(cr, minX(placements[c]), minY(placements[c]), width(placements[c]),
                        height(placements[c]));
        cairo_stroke(cr);
    }
    // Line rects count from their container's origin, so the placement of the line's own container
    // is added. The filled box is the part the text uses, the stroked one the whole fragment the
    // container granted.
    for (const LineFragment& line : layout.lineFragments()) {
        const Point o = placements[line.containerIndex].origin;
        cairo_set_source_rgba(cr, 0.9, 0.6, 0.1, 0.25);
        cairo_rectangle(cr, o.x + minX(line.usedRect), o.y + minY(line.usedRect), width(line.usedRect),
                        height(line.usedRect));
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.9, 0.3, 0.1, 0.8);
        cairo_rectangle(cr, o.x + minX(line.rect), o.y + minY(line.rect), width(line.rect),
                        height(line.rect));
        cairo_stroke(cr);
    }
    // Glyph numbers have meaning only within one font, so the face selected here has to be the one
    // the layout took them from. Only the size is read from each glyph.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (std::size_t g = 0; g < layout.numberOfGlyphs(); ++g) {
        const PlacedGlyph& glyph = layout.glyphAtIndex(g);
        // Glyph 0 has nothing to show, and a glyph without a line has no position; its kNotFound
        // index must not reach the lineFragments lookup below.
        if (glyph.glyph == 0 || glyph.lineFragmentIndex == kNotFound)
            continue;
        const LineFragment& line = layout.lineFragments()[glyph.lineFragmentIndex];
        const Point o = placements[line.containerIndex].origin;
        cairo_set_font_size(cr, glyph.font->pointSize());
        // Three offsets add up to the place on the page: container origin, line rect and the
        // glyph's location in the line. With a container at 10, a line at 0 and a location of 5,
        // the glyph starts at x = 15.
        cairo_glyph_t cg{glyph.glyph, o.x + minX(line.rect) + glyph.location.x,
                         o.y + minY(line.rect) + glyph.location.y};
        cairo_show_glyphs(cr, &cg, 1);
    }
    cairo_destroy(cr);
    // An empty path means that no picture is wanted. The drawing has still been done by then, so
    // the layout queries above run either way.
    if (const std::string path = testPicturePath(file); !path.empty())
        cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// Width of the visible glyphs of a line (trailing white space and breaks left out).
double visibleWidth(LayoutManager& layout, const LineFragment& line) {
    // Measures from the left edge of the first visible glyph to the right edge of the last one in
    // glyph order, which is the visible width for left-to-right lines. Spaces between words count,
    // as they lie inside that span, and a line without visible glyphs gives 0.
    const std::u16string& s = layout.attributedString()->string();
    double right = 0, left = 0;
    bool any = false;
    for (std::size_t g = line.glyphRange.location; g < maxRange(line.glyphRange); ++g) {
        const PlacedGlyph& glyph = layout.glyphAtIndex(g);
        const char16_t c = s[glyph.characterIndex];
        if (c == u' ' || c == u'\n')
            continue;
        if (!any)
            left = glyph.location.x;
        right = glyph.location.x + glyph.advance;
        any = true;
    }
    return any ? right - left : 0;
}

// Width of the first word of a line, from its first glyph to its first space.
double firstWordWidth(LayoutManager& layout, const LineFragment& line) {
    // Adds up advances, so a line without any space counts as one whole word. A line starting with
    // a space gives 0.
    const std::u16string& s = layout.attributedString()->string();
    double w = 0;
    for (std::size_t g = line.glyphRange.location; g < maxRange(line.glyphRange); ++g) {
        const PlacedGlyph& glyph = layout.glyphAtIndex(g);
        if (s[glyph.characterIndex] == u' ')
            break;
        w += glyph.advance;
    }
    return w;
}

// Every line but the last is as full as it can be: the next line's first word would not have fitted.
void expectGreedyLines(LayoutManager& layout, const std::function<double(const LineFragment&)>& available,
                       const char* name) {
    // A fatal assertion leaves only this helper, not the test that called it, so the caller's
    // later checks still run. The minimum of three lines makes sure that there is at least one
    // break between full lines to judge.
    const auto& lines = layout.lineFragments();
    ASSERT_GT(lines.size(), 2u) << name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double avail = available(lines[i]);
        EXPECT_LE(visibleWidth(layout, lines[i]), avail + 1e-6) << name << " line " << i;
        // A line that ends in a line feed was ended by the text and may be short, so only lines
        // broken for lack of room are tested for fullness. The last line has no successor to
        // borrow a word from.
        const std::size_t end = maxRange(lines[i].characterRange);
        if (i + 1 < lines.size() && layout.attributedString()->string()[end - 1] != u'\n') {
            double withSpace = 0;
            for (std::size_t g = lines[i].glyphRange.location; g < maxRange(lines[i].glyphRange); ++g)
                withSpace += layout.glyphAtIndex(g).advance;
            // The sum holds the line's trailing space, because the next word would have come after
            // it. With 190 points available, a line of 170 including its space followed by a word
            // of 25 passes, since 195 would not have fitted.
            EXPECT_GT(withSpace + firstWordWidth(layout, lines[i + 1]), avail) << name << " line " << i;
        }
    }
}

} // namespace

// Compares glyph positions with the font's own advances at size 17. The default container leaves
// the four letters on a single line, starting after a padding of 5 points.
TEST(LayoutManager, AdvancesAreUnhintedFontAdvances) {
    LayoutManager layout;
    layout.setAttributedString(makeText("MMMM", nullptr, 17));
    layout.addTextContainer(make<TextContainer>());
    const double advance = testFont(17)->advancementForGlyph(testFont(17)->glyphForCharacter('M')).width;
    ASSERT_EQ(layout.numberOfGlyphs(), 4u);
    // Rounding adds up along the line, so the tolerance grows with the index: the last glyph
    // follows three advances, each off by up to 1/2048, and is allowed 4/1024. The glyph number is
    // compared with the font at its default size, because glyph numbers do not depend on the size.
    for (std::size_t g = 0; g < 4; ++g) {
        // Pango counts in 1/1024 points, so each advance may be off by half of that.
        EXPECT_NEAR(layout.locationForGlyphAtIndex(g).x, 5 + g * advance, (g + 1) / 1024.0) << g;
        EXPECT_EQ(layout.glyphAtIndex(g).glyph, testFont()->glyphForCharacter('M'));
    }
    ASSERT_EQ(layout.lineFragments().size(), 1u);
    EXPECT_NEAR(layout.lineFragments()[0].baseline, testFont(17)->ascender(), 1e-9);
    EXPECT_NEAR(height(layout.lineFragments()[0].rect), testFont(17)->defaultLineHeight(), 1e-9);
}

// The box is 200 wide and the padding takes 5 on each side, which leaves the 190 points that the
// lines are measured against.
TEST(LayoutManager, ParagraphInRectangleBreaksAtTheRightWidths) {
    const Ref<AttributedString> text = makeText(kParagraph);
    LayoutManager layout;
    layout.setAttributedString(text);
    const Ref<TextContainer> box = make<TextContainer>(Size{200, 400});
    layout.addTextContainer(box);

    const auto& lines = layout.lineFragments();
    expectGreedyLines(
        layout, [](const LineFragment&) { return 190.0; }, "rectangle");
    // Lines follow each other without gaps and cover the text in order.
    std::size_t next = 0;
    // The variable next carries the end of one line to the start of the following one, so a
    // skipped or repeated character shows up at the line where it happens. The rects start at 0
    // and span all 200 points, because padding lies inside the fragment and not around it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].characterRange.location, next) << i;
        next = maxRange(lines[i].characterRange);
        EXPECT_NEAR(minY(lines[i].rect), i * testFont()->defaultLineHeight(), 1e-9) << i;
        EXPECT_EQ(lines[i].rect.origin.x, 0);
        EXPECT_EQ(width(lines[i].rect), 200);
        // Lines break after a space, never inside a word.
        if (i + 1 < lines.size()) {
            EXPECT_EQ(text->string()[next - 1], u' ') << i;
        }
    }
    EXPECT_EQ(next, text->length());
    EXPECT_EQ(layout.firstUnlaidCharacterIndex(), text->length());
    EXPECT_EQ(layout.glyphRangeForTextContainer(*box), makeRange(0, layout.numberOfGlyphs()));
    renderPicture(layout, {makeRect(10, 10, 200, 400)}, "velonmar-text-rectangle");
}

TEST(LayoutManager, ParagraphInsideACircleBreaksAtTheChordWidths) {
    // The paragraph is doubled so that the text is longer than the circle can hold; the check on
    // the first unlaid character depends on that.
    const Ref<AttributedString> text = makeText(std::string(kParagraph) + " " + kParagraph);
    LayoutManager layout;
    layout.setAttributedString(text);
    const Ref<CircleContainer> circle = make<CircleContainer>(Point{110, 110}, 110);
    layout.addTextContainer(circle);

    const auto& lines = layout.lineFragments();
    // Repeats the container's chord rule from the outside: the layout must have kept the rect it
    // was given, neither widened nor shifted from the centre line at x = 110.
    for (const LineFragment& line : lines) {
        // Both corners of each line sit inside the circle.
        const double half = std::min(circle->halfChord(minY(line.rect)), circle->halfChord(maxY(line.rect)));
        EXPECT_NEAR(width(line.rect), 2 * half, 1e-6);
        EXPECT_NEAR(midX(line.rect), 110, 1e-6);
    }
    expectGreedyLines(
        layout, [](const LineFragment& l) { return width(l.rect) - 10; }, "circle");
    // The middle lines are the widest, and the circle runs out before the text.
    EXPECT_GT(width(lines[lines.size() / 2].rect), width(lines.front().rect));
    EXPECT_LT(layout.firstUnlaidCharacterIndex(), text->length());
    // The circle's centre is given in page coordinates: the container is placed at 10, and 10 +
    // 110 makes 120.
    renderPicture(layout, {makeRect(10, 10, 220, 220)}, "velonmar-text-circle", {{{120, 120}, 110}});
}

// The second box must go on exactly where the first one ends, in glyphs as well as characters. The
// line feed between the two paragraphs lets the flow be checked with a forced break in it too.
TEST(LayoutManager, TextFlowsThroughTwoContainers) {
    const Ref<AttributedString> text = makeText(std::string(kParagraph) + "\n" + kParagraph);
    LayoutManager layout;
    layout.setAttributedString(text);
    const Ref<TextContainer> first = make<TextContainer>(Size{180, 100});
    const Ref<TextContainer> second = make<TextContainer>(Size{140, 300});
    layout.addTextContainer(first);
    layout.addTextContainer(second);

    const Range inFirst = layout.glyphRangeForTextContainer(*first);
    const Range inSecond = layout.glyphRangeForTextContainer(*second);
    ASSERT_GT(inFirst.length, 0u);
    ASSERT_GT(inSecond.length, 0u);
    EXPECT_EQ(inFirst.location, 0u);
    EXPECT_EQ(inSecond.location, maxRange(inFirst)); // continues where the first ends
    EXPECT_EQ(maxRange(inSecond), layout.numberOfGlyphs());
    EXPECT_EQ(layout.textContainerForGlyphAtIndex(maxRange(inFirst) - 1), first.get());
    EXPECT_EQ(layout.textContainerForGlyphAtIndex(inSecond.location), second.get());

    // The first box holds as many whole lines as fit in its height; the second starts at its top.
    const double lineHeight = testFont()->defaultLineHeight();
    // Counts the lines of container 0. Lines are stored in text order, so this count is also the
    // index of the first line in the second container, and the line before it is the last of the
    // first.
    std::size_t linesInFirst = 0;
    for (const LineFragment& line : layout.lineFragments())
        linesInFirst += line.containerIndex == 0;
    // Only whole lines count, so the division is cut down: a line height of 14, for instance,
    // would give 7 lines in 98 points and leave the last 2 points empty.
    EXPECT_EQ(linesInFirst, static_cast<std::size_t>(100 / lineHeight));
    const LineFragment& firstOfSecond = layout.lineFragments()[linesInFirst];
    EXPECT_EQ(firstOfSecond.containerIndex, 1u);
    EXPECT_EQ(minY(firstOfSecond.rect), 0);
    EXPECT_EQ(firstOfSecond.characterRange.location,
              maxRange(layout.lineFragments()[linesInFirst - 1].characterRange));
    // The width available changes with the container, 170 points in the first and 130 in the
    // second, so it is taken from each line's own rect.
    expectGreedyLines(
        layout, [](const LineFragment& l) { return width(l.rect) - 10; }, "two containers");
    EXPECT_LE(maxY(layout.usedRectForTextContainer(*first)), 100);
    renderPicture(layout, {makeRect(10, 10, 180, 100), makeRect(210, 10, 140, 300)},
                  "velonmar-text-two-containers");

    // Shrinking the second container is seen without an explicit invalidation.
    second->setContainerSize({140, 30});
    EXPECT_LT(layout.firstUnlaidCharacterIndex(), text->length());
    EXPECT_LT(maxRange(layout.glyphRangeForTextContainer(*second)), layout.numberOfGlyphs());
}

// For each caret position the test takes the caret's rect, clicks on its middle and expects to get
// the same position back. This ties insertionPointRectForCharacterIndex and
// characterIndexForInsertionAtPoint together without naming any coordinates.
TEST(LayoutManager, CaretAndHitTestingAgree) {
    Ref<MutableParagraphStyle> centred = make<MutableParagraphStyle>();
    centred->setAlignment(TextAlignment::center);
    struct Case {
        const char* name;
        std::string text;
        Ref<const ParagraphStyle> style;
    };
    const Case cases[] = {
        {"wrapped paragraphs", std::string(kParagraph) + "\n\nShort line.\r\nLast", nullptr},
        {"trailing paragraph break", "One line\n", nullptr},
        {"centred", kParagraph, centred},
        {"tabs", "a\tbb\tccc\td", nullptr},
        {"right to left",
         "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD, \u05DE\u05D4 "
         "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D2\u05D3\u05D5\u05DC\n"
         "\u05E9\u05D5\u05E8\u05D4",
         nullptr},
        {"mixed directions", "plan \u05D0\u05D1\u05D2 end", nullptr},
        {"empty", "", nullptr},
    };
    for (const Case& c : cases) {
        LayoutManager layout;
        const Ref<AttributedString> text = makeText(c.text, c.style);
        layout.setAttributedString(text);
        // The first box is only 60 points high, so longer texts run on into the second and carets
        // are tried on both sides of the change.
        const Ref<TextContainer> first = make<TextContainer>(Size{160, 60});
        const Ref<TextContainer> second = make<TextContainer>(Size{160, 600});
        layout.addTextContainer(first);
        layout.addTextContainer(second);
        // The end index is included because a caret may stand after the last character. For the
        // empty text it is the only position, and a caret of some height is expected there too.
        for (std::size_t i = 0; i <= text->length(); ++i) {
            if (i > 0 && i < text->length() && text->string()[i - 1] == u'\r' && text->string()[i] == u'\n')
                continue; // inside a CR LF pair is no caret position
            // Starts as kNotFound so that the assertion below can tell whether a container was
            // reported; the value is then used as an index into textContainers.
            std::size_t container = kNotFound;
            const Rect caret = layout.insertionPointRectForCharacterIndex(i, &container);
            ASSERT_NE(container, kNotFound) << c.name << " index " << i;
            EXPECT_GT(height(caret), 0) << c.name << " index " << i;
            // The caret's rect is in the coordinates of the container just reported, so the click
            // has to go to that same container.
            const std::size_t hit = layout.characterIndexForInsertionAtPoint(
                {minX(caret), midY(caret)}, *layout.textContainers()[container]);
            // Where two directions meet, two character positions share one place on screen; the
            // hit may be either, but then its caret stands where the clicked one does.
            if (hit != i) {
                EXPECT_EQ(layout.insertionPointRectForCharacterIndex(hit), caret) << c.name << " index " << i;
                EXPECT_TRUE(c.name == std::string("mixed directions")) << c.name << " index " << i;
            }
        }
        // One past the end position is no caret place and gives an empty rect.
        EXPECT_TRUE(isEmptyRect(layout.insertionPointRectForCharacterIndex(text->length() + 1)));
    }
}

// Points outside the text are drawn to the nearest line and then to the nearest place in it. The
// text has 10 characters, a line feed at index 10, and "second" from 11 to the end at 17.
TEST(LayoutManager, HitTestingOutsideTheText) {
    LayoutManager layout;
    layout.setAttributedString(makeText("first line\nsecond"));
    const Ref<TextContainer> box = make<TextContainer>(Size{300, 300});
    layout.addTextContainer(box);
    struct Case {
        const char* name;
        Point point;
        std::size_t index;
    };
    // A click right of the first line gives 10, in front of the line feed; 11 would put the caret
    // on the next line. Below the last line the x still counts, so x = 2 gives its start and x =
    // 290 its end.
    const Case cases[] = {
        {"left of the first line", {-50, 5}, 0},
        {"above everything", {20, -30}, 3},
        {"right of the first line stops before the break", {290, 5}, 10},
        {"below the last line", {2, 250}, 11},
        {"right of the last line is the end", {290, 250}, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.characterIndexForInsertionAtPoint(c.point, *box), c.index) << c.name;
    double fraction = -1;
    // The first glyph starts at x = 5, so 5.5 lies half a point into it and the fraction must be
    // small but above 0. The starting value of -1 would fail the check if nothing were written.
    const std::size_t g = layout.glyphIndexForPoint({5.5, 5}, *box, &fraction);
    EXPECT_EQ(g, 0u);
    EXPECT_GT(fraction, 0);
    EXPECT_LT(fraction, 0.5);
    // This container was never added to the layout, so there is no text to hit in it.
    const TextContainer stranger;
    EXPECT_EQ(layout.characterIndexForInsertionAtPoint({0, 0}, stranger), kNotFound);
}

// One table covers the paragraph settings that move or stretch lines. All cases use a box 200
// wide, so unindented text lies between 5 and 195.
TEST(LayoutManager, AlignmentIndentsAndSpacing) {
    struct Case {
        const char* name;
        std::function<void(MutableParagraphStyle&)> set;
        // Checked on the first two lines: left and right edge of the visible glyphs, in the container.
        double firstLeft, firstRight, secondLeft, secondRight;
        double secondTop;
    };
    const double lh = testFont()->defaultLineHeight();
    // Marks an edge that the case does not pin down, such as the right edge of left-aligned text.
    // These edges are skipped below, because a comparison with NaN fails whatever the other value
    // is.
    const double nan = NAN;
    // Indents count from the padding, not from the box: 5 + 30 gives 35 for the first line and 5 +
    // 12 gives 17 for the second. The spacing case multiplies the line height first and adds the 4
    // points afterwards.
    const Case cases[] = {
        {"left", [](auto&) {}, 5, nan, 5, nan, lh},
        {"right", [](auto& s) { s.setAlignment(TextAlignment::right); }, nan, 195, nan, 195, lh},
        {"justified", [](auto& s) { s.setAlignment(TextAlignment::justified); }, 5, 195, 5, 195, lh},
        {"indents", [](auto& s) { s.setFirstLineHeadIndent(30), s.setHeadIndent(12), s.setTailIndent(-20); },
         35, nan, 17, nan, lh},
        {"line spacing and multiple", [](auto& s) { s.setLineSpacing(4), s.setLineHeightMultiple(1.5); }, 5,
         nan, 5, nan, 1.5 * lh + 4},
        {"minimum line height", [](auto& s) { s.setMinimumLineHeight(30); }, 5, nan, 5, nan, 30},
    };
    for (const Case& c : cases) {
        Ref<MutableParagraphStyle> style = make<MutableParagraphStyle>();
        c.set(*style);
        LayoutManager layout;
        layout.setAttributedString(makeText(kParagraph, style));
        layout.addTextContainer(make<TextContainer>(Size{200, 500}));
        const auto& lines = layout.lineFragments();
        // Three lines make sure that the two examined are not the last of the paragraph, which
        // justified text leaves unstretched.
        ASSERT_GE(lines.size(), 3u) << c.name;
        // Finds the outermost visible glyph edges in container coordinates. Spaces are skipped,
        // because the one at a line's end may hang past the right edge and would hide where the
        // last word really stops.
        auto edges = [&](const LineFragment& line) {
            double left = 1e9, right = -1e9;
            for (std::size_t g = line.glyphRange.location; g < maxRange(line.glyphRange); ++g) {
                const PlacedGlyph& glyph = layout.glyphAtIndex(g);
                if (layout.attributedString()->string()[glyph.characterIndex] == u' ')
                    continue;
                left = std::min(left, minX(line.rect) + glyph.location.x);
                right = std::max(right, minX(line.rect) + glyph.location.x + glyph.advance);
            }
            return std::make_pair(left, right);
        };
        const auto [l0, r0] = edges(lines[0]);
        const auto [l1, r1] = edges(lines[1]);
        if (!std::isnan(c.firstLeft)) {
            EXPECT_NEAR(l0, c.firstLeft, 1e-6) << c.name;
        }
        if (!std::isnan(c.firstRight)) {
            EXPECT_NEAR(r0, c.firstRight, 1e-6) << c.name;
        }
        if (!std::isnan(c.secondLeft)) {
            EXPECT_NEAR(l1, c.secondLeft, 1e-6) << c.name;
        }
        if (!std::isnan(c.secondRight)) {
            EXPECT_NEAR(r1, c.secondRight, 1e-6) << c.name;
        }
        EXPECT_NEAR(minY(lines[1].rect), c.secondTop, 1e-6) << c.name;
        // A negative tail indent counts back from the right: 200 - 5 - 20 gives 175. Left-aligned
        // text need not reach that limit, so it is tested as an upper bound and not as an exact
        // edge.
        if (std::string(c.name) == "indents") {
            EXPECT_LE(r0, 175 + 1e-6) << c.name;
        }
    }

    // The last line of a justified paragraph stays left aligned; paragraph spacing separates paragraphs.
    Ref<MutableParagraphStyle> style = make<MutableParagraphStyle>();
    style->setAlignment(TextAlignment::justified);
    style->setParagraphSpacing(7);
    style->setParagraphSpacingBefore(3);
    LayoutManager layout;
    layout.setAttributedString(makeText("a b c d e f\ng h", style));
    layout.addTextContainer(make<TextContainer>(Size{300, 300}));
    const auto& lines = layout.lineFragments();
    ASSERT_EQ(lines.size(), 2u);
    // The spacing after the first paragraph and before the second both apply, giving the line
    // height plus 10. The 3 points before the very first paragraph do not push anything down, or
    // the sum would be 13.
    EXPECT_NEAR(minY(lines[1].rect), lh + 7 + 3, 1e-9);
    // Glyph 2 is the "b" after "a" and a space. Its place is the plain sum of the two advances, so
    // the space was not stretched to fill the line.
    EXPECT_NEAR(layout.locationForGlyphAtIndex(2).x,
                5 + layout.glyphAtIndex(0).advance + layout.glyphAtIndex(1).advance, 1e-9);
}

// The tab in "a\tbb.b" must place the four characters after it according to the stop's type. The
// first of them is glyph 2, and its left edge is what each case predicts.
TEST(LayoutManager, TabStops) {
    struct Case {
        const char* name;
        TextTabType type;
        double expectedLeftOfB; // the x of "b" after the tab, in the container
    };
    const Ref<const Font> font = testFont();
    const double bWidth = font->advancementForGlyph(font->glyphForCharacter('b')).width;
    const double dotWidth = font->advancementForGlyph(font->glyphForCharacter('.')).width;
    // The stop at 80 counts from the padding, so it lies at x = 85. A right tab ends the four
    // characters there, a centre tab puts their middle there, and a decimal tab the left edge of
    // the dot, with "bb" before it.
    const Case cases[] = {
        {"left", TextTabType::leftTab, 5 + 80},
        {"right", TextTabType::rightTab, 5 + 80 - 3 * bWidth - dotWidth},
        {"centre", TextTabType::centerTab, 5 + 80 - (3 * bWidth + dotWidth) / 2},
        {"decimal", TextTabType::decimalTab, 5 + 80 - 2 * bWidth},
    };
    for (const Case& c : cases) {
        Ref<MutableParagraphStyle> style = make<MutableParagraphStyle>();
        style->setTabStops({TextTab(c.type, 80)});
        LayoutManager layout;
        layout.setAttributedString(makeText("a\tbb.b", style));
        layout.addTextContainer(make<TextContainer>(Size{300, 100}));
        EXPECT_NEAR(layout.locationForGlyphAtIndex(2).x, c.expectedLeftOfB, 1e-6) << c.name;
    }
    // Past the last stop, tabs fall on multiples of the default interval.
    Ref<MutableParagraphStyle> style = make<MutableParagraphStyle>();
    // The first tab goes to the stop at 20. No stop follows, so the second goes to the next
    // multiple of 50 after 20, and the "a" lands at 5 + 50.
    style->setTabStops({TextTab(TextTabType::leftTab, 20)});
    style->setDefaultTabInterval(50);
    LayoutManager layout;
    layout.setAttributedString(makeText("\t\ta", style));
    layout.addTextContainer(make<TextContainer>(Size{300, 100}));
    EXPECT_NEAR(layout.locationForGlyphAtIndex(2).x, 5 + 50, 1e-6);
}

// Covers the ways a line can end and containers that barely hold text or hold none. Each case
// states the number of lines and the first character that found no place.
TEST(LayoutManager, BreaksAndOddContainers) {
    struct Case {
        const char* name;
        std::string text;
        Size size;
        // Zero stands for no lines at all, except in the case whose name contains "cut", where the
        // exact number depends on the font and only more than two lines are asked for.
        std::size_t lines;
        std::size_t firstUnlaid; // kNotFound: everything fits
    };
    // The letter "d" in the first text has a literal of its own because a hex escape takes all the
    // hex digits that follow, and would swallow it. The box 4 points wide has less than no room
    // after 10 points of padding, yet takes one character per line, which gives 3 lines. In
    // "abc\ndef" the first unlaid index is 4, just after the line feed.
    const Case cases[] = {
        {"line feed, CR LF and line separator",
         "a\nb\r\nc\xE2\x80\xA8"
         "d",
         {300, 300},
         4,
         kNotFound},
        {"empty paragraphs get lines", "a\n\n\nb", {300, 300}, 4, kNotFound},
        {"a word longer than the line is cut", "Supercalifragilistic", {40, 300}, 0, kNotFound},
        {"a box narrower than its padding still moves on", "abc", {4, 300}, 3, kNotFound},
        {"a box lower than a line takes nothing", "abc", {300, 5}, 0, 0},
        {"no room for the second line", "abc\ndef", {300, 20}, 1, 4},
        {"zero size", "abc", {0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        LayoutManager layout;
        const Ref<AttributedString> text = makeText(c.text);
        layout.setAttributedString(text);
        layout.addTextContainer(make<TextContainer>(c.size));
        if (c.lines > 0) {
            EXPECT_EQ(layout.lineFragments().size(), c.lines) << c.name;
        } else if (std::string(c.name).find("cut") != std::string::npos) {
            EXPECT_GT(layout.lineFragments().size(), 2u) << c.name;
        } else {
            EXPECT_TRUE(layout.lineFragments().empty()) << c.name;
        }
        EXPECT_EQ(layout.firstUnlaidCharacterIndex(),
                  c.firstUnlaid == kNotFound ? text->length() : c.firstUnlaid)
            << c.name;
    }

    // Without a container the text still has its four glyphs, but none is placed on a line. Asking
    // for glyph 99 of such a layout gives an entry with glyph 0, so an index out of range is
    // answered too.
    LayoutManager none;
    none.setAttributedString(makeText("text"));
    EXPECT_EQ(none.firstUnlaidCharacterIndex(), 0u);
    EXPECT_EQ(none.numberOfGlyphs(), 4u);
    EXPECT_TRUE(none.lineFragments().empty());
    EXPECT_EQ(none.textContainerForGlyphAtIndex(0), nullptr);
    EXPECT_EQ(none.glyphAtIndex(99).glyph, 0u);
}

TEST(LayoutManager, GlyphAndCharacterRangesAndHighlights) {
    // "ffi" is one ligature glyph in DejaVu Sans: three characters, one glyph.
    LayoutManager layout;
    layout.setAttributedString(makeText("office hours"));
    const Ref<TextContainer> box = make<TextContainer>(Size{400, 100});
    layout.addTextContainer(box);
    // The 12 characters make 10 glyphs, because characters 1 to 3 share glyph 1. From there on a
    // glyph's index is 2 less than its character's, so "c" is character 4 and glyph 2.
    const std::size_t glyphCount = layout.numberOfGlyphs();
    EXPECT_EQ(glyphCount, 10u);
    EXPECT_EQ(layout.glyphIndexForCharacterAtIndex(2), 1u);
    EXPECT_EQ(layout.glyphIndexForCharacterAtIndex(3), 1u);
    EXPECT_EQ(layout.characterIndexForGlyphAtIndex(2), 4u);
    Range actual;
    // Character 2 lies in the middle of the ligature, so the glyph range covers the whole glyph,
    // and the actual range widens from one character to the three from 1 to 3.
    EXPECT_EQ(layout.glyphRangeForCharacterRange(makeRange(2, 1), &actual), makeRange(1, 1));
    EXPECT_EQ(actual, makeRange(1, 3));
    EXPECT_EQ(layout.characterRangeForGlyphRange(makeRange(1, 2)), makeRange(1, 4));
    // The caret divides the ligature evenly.
    const double x1 = minX(layout.insertionPointRectForCharacterIndex(1));
    const double x2 = minX(layout.insertionPointRectForCharacterIndex(2));
    const double x4 = minX(layout.insertionPointRectForCharacterIndex(4));
    EXPECT_NEAR(x2 - x1, (x4 - x1) / 3, 1e-9);

    // The six letters of "office" lie on one line and give one rect, which starts at the padding
    // and ends where the caret before the space stands.
    const std::vector<Rect> rects = layout.rectArrayForCharacterRange(makeRange(0, 6), *box);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(minX(rects[0]), 5, 1e-9);
    EXPECT_NEAR(maxX(rects[0]), minX(layout.insertionPointRectForCharacterIndex(6)), 1e-9);
    // The used rect includes the padding on both sides while the glyph bounds do not, hence the
    // difference of 10 points.
    const Rect bounds = layout.boundingRectForGlyphRange(makeRange(0, glyphCount), *box);
    EXPECT_NEAR(minX(bounds), 5, 1e-9);
    EXPECT_NEAR(width(bounds), width(layout.usedRectForTextContainer(*box)) - 10, 1e-6);
}

namespace {

// A white ARGB canvas drawn through a graphics context, one pixel per point unless scaled.
struct Canvas {
    // Width and height are in pixels, not points. At a scale of 2, a canvas of 760 by 660 has room
    // for 380 by 330 points.
    int w, h;
    // Declared before the context, so it is filled before the context gets its address and is
    // destroyed after the context is released. It must not be resized while the context is in use,
    // since that could move the memory being drawn into.
    std::vector<unsigned char> pixels;
    Ref<GraphicsContext> context;

    // Filling all bytes with 0xFF makes every pixel opaque white. A row takes w * 4 bytes with no
    // gap, which the pixel lookup below relies on.
    Canvas(int w, int h, double scale = 1) : w(w), h(h), pixels(static_cast<std::size_t>(w * h * 4), 0xFF) {
        context = GraphicsContext::contextForImageBuffer(pixels.data(), w, h, w * 4, scale);
    }
    // Red, green and blue at a pixel, 0…255.
    std::array<int, 3> at(int x, int y) const {
        // The bytes of a pixel lie in the order blue, green, red, alpha, as a 32-bit ARGB value
        // does on a little-endian machine, so they are read backwards. The coordinates must lie
        // within the canvas.
        const unsigned char* p = &pixels[static_cast<std::size_t>((y * w + x) * 4)];
        return {p[2], p[1], p[0]};
    }
    // White sums to 765, and below 600 a pixel counts as drawn. Faint edge pixels are left out: a
    // grey of 210 sums to 630 and is not ink. Any strong colour counts, green as well as black.
    bool inked(int x, int y) const {
        const auto c = at(x, y);
        return c[0] + c[1] + c[2] < 600;
    }
    // Pending drawing is flushed first so that the pixels are complete. The surface made here
    // works on the same memory without a copy and is gone before the canvas is.
    void save(const char* file) {
        context->flushGraphics();
        cairo_surface_t* s =
            cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, w, h, w * 4);
        if (const std::string path = testPicturePath(file); !path.empty())
            cairo_surface_write_to_png(s, path.c_str());
        cairo_surface_destroy(s);
    }
};

} // namespace

// Draws a single "H" in dark red at size 40, finds the extent of the red pixels and compares it
// with the glyph's outline box moved to its layout position. Two sample pixels then tell fill from
// outline and background from none.
TEST(LayoutManager, DrawsGlyphsWhereTheLayoutPutsThem) {
    const Ref<const Font> font = testFont(40);
    const Rect hBox = font->boundingRectForGlyph(font->glyphForCharacter('H')); // y up
    struct Case {
        const char* name;
        TextAttributes extra;
        bool stemCentreInked;
        bool underlined;
        bool background;
    };
    // The sign of the stroke width chooses the mode: 3 draws the outline alone and leaves the stem
    // hollow, while -3 fills the letter as well.
    const Case cases[] = {
        {"filled", {}, true, false, false},
        {"outline only", {{std::string(kStrokeWidthAttributeName), 3}}, false, false, false},
        {"filled and stroked", {{std::string(kStrokeWidthAttributeName), -3}}, true, false, false},
        {"underlined",
         {{std::string(kUnderlineStyleAttributeName), kUnderlineStyleSingle}},
         true,
         true,
         false},
        {"background",
         {{std::string(kBackgroundColorAttributeName), Color::calibratedRGB(0, 1, 0)}},
         true,
         false,
         true},
    };
    for (const Case& c : cases) {
        TextAttributes attributes{
            {std::string(kFontAttributeName), font},
            {std::string(kForegroundColorAttributeName), Color::calibratedRGB(0.8, 0, 0)}};
        attributes.merge(c.extra);
        LayoutManager layout;
        layout.setAttributedString(make<AttributedString>(std::string_view("H"), attributes));
        layout.addTextContainer(make<TextContainer>(Size{100, 60}));
        Canvas canvas(120, 80);
        ASSERT_TRUE(canvas.context) << c.name;
        const Point origin{10, 10};
        // The background has to be drawn before the glyphs, or it would cover them. Both calls
        // take the same origin so that they line up.
        layout.drawBackgroundForGlyphRange(makeRange(0, 1), origin, *canvas.context);
        layout.drawGlyphsForGlyphRange(makeRange(0, 1), origin, *canvas.context);
        canvas.context->flushGraphics();

        // The ink lies within the glyph's outline bounds placed at its layout position.
        const Rect line = layout.lineFragments()[0].rect;
        // The point on the baseline where the glyph starts. The outline box has y pointing up
        // while the canvas has it pointing down, so the top edge is found by subtracting the box's
        // largest y and the bottom by subtracting its smallest.
        const Point glyphOrigin{origin.x + minX(line) + layout.locationForGlyphAtIndex(0).x,
                                origin.y + minY(line) + layout.locationForGlyphAtIndex(0).y};
        const double left = glyphOrigin.x + minX(hBox), right = glyphOrigin.x + maxX(hBox);
        const double top = glyphOrigin.y - maxY(hBox), bottom = glyphOrigin.y - minY(hBox);
        // The extremes start outside the canvas, so the first matching pixel replaces them all.
        // Pixels count only with strong red and little green, which leaves out white paper and the
        // green background.
        int inkLeft = 1000, inkRight = -1, inkTop = 1000, inkBottom = -1;
        for (int y = 0; y < canvas.h; ++y)
            for (int x = 0; x < canvas.w; ++x)
                if (canvas.inked(x, y) && canvas.at(x, y)[0] > 100 && canvas.at(x, y)[1] < 100) {
                    inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                    inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
                }
        // A fill may miss the outline by a pixel through its soft edges. A stroke also reaches
        // past the outline, as it is centred on it, so cases with a stroke are allowed 2.
        const double slack = c.stemCentreInked && std::string(c.name) != "filled and stroked" ? 1 : 2;
        // An underline runs along the whole advance, beyond the outline.
        const double advance = layout.glyphAtIndex(0).advance;
        EXPECT_NEAR(inkLeft, c.underlined ? glyphOrigin.x : left, slack) << c.name;
        // The value found is the index of the last inked pixel, and its right edge lies one
        // further, so 1 is added before comparing with a coordinate. The bottom edge is treated
        // alike.
        EXPECT_NEAR(inkRight + 1, c.underlined ? glyphOrigin.x + advance : right, slack) << c.name;
        EXPECT_NEAR(inkTop, top, slack) << c.name;
        if (!c.underlined) {
            EXPECT_NEAR(inkBottom + 1, bottom, slack) << c.name;
        } else {
            EXPECT_GT(inkBottom, bottom + 1) << c.name;
        }

        // The middle of the left stem, half way up the bar-less part.
        const int stemX = static_cast<int>(
            left + 0.5 * font->boundingRectForGlyph(font->glyphForCharacter('l')).size.width);
        // A fifth of the way up the letter lies on the stem but clear of the crossbar. The x comes
        // from the letter "l", a plain upright stroke, whose half width leads to the middle of the
        // stem.
        const int stemY = static_cast<int>(glyphOrigin.y - maxY(hBox) * 0.2);
        EXPECT_EQ(canvas.at(stemX, stemY)[0] > 150 && canvas.at(stemX, stemY)[1] < 80, c.stemCentreInked)
            << c.name;
        // Above the capital, inside the line: background or nothing.
        const auto above = canvas.at(static_cast<int>(left + 3), static_cast<int>(top - 3));
        EXPECT_EQ(above[1] > 200 && above[0] < 60, c.background) << c.name;
    }
}

TEST(LayoutManager, SmallTextOnABitmapStandsAtItsOwnPlaceAcrossAndOnWholePixelsDown) {
    // A quarter of a point moves a small letter a quarter of a pixel along its line, where the glyph
    // cache would hold it still or jump a whole pixel; downwards its foot stays on the whole pixel at or
    // above the baseline, a sharp edge with the row below left blank.
    const Ref<const Font> font = testFont(10);
    double firstCentre = 0;
    // The origin moves by 0, 0.25, 0.5 and 0.75 both across and down. Across, the ink must follow;
    // down, it must keep to whole pixels.
    for (int step = 0; step < 4; ++step) {
        const double shift = 0.25 * step;
        LayoutManager layout;
        layout.setAttributedString(make<AttributedString>(
            std::string_view("l"), TextAttributes{{std::string(kFontAttributeName), font}}));
        layout.addTextContainer(make<TextContainer>(Size{40, 30}));
        Canvas canvas(40, 40);
        const Point origin{10 + shift, 10 + shift};
        layout.drawGlyphsForGlyphRange(makeRange(0, 1), origin, *canvas.context);
        canvas.context->flushGraphics();

        // Gathers the darkness of all pixels and its balance point in x, which shows shifts
        // smaller than a pixel. A stem covering pixel 11 by 0.75 and pixel 12 by 0.25 has its
        // centre at 0.75 * 11.5 + 0.25 * 12.5 = 11.75.
        double ink = 0, moment = 0;
        int lastRow = -1;
        for (int y = 0; y < canvas.h; ++y)
            for (int x = 0; x < canvas.w; ++x) {
                const auto c = canvas.at(x, y);
                const double coverage = 1 - (c[0] + c[1] + c[2]) / (3 * 255.0);
                ink += coverage, moment += coverage * (x + 0.5);
                if (coverage > 0.02)
                    lastRow = y;
            }
        ASSERT_GT(ink, 0) << "shift " << shift;
        const double centre = moment / ink;
        if (step == 0)
            firstCentre = centre;
        EXPECT_NEAR(centre - firstCentre, shift, 0.08) << "shift " << shift;

        const Rect line = layout.lineFragments()[0].rect;
        const double baseline = origin.y + minY(line) + layout.locationForGlyphAtIndex(0).y;
        // With a baseline at 20.6 the foot stands on the pixel edge at 20, so the last inked row
        // is 19 and row 20 stays blank.
        EXPECT_EQ(lastRow, static_cast<int>(std::floor(baseline)) - 1) << "shift " << shift;
    }

    // A baseline on a pixel boundary, reached through scales that miss it by their rounding (by 49 and
    // back make 0.9999999999999999), keeps its feet on the row above it rather than a row higher.
    LayoutManager layout;
    layout.setAttributedString(make<AttributedString>(
        std::string_view("l"), TextAttributes{{std::string(kFontAttributeName), font}}));
    layout.addTextContainer(make<TextContainer>(Size{40, 30}));
    // The distance from the drawing origin down to the baseline. Drawing at 20 minus this distance
    // puts the baseline on the pixel edge at 20.
    const double above = minY(layout.lineFragments()[0].rect) + layout.locationForGlyphAtIndex(0).y;
    Canvas canvas(40, 40);
    // The two scales cancel except for rounding, so the baseline arrives a hair below 20 in value.
    // Rounding that straight down would give 19 and end the ink in row 18, where row 19 is
    // expected.
    canvas.context->concatenate(AffineTransform::scaling(49, 49));
    canvas.context->concatenate(AffineTransform::scaling(1.0 / 49, 1.0 / 49));
    layout.drawGlyphsForGlyphRange(makeRange(0, 1), {10, 20 - above}, *canvas.context);
    canvas.context->flushGraphics();
    int lastRow = -1;
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x)
            if (canvas.inked(x, y))
                lastRow = y;
    EXPECT_EQ(lastRow, 19);
}

TEST(LayoutManager, PicturesThroughTheGraphicsContext) {
    // A look at real drawing: two containers, a bold red word, underlines and a shadowed word.
    MutableAttributedString text(std::string_view(std::string(kParagraph) + "\n" + kParagraph +
                                                  "\n\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD, "
                                                  "plan \u05D0\u05D1\u05D2 end"),
                                 {{std::string(kFontAttributeName), testFont(12)}});
    // Characters 6 to 10 are the word "plans". All the attribute ranges lie in the first
    // paragraph, so they stay valid if the text after it changes.
    text.addAttribute(kFontAttributeName, Font::withName("DejaVuSans-Bold", 12), makeRange(6, 5));
    text.addAttribute(kForegroundColorAttributeName, Color::calibratedRGB(0.8, 0.1, 0.1), makeRange(6, 5));
    text.addAttribute(kUnderlineStyleAttributeName, kUnderlineStyleSingle | kUnderlineByWord,
                      makeRange(25, 20));
    text.addAttribute(kShadowAttributeName, Ref<const Shadow>(Shadow::shadow({2, -2}, 2, Color::gray())),
                      makeRange(60, 12));
    text.addAttribute(kStrokeWidthAttributeName, 3, makeRange(80, 10));
    LayoutManager layout;
    // The text is a local object, while the layout takes a counted reference, so it is handed a
    // copy of its own.
    layout.setAttributedString(text.mutableCopy());
    const Ref<TextContainer> first = make<TextContainer>(Size{180, 100});
    const Ref<TextContainer> second = make<TextContainer>(Size{140, 300});
    layout.addTextContainer(first);
    layout.addTextContainer(second);
    Canvas canvas(760, 660, 2);
    const Point origins[] = {{10, 10}, {220, 10}};
    // Each container is drawn on its own, with its glyph range and its origin on the page. The
    // glyph positions know nothing of where the containers stand.
    for (int i = 0; i < 2; ++i) {
        const TextContainer& container = *layout.textContainers()[static_cast<std::size_t>(i)];
        const Ref<BezierPath> box = BezierPath::pathWithRect(makeRect(
            origins[i].x, origins[i].y, container.containerSize().width, container.containerSize().height));
        box->setLineWidth(0.5);
        canvas.context->strokePath(*box, *Color::calibratedRGB(0.2, 0.5, 0.9));
        layout.drawGlyphsForGlyphRange(layout.glyphRangeForTextContainer(container), origins[i],
                                       *canvas.context);
    }
    canvas.save("velonmar-text-drawn");
    bool any = false;
    // Looks for ink in pixels, two to a point. The first box starts at pixel 20 and reaches to 380
    // across and 220 down, so the area searched lies inside its outline, and the outline alone
    // cannot satisfy the check.
    for (int y = 24; y < 200 && !any; ++y)
        for (int x = 24; x < 360 && !any; ++x)
            any = canvas.inked(x, y);
    EXPECT_TRUE(any);
}

// The layout and the test share one text object and one container. Each change is made on those
// objects directly, and the next query must show it without the layout being told.
TEST(LayoutManager, LaysOutAgainAfterEdits) {
    const Ref<MutableAttributedString> text = make<MutableAttributedString>(
        std::string_view("one"), TextAttributes{{std::string(kFontAttributeName), testFont()}});
    LayoutManager layout;
    layout.setAttributedString(text);
    const Ref<TextContainer> box = make<TextContainer>(Size{300, 300});
    layout.addTextContainer(box);
    EXPECT_EQ(layout.lineFragments().size(), 1u);
    // A range of length 0 at the end inserts without removing anything. The text becomes
    // "one\ntwo", where "two" is characters 4 to 6, the range given the larger font below.
    text->replaceCharactersInRange(makeRange(3, 0), std::string_view("\ntwo"));
    EXPECT_EQ(layout.lineFragments().size(), 2u);
    text->addAttribute(kFontAttributeName, testFont(24), makeRange(4, 3));
    EXPECT_NEAR(height(layout.lineFragments()[1].rect), testFont(24)->defaultLineHeight(), 1e-9);
    box->setLineFragmentPadding(0);
    EXPECT_NEAR(layout.locationForGlyphAtIndex(0).x, 0, 1e-9);
    // With its only container gone the layout has no lines, and the first character without a
    // place is 0 again.
    layout.removeTextContainerAtIndex(0);
    EXPECT_TRUE(layout.lineFragments().empty());
    EXPECT_EQ(layout.firstUnlaidCharacterIndex(), 0u);
}

TEST(LayoutManager, KerningAndLigatureAttributes) {
    // Width of the laid-out text "AVA office" under extra attributes.
    auto widthWith = [](const TextAttributes& extra, std::size_t* glyphCount = nullptr) {
        TextAttributes attributes{{std::string(kFontAttributeName), testFont(20)}};
        attributes.merge(extra);
        LayoutManager layout;
        layout.setAttributedString(make<AttributedString>(std::string_view("AVA office"), attributes));
        layout.addTextContainer(make<TextContainer>());
        if (glyphCount)
            *glyphCount = layout.numberOfGlyphs();
        double w = 0;
        for (std::size_t g = 0; g < layout.numberOfGlyphs(); ++g)
            w += layout.glyphAtIndex(g).advance;
        return w;
    };
    std::size_t plainGlyphs = 0, unligatedGlyphs = 0;
    const double plain = widthWith({}, &plainGlyphs);
    // A kern of 0 is not the same as no attribute: it switches off the font's pair kerning, while
    // leaving it out keeps it. A value of 2 keeps the pairs and adds to them.
    const double kernOff = widthWith({{std::string(kKernAttributeName), 0}});
    const double kernTwo = widthWith({{std::string(kKernAttributeName), 2}});
    const double noLigatures = widthWith({{std::string(kLigatureAttributeName), 0}}, &unligatedGlyphs);
    EXPECT_LT(plain, kernOff); // the font's pairs pull A and V together
    // 2 points after each of eight clusters, "ffi" being one, on top of the font's pairs.
    EXPECT_NEAR(kernTwo, plain + 2 * 8, 0.01);
    EXPECT_EQ(unligatedGlyphs, plainGlyphs + 2); // "ffi" as three glyphs
    EXPECT_GT(noLigatures, plain - 1);
}

TEST(LayoutManager, OneSmallContainerPerGlyph) {
    // Text set along a path lays each glyph into a container of its own, just wide and tall enough.
    const Ref<const Font> font = testFont();
    LayoutManager layout;
    layout.setAttributedString(makeText("Wall"));
    // A cell 1 point wide is narrower than the letters, but a line takes at least one glyph so
    // that the text moves on. Its height fits exactly one line, so the next glyph has to go to the
    // next cell.
    for (int i = 0; i < 4; ++i) {
        const Ref<TextContainer> cell = make<TextContainer>(Size{1, font->defaultLineHeight()});
        cell->setLineFragmentPadding(0);
        layout.addTextContainer(cell);
    }
    ASSERT_EQ(layout.lineFragments().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.glyphRangeForTextContainer(*layout.textContainers()[i]), makeRange(i, 1)) << i;
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments. Without padding each glyph starts at x = 0, with its baseline one ascender
        // below the top of the cell.
        EXPECT_EQ(layout.locationForGlyphAtIndex(i), (Point{0, font->ascender()})) << i;
    }
    EXPECT_EQ(layout.firstUnlaidCharacterIndex(), 4u);
}

// Puts one extreme number at a time on the word "and" in the middle of the text and expects the
// positions and advances of all placed glyphs to stay finite, including those of the words around
// it.
TEST(LayoutManager, HostileAttributeValuesStayFinite) {
    const double inf = INFINITY, nan = NAN;
    struct Case {
        const char* name;
        std::string_view attribute;
        double value;
    };
    const Case cases[] = {
        {"kern nan", kKernAttributeName, nan},
        {"kern huge", kKernAttributeName, 1e300},
        {"baseline inf", kBaselineOffsetAttributeName, inf},
        {"baseline huge", kBaselineOffsetAttributeName, -1e300},
        {"superscript huge", kSuperscriptAttributeName, 1e300},
        {"expansion nan", kExpansionAttributeName, nan},
        {"expansion huge", kExpansionAttributeName, 1e6},
        {"obliqueness inf", kObliquenessAttributeName, inf},
        {"stroke width nan", kStrokeWidthAttributeName, nan},
        {"underline huge", kUnderlineStyleAttributeName, 1e300},
    };
    for (const Case& c : cases) {
        MutableAttributedString text(std::string_view("Wall and door"),
                                     {{std::string(kFontAttributeName), testFont()}});
        text.addAttribute(c.attribute, c.value, makeRange(5, 3));
        LayoutManager layout;
        layout.setAttributedString(text.mutableCopy());
        layout.addTextContainer(make<TextContainer>(Size{200, 200}));
        for (std::size_t g = 0; g < layout.numberOfGlyphs(); ++g) {
            const PlacedGlyph& glyph = layout.glyphAtIndex(g);
            // An extreme value may leave glyphs without a line, and those have no position to
            // check.
            if (glyph.lineFragmentIndex == kNotFound)
                continue;
            EXPECT_TRUE(std::isfinite(glyph.location.x) && std::isfinite(glyph.location.y))
                << c.name << " " << g;
            EXPECT_TRUE(std::isfinite(glyph.advance)) << c.name << " " << g;
        }
        // Drawing, the caret and hit testing have no expected result here; they run so that each
        // of these paths has to get through the extreme value as well.
        Canvas canvas(50, 50);
        layout.drawGlyphsForGlyphRange(makeRange(0, layout.numberOfGlyphs()), {0, 0}, *canvas.context);
        layout.insertionPointRectForCharacterIndex(6);
        layout.characterIndexForInsertionAtPoint({30, 5}, *layout.textContainers()[0]);
    }
}

TEST(LayoutManager, LaysOutOnSeveralThreadsAtOnce) {
    // Drawings are read on background queues, so layouts run on worker threads side by side.
    auto positions = [] {
        LayoutManager layout;
        layout.setAttributedString(makeText(std::string(kParagraph) + "\n" + kParagraph));
        layout.addTextContainer(make<ShapeTextContainer>(Size{150, 1000}));
        std::vector<double> xs;
        for (std::size_t g = 0; g < layout.numberOfGlyphs(); ++g)
            xs.push_back(layout.locationForGlyphAtIndex(g).x +
                         1000 * layout.glyphAtIndex(g).lineFragmentIndex);
        return xs;
    };
    // Worked out on the main thread before any other starts, as the result that each thread has to
    // match exactly, without a tolerance.
    const std::vector<double> expected = positions();
    // Sized in advance, so the references handed to the threads stay valid and each thread writes
    // only to its own element. The five rounds overwrite one another, so the last one is compared.
    std::vector<std::vector<double>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&result, &positions] {
            for (int i = 0; i < 5; ++i)
                result = positions();
        });
    // All threads must be finished before the results are read, and before the local objects they
    // refer to go away.
    for (auto& t : threads)
        t.join();
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}

TEST(LayoutManager, RightToLeftRunsShowReversed) {
    // "shalom olam": the paragraph runs right to left and its natural alignment is the right edge.
    LayoutManager rtl;
    rtl.setAttributedString(makeText("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"));
    rtl.addTextContainer(make<TextContainer>(Size{300, 100}));
    ASSERT_EQ(rtl.lineFragments().size(), 1u);
    EXPECT_TRUE(rtl.lineFragments()[0].rightToLeft);
    // Glyphs are numbered in reading order, not from left to right. The first one ends at the
    // right padding, 300 - 5 = 295, and the last stands furthest to the left.
    const PlacedGlyph& first = rtl.glyphAtIndex(0);
    const PlacedGlyph& last = rtl.glyphAtIndex(rtl.numberOfGlyphs() - 1);
    EXPECT_NEAR(first.location.x + first.advance, 295, 1e-6);
    EXPECT_LT(last.location.x, first.location.x);
    EXPECT_NE(first.glyph, 0u);
    // The caret before the first character is at the right, after the last at the left.
    EXPECT_NEAR(minX(rtl.insertionPointRectForCharacterIndex(0)), 295, 1e-6);
    // The text has 9 characters, so index 9 is the end of the text. In a right-to-left line that
    // is the left edge of the last glyph.
    EXPECT_NEAR(minX(rtl.insertionPointRectForCharacterIndex(9)), last.location.x, 1e-6);

    // A Hebrew word inside English text: its letters show right to left, the English around it stays.
    LayoutManager mixed;
    mixed.setAttributedString(makeText("plan \u05D0\u05D1\u05D2 end"));
    mixed.addTextContainer(make<TextContainer>(Size{300, 100}));
    EXPECT_FALSE(mixed.lineFragments()[0].rightToLeft);
    // Goes from a character to its glyph and then to its x, so the checks can be written in text
    // order. Characters 5 to 7 are the Hebrew word, and "end" starts at 9.
    auto x = [&](std::size_t c) {
        return mixed.locationForGlyphAtIndex(mixed.glyphIndexForCharacterAtIndex(c)).x;
    };
    EXPECT_LT(x(0), x(4));
    EXPECT_GT(x(5), x(6));
    EXPECT_GT(x(6), x(7));
    EXPECT_GT(x(9), x(5));
    EXPECT_LT(x(9), x(10));
}
