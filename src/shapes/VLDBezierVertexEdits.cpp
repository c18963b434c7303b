/*
 * Builds edited versions of a path graphic: fewer or more vertices, an inserted vertex, two paths
 * welded into one, a reversed path or a closed one. Most edits follow the same course: copyAsClass
 * makes a graphic of the wanted class from this one, a new BezierPath is assembled from the old
 * path's segments, records or elements, and installEditedPath puts it in place and drops the stale
 * bounds. The receiver's own path is read but not rewritten, so callers must take the returned
 * graphics; welding instead replaces the contents of the array it is given.
 */
#include "shapes/VLDBezier.h"

#include "shapes/PathPieces.h"

#include "attributes/VLDArrow.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/SegmentRecord.h"
#include "geometry/SegmentShape.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDBezWelding.h"

#include "platform/BezierPath.h"

#include <utility>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Segment parameters at which halving passes its cubics through the segments.
constexpr double kOneThird = 1.0 / 3.0;
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kMidway = 0.5;

// Stored class names of the closed forms.
constexpr std::string_view kPolygonClassName = "VLDPolygon";
constexpr std::string_view kContinuousBezierClassName = "VLDContinuousBezier";

// Halves segments from, from + 1, … two by two; an odd one left at the end goes on as a line.
void appendHalvedPairs(BezierPath& result, const BezierPath& path, int from, int count) {
    // Both calls in halveVertices pass an even number of remaining segments, so the pairs come out
    // whole: from 3 with count 7 gives segments 3 and 4, then 5 and 6.
    for (int i = from; i < count - 1; i += 2) {
        const Ref<VLDBezSegment> a = pathSegmentAt(path, i);
        const Ref<VLDBezSegment> b = pathSegmentAt(path, i + 1);
        // Measured over the pair, two thirds along a is one third of the way and one third along b
        // is two thirds, so the inner points are evenly spaced by parameter. The vertex shared by
        // a and b is the one that disappears.
        appendCubicThrough(result, a->start(), a->evalAtPercentAlong(kTwoThirds),
                           b->evalAtPercentAlong(kOneThird), b->end());
    }
}

// The two halves of a line or curve record, the subpath start kept on the first and the close on the
// second.
std::pair<SegmentRecord, SegmentRecord> halvedRecord(const SegmentRecord& record) {
    const bool curve = (record.flags & kSegmentRecordCurve) != 0;
    SegmentRecord head, tail;
    if (curve) {
        segmentRecordSplitAt(record, head, tail, kMidway);
    } else {
        head = tail = record;
        // The line's new vertex is the mean of its ends: (0, 0) to (10, 4) is cut at (5, 2).
        head.end = tail.start = (record.start + record.end) * 0.5;
    }
    // The kind is set afresh instead of copied, because a drawn close arrives with neither kind
    // bit and its halves must both count as lines.
    const std::uint32_t kind = kSegmentRecordUsed | (curve ? kSegmentRecordCurve : kSegmentRecordLine);
    head.flags = kind | (record.flags & kSegmentRecordStartsSubpath);
    tail.flags = kind | (record.flags & kSegmentRecordCloses);
    // A length carried over from the whole segment would be wrong for either half.
    head.length = tail.length = 0;
    return {head, tail};
}

// Appends element index of source as it is; a close appends a close.
void appendElementOf(BezierPath& path, const BezierPath& source, int index) {
    Point points[3];
    const PathElement kind = source.elementAt(index, points);
    if (kind == PathElement::closePath)
        path.closePath();
    else
        path.appendElement(kind, points);
}

} // namespace

// Copies

Ref<VLDBezier> VLDBezier::copyAsClass(std::string_view name) const {
    // The result is never null: if neither the own class nor the registry yields a VLDBezier for
    // the name, a plain one is made. Whichever is made then takes its state from this graphic, so
    // a caller that installs no new path still returns a usable copy.
    Ref<VLDBezier> graphic;
    if (name == className()) {
        graphic = platform::refCast<VLDBezier>(makeGraphicOfSameClass());
    } else if (Ref<platform::Object> made = VLDArchiveClassRegistry::newObjectOfGraphicClass(name)) {
        graphic = platform::refCast<VLDBezier>(made);
    }
    if (!graphic)
        graphic = platform::make<VLDBezier>();
    graphic->vldinitWithVLDBez(*this);
    return graphic;
}

namespace {

// Gives graphic its new path; the bounds copied with the attributes belong to the old one.
void installEditedPath(VLDBezier& graphic, Ref<BezierPath> edited) {
    graphic.setBezPath(std::move(edited));
    graphic.invalidateBounds();
}

} // namespace

// Halving and doubling

Ref<VLDGraphic> VLDBezier::halveVertices() const {
    // The result is a plain bezier whatever the receiver's class. Its path keeps the first start
    // and the last end; with no segments it stays empty.
    const Ref<VLDBezier> halved = copyAsClass(VLDBezier::kClassName);
    const Ref<BezierPath> result = BezierPath::path();
    const int n = segmentCountOfPath(path.get());
    if (n >= 1) {
        const Ref<VLDBezSegment> first = pathSegmentAt(*path, 0);
        result->moveTo(first->start());
        if (n == 1) {
            // A single segment cannot be halved further and becomes a straight line, even if it
            // was a curve.
            result->lineTo(first->end());
        } else if (n % 2 == 0) {
            appendHalvedPairs(*result, *path, 0, n);
        } else {
            // The first three segments become two cubics through their mid-points; the even rest halves
            // two by two.
            const Ref<VLDBezSegment> second = pathSegmentAt(*path, 1);
            const Ref<VLDBezSegment> third = pathSegmentAt(*path, 2);
            const Point mid1 = second->evalAtPercentAlong(kMidway);
            // Three segments span parameters 0 to 3 and are cut at 1.5. The first cubic passes
            // through 0.5 and 1, the second through 2 and 2.5, again even thirds. Five segments
            // thus give three cubics: two here and one from the remaining pair.
            appendCubicThrough(*result, first->start(), first->evalAtPercentAlong(kMidway), first->end(),
                               mid1);
            appendCubicThrough(*result, mid1, second->end(), third->evalAtPercentAlong(kMidway),
                               third->end());
            appendHalvedPairs(*result, *path, 3, n);
        }
    }
    installEditedPath(*halved, result);
    halved->setGraphicDocument(graphicDocument());
    return halved;
}

std::vector<Ref<VLDGraphic>> VLDBezier::doubleVertices() {
    std::vector<SegmentRecord> records;
    const int count = segmentRecordsFromBezierPath(records, path.get());
    std::vector<SegmentRecord> doubled;
    // No record yields more than two, so this room is enough.
    doubled.reserve(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const SegmentRecord& record = records[static_cast<std::size_t>(i)];
        if (!(record.flags & kSegmentRecordUsed))
            break;
        // A close that draws a line back to the start has neither kind bit: it is split as a line.
        const bool drawnClose = (record.flags & kSegmentRecordCloses) && record.start != record.end;
        if ((record.flags & (kSegmentRecordLine | kSegmentRecordCurve)) || drawnClose) {
            const auto [head, tail] = halvedRecord(record);
            doubled.push_back(head);
            doubled.push_back(tail);
        } else if (record.flags & (kSegmentRecordStartsSubpath | kSegmentRecordCloses)) {
            // A bare subpath start, or a close that draws nothing, has no length to split and goes
            // through once.
            doubled.push_back(record);
        } else {
            break;
        }
    }
    const Ref<BezierPath> result = BezierPath::path();
    appendSegmentRecordsToPath(*result, doubled);
    const Ref<VLDBezier> graphic = copyAsClass(classWithDoubleVertices());
    installEditedPath(*graphic, result);
    graphic->setGraphicDocument(graphicDocument());
    return {graphic};
}

// Inserting a vertex

std::vector<Ref<VLDGraphic>> VLDBezier::addVertexWithInsertPicker(const PathInsertion& picker) {
    return bezAddVertexWithInsertPicker(picker);
}

// Segment k runs from element k to element k + 1, so element k + 1 is replaced by two pieces and
// the rest is copied round it. In a move and three lines with k = 1, the second line becomes two,
// giving five elements. An index outside the path leaves the copy unedited.
std::vector<Ref<VLDGraphic>> VLDBezier::bezAddVertexWithInsertPicker(const PathInsertion& picker) {
    const Ref<VLDBezier> graphic = copyAsClass(classWithInsert());
    const int n = path->elementCount();
    const std::int64_t k = picker.insertSegment;
    if (n >= 2 && k >= 0 && k + 1 < n) {
        const Ref<BezierPath> result = BezierPath::path();
        result->moveTo(pointAtBezierIndex(*path, 0));
        for (int i = 1; i <= k; ++i) {
            if (path->elementAt(i) != PathElement::closePath)
                appendElementOf(*result, *path, i);
        }
        const Ref<VLDBezSegment> segment = pathSegmentAt(*path, k);
        if (segment->curved() && segment->segValid()) {
            // The same path is passed for both pieces, so the second follows straight on from the
            // first.
            appendCurvedPieces(*segment, picker.uCut, picker.insertPoint, *result, *result);
        } else {
            result->lineTo(picker.insertPoint);
            result->lineTo(segment->end());
        }
        for (int i = static_cast<int>(k) + 2; i < n; ++i) {
            appendElementOf(*result, *path, i);
            // Copying ends with the first close after the insertion; elements beyond it are not
            // carried over.
            if (path->elementAt(i) == PathElement::closePath)
                break;
        }
        clearAllHighlighters();
        installEditedPath(*graphic, result);
    }
    graphic->setLastTickledVertex(k);
    return {graphic};
}

// Welding

void VLDBezier::weldVLDBeziersInArray(std::vector<Ref<VLDGraphic>>* graphics) {
    // Anything but exactly two VLDBeziers leaves the array as it was.
    if (!graphics || graphics->size() != 2)
        return;
    const auto* a = dynamic_cast<const VLDBezier*>((*graphics)[0].get());
    const auto* b = dynamic_cast<const VLDBezier*>((*graphics)[1].get());
    if (!a || !b)
        return;
    // The second graphic gives the class, the attributes and the beginning of the path; the first
    // is appended. With b as P, Q and a as R, S, T, the weld runs P, Q, S, T.
    const Ref<VLDBezier> welded = b->copyAsClass(b->className());
    const BezierPath& tail = *a->path;
    if (tail.elementCount() > 1 && tail.elementAt(0) == PathElement::moveTo) {
        const Ref<BezierPath> result = b->path->copy();
        // A's first subpath goes on from B's end; its opening move is not carried over.
        for (int i = 1; i < tail.elementCount(); ++i) {
            const PathElement kind = tail.elementAt(i);
            if (kind == PathElement::moveTo || kind == PathElement::closePath)
                break;
            appendElementOf(*result, tail, i);
        }
        installEditedPath(*welded, result);
    }
    // a and b are plain pointers to graphics held by the array, so it may be cleared only after
    // their last use.
    graphics->clear();
    graphics->push_back(welded);
}

// Reversing and closing

Ref<VLDGraphic> VLDBezier::reversePath() {
    const Ref<VLDBezier> reversedCopy = platform::refCast<VLDBezier>(copy());
    if (!reversedCopy)
        return copy();
    installEditedPath(*reversedCopy, ::reversePath(path));
    const VLDArrow& heads = *arrow();
    // The front end of the reversed path is the old back end, so a single arrowhead has to change
    // ends to stay where it was drawn. With both on or both off there is nothing to swap.
    if (heads.arrowAtFrontEnd() != heads.arrowAtBackEnd()) {
        const Ref<VLDMutableArrow> swapped = VLDMutableArrow::withArrow(heads);
        swapped->setArrowAtFrontEnd(heads.arrowAtBackEnd());
        swapped->setArrowAtBackEnd(heads.arrowAtFrontEnd());
        reversedCopy->setArrow(VLDArrow::withArrow(*swapped));
    }
    return reversedCopy;
}

// Meant for straight paths: points[0] is the end of a line-to but the first control point of a
// curve, and convertToClosed sends curved paths to closedBezier. Fewer than three elements give an
// empty result.
std::vector<Ref<VLDGraphic>> VLDBezier::closedPolygon() const {
    const int n = path->elementCount();
    if (n < 3)
        return {};
    const Ref<VLDBezier> polygon = copyAsClass(kPolygonClassName);
    const Ref<BezierPath> result = BezierPath::path();
    Point points[3];
    path->elementAt(0, points);
    const Point first = points[0];
    result->moveTo(first);
    // The last element is left out here because it is added only if it lies more than two half
    // handle widths from the start. With a half width of 3, a vertex 5 away is dropped and the
    // close runs from the one before it.
    for (int i = 1; i <= n - 2; ++i) {
        if (path->elementAt(i, points) != PathElement::closePath)
            result->lineTo(points[0]);
    }
    // A last vertex dropped near the start merges with it.
    if (path->elementAt(n - 1, points) != PathElement::closePath &&
        platform::length(points[0] - first) > 2 * graphicHalfHandleWidth())
        result->lineTo(points[0]);
    result->closePath();
    installEditedPath(*polygon, result);
    return {polygon};
}

// With fewer than two elements the result is the receiver itself, not a copy; a path that doesn't
// open with a move gives an empty one.
std::vector<Ref<VLDGraphic>> VLDBezier::closedBezier() const {
    const int n = path->elementCount();
    if (n < 2)
        return {Ref<VLDGraphic>::retaining(const_cast<VLDBezier*>(this))};
    Point points[3];
    if (path->elementAt(0, points) != PathElement::moveTo)
        return {};
    const Point first = points[0];
    const Ref<VLDBezier> closed = copyAsClass(
        className() == kContinuousBezierClassName ? kContinuousBezierClassName : VLDBezier::kClassName);
    const Ref<BezierPath> result = path->copy();
    const double halfHandle = graphicHalfHandleWidth();
    const PathElement last = result->elementAt(n - 1, points);
    if (last == PathElement::curveTo || last == PathElement::lineTo) {
        // This is a reference into points, so assigning to end below changes the array that
        // setAssociatedPoints writes back.
        Point& end = last == PathElement::curveTo ? points[2] : points[0];
        if (platform::length(end - first) < halfHandle) {
            end = first;
            result->setAssociatedPoints(n - 1, points);
        } else if (last == PathElement::curveTo) {
            const Point e = end;
            // Controls at one and two thirds of the gap make this cubic a straight line: from (0,
            // 9) to (0, 0) they are (0, 6) and (0, 3).
            result->curveTo(first, e + (first - e) * kOneThird, e + (first - e) * kTwoThirds);
        } else {
            result->lineTo(first);
        }
        result->closePath();
    }
    installEditedPath(*closed, result);
    return {closed};
}

Ref<VLDGraphic> VLDBezier::convertToClosed() {
    const std::vector<Ref<VLDGraphic>> closed =
        pathIsCurved(*bezPathForDrawing()) ? closedBezier() : closedPolygon();
    // Null when the chosen method could close nothing, as for a straight path of two elements.
    return closed.empty() ? nullptr : closed.front();
}
