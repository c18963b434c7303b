/*
 * Tests text layout in containers bounded by a path and pierced by exclusion paths. The first
 * tests ask a container directly for line fragments and free spans. The later ones attach a
 * container to a LayoutManager, which turns text into line fragments and placed glyphs, and check
 * the geometry of those against the shape. A glyph's location is relative to its line fragment, so
 * checks and drawing add the fragment's origin. Several tests also draw the layout as a picture to
 * look at; no expectation depends on it.
 */
#include "platform/ShapeTextContainer.h"

#include "platform/LayoutManager.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"

#include "DrawingTestSupport.h"

#include <cmath>

#include <cairo/cairo.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

const char* const kText =
    "Text graphics flow inside any closed shape and around the graphics in front of them, "
    "line after line, each line as wide as the shape allows at its top and at its bottom. "
    "A hole in the shape splits a line in two, and the text goes on to the right of it.";

// The hole exists only because of the even-odd rule: a point within the inner oval is enclosed
// twice and so counts as outside. Changing the rule on the returned path fills the hole.
Ref<BezierPath> ring(Point centre, double outer, double inner) {
    Ref<BezierPath> path =
        BezierPath::pathWithOvalInRect(makeRect(centre.x - outer, centre.y - outer, 2 * outer, 2 * outer));
    path->appendOvalInRect(makeRect(centre.x - inner, centre.y - inner, 2 * inner, 2 * inner));
    path->setWindingRule(WindingRule::evenOdd);
    return path;
}

// Half the width of a circle at distance dy from its centre, and 0 at or past the rim, where the
// square root would have no real result. With radius 110 and dy 66 it is sqrt(12100 - 4356) = 88.
double halfChord(double radius, double dy) {
    return dy * dy >= radius * radius ? 0 : std::sqrt(radius * radius - dy * dy);
}

} // namespace

TEST(ShapeTextContainer, FragmentsOfShapesAndExclusions) {
    struct Case {
        const char* name;
        Ref<BezierPath> shape;
        std::vector<Ref<BezierPath>> exclusions;
        Rect proposed;
        Rect fragment;
        Rect remaining;
    };
    const Rect box = makeRect(0, 0, 300, 200);
    // The fragment is the first usable piece of the proposed line, and the remaining rect is what
    // is left to its right. Where a line must move down, the expected tops lie whole steps of 3.5,
    // a quarter of the height 14, below the proposed one. From 0, past an exclusion ending at 30,
    // that is 9 steps to 31.5, as 28 is still blocked. From 10, past one ending at 100, it is 26
    // steps to 101, as 97.5 is still blocked.
    const Case cases[] = {
        {"no shape is the plain rect", nullptr, {}, makeRect(0, 10, 400, 14), makeRect(0, 10, 300, 14), {}},
        {"exclusion splits the line",
         nullptr,
         {BezierPath::pathWithRect(makeRect(100, 0, 60, 200))},
         makeRect(0, 10, 300, 14),
         makeRect(0, 10, 100, 14),
         makeRect(160, 10, 140, 14)},
        {"the remaining part",
         nullptr,
         {BezierPath::pathWithRect(makeRect(100, 0, 60, 200))},
         makeRect(160, 10, 140, 14),
         makeRect(160, 10, 140, 14),
         {}},
        {"exclusion touching the bottom edge counts",
         nullptr,
         {BezierPath::pathWithRect(makeRect(0, 23, 50, 50))},
         makeRect(0, 10, 300, 14),
         makeRect(50, 10, 250, 14),
         {}},
        {"exclusion below the line does not",
         nullptr,
         {BezierPath::pathWithRect(makeRect(0, 24.5, 50, 50))},
         makeRect(0, 10, 300, 14),
         makeRect(0, 10, 300, 14),
         {}},
        {"rectangle shape",
         BezierPath::pathWithRect(makeRect(20, 30, 100, 100)),
         {},
         makeRect(0, 40, 300, 14),
         makeRect(20, 40, 100, 14),
         {}},
        {"blocked line moves down",
         nullptr,
         {BezierPath::pathWithRect(makeRect(-5, -5, 310, 35))},
         makeRect(0, 0, 300, 14),
         makeRect(0, 31.5, 300, 14),
         {}},
        {"below the shape nothing fits",
         BezierPath::pathWithRect(makeRect(20, 30, 100, 100)),
         {},
         makeRect(0, 125, 300, 14),
         {},
         {}},
        {"a sliver too narrow for text is skipped",
         nullptr,
         {BezierPath::pathWithRect(makeRect(0, 0, 100, 200)),
          BezierPath::pathWithRect(makeRect(110, 0, 190, 100))},
         makeRect(0, 10, 300, 14),
         makeRect(100, 101, 200, 14),
         {}},
    };
    for (const Case& c : cases) {
        ShapeTextContainer container(box.size);
        // A null shape means the container's own rectangle is the outline, which is why the first
        // case cuts a proposed width of 400 to 300.
        container.setShapePath(c.shape.get());
        container.setExclusionPaths(c.exclusions);
        EXPECT_EQ(container.isSimpleRectangularTextContainer(), !c.shape && c.exclusions.empty()) << c.name;
        // Starts as a non-empty rect so that a call which leaves the output untouched fails the
        // cases expecting an empty one.
        Rect remaining = makeRect(1, 1, 1, 1);
        const Rect fragment = container.lineFragmentRectForProposedRect(
            c.proposed, LineSweepDirection::right, LineMovementDirection::movesDown, &remaining);
        EXPECT_NEAR(minX(fragment), minX(c.fragment), 1e-9) << c.name;
        EXPECT_NEAR(minY(fragment), minY(c.fragment), 1e-9) << c.name;
        EXPECT_NEAR(width(fragment), width(c.fragment), 1e-9) << c.name;
        EXPECT_NEAR(height(fragment), height(c.fragment), 1e-9) << c.name;
        EXPECT_EQ(remaining, c.remaining) << c.name;
    }
}

TEST(ShapeTextContainer, RingGivesTwoSpansThroughItsHole) {
    ShapeTextContainer container({220, 220});
    const Ref<BezierPath> shape = ring({110, 110}, 100, 40);
    container.setShapePath(shape.get());
    const auto spans = container.freeSpansAt(110);
    ASSERT_EQ(spans.size(), 2u);
    // At the height of the centre the outer oval runs from 110 - 100 = 10 to 210 and the inner
    // from 110 - 40 = 70 to 150. The tolerance leaves room for curves flattened into short
    // straight pieces.
    EXPECT_NEAR(spans[0].first, 10, 0.1);
    EXPECT_NEAR(spans[0].second, 70, 0.1);
    EXPECT_NEAR(spans[1].first, 150, 0.1);
    EXPECT_NEAR(spans[1].second, 210, 0.1);
    // The same shape under the non-zero rule is a full disc (both ovals run the same way).
    shape->setWindingRule(WindingRule::nonZero);
    // Setting the path again after changing its rule keeps the test from relying on the container
    // to notice changes in a path it already has.
    container.setShapePath(shape.get());
    EXPECT_EQ(container.freeSpansAt(110).size(), 1u);
}

TEST(ShapeTextContainer, TextInsideACirclePathWithAHole) {
    const double radius = 110;
    const Point centre{110, 110};
    const Ref<ShapeTextContainer> container = make<ShapeTextContainer>(Size{220, 220});
    const Ref<BezierPath> circle = BezierPath::pathWithOvalInRect(makeRect(0, 0, 220, 220));
    container->setShapePath(circle.get());
    // The hole spans x 85 to 135 and y 90 to 130; the checks and the drawing below repeat these
    // numbers and must change with them.
    container->setExclusionPaths({BezierPath::pathWithRect(makeRect(85, 90, 50, 40))});

    LayoutManager layout;
    layout.setAttributedString(make<AttributedString>(
        std::string_view(kText),
        TextAttributes{{std::string(kFontAttributeName), Font::withName("DejaVuSans", 11)}}));
    layout.addTextContainer(container);

    const auto& lines = layout.lineFragments();
    ASSERT_GT(lines.size(), 10u);
    bool split = false;
    for (const LineFragment& line : lines) {
        // Both ends of the line's top and bottom edges lie inside the circle (to the flatness) and
        // the fragment is as wide as the narrower of the two chords.
        const double half = std::min(halfChord(radius, minY(line.rect) - centre.y),
                                     halfChord(radius, maxY(line.rect) - centre.y));
        const bool crossesHole = maxY(line.rect) > 90 && minY(line.rect) < 130;
        if (!crossesHole) {
            EXPECT_NEAR(width(line.rect), 2 * half, 0.25) << minY(line.rect);
            EXPECT_NEAR(midX(line.rect), centre.x, 0.25) << minY(line.rect);
        } else {
            // Beside the hole the width depends on which side the fragment is on, so only its
            // position is checked: it ends by 85 or begins from 135 on.
            EXPECT_TRUE(maxX(line.rect) <= 85 + 1e-9 || minX(line.rect) >= 135 - 1e-9) << minY(line.rect);
            // Remembers that some fragment ended left of the hole. Without this the test would
            // also pass if the text used just the right side.
            split = split || maxX(line.rect) <= 85 + 1e-9;
        }
        EXPECT_LE(width(line.usedRect), width(line.rect) + 1e-6);
    }
    EXPECT_TRUE(split);
    // Fragments of one line follow each other in the text.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].characterRange.location, maxRange(lines[i - 1].characterRange));

    // 480 is the 220-point container with a margin of 10 on both sides, 240, drawn at twice its
    // size.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 480);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    cairo_translate(cr, 10, 10);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 0.5);
    cairo_set_source_rgb(cr, 0.2, 0.5, 0.9);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_rectangle(cr, 85, 90, 50, 40);
    cairo_stroke(cr);
    for (const LineFragment& line : lines) {
        cairo_set_source_rgba(cr, 0.9, 0.3, 0.1, 0.8);
        cairo_rectangle(cr, minX(line.rect), minY(line.rect), width(line.rect), height(line.rect));
        cairo_stroke(cr);
    }
    // Glyph numbers belong to one font, so the face and size selected here must match those the
    // text was laid out with, or the picture shows other letters.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (std::size_t g = 0; g < layout.numberOfGlyphs(); ++g) {
        const PlacedGlyph& glyph = layout.glyphAtIndex(g);
        // A glyph that was not placed has kNotFound as its line index, so it must be skipped
        // before that index is used on the lines.
        if (glyph.glyph == 0 || glyph.lineFragmentIndex == kNotFound)
            continue;
        const Rect r = lines[glyph.lineFragmentIndex].rect;
        cairo_glyph_t cg{glyph.glyph, minX(r) + glyph.location.x, minY(r) + glyph.location.y};
        cairo_show_glyphs(cr, &cg, 1);
    }
    cairo_destroy(cr);
    // The surface holds its own reference count, so it outlives the drawing context and can still
    // be written. An empty path means no picture is wanted.
    if (const std::string path = testPicturePath("velonmar-text-circle-path"); !path.empty())
        cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

namespace {

const char* const kPlans =
    "Floor plans are drawn in real units, and every wall, door and window keeps its size when the drawing "
    "is scaled. Text labels flow inside rooms, around columns and from one box to the next.";

// Apex at the top and a base of 200 at y 200, so the shape is exactly as wide as its y. A line's
// top edge is therefore the one that limits it: a line starting at y 100 has 100 points at most.
Ref<BezierPath> triangle() {
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo({100, 0});
    path->lineTo({200, 200});
    path->lineTo({0, 200});
    path->closePath();
    return path;
}

// Draws the shape, its exclusions, the line fragments and the glyphs into a PNG to look at.
void renderShapeLayout(LayoutManager& layout, const ShapeTextContainer& container, const std::string& name) {
    const Size size = container.containerSize();
    const int scale = 2;
    // The 20 extra points are a margin of 10 on each side, which the translation below turns into
    // the container's origin.
    TestCanvas canvas(static_cast<int>(size.width + 20) * scale, static_cast<int>(size.height + 20) * scale,
                      scale);
    GraphicsContext& context = *canvas.context;
    context.fillRect(makeRect(0, 0, size.width + 20, size.height + 20), *Color::white());
    context.concatenate(AffineTransform::translation(10, 10));
    auto outline = [&](const BezierPath& path) {
        // The line width is a property of the path, so a copy is changed and the path used by the
        // layout stays as it was.
        const Ref<BezierPath> copy = path.copy();
        copy->setLineWidth(0.5);
        context.strokePath(*copy, *Color::calibratedRGB(0.2, 0.5, 0.9));
    };
    if (container.shapePath())
        outline(*container.shapePath());
    for (const auto& exclusion : container.exclusionPaths())
        outline(*exclusion);
    for (const LineFragment& line : layout.lineFragments())
        context.fillRect(line.usedRect, *Color::calibratedRGB(0.9, 0.6, 0.1, 0.2));
    layout.drawGlyphsForGlyphRange(makeRange(0, layout.numberOfGlyphs()), {0, 0}, context);
    canvas.keep(name);
}

} // namespace

TEST(ShapeTextContainer, GlyphsStayInsideAndWordsStayWhole) {
    struct Case {
        const char* name;
        Ref<BezierPath> shape;
        std::vector<Ref<BezierPath>> exclusions;
        std::string text;
        double size;
        bool everyWordFitsSomewhere; // else the widest word is cut
    };
    const Case cases[] = {
        // At 24 points the long first word fits the bottom line only.
        {"triangle", triangle(), {}, "WWWWWW MMMM WWW MM W and more", 24, true},
        {"small triangle",
         triangle(),
         {},
         "WWWWWW MMMM WWW MM W and then more words in the lower part",
         14,
         true},
        {"circle", BezierPath::pathWithOvalInRect(makeRect(0, 0, 200, 200)), {}, kPlans, 30, true},
        {"exclusions",
         BezierPath::pathWithRect(makeRect(0, 0, 200, 200)),
         {BezierPath::pathWithOvalInRect(makeRect(60, 20, 50, 50)),
          BezierPath::pathWithRect(makeRect(120, 90, 30, 60))},
         kPlans,
         13,
         true},
        {"ring", ring({100, 100}, 100, 45), {}, std::string(kPlans) + " " + kPlans, 12, true},
        {"a word wider than any line",
         BezierPath::pathWithOvalInRect(makeRect(0, 0, 120, 120)),
         {},
         "Supercalifragilisticexpialidocious words",
         14,
         false},
    };
    for (const Case& c : cases) {
        const Ref<ShapeTextContainer> container = make<ShapeTextContainer>(Size{200, 200});
        container->setShapePath(c.shape.get());
        container->setExclusionPaths(c.exclusions);
        LayoutManager layout;
        layout.setAttributedString(make<AttributedString>(
            std::string_view(c.text),
            TextAttributes{{std::string(kFontAttributeName), Font::withName("DejaVuSans", c.size)}}));
        layout.addTextContainer(container);
        renderShapeLayout(layout, *container, std::string("velonmar-text-shape-") + c.name);

        const auto& lines = layout.lineFragments();
        ASSERT_FALSE(lines.empty()) << c.name;
        const double padding = container->lineFragmentPadding();
        const std::u16string& s = layout.attributedString()->string();
        for (std::size_t g = 0; g < layout.numberOfGlyphs(); ++g) {
            // Spaces at the ends of lines hang outside by design.
            const PlacedGlyph& glyph = layout.glyphAtIndex(g);
            // Text that found no room has no line to be checked against. The cases do not require
            // all of their text to fit, except the one with the cut word.
            if (glyph.lineFragmentIndex == kNotFound || s[glyph.characterIndex] == u' ')
                continue;
            const Rect& rect = lines[glyph.lineFragmentIndex].rect;
            // The padding applies at both ends of a fragment, and the right-hand check uses the
            // advance, not the drawn outline of the glyph.
            const double left = minX(rect) + glyph.location.x;
            EXPECT_GE(left, minX(rect) + padding - 1e-6) << c.name << " glyph " << g;
            EXPECT_LE(left + glyph.advance, maxX(rect) - padding + 1e-6) << c.name << " glyph " << g;
        }
        // Lines start after a space, but where a word has no room in any line it could take.
        std::size_t cuts = 0;
        // Starts at the second line because the check looks at the character before each line's
        // start, which the first line does not have.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::size_t at = lines[i].characterRange.location;
            // A line that starts after anything but a space continues a word cut by the line
            // before it.
            cuts += s[at - 1] != u' ' ? 1 : 0;
            if (c.everyWordFitsSomewhere) {
                EXPECT_EQ(s[at - 1], u' ') << c.name << " line " << i << " at " << at;
            }
        }
        // Works in both directions: no cuts where each word has a line wide enough, and at least
        // one where the long word has none. A layout that just dropped the long word would fail
        // here.
        EXPECT_EQ(cuts > 0, !c.everyWordFitsSomewhere) << c.name;
        if (!c.everyWordFitsSomewhere) {
            // Cutting must lose nothing: the first unlaid index equals the length of the text when
            // the whole text has been placed.
            EXPECT_EQ(layout.firstUnlaidCharacterIndex(), s.size()) << c.name;
        }
    }
}

TEST(ShapeTextContainer, AGlyphWiderThanEveryLineStillGoesIn) {
    // Nothing in the shape is wide enough for the letter: it goes into the first line it meets rather
    // than leaving the text unlaid.
    const Ref<ShapeTextContainer> container = make<ShapeTextContainer>(Size{30, 300});
    // The strip is 20 wide, narrower than the container's 30, so it is the shape that limits the
    // lines.
    const Ref<BezierPath> strip = BezierPath::pathWithRect(makeRect(0, 0, 20, 300));
    container->setShapePath(strip.get());
    LayoutManager layout;
    layout.setAttributedString(make<AttributedString>(
        std::string_view("WW W"),
        TextAttributes{{std::string(kFontAttributeName), Font::withName("DejaVuSans", 24)}}));
    layout.addTextContainer(container);
    EXPECT_EQ(layout.firstUnlaidCharacterIndex(), 4u);
    // Each of the three letters takes a line of its own, and the space makes no fourth one. The
    // index of 4 above shows that the space counts as laid out too.
    ASSERT_EQ(layout.lineFragments().size(), 3u);
    // The first letter stays on the topmost line; a search for a wider one would have moved it
    // down.
    EXPECT_EQ(minY(layout.lineFragments()[0].rect), 0);
}

TEST(ShapeTextContainer, ACutWordGoesOnPastAnExclusion) {
    // A word wider than both sides of a column is cut on the left and goes on at the right of the column,
    // line after line, rather than leaving the right side empty.
    const Ref<ShapeTextContainer> container = make<ShapeTextContainer>(Size{200, 100});
    // The column covers x 80 to 120 over the full height, leaving 80 points on each side of every
    // line.
    container->setExclusionPaths({BezierPath::pathWithRect(makeRect(80, 0, 40, 100))});
    LayoutManager layout;
    layout.setAttributedString(make<AttributedString>(
        std::string(200, 'x'),
        TextAttributes{{std::string(kFontAttributeName), Font::withName("DejaVuSans", 12)}}));
    layout.addTextContainer(container);
    renderShapeLayout(layout, *container, "velonmar-text-shape-cut-word-and-column");
    std::size_t left = 0, right = 0;
    for (const LineFragment& line : layout.lineFragments()) {
        left += maxX(line.rect) <= 80 ? 1 : 0;
        right += minX(line.rect) >= 120 ? 1 : 0;
    }
    EXPECT_GT(left, 2u);
    // Each left piece must have its partner on the right. This needs a text long enough not to run
    // out on a left piece, which would leave left one ahead; a shorter string or a smaller font
    // could bring that about.
    EXPECT_EQ(right, left);
}
