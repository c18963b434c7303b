#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

template <typename Owner> struct VLDStoredField;

// How one font of an imported file was resolved: the family the file asked for, the installed family
// used, the reasons (bits) and the character map that converted its text. Graphics keep the record of
// their text; the font-map panel collects the distinct records of a drawing.
class VLDFontConversionRecord : public platform::Object, public VLDPersistence {
public:
    // Reason bits.
    static constexpr std::int32_t kDefaultFontUsed = 0x01;
    static constexpr std::int32_t kSystemFontMatch = 0x02;
    static constexpr std::int32_t kNoSystemFontMatch = 0x04;
    static constexpr std::int32_t kGenericFontMatch = 0x08;
    static constexpr std::int32_t kMappedFontUsed = 0x10;
    static constexpr std::int32_t kGenericFontUsed = 0x20;
    static constexpr std::int32_t kEmbeddedFontGlyphsUsed = 0x40;
    static constexpr std::int32_t kFontGuessUsed = 0x80;

    // A record read back this many times is written empty: its content travels through at most five
    // read-and-save cycles of a drawing.
    static constexpr std::uint64_t kMaxLoads = 5;

    VLDFontConversionRecord() = default;
    VLDFontConversionRecord(std::optional<std::string> externalFontFamilyName,
                            std::optional<std::string> osxFontFamilyName, std::int32_t fontConversionBits,
                            std::optional<std::string> characterMapName);

    const std::optional<std::string>& externalFontFamilyName() const { return externalFamily; }
    const std::optional<std::string>& osxFontFamilyName() const { return systemFamily; }
    std::int32_t fontConversionBits() const { return bits; }
    const std::optional<std::string>& characterMapName() const { return characterMap; }
    std::uint64_t nLoads() const { return loads; }

    // The names as the analysis sheet shows them: the localized "None" for a missing one.
    std::string reportOSXFontFamilyName() const;
    std::string reportExternalFontFamilyName() const;
    std::string reportCharacterMapName() const;
    // The localized text of each set reason bit, lowest first, each followed by a space.
    std::string reportDerivation() const;
    bool embeddedGlyphsUsed() const { return (bits & kEmbeddedFontGlyphsUsed) != 0; }

    // The same record, or one with equal bits and equal names (two missing names are equal).
    bool targetMatches(const VLDFontConversionRecord& other) const;

    platform::PlistValue propertyListRepresentation() const override;
    // The names and bits present; the load count one more than stored (5 when not stored).
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDFontConversionRecord>> storedFields();

private:
    std::optional<std::string> externalFamily;
    std::optional<std::string> systemFamily;
    std::int32_t bits = 0;
    std::optional<std::string> characterMap;
    std::uint64_t loads = 0;
};
