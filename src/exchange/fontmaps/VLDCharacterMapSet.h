#pragma once

#include "exchange/fontmaps/VLDCharacterMap.h"

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using VLDCharacterMaps = std::vector<platform::Ref<const VLDCharacterMap>>;

// The character maps font-map rows name, in order. Names need not be unique; a name finds its first map.
// The program shares one set: it is replaced whole, never changed in place, so a reader holding it on
// another thread never sees it change.
class VLDCharacterMapSet : public platform::Object, public VLDPersistence {
public:
    // Maps beyond this in a file are not read: far more than any user keeps.
    static constexpr std::size_t kMaxMaps = 1000;

    VLDCharacterMapSet() = default;
    // A new set holding the same maps.
    platform::Ref<VLDCharacterMapSet> copy() const;

    const VLDCharacterMaps& characterMaps() const { return maps; }
    platform::Ref<const VLDCharacterMap> characterMapWithName(std::string_view name) const;
    // Appended at the end, even when a map of that name is there already.
    void addCharMap(platform::Ref<const VLDCharacterMap> map);
    void removeCharacterMapWithName(std::string_view name);
    // The names in order; the localized "NA" for a map without one.
    void loadAllCharacterMapNames(std::vector<std::string>& names) const;

    // The root array of the character-maps file.
    platform::PlistValue propertyListRepresentation() const override;
    // Replaces the maps with those of a non-empty array; anything else leaves the set as it is.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    VLDCharacterMaps maps;
};

// The factory maps, with the version of their built-in tables.
inline constexpr std::string_view kSymbolCharacterMapName = "Symbol";
inline constexpr std::string_view kMathematicaCharacterMapName = "Wolfram Mathematica";
inline constexpr std::string_view kWingdingsCharacterMapName = "Wingdings";
struct VLDFactoryCharacterMap {
    std::string_view name;
    std::uint64_t version;
    platform::Ref<VLDCharacterMap> (*build)();
};
// In the order they are checked and appended.
const std::vector<VLDFactoryCharacterMap>& factoryCharacterMaps();
platform::Ref<VLDCharacterMap> buildSymbolCharacterMap();
platform::Ref<VLDCharacterMap> buildMathematicaCharacterMap();
platform::Ref<VLDCharacterMap> buildWingdingsCharacterMap();
void addFactoryCharacterMaps(VLDCharacterMapSet& set);

// The shared set and its file, "CharacterMaps.plist" in the application-support folder.
std::filesystem::path characterMapsFilePath();
// Null until loaded; readers that find it null load it.
platform::Ref<const VLDCharacterMapSet> sharedCharacterMapSet();
// The shared set, loaded first when it has not been.
platform::Ref<const VLDCharacterMapSet> loadedSharedCharacterMapSet();
// Reads the file again (writing the factory maps when there is none) and replaces the shared set. A
// factory map stored with an older table than the program's is replaced by the program's at the end of
// the set, and the file rewritten.
platform::Ref<const VLDCharacterMapSet> loadSharedCharacterMapSet();
// Makes the set the shared one and writes it to the file; false when the file could not be written.
bool replaceSharedCharacterMapSet(platform::Ref<const VLDCharacterMapSet> set);
