/*
 * Groups splits recorded in search order into one run per edge by a counting sort, and separately
 * ranks the splits of a span by fraction through indices, without moving the splits themselves.
 */
#include "geometry/VLDBezBooleanSplitTable.h"

#include <algorithm>
#include <numeric>

#pragma GCC visibility push(hidden)
namespace bezboolean {

void SplitTable::file(std::vector<Edge>& edges) {
    runEnds.resize(edges.size());
    std::uint32_t end = 0;
    for (std::size_t k = 0; k < edges.size(); ++k) {
        edges[k].firstSplit = end;
        end += edges[k].splitCount;
        // Edges with 2, 0 and 1 splits start at 0, 2 and 2 and end at 2, 2 and 3.
        runEnds[k] = end;
    }
    splits.resize(end);
    crossings.resize(end);
    for (auto found = this->found.rbegin(); found != this->found.rend(); ++found) {
        const std::uint32_t at = --runEnds[found->edge];
        splits[at] = found->split;
        crossings[at] = found->crossing;
    }
}

void orderSplits(std::span<const Split> splits, std::vector<std::size_t>& order) {
    order.resize(splits.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Must precede the sort: NaN compares false both ways, which breaks the strict weak ordering
    // std::sort requires.
    std::erase_if(order, [&splits](std::size_t r) { return std::isnan(splits[r].fraction); });
    std::sort(order.begin(), order.end(), [&splits](std::size_t r, std::size_t q) {
        const double f = splits[r].fraction, g = splits[q].fraction;
        return f < g || (f == g && r < q);
    });
}

} // namespace bezboolean
#pragma GCC visibility pop
