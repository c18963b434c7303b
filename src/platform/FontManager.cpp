/*
 * Lists the installed font faces and picks the nearest one for a wanted family, trait or weight.
 * The searches walk the faces of one family, skip those that fail a hard condition and keep the
 * face with the lowest score, the first one found winning a tie. Trait conversions run one trait
 * at a time, each starting from the font the one before it gave. A conversion given a null font
 * returns null, and one whose search finds no face hands back the font it was given.
 */
#include "platform/FontManager.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace platform {

namespace {

// Ignores case. The sizes must match first: strncasecmp stops after a.size() characters, so "Sans"
// would otherwise equal "Sans Mono".
bool sameFamilyName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Keeps the order of installedFaces, which decides ties in the searches below. An unknown family
// gives an empty list, so the callers' loops do not run.
std::vector<Ref<const FontFace>> facesOfFamily(std::string_view family) {
    std::vector<Ref<const FontFace>> faces;
    for (const auto& face : FontFace::installedFaces())
        if (sameFamilyName(face->familyName(), family))
            faces.push_back(face);
    return faces;
}

// Traits the conversions can set or clear, in the order they are applied.
constexpr FontTraitMask kConvertibleTraits[] = {
    kItalicFontMask,     kBoldFontMask,       kUnboldFontMask,    kNarrowFontMask,
    kExpandedFontMask,   kCondensedFontMask,  kSmallCapsFontMask, kPosterFontMask,
    kCompressedFontMask, kFixedPitchFontMask, kUnitalicFontMask,
};

// How far a face is from the wanted weight, slant and width; the traits outside the conversion
// weigh most so that converting one trait keeps the others.
int distance(const FontFace& face, int fcWeight, bool italic, int fcWidth, FontTraitMask otherTraits,
             FontTraitMask otherMask) {
    const bool faceItalic = face.fontconfigSlant() != FC_SLANT_ROMAN;
    const FontTraitMask differing = (traitsOfFace(face) ^ otherTraits) & otherMask;
    // Fontconfig puts regular at 80 and bold at 200, so that gap costs 120, less than one
    // differing trait (500) or the wrong slant (1000). Width counts double: semi-condensed, 87,
    // against normal, 100, costs 26.
    return std::abs(face.fontconfigWeight() - fcWeight) + (faceItalic != italic ? 1000 : 0) +
           2 * std::abs(face.fontconfigWidth() - fcWidth) + 500 * __builtin_popcountll(differing);
}

// A trait wanted present (have) or absent, as a plain bit and a sense.
struct TraitWish {
    FontTraitMask bit;
    bool have;
};

// Unbold and unitalic are turned into the absence of bold and italic: unbold wanted becomes bold
// not wanted, and unbold not wanted becomes bold wanted.
TraitWish wishFor(FontTraitMask trait, bool have) {
    if (trait == kUnboldFontMask)
        return {kBoldFontMask, !have};
    if (trait == kUnitalicFontMask)
        return {kItalicFontMask, !have};
    return {trait, have};
}

Ref<const Font> convertTrait(const Ref<const Font>& font, FontTraitMask trait, bool have) {
    const TraitWish wish = wishFor(trait, have);
    const FontTraitMask current = font->traits();
    // A font already in the wished state returns at once, so asking for bold never moves a font
    // that counts as bold to another weight.
    if (((current & wish.bit) != 0) == wish.have)
        return font;
    // The targets start as the font's own values and only the one the wish concerns is moved,
    // which keeps the search near the present face in the other two.
    int fcWeight = font->face().fontconfigWeight();
    bool italic = font->face().fontconfigSlant() != FC_SLANT_ROMAN;
    int fcWidth = font->face().fontconfigWidth();
    if (wish.bit == kBoldFontMask)
        fcWeight = wish.have ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    if (wish.bit == kItalicFontMask)
        italic = wish.have;
    if (wish.bit == kCondensedFontMask)
        fcWidth = wish.have ? FC_WIDTH_SEMICONDENSED : FC_WIDTH_NORMAL;
    if (wish.bit == kExpandedFontMask)
        fcWidth = wish.have ? FC_WIDTH_EXPANDED : FC_WIDTH_NORMAL;
    if (wish.bit == kCompressedFontMask)
        fcWidth = wish.have ? FC_WIDTH_EXTRACONDENSED : FC_WIDTH_NORMAL;
    // Weight, slant and width are already measured as numbers in distance. Counting their trait
    // bits as well would charge for them twice, and would penalise the very change being asked
    // for.
    const FontTraitMask keep =
        ~(wish.bit | kNonStandardCharacterSetFontMask | kBoldFontMask | kItalicFontMask | kCondensedFontMask |
          kExpandedFontMask | kCompressedFontMask);
    Ref<const FontFace> best;
    int bestDistance = 0;
    for (const auto& face : facesOfFamily(font->familyName())) {
        // A hard condition, not a cost: otherwise the nearest face could be one without the wished
        // change.
        if (((traitsOfFace(*face) & wish.bit) != 0) != wish.have)
            continue;
        const int d = distance(*face, fcWeight, italic, fcWidth, current, keep);
        if (!best || d < bestDistance) {
            best = face;
            bestDistance = d;
        }
    }
    return best ? Font::withFace(best, font->pointSize()) : font;
}

Ref<const Font> convertTraits(const Ref<const Font>& font, FontTraitMask traits, bool have) {
    if (!font)
        return nullptr;
    Ref<const Font> result = font;
    // Table order matters when opposites are asked for together: bold comes before unbold, so with
    // both bits set the unbold step runs last and decides.
    for (FontTraitMask trait : kConvertibleTraits)
        if (traits & trait)
            result = convertTrait(result, trait, have);
    return result;
}

} // namespace

std::vector<std::string> FontManager::availableFontFamilies() {
    std::set<std::string> names;
    for (const auto& face : FontFace::installedFaces())
        names.insert(face->familyName());
    return {names.begin(), names.end()};
}

std::vector<std::string> FontManager::availableFonts() {
    std::vector<std::string> names;
    for (const auto& face : FontFace::installedFaces())
        names.push_back(face->postScriptName());
    return names;
}

std::vector<FontMember> FontManager::availableMembersOfFontFamily(std::string_view family) {
    std::vector<FontMember> members;
    for (const auto& face : facesOfFamily(family))
        members.push_back({face->postScriptName(), face->styleName(),
                           fontWeightFromFontconfig(face->fontconfigWeight()), traitsOfFace(*face)});
    return members;
}

Ref<const Font> FontManager::fontWithFamily(std::string_view family, FontTraitMask traits, int weight,
                                            double size) {
    FontTraitMask want = 0, refuse = 0;
    for (FontTraitMask trait : kConvertibleTraits) {
        if (!(traits & trait))
            continue;
        // Unbold lands in refuse as the bold bit. Bold and unbold together put that bit in both
        // masks, which no face can satisfy.
        const TraitWish wish = wishFor(trait, true);
        (wish.have ? want : refuse) |= wish.bit;
    }
    const int fcWeight = fontconfigWeightFromFontWeight(weight);
    Ref<const FontFace> best;
    int bestDistance = 0;
    for (const auto& face : facesOfFamily(family)) {
        const FontTraitMask has = traitsOfFace(*face);
        if ((has & want) != want || (has & refuse) != 0)
            continue;
        // An italic face that was not asked for costs 1000. With regular (80) wanted, an upright
        // bold costs 120 and so beats an italic regular of the same width.
        const int d = std::abs(face->fontconfigWeight() - fcWeight) +
                      2 * std::abs(face->fontconfigWidth() - FC_WIDTH_NORMAL) +
                      ((has & kItalicFontMask) && !(want & kItalicFontMask) ? 1000 : 0);
        if (!best || d < bestDistance) {
            best = face;
            bestDistance = d;
        }
    }
    return Font::withFace(best, size);
}

Ref<const Font> FontManager::convertFontToHaveTrait(const Ref<const Font>& font, FontTraitMask traits) {
    return convertTraits(font, traits, true);
}

Ref<const Font> FontManager::convertFontToNotHaveTrait(const Ref<const Font>& font, FontTraitMask traits) {
    return convertTraits(font, traits, false);
}

Ref<const Font> FontManager::convertFontToSize(const Ref<const Font>& font, double size) {
    return font ? font->withSize(size) : nullptr;
}

Ref<const Font> FontManager::convertFontToFamily(const Ref<const Font>& font, std::string_view family) {
    if (!font)
        return nullptr;
    const bool italic = font->face().fontconfigSlant() != FC_SLANT_ROMAN;
    Ref<const FontFace> best;
    int bestDistance = 0;
    for (const auto& face : facesOfFamily(family)) {
        // Only fixed pitch and small caps are compared as bits, since the rest goes in as numbers.
        // No face is ruled out here, so a family with any face gives a result.
        const int d = distance(*face, font->face().fontconfigWeight(), italic, font->face().fontconfigWidth(),
                               font->traits(), kFixedPitchFontMask | kSmallCapsFontMask);
        if (!best || d < bestDistance) {
            best = face;
            bestDistance = d;
        }
    }
    return best ? Font::withFace(best, font->pointSize()) : font;
}

Ref<const Font> FontManager::convertFontToFace(const Ref<const Font>& font, std::string_view faceName) {
    if (!font)
        return nullptr;
    Ref<const Font> converted = Font::withFamilyAndFace(font->familyName(), faceName, font->pointSize());
    return converted ? converted : font;
}

Ref<const Font> FontManager::convertWeight(bool up, const Ref<const Font>& font) {
    if (!font)
        return nullptr;
    const FontFace& own = font->face();
    Ref<const FontFace> best;
    for (const auto& face : facesOfFamily(font->familyName())) {
        // Slant and width must match exactly, so stepping the weight never lands on an italic or
        // condensed sibling of an upright, normal face.
        if (face->fontconfigSlant() != own.fontconfigSlant() ||
            face->fontconfigWidth() != own.fontconfigWidth())
            continue;
        const int step = face->fontconfigWeight() - own.fontconfigWeight();
        // Drops the font's own weight and everything on the wrong side of it. Going up from 80
        // with faces at 100 and 200, the steps are 20 and 120, and the face at 100 is taken.
        if (up ? step <= 0 : step >= 0)
            continue;
        if (!best || std::abs(step) < std::abs(best->fontconfigWeight() - own.fontconfigWeight()))
            best = face;
    }
    return best ? Font::withFace(best, font->pointSize()) : font;
}

} // namespace platform
