#include "geometry/HalvingPool.h"

#include <vector>

namespace {

struct HalvingPool {
    std::vector<SegmentPair> pairs;
    std::size_t cursor = 0;
};

// Per thread: bounds and intersections also run on the document's background operations.
thread_local HalvingPool pool;

} // namespace

void resetHalvingPool() {
    if (pool.pairs.empty()) {
        pool.pairs.reserve(kHalvingPoolSize);
        for (int i = 0; i < kHalvingPoolSize; ++i)
            pool.pairs.push_back({platform::make<VLDBezSegment>(), platform::make<VLDBezSegment>()});
    }
    pool.cursor = 0;
}

SegmentPair halveIntoPoolPair(const VLDBezSegment& segment) {
    SegmentPair pair;
    if (pool.cursor < pool.pairs.size())
        pair = pool.pairs[pool.cursor++];
    else
        pair = {platform::make<VLDBezSegment>(), platform::make<VLDBezSegment>()};
    // Always from the four points: the pool serves curves, and bounds and intersections ask nothing else.
    const auto [left, right] = segment.bezier().halves();
    pair[0]->setBezier(left);
    pair[1]->setBezier(right);
    for (const platform::Ref<VLDBezSegment>& half : pair) {
        half->setCurved(segment.curved());
        half->setSegValid(true);
        half->setCloseSeg(false);
    }
    return pair;
}
