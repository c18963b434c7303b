#include "geometry/VLDBezBoolean.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezBooleanCrossings.h"
#include "geometry/VLDBezBooleanParts.h"
#include "geometry/VLDBezBooleanPieceSorter.h"
#include "geometry/VLDBezBooleanRegion.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "platform/BezierPath.h"

#include <memory>
#include <span>
#include <vector>

// The operation runs in steps, each in a source of its own: loading the edges (VLDBezBooleanEdges), the
// crossing search (VLDBezBooleanCrossings, over VLDBezBooleanEdgeTree) that fills the split tables
// (VLDBezBooleanSplitTable), the classification of the pieces between the crossings
// (VLDBezBooleanPieceSorter, asking VLDBezBooleanRegion) and the chaining of the kept pieces
// (VLDBezBooleanChaining).

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using namespace bezboolean;

// Buffers of operations on paths of up to this many segments in all are kept for the next operation.
constexpr std::size_t kKeptEdges = std::size_t{1} << 16;

Ref<BezierPath> bezBooleanCopyOf(const BezierPath& path) {
    Ref<BezierPath> result = BezierPath::path();
    copyFromPath(*result, path, {0, 0});
    return result;
}

// The buffers of one boolean operation, kept per thread between operations.
struct Workspace {
    std::vector<Edge> edgesA, edgesB;
    CrossingRecords records;
    EdgeBoxes boxes;
    CrossingSearch search;
    Region::Scratch regionA, regionB;
    std::vector<Point> probes;
    Answers answers;
    PieceSorter sorter;
    KeptPieces kept;

    // The workspace, emptied first when an operation on very large paths left it holding much memory.
    Workspace& trimmed() {
        if (edgesA.capacity() + edgesB.capacity() > kKeptEdges)
            *this = Workspace{};
        return *this;
    }
};

// The workspace of this thread. Handed out by a call of its own: in a shared library each naming of a
// thread's own variable costs a call to find it, which the compiler repeats wherever the operation uses it.
[[gnu::noinline]] Workspace& keptWorkspace() {
    thread_local Workspace workspace;
    return workspace;
}

} // namespace

void bezUnionSortSegments(const std::vector<Ref<VLDBezSegment>>& segments,
                          std::vector<Ref<VLDBezSegment>>& destination, const BezierPath& reference,
                          bool keepInside) {
    // The middles are asked of the reference in one walk along it, not one walk each.
    std::vector<Ref<VLDBezSegment>> pieces;
    for (const Ref<VLDBezSegment>& segment : segments) {
        const std::vector<Ref<VLDBezSegment>> split = segment->splitAtFractions();
        pieces.insert(pieces.end(), split.begin(), split.end());
    }
    std::vector<Point> middles;
    middles.reserve(pieces.size());
    for (const Ref<VLDBezSegment>& piece : pieces)
        middles.push_back(piece->evalAtPercentAlong(0.5));
    const auto inside = std::make_unique<bool[]>(pieces.size());
    reference.containsPoints(middles, std::span(inside.get(), pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (inside[i] == keepInside)
            destination.push_back(pieces[i]);
}

Ref<BezierPath> intersectWithPath(const BezierPath& path, const BezierPath* other) {
    if (!other || path.isEmpty() || other->isEmpty())
        return nullptr;
    const PathFacts factsA = PathFacts::of(path), factsB = PathFacts::of(*other);
    const Rect boundsA = rectWithMinimumThickness(factsA.bounds);
    const Rect boundsB = rectWithMinimumThickness(factsB.bounds);
    const Rect watchBox = platform::intersectionRect(boundsA, boundsB);
    // Bounds inside bounds say nothing about the shapes; such pairs are settled by their outlines below.
    const bool nested = platform::containsRect(boundsB, boundsA) || platform::containsRect(boundsA, boundsB);
    if (!nested && !(platform::width(watchBox) > kBooleanMinimumOverlap &&
                     platform::height(watchBox) > kBooleanMinimumOverlap))
        return nullptr;
    // Every buffer of the operation is kept for the next one on this thread: allocating and freeing them
    // anew each time costs more than the work itself once they are large.
    Workspace& w = keptWorkspace().trimmed();
    // The segments as values: the operation makes no segment objects. Their boxes are taken as they are
    // loaded, for the crossing search.
    std::vector<Edge>& edgesA = w.edgesA;
    std::vector<Edge>& edgesB = w.edgesB;
    const Margins margins = Margins::of(factsA, factsB);
    w.boxes.clear(watchBox, margins);
    loadEdges(path, factsA, edgesA, margins.probe, w.boxes);
    w.boxes.startSecond();
    loadEdges(*other, factsB, edgesB, margins.probe, w.boxes);
    if (edgesA.empty() || edgesB.empty())
        return nullptr;
    CrossingRecords& records = w.records;
    const std::size_t crossings = w.search.run(
        edgesA, edgesB, w.boxes, factsA.finite && factsB.finite,
        {ownEdgesApart(factsA, margins), ownEdgesApart(factsB, margins)}, margins, watchBox, records);
    Region regionA(path, factsA, margins.farBy, w.regionA), regionB(*other, factsB, margins.farBy, w.regionB);
    if (crossings < 2) {
        // Outlines that do not cross: one shape holds the other, or they have nothing in common.
        const Placement placementA = placementOf(edgesA, regionB, margins.probe, w.probes, w.answers);
        const Placement placementB = placementOf(edgesB, regionA, margins.probe, w.probes, w.answers);
        if (placementA == Placement::inside && placementB != Placement::mixed)
            return bezBooleanCopyOf(path);
        if (placementB == Placement::inside && placementA != Placement::mixed)
            return bezBooleanCopyOf(*other);
        if (placementA == Placement::outside && placementB == Placement::outside)
            return nullptr;
        // Crossings too shallow to find: the pieces, unsplit there, are still sorted by their sides.
    }
    KeptPieces& kept = w.kept;
    kept.clear();
    w.sorter.sort(regionA, regionB, margins, edgesA, edgesB, records, kept);
    return weldKept(kept);
}
