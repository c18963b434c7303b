#pragma once

#include "platform/Font.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDXMLElement;

// The fonts one SVG export meets in its text, each with the glyphs to embed as an SVG font, in the
// order met. The text writers register fonts and record glyphs while they lay text out; the root element
// completes the collection with the mode's fixed characters and turns it into "font" elements. One per
// export, so nothing outlives it.
class VLDSVGEmbeddedFontCollection {
public:
    // Registers font (by its PostScript name, once) and, unless fontsOnly, records the glyph of each
    // character of text in it once, in the order met. Control characters and characters the font has no
    // glyph for are not recorded.
    void recordEmbeddedFontGlyphs(const platform::Font& font, std::u32string_view text, bool fontsOnly);
    // Records the glyphs of text in every registered font.
    void addEmbeddedFontGlyphsForString(std::u32string_view text);
    // Records, for every registered font, every character it covers from U+0021 to U+3FFF.
    void addAllCoveredGlyphs();

    // Two comments, then one "font" element per registered font that is still installed, after the glyph
    // mode of the export settings completed the collection; nothing for the system-font mode or when no
    // font was met.
    std::optional<std::vector<platform::Ref<VLDXMLElement>>>
    embeddedFontElementsForGlyphMode(std::int32_t mode);
    // The same from the present content.
    std::optional<std::vector<platform::Ref<VLDXMLElement>>> embeddedFontElements() const;

    bool empty() const { return fonts.empty(); }
    void clearEmbeddedFontCollection() { fonts.clear(); }

    // The characters of the Roman set: the English set, punctuation, and U+00C0 to U+011E.
    static std::u32string commonRomanCharacters();
    // The fixed glyph drawn for characters a font lacks.
    static platform::Ref<VLDXMLElement> missingGlyphElement();

private:
    struct Entry {
        std::string name;
        double pointSize = 0;
        double lineHeight = 0;
        std::vector<platform::Glyph> glyphs;
        std::u32string characters;
    };
    Entry& entryFor(const platform::Font& font);

    std::vector<Entry> fonts;
};
