#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

template <typename Owner> struct VLDStoredField;

// A named table of font codes and the Unicode characters they show, for fonts that put symbols at the
// codes of ordinary letters (a Greek alpha written as "a"). Imported text set in such a font is converted
// through it when an installed font stands in. Entries keep their order; of two entries with one code
// the first counts. Built once and then only read, so any thread may convert through a map it holds.
class VLDCharacterMap : public platform::Object, public VLDPersistence {
public:
    // Entries beyond this are not read or added: there are no more distinct 16-bit codes.
    static constexpr std::size_t kMaxEntries = 0x10000;

    VLDCharacterMap() = default;

    const std::optional<std::string>& nameCharacterMap() const { return name; }
    void setNameCharacterMap(std::optional<std::string> value) { name = std::move(value); }
    std::uint64_t versionCharacterMap() const { return version; }
    void setVersionCharacterMap(std::uint64_t value) { version = value; }
    // Codes with any of these bits are left as they are by string conversion. Not stored: a map read
    // from a file has none.
    std::uint16_t mapRangeMask() const { return rangeMask; }
    void setMapRangeMask(std::uint16_t mask) { rangeMask = mask; }

    // Appends an entry; false, adding nothing, for a scalar that is no Unicode character or a full map.
    bool addMapChar(std::uint16_t mappedChar, char32_t unicodeChar);
    std::size_t entryCount() const { return mappedChars.size(); }
    std::uint16_t mappedCharAt(std::size_t index) const { return mappedChars[index]; }
    char32_t unicodeCharAt(std::size_t index) const { return unicodeChars[index]; }

    // The text in front of an entry's character in the map's preview: "0x%04x -> 0x%08x ".
    static std::string previewEntryText(std::uint16_t mappedChar, char32_t unicodeChar);
    // The character of the first entry with the code, or the code itself; the range mask does not apply.
    char32_t unicodeCharWithMappedChar(std::uint16_t mappedChar) const;
    // The text with each code the map lists replaced by its character. Characters outside the Basic
    // Multilingual Plane, which no 16-bit code names, pass through whole.
    std::string charMapString(std::string_view text) const;

    // {"CharMaps": [[scalar, code], …], "NameCharacterMap", "VersionCharacterMap"}, numbers in hex.
    platform::PlistValue propertyListRepresentation() const override;
    // Replaces the entries; pairs that are not two hexadecimal texts naming a character are passed over.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDCharacterMap>> storedFields();

    std::optional<std::string> name;
    std::uint64_t version = 0;
    std::uint16_t rangeMask = 0;
    std::vector<std::uint16_t> mappedChars;
    std::vector<char32_t> unicodeChars;
    // The first entry's character for each code, so conversion takes one look per character.
    std::unordered_map<std::uint16_t, char32_t> firstByCode;
};
