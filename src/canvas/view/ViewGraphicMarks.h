#pragma once

#include "platform/AddressMap.h"
#include "platform/PrefetchAhead.h"

#include <cstddef>
#include <utility>
#include <vector>

class VLDGraphic;

// A set of graphics, marked by address, for the selection's batch work (graphics leaving, deselected,
// sorted back into drawing order), sized once for the batch.
class ViewGraphicMarks {
public:
    // Room for count graphics without growing.
    explicit ViewGraphicMarks(std::size_t count) : marks(count) {}
    // True when graphic was not marked yet.
    bool mark(const VLDGraphic* graphic) { return marks.insert(graphic).second; }
    bool marked(const VLDGraphic* graphic) const { return marks.find(graphic) != nullptr; }
    // Unmarks graphic; true when it was marked.
    bool unmark(const VLDGraphic* graphic) { return marks.erase(graphic); }
    bool empty() const { return marks.empty(); }
    std::size_t size() const { return marks.size(); }
    // Room for count more graphics without growing.
    void reserve(std::size_t count) { marks.reserve(count); }
    // Starts loading where a look-up of graphic begins (see AddressMap::prefetch).
    void prefetch(const VLDGraphic* graphic) const { marks.prefetch(graphic); }

    // Every graphic of list marked, each mark's slot loaded a few graphics ahead.
    template <typename Ref> void markAll(const std::vector<Ref>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            platform::prefetchKeyedAhead(list, i, *this);
            mark(list[i].get());
        }
    }

    // The marked graphics taken out of list, the others keeping their order, as std::remove_if and erase
    // would, each mark's slot loaded a few graphics ahead: the marks of a large batch lie anywhere in
    // their table.
    template <typename Ref> void eraseMarkedFrom(std::vector<Ref>& list) const {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            platform::prefetchKeyedAhead(list, i, *this);
            if (marked(list[i].get()))
                continue;
            if (kept != i)
                list[kept] = std::move(list[i]);
            ++kept;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    }

private:
    platform::AddressMap<VLDGraphic, bool> marks;
};
