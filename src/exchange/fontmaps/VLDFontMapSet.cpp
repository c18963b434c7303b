/*
 * Keeps font maps keyed by the pair of file type and direction, answers font lookups from them,
 * and turns the set into a property list and back. Lookups go through findMap, which takes no lock
 * itself; the methods that call it lock the set's recursive mutex first, and so can call one
 * another while holding it. Adding, replacing, pasting and loading maps all look for the pair
 * before appending, so the first map of a pair wins. The focus pair selects the map whose rows are
 * copied, and travels with those rows so that pasteRow finds the map they belong to.
 */
#include "exchange/fontmaps/VLDFontMapSet.h"

#include "exchange/fontmaps/VLDCharacterMap.h"
#include "exchange/fontmaps/VLDCharacterMapSet.h"
#include "foundation/VLDStoredFields.h"

#include <algorithm>

using platform::Font;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kFontMapNameKey = "NameFontMap";
constexpr std::string_view kMapsKey = "FontMapSets";
// This key and the next serve twice: in the saved set, and in the pasteboard dictionary that
// pboardDictionaryWithRows writes and pasteRow reads. A changed text would leave the entry unread
// in files already saved.
constexpr std::string_view kFocusDirectionKey = "DirectionFontMapSet";
constexpr std::string_view kFocusFileTypeKey = "FileTypeFontMapSet";
// The keys a map's own row dictionary names its map by; a set pastes into the map its focus keys name.
constexpr std::string_view kMapDirectionKey = "DirectionFontMap";
constexpr std::string_view kMapFileTypeKey = "FileTypeFontMap";

using Lock = std::lock_guard<std::recursive_mutex>;

} // namespace

// Each map is copied rather than shared, so the two sets do not hold the same map objects. Only
// this set is locked: no other thread can reach the new one before it is returned.
Ref<VLDFontMapSet> VLDFontMapSet::copy() const {
    const Lock lock(access);
    Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    set->name = name;
    set->focusFileType = focusFileType;
    set->focusDirection = focusDirection;
    for (const Ref<VLDFontMap>& map : maps)
        set->maps.push_back(map->copy());
    return set;
}

// The returned lock holds the mutex until the caller lets it go, so it must not outlive the set.
// Because the mutex is recursive, the holder can still call the set's own methods on the same
// thread.
std::unique_lock<std::recursive_mutex> VLDFontMapSet::lockForEditing() const {
    return std::unique_lock<std::recursive_mutex>(access);
}

// Returned by value: a reference could be read after the lock is gone, while another thread
// replaces the name.
std::optional<std::string> VLDFontMapSet::nameFontMapSet() const {
    const Lock lock(access);
    return name;
}

void VLDFontMapSet::setNameFontMapSet(std::optional<std::string> value) {
    const Lock lock(access);
    name = std::move(value);
}

// The returned list is a snapshot, but its entries are the set's own maps. Changing one of them
// changes the set and needs lockForEditing().
VLDFontMaps VLDFontMapSet::fontMapSet() const {
    const Lock lock(access);
    return maps;
}

void VLDFontMapSet::setFontMapSet(const VLDFontMaps& value) {
    const Lock lock(access);
    maps.clear();
    // Each map is compared with those already taken in, so order decides: of PDF import, SVG
    // import and PDF import again, the third is dropped. Null entries are skipped because findMap
    // dereferences every map it passes. The maps are shared with the caller, not copied.
    for (const Ref<VLDFontMap>& map : value)
        if (map && !findMap(map->fileTypeFontMap(), map->directionFontMap()))
            maps.push_back(map);
}

std::int32_t VLDFontMapSet::fileTypeFontMapSet() const {
    const Lock lock(access);
    return focusFileType;
}

// The focus is not checked against the maps. It may name a pair the set has no map for, and
// pboardDictionaryWithRows then answers null.
void VLDFontMapSet::setFileTypeFontMapSet(std::int32_t type) {
    const Lock lock(access);
    focusFileType = type;
}

std::int32_t VLDFontMapSet::directionFontMapSet() const {
    const Lock lock(access);
    return focusDirection;
}

void VLDFontMapSet::setDirectionFontMapSet(std::int32_t direction) {
    const Lock lock(access);
    focusDirection = direction;
}

bool VLDFontMapSet::isEmptyFontMapSet() const {
    const Lock lock(access);
    return std::all_of(maps.begin(), maps.end(),
                       [](const Ref<VLDFontMap>& map) { return map->isEmptyFontMap(); });
}

// The caller must already hold the lock. Both codes have to match, so a PDF import map does not
// answer for PDF export; null means the set has no map for the pair.
Ref<VLDFontMap> VLDFontMapSet::findMap(std::int32_t fileType, std::int32_t direction) const {
    for (const Ref<VLDFontMap>& map : maps)
        if (map->fileTypeFontMap() == fileType && map->directionFontMap() == direction)
            return map;
    return nullptr;
}

Ref<VLDFontMap> VLDFontMapSet::fontMapWithFileType(std::int32_t fileType, std::int32_t direction) const {
    const Lock lock(access);
    return findMap(fileType, direction);
}

// Search and append happen under one lock, so two threads asking for the same new pair get the
// same map. A new map always goes last, which pasteRow relies on to take it back.
Ref<VLDFontMap> VLDFontMapSet::fontMapAddingFileType(std::int32_t fileType, std::int32_t direction) {
    const Lock lock(access);
    if (Ref<VLDFontMap> map = findMap(fileType, direction))
        return map;
    Ref<VLDFontMap> map = platform::make<VLDFontMap>();
    map->setFileTypeFontMap(fileType);
    map->setDirectionFontMap(direction);
    maps.push_back(map);
    return map;
}

void VLDFontMapSet::recordUnmappedFont(std::string_view fontName, std::int32_t fileType,
                                       std::int32_t direction) {
    const Lock lock(access);
    // This call locks the mutex a second time on the same thread, which works only because it is
    // recursive.
    const Ref<VLDFontMap> map = fontMapAddingFileType(fileType, direction);
    VLDFontMapRecords& rows = map->fontMapRecords();
    // A name that already has a row is left alone, so repeated lookups do not pile up duplicates.
    // Once the map holds kMaxRecords rows, further names are dropped without notice to the caller.
    if (map->fontMapRecordWithMappedName(fontName) || rows.size() >= VLDFontMap::kMaxRecords)
        return;
    Ref<VLDFontMapRecord> row = platform::make<VLDFontMapRecord>();
    row->setMappedNameFontMap(std::string(fontName));
    rows.push_back(std::move(row));
}

Ref<const Font> VLDFontMapSet::fontWithMappedName(std::string_view fontName, std::int32_t fileType,
                                                  std::int32_t direction, bool record, double pointSize,
                                                  bool* useEmbedded) {
    const Lock lock(access);
    // An existing map gets the record flag and deals with unknown names itself.
    if (const Ref<VLDFontMap> map = findMap(fileType, direction))
        return map->fontWithMappedName(fontName, record, pointSize, useEmbedded);
    // Reached only when the pair has no map. Recording creates the map with one row for the name,
    // yet this call still answers null and leaves useEmbedded untouched; the next lookup for the
    // pair goes through the new map.
    if (record)
        recordUnmappedFont(fontName, fileType, direction);
    return nullptr;
}

// No value covers three cases alike: no import map for the file type, no row for the name, and a
// row that names no character map.
std::optional<std::string> VLDFontMapSet::characterMapNameWithMappedName(std::string_view fontName,
                                                                         std::int32_t fileType) const {
    const Lock lock(access);
    if (const Ref<VLDFontMap> map = findMap(fileType, kFontMapDirectionImport))
        if (const VLDFontMapRecord* row = map->fontMapRecordWithMappedName(fontName))
            return row->characterMapName();
    return std::nullopt;
}

// Changes an existing row only. A name without a row is ignored, and neither a row nor a map is
// added for it.
void VLDFontMapSet::setUseEmbeddedGlyphsWithMappedName(std::string_view fontName, std::int32_t fileType,
                                                       bool use) {
    const Lock lock(access);
    if (const Ref<VLDFontMap> map = findMap(fileType, kFontMapDirectionImport))
        if (VLDFontMapRecord* row = map->fontMapRecordWithMappedName(fontName))
            row->setUseEmbeddedGlyphs(use);
}

// Takes no lock because it reads nothing of this set: the local maps is the shared character map
// set and hides the member of that name. 0 means that no character map set is loaded or that it
// has none of this name.
char32_t VLDFontMapSet::unicodeWithCharacterMap(std::string_view mapName, std::uint16_t code) const {
    if (const Ref<const VLDCharacterMapSet> maps = loadedSharedCharacterMapSet())
        if (const Ref<const VLDCharacterMap> map = maps->characterMapWithName(mapName))
            return map->unicodeCharWithMappedChar(code);
    return 0;
}

PlistValue VLDFontMapSet::pboardDictionaryWithRows(const std::set<std::size_t>& rows) const {
    const Lock lock(access);
    const Ref<VLDFontMap> map = findMap(focusFileType, focusDirection);
    if (!map)
        return PlistValue();
    PlistValue dictionary = map->pboardDictionaryWithRows(rows);
    // The focus is written as names, not codes. The false passed here must match the one pasteRow
    // passes when it reads the direction back.
    dictionary.set(platform::PlistKey::constant(kFocusDirectionKey),
                   PlistValue::string(VLDFontMap::directionFontMapName(focusDirection, false).value_or("")));
    dictionary.set(platform::PlistKey::constant(kFocusFileTypeKey),
                   PlistValue::string(extensionForDocumentType(focusFileType).value_or("")));
    return dictionary;
}

bool VLDFontMapSet::pasteRow(std::size_t row, const PlistValue& dictionary, VLDRowPaste paste) {
    const PlistValue& directionName = dictionary[kFocusDirectionKey];
    const PlistValue& extension = dictionary[kFocusFileTypeKey];
    if (!directionName.isString() || !extension.isString())
        return false;
    const std::int32_t fileType = documentTypeFromExtension(extension.stringValue());
    // Checked before any map is looked up or added, so an extension without font maps cannot leave
    // an empty map behind.
    if (!isFontMapFileType(fileType))
        return false;
    const std::int32_t direction = VLDFontMap::directionFontMapFromString(directionName.stringValue(), false);
    // The map is the one the focus names; the rows' own keys must not move it onto another pair.
    PlistValue rows = dictionary;
    // The keys are removed from a copy, as the caller's dictionary is const. Were a pasted key to
    // change the map's pair, the set could end up with two maps for one pair.
    if (PlistDictionary* entries = rows.mutableDictionary()) {
        entries->remove(kMapDirectionKey);
        entries->remove(kMapFileTypeKey);
    }
    // Locked only now, since the steps above read nothing but the argument. From here the lock is
    // held to the end, so the undo below sees the same list.
    const Lock lock(access);
    // Has to be asked before the next call, after which the pair always has a map.
    const bool added = !findMap(fileType, direction);
    const Ref<VLDFontMap> map = fontMapAddingFileType(fileType, direction);
    if (map->pasteRow(row, rows, paste))
        return true;
    // A map made for this paste is the last one, so pop_back removes exactly that map. A map that
    // was there before stays.
    if (added)
        maps.pop_back();
    return false;
}

// Written and read under the set's lock.
std::span<const VLDStoredField<VLDFontMapSet>> VLDFontMapSet::storedFields() {
    using S = VLDFontMapSet;
    using Field = VLDStoredField<S>;
    // Static storage keeps the table alive behind the returned span. The functions in it read and
    // write members without locking.
    static constexpr Field fields[] = {
        Field::optionalText<&S::name>(kFontMapNameKey),
        // Of two maps for one file type and direction the first read is kept.
        Field::custom(
            kMapsKey,
            [](const S& set, PlistDictionary& list, std::string_view key) {
                // Without maps the key is left out of the file altogether.
                if (set.maps.empty())
                    return;
                PlistArray stored;
                stored.reserve(set.maps.size());
                for (const Ref<VLDFontMap>& map : set.maps)
                    stored.push_back(map->propertyListRepresentation());
                list.set(std::string(key), PlistValue::array(std::move(stored)));
            },
            [](S& set, const PlistValue& list, std::string_view key) {
                // A missing entry or one that is no array leaves the current maps in place; an
                // array, even an empty one, replaces them.
                const PlistArray* stored = list[key].asArray();
                if (!stored)
                    return;
                set.maps.clear();
                for (const PlistValue& item : *stored) {
                    // Damaged items are passed over one by one, so the sound maps around them
                    // still load.
                    if (!item.isDictionary())
                        continue;
                    Ref<VLDFontMap> map = platform::make<VLDFontMap>();
                    map->loadPropertyListRepresentation(item);
                    // The pair is known only once the item has been loaded, so the check for a
                    // duplicate comes after the load.
                    if (!set.findMap(map->fileTypeFontMap(), map->directionFontMap()))
                        set.maps.push_back(std::move(map));
                }
            }),
        Field::namedCode<&S::focusDirection>(kFocusDirectionKey, VLDFontMap::storedDirectionName,
                                             VLDFontMap::directionOfStoredName),
        Field::namedCode<&S::focusFileType>(kFocusFileTypeKey, VLDFontMap::storedFileTypeName,
                                            VLDFontMap::fileTypeOfStoredName),
    };
    return fields;
}

PlistValue VLDFontMapSet::propertyListRepresentation() const {
    const Lock lock(access);
    PlistDictionary dictionary;
    writeStoredFields(storedFields(), *this, dictionary);
    return PlistValue::dictionary(std::move(dictionary));
}

// The lock covers the whole read, so other threads do not see the maps cleared but not yet
// refilled.
void VLDFontMapSet::loadPropertyListRepresentation(const PlistValue& list) {
    const Lock lock(access);
    readStoredFields(storedFields(), list, *this);
}

const std::vector<std::string>& VLDFontMapSet::fontMapFileTypeNames() {
    // Built once, on the first call, and returned by reference. Each extension is dereferenced
    // unchecked, so extensionForDocumentType must know all four types.
    static const std::vector<std::string> names{
        *extensionForDocumentType(kDocumentTypeDXF), *extensionForDocumentType(kDocumentTypeEPS),
        *extensionForDocumentType(kDocumentTypePDF), *extensionForDocumentType(kDocumentTypeSVG)};
    return names;
}

bool VLDFontMapSet::isFontMapFileType(std::int32_t fileType) {
    return fileType == kDocumentTypeDXF || fileType == kDocumentTypeEPS || fileType == kDocumentTypePDF ||
           fileType == kDocumentTypeSVG || fileType == kDocumentTypeGraphic;
}
