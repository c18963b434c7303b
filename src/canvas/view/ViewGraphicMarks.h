#pragma once

#include "platform/AddressMap.h"

#include <cstddef>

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

private:
    platform::AddressMap<VLDGraphic, bool> marks;
};
