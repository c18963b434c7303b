#pragma once

// Fonts an SVG file carries itself: a face, glyph outlines for one to five characters each, and a glyph
// for characters the font does not have. Text set in such a font becomes outline paths, glyph by glyph.

#include "exchange/svg/reader/VLDSVGStyleText.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDSVGGlyph : public platform::Object {
public:
    enum ArabicForm {
        kArabicNone = 0,
        kArabicIsolated = 1,
        kArabicMedial = 2,
        kArabicTerminal = 3,
        kArabicInitial = 4
    };
    static constexpr std::size_t kMaxUnicodes = 5;

    // False for more than five code units (no message) or bad path data (the path reader's message); the
    // path read so far is kept either way.
    bool loadFromAttributes(const SVGAttributes& attributes, platform::Ref<const platform::ErrorInfo>* error);

    // Whether the glyph stands for the start of codes, count of them offered; count becomes the number of
    // code units it stands for. A glyph without characters matches nothing.
    bool matchUnicodes(const char16_t* codes, std::size_t* count) const;
    bool matchUnicode(char16_t code, int form) const;

    std::u16string_view unicodes() const { return {units.data(), nUnicodes}; }
    void setUnicodes(std::u16string_view codes);
    int arabicForm() const { return form; }
    void setArabicForm(int value) { form = value; }
    const std::optional<std::string>& nameGlyph() const { return name; }
    void setNameGlyph(std::optional<std::string> value) { name = std::move(value); }
    std::uint64_t horizAdvX() const { return advance; }
    void setHorizAdvX(std::uint64_t value) { advance = value; }
    // In font units, y up.
    const platform::Ref<platform::BezierPath>& bPathGlyph() const { return outline; }
    void setBPathGlyph(platform::Ref<platform::BezierPath> path) { outline = std::move(path); }

private:
    std::array<char16_t, kMaxUnicodes> units{};
    std::size_t nUnicodes = 0;
    std::optional<std::string> name;
    std::uint64_t advance = 0;
    platform::Ref<platform::BezierPath> outline;
    int form = kArabicNone;
};

class VLDSVGFontFace : public platform::Object {
public:
    // False with the font error for a style or weight the font parsers refuse.
    bool loadFromAttributes(const SVGAttributes& attributes, platform::Ref<const platform::ErrorInfo>* error);

    const std::optional<std::string>& fontFamily() const { return family; }
    void setFontFamily(std::optional<std::string> value) { family = std::move(value); }
    std::uint64_t unitsPerEm() const { return upm; }
    void setUnitsPerEm(std::uint64_t value) { upm = value; }
    // The codes of the font-weight and font-style parsers; 0 for not given.
    int fontWeight() const { return weight; }
    void setFontWeight(int value) { weight = value; }
    int fontStyle() const { return style; }
    void setFontStyle(int value) { style = value; }

private:
    std::optional<std::string> family;
    std::uint64_t upm = 1000;
    int weight = 0;
    int style = 0;
};

class VLDSVGEmbeddedFont : public platform::Object {
public:
    using Glyphs = std::vector<platform::Ref<VLDSVGGlyph>>;
    // Glyphs one font may hold: a file must not fill the memory with them.
    static constexpr std::size_t kMaxGlyphs = 65536;
    static constexpr double kDefaultPointSize = 12;

    VLDSVGEmbeddedFont();
    // A copy of a definition at its own size: face, glyphs and missing glyph shared.
    platform::Ref<VLDSVGEmbeddedFont> copyWithSize(double size) const;

    // "id", "horiz-adv-x" and "horiz-origin-y" (negative values become 0).
    void loadFromAttributes(const SVGAttributes& attributes);

    const std::string& name() const { return id; }
    void setName(std::string value) { id = std::move(value); }
    // Ignores a null glyph; false when the font is full.
    bool addGlyph(platform::Ref<VLDSVGGlyph> glyph);
    const Glyphs& fontGlyphs() const { return *glyphs; }
    const platform::Ref<VLDSVGGlyph>& missingGlyph() const { return missing; }
    void setMissingGlyph(platform::Ref<VLDSVGGlyph> glyph) { missing = std::move(glyph); }
    const platform::Ref<VLDSVGFontFace>& fontFace() const { return face; }
    void setFontFace(platform::Ref<VLDSVGFontFace> value) { face = std::move(value); }
    std::uint64_t horizAdvX() const { return advance; }
    void setHorizAdvX(std::uint64_t value) { advance = value; }
    std::uint64_t horizOrigY() const { return originY; }
    void setHorizOrigY(std::uint64_t value) { originY = value; }
    bool anyArabic() const { return arabic; }
    double pointSize() const { return size; }
    void setPointSize(double value) { size = value; }
    void scaleFontSize(double factor) { size *= factor; }

    // The font's own advance and descender in points; 0 when not given.
    double advanceX() const;
    double descender() const;

    // Appends the glyph's outline, placed at the pen point through transform, to path and moves the pen
    // by the glyph's advance.
    void scaledGlyphPath(const VLDSVGGlyph& glyph, const platform::AffineTransform& transform,
                         platform::Point* pen, platform::BezierPath& path) const;
    // False when the font has no missing glyph.
    bool scaledMissingGlyphPath(platform::Point* pen, const platform::AffineTransform& transform,
                                platform::BezierPath& path) const;
    // The first glyph that matches the count code units offered: placed into path, count set to the code
    // units used, name to its name. A terminal form draws a run of three equal letters as terminal,
    // medial and initial glyph. False, the pen unmoved, when no glyph matches.
    bool scaledPathWithChars(const char16_t* codes, const platform::AffineTransform& transform,
                             std::size_t* count, platform::BezierPath& path, platform::Point* pen,
                             std::optional<std::string>* name) const;

private:
    double unitsPerEm() const;
    const VLDSVGGlyph* glyphWithForm(char16_t code, int form) const;

    std::string id;
    std::uint64_t advance = 0;
    std::uint64_t originY = 0;
    platform::Ref<VLDSVGFontFace> face;
    // Shared by the copies at other sizes.
    std::shared_ptr<Glyphs> glyphs;
    double size = kDefaultPointSize;
    platform::Ref<VLDSVGGlyph> missing;
    bool arabic = false;
};

// The codes of font-style ("normal" 1, "italic" 2, "oblique" and "all" 4), font-weight ("all" 0, "medium"
// 1, "lighter" 3, "normal" 4, "bold" 5, "100" to "900" 6 to 14) and text-anchor ("start" and "left" 0,
// "middle" 1, "end" 2). Words compare exactly; refused values give the font error (the anchor error for
// an anchor of an unexpected length, no message for an unknown anchor word).
bool parseSVGFontStyle(std::string_view value, int* code, platform::Ref<const platform::ErrorInfo>* error);
bool parseSVGFontWeight(std::string_view value, int* code, platform::Ref<const platform::ErrorInfo>* error);
bool parseSVGTextAnchor(std::string_view value, int* code, platform::Ref<const platform::ErrorInfo>* error);
