#include "exchange/fontmaps/VLDFontMapRecord.h"

#include "exchange/fontmaps/VLDCharacterMapSet.h"
#include "foundation/VLDStoredFields.h"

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

// A stored row is the whole row: a missing name clears its member rather than leaving it, so the name
// hooks run whether or not their key is there.
std::span<const VLDStoredField<VLDFontMapRecord>> VLDFontMapRecord::storedFields() {
    using R = VLDFontMapRecord;
    using Field = VLDStoredField<R>;
    static constexpr Field fields[] = {
        Field::custom(
            kSystemNameKey,
            [](const R& row, PlistDictionary& list, std::string_view key) {
                setStringEntry(list, key, row.osxName);
            },
            [](R& row, const PlistValue& list, std::string_view key) {
                row.osxName = stringEntry(list, key);
            }),
        Field::custom(
            kMappedNameKey,
            [](const R& row, PlistDictionary& list, std::string_view key) {
                setStringEntry(list, key, row.mappedName);
            },
            [](R& row, const PlistValue& list, std::string_view key) {
                row.mappedName = stringEntry(list, key);
            }),
        // The older Symbol flag stands for the Symbol map when no map is named; a row with a map uses an
        // installed font.
        Field::custom(
            kCharacterMapKey,
            [](const R& row, PlistDictionary& list, std::string_view key) {
                setStringEntry(list, key, row.charMapName);
            },
            [](R& row, const PlistValue& list, std::string_view key) {
                row.charMapName.reset();
                if (list[kSymbolFlagKey].stringValue() == "YES") {
                    row.charMapName = std::string(kSymbolCharacterMapName);
                    row.embeddedGlyphs = false;
                }
                if (std::optional<std::string> name = stringEntry(list, key)) {
                    row.charMapName = std::move(name);
                    row.embeddedGlyphs = false;
                }
            }),
        // Only a text reads.
        Field::flag(kEmbeddedGlyphsKey, &R::embeddedGlyphs)
            .writtenWhen([](const R& row) { return !row.charMapName; })
            .readWith([](R& row, const PlistValue& list, std::string_view key) {
                if (const std::string* flag = list[key].asString())
                    row.embeddedGlyphs = *flag == "YES";
            }),
    };
    return fields;
}

PlistValue VLDFontMapRecord::propertyListRepresentation() const {
    PlistDictionary dictionary;
    writeStoredFields(storedFields(), *this, dictionary);
    return PlistValue::dictionary(std::move(dictionary));
}

void VLDFontMapRecord::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
