/*
 * Joins two text ranges into one when they overlap or border on each other.
 */
#include "foundation/VLDTextRanges.h"

#include <algorithm>

platform::Range unionOfTouchingRanges(platform::Range a, platform::Range b) {
    const bool overlap = platform::intersectionRange(a, b).length > 0;
    // Location 2, length 3 and location 5, length 4 share nothing but meet at 5, giving location
    // 2, length 7.
    const bool touch = platform::maxRange(a) == b.location || platform::maxRange(b) == a.location;
    if (!overlap && !touch)
        return {};
    const std::size_t begin = std::min(a.location, b.location);
    const std::size_t end = std::max(platform::maxRange(a), platform::maxRange(b));
    return platform::makeRange(begin, end - begin);
}
