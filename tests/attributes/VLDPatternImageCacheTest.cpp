#include "attributes/VLDPatternImageCache.h"

#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"

#include "attributes/BitmapFixtures.h"

#include <gtest/gtest.h>

using platform::BitmapImageRep;
using platform::Ref;

namespace {

constexpr double kMinute = 60;

Ref<BitmapImageRep> tileOfShade(int side, std::uint8_t shade, int padding = 0) {
    return bitmapOf(side, side, 3, false, platform::kCalibratedRGBColorSpace,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 3), shade), padding);
}

class VLDPatternImageCacheTest : public ::testing::Test {
protected:
    VLDPatternImageCacheTest() { loop.setClock(clock); }

    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(1000);
    VLDPatternImageCache cache{loop};
};

} // namespace

TEST_F(VLDPatternImageCacheTest, ImagesAreBuiltOnceAndGrowWhenAsked) {
    const Ref<BitmapImageRep> tile = tileOfShade(10, 40);
    const Ref<BitmapImageRep> first = cache.cachedTiledCGImageForBitmapRep(*tile, 25, 5);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelsWide(), 40) << "two whole tiles more than the area holds";
    EXPECT_EQ(first->pixelsHigh(), 20);

    // A smaller area, and an equal tile in another bitmap with padded rows, get the same image.
    EXPECT_EQ(cache.cachedTiledCGImageForBitmapRep(*tile, 10, 10).get(), first.get());
    EXPECT_EQ(cache.cachedTiledCGImageForBitmapRep(*tileOfShade(10, 40, 5), 1, 1).get(), first.get());
    EXPECT_EQ(cache.cachedTiledCGImage(*tile).get(), first.get());

    // A larger one replaces the entry's image.
    const Ref<BitmapImageRep> larger = cache.cachedTiledCGImageForBitmapRep(*tile, 45, 5);
    ASSERT_TRUE(larger);
    EXPECT_NE(larger.get(), first.get());
    EXPECT_EQ(larger->pixelsWide(), 60);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.cachedTiledCGImage(*tile).get(), larger.get());

    // An area too large to tile gives nothing and keeps nothing.
    const Ref<BitmapImageRep> other = tileOfShade(10, 41);
    EXPECT_FALSE(cache.cachedTiledCGImageForBitmapRep(*other, 1e9, 10));
    EXPECT_FALSE(cache.cachedTiledCGImage(*other));
    EXPECT_EQ(cache.count(), 1u);
}

TEST_F(VLDPatternImageCacheTest, IdleEntriesExpireOnTheSweepTimer) {
    EXPECT_FALSE(cache.isSweeping());
    const Ref<BitmapImageRep> kept = tileOfShade(2, 1);
    const Ref<BitmapImageRep> dropped = tileOfShade(2, 2);
    ASSERT_TRUE(cache.cachedTiledCGImageForBitmapRep(*dropped, 4, 4));
    EXPECT_TRUE(cache.isSweeping()) << "the first lookup starts the sweeps";

    // Sweeps run every five minutes; at the sweep 60 minutes after the start the first tile has been idle
    // 60 minutes, which is not more than an hour.
    loop.advance(2 * kMinute);
    ASSERT_TRUE(cache.cachedTiledCGImageForBitmapRep(*kept, 4, 4));
    loop.advance(58 * kMinute);
    EXPECT_EQ(cache.count(), 2u);
    // The other tile is looked up at minute 63; at the sweep of minute 65 the first has been idle 65
    // minutes and goes, the other stays.
    loop.advance(3 * kMinute);
    EXPECT_EQ(cache.count(), 2u) << "no sweep between minutes 60 and 65";
    cache.cachedTiledCGImage(*kept);
    loop.advance(2 * kMinute);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_TRUE(cache.cachedTiledCGImage(*kept));
    EXPECT_FALSE(cache.cachedTiledCGImage(*dropped));
    EXPECT_TRUE(cache.isSweeping());

    // A sweep that empties the cache stops the timer; the next lookup starts another.
    loop.advance(65 * kMinute);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_FALSE(cache.isSweeping());
    EXPECT_EQ(loop.timerCount(), 0u);
    ASSERT_TRUE(cache.cachedTiledCGImageForBitmapRep(*kept, 4, 4));
    EXPECT_TRUE(cache.isSweeping());
    EXPECT_EQ(loop.timerCount(), 1u);
}

TEST_F(VLDPatternImageCacheTest, AFullCacheGivesUpTheEntryUnusedLongest) {
    std::vector<Ref<BitmapImageRep>> tiles;
    for (std::size_t i = 0; i <= VLDPatternImageCache::kMaxEntries; ++i) {
        tiles.push_back(bitmapOf(1, 1, 3, false, platform::kCalibratedRGBColorSpace,
                                 {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 256), 7}));
    }
    for (std::size_t i = 0; i < VLDPatternImageCache::kMaxEntries; ++i) {
        ASSERT_TRUE(cache.cachedTiledCGImageForBitmapRep(*tiles[i], 1, 1));
        clock->setNow(clock->now() + 1);
    }
    // The first tile is used again, so the second is the one unused longest.
    cache.cachedTiledCGImage(*tiles[0]);
    ASSERT_TRUE(cache.cachedTiledCGImageForBitmapRep(*tiles.back(), 1, 1));
    EXPECT_EQ(cache.count(), VLDPatternImageCache::kMaxEntries);
    EXPECT_TRUE(cache.cachedTiledCGImage(*tiles[0]));
    EXPECT_FALSE(cache.cachedTiledCGImage(*tiles[1]));
    EXPECT_TRUE(cache.cachedTiledCGImage(*tiles.back()));
}
