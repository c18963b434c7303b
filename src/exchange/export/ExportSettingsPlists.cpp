/*
 * Filters a settings dictionary by entry type before a record reads it.
 */
#include "exchange/export/ExportSettingsPlists.h"

#include <algorithm>

using platform::PlistValue;

PlistValue exportSettingsEntries(const PlistValue& list, std::initializer_list<std::string_view> nestedKeys) {
    PlistValue kept = PlistValue::dictionary();
    const platform::PlistDictionary* entries = list.asDictionary();
    if (!entries)
        return kept;
    for (const auto& [key, value] : *entries) {
        const bool nested = std::find(nestedKeys.begin(), nestedKeys.end(), key) != nestedKeys.end();
        // A nested key that holds text is dropped, and so is a dictionary under any other key.
        if (nested ? value.isDictionary() || value.isArray() : value.isString())
            kept.set(key, value);
    }
    return kept;
}
