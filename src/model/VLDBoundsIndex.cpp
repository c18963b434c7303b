/*
 * Finds the graphics meeting a rect without testing the whole list, by filing each graphic's slot
 * under the grid cells its visible bounds cover. A slot is the graphic's position among the list's
 * non-null entries, so sorted slots give list order. Watched graphics report changes through
 * graphicBoundsDidChange, which only marks them; the next search refiles them in refresh before it
 * looks. Graphics too large or too far off for the grid are kept in loose, those that already have
 * a watcher in unwatched, and a grid search tests both lists in full.
 */
#include "model/VLDBoundsIndex.h"

#include "model/VLDGraphic.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::Ref;

namespace {

// A graphic covering more cells than this is looked at by every search instead.
constexpr std::int64_t kMostCellsPerGraphic = 64;
// Cell coordinates beyond this are not filed (far-off or absurd bounds).
constexpr double kFarthestCell = 1e9;

// Negative sizes are refused along with non-finite values, so a cell range never runs backwards.
bool finiteRect(const Rect& r) {
    return platform::isFinite(r) && r.size.width >= 0 && r.size.height >= 0;
}

// About the size of a typical graphic, so that most cover a cell or a few.
double typicalExtent(std::vector<double> extents) {
    if (extents.empty())
        return 1;
    // The median of the larger sides, so a few huge graphics do not inflate the cells: extents 10,
    // 12 and 5000 give 12. The floor of 1e-3 keeps the cell size, a divisor, away from zero.
    const auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), middle, extents.end());
    return std::max(*middle, 1e-3);
}

} // namespace

VLDBoundsIndex::VLDBoundsIndex(const std::vector<Ref<VLDGraphic>>& list) {
    entries.reserve(list.size());
    std::vector<double> extents;
    extents.reserve(list.size());
    for (const Ref<VLDGraphic>& graphic : list) {
        if (!graphic)
            continue;
        Entry entry;
        entry.graphic = graphic;
        entry.bounds = graphic->visibleBounds();
        if (finiteRect(entry.bounds) && (entry.bounds.size.width > 0 || entry.bounds.size.height > 0))
            extents.push_back(std::max(entry.bounds.size.width, entry.bounds.size.height));
        entries.push_back(std::move(entry));
    }
    cellSize = typicalExtent(std::move(extents));
    for (std::uint32_t slot = 0; slot < entries.size(); ++slot) {
        VLDGraphic& graphic = *entries[slot].graphic;
        // A graphic has room for one watcher. One watched by another index, or listed twice here,
        // is left out of the grid under this slot, since changes would not be reported for it.
        if (graphic.boundsWatcher) {
            unwatched.push_back(slot);
            continue;
        }
        graphic.boundsWatcher = this;
        graphic.boundsWatchSlot = slot;
        file(slot);
    }
}

// Graphics point back at this index, so the pointer is cleared before the index goes, but only
// where it is this one. The entries' references keep the graphics alive until then.
VLDBoundsIndex::~VLDBoundsIndex() {
    for (Entry& entry : entries)
        if (entry.graphic->boundsWatcher == this)
            entry.graphic->boundsWatcher = nullptr;
}

bool VLDBoundsIndex::cellRangeOf(const Rect& rect, CellRange* range) const {
    if (!finiteRect(rect))
        return false;
    // Rounding down, not toward zero, keeps cells even across the origin: with cells of 50, x from
    // -10 to 60 covers cells -1 to 1.
    const double x0 = std::floor(rect.origin.x / cellSize);
    const double y0 = std::floor(rect.origin.y / cellSize);
    const double x1 = std::floor((rect.origin.x + rect.size.width) / cellSize);
    const double y1 = std::floor((rect.origin.y + rect.size.height) / cellSize);
    // Checked before the casts, because converting a double too large for the integer type is
    // undefined. The negated comparison also turns away NaN.
    for (const double c : {x0, y0, x1, y1})
        if (!(std::fabs(c) < kFarthestCell))
            return false;
    *range = {static_cast<std::int64_t>(x0), static_cast<std::int64_t>(y0), static_cast<std::int64_t>(x1),
              static_cast<std::int64_t>(y1)};
    return true;
}

void VLDBoundsIndex::file(std::uint32_t slot) {
    Entry& entry = entries[slot];
    CellRange range;
    // Up to 64 cells, such as 8 by 8, are filed one by one; beyond that a slot in loose is cheaper
    // to keep up.
    if (!cellRangeOf(entry.bounds, &range) || range.count() > kMostCellsPerGraphic) {
        entry.loose = true;
        loose.push_back(slot);
        return;
    }
    // Kept so that unfile can clear the same cells later, whatever the graphic's bounds are by
    // then.
    entry.cells = range;
    for (std::int64_t x = range.x0; x <= range.x1; ++x)
        for (std::int64_t y = range.y0; y <= range.y1; ++y)
            cells[cellKey(x, y)].push_back(slot);
}

void VLDBoundsIndex::unfile(std::uint32_t slot) {
    Entry& entry = entries[slot];
    if (entry.loose) {
        loose.erase(std::find(loose.begin(), loose.end(), slot));
        entry.loose = false;
        return;
    }
    const CellRange range = entry.cells;
    for (std::int64_t x = range.x0; x <= range.x1; ++x)
        for (std::int64_t y = range.y0; y <= range.y1; ++y) {
            const auto cell = cells.find(cellKey(x, y));
            if (cell == cells.end())
                continue;
            std::vector<std::uint32_t>& slots = cell->second;
            // The last slot fills the gap, which changes the order within the cell; searches sort
            // what they find, so that does no harm. Emptied cells are dropped so that the table
            // does not grow as graphics move about.
            if (const auto at = std::find(slots.begin(), slots.end(), slot); at != slots.end()) {
                *at = slots.back();
                slots.pop_back();
            }
            if (slots.empty())
                cells.erase(cell);
        }
    entry.cells = {};
}

// Reads no bounds, so a run of changes between two searches costs one refiling. The flag keeps a
// slot from entering the list twice.
void VLDBoundsIndex::graphicBoundsDidChange(std::uint32_t slot) {
    if (refreshing || slot >= entries.size() || entries[slot].dirty)
        return;
    entries[slot].dirty = true;
    dirty.push_back(slot);
}

void VLDBoundsIndex::refresh() {
    // Reading bounds may regenerate them, which tells this index again.
    refreshing = true;
    for (const std::uint32_t slot : dirty) {
        Entry& entry = entries[slot];
        entry.dirty = false;
        // Taken out while the entry still records where it was filed; file then overwrites that
        // record.
        unfile(slot);
        entry.bounds = entry.graphic->visibleBounds();
        file(slot);
    }
    dirty.clear();
    // Nothing reports changes for these, so their bounds are read again for each search.
    for (const std::uint32_t slot : unwatched)
        entries[slot].bounds = entries[slot].graphic->visibleBounds();
    refreshing = false;
}

// The stamp marks a slot as tested in this search, so a graphic found in several cells is tested
// and added once. Sharing a cell is not enough: the bounds must meet the rect.
void VLDBoundsIndex::addIfMeeting(std::uint32_t slot, const Rect& rect, std::vector<std::uint32_t>& found) {
    Entry& entry = entries[slot];
    if (entry.seen == searchStamp)
        return;
    entry.seen = searchStamp;
    if (platform::intersectsRect(entry.bounds, rect))
        found.push_back(slot);
}

std::vector<Ref<VLDGraphic>> VLDBoundsIndex::graphicsMeetingRect(const Rect& rect, const VLDGraphic* upTo) {
    refresh();
    // When the counter wraps to 0 the old stamps are cleared and counting resumes at 1; otherwise
    // a stamp left from long ago could pass for the current one and hide a graphic.
    if (++searchStamp == 0) {
        for (Entry& entry : entries)
            entry.seen = 0;
        searchStamp = 1;
    }
    std::vector<std::uint32_t> found;
    CellRange range;
    if (!cellRangeOf(rect, &range) || range.count() > static_cast<std::int64_t>(entries.size())) {
        // A search as large as the drawing: every graphic is looked at anyway.
        for (std::uint32_t slot = 0; slot < entries.size(); ++slot)
            addIfMeeting(slot, rect, found);
    } else {
        for (std::int64_t x = range.x0; x <= range.x1; ++x)
            for (std::int64_t y = range.y0; y <= range.y1; ++y)
                if (const auto cell = cells.find(cellKey(x, y)); cell != cells.end())
                    for (const std::uint32_t slot : cell->second)
                        addIfMeeting(slot, rect, found);
        for (const std::uint32_t slot : loose)
            addIfMeeting(slot, rect, found);
        for (const std::uint32_t slot : unwatched)
            addIfMeeting(slot, rect, found);
    }
    // Cells were visited by position, so sorting brings back the list order.
    std::sort(found.begin(), found.end());
    // Cuts the result at upTo and always ends it with upTo itself, whether or not it meets the
    // rect: slots 2, 5 and 9 with upTo at 7 give 2, 5 and 7. An upTo not watched by this index
    // cuts nothing.
    if (upTo && upTo->boundsWatcher == this) {
        const std::uint32_t last = upTo->boundsWatchSlot;
        found.erase(std::lower_bound(found.begin(), found.end(), last), found.end());
        found.push_back(last);
    }
    std::vector<Ref<VLDGraphic>> graphics;
    graphics.reserve(found.size());
    for (const std::uint32_t slot : found)
        graphics.push_back(entries[slot].graphic);
    return graphics;
}
