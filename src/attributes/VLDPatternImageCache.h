#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {
class BitmapImageRep;
class RunLoop;
class Timer;
} // namespace platform

// The tiled images of pattern tiles, kept so that a pattern fill need not rebuild them each time it is
// drawn. An entry is found by the tile's pixels, so equal tiles of different patterns share one image; a
// larger area rebuilds the entry's image in place. While entries exist a timer on the run loop sweeps
// every 300 s and drops entries unused for an hour; the sweep that empties the cache stops the timer,
// and the next lookup starts a new one. Main thread only, like the drawing it serves.
class VLDPatternImageCache {
public:
    // The most entries kept; a new tile beyond them replaces the entry unused longest.
    static constexpr std::size_t kMaxEntries = 255;
    static constexpr double kSweepInterval = 300;
    static constexpr double kIdleLifetime = 3600;

    // A cache whose sweep timer runs on loop, and whose times are the loop's clock.
    explicit VLDPatternImageCache(platform::RunLoop& loop);
    ~VLDPatternImageCache();
    VLDPatternImageCache(const VLDPatternImageCache&) = delete;
    VLDPatternImageCache& operator=(const VLDPatternImageCache&) = delete;

    // The cache of the main run loop, which every pattern fill uses.
    static VLDPatternImageCache& shared();

    // A tiled image of tile covering at least width × height pixels: the cached one when it is large
    // enough, else one built for the area and kept. Null for a tile outside the RGB, device CMYK and
    // calibrated white spaces, or an area too large to tile. Callers draw with it at once.
    platform::Ref<platform::BitmapImageRep>
    cachedTiledCGImageForBitmapRep(const platform::BitmapImageRep& tile, double width, double height);
    // The tiled image kept for tile, whatever its size, without building one; null when there is none.
    platform::Ref<platform::BitmapImageRep> cachedTiledCGImage(const platform::BitmapImageRep& tile);

    // The sweep: drops every entry last used more than an hour ago, and stops the timer when none is left.
    void cleanCachePatternImage();

    std::size_t count() const { return entries.size(); }
    // Whether the sweep timer is running.
    bool isSweeping() const { return static_cast<bool>(sweepTimer); }

private:
    struct Entry {
        platform::Ref<platform::BitmapImageRep> key;
        platform::Ref<platform::BitmapImageRep> image;
        double lastUse = 0;
    };
    Entry* entryFor(const platform::BitmapImageRep& tile);
    void startSweeping();

    platform::RunLoop& loop;
    // In the order in which they were added.
    std::vector<Entry> entries;
    platform::Ref<platform::Timer> sweepTimer;
};
