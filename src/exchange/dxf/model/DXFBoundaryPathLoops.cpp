#include "exchange/dxf/model/DXFBoundaryPathLoops.h"

#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>
#include <utility>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// Cell numbers are kept to this size, so that far-off points can never overflow their conversion.
constexpr double kLoopGridLimit = 1e15;

// The ends of the pieces, two per piece (start, then end), filed by the cell of the grid they fall in.
class LoopEndGrid {
public:
    explicit LoopEndGrid(double cellSize) : cell(cellSize > 0 ? cellSize : 1) {}

    void add(Point p, std::size_t end) { cells[keyOf(cellOf(p.x), cellOf(p.y))].push_back(end); }

    // The end nearest p within reach among those of pieces not yet used; none when there is none.
    std::size_t nearest(Point p, double reach, const std::vector<bool>& used,
                        const std::vector<Point>& ends) const {
        std::size_t best = kNoEnd;
        double bestDistance = reach;
        const std::int64_t cx = cellOf(p.x), cy = cellOf(p.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = cells.find(keyOf(cx + dx, cy + dy));
                if (found == cells.end())
                    continue;
                for (std::size_t end : found->second) {
                    if (used[end / 2])
                        continue;
                    const double distance = distanceBetweenPoints(p, ends[end]);
                    if (distance <= bestDistance && (best == kNoEnd || distance < bestDistance || end < best)) {
                        best = end;
                        bestDistance = distance;
                    }
                }
            }
        return best;
    }

    static constexpr std::size_t kNoEnd = std::numeric_limits<std::size_t>::max();

private:
    std::int64_t cellOf(double v) const {
        const double c = std::floor(v / cell);
        if (!std::isfinite(c))
            return 0;
        return static_cast<std::int64_t>(std::clamp(c, -kLoopGridLimit, kLoopGridLimit));
    }
    static std::uint64_t keyOf(std::int64_t x, std::int64_t y) {
        // Mixed so that neighbouring cells spread over the table.
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
    }

    double cell;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
};

Point loopPieceStart(const BezierPath& path) {
    Point points[3] = {};
    path.elementAt(0, points);
    return points[0];
}

} // namespace

DXFBoundaryPathLoops::DXFBoundaryPathLoops(std::vector<Ref<BezierPath>> pieces, double reach)
    : paths(std::move(pieces)), tolerance(reach) {
    chain();
}

DXFBoundaryPathLoops::~DXFBoundaryPathLoops() = default;

Point DXFBoundaryPathLoops::endOf(std::size_t piece, bool start) const {
    return start ? loopPieceStart(*paths[piece]) : paths[piece]->currentPoint();
}

void DXFBoundaryPathLoops::chain() {
    const std::size_t count = paths.size();
    std::vector<bool> used(count, false);
    std::vector<Point> ends(2 * count);
    LoopEndGrid grid(tolerance);
    for (std::size_t i = 0; i < count; ++i) {
        if (!paths[i] || paths[i]->isEmpty()) {
            used[i] = true;
            continue;
        }
        ends[2 * i] = endOf(i, true);
        ends[2 * i + 1] = endOf(i, false);
        grid.add(ends[2 * i], 2 * i);
        grid.add(ends[2 * i + 1], 2 * i + 1);
    }
    for (std::size_t first = 0; first < count; ++first) {
        if (used[first])
            continue;
        used[first] = true;
        std::deque<Step> steps{{first, false}};
        Point head = ends[2 * first], tail = ends[2 * first + 1];
        const auto closes = [&] { return distanceBetweenPoints(head, tail) <= tolerance; };
        bool closed = closes();
        // Forward from the tail, a piece whose start meets it running on and one whose end meets it turned
        // round; then backward from the head, for a walk begun in the middle of an open outline.
        for (const bool forward : {true, false}) {
            Point& from = forward ? tail : head;
            while (!closed) {
                const std::size_t end = grid.nearest(from, tolerance, used, ends);
                if (end == LoopEndGrid::kNoEnd)
                    break;
                const std::size_t piece = end / 2;
                const bool metAtStart = end % 2 == 0;
                const bool reversed = forward ? !metAtStart : metAtStart;
                used[piece] = true;
                if (forward)
                    steps.push_back({piece, reversed});
                else
                    steps.push_front({piece, reversed});
                // The walk goes on from the piece's far end.
                from = ends[metAtStart ? 2 * piece + 1 : 2 * piece];
                closed = closes();
            }
        }
        walks.push_back({{steps.begin(), steps.end()}, closed});
    }
}

Ref<BezierPath> DXFBoundaryPathLoops::joinedPath() const {
    const Ref<BezierPath> joined = BezierPath::path();
    for (const Loop& loop : walks) {
        bool first = true;
        for (const Step& step : loop.steps) {
            const Ref<BezierPath> piece = step.reversed ? paths[step.piece]->reversedPath() : paths[step.piece];
            Point points[3] = {};
            for (int i = 0; i < piece->elementCount(); ++i) {
                const platform::PathElement kind = piece->elementAt(i, points);
                // Each piece after the first goes on from where the one before it ended.
                if (i == 0 && kind == platform::PathElement::moveTo) {
                    if (first)
                        joined->moveTo(points[0]);
                    continue;
                }
                if (kind != platform::PathElement::closePath)
                    joined->appendElement(kind, points);
            }
            first = false;
        }
    }
    return joined;
}
