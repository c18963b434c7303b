#pragma once

#include "platform/FontFace.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The font trait mask, with the bit values that stored files hold and the program compares.
using FontTraitMask = std::uint64_t;
inline constexpr FontTraitMask kItalicFontMask = 0x1;
inline constexpr FontTraitMask kBoldFontMask = 0x2;
inline constexpr FontTraitMask kUnboldFontMask = 0x4;
inline constexpr FontTraitMask kNonStandardCharacterSetFontMask = 0x8;
inline constexpr FontTraitMask kNarrowFontMask = 0x10;
inline constexpr FontTraitMask kExpandedFontMask = 0x20;
inline constexpr FontTraitMask kCondensedFontMask = 0x40;
inline constexpr FontTraitMask kSmallCapsFontMask = 0x80;
inline constexpr FontTraitMask kPosterFontMask = 0x100;
inline constexpr FontTraitMask kCompressedFontMask = 0x200;
inline constexpr FontTraitMask kFixedPitchFontMask = 0x400;
inline constexpr FontTraitMask kUnitalicFontMask = 0x01000000;

// An installed face at a point size. Immutable, shared as Ref<const Font>. Metrics are in points with
// y growing upward from the baseline, as a font designer measures them.
class Font : public Object {
public:
    static constexpr double kDefaultPointSize = 12;
    // The family of the default font; always installed with the program.
    static constexpr std::string_view kDefaultFamily = "DejaVu Sans";

    // By PostScript name ("DejaVuSans-Bold") or full name ("DejaVu Sans Bold"); null when no installed
    // face has that name. A size that is not a positive finite number gives 12 points.
    static Ref<const Font> withName(std::string_view name, double size);
    // The family's regular face, or the face nearest to it; null for an unknown family.
    static Ref<const Font> withFamily(std::string_view family, double size);
    // The family's face with that style name ("Bold Oblique"); null when there is none.
    static Ref<const Font> withFamilyAndFace(std::string_view family, std::string_view faceName, double size);
    static Ref<const Font> withFace(const Ref<const FontFace>& face, double size);
    // The font for new text and interface text; falls back to any sans-serif face.
    static Ref<const Font> defaultFont(double size = kDefaultPointSize);

    Ref<const Font> withSize(double size) const;

    const std::string& fontName() const { return fontFace->postScriptName(); }
    const std::string& displayName() const { return fontFace->fullName(); }
    const std::string& familyName() const { return fontFace->familyName(); }
    const std::string& faceName() const { return fontFace->styleName(); }
    double pointSize() const { return size; }
    const FontFace& face() const { return *fontFace; }
    const Ref<const FontFace>& faceRef() const { return fontFace; }

    // Traits the face has; never the unbold and unitalic bits, which only ask for conversions.
    FontTraitMask traits() const;
    // Weight on the 0–15 scale where 5 is regular and 9 bold.
    int weight() const;
    bool isFixedPitch() const { return fontFace->isFixedPitch(); }

    double ascender() const;
    double descender() const; // negative
    double leading() const;
    // Distance from one baseline to the next for lines of this font alone.
    double defaultLineHeight() const { return ascender() - descender() + leading(); }
    double capHeight() const;
    double xHeight() const;
    double italicAngle() const;
    double underlinePosition() const;
    double underlineThickness() const;
    // Distances below and above the baseline of sub- and superscripts, positive; a share of the size
    // when the face does not give them.
    double subscriptOffset() const;
    double superscriptOffset() const;
    Rect boundingRectForFont() const;

    Glyph glyphForCharacter(char32_t c) const { return fontFace->glyphForCharacter(c); }
    Size advancementForGlyph(Glyph g) const;
    // Outline bounds, y up from the baseline at the glyph origin.
    Rect boundingRectForGlyph(Glyph g) const;

    // Same face and size.
    bool isEqual(const Font& other) const;

private:
    Font(Ref<const FontFace> face, double size) : fontFace(std::move(face)), size(size) {}
    double scale() const { return size / fontFace->metrics().unitsPerEm; }

    Ref<const FontFace> fontFace;
    double size;
};

// Weight on the 0–15 scale from a fontconfig weight, and back.
int fontWeightFromFontconfig(int fcWeight);
int fontconfigWeightFromFontWeight(int weight);
// The trait mask a face has.
FontTraitMask traitsOfFace(const FontFace& face);

} // namespace platform
