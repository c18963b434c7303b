#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

// Room for more elements at once, growing as push_back would (at least doubling), so that a list filled
// by many calls of a few each is not copied again on every call.
template <class T> void roomFor(std::vector<T>& list, std::size_t more) {
    if (list.size() + more > list.capacity())
        list.reserve(std::max(list.size() + more, 2 * list.capacity()));
}

} // namespace platform
