/*
 * Looks tiles up by a linear search over their pixels, so a lookup costs up to one bitmap
 * comparison per entry. A request to build refreshes the entry's time and makes sure the sweep
 * runs, then returns the kept image, enlarges it or adds an entry. The plain lookup refreshes the
 * time but starts no timer. Lookups and sweep share the entries without a lock.
 */
#include "attributes/VLDPatternImageCache.h"

#include "attributes/VLDImageExt.h"
#include "attributes/VLDImageTiles.h"

#include "platform/BitmapImageRep.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <algorithm>
#include <string_view>

using platform::BitmapImageRep;
using platform::Ref;

VLDPatternImageCache::VLDPatternImageCache(platform::RunLoop& loop) : loop(loop) {}

VLDPatternImageCache::~VLDPatternImageCache() {
    // The timer's callback holds a bare this, so the timer must be stopped before the cache goes
    // away.
    if (sweepTimer)
        sweepTimer->invalidate();
}

VLDPatternImageCache& VLDPatternImageCache::shared() {
    static VLDPatternImageCache cache(platform::RunLoop::main());
    return cache;
}

VLDPatternImageCache::Entry* VLDPatternImageCache::entryFor(const BitmapImageRep& tile) {
    for (Entry& entry : entries)
        if (bitmapRepsHaveEqualPixels(*entry.key, tile))
            return &entry;
    return nullptr;
}

void VLDPatternImageCache::startSweeping() {
    if (sweepTimer)
        return;
    sweepTimer = platform::Timer::timerWithTimeInterval(
        kSweepInterval, true, [this](platform::Timer&) { cleanCachePatternImage(); });
    loop.addTimer(sweepTimer);
}

Ref<BitmapImageRep> VLDPatternImageCache::cachedTiledCGImage(const BitmapImageRep& tile) {
    Entry* entry = entryFor(tile);
    if (!entry)
        return nullptr;
    entry->lastUse = loop.now();
    return entry->image;
}

Ref<BitmapImageRep> VLDPatternImageCache::cachedTiledCGImageForBitmapRep(const BitmapImageRep& tile,
                                                                         double width, double height) {
    const double now = loop.now();
    Entry* entry = entryFor(tile);
    if (entry)
        entry->lastUse = now;
    // Started before a build is known to succeed; if nothing gets cached, the next sweep finds the
    // list empty and stops the timer.
    startSweeping();
    if (entry && entry->image->pixelsWide() >= width && entry->image->pixelsHigh() >= height)
        return entry->image;
    const std::optional<std::string_view> space = patternTilingSpace(tile);
    if (!space)
        return nullptr;
    Ref<BitmapImageRep> image = tiledCGImageFromBitmapRep(tile, *space, tile.hasAlpha(), width, height);
    if (!image)
        return nullptr;
    if (entry) {
        entry->image = image;
    } else if (entries.size() < kMaxEntries) {
        // A copy: the caller's bitmap may be changed in place later, and the key must keep its pixels.
        entries.push_back({tile.copy(), image, now});
    } else {
        // The list is full here, so there is an entry to find; of equal times the first is taken.
        Entry& idlest = *std::min_element(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.lastUse < b.lastUse;
        });
        idlest = {tile.copy(), image, now};
    }
    return image;
}

void VLDPatternImageCache::cleanCachePatternImage() {
    const double now = loop.now();
    // The test is strict: an entry idle for exactly 3600 s stays until a later sweep.
    std::erase_if(entries, [now](const Entry& entry) { return now - entry.lastUse > kIdleLifetime; });
    if (entries.empty() && sweepTimer) {
        sweepTimer->invalidate();
        sweepTimer = nullptr;
    }
}
