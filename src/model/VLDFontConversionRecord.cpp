/*
 * Keeps the outcome of matching one imported font, compares such outcomes and turns them into
 * report text. One table of stored fields drives both writing and reading. Reading raises the load
 * count, and a record whose count has reached kMaxLoads is written as an empty dictionary. Reading
 * that dictionary sets the count to the limit again, so the record stays empty in later saves.
 */
#include "model/VLDFontConversionRecord.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"

#include <cmath>
#include <iterator>
#include <limits>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

// These strings are the keys in saved drawings; changing one would leave records already saved
// without that field when they are read.
constexpr std::string_view kExternalFamilyKey = "ExternalFontFamilyName";
constexpr std::string_view kSystemFamilyKey = "OSXFontFamilyNameKey";
constexpr std::string_view kCharacterMapKey = "CharacterMapName";
constexpr std::string_view kBitsKey = "FontConversionBits";
constexpr std::string_view kLoadsKey = "NLoads";

// The texts of the reason bits, lowest bit first.
constexpr std::string_view kReasonTexts[] = {
    "Default Font Used", "OS X Font Match",   "No OS X Font Match",        "Generic Font Match",
    "Mapped Font Used",  "Generic Font Used", "Embedded Font Glyphs Used", "Font Guess Used",
};

// Only a missing name becomes "None"; a name that is present but empty is returned as it is.
std::string reportName(const std::optional<std::string>& name) {
    return name ? *name : localizedAppString("None");
}

PlistValue integerText(std::int64_t value) {
    // Whole numbers are stored as text without decimals. The detour through double is exact up to
    // 2 to the power of 53, far above the load counts written here.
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
    // The load count is left out on purpose of the comparison: two records of the same match are
    // equal even when one has been through more saves.
    return bits == other.bits && externalFamily == other.externalFamily &&
           systemFamily == other.systemFamily && characterMap == other.characterMap;
}

std::span<const VLDStoredField<VLDFontConversionRecord>> VLDFontConversionRecord::storedFields() {
    using Field = VLDStoredField<VLDFontConversionRecord>;
    static constexpr Field table[] = {
        Field::optionalText<&VLDFontConversionRecord::externalFamily>(kExternalFamilyKey),
        Field::optionalText<&VLDFontConversionRecord::systemFamily>(kSystemFamilyKey),
        Field::optionalText<&VLDFontConversionRecord::characterMap>(kCharacterMapKey),
        // Reason bits as a whole number; a number that is none keeps the bits there were.
        Field::realOf<&VLDFontConversionRecord::bits>(kBitsKey)
            .withPrecision(0)
            .inRange(0, std::numeric_limits<std::int32_t>::max(), VLDOutOfRange::repaired)
            .infiniteAsNoNumber()
            .writtenWhen([](const VLDFontConversionRecord& record) { return record.bits != 0; }),
        // Read as one more than stored; a count that is missing, not a number, or one past the limit counts
        // as used up.
        Field::custom(
            kLoadsKey,
            [](const VLDFontConversionRecord& record, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), integerText(static_cast<std::int64_t>(record.loads)));
            },
            [](VLDFontConversionRecord& record, const PlistValue& list, std::string_view key) {
                const PlistValue stored = list[key];
                // A missing count becomes -1 and so falls under the limit case. A stored 3 becomes
                // 4 and can be written once more; a stored 4 becomes 5, which is the limit; 5 or
                // more also gives 5. Testing before adding one keeps a huge stored count from
                // overflowing.
                const std::int64_t count = stored.isNull() ? -1 : stored.integerValue();
                record.loads = count < 0 || static_cast<std::uint64_t>(count) >= kMaxLoads
                                   ? kMaxLoads
                                   : static_cast<std::uint64_t>(count) + 1;
            }),
    };
    return table;
}

PlistValue VLDFontConversionRecord::propertyListRepresentation() const {
    PlistDictionary list;
    // At the limit the dictionary is left empty but still returned, so the caller gets a
    // dictionary in either case.
    if (loads < kMaxLoads)
        writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDFontConversionRecord::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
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
    // The position in kReasonTexts is the bit number, so the table must keep the order of the
    // reason constants. Bits 0x12 are bits 1 and 4 and give "OS X Font Match Mapped Font Used ",
    // before localization and with the trailing space. Bits beyond the table add no text, and no
    // set bits give an empty string.
    for (std::size_t bit = 0; bit < std::size(kReasonTexts); ++bit)
        if (bits & (1 << bit))
            text += localizedAppString(kReasonTexts[bit]) + " ";
    return text;
}
