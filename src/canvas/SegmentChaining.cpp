#include "canvas/SegmentChaining.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/BoxSweep.h"
#include "geometry/ElementShapes.h"
#include "geometry/NearestEnds.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDIntersectionSpec.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The parameter whose point decides on which side of the other outline a piece lies.
constexpr double kPieceMiddle = 0.5;
// Marks a piece cut out of a segment among the places pieces come from.
constexpr std::size_t kCutPiece = std::size_t{1} << (std::numeric_limits<std::size_t>::digits - 1);

// What the chaining needs of a segment object.
struct ObjectAccess {
    SegmentList& segments;

    std::size_t size() const { return segments.size(); }
    Point start(std::size_t i) const { return segments[i]->start(); }
    Point end(std::size_t i) const { return segments[i]->end(); }
    bool curved(std::size_t i) const { return segments[i]->curved(); }
    void reverse(std::size_t i) const { segments[i]->reverseSegment(); }
    void append(std::size_t i, BezierPath& path) const { segments[i]->appendToPath(path); }
};

// The same of a segment value, which appendShapeToPath draws.
struct ShapeAccess {
    std::vector<SegmentShape>& shapes;

    std::size_t size() const { return shapes.size(); }
    Point start(std::size_t i) const { return shapes[i].points.p0; }
    Point end(std::size_t i) const { return shapes[i].points.p3; }
    bool curved(std::size_t i) const { return shapes[i].curved; }
    void reverse(std::size_t i) const { shapes[i].points = shapes[i].points.reversed(); }
    void append(std::size_t i, BezierPath& path) const { appendShapeToPath(shapes[i], path); }
};

// chainSegmentsIntoPath over either kind of segment, with the free ends' buffers given.
template <class Access>
Ref<BezierPath> chain(const Access& segments, nearest_ends::NearestEnds& free, bool* straightChain,
                      bool* closed, double tolerance) {
    const std::size_t count = segments.size();
    free.resetWith(count,
                   [&](std::size_t i, bool atEnd) { return atEnd ? segments.end(i) : segments.start(i); });
    // The free end nearest to point, as the first segment in the list's order of those nearest and its
    // start before its own end; the first segment left, at an infinite distance and not reversed, when no
    // end lies at a finite distance. known is the place of the end that lies at point.
    const auto nearest = [&free](Point point, std::size_t known) {
        constexpr double kNowhere = std::numeric_limits<double>::infinity();
        if (!platform::isFinite(point))
            return nearest_ends::FoundEnd{free.firstLeft(), false, kNowhere};
        const nearest_ends::FoundEnd found = free.nearest(point, known);
        return found.distance < kNowhere ? found : nearest_ends::FoundEnd{free.firstLeft(), false, kNowhere};
    };
    const Ref<BezierPath> path = BezierPath::path();
    // A move and one element per segment, and a close: the elements of one chain.
    path->reserve(static_cast<int>(std::min<std::size_t>(count + 2, std::numeric_limits<int>::max())));
    const Point start = segments.start(0);
    Point end = segments.end(0);
    std::size_t known = 1;
    segments.append(0, *path);
    bool straight = !segments.curved(0);
    bool didClose = false;
    bool mayClose = true;
    free.remove(0);

    for (std::size_t left = count - 1; left > 0; --left) {
        const nearest_ends::FoundEnd found = nearest(end, known);
        const std::size_t index = found.piece;
        free.remove(index);
        if (found.distance >= tolerance) {
            // A gap: the piece starts a subpath of its own, and the chain can no longer close.
            straight = false;
            mayClose = false;
            path->moveTo(segments.start(index));
            segments.append(index, *path);
            end = segments.end(index);
            known = 2 * index + 1;
            continue;
        }
        if (segments.curved(index))
            straight = false;
        if (found.atEnd)
            segments.reverse(index);
        end = segments.end(index);
        known = 2 * index + (found.atEnd ? 0 : 1);
        const bool last = left == 1;
        if (last && mayClose && distanceBetweenPoints(end, start) < tolerance) {
            didClose = true;
            // A straight closing segment is drawn by the close itself.
            if (segments.curved(index))
                segments.append(index, *path);
            path->closePath();
        } else {
            segments.append(index, *path);
        }
    }
    if (straightChain)
        *straightChain = straight;
    if (closed)
        *closed = didClose;
    return path;
}

// The buffers of combining outlines, kept per thread between combinations: allocating them anew costs
// more than the work itself on small outlines.
struct CombineWorkspace {
    std::vector<SegmentShape> first, second;
    std::vector<platform::Rect> boxesFirst, boxesSecond;
    // The split fractions of each segment, as a segment object would collect them.
    std::vector<std::vector<double>> splitsFirst, splitsSecond;
    BoxSweepScratch sweep;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    Ref<VLDIntersectionSpec> spec = platform::make<VLDIntersectionSpec>();
    std::vector<double> cuts;
    // The pieces cut out of split segments, and where each piece to be sorted comes from.
    std::vector<SegmentShape> candidates;
    std::vector<std::size_t> pieceSources;
    std::vector<Point> middles;
    std::unique_ptr<bool[]> inside;
    std::size_t insideCapacity = 0;
    std::vector<SegmentShape> pieces;
    nearest_ends::NearestEnds free;

    // The workspace, emptied first when a combination of very large outlines left it holding much memory.
    CombineWorkspace& trimmed() {
        if (first.capacity() + second.capacity() > kKeptSegments)
            *this = CombineWorkspace{};
        return *this;
    }
    // Buffers of combinations of up to this many segments in all are kept for the next one.
    static constexpr std::size_t kKeptSegments = std::size_t{1} << 16;
};

// Handed out by a call of its own: in a shared library each naming of a thread's own variable costs a call
// to find it.
[[gnu::noinline]] CombineWorkspace& combineWorkspace() {
    thread_local CombineWorkspace workspace;
    return workspace;
}

void loadShapes(const BezierPath& path, std::vector<SegmentShape>& shapes, std::vector<platform::Rect>& boxes,
                std::vector<std::vector<double>>& splits) {
    shapes.clear();
    boxes.clear();
    forEachDrawnShape(path, [&](const SegmentShape& shape) {
        shapes.push_back(shape);
        boxes.push_back(quickSegmentBounds(shape.points, shape.curved));
    });
    // The inner lists keep their room for the next combination.
    if (splits.size() < shapes.size())
        splits.resize(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i)
        splits[i].clear();
}

// selectSegmentPiecesByContainment on values: each segment is cut at its split fractions as
// splitAtFractions cuts it. Whole segments are read where they lie; only the cut pieces are made.
void selectPieces(CombineWorkspace& w, const std::vector<SegmentShape>& segments,
                  const std::vector<std::vector<double>>& splits, const BezierPath& other, bool keepInside) {
    std::vector<SegmentShape>& cut = w.candidates;
    cut.clear();
    w.middles.clear();
    // Where each piece is: a whole segment's index, or a cut piece's place in cut with kCutPiece set.
    std::vector<std::size_t>& from = w.pieceSources;
    from.clear();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentShape& segment = segments[i];
        if (splits[i].empty()) {
            w.middles.push_back(segmentPointAt(segment.points, segment.curved, kPieceMiddle));
            from.push_back(i);
            continue;
        }
        cutsForSplitFractions(splits[i], w.cuts);
        SegmentShape remainder = segment;
        for (const double at : w.cuts) {
            const auto [head, tail] = segmentPieces(remainder.points, remainder.curved, at);
            SegmentShape piece;
            piece.curved = segment.curved;
            piece.valid = true;
            piece.move = segment.move;
            piece.points = head;
            w.middles.push_back(segmentPointAt(piece.points, piece.curved, kPieceMiddle));
            from.push_back(cut.size() | kCutPiece);
            cut.push_back(piece);
            remainder = piece;
            remainder.points = tail;
        }
        w.middles.push_back(segmentPointAt(remainder.points, remainder.curved, kPieceMiddle));
        from.push_back(cut.size() | kCutPiece);
        cut.push_back(remainder);
    }
    if (w.insideCapacity < from.size()) {
        w.insideCapacity = std::max(from.size(), 2 * w.insideCapacity);
        w.inside = std::make_unique<bool[]>(w.insideCapacity);
    }
    other.containsPoints(w.middles, std::span(w.inside.get(), from.size()));
    for (std::size_t k = 0; k < from.size(); ++k) {
        if (w.inside[k] != keepInside)
            continue;
        const std::size_t source = from[k];
        w.pieces.push_back(source & kCutPiece ? cut[source & ~kCutPiece] : segments[source]);
    }
}

} // namespace

void selectSegmentPiecesByContainment(const SegmentList& segments, SegmentList& pieces,
                                      const BezierPath& other, bool keepInside) {
    // All middles are asked about in one walk along the other outline.
    SegmentList candidates;
    for (const Ref<VLDBezSegment>& segment : segments) {
        if (segment->splitFractionsAlong().empty()) {
            candidates.push_back(segment);
            continue;
        }
        for (const Ref<VLDBezSegment>& piece : segment->splitAtFractions())
            candidates.push_back(piece);
    }
    std::vector<Point> middles;
    middles.reserve(candidates.size());
    for (const Ref<VLDBezSegment>& piece : candidates)
        middles.push_back(piece->evalAtPercentAlong(kPieceMiddle));
    const auto inside = std::make_unique<bool[]>(candidates.size());
    other.containsPoints(middles, std::span(inside.get(), candidates.size()));
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (inside[i] == keepInside)
            pieces.push_back(candidates[i]);
}

Ref<BezierPath> chainSegmentsIntoPath(SegmentList& segments, bool* straightChain, bool* closed,
                                      double tolerance) {
    if (segments.empty())
        return nullptr;
    nearest_ends::NearestEnds free;
    const Ref<BezierPath> path = chain(ObjectAccess{segments}, free, straightChain, closed, tolerance);
    segments.clear();
    return path;
}

Ref<BezierPath> combineOutlines(const BezierPath& a, const BezierPath& b, const platform::Rect& watchBox,
                                bool insideA, bool insideB, double tolerance, bool* straightChain,
                                bool* closed) {
    // How closely two outline segments must meet to count as crossing.
    constexpr double kCrossingLimit = 0.4;
    // The segments are values here, in buffers kept for the next combination; the steps are those of the
    // functions above on segment objects.
    CombineWorkspace& w = combineWorkspace().trimmed();
    loadShapes(a, w.first, w.boxesFirst, w.splitsFirst);
    loadShapes(b, w.second, w.boxesSecond, w.splitsSecond);
    if (w.first.empty() || w.second.empty())
        return nullptr;
    VLDIntersectionSpec& spec = *w.spec;
    spec.setIntersectionCount(0);
    boxPairsThatMayCross(w.boxesFirst, w.boxesSecond, w.sweep, w.pairs);
    for (const auto& [i, j] : w.pairs)
        findCrossings(CrossingFinder::combine, {w.first[i], w.boxesFirst[i], &w.splitsFirst[i]},
                      {w.second[j], w.boxesSecond[j], &w.splitsSecond[j]}, kCrossingLimit, &watchBox, spec,
                      false, true);
    std::vector<SegmentShape>& pieces = w.pieces;
    pieces.clear();
    if (spec.intersectionCount() < 2) {
        pieces = w.first;
        pieces.insert(pieces.end(), w.second.begin(), w.second.end());
    } else {
        selectPieces(w, w.first, w.splitsFirst, b, insideA);
        selectPieces(w, w.second, w.splitsSecond, a, insideB);
    }
    if (pieces.empty())
        return nullptr;
    return chain(ShapeAccess{pieces}, w.free, straightChain, closed, tolerance);
}
