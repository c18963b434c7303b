/*
 * Cuts a path with the knife into copies and leaves the path itself unchanged. cutToHeadClass
 * either drops a vertex, giving one piece in which the segments on both sides of an inner vertex
 * become one, or slices a segment, giving a head up to the cut point and a tail from there on.
 * Positions are element indices: segment k runs from element k to element k + 1. Each new path is
 * built in full before a copy receives it.
 */
#include "shapes/VLDBezier.h"

#include "shapes/PathPieceTagHooks.h"
#include "shapes/PathPieces.h"

#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"
#include "platform/HookSlot.h"

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Where a merged pair of segments passes through each of them.
constexpr double kMergeLeadParameter = 2.0 / 3.0;
constexpr double kMergeTrailParameter = 1.0 / 3.0;

HookSlot<PathPieceTagHooks> pieceTagHooksSlot;

void tagPiece(VLDGraphic& piece) {
    if (PathPieceTagHooks* hooks = pieceTagHooksSlot.installed())
        hooks->tagPathPiece(piece);
}

// Appends a, which ends at a dropped vertex, and b, which starts there, as one segment.
void appendMergedSegments(BezierPath& path, const VLDBezSegment& a, const VLDBezSegment& b) {
    // One curved, valid segment is enough to make the result a curve; otherwise a straight line
    // cuts the corner. The path must already end at a.start(), since only what follows it is
    // added.
    const bool curved = (a.curved() && a.segValid()) || (b.curved() && b.segValid());
    if (!curved) {
        path.lineTo(b.end());
        return;
    }
    // The cubic is led past the dropped vertex on both sides. If a ran evenly from x = 0 to 3 and
    // b from 3 to 6, the two points would be at x = 2 and x = 4.
    appendCubicThrough(path, a.start(), a.evalAtPercentAlong(kMergeLeadParameter),
                       b.evalAtPercentAlong(kMergeTrailParameter), b.end());
}

// Appends elements from on as the pieces continue: moves and lines as lines, curves as they are. A close
// ends the copying, copied when keepClose and left out otherwise.
void appendContinuation(BezierPath& path, const BezierPath& source, int from, bool keepClose) {
    for (int i = from; i < source.elementCount(); ++i) {
        Point points[3];
        switch (source.elementAt(i, points)) {
        case PathElement::moveTo:
        case PathElement::lineTo:
            path.lineTo(points[0]);
            break;
        case PathElement::curveTo:
            path.curveTo(points[2], points[0], points[1]);
            break;
        case PathElement::closePath:
            if (keepClose) {
                path.closePath();
                return;
            }
            // This leaves the switch, not the loop, so copying goes on after an omitted close. In
            // move A, line B, line C, close, move A, the last move becomes a line to A and draws
            // the side the close stood for.
            break;
        }
    }
}

// Appends the lines and curves of elements from to last, leaving out moves and closes.
void appendDrawnElements(BezierPath& path, const BezierPath& source, int from, int last) {
    // last is inclusive, and a last below from copies nothing, which happens when segment 0 is cut
    // or vertex 1 is dropped.
    for (int i = from; i <= last && i < source.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = source.elementAt(i, points);
        if (kind == PathElement::lineTo || kind == PathElement::curveTo)
            path.appendElement(kind, points);
    }
}

int firstCloseIndex(const BezierPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) == PathElement::closePath)
            return i;
    }
    return -1;
}

} // namespace

void installPathPieceTagHooks(PathPieceTagHooks* hooks) {
    pieceTagHooksSlot.install(hooks);
}

std::vector<Ref<VLDGraphic>> VLDBezier::cutWithKnife(const PathKnifeCut& knife) const {
    return cutToHeadClass(kClassName, kClassName, knife);
}

std::vector<Ref<VLDGraphic>> VLDBezier::cutToHeadClass(std::string_view headClass, std::string_view tailClass,
                                                       const PathKnifeCut& knife) const {
    return knife.haveCutVertex ? dropVertexToClass(headClass, tailClass, knife)
                               : sliceToHeadClass(headClass, tailClass, knife);
}

std::vector<Ref<VLDGraphic>> VLDBezier::sliceToHeadClass(std::string_view headClass,
                                                         std::string_view tailClass,
                                                         const PathKnifeCut& knife) const {
    const Ref<VLDBezier> head = copyAsClass(headClass);
    const Ref<VLDBezier> tail = copyAsClass(tailClass);
    tagPiece(*head);
    tagPiece(*tail);
    const int n = path->elementCount();
    const std::int64_t k = knife.cutSegment;
    const bool closed = firstCloseIndex(*path) >= 0;

    const Ref<BezierPath> headPath = BezierPath::path();
    const Ref<BezierPath> tailPath = BezierPath::path();
    // Cutting segment 1 of an open path of lines through P0, P1, P2, P3 gives the head P0, P1, cut
    // point and the tail cut point, P2, P3.
    if (n > 0 && k >= 0) {
        headPath->moveTo(pointAtBezierIndex(*path, 0));
        appendDrawnElements(*headPath, *path, 1, static_cast<int>(k));
        if (k + 1 < n) {
            const Ref<VLDBezSegment> segment = pathSegmentAt(*path, k);
            if (segment->curved() && segment->segValid()) {
                tailPath->moveTo(knife.cutPoint);
                appendCurvedPieces(*segment, knife.uCut, knife.cutPoint, *headPath, *tailPath);
            } else {
                headPath->lineTo(knife.cutPoint);
                tailPath->moveTo(knife.cutPoint);
                // On the closing segment the move after the close brings the line back to the start.
                const bool closingSegment = closed && k + 2 >= n - 1;
                // In move A, line B, line C, close, move A, n is 5 and segment 2 is the closing
                // one. Element 4 supplies the line to A, so adding it here too would put it in
                // twice.
                if (!closingSegment)
                    tailPath->lineTo(segment->end());
            }
            appendContinuation(*tailPath, *path, static_cast<int>(k) + 2, false);
        }
    }
    // Highlights name vertices by index, and the cut gives the tail's vertices new indices.
    head->clearAllHighlighters();
    tail->clearAllHighlighters();
    head->setBezPath(headPath);
    head->invalidateBounds();
    tail->setBezPath(tailPath);
    tail->invalidateBounds();
    std::vector<Ref<VLDGraphic>> pieces{head, tail};
    // A closed path cut once is one open path from the cut point round to it.
    if (closed)
        weldVLDBeziersInArray(&pieces);
    return pieces;
}

std::vector<Ref<VLDGraphic>> VLDBezier::dropVertexToClass(std::string_view headClass, std::string_view,
                                                          const PathKnifeCut& knife) const {
    const Ref<VLDBezier> dropped = copyAsClass(headClass);
    const int n = path->elementCount();
    const std::int64_t v = knife.cutVertex;
    const Ref<BezierPath> result = BezierPath::path();
    const int close = firstCloseIndex(*path);
    // An open path simply loses its first segment with its first vertex, so there is nothing to
    // merge.
    if (n >= 2 && v == 0 && close < 0) {
        result->moveTo(pointAtBezierIndex(*path, 1));
        appendContinuation(*result, *path, 2, true);
    } else if (n >= 2 && v == 0 && close >= 2) {
        dropClosedStartVertex(*result, close);
    } else if (v >= 1 && v < n) {
        result->moveTo(pointAtBezierIndex(*path, 0));
        appendDrawnElements(*result, *path, 1, static_cast<int>(v) - 1);
        // After the last vertex there is no segment to merge, and the path ends at the vertex
        // before it. Otherwise the merged segment reaches element v + 1, so copying resumes at v +
        // 2.
        if (v < n - 1) {
            appendMergedSegments(*result, *pathSegmentAt(*path, v - 1), *pathSegmentAt(*path, v));
            appendContinuation(*result, *path, static_cast<int>(v) + 2, true);
        }
    } else {
        // An index that fits none of the cases gives back the copy as copyAsClass made it.
        return {dropped};
    }
    dropped->setBezPath(result);
    dropped->invalidateBounds();
    return {dropped};
}

void VLDBezier::dropClosedStartVertex(BezierPath& result, int close) const {
    const Point start = pointAtBezierIndex(*path, 0);
    const Point second = pointAtBezierIndex(*path, 1);
    result.moveTo(second);
    // The segment that ends at the dropped start: the last drawn element when it returns there, else
    // the close's own line back from it.
    const Point lastVertex = pointAtBezierIndex(*path, close - 1);
    const bool returnsToStart = platform::length(lastVertex - start) <= graphicHalfHandleWidth();
    // For A, B, C, A, close, copying stops before the second A, and segment 2 (C to A) is merged
    // with A to B. For A, B, C, close, it also runs through C, but the line from C to A has to be
    // built below.
    const int lastCopied = returnsToStart ? close - 2 : close - 1;
    appendDrawnElements(result, *path, 2, lastCopied);
    Ref<VLDBezSegment> closing;
    if (returnsToStart) {
        closing = pathSegmentAt(*path, close - 2);
    } else {
        closing = platform::make<VLDBezSegment>();
        closing->setStart(lastVertex);
        closing->setEnd(start);
        closing->setSegValid(true);
    }
    appendMergedSegments(result, *closing, *pathSegmentAt(*path, 0));
    result.closePath();
}

// Refuses only the vertex knobs of a path with at most two elements, such as 9 and 10 for a single
// line, where too little would remain to draw. Other knob numbers pass.
bool VLDBezier::acceptsDropVertex(std::int64_t knob) const {
    const std::int64_t n = path->elementCount();
    return !(n <= 2 && knob >= 9 && knob < 9 + n);
}
