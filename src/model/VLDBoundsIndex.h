#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class VLDGraphic;

// The graphics of one list (a layer's, in painting order) filed by their visible bounds in a grid, so
// that finding those that meet a small rect costs what they number rather than what the list does. The
// graphics tell the index when their visible bounds change (VLDGraphicGeometry), and the index reads the
// new bounds at the next search. It is only valid for the list it was built from: the owner drops it when
// the list changes. Main thread only.
class VLDBoundsIndex {
public:
    explicit VLDBoundsIndex(const std::vector<platform::Ref<VLDGraphic>>& list);
    ~VLDBoundsIndex();
    VLDBoundsIndex(const VLDBoundsIndex&) = delete;
    VLDBoundsIndex& operator=(const VLDBoundsIndex&) = delete;

    // In list order, the graphics whose visible bounds meet rect (edges touching do not meet, as with
    // platform::intersectsRect). When upTo is filed here, the answer ends with it, whatever its bounds.
    std::vector<platform::Ref<VLDGraphic>> graphicsMeetingRect(const platform::Rect& rect,
                                                               const VLDGraphic* upTo = nullptr);

    // From the graphic filed at slot: its visible bounds are no longer those filed.
    void graphicBoundsDidChange(std::uint32_t slot);

private:
    struct CellRange {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        std::int64_t count() const { return x1 < x0 || y1 < y0 ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    struct Entry {
        platform::Ref<VLDGraphic> graphic;
        platform::Rect bounds;
        CellRange cells;
        // Filed in no cell: bounds too large or not finite; looked at by every search.
        bool loose = false;
        // Its bounds changed since they were filed.
        bool dirty = false;
        std::uint32_t seen = 0;
    };

    static std::int64_t cellKey(std::int64_t x, std::int64_t y) { return (x << 32) ^ (y & 0xffffffff); }
    bool cellRangeOf(const platform::Rect& rect, CellRange* range) const;
    void file(std::uint32_t slot);
    void unfile(std::uint32_t slot);
    void refresh();
    void addIfMeeting(std::uint32_t slot, const platform::Rect& rect, std::vector<std::uint32_t>& found);

    std::vector<Entry> entries;
    // Graphics another index already watches (a graphic listed twice): their bounds are read at each search.
    std::vector<std::uint32_t> unwatched;
    std::vector<std::uint32_t> loose;
    std::vector<std::uint32_t> dirty;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells;
    double cellSize = 1;
    std::uint32_t searchStamp = 0;
    bool refreshing = false;
};
