/*
 * Keeps the entries of a read dictionary that its reader does not know, and adds them back when a
 * list is written.
 */
#include "foundation/StoredExtraKeys.h"

using platform::PlistDictionary;
using platform::PlistValue;

void StoredExtraKeys::keepUnknownEntries(const PlistValue& read, const KnownKey& known) {
    // Cleared first, so that a value that is no dictionary leaves nothing from an earlier read.
    entries = PlistValue();
    const PlistDictionary* readEntries = read.asDictionary();
    if (readEntries == nullptr)
        return;
    PlistDictionary unknown;
    for (const auto& [key, value] : *readEntries)
        if (!known(key))
            unknown.set(key, value);
    if (!unknown.empty())
        entries = PlistValue::dictionary(std::move(unknown));
}

void StoredExtraKeys::addMissingEntriesTo(PlistDictionary* list) const {
    const PlistDictionary* kept = entries.asDictionary();
    if (kept == nullptr || list == nullptr)
        return;
    // A key already in the list keeps its value; kept entries only fill gaps.
    for (const auto& [key, value] : *kept)
        if (!list->contains(key))
            list->set(key, value);
}

void StoredExtraKeys::addMissingEntriesTo(PlistValue* list) const {
    if (list != nullptr && !entries.isNull())
        addMissingEntriesTo(list->mutableDictionary());
}
