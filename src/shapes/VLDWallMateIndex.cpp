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

VLDWallMateIndex::VLDWallMateIndex(const std::vector<Ref<VLDGraphic>>& graphics) {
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
    // Made once at about the size wanted: growing the tables as the graphics come would go over them
    // again and again.
    entryOf.reserve(graphics.size());
    levels.resize(1);
    levels[0].reserve(graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics) {
        entryOf.emplace(graphic.get(), entries.size());
        entries.push_back({graphic.get(), 0, 0, 0, 0, 0, false, false});
        file(entries.size() - 1);
    }
    liveIndexes().push_back(this);
}

void VLDWallMateIndex::append(const Ref<VLDGraphic>& graphic) {
    if (!graphic || !entryOf.emplace(graphic.get(), entries.size()).second)
        return;
    entries.push_back({graphic.get(), 0, 0, 0, 0, 0, false, false});
    file(entries.size() - 1);
}

VLDWallMateIndex::~VLDWallMateIndex() {
    std::vector<VLDWallMateIndex*>& live = liveIndexes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void VLDWallMateIndex::graphicBoundsChanged(const VLDGraphic& graphic) {
    for (VLDWallMateIndex* index : liveIndexes())
        if (const auto found = index->entryOf.find(&graphic);
            found != index->entryOf.end() && !index->entries[found->second].changed) {
            index->entries[found->second].changed = true;
            index->changed.push_back(found->second);
        }
}

std::uint64_t VLDWallMateIndex::key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

double VLDWallMateIndex::cellOfLevel(std::size_t level) const {
    return std::ldexp(cell, static_cast<int>(level));
}

void VLDWallMateIndex::file(std::size_t index) {
    Entry& entry = entries[index];
    const Rect bounds = entry.graphic->visibleBounds();
    entry.oversized = true;
    for (std::size_t level = 0; level < kLevels; ++level) {
        const double size = cellOfLevel(level);
        const double minX = std::floor((platform::minX(bounds) - kFilingMargin) / size);
        const double minY = std::floor((platform::minY(bounds) - kFilingMargin) / size);
        const double maxX = std::floor((platform::maxX(bounds) + kFilingMargin) / size);
        const double maxY = std::floor((platform::maxY(bounds) + kFilingMargin) / size);
        if (!(std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY)))
            break;
        if ((maxX - minX + 1) * (maxY - minY + 1) > kMaxCellsPerGraphic)
            continue;
        entry.oversized = false;
        entry.level = level;
        entry.minX = static_cast<std::int64_t>(minX);
        entry.minY = static_cast<std::int64_t>(minY);
        entry.maxX = static_cast<std::int64_t>(maxX);
        entry.maxY = static_cast<std::int64_t>(maxY);
        if (levels.size() <= level)
            levels.resize(level + 1);
        for (std::int64_t x = entry.minX; x <= entry.maxX; ++x)
            for (std::int64_t y = entry.minY; y <= entry.maxY; ++y)
                levels[level][key(x, y)].push_back(index);
        return;
    }
    oversized.push_back(index);
}

void VLDWallMateIndex::unfile(std::size_t index) {
    const Entry& entry = entries[index];
    const auto drop = [index](std::vector<std::size_t>& list) {
        list.erase(std::remove(list.begin(), list.end(), index), list.end());
    };
    if (entry.oversized) {
        drop(oversized);
        return;
    }
    auto& buckets = levels[entry.level];
    for (std::int64_t x = entry.minX; x <= entry.maxX; ++x)
        for (std::int64_t y = entry.minY; y <= entry.maxY; ++y)
            if (const auto bucket = buckets.find(key(x, y)); bucket != buckets.end())
                drop(bucket->second);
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
    for (std::size_t level = 0; level < levels.size(); ++level)
        gatherOnLevel(level, rect, found);
    return answer(found);
}

void VLDWallMateIndex::gatherOnLevel(std::size_t level, const Rect& rect,
                                     std::vector<std::size_t>& found) const {
    const auto& buckets = levels[level];
    if (buckets.empty())
        return;
    const double size = cellOfLevel(level);
    const auto minX = static_cast<std::int64_t>(std::floor(platform::minX(rect) / size));
    const auto minY = static_cast<std::int64_t>(std::floor(platform::minY(rect) / size));
    const auto maxX = static_cast<std::int64_t>(std::floor(platform::maxX(rect) / size));
    const auto maxY = static_cast<std::int64_t>(std::floor(platform::maxY(rect) / size));
    for (std::int64_t x = minX; x <= maxX; ++x)
        for (std::int64_t y = minY; y <= maxY; ++y)
            if (const auto bucket = buckets.find(key(x, y)); bucket != buckets.end())
                found.insert(found.end(), bucket->second.begin(), bucket->second.end());
}
