/*
 * Translates text from a font's own 16-bit character codes to Unicode and stores the translation
 * table in a property list. addMapChar is the way in for entries, also when loading, and keeps
 * three members in step: two parallel lists hold the entries in order, and firstByCode answers
 * lookups. charMapString runs UTF-8 text through UTF-16, looks up single units and writes UTF-8
 * again. Codes without an entry pass through unchanged.
 */
#include "exchange/fontmaps/VLDCharacterMap.h"

#include "foundation/VLDHexStrings.h"
#include "foundation/VLDStoredFields.h"

#include "platform/AttributedString.h"
#include "platform/Utf16.h"
#include "platform/Utf8Check.h"

#include <algorithm>
#include <cstdio>
#include <string>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;

namespace {

constexpr std::string_view kEntriesKey = "CharMaps";
constexpr std::string_view kNameKey = "NameCharacterMap";
constexpr std::string_view kVersionKey = "VersionCharacterMap";
constexpr char32_t kLastUnicodeScalar = 0x10FFFF;

// Accepts 0x10FFFF but not 0x110000, nor a surrogate such as 0xD800, which has no UTF-8 form.
bool isUnicodeScalar(char32_t value) {
    return value <= kLastUnicodeScalar && !platform::isSurrogateCode(value);
}

// The value of a hexadecimal text; none for text with other characters, which would read as 0.
std::optional<std::uint64_t> hexValue(const std::string* text) {
    const auto isHexCharacter = [](char c) { return hexDigitValue(c) >= 0 || c == 'x' || c == 'X'; };
    // A null pointer, which stands for an entry that is not text, and an empty text also give
    // none, so the loader can skip the pair. The x is let through for a 0x prefix.
    if (!text || text->empty() || !std::all_of(text->begin(), text->end(), isHexCharacter))
        return std::nullopt;
    return integerFromHexString(*text);
}

} // namespace

// Returns false, with nothing changed, for a value that is no Unicode scalar or when the map is
// full.
bool VLDCharacterMap::addMapChar(std::uint16_t mappedChar, char32_t unicodeChar) {
    if (!isUnicodeScalar(unicodeChar) || mappedChars.size() >= kMaxEntries)
        return false;
    mappedChars.push_back(mappedChar);
    unicodeChars.push_back(unicodeChar);
    // try_emplace keeps an existing entry, so the first of several entries for a code wins. After
    // 0x41 to 0x3B1 and then 0x41 to 0x3B2, both are in the lists but lookups give 0x3B1.
    firstByCode.try_emplace(mappedChar, unicodeChar);
    return true;
}

std::string VLDCharacterMap::previewEntryText(std::uint16_t mappedChar, char32_t unicodeChar) {
    char text[32];
    // The longest result is 21 characters and the terminator, as in "0x0041 -> 0x000003b1 " with
    // its trailing space, so 32 bytes are enough.
    std::snprintf(text, sizeof text, "0x%04x -> 0x%08x ", unsigned(mappedChar), unsigned(unicodeChar));
    return text;
}

char32_t VLDCharacterMap::unicodeCharWithMappedChar(std::uint16_t mappedChar) const {
    const auto found = firstByCode.find(mappedChar);
    // An unmapped code comes back as itself, so the result alone does not show whether an entry
    // exists.
    return found == firstByCode.end() ? mappedChar : found->second;
}

std::string VLDCharacterMap::charMapString(std::string_view text) const {
    const std::u16string units = platform::utf16FromUtf8(text);
    std::string converted;
    // Only a first estimate: with 0x41 mapped to 0x3B1, one byte of input becomes two of output.
    converted.reserve(text.size());
    for (std::size_t index = 0; index < units.size();) {
        std::size_t width = 1;
        char32_t character = platform::codePointAt(units, index, &width);
        // Only a character of one unit fits the 16-bit codes, so the cast loses nothing; a
        // surrogate pair is passed on as it is. A character with any bit of rangeMask set is not
        // looked up either.
        if (width == 1 && !(character & rangeMask))
            character = unicodeCharWithMappedChar(static_cast<std::uint16_t>(character));
        // A lone surrogate cannot be written as UTF-8.
        platform::appendUtf8(converted, isUnicodeScalar(character) ? character : U'\uFFFD');
        // Moves on by the units codePointAt reported, so the second half of a pair is not read
        // again as a lone surrogate.
        index += width;
    }
    return converted;
}

// A stored map is the whole map: its entries are replaced, and a missing name clears the name.
std::span<const VLDStoredField<VLDCharacterMap>> VLDCharacterMap::storedFields() {
    using M = VLDCharacterMap;
    using Field = VLDStoredField<M>;
    static constexpr Field fields[] = {
        Field::custom(
            kEntriesKey,
            [](const M& map, PlistDictionary& list, std::string_view key) {
                PlistArray entries;
                entries.reserve(map.mappedChars.size());
                // Written from the lists and not from firstByCode, so duplicates keep their order
                // and the same entry wins after loading. Each pair holds the Unicode value first
                // and the font code second, the reverse of addMapChar's parameters.
                for (std::size_t index = 0; index < map.mappedChars.size(); ++index)
                    entries.push_back(PlistValue::array(
                        {PlistValue::string(hexStringFromInteger(map.unicodeChars[index])),
                         PlistValue::string(hexStringFromInteger(map.mappedChars[index]))}));
                list.set(std::string(key), PlistValue::array(std::move(entries)));
            },
            [](M& map, const PlistValue& list, std::string_view key) {
                // All three are cleared together, and before the entries are looked up, so a list
                // without entries leaves an empty map.
                map.mappedChars.clear();
                map.unicodeChars.clear();
                map.firstByCode.clear();
                const PlistArray* entries = list[key].asArray();
                if (!entries)
                    return;
                for (const PlistValue& pair : *entries) {
                    const std::optional<std::uint64_t> scalar = hexValue(pair.at(0).asString());
                    const std::optional<std::uint64_t> code = hexValue(pair.at(1).asString());
                    // The range is tested on the 64-bit value, because the cast to char32_t below
                    // would cut 0x100000041 down to 0x41. Surrogates get past this test and are
                    // refused by addMapChar. One bad pair is skipped without ending the load.
                    if (!scalar || !code || pair.count() != 2 || *scalar > kLastUnicodeScalar)
                        continue;
                    // Once the map is full no later pair could be added, so the loop ends instead
                    // of trying each one.
                    if (map.mappedChars.size() >= kMaxEntries)
                        break;
                    // Font codes are 16 bits wide; wider text keeps its low bits.
                    map.addMapChar(static_cast<std::uint16_t>(*code & 0xFFFF),
                                   static_cast<char32_t>(*scalar));
                }
            }),
        Field::custom(
            kNameKey,
            [](const M& map, PlistDictionary& list, std::string_view key) {
                vld_stored::writeText(list, key, map.name);
            },
            [](M& map, const PlistValue& list, std::string_view key) {
                if (const std::string* text = list[key].asString())
                    map.name = *text;
                else
                    map.name.reset();
            }),
        // A negative version reads as 0.
        Field::custom(
            kVersionKey,
            [](const M& map, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(std::to_string(map.version)));
            },
            [](M& map, const PlistValue& list, std::string_view key) {
                // Unlike the name, a missing version leaves the current one in place. The limit at
                // 0 is applied while the value is still signed; cast first, -1 would become
                // 18446744073709551615.
                if (const PlistValue& stored = list[key]; !stored.isNull())
                    map.version =
                        static_cast<std::uint64_t>(std::max<std::int64_t>(stored.integerValue(), 0));
            }),
    };
    return fields;
}

PlistValue VLDCharacterMap::propertyListRepresentation() const {
    PlistDictionary dictionary;
    writeStoredFields(storedFields(), *this, dictionary);
    return PlistValue::dictionary(std::move(dictionary));
}

void VLDCharacterMap::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
