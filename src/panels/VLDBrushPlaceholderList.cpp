/*
 * Keeps an ordered stock of artwork sets with one current index and mirrors it to a property list
 * file when asked to. Each edit changes the sets, puts the index right, saves and then notifies,
 * in that order. Saving can rename sets that share a name, so an observer told earlier could show
 * outdated names.
 */
#include "panels/VLDBrushPlaceholderList.h"

#include "foundation/VLDErrorCatalogue.h"
#include "panels/VLDAttributePanelHooks.h"
#include "panels/VLDNamedListFiles.h"

#include "platform/Alert.h"

#include <filesystem>
#include <system_error>

using platform::Ref;

void VLDBrushPlaceholderList::setIndexBrushPath(std::size_t value) {
    if (value >= sets.size())
        return;
    // The index is not part of the file, so a change of it is announced but not saved.
    index = value;
    notify();
}

Ref<const VLDBrushPaths> VLDBrushPlaceholderList::returnBrushPlaceholderPath() const {
    return index < sets.size() ? sets[index] : nullptr;
}

void VLDBrushPlaceholderList::replaceBrushPlaceholderPath(const Ref<const VLDBrushPaths>& set) {
    if (!set || index >= sets.size())
        return;
    sets[index] = set;
    savePlaceholderPaths();
    notify();
}

void VLDBrushPlaceholderList::addBrushPlaceholderPath(const Ref<const VLDBrushPaths>& set) {
    if (!set)
        return;
    sets.push_back(set);
    if (sets.size() > kMaxPlaceholderSets)
        sets.erase(sets.begin());
    // Set after the trim, so it names the new set: a 41st set pushes out the first and gets index
    // 39.
    index = sets.size() - 1;
    savePlaceholderPaths();
    notify();
}

void VLDBrushPlaceholderList::removeBrushPath() {
    if (index >= sets.size())
        return;
    sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(index));
    // Of three sets, removing index 1 leaves 1, now the former third; removing index 2 steps back
    // to 1.
    if (index >= sets.size())
        index = sets.empty() ? 0 : sets.size() - 1;
    savePlaceholderPaths();
    notify();
}

std::string VLDBrushPlaceholderList::longestName() const {
    std::string longest;
    for (const Ref<const VLDBrushPaths>& set : sets)
        if (set->nameBrushPath() && set->nameBrushPath()->size() > longest.size())
            longest = *set->nameBrushPath();
    return longest;
}

void VLDBrushPlaceholderList::setStoredInFile(bool stored) {
    // Must be set before the read, which checks it. Turning it off keeps the sets in memory.
    storedInFile = stored;
    if (stored)
        readPlaceholderPaths();
}

void VLDBrushPlaceholderList::readPlaceholderPaths() {
    sets.clear();
    index = 0;
    if (storedInFile) {
        for (const platform::PlistValue& entry : readNamedListFile(kPlaceholderFileName).entries)
            if (entry.isDictionary())
                if (Ref<const VLDBrushPaths> set = VLDBrushPaths::withImmutablePropertyList(entry))
                    sets.push_back(std::move(set));
        // The newest sets are at the end, so the surplus goes from the front: of 45 entries the
        // first 5 are dropped.
        if (sets.size() > kMaxPlaceholderSets)
            sets.erase(sets.begin(), sets.end() - static_cast<std::ptrdiff_t>(kMaxPlaceholderSets));
        makeBrushPathSetNamesUnique(sets);
    }
    notify();
}

bool VLDBrushPlaceholderList::savePlaceholderPaths() {
    const VLDAttributePanelHooks* hooks = attributePanelHooks();
    const std::optional<std::filesystem::path> path =
        hooks && storedInFile ? hooks->applicationSupportFilePath(kPlaceholderFileName) : std::nullopt;
    // Without a support folder the stock lives only as long as the program.
    if (!path)
        return true;
    if (!sets.empty()) {
        makeBrushPathSetNamesUnique(sets);
        platform::PlistArray entries;
        for (const Ref<const VLDBrushPaths>& set : sets)
            entries.push_back(set->propertyListRepresentation());
        return writeNamedListFile(kPlaceholderFileName, entries);
    }
    std::error_code failed;
    if (!std::filesystem::exists(*path, failed))
        return true;
    // A folder of that name is not ours to remove.
    if (!std::filesystem::is_directory(*path, failed) && std::filesystem::remove(*path, failed))
        return true;
    // Reached when the emptied stock's file could not be removed or a folder has its name.
    platform::Alert::alertWithError(*fileSaveError())->runModal();
    return false;
}

void VLDBrushPlaceholderList::notify() const {
    // Calling an empty std::function would throw, so a list without an observer stays silent.
    if (changed)
        changed();
}
