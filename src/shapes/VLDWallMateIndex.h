#pragma once

#include "platform/AddressMap.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VLDGraphic;

// The graphics a wall may mate with, filed by their bounds on uniform grids, each twice as coarse as the
// one before, a graphic on the finest grid where it spans few cells, so that the check of one dragged end
// looks only at the graphics near it, a long wall among small graphics too. Answers keep the order of the
// list the index was made from, so mating picks the same walls a walk of the whole list would. A graphic that
// changes while the index lives (a wall the check mated, the dragged wall) is filed again at the next
// question. Main thread only. The index does not keep the graphics alive (a wall holding an index of the
// walls that hold it would never be freed): its owner drops it before the graphics can go, at the end of the
// drag.
class VLDWallMateIndex {
public:
    explicit VLDWallMateIndex(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    ~VLDWallMateIndex();
    VLDWallMateIndex(const VLDWallMateIndex&) = delete;
    VLDWallMateIndex& operator=(const VLDWallMateIndex&) = delete;

    // The graphics whose bounds, grown by margin, may hold point; a superset, in list order.
    std::vector<platform::Ref<VLDGraphic>> graphicsNear(platform::Point point, double margin);
    // The graphics whose bounds may meet rect; a superset, in list order.
    std::vector<platform::Ref<VLDGraphic>> graphicsMeeting(const platform::Rect& rect);
    std::size_t count() const { return entries.size(); }
    // Files graphic, which has come in after every graphic filed in the list the index was made from
    // (answers keep that order); one filed already is left as it is.
    void append(const platform::Ref<VLDGraphic>& graphic);

    // A graphic's bounds changed: every live index files it again before its next answer.
    static void graphicBoundsChanged(const VLDGraphic& graphic);

private:
    struct Entry {
        VLDGraphic* graphic;
        // The cells it was filed under on the grid of its level, or none when it sits in the list of
        // graphics without finite bounds.
        std::int64_t minX, minY, maxX, maxY;
        // Counts its filings: the cells of an earlier one are passed over.
        std::uint32_t filing;
        std::uint8_t level;
        bool oversized;
        // Waiting in the changed list to be filed again.
        bool changed;
    };
    // One cell of a graphic's filing; an index of kNoEntry marks a free slot.
    struct Slot {
        std::uint64_t cell;
        std::uint32_t index;
        std::uint32_t filing;
    };
    static constexpr std::uint32_t kNoEntry = UINT32_MAX;

    // Where entry lies on the grids: its level and cells; false when it has no finite bounds to file.
    bool place(Entry& entry) const;
    void file(std::size_t index);
    void unfile(std::size_t index);
    void fileChanged();
    std::vector<platform::Ref<VLDGraphic>> answer(std::vector<std::size_t>& found) const;
    // A cell of a level's grid as the table keys it.
    static std::uint64_t cellKey(std::size_t level, std::int64_t x, std::int64_t y);
    double cellOfLevel(std::size_t level) const;
    std::size_t homeSlot(std::uint64_t cell) const;
    void addSlot(std::uint64_t cell, std::uint32_t index, std::uint32_t filing);
    // Into the first free slot from its home, the table having room.
    void putSlot(const Slot& slot);
    // Room for this many slots at most half full, the cells of earlier filings dropped.
    void growSlots(std::size_t room);
    // The entries filed on level's grid in cells that rect meets, added to found.
    void gatherOnLevel(std::size_t level, const platform::Rect& rect, std::vector<std::size_t>& found) const;

    double cell = 1;
    std::vector<Entry> entries;
    platform::AddressMap<VLDGraphic, std::size_t> entryOf;
    // Every filing's cells in one flat table probed in place, at most half full, a cell's slots found
    // from its home slot up to the first free one: a table of lists would take an allocation for each
    // cell of a large drawing. A graphic filed again leaves its old cells behind until the table grows.
    std::vector<Slot> slots;
    std::size_t usedSlots = 0;
    std::size_t levelCount = 0;
    std::vector<std::size_t> oversized;
    std::vector<std::size_t> changed;
};
