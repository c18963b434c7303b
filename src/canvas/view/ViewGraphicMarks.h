#pragma once

#include <cstddef>
#include <vector>

class VLDGraphic;

// A set of graphics, marked by address, for the selection's batch work (graphics leaving, deselected,
// sorted back into drawing order). One flat table probed in place, sized once for the batch: a hash set
// took a node for each graphic, and at a large drawing each node was one more cache miss of its own.
class ViewGraphicMarks {
public:
    // Room for count graphics without growing.
    explicit ViewGraphicMarks(std::size_t count);
    // True when graphic was not marked yet.
    bool mark(const VLDGraphic* graphic);
    bool marked(const VLDGraphic* graphic) const;
    // Unmarks graphic; true when it was marked. Its slot stays taken, so later probes still pass it.
    bool unmark(const VLDGraphic* graphic);
    bool empty() const { return live == 0; }

private:
    struct Slot {
        const VLDGraphic* graphic = nullptr; // null: never taken
        bool live = false;
    };
    std::vector<Slot> slots;
    std::size_t taken = 0;
    std::size_t live = 0;

    std::size_t slotOf(const VLDGraphic* graphic) const;
    void grow();
};
