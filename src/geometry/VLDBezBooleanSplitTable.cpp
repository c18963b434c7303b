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
        runEnds[k] = end;
    }
    splits.resize(end);
    for (auto found = this->found.rbegin(); found != this->found.rend(); ++found)
        splits[--runEnds[found->edge]] = found->split;
}

void crossingCuts(const Edge& edge, std::span<const Split> splits, double reach,
                  std::vector<std::size_t>& order, std::vector<Cut>& cuts) {
    // The splits by fraction and, of equal ones, by place. Most edges have a crossing or two; those are put
    // in order without the sort. Fractions that are not numbers, which no cut takes, are left out of it.
    order.resize(splits.size());
    if (splits.size() == 1) {
        order[0] = 0;
    } else if (splits.size() == 2) {
        const bool swapped = splits[1].fraction < splits[0].fraction;
        order[0] = swapped ? 1 : 0, order[1] = swapped ? 0 : 1;
    } else if (splits.size() > 2) {
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::erase_if(order, [&splits](std::size_t r) { return std::isnan(splits[r].fraction); });
        std::sort(order.begin(), order.end(), [&splits](std::size_t r, std::size_t q) {
            const double f = splits[r].fraction, g = splits[q].fraction;
            return f < g || (f == g && r < q);
        });
    }
    cuts.clear();
    const platform::CubicBezier& points = edge.shape.points;
    double previous = 0;
    Point previousPoint = points.p0;
    for (const std::size_t r : order) {
        const double f = splits[r].fraction;
        if (!(f > previous && f < 1))
            continue;
        const Point p = segmentPointAt(points, edge.shape.curved, f);
        if (withinReach(p, previousPoint, reach) || withinReach(p, points.p3, reach))
            continue;
        cuts.push_back({(f - previous) / (1 - previous), f, r});
        previous = f;
        previousPoint = p;
    }
}

} // namespace bezboolean
#pragma GCC visibility pop
