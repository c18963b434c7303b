#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// How many objects ahead a pass over a long list of them starts loading the next: a large drawing's
// graphics lie anywhere in memory, and a pass that does much work for each waited for each in turn.
inline constexpr std::size_t kObjectsFetchedAhead = 6;
// The first bytes of an object that a pass over many is likely to read (a plain graphic's own fields).
inline constexpr std::size_t kObjectBytesFetched = 640;
inline constexpr std::size_t kCacheLineBytes = 64;
// How many objects ahead a pass reads what an object fetched kObjectsFetchedAhead ahead holds, to start
// loading what it leads to in turn (its slot in a table keyed by it): by then the object has mostly come.
inline constexpr std::size_t kFieldsReadAhead = 3;

// Starts loading the object's first bytes into the caches, without waiting for them.
inline void prefetchObject(const void* object, std::size_t bytes = kObjectBytesFetched) {
    const char* start = static_cast<const char*>(object);
    for (std::size_t at = 0; at < bytes; at += kCacheLineBytes)
        __builtin_prefetch(start + at);
}

// In a pass over list at index, the object kObjectsFetchedAhead further on starts loading (its first bytes,
// fewer for a pass that reads only its first line).
template <typename Ref>
void prefetchAhead(const std::vector<Ref>& list, std::size_t index, std::size_t bytes = kObjectBytesFetched) {
    if (index + kObjectsFetchedAhead < list.size())
        prefetchObject(list[index + kObjectsFetchedAhead].get(), bytes);
}

// How many objects ahead a pass over a list starts loading their slots in a table keyed by address: the
// address is at hand in the list, so the slot can start loading early.
inline constexpr std::size_t kKeysFetchedAhead = 8;

// In a pass over list at index, the slot of the object kKeysFetchedAhead further on starts loading in
// table, which is keyed by address and has prefetch(key).
template <typename Ref, typename Table>
void prefetchKeyedAhead(const std::vector<Ref>& list, std::size_t index, const Table& table) {
    if (index + kKeysFetchedAhead < list.size())
        table.prefetch(list[index + kKeysFetchedAhead].get());
}

// In a pass over list at index, the object kFieldsReadAhead further on is handed to lead, which starts
// loading what the object leads to; nothing past the end.
template <typename Ref, typename Lead>
void prefetchLedAhead(const std::vector<Ref>& list, std::size_t index, Lead lead) {
    if (index + kFieldsReadAhead < list.size())
        lead(*list[index + kFieldsReadAhead]);
}

} // namespace platform
