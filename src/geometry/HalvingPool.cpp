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
    const auto mid = [](platform::Point a, platform::Point b) {
        return platform::Point{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    const platform::Point a = mid(segment.start(), segment.control1()),
                          b = mid(segment.control1(), segment.control2()),
                          c = mid(segment.control2(), segment.end());
    const platform::Point d = mid(a, b), e = mid(b, c), m = mid(d, e);
    VLDBezSegment& left = *pair[0];
    VLDBezSegment& right = *pair[1];
    left.setStart(segment.start()), left.setControl1(a), left.setControl2(d), left.setEnd(m);
    right.setStart(m), right.setControl1(e), right.setControl2(c), right.setEnd(segment.end());
    for (VLDBezSegment* half : {&left, &right}) {
        half->setCurved(segment.curved());
        half->setSegValid(true);
        half->setCloseSeg(false);
    }
    return pair;
}
