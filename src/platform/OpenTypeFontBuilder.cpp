/*
 * Turns a font program into an OpenType file with CFF outlines, and can tell which character each
 * glyph of a program stands for. FreeType opens the program from memory; readFace copies the
 * glyphs, under their old numbers, onto a 1000-unit grid in a Face, adds the character map, and
 * then derives the box and metrics. The table writers read that finished Face and return
 * big-endian bytes, which sfnt sorts, pads, checksums and joins. The glyph number ties the tables
 * together: charstrings, advances and character runs all count glyphs in the order of
 * Face::glyphs, so that order must not change between them.
 */
#include "platform/OpenTypeFontBuilder.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TYPE1_TABLES_H

namespace platform {

// Named, so that its helpers keep apart from other sources' in a unity batch.
namespace openTypeWriting {

// The design grid of the rebuilt face; CFF's default font matrix assumes it.
constexpr double kUnitsPerEm = 1000;
// Larger programs are no font a document embeds for its text; refusing them bounds the work.
constexpr std::size_t kLargestFontProgram = std::size_t(64) << 20;
// An INDEX and the glyph numbers of 'cmap' hold at most this many glyphs.
// One glyph fewer than an INDEX holds, for the space a program may lack.
constexpr long kMostGlyphs = 65534;
// The outlines of all glyphs together may not pass this, whatever the program claims.
constexpr std::size_t kLargestCharStrings = std::size_t(64) << 20;
// The width of a space added to a program that has none: a quarter of the size, a typical word space.
constexpr long kSpaceAdvance = 250;
// A charstring's operand stack holds 48 numbers; one segment per operator stays far below it.
constexpr long kLargestCoordinate = 32767;

using Bytes = std::vector<std::uint8_t>;

// High byte first, as sfnt and CFF data are big-endian. Bits above the low 16 are dropped without
// notice, so callers bring larger values into range first.
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}
void put32(Bytes& out, std::uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}
// Clamps before narrowing, so a metric out of range stays at the nearest limit instead of changing
// sign: 40000 is written as 32767, where plain truncation would give -25536.
void putS16(Bytes& out, long v) {
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L))));
}
// Overwrites four bytes already written, without growing the buffer; at + 4 must not pass its end.
void set32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A number in a charstring.
void putCharStringNumber(Bytes& out, long v) {
    // Keeps the value within what the three-byte form at the end can carry, so every number that
    // gets here has an encoding.
    v = std::clamp(v, -kLargestCoordinate, kLargestCoordinate);
    if (v >= -107 && v <= 107) {
        out.push_back(static_cast<std::uint8_t>(v + 139));
    } else if (v >= 108 && v <= 1131) {
        // Two bytes cover 108 to 1131 by storing the distance from 108. For 500 that is 392,
        // written as 248 and 136; a reader gets (248 - 247) * 256 + 136 + 108 = 500. The negative
        // branch does the same with 251 as its base, so -500 becomes 252 and 136.
        out.push_back(static_cast<std::uint8_t>(((v - 108) >> 8) + 247));
        out.push_back(static_cast<std::uint8_t>((v - 108) & 0xFF));
    } else if (v <= -108 && v >= -1131) {
        out.push_back(static_cast<std::uint8_t>(((-v - 108) >> 8) + 251));
        out.push_back(static_cast<std::uint8_t>((-v - 108) & 0xFF));
    } else {
        // 28 announces a plain 16-bit number, whose sign putS16 keeps.
        out.push_back(28);
        putS16(out, v);
    }
}

// A number in a DICT; offsets take the five-byte form, so their size is known before their value.
void putDictNumber(Bytes& out, long v) {
    // The one- and two-byte forms are those of charstrings; only the long form differs, since a
    // DICT has a 32-bit integer behind the byte 29. Nothing is clamped here.
    if (v >= -107 && v <= 107) {
        out.push_back(static_cast<std::uint8_t>(v + 139));
    } else if (v >= 108 && v <= 1131) {
        out.push_back(static_cast<std::uint8_t>(((v - 108) >> 8) + 247));
        out.push_back(static_cast<std::uint8_t>((v - 108) & 0xFF));
    } else if (v <= -108 && v >= -1131) {
        out.push_back(static_cast<std::uint8_t>(((-v - 108) >> 8) + 251));
        out.push_back(static_cast<std::uint8_t>((-v - 108) & 0xFF));
    } else {
        out.push_back(29);
        put32(out, static_cast<std::uint32_t>(v));
    }
}
// Takes five bytes even for 0. cffTable depends on this: it measures the top DICT with zero
// offsets and later writes the real ones into the same space.
void putDictOffset(Bytes& out, std::uint32_t v) {
    out.push_back(29);
    put32(out, v);
}

// A CFF INDEX: the item count, the byte size of an offset, one offset more than there are items,
// then the items end to end. Offsets count from the byte before the data, so the first is 1. Items
// of 3 and 5 bytes give count 2, offset size 1, offsets 1, 4 and 9, then 8 bytes of data.
Bytes cffIndex(const std::vector<Bytes>& items) {
    Bytes out;
    put16(out, static_cast<std::uint32_t>(items.size()));
    // An empty INDEX is its two count bytes alone, with neither an offset size nor offsets; the
    // global subroutines are written this way.
    if (items.empty())
        return out;
    // Starting at 1 makes the total equal to the last and largest offset, which decides how many
    // bytes each offset needs.
    std::size_t total = 1;
    for (const Bytes& item : items)
        total += item.size();
    const int offSize = total <= 0xFF ? 1 : total <= 0xFFFF ? 2 : total <= 0xFFFFFF ? 3 : 4;
    out.push_back(static_cast<std::uint8_t>(offSize));
    const auto putOffset = [&out, offSize](std::size_t v) {
        for (int i = offSize - 1; i >= 0; --i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Item i ends where item i + 1 begins, so writing the end of each item after the initial 1
    // gives a reader both its start and its length.
    std::size_t offset = 1;
    putOffset(offset);
    for (const Bytes& item : items) {
        offset += item.size();
        putOffset(offset);
    }
    for (const Bytes& item : items)
        out.insert(out.end(), item.begin(), item.end());
    return out;
}

// One glyph's outline as a Type 2 charstring, in whole units of the rebuilt grid.
struct CharStringSink {
    // State passed through FreeType's outline callbacks. x and y are the pen on the rebuilt grid,
    // starting at the origin as a charstring does; last is the same point in the program's own
    // units, which charStringConic needs before scaling.
    Bytes* out;
    double scale;
    long x = 0, y = 0;
    FT_Vector last{0, 0};

    // Rounds the absolute position and takes the difference from the rounded pen, so rounding
    // errors do not add up along a contour. At scale 1000 / 2048, x positions 1, 2 and 3 round to
    // 0, 1 and 1, giving steps 0, 1 and 0; rounding each step by itself would give 0 three times
    // and lose the movement.
    void point(const FT_Vector* v, long* dx, long* dy) {
        const long px = std::lround(static_cast<double>(v->x) * scale);
        const long py = std::lround(static_cast<double>(v->y) * scale);
        *dx = px - x;
        *dy = py - y;
        x = px;
        y = py;
    }
};

// The callbacks return 0 to let FT_Outline_Decompose go on; any other value would stop it and make
// glyphData drop the outline.
int charStringMove(const FT_Vector* to, void* user) {
    auto* sink = static_cast<CharStringSink*>(user);
    long dx, dy;
    sink->point(to, &dx, &dy);
    putCharStringNumber(*sink->out, dx);
    putCharStringNumber(*sink->out, dy);
    sink->out->push_back(21); // rmoveto, which also closes the contour before
    sink->last = *to;
    return 0;
}

int charStringLine(const FT_Vector* to, void* user) {
    auto* sink = static_cast<CharStringSink*>(user);
    long dx, dy;
    sink->point(to, &dx, &dy);
    // Set before the early return below: a line too short to show on the grid still moves the
    // start of a following quadratic in the program's units.
    sink->last = *to;
    if (dx == 0 && dy == 0)
        return 0;
    // Reached only when the rounded point moved, so lines that vanish on the coarser grid take no
    // bytes. The pen is already right in both cases, since point() updated it.
    putCharStringNumber(*sink->out, dx);
    putCharStringNumber(*sink->out, dy);
    sink->out->push_back(5); // rlineto
    return 0;
}

int charStringCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* sink = static_cast<CharStringSink*>(user);
    long d[6];
    // The order of these calls matters: each moves the pen, and rrcurveto expects the second
    // control relative to the first and the end relative to the second control.
    sink->point(c1, &d[0], &d[1]);
    sink->point(c2, &d[2], &d[3]);
    sink->point(to, &d[4], &d[5]);
    for (const long v : d)
        putCharStringNumber(*sink->out, v);
    sink->out->push_back(8); // rrcurveto
    sink->last = *to;
    return 0;
}

// A quadratic is the cubic with controls two thirds of the way to its control point: exact.
int charStringConic(const FT_Vector* control, const FT_Vector* to, void* user) {
    // CFF has no quadratic segments, so they become cubics here. With a start of 0, a control of
    // 300 and an end of 600 the new controls are 0 + 2 * 300 / 3 = 200 and 600 + 2 * (300 - 600) /
    // 3 = 400. The work is done in the program's units; charStringCubic scales the result and
    // updates last.
    auto* sink = static_cast<CharStringSink*>(user);
    const FT_Vector p0 = sink->last;
    const FT_Vector c1{p0.x + (2 * (control->x - p0.x)) / 3, p0.y + (2 * (control->y - p0.y)) / 3};
    const FT_Vector c2{to->x + (2 * (control->x - to->x)) / 3, to->y + (2 * (control->y - to->y)) / 3};
    return charStringCubic(&c1, &c2, to, user);
}

// One glyph ready for the tables. charString is complete, from its width to endchar. The box is in
// grid units and means something only when inked is set; blank glyphs leave it at 0, and the code
// that gathers extents skips them.
struct GlyphData {
    Bytes charString;
    long advance = 0;
    long xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool inked = false;
};

// FreeType's own library per build: rebuilding runs apart from the faces the program draws with.
struct FreeTypeFace {
    // Both members may still be null when a build ends early, so each is tested. The face goes
    // first, because closing the library also destroys the faces it owns.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// Reads one glyph in the program's design units, unscaled and unhinted, and converts it to the
// grid. It does not report failure: a glyph that cannot be loaded still yields an entry, so the
// numbers of the glyphs after it do not shift.
GlyphData glyphData(FT_Face face, FT_UInt glyph, double scale) {
    GlyphData data;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        // Width 0 and endchar: a valid charstring that draws nothing and takes no room.
        putCharStringNumber(data.charString, 0);
        data.charString.push_back(14);
        return data;
    }
    data.advance = std::lround(static_cast<double>(face->glyph->metrics.horiAdvance) * scale);
    data.advance = std::clamp(data.advance, 0L, 65535L);
    // Comes before the first operator, where a Type 2 charstring may carry one extra number as its
    // width. cffTable sets the nominal width to 0, so the number is the advance itself; another
    // nominal width there would shift every glyph's width.
    putCharStringNumber(data.charString, data.advance); // the width, against a nominal width of 0
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
        CharStringSink sink{&data.charString, scale};
        const FT_Outline_Funcs funcs{charStringMove, charStringLine, charStringConic, charStringCubic, 0, 0};
        // Holds the width alone. If decomposing stops midway, going back to it discards the
        // half-drawn contours and leaves a blank glyph that keeps its advance.
        Bytes saved = data.charString;
        if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink) != 0) {
            data.charString = std::move(saved);
        } else {
            FT_BBox box;
            // The box of the control points, quicker to get than the exact one; it encloses the
            // curves but can be larger than the ink where a control lies outside its curve.
            FT_Outline_Get_CBox(&face->glyph->outline, &box);
            data.xMin = std::lround(static_cast<double>(box.xMin) * scale);
            data.yMin = std::lround(static_cast<double>(box.yMin) * scale);
            data.xMax = std::lround(static_cast<double>(box.xMax) * scale);
            data.yMax = std::lround(static_cast<double>(box.yMax) * scale);
            data.inked = true;
        }
    }
    data.charString.push_back(14); // endchar
    return data;
}

// The characters FreeType maps, then the document's own where the program's map says nothing of them.
std::map<char32_t, FT_UInt> characterMap(FT_Face face, const FontProgramCharacters& characters) {
    // Maps characters to glyph numbers in ascending character order, which cmapTable and
    // charactersOfGlyphs build on. Glyph 0 stands for "no glyph" throughout, so it is not entered.
    std::map<char32_t, FT_UInt> map;
    // This walk has to end before glyphOfCode is called, as that selects other charmaps on the
    // same face, and FT_Get_Next_Char reads whichever is selected. Surrogate values are left out
    // because they are not characters by themselves.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
        FT_UInt glyph = 0;
        for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
            if (c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF))
                map.emplace(static_cast<char32_t>(c), glyph);
    }
    const auto glyphOfCode = [face, &characters](std::uint32_t code) -> FT_UInt {
        // Here the code is the glyph number, so only its range needs checking; a code at or past
        // the glyph count counts as unmapped.
        if (characters.codesAreGlyphs)
            return code < static_cast<std::uint32_t>(face->num_glyphs) ? code : 0;
        // Tries the program's non-Unicode charmaps in their order until one knows the code.
        // Unicode maps are passed over: a document's code is not a Unicode value, so a hit there
        // could be an unrelated character.
        for (int i = 0; i < face->num_charmaps; ++i) {
            FT_CharMap charmap = face->charmaps[i];
            if (charmap->encoding == FT_ENCODING_UNICODE || FT_Set_Charmap(face, charmap) != 0)
                continue;
            FT_UInt glyph = FT_Get_Char_Index(face, code);
            // A symbol font's codes sit in the private area, shifted by 0xF000.
            if (glyph == 0 && charmap->encoding == FT_ENCODING_MS_SYMBOL && code < 0x100)
                glyph = FT_Get_Char_Index(face, 0xF000 | code);
            if (glyph != 0)
                return glyph;
        }
        return 0;
    };
    // Fills gaps only. A character that already has a glyph keeps it, whether it came from the
    // program's map or from an earlier entry here, so of two codes showing the same character the
    // first that finds a glyph counts.
    for (const FontProgramCharacter& shown : characters.byCode) {
        if (shown.character == 0 || shown.character > 0x10FFFF || map.count(shown.character))
            continue;
        if (const FT_UInt glyph = glyphOfCode(shown.code))
            map.emplace(shown.character, glyph);
    }
    return map;
}

// A PostScript name: printable ASCII without the delimiters, at most 63 characters.
std::string postScriptName(const std::string& name) {
    // "Times (New) Roman" becomes "TimesNewRoman". Bytes of non-ASCII characters fail the range
    // test whether char is signed or not, and a name with nothing left falls back to "Embedded",
    // so the result is never empty.
    std::string out;
    for (const char c : name)
        if (c > 32 && c < 127 && !std::strchr("[](){}<>/%", c) && out.size() < 63)
            out.push_back(c);
    return out.empty() ? std::string("Embedded") : out;
}

// All that the table writers need, in grid units. characters holds indexes into glyphs, so glyphs
// may be appended but not removed or reordered once the map is built.
struct Face {
    std::vector<GlyphData> glyphs;
    std::map<char32_t, FT_UInt> characters;
    long ascender = 0, descender = 0, lineGap = 0;
    long xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    long underlinePosition = 0, underlineThickness = 0;
    double italicAngle = 0;
    bool fixedPitch = false;
};

// Writes a complete CFF font: header, name, top DICT, strings, global subroutines, charset,
// charstrings and private DICT. The top DICT comes early yet holds offsets to later parts, so it
// is built twice: once with zeros to learn its size, once with the real positions.
Bytes cffTable(const Face& face, const std::string& psName, const std::string& family) {
    const std::size_t glyphCount = face.glyphs.size();
    // A string's place in this list fixes its SID: the family is 391, the PostScript name 392, and
    // glyph g has 392 + g. The top DICT and the charset below count on this order.
    std::vector<Bytes> strings;
    strings.emplace_back(family.begin(), family.end());
    strings.emplace_back(psName.begin(), psName.end());
    for (std::size_t g = 1; g < glyphCount; ++g) {
        const std::string name = "g" + std::to_string(g);
        strings.emplace_back(name.begin(), name.end());
    }
    // The standard strings end at SID 390.
    constexpr std::uint32_t kFirstCustomString = 391;

    Bytes charset{2}; // format 2: one range of names from the first glyph after .notdef
    // One range is enough because the glyph names have consecutive SIDs. It stores the first SID
    // and how many follow it: with 3 glyphs, glyphs 1 and 2 are named by 393 and one more, so the
    // count is 3 - 2 = 1.
    if (glyphCount > 1) {
        put16(charset, kFirstCustomString + 2);
        put16(charset, static_cast<std::uint32_t>(glyphCount - 2));
    }
    std::vector<Bytes> charStrings;
    for (const GlyphData& glyph : face.glyphs)
        charStrings.push_back(glyph.charString);
    const Bytes charStringIndex = cffIndex(charStrings);
    Bytes privateDict;
    // Both widths are 0, so the number that opens each charstring is read as the full advance.
    putDictNumber(privateDict, 0);
    privateDict.push_back(20); // defaultWidthX
    putDictNumber(privateDict, 0);
    privateDict.push_back(21); // nominalWidthX

    // DICT operands come before their operator. The offsets use the fixed five-byte form, and the
    // other operands are the same in both calls, so the length does not depend on the arguments.
    const auto topDict = [&](std::uint32_t charsetAt, std::uint32_t charStringsAt, std::uint32_t privateAt) {
        Bytes dict;
        putDictNumber(dict, kFirstCustomString + 1);
        dict.push_back(2); // FullName
        putDictNumber(dict, kFirstCustomString);
        dict.push_back(3); // FamilyName
        for (const long v : {face.xMin, face.yMin, face.xMax, face.yMax})
            putDictNumber(dict, v);
        dict.push_back(5); // FontBBox
        if (glyphCount > 1) {
            putDictOffset(dict, charsetAt);
            dict.push_back(15); // charset
        }
        putDictOffset(dict, charStringsAt);
        dict.push_back(17); // CharStrings
        // Private takes two operands, the size of the private DICT and then its position.
        putDictNumber(dict, static_cast<long>(privateDict.size()));
        putDictOffset(dict, privateAt);
        dict.push_back(18); // Private
        return dict;
    };
    const Bytes header{1, 0, 4, 4};
    const Bytes nameIndex = cffIndex({Bytes(psName.begin(), psName.end())});
    const Bytes stringIndex = cffIndex(strings);
    const Bytes globalSubrs = cffIndex({});
    const std::size_t topSize = cffIndex({topDict(0, 0, 0)}).size();
    // These sums follow the order in which the parts are appended below; moving or adding a part
    // means changing both.
    const std::size_t charsetAt =
        header.size() + nameIndex.size() + topSize + stringIndex.size() + globalSubrs.size();
    const std::size_t charStringsAt = charsetAt + charset.size();
    const std::size_t privateAt = charStringsAt + charStringIndex.size();

    Bytes out = header;
    out.insert(out.end(), nameIndex.begin(), nameIndex.end());
    const Bytes topIndex =
        cffIndex({topDict(static_cast<std::uint32_t>(charsetAt), static_cast<std::uint32_t>(charStringsAt),
                          static_cast<std::uint32_t>(privateAt))});
    for (const Bytes* part : std::initializer_list<const Bytes*>{&topIndex, &stringIndex, &globalSubrs,
                                                                 &charset, &charStringIndex, &privateDict})
        out.insert(out.end(), part->begin(), part->end());
    return out;
}

// General facts of the face. The box must be the one in the CFF top DICT, and both come from Face.
Bytes headTable(const Face& face, const FontProgramStyle& style) {
    Bytes out;
    put32(out, 0x00010000);
    put32(out, 0x00010000);
    put32(out, 0); // checkSumAdjustment, set once the file is whole
    put32(out, 0x5F0F3CF5);
    put16(out, 0x000B); // baseline at 0, left side bearing at 0, integer scaling
    put16(out, static_cast<std::uint32_t>(kUnitsPerEm));
    for (int i = 0; i < 4; ++i)
        put32(out, 0); // created and modified
    for (const long v : {face.xMin, face.yMin, face.xMax, face.yMax})
        putS16(out, v);
    // Bit 0 is bold and bit 1 italic. os2Table derives its selection flags from the same style, so
    // that the two tables agree.
    put16(out, (style.bold ? 1 : 0) | (style.italic ? 2 : 0));
    put16(out, 8);  // lowest readable size in pixels
    putS16(out, 2); // glyphs of mixed direction
    putS16(out, 0); // short 'loca' offsets, unused by CFF outlines
    putS16(out, 0);
    return out;
}

// Gathers the extremes used for horizontal layout. Every glyph counts for the widest advance, but
// only inked ones for bearings and extent, as a blank glyph's zero box would pass for ink at the
// origin.
Bytes hheaTable(const Face& face) {
    long widest = 0, minLeft = 0, minRight = 0, maxExtent = 0;
    for (const GlyphData& glyph : face.glyphs) {
        widest = std::max(widest, glyph.advance);
        if (!glyph.inked)
            continue;
        minLeft = std::min(minLeft, glyph.xMin);
        minRight = std::min(minRight, glyph.advance - glyph.xMax);
        maxExtent = std::max(maxExtent, glyph.xMax);
    }
    Bytes out;
    put32(out, 0x00010000);
    putS16(out, face.ascender);
    putS16(out, face.descender);
    putS16(out, face.lineGap);
    put16(out, static_cast<std::uint32_t>(widest));
    putS16(out, minLeft);
    putS16(out, minRight);
    putS16(out, maxExtent);
    putS16(out, 1); // caret upright
    putS16(out, 0);
    putS16(out, 0);
    for (int i = 0; i < 5; ++i)
        putS16(out, 0); // reserved, then the metric data format
    // The number of advance and bearing pairs in 'hmtx'. It equals the glyph count, so hmtxTable
    // must write a full pair for every glyph.
    put16(out, static_cast<std::uint32_t>(face.glyphs.size()));
    return out;
}

Bytes hmtxTable(const Face& face) {
    Bytes out;
    for (const GlyphData& glyph : face.glyphs) {
        put16(out, static_cast<std::uint32_t>(glyph.advance));
        putS16(out, glyph.inked ? glyph.xMin : 0);
    }
    return out;
}

Bytes maxpTable(const Face& face) {
    Bytes out;
    put32(out, 0x00005000); // the short form for CFF outlines
    put16(out, static_cast<std::uint32_t>(face.glyphs.size()));
    return out;
}

// Gives 0 when the character has no glyph, which OS/2 takes as an unknown height. Used for the
// x-height and the capital height, measured on the tops of 'x' and 'H'.
long heightOf(const Face& face, char32_t c) {
    const auto found = face.characters.find(c);
    return found == face.characters.end() ? 0 : face.glyphs[found->second].yMax;
}

Bytes os2Table(const Face& face, const FontProgramStyle& style) {
    // The average covers only glyphs that have an advance: 500, 0 and 600 give 1100 / 2 = 550.
    // With none at all, 0 is written and the division avoided.
    long sum = 0, counted = 0;
    for (const GlyphData& glyph : face.glyphs)
        if (glyph.advance > 0) {
            sum += glyph.advance;
            ++counted;
        }
    // The fields for the first and last character have 16 bits, so characters past the basic plane
    // count as 0xFFFF. The starting values are crossed over, which lets an empty map be told apart
    // and written as 0 and 0.
    char32_t first = 0xFFFF, last = 0;
    for (const auto& entry : face.characters) {
        first = std::min<char32_t>(first, std::min<char32_t>(entry.first, 0xFFFF));
        last = std::max<char32_t>(last, std::min<char32_t>(entry.first, 0xFFFF));
    }
    Bytes out;
    put16(out, 4);
    putS16(out, counted ? sum / counted : 0);
    put16(out, style.bold ? 700 : 400);
    put16(out, 5); // normal width
    put16(out, 0); // installable
    for (int i = 0; i < 8; ++i)
        putS16(out, 0); // sub- and superscript sizes and offsets
    putS16(out, 50);    // strikeout size
    putS16(out, 250);   // strikeout position
    putS16(out, 0);     // family class
    Bytes panose(10, 0);
    panose[3] = style.fixedPitch || face.fixedPitch ? 9 : 0; // monospaced proportion
    out.insert(out.end(), panose.begin(), panose.end());
    for (int i = 0; i < 4; ++i)
        put32(out, 0); // Unicode ranges: the 'cmap' says what is covered
    for (const char c : {'V', 'L', 'D', ' '})
        out.push_back(static_cast<std::uint8_t>(c));
    // Bit 6 says regular and is set only when neither bold nor italic is. With bit 7 added below,
    // a regular face gets 0xC0 and a bold italic one 0xA1.
    std::uint32_t selection = style.bold || style.italic ? 0 : 0x40;
    if (style.italic)
        selection |= 0x01;
    if (style.bold)
        selection |= 0x20;
    put16(out, selection | 0x80); // the typographic metrics are the ones to use
    put16(out, first > last ? 0 : first);
    put16(out, first > last ? 0 : last);
    putS16(out, face.ascender);
    putS16(out, face.descender);
    putS16(out, face.lineGap);
    // Windows may clip what lies beyond these two heights, so they cover both the declared line
    // and the drawn box. The second is a distance downwards and therefore positive: yMin -210 and
    // descender -250 give 250.
    put16(out, static_cast<std::uint32_t>(std::clamp(std::max(face.yMax, face.ascender), 0L, 65535L)));
    put16(out, static_cast<std::uint32_t>(std::clamp(std::max(-face.yMin, -face.descender), 0L, 65535L)));
    put32(out, 0);
    put32(out, 0);
    putS16(out, heightOf(face, 'x'));
    putS16(out, heightOf(face, 'H'));
    put16(out, 0);
    put16(out, ' ');
    put16(out, 0);
    return out;
}

// Stores the family, style, unique, full and PostScript names for Windows in English. The records
// come first and the texts behind them, in the same order.
Bytes nameTable(const FontProgramStyle& style, const std::string& psName, const std::string& styleName) {
    const auto utf16 = [](const std::string& text) {
        std::u16string units;
        // A name that is not valid UTF-8 is replaced as a whole instead of being stored in part.
        if (!decodeTextWithEncoding(text, "UTF-8", &units))
            units = u"Embedded";
        Bytes out;
        for (const char16_t unit : units)
            put16(out, unit);
        return out;
    };
    // Kept in ascending order of name id, as the table's records have to be sorted.
    const std::pair<int, Bytes> names[] = {
        {1, utf16(style.name)}, {2, utf16(styleName)}, {3, utf16(psName)},
        {4, utf16(style.name)}, {6, utf16(psName)},
    };
    Bytes out;
    const std::size_t count = std::size(names);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(count));
    // Where the texts begin: a 6-byte header and five 12-byte records make 66. The offsets in the
    // records count from there, and lengths are in bytes, two per UTF-16 unit.
    put16(out, static_cast<std::uint32_t>(6 + 12 * count));
    std::size_t offset = 0;
    for (const auto& [id, text] : names) {
        put16(out, 3);     // Windows
        put16(out, 1);     // Unicode BMP
        put16(out, 0x409); // English
        put16(out, static_cast<std::uint32_t>(id));
        put16(out, static_cast<std::uint32_t>(text.size()));
        put16(out, static_cast<std::uint32_t>(offset));
        offset += text.size();
    }
    for (const auto& entry : names)
        out.insert(out.end(), entry.second.begin(), entry.second.end());
    return out;
}

Bytes postTable(const Face& face) {
    Bytes out;
    put32(out, 0x00030000); // no glyph names
    // A 16.16 fixed-point number of degrees, negative for a lean to the right: -12 becomes
    // -786432, written as 0xFFF40000.
    put32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(face.italicAngle * 65536))));
    putS16(out, face.underlinePosition);
    putS16(out, face.underlineThickness);
    put32(out, face.fixedPitch ? 1 : 0);
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    return out;
}

// Writes the character map as format 4 for the basic plane and format 12 for everything. Both
// describe runs, stretches where character and glyph number rise together, and both need them in
// ascending order, which the ordered map provides.
Bytes cmapTable(const Face& face) {
    struct Run {
        std::uint32_t first, last, glyph;
    };
    std::vector<Run> runs;
    for (const auto& [c, glyph] : face.characters) {
        // Extends the last run when the character is the next one and its glyph keeps step. 65 to
        // glyph 10 and 66 to glyph 11 form one run; 67 to glyph 15 begins another.
        if (!runs.empty() && runs.back().last + 1 == c &&
            runs.back().glyph + (c - runs.back().first) == glyph)
            runs.back().last = c;
        else
            runs.push_back({c, c, glyph});
    }
    // Format 4 for the characters of the basic plane, cut into runs that do not cross its end.
    std::vector<Run> basic;
    for (const Run& run : runs)
        if (run.first < 0xFFFF)
            basic.push_back({run.first, std::min<std::uint32_t>(run.last, 0xFFFE), run.glyph});
    // Format 4 must end with a segment for 0xFFFF. Runs were cut at 0xFFFE above, so this segment
    // overlaps none of them.
    basic.push_back({0xFFFF, 0xFFFF, 0});
    const std::size_t segments = basic.size();
    // 14 bytes of header, 2 of padding and 8 per segment. The length field has 16 bits, so a map
    // cut into more than 8189 segments goes out in format 12 alone.
    const std::size_t format4Length = 16 + 8 * segments;
    const bool withFormat4 = format4Length <= 0xFFFF;

    Bytes format4;
    if (withFormat4) {
        // Figures for a reader's binary search, from the largest power of two not above the
        // segment count. Five segments give power 4 and selector 2, hence 8, 2 and 10 - 8 = 2.
        std::size_t power = 1, selector = 0;
        while (power * 2 <= segments) {
            power *= 2;
            ++selector;
        }
        put16(format4, 4);
        put16(format4, static_cast<std::uint32_t>(format4Length));
        put16(format4, 0);
        put16(format4, static_cast<std::uint32_t>(2 * segments));
        put16(format4, static_cast<std::uint32_t>(2 * power));
        put16(format4, static_cast<std::uint32_t>(selector));
        put16(format4, static_cast<std::uint32_t>(2 * segments - 2 * power));
        for (const Run& run : basic)
            put16(format4, run.last);
        // Padding that the format places between the end codes and the start codes.
        put16(format4, 0);
        for (const Run& run : basic)
            put16(format4, run.first);
        // The delta is added to the character modulo 65536. A run from 65 to glyph 10 stores 10 -
        // 65 = -55 as 0xFFC9, and 65 + 0xFFC9 wraps round to 10. The closing segment uses 1, so
        // that 0xFFFF wraps to glyph 0.
        for (const Run& run : basic)
            put16(format4, run.first == 0xFFFF ? 1 : (run.glyph - run.first) & 0xFFFF);
        // A zero range offset tells the reader to use the delta alone, without a glyph array.
        for (std::size_t i = 0; i < segments; ++i)
            put16(format4, 0);
    }
    Bytes format12;
    put16(format12, 12);
    put16(format12, 0);
    put32(format12, static_cast<std::uint32_t>(16 + 12 * runs.size()));
    put32(format12, 0);
    put32(format12, static_cast<std::uint32_t>(runs.size()));
    for (const Run& run : runs) {
        put32(format12, run.first);
        put32(format12, run.last);
        put32(format12, run.glyph);
    }
    Bytes out;
    const std::uint32_t tables = withFormat4 ? 2 : 1;
    put16(out, 0);
    put16(out, tables);
    // Subtables start behind the 4-byte header and the 8-byte records, at 20 when there are two.
    // The records are sorted by encoding, so 1 comes before 10, and the subtables are appended in
    // that order too.
    std::uint32_t offset = 4 + 8 * tables;
    if (withFormat4) {
        put16(out, 3);
        put16(out, 1);
        put32(out, offset);
        offset += static_cast<std::uint32_t>(format4.size());
    }
    put16(out, 3);
    put16(out, 10);
    put32(out, offset);
    out.insert(out.end(), format4.begin(), format4.end());
    out.insert(out.end(), format12.begin(), format12.end());
    return out;
}

// The sfnt checksum: the sum of big-endian 32-bit words, wrapping on overflow. A short last word
// is filled with zeros, so 01 02 03 04 05 gives 0x01020304 + 0x05000000 = 0x06020304. That makes
// the sum the same with or without the padding sfnt adds.
std::uint32_t checksum(const Bytes& data, std::size_t from, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < length ? data[from + i + k] : 0);
        sum += word;
    }
    return sum;
}

// Joins the tables behind a directory. One of them must be "head", because the checksum of the
// whole file is written into it at the end.
Bytes sfnt(std::vector<std::pair<std::string, Bytes>> tables) {
    // Readers may search the directory by binary search, so the tags go in byte order, where "CFF
    // " and "OS/2" precede the lower-case ones.
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t count = tables.size();
    // Search figures as in cmapTable but for 16-byte entries: nine tables give power 8 and
    // selector 3, hence 128, 3 and 144 - 128 = 16.
    std::size_t power = 1, selector = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    Bytes out;
    put32(out, 0x4F54544F); // 'OTTO': CFF outlines
    put16(out, static_cast<std::uint32_t>(count));
    put16(out, static_cast<std::uint32_t>(16 * power));
    put16(out, static_cast<std::uint32_t>(selector));
    put16(out, static_cast<std::uint32_t>(16 * count - 16 * power));
    std::size_t offset = 12 + 16 * count;
    std::size_t headAt = 0;
    for (const auto& [tag, data] : tables) {
        for (const char c : tag)
            out.push_back(static_cast<std::uint8_t>(c));
        put32(out, checksum(data, 0, data.size()));
        put32(out, static_cast<std::uint32_t>(offset));
        put32(out, static_cast<std::uint32_t>(data.size()));
        if (tag == "head")
            headAt = offset;
        // Each table starts on a multiple of four: a 54-byte 'head' takes up 56, while the
        // directory keeps the true length 54. The padding in the loop below must round the same
        // way, or the offsets would point beside the tables.
        offset += (data.size() + 3) & ~std::size_t(3);
    }
    for (const auto& entry : tables) {
        out.insert(out.end(), entry.second.begin(), entry.second.end());
        out.resize((out.size() + 3) & ~std::size_t(3), 0);
    }
    // Must come last. The checksum field was written as 0, and both the directory's sum for 'head'
    // and the sum taken here rely on that. Storing the difference brings the sum over the finished
    // file to 0xB1B0AFBA, as the format requires.
    set32(out, headAt + 8, 0xB1B0AFBA - checksum(out, 0, out.size()));
    return out;
}

// Fills Face from an open FreeType face; on false, error holds the reason and Face is only partly
// filled. The glyphs come first, as the blank space glyph takes its number from their count, and
// the box comes before the ascender, which may fall back on it.
bool readFace(FT_Face ftFace, const FontProgramCharacters& characters, Face* face, std::string* error) {
    // 2048 units per em give a scale of about 0.488, 1000 give 1. A face that states no em size is
    // taken to use the 1000-unit grid already.
    const double scale = kUnitsPerEm / (ftFace->units_per_EM > 0 ? ftFace->units_per_EM : kUnitsPerEm);
    std::size_t total = 0;
    for (FT_Long g = 0; g < ftFace->num_glyphs; ++g) {
        face->glyphs.push_back(glyphData(ftFace, static_cast<FT_UInt>(g), scale));
        // Checked after each glyph, so a program whose outlines grow too large is given up early
        // instead of being read to its end.
        total += face->glyphs.back().charString.size();
        if (total > kLargestCharStrings) {
            *error = "its outlines are too large";
            return false;
        }
    }
    face->characters = characterMap(ftFace, characters);
    // Subsets of TeX's faces have no space, nor has any program whose text only places words: a blank
    // glyph keeps spaces from being drawn in whatever other face has one.
    if (!face->characters.count(' ') || !face->characters.count(0xA0)) {
        GlyphData space;
        space.advance = kSpaceAdvance;
        // A fixed-pitch face's space is as wide as its other glyphs.
        if (FT_IS_FIXED_WIDTH(ftFace))
            for (const GlyphData& glyph : face->glyphs)
                if (glyph.inked && glyph.advance > 0) {
                    space.advance = glyph.advance;
                    break;
                }
        putCharStringNumber(space.charString, space.advance);
        space.charString.push_back(14);
        // The blank is appended, so no existing glyph number changes. This is the one extra glyph
        // that kMostGlyphs leaves room for.
        const auto glyph = static_cast<FT_UInt>(face->glyphs.size());
        face->glyphs.push_back(std::move(space));
        // emplace does not replace an entry: where the program maps one of the two spaces, that
        // one keeps its own glyph and only the other gets the blank.
        face->characters.emplace(' ', glyph);
        face->characters.emplace(0xA0, glyph);
    }
    if (face->characters.empty()) {
        *error = "it maps no characters to its glyphs";
        return false;
    }
    // The first inked glyph sets the box and later ones widen it. Starting from zeros would pull
    // the origin into the box of a face whose glyphs all lie away from it.
    bool first = true;
    for (const GlyphData& glyph : face->glyphs) {
        if (!glyph.inked)
            continue;
        face->xMin = first ? glyph.xMin : std::min(face->xMin, glyph.xMin);
        face->yMin = first ? glyph.yMin : std::min(face->yMin, glyph.yMin);
        face->xMax = first ? glyph.xMax : std::max(face->xMax, glyph.xMax);
        face->yMax = first ? glyph.yMax : std::max(face->yMax, glyph.yMax);
        first = false;
    }
    if (first) {
        *error = "it has no outlines";
        return false;
    }
    face->ascender = std::lround(ftFace->ascender * scale);
    face->descender = std::lround(ftFace->descender * scale);
    // Neither value says anything about the line here, so the drawn box stands in for it.
    if (face->ascender <= 0 && face->descender >= 0) {
        face->ascender = face->yMax;
        face->descender = face->yMin;
    }
    // What the line height has beyond ascender and descender: 1200 with 750 and -250 leaves 200. A
    // height smaller than their distance gives 0, not a negative gap.
    face->lineGap = std::max(0L, std::lround(ftFace->height * scale) - (face->ascender - face->descender));
    face->underlinePosition = std::lround(ftFace->underline_position * scale);
    face->underlineThickness = std::lround(ftFace->underline_thickness * scale);
    face->fixedPitch = FT_IS_FIXED_WIDTH(ftFace);
    // Only faces with PostScript information answer this call; for others the angle stays 0, and
    // openTypeFromFontProgram may still set one from the style.
    PS_FontInfoRec info;
    if (FT_Get_PS_Font_Info(ftFace, &info) == 0)
        face->italicAngle = static_cast<double>(info.italic_angle);
    return true;
}

} // namespace openTypeWriting

// Returns the finished file, or an empty vector with the reason in error. error may be null, and
// it is left untouched on success.
std::vector<std::uint8_t> openTypeFromFontProgram(const std::vector<std::uint8_t>& program,
                                                  const FontProgramStyle& style,
                                                  const FontProgramCharacters& characters,
                                                  std::string* error) {
    using namespace openTypeWriting;
    std::string reason;
    if (!error)
        error = &reason;
    if (program.empty() || program.size() > kLargestFontProgram) {
        *error = program.empty() ? "the font program is empty" : "the font program is too large";
        return {};
    }
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0) {
        *error = "the font engine cannot start";
        return {};
    }
    // FreeType reads from the caller's bytes without copying them, so program has to outlive ft.
    // It does, since ft is closed when this function returns.
    if (FT_New_Memory_Face(ft.library, program.data(), static_cast<FT_Long>(program.size()), 0, &ft.face) !=
            0 ||
        !ft.face || !FT_IS_SCALABLE(ft.face)) {
        *error = "the font program cannot be read";
        return {};
    }
    // Glyph 0 is the mark for missing characters, so a program with that glyph alone has nothing
    // to show.
    if (ft.face->num_glyphs < 2 || ft.face->num_glyphs > kMostGlyphs) {
        *error = ft.face->num_glyphs < 2 ? "the font program has no glyphs"
                                         : "the font program has too many glyphs";
        return {};
    }
    Face face;
    if (!readFace(ft.face, characters, &face, error))
        return {};
    // The document's word counts as much as the program's. This and the angle below are settled
    // before the writers run, as postTable takes both from Face.
    face.fixedPitch = face.fixedPitch || style.fixedPitch;
    if (style.italic && face.italicAngle == 0)
        face.italicAngle = -12; // a slant the text system can lean a caret by
    const std::string psName = postScriptName(style.name);
    const std::string styleName = style.bold && style.italic ? "Bold Italic"
                                  : style.bold               ? "Bold"
                                  : style.italic             ? "Italic"
                                                             : "Regular";
    return sfnt({
        {"CFF ", cffTable(face, psName, style.name)},
        {"OS/2", os2Table(face, style)},
        {"cmap", cmapTable(face)},
        {"head", headTable(face, style)},
        {"hhea", hheaTable(face)},
        {"hmtx", hmtxTable(face)},
        {"maxp", maxpTable(face)},
        {"name", nameTable(style, psName, styleName)},
        {"post", postTable(face)},
    });
}

// The reverse of the character map: the result has one entry per glyph, indexed by glyph number,
// with 0 where no character leads to the glyph. It is empty when the program cannot be opened or
// its glyph count is out of bounds.
std::vector<char32_t> charactersOfGlyphs(const std::vector<std::uint8_t>& program) {
    using namespace openTypeWriting;
    FreeTypeFace ft;
    if (program.empty() || program.size() > kLargestFontProgram || FT_Init_FreeType(&ft.library) != 0 ||
        FT_New_Memory_Face(ft.library, program.data(), static_cast<FT_Long>(program.size()), 0, &ft.face) !=
            0 ||
        ft.face->num_glyphs < 1 || ft.face->num_glyphs > kMostGlyphs)
        return {};
    std::vector<char32_t> characters(static_cast<std::size_t>(ft.face->num_glyphs), 0);
    // No document codes are passed, so only the program's own Unicode map speaks. The map runs in
    // ascending order, so a glyph reached from both 0x41 and 0x391 is reported as 0x41.
    for (const auto& [c, glyph] : characterMap(ft.face, {}))
        // The first character wins, so that a glyph drawn for both a letter and a compatibility form reads as
        // the letter.
        if (glyph < characters.size() && characters[glyph] == 0)
            characters[glyph] = c;
    return characters;
}

} // namespace platform
