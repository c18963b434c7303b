#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// What a rebuilt face is called and how it looks, since a font program cut out of a document names
// itself after a subset or not at all.
struct FontProgramStyle {
    // Family, PostScript and full name of the rebuilt face.
    std::string name;
    bool bold = false;
    bool italic = false;
    bool fixedPitch = false;
};

// A character the document shows with a code of the font program: the program's own encoding maps the
// code to its glyph, or the code is the glyph's number itself.
struct FontProgramCharacter {
    char32_t character = 0;
    std::uint32_t code = 0;
};

struct FontProgramCharacters {
    std::vector<FontProgramCharacter> byCode;
    bool codesAreGlyphs = false;
};

// Any font program FreeType reads (TrueType, OpenType, bare CFF, Type 1) rewritten as an OpenType font
// with CFF outlines under the given names, its characters mapped from the program's Unicode map and the
// document's own characters, so that the text system shapes with it. Empty with *error set when the
// program cannot be read or has no glyphs.
std::vector<std::uint8_t> openTypeFromFontProgram(const std::vector<std::uint8_t>& program,
                                                  const FontProgramStyle& style,
                                                  const FontProgramCharacters& characters,
                                                  std::string* error);

// The character of each glyph of a font program by its Unicode map (0 for a glyph it maps none to); empty
// when FreeType cannot read the program.
std::vector<char32_t> charactersOfGlyphs(const std::vector<std::uint8_t>& program);

} // namespace platform
