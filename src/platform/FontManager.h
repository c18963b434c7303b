#pragma once

#include "platform/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Posted on the main thread when fonts were installed or removed while the program runs.
inline constexpr std::string_view kFontSetDidChangeNotification = "FontSetDidChange";

// One face of a family as the font lists show it.
struct FontMember {
    std::string fontName; // PostScript name
    std::string faceName; // style name
    int weight = 5;       // 0–15
    FontTraitMask traits = 0;
};

// The catalogue of installed fonts and the conversions between them. Stateless and thread-safe.
class FontManager {
public:
    // Family names, sorted, each once.
    static std::vector<std::string> availableFontFamilies();
    // PostScript names of every installed face.
    static std::vector<std::string> availableFonts();
    // The faces of a family, lightest first; empty for an unknown family.
    static std::vector<FontMember> availableMembersOfFontFamily(std::string_view family);

    // The family's face that has every trait in traits (unbold and unitalic ask for their absence), the
    // nearest to weight; null when no face has them.
    static Ref<const Font> fontWithFamily(std::string_view family, FontTraitMask traits, int weight,
                                          double size);

    static FontTraitMask traitsOfFont(const Font& font) { return font.traits(); }
    static int weightOfFont(const Font& font) { return font.weight(); }

    // The nearest face of the same family that has (or lacks) each trait in traits, trait by trait in
    // bit order; a trait no face can give leaves the font as it was for that trait. The non-standard
    // character-set bit is never converted.
    static Ref<const Font> convertFontToHaveTrait(const Ref<const Font>& font, FontTraitMask traits);
    static Ref<const Font> convertFontToNotHaveTrait(const Ref<const Font>& font, FontTraitMask traits);
    static Ref<const Font> convertFontToSize(const Ref<const Font>& font, double size);
    // The face of the other family nearest in traits and weight; the font itself for an unknown family.
    static Ref<const Font> convertFontToFamily(const Ref<const Font>& font, std::string_view family);
    // The face of the same family with that style name; the font itself when there is none.
    static Ref<const Font> convertFontToFace(const Ref<const Font>& font, std::string_view faceName);
    // The next heavier (up) or lighter face of the same family and slant; the font itself at the end.
    static Ref<const Font> convertWeight(bool up, const Ref<const Font>& font);
};

} // namespace platform
