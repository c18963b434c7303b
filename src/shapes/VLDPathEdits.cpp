// Vertex edits, knife cuts and closing of open polylines: the results stay polylines.

#include "shapes/PathPieces.h"
#include "shapes/VLDPath.h"

#include "geometry/SegmentShape.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::Ref;

// The parameter of a segment's middle.
static constexpr double kSegmentMiddle = 0.5;

// Joins the segments in pairs. With 4 segments the points kept are the start and the ends of
// segments 1 and 3, which gives 2 lines; with 5 they are the start, the middles of segments 1 and
// 3 and the end of segment 4, which gives 3. A single segment stays one line, and a path without
// segments gives an empty result.
Ref<VLDGraphic> VLDPath::halveVertices() const {
    const Ref<VLDBezier> halved = copyAsClass(kClassName);
    const BezierPath& path = *bezPath();
    const Ref<BezierPath> result = BezierPath::path();
    const int n = segmentCountOfPath(&path);
    if (n >= 1) {
        result->moveTo(pathSegmentAt(path, 0)->start());
        if (n == 1) {
            result->lineTo(pathSegmentAt(path, 0)->end());
        } else {
            // An odd count keeps the middle of every second segment so the ends stay where they are.
            for (int i = 0; i < n - 1; i += 2) {
                const Ref<VLDBezSegment> next = pathSegmentAt(path, i + 1);
                result->lineTo(n % 2 == 0 ? next->end() : next->evalAtPercentAlong(kSegmentMiddle));
            }
            if (n % 2 != 0)
                result->lineTo(pathSegmentAt(path, n - 1)->end());
        }
    }
    halved->setBezPath(result);
    halved->invalidateBounds();
    return halved;
}

std::vector<Ref<VLDGraphic>> VLDPath::doubleVertices() {
    const Ref<VLDBezier> doubled = copyAsClass(classWithDoubleVertices());
    const BezierPath& path = *bezPath();
    const Ref<BezierPath> result = BezierPath::path();
    const int n = segmentCountOfPath(&path);
    for (int i = 0; i < n; ++i) {
        const Ref<VLDBezSegment> segment = pathSegmentAt(path, i);
        // The start is set ahead of the validity test, because the lines added later need a
        // current point even when segment 0 is one of those skipped.
        if (i == 0)
            result->moveTo(segment->start());
        if (!segment->segValid() || segment->moveSeg())
            continue;
        result->lineTo(segment->evalAtPercentAlong(kSegmentMiddle));
        result->lineTo(segment->end());
    }
    doubled->setBezPath(result);
    doubled->invalidateBounds();
    doubled->setGraphicDocument(graphicDocument());
    return {doubled};
}

std::vector<Ref<VLDGraphic>> VLDPath::cutWithKnife(const PathKnifeCut& knife) const {
    return cutToHeadClass(kClassName, kClassName, knife);
}

Ref<VLDGraphic> VLDPath::convertToClosed() {
    // The exact class name is compared, so a subclass reporting its own name goes straight to the
    // VLDBezier conversion, as does a path whose closedPolygon comes back empty.
    if (className() == kClassName) {
        const std::vector<Ref<VLDGraphic>> closed = closedPolygon();
        if (!closed.empty())
            return closed.front();
    }
    return VLDBezier::convertToClosed();
}

std::vector<Ref<VLDGraphic>> VLDPath::linesForBorder() const {
    const platform::Rect b = hiddenBounds();
    const platform::Point corners[] = {{platform::minX(b), platform::minY(b)},
                                       {platform::maxX(b), platform::minY(b)},
                                       {platform::maxX(b), platform::maxY(b)},
                                       {platform::minX(b), platform::maxY(b)}};
    std::vector<Ref<VLDGraphic>> lines;
    // The remainder closes the ring: for i = 3 the line runs from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i)
        lines.push_back(VLDBezierLineForms(*this).lineCopyFromPoint(corners[i], corners[(i + 1) % 4]));
    return lines;
}

std::vector<Ref<VLDGraphic>> VLDPath::individualLinesWithBezier(const BezierPath* path) const {
    std::vector<Ref<VLDGraphic>> lines;
    const int count = path ? path->elementCount() : 0;
    // A line is taken only from a move directly followed by a line, so a move with two lines after
    // it yields just the first. A match consumes both elements; otherwise the scan advances by
    // one, so that in move, move, line the second move still finds its line.
    for (int i = 0; i + 1 < count;) {
        platform::Point from[3], to[3];
        if (path->elementAt(i, from) == platform::PathElement::moveTo &&
            path->elementAt(i + 1, to) == platform::PathElement::lineTo) {
            lines.push_back(VLDBezierLineForms(*this).lineCopyFromPoint(from[0], to[0]));
            i += 2;
        } else {
            ++i;
        }
    }
    return lines;
}
