/*
 * Keeps one pasteboard per name in a locked registry and implements the kind that lives in memory.
 * Reads of strings, property lists and dictionaries all come down to dataForType, which calls a
 * promise's provider the first time its data is wanted. Each entry carries the number of the write
 * that made it, which tells whether a provider changed its own type while running. The lock covers
 * the registry alone, not the contents of a pasteboard.
 */
#include "platform/Pasteboard.h"

#include "platform/PropertyListSerialization.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex registryMutex;
std::map<std::string, Ref<Pasteboard>, std::less<>>& registry() {
    static std::map<std::string, Ref<Pasteboard>, std::less<>> pasteboards;
    return pasteboards;
}

} // namespace

Ref<Pasteboard> Pasteboard::generalPasteboard() {
    return pasteboardWithName(kGeneralPasteboardName);
}

Ref<Pasteboard> Pasteboard::pasteboardWithName(std::string_view name) {
    std::lock_guard lock(registryMutex);
    auto& pasteboards = registry();
    auto it = pasteboards.find(name);
    // Lookup and creation share one lock, so two threads asking for a new name get the same
    // object.
    if (it != pasteboards.end())
        return it->second;
    Ref<Pasteboard> pasteboard = make<MemoryPasteboard>(std::string(name));
    pasteboards.emplace(std::string(name), pasteboard);
    return pasteboard;
}

void Pasteboard::setPasteboard(std::string_view name, const Ref<Pasteboard>& pasteboard) {
    std::lock_guard lock(registryMutex);
    // Without a pasteboard the name is forgotten, and the next request for it makes an empty one
    // in memory. Callers that hold the old Ref keep using the old object.
    if (pasteboard)
        registry()[std::string(name)] = pasteboard;
    else
        registry().erase(std::string(name));
}

bool Pasteboard::setString(std::string_view text, std::string_view type) {
    return setData(Data(text.begin(), text.end()), type);
}

std::optional<std::string>
Pasteboard::availableTypeFromArray(const std::vector<std::string>& preferred) const {
    const std::vector<std::string> offered = types();
    // The caller's order decides: with RTF then plain text on offer, a preference for plain text
    // then RTF gives plain text.
    for (const std::string& type : preferred) {
        if (std::find(offered.begin(), offered.end(), type) != offered.end())
            return type;
    }
    return std::nullopt;
}

std::optional<std::string> Pasteboard::stringForType(std::string_view type) {
    std::optional<Data> data = dataForType(type);
    if (!data)
        return std::nullopt;
    return std::string(data->begin(), data->end());
}

std::optional<PlistValue> Pasteboard::propertyListForType(std::string_view type) {
    // Asking first means dataForType is never called for a type that is not on offer.
    if (!availableTypeFromArray({std::string(type)}))
        return std::nullopt;
    const std::optional<Data> data = dataForType(type);
    PlistValue list;
    if (!data || !PropertyListSerialization::propertyListFromData(*data, &list, nullptr, nullptr))
        return std::nullopt;
    return list;
}

std::optional<PlistValue> Pasteboard::dictionaryForType(std::string_view type) {
    std::optional<PlistValue> list = propertyListForType(type);
    if (!list || !list->isDictionary())
        return std::nullopt;
    return list;
}

int MemoryPasteboard::clearContents() {
    // Promises go uncalled. The writes counter is not reset, so an entry written after a clear
    // never shares its number with an older promise.
    entries.clear();
    return ++changes;
}

MemoryPasteboard::Entry* MemoryPasteboard::find(std::string_view type) {
    // The pointer returned is good only until entries next grows or is cleared.
    auto it = std::find_if(entries.begin(), entries.end(), [type](const Entry& e) { return e.type == type; });
    return it == entries.end() ? nullptr : &*it;
}

bool MemoryPasteboard::setData(const Data& data, std::string_view type) {
    if (type.empty())
        return false;
    if (Entry* entry = find(type)) {
        entry->data = data;
        // Real data replaces a promise in place, so the type keeps its position in types().
        entry->provider = nullptr;
        entry->write = ++writes;
    } else {
        entries.push_back({std::string(type), data, nullptr, ++writes});
    }
    return true;
}

bool MemoryPasteboard::setDataProvider(const Provider& provider, const std::vector<std::string>& types) {
    if (!provider)
        return false;
    for (const std::string& type : types) {
        if (type.empty())
            continue;
        if (Entry* entry = find(type)) {
            // Old data has to go, as dataForType calls a provider only for an entry without data.
            entry->data.reset();
            entry->provider = provider;
            entry->write = ++writes;
        } else {
            entries.push_back({type, std::nullopt, provider, ++writes});
        }
    }
    return true;
}

std::vector<std::string> MemoryPasteboard::types() const {
    std::vector<std::string> result;
    for (const Entry& entry : entries)
        result.push_back(entry.type);
    return result;
}

std::optional<Pasteboard::Data> MemoryPasteboard::dataForType(std::string_view type) {
    Entry* entry = find(type);
    if (!entry)
        return std::nullopt;
    if (!entry->data && entry->provider) {
        // Made once. The provider may write to the pasteboard meanwhile, so the entry is looked up again,
        // and anything written to this type after the promise stays.
        Provider provider = std::exchange(entry->provider, nullptr);
        // Say the promise was write 5. If the provider sets this type itself, the entry becomes
        // write 6 and its data wins over the returned bytes. If the provider cleared the
        // pasteboard, the bytes go to this reader and are not stored. With the number still 5 they
        // are kept for later readers, and a provider that returned nothing is not asked again.
        const std::uint64_t promise = entry->write;
        std::optional<Data> made = provider(type);
        entry = find(type);
        if (!entry)
            return made;
        if (entry->write != promise)
            return entry->data ? entry->data : made;
        entry->data = std::move(made);
    }
    return entry->data;
}

void MemoryPasteboard::resolvePromises() {
    // Names are copied out first, because a provider may add or clear entries and so break a loop
    // over them. A type that has gone by its turn is simply not found.
    std::vector<std::string> promised;
    for (const Entry& entry : entries)
        if (!entry.data && entry.provider)
            promised.push_back(entry.type);
    for (const std::string& type : promised)
        dataForType(type);
}

} // namespace platform
