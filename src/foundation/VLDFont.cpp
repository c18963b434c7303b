/*
 * Turns an installed font into a storable description and finds an installed font for such a
 * description again. The constructor copies traits, size and names out of a font, and nsFont
 * searches by those values and converts what it finds. A single field table drives both writing
 * and reading, so the two directions agree on keys and formats. Writing stores a new entry only
 * when archiveMatchIndex gives no reference to use instead.
 */
#include "foundation/VLDFont.h"

#include "foundation/VLDFontMapLookup.h"
#include "foundation/VLDHexStrings.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDProgramFonts.h"
#include "foundation/VLDStoredFields.h"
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

// Null when there is no font map set or it has no font for the name. A name without a row is
// recorded as unmapped, since record is true.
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
    // A size of 0, as a missing key leaves it, gives a 12 point font, as do NaN and infinity;
    // pointSize itself stays as stored.
    const double size =
        pointSize >= kSmallestFontSize && std::isfinite(pointSize) ? pointSize : kFallbackFontSize;
    Ref<const Font> font;
    if (fontName) {
        font = Font::withName(*fontName, size);
        if (!font)
            font = mappedFont(*fontName, size);
    }
    // The family counts only when neither the full name nor its mapping gave a font, so an exact
    // face wins over a family member.
    if (!font && familyName) {
        font = Font::withFamily(*familyName, size);
        if (!font)
            font = mappedFont(*familyName, size);
    }
    if (!font)
        font = FontManager::convertFontToSize(defaultFont(), size);
    if (!font || FontManager::traitsOfFont(*font) == traitMask)
        return font;
    // Traits are read again on each pass because a conversion replaces the font. With only bold
    // stored and an italic font found, the first pass asks for italic to be removed and the second
    // for bold to be added.
    for (FontTraitMask trait : kConvertedTraits) {
        const bool wanted = (traitMask & trait) != 0;
        if (wanted == ((FontManager::traitsOfFont(*font) & trait) != 0))
            continue;
        Ref<const Font> converted = wanted ? FontManager::convertFontToHaveTrait(font, trait)
                                           : FontManager::convertFontToNotHaveTrait(font, trait);
        // A failed conversion keeps the font reached so far, so a trait that cannot be applied
        // does not cost the caller the font.
        if (converted)
            font = std::move(converted);
    }
    return font;
}

std::span<const VLDStoredField<VLDFont>> VLDFont::storedFields() {
    using Field = VLDStoredField<VLDFont>;
    // Static storage keeps the returned span valid after the call.
    static constexpr Field fields[] = {
        Field::real(kSizeKey, &VLDFont::pointSize).asLength().withPrecision(kFontArchivePrecision),
        // The trait mask as hexadecimal digits, written only when some trait is set.
        Field::custom(
            kTraitsKey,
            [](const VLDFont& font, PlistDictionary& list, std::string_view key) {
                if (font.traitMask != 0)
                    list.set(std::string(key), PlistValue::string(hexStringFromInteger(font.traitMask)));
            },
            [](VLDFont& font, const PlistValue& list, std::string_view key) {
                // A missing or non-string value leaves the mask alone, so loading has to clear it
                // first.
                if (const std::string* traits = list[key].asString())
                    font.traitMask = integerFromHexString(*traits);
            }),
        Field::optionalText<&VLDFont::fontName>(kNameKey),
        Field::optionalText<&VLDFont::familyName>(kFamilyKey),
    };
    return fields;
}

PlistValue VLDFont::propertyListRepresentation() const {
    PlistValue reference = archiveMatchIndex();
    if (!reference.isNull())
        return reference;
    PlistDictionary entry;
    writeStoredFields(storedFields(), *this, entry);
    return storePropertyList(std::move(entry));
}

void VLDFont::loadPropertyListRepresentation(const PlistValue& reference) {
    // Every field is replaced: what the stored font does not say reads as nothing.
    traitMask = 0;
    pointSize = 0;
    fontName.reset();
    familyName.reset();
    readStoredFields(storedFields(), resolveDictionary(reference), *this);
}

// Two absent full names count as equal, and a family absent on either side matches any family.
// Sizes 12 and 12.004 match, 12 and 12.01 do not, and a NaN size matches only the same object.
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
