#pragma once

#include "platform/AttributedString.h"
#include "platform/Font.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace platform {

struct ShapedGlyph {
    Glyph glyph = 0; // 0: nothing to draw
    double advance = 0;
    double xOffset = 0;
    double yOffset = 0; // up
    // No font has the character: it shows as a box across its advance, so the reader sees a font is
    // missing.
    bool missing = false;
};

// The smallest piece of text that lines break around: one or more characters and their glyphs.
struct ShapedCluster {
    std::size_t location = 0; // UTF-16 index
    std::size_t length = 0;
    // Its glyphs in the paragraph's list: glyphCount of them from firstGlyph.
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    double width = 0;         // advances, kern included
    Ref<const Font> font;     // the face the glyphs are in, which may be a fallback for missing characters
    double baselineShift = 0; // up
    bool breakBefore = false;
    bool charBreakBefore = false;
    // The cluster starts a grapheme: a forced break may fall before it.
    bool graphemeStart = false;
    bool whitespace = false;
    bool tab = false;
    bool lineSeparator = false;
    // Bidirectional embedding level: odd runs right to left. Glyphs are kept in logical order.
    int level = 0;
};

struct ShapedParagraph {
    // In logical order.
    std::vector<ShapedCluster> clusters;
    // The clusters' glyphs, cluster after cluster, in one list: a text is shaped and copied often, and a
    // list for each cluster would be an allocation for each.
    std::vector<ShapedGlyph> glyphs;
    // Per UTF-16 unit of the paragraph and one past its end: whether a caret may stand before it, at a
    // grapheme boundary (never between a base and its marks, inside a surrogate pair, a flag's pair of
    // regional indicators or a sequence joined by zero-width joiners).
    std::vector<bool> caretStops;
    // The paragraph's first strong character runs right to left.
    bool rightToLeft = false;

    std::span<const ShapedGlyph> glyphsOf(const ShapedCluster& cluster) const {
        return {glyphs.data() + cluster.firstGlyph, cluster.glyphCount};
    }
};

// A shaped paragraph as the shaper keeps it, shared rather than copied: its clusters' locations are those
// of the paragraph it was shaped for, and shift moves them to the one asked for.
struct SharedShapedParagraph {
    std::shared_ptr<const ShapedParagraph> shaped;
    std::ptrdiff_t shift = 0;

    // A cluster's location in the paragraph asked for.
    std::size_t locationOf(const ShapedCluster& cluster) const {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(cluster.location) + shift);
    }
};

// Itemising and shaping of one paragraph with Pango and HarfBuzz, unhinted, in points.
class TextShaper {
public:
    // The characters in paragraph, which holds no paragraph terminator. Any character may come: a NUL
    // is an invisible control of no width.
    static ShapedParagraph shapeParagraph(const AttributedString& text, Range paragraph);
    // The same, shared with the shaper's memory of recent paragraphs; never null.
    static SharedShapedParagraph shapeParagraphShared(const AttributedString& text, Range paragraph);
    // The font of the characters at index: their font attribute or the default font.
    static Ref<const Font> fontAt(const AttributedString& text, std::size_t index);
};

} // namespace platform
