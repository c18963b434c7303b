#include "exchange/fontmaps/VLDFontMap.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include <algorithm>

using platform::Font;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kDirectionKey = "DirectionFontMap";
constexpr std::string_view kFileTypeKey = "FileTypeFontMap";
constexpr std::string_view kRecordsKey = "FontMapRecords";
constexpr std::string_view kRowIndexKey = "IndexFontMapRecord";
constexpr std::string_view kExportName = "Export";
constexpr std::string_view kImportName = "Import";

Ref<VLDFontMapRecord> recordFromDictionary(const PlistValue& dictionary) {
    Ref<VLDFontMapRecord> record = platform::make<VLDFontMapRecord>();
    record->loadPropertyListRepresentation(dictionary);
    return record;
}

VLDFontMapRecord* firstRecordWith(const VLDFontMapRecords& records, std::string_view name,
                                  const std::optional<std::string>& (VLDFontMapRecord::*field)() const) {
    for (const Ref<VLDFontMapRecord>& record : records)
        if (const std::optional<std::string>& value = ((*record).*field)(); value && *value == name)
            return record.get();
    return nullptr;
}

// Whether every element of a pasted list is a row, carrying its index when rows are moved.
bool pastedRowsAreSound(const PlistArray& rows, VLDRowPaste paste) {
    return std::all_of(rows.begin(), rows.end(), [paste](const PlistValue& row) {
        return row.isDictionary() &&
               (paste == VLDRowPaste::insert || row[kRowIndexKey].isString() || row[kRowIndexKey].isNumber());
    });
}

} // namespace

Ref<VLDFontMap> VLDFontMap::copy() const {
    Ref<VLDFontMap> map = platform::make<VLDFontMap>();
    map->fileType = fileType;
    map->direction = direction;
    map->records.reserve(records.size());
    for (const Ref<VLDFontMapRecord>& record : records)
        map->records.push_back(record->copy());
    return map;
}

bool VLDFontMap::isEmptyFontMap() const {
    return std::none_of(records.begin(), records.end(), [](const Ref<VLDFontMapRecord>& record) {
        return record->osxNameFontMap() && !record->osxNameFontMap()->empty() &&
               record->mappedNameFontMap() && !record->mappedNameFontMap()->empty();
    });
}

VLDFontMapRecord* VLDFontMap::fontMapRecordWithOSXName(std::string_view name) const {
    return firstRecordWith(records, name, &VLDFontMapRecord::osxNameFontMap);
}

VLDFontMapRecord* VLDFontMap::fontMapRecordWithMappedName(std::string_view name) const {
    return firstRecordWith(records, name, &VLDFontMapRecord::mappedNameFontMap);
}

Ref<const Font> VLDFontMap::fontWithMappedName(std::string_view name, bool record, double pointSize,
                                               bool* useEmbedded) {
    VLDFontMapRecord* row = fontMapRecordWithMappedName(name);
    if (!row) {
        if (record && records.size() < kMaxRecords) {
            Ref<VLDFontMapRecord> unmapped = platform::make<VLDFontMapRecord>();
            unmapped->setMappedNameFontMap(std::string(name));
            unmapped->setUseEmbeddedGlyphs(false);
            records.push_back(std::move(unmapped));
        }
        return nullptr;
    }
    if (useEmbedded)
        *useEmbedded = row->useEmbeddedGlyphs();
    if (row->useEmbeddedGlyphs() || !row->osxNameFontMap())
        return nullptr;
    // The panel's font pop-up lists families, so a row may hold a family name as well as a face's name.
    if (Ref<const Font> font = Font::withName(*row->osxNameFontMap(), pointSize))
        return font;
    return Font::withFamily(*row->osxNameFontMap(), pointSize);
}

std::optional<std::string> VLDFontMap::osxFontNameWithMappedName(std::string_view name) const {
    if (const VLDFontMapRecord* row = fontMapRecordWithMappedName(name))
        return row->osxNameFontMap();
    return std::nullopt;
}

std::optional<std::string> VLDFontMap::mappedFontNameWithOSXName(std::string_view name) const {
    if (const VLDFontMapRecord* row = fontMapRecordWithOSXName(name))
        return row->mappedNameFontMap();
    return std::nullopt;
}

PlistValue VLDFontMap::pboardDictionaryWithRows(const std::set<std::size_t>& rows) const {
    PlistValue dictionary = propertyListRepresentation();
    if (records.empty())
        return dictionary;
    PlistArray pasted;
    for (std::size_t row : rows) {
        if (row >= records.size())
            break;
        PlistValue item = records[row]->propertyListRepresentation();
        item.set(platform::PlistKey::constant(kRowIndexKey), PlistValue::string(std::to_string(row)));
        pasted.push_back(std::move(item));
    }
    dictionary.set(platform::PlistKey::constant(kRecordsKey), PlistValue::array(std::move(pasted)));
    return dictionary;
}

bool VLDFontMap::pasteRow(std::size_t row, const PlistValue& dictionary, VLDRowPaste paste) {
    const PlistArray* pasted = dictionary[kRecordsKey].asArray();
    if (!pasted || !pastedRowsAreSound(*pasted, paste) || pasted->size() > kMaxRecords)
        return false;
    if (const PlistValue& name = dictionary[kDirectionKey]; !name.isNull())
        direction = directionFontMapFromString(name.stringValue(), false);
    if (const PlistValue& extension = dictionary[kFileTypeKey]; !extension.isNull())
        fileType = documentTypeFromExtension(extension.stringValue());
    if (paste == VLDRowPaste::move) {
        std::set<std::size_t> moved;
        for (const PlistValue& item : *pasted)
            if (const std::int64_t index = item[kRowIndexKey].integerValue();
                index >= 0 && static_cast<std::size_t>(index) < records.size())
                moved.insert(static_cast<std::size_t>(index));
        row -= static_cast<std::size_t>(
            std::count_if(moved.begin(), moved.end(), [row](std::size_t index) { return index < row; }));
        for (auto index = moved.rbegin(); index != moved.rend(); ++index)
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(*index));
    }
    // Rows beyond the cap are dropped, so a paste never grows a map past what a file may hold.
    std::size_t at = std::min(row, records.size());
    for (const PlistValue& item : *pasted) {
        if (records.size() >= kMaxRecords)
            break;
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(at++), recordFromDictionary(item));
    }
    return true;
}

std::optional<std::string> VLDFontMap::storedDirectionName(std::int64_t direction) {
    return directionFontMapName(static_cast<std::int32_t>(direction), false);
}

std::int64_t VLDFontMap::directionOfStoredName(std::string_view name) {
    return directionFontMapFromString(name, false);
}

std::optional<std::string> VLDFontMap::storedFileTypeName(std::int64_t fileType) {
    return extensionForDocumentType(static_cast<std::int32_t>(fileType));
}

std::int64_t VLDFontMap::fileTypeOfStoredName(std::string_view name) {
    return documentTypeFromExtension(name);
}

// The direction and the file type by their English names; a name of neither reads as the default. A stored
// map is its rows: rows missing clear them.
std::span<const VLDStoredField<VLDFontMap>> VLDFontMap::storedFields() {
    using M = VLDFontMap;
    using Field = VLDStoredField<M>;
    static constexpr Field fields[] = {
        Field::namedCode<&M::direction>(kDirectionKey, storedDirectionName, directionOfStoredName),
        Field::namedCode<&M::fileType>(kFileTypeKey, storedFileTypeName, fileTypeOfStoredName),
        Field::custom(
            kRecordsKey,
            [](const M& map, PlistDictionary& list, std::string_view key) {
                if (map.records.empty())
                    return;
                PlistArray rows;
                rows.reserve(map.records.size());
                for (const Ref<VLDFontMapRecord>& record : map.records)
                    rows.push_back(record->propertyListRepresentation());
                list.set(std::string(key), PlistValue::array(std::move(rows)));
            },
            [](M& map, const PlistValue& list, std::string_view key) {
                map.records.clear();
                const PlistArray* rows = list[key].asArray();
                if (!rows)
                    return;
                for (const PlistValue& row : *rows) {
                    if (map.records.size() >= kMaxRecords)
                        break;
                    if (row.isDictionary())
                        map.records.push_back(recordFromDictionary(row));
                }
            }),
    };
    return fields;
}

PlistValue VLDFontMap::propertyListRepresentation() const {
    PlistDictionary dictionary;
    writeStoredFields(storedFields(), *this, dictionary);
    return PlistValue::dictionary(std::move(dictionary));
}

void VLDFontMap::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

std::optional<std::string> VLDFontMap::directionFontMapName(std::int32_t value, bool localize) {
    std::string_view name;
    if (value == kFontMapDirectionImport)
        name = kImportName;
    else if (value == kFontMapDirectionExport)
        name = kExportName;
    else
        return std::nullopt;
    return localize ? localizedAppString(name) : std::string(name);
}

std::int32_t VLDFontMap::directionFontMapFromString(std::string_view text, bool localize) {
    return text == *directionFontMapName(kFontMapDirectionImport, localize) ? kFontMapDirectionImport
                                                                            : kFontMapDirectionExport;
}

const std::vector<std::string>& VLDFontMap::directionFontMapNameStrings() {
    static const std::vector<std::string> names{*directionFontMapName(kFontMapDirectionExport, true),
                                                *directionFontMapName(kFontMapDirectionImport, true)};
    return names;
}
