#include "foundation/VLDFont.h"

#include "foundation/VLDFontMapLookup.h"
#include "foundation/VLDHexStrings.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDProgramFonts.h"
#include "platform/FontManager.h"

#include <cmath>

using platform::Font;
using platform::FontManager;
using platform::FontTraitMask;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kSizeKey = "Size";
constexpr std::string_view kTraitsKey = "Traits";
constexpr std::string_view kNameKey = "Name";
constexpr std::string_view kFamilyKey = "Family";

constexpr int kFontArchivePrecision = 12;
// Sizes below this were never set; such fonts come back at the usual text size.
constexpr double kSmallestFontSize = 0.002;
constexpr double kFallbackFontSize = 12;
// Font sizes closer than this are the same size.
constexpr double kFontSizeMatchTolerance = 0.005;

// The traits applied to a font read back, in the order they are converted. The non-standard character
// set bit is a property of the face, never something to convert to.
constexpr FontTraitMask kConvertedTraits[] = {
    platform::kItalicFontMask,     platform::kBoldFontMask,     platform::kUnboldFontMask,
    platform::kNarrowFontMask,     platform::kExpandedFontMask, platform::kCondensedFontMask,
    platform::kSmallCapsFontMask,  platform::kPosterFontMask,   platform::kCompressedFontMask,
    platform::kFixedPitchFontMask, platform::kUnitalicFontMask,
};

Ref<const Font> mappedFont(const std::string& name, double size) {
    const Ref<VLDFontMapLookup> maps = fontMapSet();
    if (!maps)
        return nullptr;
    return maps->fontWithMappedName(name, kVLDDrawingFileType, kFontMapDirectionImport, true, size, nullptr);
}

} // namespace

VLDFont::VLDFont(OwnedByRef owned, const Font* font) : VLDArchiveStoreTargetO(owned) {
    if (!font)
        return;
    traitMask = FontManager::traitsOfFont(*font);
    pointSize = font->pointSize();
    familyName = font->familyName();
    fontName = font->displayName();
}

Ref<const Font> VLDFont::nsFont() const {
    const double size =
        pointSize >= kSmallestFontSize && std::isfinite(pointSize) ? pointSize : kFallbackFontSize;
    Ref<const Font> font;
    if (fontName) {
        font = Font::withName(*fontName, size);
        if (!font)
            font = mappedFont(*fontName, size);
    }
    if (!font && familyName) {
        font = Font::withFamily(*familyName, size);
        if (!font)
            font = mappedFont(*familyName, size);
    }
    if (!font)
        font = FontManager::convertFontToSize(defaultFont(), size);
    if (!font || FontManager::traitsOfFont(*font) == traitMask)
        return font;
    for (FontTraitMask trait : kConvertedTraits) {
        const bool wanted = (traitMask & trait) != 0;
        if (wanted == ((FontManager::traitsOfFont(*font) & trait) != 0))
            continue;
        Ref<const Font> converted = wanted ? FontManager::convertFontToHaveTrait(font, trait)
                                           : FontManager::convertFontToNotHaveTrait(font, trait);
        if (converted)
            font = std::move(converted);
    }
    return font;
}

PlistValue VLDFont::propertyListRepresentation() const {
    PlistValue reference = archiveMatchIndex();
    if (!reference.isNull())
        return reference;
    PlistDictionary entry;
    entry.set(platform::PlistKey::constant(kSizeKey),
              PlistValue::string(decimalStringWithPrecision(kFontArchivePrecision, pointSize)));
    if (traitMask != 0)
        entry.set(platform::PlistKey::constant(kTraitsKey),
                  PlistValue::string(hexStringFromInteger(traitMask)));
    if (fontName)
        entry.set(platform::PlistKey::constant(kNameKey), PlistValue::string(*fontName));
    if (familyName)
        entry.set(platform::PlistKey::constant(kFamilyKey), PlistValue::string(*familyName));
    return storePropertyList(std::move(entry));
}

void VLDFont::loadPropertyListRepresentation(const PlistValue& reference) {
    const PlistValue resolved = resolveDictionary(reference);
    const PlistValue size = resolved[kSizeKey];
    pointSize = size.isNull() ? 0 : size.doubleValue();
    const PlistValue name = resolved[kNameKey];
    fontName = name.isString() ? std::optional<std::string>(name.stringValue()) : std::nullopt;
    const PlistValue family = resolved[kFamilyKey];
    familyName = family.isString() ? std::optional<std::string>(family.stringValue()) : std::nullopt;
    const PlistValue traits = resolved[kTraitsKey];
    traitMask = traits.isString() ? integerFromHexString(traits.stringValue()) : 0;
}

bool VLDFont::targetMatches(const VLDArchiveHash& other) const {
    const auto* that = dynamic_cast<const VLDFont*>(&other);
    if (!that)
        return false;
    if (that == this)
        return true;
    if (traitMask != that->traitMask || fontName != that->fontName)
        return false;
    if (familyName && that->familyName && *familyName != *that->familyName)
        return false;
    return std::fabs(pointSize - that->pointSize) <= kFontSizeMatchTolerance;
}
