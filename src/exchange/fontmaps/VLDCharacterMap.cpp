#include "exchange/fontmaps/VLDCharacterMap.h"

#include "foundation/VLDHexStrings.h"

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

bool isUnicodeScalar(char32_t value) {
    return value <= kLastUnicodeScalar && !platform::isSurrogateCode(value);
}

// The value of a hexadecimal text; none for text with other characters, which would read as 0.
std::optional<std::uint64_t> hexValue(const std::string* text) {
    const auto isHexCharacter = [](char c) { return hexDigitValue(c) >= 0 || c == 'x' || c == 'X'; };
    if (!text || text->empty() || !std::all_of(text->begin(), text->end(), isHexCharacter))
        return std::nullopt;
    return integerFromHexString(*text);
}

} // namespace

bool VLDCharacterMap::addMapChar(std::uint16_t mappedChar, char32_t unicodeChar) {
    if (!isUnicodeScalar(unicodeChar) || mappedChars.size() >= kMaxEntries)
        return false;
    mappedChars.push_back(mappedChar);
    unicodeChars.push_back(unicodeChar);
    firstByCode.try_emplace(mappedChar, unicodeChar);
    return true;
}

std::string VLDCharacterMap::previewEntryText(std::uint16_t mappedChar, char32_t unicodeChar) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%04x -> 0x%08x ", unsigned(mappedChar), unsigned(unicodeChar));
    return text;
}

char32_t VLDCharacterMap::unicodeCharWithMappedChar(std::uint16_t mappedChar) const {
    const auto found = firstByCode.find(mappedChar);
    return found == firstByCode.end() ? mappedChar : found->second;
}

std::string VLDCharacterMap::charMapString(std::string_view text) const {
    const std::u16string units = platform::utf16FromUtf8(text);
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t index = 0; index < units.size();) {
        std::size_t width = 1;
        char32_t character = platform::codePointAt(units, index, &width);
        if (width == 1 && !(character & rangeMask))
            character = unicodeCharWithMappedChar(static_cast<std::uint16_t>(character));
        // A lone surrogate cannot be written as UTF-8.
        platform::appendUtf8(converted, isUnicodeScalar(character) ? character : U'\uFFFD');
        index += width;
    }
    return converted;
}

PlistValue VLDCharacterMap::propertyListRepresentation() const {
    PlistArray entries;
    entries.reserve(mappedChars.size());
    for (std::size_t index = 0; index < mappedChars.size(); ++index)
        entries.push_back(PlistValue::array({PlistValue::string(hexStringFromInteger(unicodeChars[index])),
                                             PlistValue::string(hexStringFromInteger(mappedChars[index]))}));
    PlistDictionary dictionary;
    dictionary.set(platform::PlistKey::constant(kEntriesKey), PlistValue::array(std::move(entries)));
    if (name)
        dictionary.set(platform::PlistKey::constant(kNameKey), PlistValue::string(*name));
    dictionary.set(platform::PlistKey::constant(kVersionKey), PlistValue::string(std::to_string(version)));
    return PlistValue::dictionary(std::move(dictionary));
}

void VLDCharacterMap::loadPropertyListRepresentation(const PlistValue& list) {
    mappedChars.clear();
    unicodeChars.clear();
    firstByCode.clear();
    if (const PlistArray* entries = list[kEntriesKey].asArray()) {
        for (const PlistValue& pair : *entries) {
            const std::optional<std::uint64_t> scalar = hexValue(pair.at(0).asString());
            const std::optional<std::uint64_t> code = hexValue(pair.at(1).asString());
            if (!scalar || !code || pair.count() != 2 || *scalar > kLastUnicodeScalar)
                continue;
            if (mappedChars.size() >= kMaxEntries)
                break;
            // Font codes are 16 bits wide; wider text keeps its low bits.
            addMapChar(static_cast<std::uint16_t>(*code & 0xFFFF), static_cast<char32_t>(*scalar));
        }
    }
    if (const PlistValue& stored = list[kVersionKey]; !stored.isNull())
        version = static_cast<std::uint64_t>(std::max<std::int64_t>(stored.integerValue(), 0));
    if (const std::string* text = list[kNameKey].asString())
        name = *text;
    else
        name.reset();
}
