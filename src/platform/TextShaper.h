#pragma once

#include "platform/AttributedString.h"
#include "platform/Font.h"

#include <vector>

namespace platform {

struct ShapedGlyph {
    Glyph glyph = 0; // 0: nothing to draw
    double advance = 0;
    double xOffset = 0;
    double yOffset = 0; // up
};

// The smallest piece of text that lines break around: one or more characters and their glyphs.
struct ShapedCluster {
    std::size_t location = 0; // UTF-16 index
    std::size_t length = 0;
    std::vector<ShapedGlyph> glyphs;
    double width = 0;         // advances, kern included
    Ref<const Font> font;     // the face the glyphs are in, which may be a fallback for missing characters
    double baselineShift = 0; // up
    bool breakBefore = false;
    bool charBreakBefore = false;
    bool whitespace = false;
    bool tab = false;
    bool lineSeparator = false;
    // Bidirectional embedding level: odd runs right to left. Glyphs are kept in logical order.
    int level = 0;
};

// Itemising and shaping of one paragraph with Pango and HarfBuzz, unhinted, in points.
class TextShaper {
public:
    // Clusters of the characters in paragraph (which holds no paragraph terminator), in logical order;
    // rightToLeft receives whether the paragraph's first strong character runs right to left.
    static std::vector<ShapedCluster> shapeParagraph(const AttributedString& text, Range paragraph,
                                                     bool* rightToLeft = nullptr);
    // The font of the characters at index: their font attribute or the default font.
    static Ref<const Font> fontAt(const AttributedString& text, std::size_t index);
};

} // namespace platform
