#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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
        std::size_t level;
        bool oversized;
        // Waiting in the changed list to be filed again.
        bool changed;
    };

    void file(std::size_t index);
    void unfile(std::size_t index);
    void fileChanged();
    std::vector<platform::Ref<VLDGraphic>> answer(std::vector<std::size_t>& found) const;
    static std::uint64_t key(std::int64_t x, std::int64_t y);
    double cellOfLevel(std::size_t level) const;
    // The entries filed on level's grid in cells that rect meets, added to found.
    void gatherOnLevel(std::size_t level, const platform::Rect& rect, std::vector<std::size_t>& found) const;

    double cell = 1;
    std::vector<Entry> entries;
    std::unordered_map<const VLDGraphic*, std::size_t> entryOf;
    // Each level's cells, level k's cells 2^k times the finest.
    std::vector<std::unordered_map<std::uint64_t, std::vector<std::size_t>>> levels;
    std::vector<std::size_t> oversized;
    std::vector<std::size_t> changed;
};
