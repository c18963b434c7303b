#include "platform/GlyphOutline.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Subpaths that draw something: a move followed by a line or a curve (a close leaves a bare move).
int subpathCount(const BezierPath& path) {
    int n = 0;
    for (int i = 0; i + 1 < path.elementCount(); ++i)
        n += path.elementAt(i) == PathElement::moveTo && path.elementAt(i + 1) != PathElement::moveTo &&
             path.elementAt(i + 1) != PathElement::closePath;
    return n;
}

} // namespace

TEST(GlyphOutline, OutlinesInPointsYUp) {
    const Ref<const Font> font = Font::withName("DejaVuSans", 100);
    ASSERT_TRUE(font);
    struct Case {
        char32_t character;
        int subpaths;
        bool curves;
    };
    const Case cases[] = {
        {'O', 2, true}, {'B', 3, true}, {'i', 2, false}, {'H', 1, false}, {'%', 5, true}, {' ', 0, false},
    };
    for (const Case& c : cases) {
        const Glyph glyph = font->glyphForCharacter(c.character);
        const Ref<BezierPath> outline = glyphOutline(*font, glyph);
        ASSERT_TRUE(outline) << static_cast<char>(c.character);
        EXPECT_EQ(subpathCount(*outline), c.subpaths) << static_cast<char>(c.character);
        bool curves = false;
        for (int i = 0; i < outline->elementCount(); ++i)
            curves = curves || outline->elementAt(i) == PathElement::curveTo;
        EXPECT_EQ(curves, c.curves) << static_cast<char>(c.character);
        if (c.subpaths > 0) {
            // The outline's bounds are the glyph's bounds: points, y up from the baseline.
            const Rect bounds = outline->bounds();
            const Rect expected = font->boundingRectForGlyph(glyph);
            EXPECT_NEAR(minX(bounds), minX(expected), 0.05) << static_cast<char>(c.character);
            EXPECT_NEAR(maxY(bounds), maxY(expected), 0.05) << static_cast<char>(c.character);
            EXPECT_NEAR(minY(bounds), minY(expected), 0.05) << static_cast<char>(c.character);
        }
    }
    // The quadratic "O" raised to cubics still passes through the same extremes.
    const Rect o = glyphOutline(*font, font->glyphForCharacter('O'))->bounds();
    EXPECT_NEAR(minY(o), -1.4, 0.5);
    EXPECT_NEAR(maxY(o), 74.3, 0.5);

    EXPECT_FALSE(glyphOutline(*font, 0xFFFFFF));

    // Appending places the outline at the current point.
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo({200, 300});
    ASSERT_TRUE(appendBezierPathWithGlyph(*path, font->glyphForCharacter('H'), *font));
    const Rect h = path->bounds();
    EXPECT_NEAR(minY(h), 300, 0.05);
    EXPECT_NEAR(maxY(h), 300 + font->capHeight(), 0.05);
    EXPECT_GT(minX(h), 200);
    Ref<BezierPath> blank = BezierPath::path();
    blank->moveTo({0, 0});
    ASSERT_TRUE(appendBezierPathWithGlyph(*blank, font->glyphForCharacter(' '), *font));
    EXPECT_LT(blank->elementCount(), 2);
}
