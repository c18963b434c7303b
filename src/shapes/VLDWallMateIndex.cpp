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
// A graphic spanning more cells than this (a frame around the whole drawing) is kept in a list that every
// answer includes, rather than filed everywhere.
constexpr double kMaxCellsPerGraphic = 64;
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
    for (const Ref<VLDGraphic>& graphic : graphics) {
        entryOf.emplace(graphic.get(), entries.size());
        entries.push_back({graphic.get(), 0, 0, 0, 0, false, false});
        file(entries.size() - 1);
    }
    liveIndexes().push_back(this);
}

void VLDWallMateIndex::append(const Ref<VLDGraphic>& graphic) {
    if (!graphic || !entryOf.emplace(graphic.get(), entries.size()).second)
        return;
    entries.push_back({graphic.get(), 0, 0, 0, 0, false, false});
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

void VLDWallMateIndex::file(std::size_t index) {
    Entry& entry = entries[index];
    const Rect bounds = entry.graphic->visibleBounds();
    const double minX = std::floor((platform::minX(bounds) - kFilingMargin) / cell);
    const double minY = std::floor((platform::minY(bounds) - kFilingMargin) / cell);
    const double maxX = std::floor((platform::maxX(bounds) + kFilingMargin) / cell);
    const double maxY = std::floor((platform::maxY(bounds) + kFilingMargin) / cell);
    entry.oversized =
        !(std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY)) ||
        (maxX - minX + 1) * (maxY - minY + 1) > kMaxCellsPerGraphic;
    if (entry.oversized) {
        oversized.push_back(index);
        return;
    }
    entry.minX = static_cast<std::int64_t>(minX);
    entry.minY = static_cast<std::int64_t>(minY);
    entry.maxX = static_cast<std::int64_t>(maxX);
    entry.maxY = static_cast<std::int64_t>(maxY);
    for (std::int64_t x = entry.minX; x <= entry.maxX; ++x)
        for (std::int64_t y = entry.minY; y <= entry.maxY; ++y)
            buckets[key(x, y)].push_back(index);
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
    const double minX = std::floor(platform::minX(rect) / cell);
    const double minY = std::floor(platform::minY(rect) / cell);
    const double maxX = std::floor(platform::maxX(rect) / cell);
    const double maxY = std::floor(platform::maxY(rect) / cell);
    if (!(std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY)) ||
        (maxX - minX + 1) * (maxY - minY + 1) > static_cast<double>(entries.size())) {
        // A question as large as the drawing: every graphic.
        for (std::size_t index = 0; index < entries.size(); ++index)
            found.push_back(index);
        return answer(found);
    }
    for (auto x = static_cast<std::int64_t>(minX); x <= static_cast<std::int64_t>(maxX); ++x)
        for (auto y = static_cast<std::int64_t>(minY); y <= static_cast<std::int64_t>(maxY); ++y)
            if (const auto bucket = buckets.find(key(x, y)); bucket != buckets.end())
                found.insert(found.end(), bucket->second.begin(), bucket->second.end());
    return answer(found);
}
