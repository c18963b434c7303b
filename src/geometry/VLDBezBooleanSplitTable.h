#pragma once

// The split table of one outline: where the crossing search cut each edge, and the crossing behind each cut.

#include "geometry/VLDBezBooleanParts.h"

#include <span>

#pragma GCC visibility push(hidden)
namespace bezboolean {

// The split fractions of one outline's edges and their crossings, edge after edge, so that the walks along
// the outline read them in the order they lie. The search finds crossings in no order of the edges: they are
// recorded as found, then filed.
class SplitTable {
public:
    // Empties the table for the edges of a new operation.
    void clear() { found.clear(); }

    // Records a split of the edge (index of its outline) as the search finds it; the new split's place
    // among the edge's splits is splitCount - 1.
    void record(Edge& edge, std::size_t index, Split split, std::uint32_t crossing = kNoCrossing) {
        found.push_back({split, static_cast<std::uint32_t>(index), crossing});
        ++edge.splitCount;
    }
    // How many splits were recorded so far.
    std::size_t recorded() const { return found.size(); }
    // The split recorded last.
    Split& last() { return found.back().split; }

    // Files the recorded splits edge by edge, each edge's in the order they were found, and tells each edge
    // where its own start. Each edge's run is filled from its end back, the splits taken last found first.
    // The search finds them in no order of the edges: the runs' ends are counted down in a list of their own,
    // small enough to stay at hand, rather than on the edges themselves.
    void file(std::vector<Edge>& edges);

    // Of a filed table: the edge's splits, in the order they were found.
    std::span<const Split> of(const Edge& edge) const {
        return {splits.data() + edge.firstSplit, edge.splitCount};
    }
    std::size_t size() const { return splits.size(); }
    // Of a filed table: the number of the crossing of two straight edges behind the edge's split, which both
    // outlines' tables give it; kNoCrossing for the others.
    std::uint32_t crossingOf(const Edge& edge, std::size_t split) const {
        return crossings[edge.firstSplit + split];
    }

private:
    struct Found {
        Split split;
        std::uint32_t edge;
        std::uint32_t crossing;
    };
    std::vector<Found> found;
    std::vector<Split> splits;
    std::vector<std::uint32_t> crossings;
    std::vector<std::uint32_t> runEnds;
};

// The crossings the search records on both outlines' edges.
struct CrossingRecords {
    SplitTable first;
    SplitTable second;
    std::vector<CurveCrossing> curveCrossings;
    NearStretches stretches;
    // What one search of a pair with a curve finds on either edge, before it is recorded.
    std::vector<double> foundFirst;
    std::vector<double> foundSecond;

    void clear() {
        first.clear();
        second.clear();
        curveCrossings.clear();
        stretches.clear();
    }
};

// A cut of an edge at a crossing: a parameter of what the previous cut left (as cutsForSplitFractions gives
// them), the same cut as a fraction of the whole edge, and the split behind it (of equal splits the first).
struct Cut {
    double parameter;
    double at;
    std::size_t split;
};

// The places of the splits by fraction and, of equal ones, by place, into order; fractions that are not
// numbers, which no cut takes, are left out.
void orderSplits(std::span<const Split> splits, std::vector<std::size_t>& order);

// The cuts of an edge at its crossings (splits), in order. A crossing however near an end is cut, so that no
// corner of the outline is left outside the other shape; only cuts within reach of the previous cut or of the
// edge's end, which would make a piece of no length, are left out. order is a buffer. Inline: it is asked of
// every edge that crosses, and most have a crossing or two, put in order here without the buffer.
inline void crossingCuts(const Edge& edge, std::span<const Split> splits, double reach,
                         std::vector<std::size_t>& order, std::vector<Cut>& cuts) {
    std::size_t few[2] = {0, 1};
    std::span<const std::size_t> ordered;
    if (splits.size() <= 2) {
        if (splits.size() == 2 && splits[1].fraction < splits[0].fraction)
            few[0] = 1, few[1] = 0;
        ordered = std::span<const std::size_t>(few, splits.size());
    } else {
        orderSplits(splits, order);
        ordered = order;
    }
    cuts.clear();
    const platform::CubicBezier& points = edge.shape.points;
    double previous = 0;
    // The crossings of a straight edge that is not crowded are clean: each lies many probe distances (at
    // least kClearInProbes, far beyond reach) from the edge's ends and from its other crossings, so each is
    // cut, and the cuts need not be measured.
    if (!edge.shape.curved && !edge.crowded) {
        for (const std::size_t r : ordered) {
            const double f = splits[r].fraction;
            cuts.push_back({(f - previous) / (1 - previous), f, r});
            previous = f;
        }
        return;
    }
    Point previousPoint = points.p0;
    for (const std::size_t r : ordered) {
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
