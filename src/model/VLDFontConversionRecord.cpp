#include "model/VLDFontConversionRecord.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"

#include <cmath>
#include <iterator>
#include <limits>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

constexpr std::string_view kExternalFamilyKey = "ExternalFontFamilyName";
constexpr std::string_view kSystemFamilyKey = "OSXFontFamilyNameKey";
constexpr std::string_view kCharacterMapKey = "CharacterMapName";
constexpr std::string_view kBitsKey = "FontConversionBits";
constexpr std::string_view kLoadsKey = "NLoads";

void writeName(PlistDictionary& list, std::string_view key, const std::optional<std::string>& name) {
    if (name)
        list.set(std::string(key), PlistValue::string(*name));
}

void readName(const PlistValue& list, std::string_view key, std::optional<std::string>* name) {
    const PlistValue stored = list[key];
    if (stored.isString())
        *name = std::string(stored.stringValue());
}

// The texts of the reason bits, lowest bit first.
constexpr std::string_view kReasonTexts[] = {
    "Default Font Used", "OS X Font Match",   "No OS X Font Match",        "Generic Font Match",
    "Mapped Font Used",  "Generic Font Used", "Embedded Font Glyphs Used", "Font Guess Used",
};

std::string reportName(const std::optional<std::string>& name) {
    return name ? *name : localizedAppString("None");
}

PlistValue integerText(std::int64_t value) {
    return PlistValue::string(decimalStringWithPrecision(0, static_cast<double>(value)));
}

} // namespace

VLDFontConversionRecord::VLDFontConversionRecord(std::optional<std::string> externalFontFamilyName,
                                                 std::optional<std::string> osxFontFamilyName,
                                                 std::int32_t fontConversionBits,
                                                 std::optional<std::string> characterMapName)
    : externalFamily(std::move(externalFontFamilyName)), systemFamily(std::move(osxFontFamilyName)),
      bits(fontConversionBits), characterMap(std::move(characterMapName)) {}

bool VLDFontConversionRecord::targetMatches(const VLDFontConversionRecord& other) const {
    if (&other == this)
        return true;
    return bits == other.bits && externalFamily == other.externalFamily &&
           systemFamily == other.systemFamily && characterMap == other.characterMap;
}

PlistValue VLDFontConversionRecord::propertyListRepresentation() const {
    PlistDictionary list;
    if (loads >= kMaxLoads)
        return PlistValue::dictionary(std::move(list));
    writeName(list, kExternalFamilyKey, externalFamily);
    writeName(list, kSystemFamilyKey, systemFamily);
    writeName(list, kCharacterMapKey, characterMap);
    if (bits != 0)
        list.set(platform::PlistKey::constant(kBitsKey), integerText(bits));
    list.set(platform::PlistKey::constant(kLoadsKey), integerText(static_cast<std::int64_t>(loads)));
    return PlistValue::dictionary(std::move(list));
}

void VLDFontConversionRecord::loadPropertyListRepresentation(const PlistValue& list) {
    readName(list, kExternalFamilyKey, &externalFamily);
    readName(list, kSystemFamilyKey, &systemFamily);
    readName(list, kCharacterMapKey, &characterMap);
    const PlistValue storedBits = list[kBitsKey];
    if (!storedBits.isNull())
        bits = static_cast<std::int32_t>(storedBits.integerValue());
    const PlistValue storedLoads = list[kLoadsKey];
    if (storedLoads.isNull()) {
        loads = kMaxLoads;
        return;
    }
    // A count that is not a number, or one past the limit, counts as used up.
    const std::int64_t stored = storedLoads.integerValue();
    loads = stored < 0 || static_cast<std::uint64_t>(stored) >= kMaxLoads
                ? kMaxLoads
                : static_cast<std::uint64_t>(stored) + 1;
}

std::string VLDFontConversionRecord::reportOSXFontFamilyName() const {
    return reportName(systemFamily);
}

std::string VLDFontConversionRecord::reportExternalFontFamilyName() const {
    return reportName(externalFamily);
}

std::string VLDFontConversionRecord::reportCharacterMapName() const {
    return reportName(characterMap);
}

std::string VLDFontConversionRecord::reportDerivation() const {
    std::string text;
    for (std::size_t bit = 0; bit < std::size(kReasonTexts); ++bit)
        if (bits & (1 << bit))
            text += localizedAppString(kReasonTexts[bit]) + " ";
    return text;
}
