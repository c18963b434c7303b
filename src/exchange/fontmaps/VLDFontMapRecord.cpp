#include "exchange/fontmaps/VLDFontMapRecord.h"

#include "exchange/fontmaps/VLDCharacterMapSet.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kSystemNameKey = "OSXNameFontMap";
constexpr std::string_view kMappedNameKey = "MappedNameFontMap";
constexpr std::string_view kCharacterMapKey = "CharacterMapName";
constexpr std::string_view kEmbeddedGlyphsKey = "UseEmbeddedGlyphs";
// Older files marked Symbol rows with a flag before character maps had names; read, never written.
constexpr std::string_view kSymbolFlagKey = "MapSymbolCharactersFontMap";

std::optional<std::string> stringEntry(const PlistValue& list, std::string_view key) {
    if (const std::string* text = list[key].asString())
        return *text;
    return std::nullopt;
}

void setStringEntry(PlistDictionary& dictionary, std::string_view key,
                    const std::optional<std::string>& text) {
    if (text)
        dictionary.set(std::string(key), PlistValue::string(*text));
}

} // namespace

Ref<VLDFontMapRecord> VLDFontMapRecord::copy() const {
    Ref<VLDFontMapRecord> record = platform::make<VLDFontMapRecord>();
    record->osxName = osxName;
    record->mappedName = mappedName;
    record->charMapName = charMapName;
    record->embeddedGlyphs = embeddedGlyphs;
    return record;
}

PlistValue VLDFontMapRecord::propertyListRepresentation() const {
    PlistDictionary dictionary;
    setStringEntry(dictionary, kSystemNameKey, osxName);
    setStringEntry(dictionary, kMappedNameKey, mappedName);
    setStringEntry(dictionary, kCharacterMapKey, charMapName);
    if (!charMapName)
        dictionary.set(platform::PlistKey::constant(kEmbeddedGlyphsKey),
                       PlistValue::string(embeddedGlyphs ? "YES" : "NO"));
    return PlistValue::dictionary(std::move(dictionary));
}

void VLDFontMapRecord::loadPropertyListRepresentation(const PlistValue& list) {
    osxName = stringEntry(list, kSystemNameKey);
    mappedName = stringEntry(list, kMappedNameKey);
    charMapName.reset();
    if (list[kSymbolFlagKey].stringValue() == "YES") {
        charMapName = std::string(kSymbolCharacterMapName);
        embeddedGlyphs = false;
    }
    if (std::optional<std::string> name = stringEntry(list, kCharacterMapKey)) {
        charMapName = std::move(name);
        embeddedGlyphs = false;
    }
    if (const std::string* flag = list[kEmbeddedGlyphsKey].asString())
        embeddedGlyphs = *flag == "YES";
}
