#include "exchange/fontmaps/VLDCharacterMapSet.h"

#include "foundation/VLDLocalization.h"

#include "platform/FileLocations.h"
#include "platform/FileReplacement.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>
#include <mutex>

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kCharacterMapsFileName = "CharacterMaps.plist";
// Shorter than the smallest property list with an array: a file cut off while written.
constexpr std::uintmax_t kMinCharacterMapsFileBytes = 21;

struct SharedSet {
    std::mutex access;
    Ref<const VLDCharacterMapSet> set;
    // Held across a load or a write, so two threads that find the set missing do not both write the file.
    std::mutex fileAccess;
};

SharedSet& shared() {
    static SharedSet slot;
    return slot;
}

void publish(Ref<const VLDCharacterMapSet> set) {
    const std::lock_guard<std::mutex> lock(shared().access);
    shared().set = std::move(set);
}

bool writeCharacterMapsFile(const VLDCharacterMapSet& set) {
    PlistData data;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            set.propertyListRepresentation(), platform::PropertyListFormat::xml, &data, nullptr))
        return false;
    const std::filesystem::path path = characterMapsFilePath();
    std::string reason;
    if (platform::FileReplacement::replaceContents(path, data, &reason))
        return true;
    return platform::FileLocations::createFolder(path.parent_path(), &reason) &&
           platform::FileReplacement::replaceContents(path, data, &reason);
}

// The stored maps; none for a file that is too short or does not read as a property list.
Ref<VLDCharacterMapSet> readStoredSet(const std::filesystem::path& path) {
    Ref<VLDCharacterMapSet> set = platform::make<VLDCharacterMapSet>();
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    PlistValue stored;
    if (!code && size >= kMinCharacterMapsFileBytes &&
        platform::PropertyListSerialization::readFile(path.string(), &stored, nullptr, nullptr))
        set->loadPropertyListRepresentation(stored);
    return set;
}

// Replaces factory maps stored with an older table; true when any was.
bool renewFactoryMaps(VLDCharacterMapSet& set) {
    bool renewed = false;
    for (const VLDFactoryCharacterMap& factory : factoryCharacterMaps()) {
        const Ref<const VLDCharacterMap> stored = set.characterMapWithName(factory.name);
        if (stored && stored->versionCharacterMap() >= factory.version)
            continue;
        set.removeCharacterMapWithName(factory.name);
        set.addCharMap(factory.build());
        renewed = true;
    }
    return renewed;
}

} // namespace

Ref<VLDCharacterMapSet> VLDCharacterMapSet::copy() const {
    Ref<VLDCharacterMapSet> set = platform::make<VLDCharacterMapSet>();
    set->maps = maps;
    return set;
}

Ref<const VLDCharacterMap> VLDCharacterMapSet::characterMapWithName(std::string_view name) const {
    for (const Ref<const VLDCharacterMap>& map : maps)
        if (map->nameCharacterMap() && *map->nameCharacterMap() == name)
            return map;
    return nullptr;
}

void VLDCharacterMapSet::addCharMap(Ref<const VLDCharacterMap> map) {
    if (map)
        maps.push_back(std::move(map));
}

void VLDCharacterMapSet::removeCharacterMapWithName(std::string_view name) {
    const auto found = std::find_if(maps.begin(), maps.end(), [name](const Ref<const VLDCharacterMap>& map) {
        return map->nameCharacterMap() && *map->nameCharacterMap() == name;
    });
    if (found != maps.end())
        maps.erase(found);
}

void VLDCharacterMapSet::loadAllCharacterMapNames(std::vector<std::string>& names) const {
    for (const Ref<const VLDCharacterMap>& map : maps)
        names.push_back(map->nameCharacterMap().value_or(localizedAppString("NA")));
}

// Written by hand rather than from a field table: the stored form is the array of the maps' own forms,
// with no keyed fields to declare.
PlistValue VLDCharacterMapSet::propertyListRepresentation() const {
    PlistArray list;
    list.reserve(maps.size());
    for (const Ref<const VLDCharacterMap>& map : maps)
        list.push_back(map->propertyListRepresentation());
    return PlistValue::array(std::move(list));
}

void VLDCharacterMapSet::loadPropertyListRepresentation(const PlistValue& list) {
    const PlistArray* stored = list.asArray();
    if (!stored || stored->empty())
        return;
    maps.clear();
    for (const PlistValue& item : *stored) {
        if (maps.size() >= kMaxMaps)
            break;
        if (!item.isDictionary())
            continue;
        Ref<VLDCharacterMap> map = platform::make<VLDCharacterMap>();
        map->loadPropertyListRepresentation(item);
        maps.push_back(std::move(map));
    }
}

std::filesystem::path characterMapsFilePath() {
    return platform::FileLocations::applicationSupportFolder() / std::string(kCharacterMapsFileName);
}

Ref<const VLDCharacterMapSet> sharedCharacterMapSet() {
    const std::lock_guard<std::mutex> lock(shared().access);
    return shared().set;
}

Ref<const VLDCharacterMapSet> loadedSharedCharacterMapSet() {
    if (Ref<const VLDCharacterMapSet> set = sharedCharacterMapSet())
        return set;
    return loadSharedCharacterMapSet();
}

Ref<const VLDCharacterMapSet> loadSharedCharacterMapSet() {
    const std::lock_guard<std::mutex> loading(shared().fileAccess);
    const std::filesystem::path path = characterMapsFilePath();
    std::error_code code;
    const bool stored = std::filesystem::exists(path, code);
    Ref<VLDCharacterMapSet> set = stored ? readStoredSet(path) : platform::make<VLDCharacterMapSet>();
    // A missing file is written with the factory maps; a damaged one is replaced by them.
    if (renewFactoryMaps(*set) || !stored)
        writeCharacterMapsFile(*set);
    publish(set);
    return set;
}

bool replaceSharedCharacterMapSet(Ref<const VLDCharacterMapSet> set) {
    const std::lock_guard<std::mutex> writing(shared().fileAccess);
    publish(set);
    return set && writeCharacterMapsFile(*set);
}
