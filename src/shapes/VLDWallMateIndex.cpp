#include "shapes/VLDWallMateIndex.h"

#include "model/VLDGraphic.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Cells never shrink below this, so a drawing of tiny graphics does not file each under thousands.
constexpr double kMinimumCell = 8;
// The cell is the median graphic size: most graphics then sit in one to four cells, and a few huge ones
// do not make every cell hold the whole drawing.
// A graphic spanning more cells than this (a long wall among small graphics, a frame around the whole
// drawing) is filed on a coarser grid.
constexpr double kMaxCellsPerGraphic = 64;
// Grids as coarse as this many doublings of the finest; a graphic spanning more even there, or without
// finite bounds (a guide), is kept in a list that every answer includes.
constexpr std::size_t kLevels = 48;
// The bounds are grown by this before filing, so a change that moves them by less (a corner taking a new
// shape) still finds them where they were filed.
constexpr double kFilingMargin = 1;

std::vector<VLDWallMateIndex*>& liveIndexes() {
    static std::vector<VLDWallMateIndex*> live;
    return live;
}

} // namespace

VLDWallMateIndex::VLDWallMateIndex(const std::vector<Ref<VLDGraphic>>& graphics) : entryOf(graphics.size()) {
    std::vector<double> sizes;
    sizes.reserve(graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const Rect bounds = graphic->visibleBounds();
        const double size = std::max(bounds.size.width, bounds.size.height);
        if (std::isfinite(size) && size > 0)
            sizes.push_back(size);
    }
    if (!sizes.empty()) {
        const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), middle, sizes.end());
        cell = std::max(kMinimumCell, *middle);
    } else {
        cell = kMinimumCell;
    }
    entries.reserve(graphics.size());
    // Most graphics take one or two cells.
    growSlots(2 * graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics)
        append(graphic);
    liveIndexes().push_back(this);
}

void VLDWallMateIndex::append(const Ref<VLDGraphic>& graphic) {
    if (!graphic || !entryOf.insert(graphic.get(), entries.size()).second)
        return;
    entries.push_back({graphic.get(), 0, 0, 0, 0, 0, 0, false, false});
    file(entries.size() - 1);
}

VLDWallMateIndex::~VLDWallMateIndex() {
    std::vector<VLDWallMateIndex*>& live = liveIndexes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void VLDWallMateIndex::graphicBoundsChanged(const VLDGraphic& graphic) {
    for (VLDWallMateIndex* index : liveIndexes())
        if (const std::size_t* found = index->entryOf.find(&graphic);
            found && !index->entries[*found].changed) {
            index->entries[*found].changed = true;
            index->changed.push_back(*found);
        }
}

std::uint64_t VLDWallMateIndex::cellKey(std::size_t level, std::int64_t x, std::int64_t y) {
    // Six bits of level and 29 of each coordinate: cells far apart may share a key, which only adds to
    // an answer that is a superset anyway.
    constexpr std::uint64_t kCoordinateMask = (std::uint64_t{1} << 29) - 1;
    return (static_cast<std::uint64_t>(level) << 58) |
           ((static_cast<std::uint64_t>(x) & kCoordinateMask) << 29) |
           (static_cast<std::uint64_t>(y) & kCoordinateMask);
}

double VLDWallMateIndex::cellOfLevel(std::size_t level) const {
    return std::ldexp(cell, static_cast<int>(level));
}

std::size_t VLDWallMateIndex::homeSlot(std::uint64_t cell) const {
    std::uint64_t mixed = cell * 0x9E3779B97F4A7C15ull;
    mixed ^= mixed >> 32;
    return static_cast<std::size_t>(mixed) & (slots.size() - 1);
}

void VLDWallMateIndex::addSlot(std::uint64_t cell, std::uint32_t index, std::uint32_t filing) {
    if (2 * (usedSlots + 1) > slots.size())
        growSlots(usedSlots + 1);
    putSlot({cell, index, filing});
}

void VLDWallMateIndex::putSlot(const Slot& slot) {
    std::size_t at = homeSlot(slot.cell);
    while (slots[at].index != kNoEntry)
        at = (at + 1) & (slots.size() - 1);
    slots[at] = slot;
    ++usedSlots;
}

void VLDWallMateIndex::growSlots(std::size_t room) {
    std::vector<Slot> old = std::move(slots);
    const auto live = [this](const Slot& slot) {
        return slot.index != kNoEntry && entries[slot.index].filing == slot.filing;
    };
    const auto liveCount = static_cast<std::size_t>(std::count_if(old.begin(), old.end(), live));
    std::size_t size = 16;
    while (size < 2 * std::max(room, liveCount) + 2)
        size *= 2;
    slots.assign(size, Slot{0, kNoEntry, 0});
    usedSlots = 0;
    for (const Slot& slot : old)
        if (live(slot))
            putSlot(slot);
}

bool VLDWallMateIndex::place(Entry& entry) const {
    const Rect bounds = entry.graphic->visibleBounds();
    entry.oversized = true;
    // The finest grid on which the graphic spans few cells.
    for (std::size_t level = 0; level < kLevels; ++level) {
        const double size = cellOfLevel(level);
        const double minX = std::floor((platform::minX(bounds) - kFilingMargin) / size);
        const double minY = std::floor((platform::minY(bounds) - kFilingMargin) / size);
        const double maxX = std::floor((platform::maxX(bounds) + kFilingMargin) / size);
        const double maxY = std::floor((platform::maxY(bounds) + kFilingMargin) / size);
        if (!(std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY)))
            return false;
        if ((maxX - minX + 1) * (maxY - minY + 1) > kMaxCellsPerGraphic)
            continue;
        entry.oversized = false;
        entry.level = static_cast<std::uint8_t>(level);
        entry.minX = static_cast<std::int64_t>(minX);
        entry.minY = static_cast<std::int64_t>(minY);
        entry.maxX = static_cast<std::int64_t>(maxX);
        entry.maxY = static_cast<std::int64_t>(maxY);
        return true;
    }
    return false;
}

void VLDWallMateIndex::file(std::size_t index) {
    Entry& entry = entries[index];
    if (!place(entry)) {
        oversized.push_back(index);
        return;
    }
    levelCount = std::max<std::size_t>(levelCount, entry.level + 1);
    const std::int64_t minX = entry.minX, maxX = entry.maxX, minY = entry.minY, maxY = entry.maxY;
    const std::size_t level = entry.level;
    const std::uint32_t filing = entry.filing;
    for (std::int64_t x = minX; x <= maxX; ++x)
        for (std::int64_t y = minY; y <= maxY; ++y)
            addSlot(cellKey(level, x, y), static_cast<std::uint32_t>(index), filing);
}

void VLDWallMateIndex::unfile(std::size_t index) {
    Entry& entry = entries[index];
    if (entry.oversized) {
        oversized.erase(std::remove(oversized.begin(), oversized.end(), index), oversized.end());
        return;
    }
    // Its cells in the table are passed over from now on.
    ++entry.filing;
}

void VLDWallMateIndex::fileChanged() {
    for (const std::size_t index : changed) {
        entries[index].changed = false;
        unfile(index);
        file(index);
    }
    changed.clear();
}

std::vector<Ref<VLDGraphic>> VLDWallMateIndex::answer(std::vector<std::size_t>& found) const {
    found.insert(found.end(), oversized.begin(), oversized.end());
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Ref<VLDGraphic>> graphics;
    graphics.reserve(found.size());
    for (const std::size_t index : found)
        graphics.push_back(Ref<VLDGraphic>::retaining(entries[index].graphic));
    return graphics;
}

std::vector<Ref<VLDGraphic>> VLDWallMateIndex::graphicsNear(Point point, double margin) {
    return graphicsMeeting(platform::makeRect(point.x - margin, point.y - margin, 2 * margin, 2 * margin));
}

std::vector<Ref<VLDGraphic>> VLDWallMateIndex::graphicsMeeting(const Rect& rect) {
    fileChanged();
    std::vector<std::size_t> found;
    const double width = platform::maxX(rect) - platform::minX(rect);
    const double height = platform::maxY(rect) - platform::minY(rect);
    if (!(std::isfinite(width) && std::isfinite(height) && std::isfinite(platform::minX(rect)) &&
          std::isfinite(platform::minY(rect))) ||
        (width / cell + 1) * (height / cell + 1) > static_cast<double>(entries.size())) {
        // A question as large as the drawing: every graphic.
        for (std::size_t index = 0; index < entries.size(); ++index)
            found.push_back(index);
        return answer(found);
    }
    for (std::size_t level = 0; level < levelCount; ++level)
        gatherOnLevel(level, rect, found);
    return answer(found);
}

void VLDWallMateIndex::gatherOnLevel(std::size_t level, const Rect& rect,
                                     std::vector<std::size_t>& found) const {
    const double size = cellOfLevel(level);
    const auto minX = static_cast<std::int64_t>(std::floor(platform::minX(rect) / size));
    const auto minY = static_cast<std::int64_t>(std::floor(platform::minY(rect) / size));
    const auto maxX = static_cast<std::int64_t>(std::floor(platform::maxX(rect) / size));
    const auto maxY = static_cast<std::int64_t>(std::floor(platform::maxY(rect) / size));
    const std::size_t mask = slots.size() - 1;
    for (std::int64_t x = minX; x <= maxX; ++x)
        for (std::int64_t y = minY; y <= maxY; ++y) {
            const std::uint64_t cell = cellKey(level, x, y);
            for (std::size_t at = homeSlot(cell); slots[at].index != kNoEntry; at = (at + 1) & mask)
                if (const Slot& slot = slots[at];
                    slot.cell == cell && entries[slot.index].filing == slot.filing)
                    found.push_back(slot.index);
        }
}
