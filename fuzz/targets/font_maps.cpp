// Font-map sets, their pasted rows and the character maps, as their files and the pasteboard hold them:
// what reads writes a list that reads back to the same list, pastes keep a set to one map per file type
// and direction, and conversion through any map read gives well-formed text.
#include "FuzzTarget.h"

#include "exchange/fontmaps/VLDCharacterMapSet.h"
#include "exchange/fontmaps/VLDFontMapSet.h"

#include "platform/PropertyListSerialization.h"
#include "platform/Utf8Check.h"

#include <set>
#include <utility>

namespace {

void checkFontMapSet(const platform::PlistValue& stored) {
    const platform::Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    set->loadPropertyListRepresentation(stored);
    const platform::PlistValue written = set->propertyListRepresentation();
    const platform::Ref<VLDFontMapSet> back = platform::make<VLDFontMapSet>();
    back->loadPropertyListRepresentation(written);
    fuzz::check(back->propertyListRepresentation() == written, "font-map sets read back write the same list");

    // The input as pasted rows, both as a drag and as a paste, into the set and into a map of it.
    for (VLDRowPaste paste : {VLDRowPaste::insert, VLDRowPaste::move}) {
        const platform::Ref<VLDFontMapSet> target = set->copy();
        target->pasteRow(1, stored, paste);
        std::set<std::pair<std::int32_t, std::int32_t>> pairs;
        for (const platform::Ref<VLDFontMap>& map : target->fontMapSet()) {
            fuzz::check(pairs.emplace(map->fileTypeFontMap(), map->directionFontMap()).second,
                        "a set holds one map per file type and direction");
            fuzz::check(map->fontMapRecords().size() <= VLDFontMap::kMaxRecords,
                        "maps keep to their row cap");
        }
        const platform::Ref<VLDFontMap> map = platform::make<VLDFontMap>();
        map->pasteRow(0, stored, paste);
        fuzz::check(map->fontMapRecords().size() <= VLDFontMap::kMaxRecords,
                    "pasted maps keep to their row cap");
    }
}

void checkCharacterMaps(const platform::PlistValue& stored) {
    VLDCharacterMapSet set;
    set.loadPropertyListRepresentation(stored);
    fuzz::check(set.characterMaps().size() <= VLDCharacterMapSet::kMaxMaps,
                "character-map sets keep to their cap");
    const platform::PlistValue written = set.propertyListRepresentation();
    VLDCharacterMapSet back;
    back.loadPropertyListRepresentation(written);
    fuzz::check(back.propertyListRepresentation() == written, "character maps read back write the same list");
    for (const platform::Ref<const VLDCharacterMap>& map : set.characterMaps())
        fuzz::check(platform::isValidUtf8(map->charMapString("a!\xC3\xA9\xF0\x9F\x98\x80\xEF\x80\xAC")),
                    "conversion gives well-formed text");
}

} // namespace

VELONMAR_FUZZ_TARGET(font_maps) {
    platform::PlistValue stored;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &stored, nullptr, nullptr))
        return;
    if (stored.isDictionary()) {
        checkFontMapSet(stored);
        // A single map as the panel exports it.
        checkCharacterMaps(platform::PlistValue::array({stored}));
    } else if (stored.isArray()) {
        checkCharacterMaps(stored);
    }
}
