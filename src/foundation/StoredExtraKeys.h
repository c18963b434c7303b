#pragma once

#include "platform/PlistValue.h"

#include <functional>
#include <string_view>

// The entries of a stored dictionary that the object reading it does not know (written by a later
// version, or for a feature not built yet), kept on the object and written back with its own entries so
// that opening and saving a drawing loses none of them. Graphics, layers and the document share it.
class StoredExtraKeys {
public:
    using KnownKey = std::function<bool(std::string_view key)>;

    // Keeps the entries of read (a dictionary) whose keys known does not accept; forgets those kept before.
    void keepUnknownEntries(const platform::PlistValue& read, const KnownKey& known);
    // Adds the kept entries that list has no entry for: what the object writes itself always wins.
    void addMissingEntriesTo(platform::PlistDictionary* list) const;
    void addMissingEntriesTo(platform::PlistValue* list) const;
    bool empty() const { return entries.isNull(); }
    // The kept entries as a dictionary; null when none are kept.
    const platform::PlistValue& keptEntries() const { return entries; }

private:
    // Shared with copies of the object: the entries are never changed, only replaced.
    platform::PlistValue entries;
};
