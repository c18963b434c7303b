/*
 * Rebuilds a path graphic in straight or all-curved form. The line graphics come from walking the
 * path once and giving each drawn segment its own copy of the whole graphic, whose path is then
 * replaced by a single line. The in-place forms build a complete new path first, then hand it to
 * the graphic and invalidate its bounds. Both all-curved results come from curvedCopy and differ
 * only in the gap that counts as closed and in whether the walk stops at the first close.
 */
#include "shapes/VLDBezierLineForms.h"

#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kLineClassName = "VLDLine";

// A closing gap of a whole path shorter than this is already closed by its last vertex.
constexpr double kCurvedCloseGap = 0.001;
// The same for the single outline copied for shape uses, which must meet its start more exactly.
constexpr double kOutlineCloseGap = 0.0001;

// The all-curved form of path: a line becomes a straight cubic, a close that leaves a gap over closeGap
// first gets a straight cubic back to its subpath's start. With firstOutlineOnly the copy ends at the
// first close, which adds no close element.
Ref<BezierPath> curvedCopy(const BezierPath& path, double closeGap, bool firstOutlineOnly) {
    const Ref<BezierPath> result = BezierPath::path();
    Point current, start;
    auto straightCurveTo = [&](Point to) {
        const platform::CubicBezier straight = platform::CubicBezier::line(current, to);
        result->curveTo(to, straight.p1, straight.p2);
        current = to;
    };
    Point points[3];
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i, points)) {
        case PathElement::moveTo:
            result->moveTo(points[0]);
            current = start = points[0];
            break;
        case PathElement::lineTo:
            straightCurveTo(points[0]);
            break;
        case PathElement::curveTo:
            // elementAt stores a curve as first control, second control, end point, while curveTo
            // takes the end point first.
            result->curveTo(points[2], points[0], points[1]);
            current = points[2];
            break;
        case PathElement::closePath:
            // With a move to (0,0), lines to (10,0) and (10,10) and a close, the gap is about
            // 14.1, so a third cubic runs from (10,10) back to (0,0). Had the last line already
            // ended at (0,0), none would be added.
            if (platform::length(current - start) > closeGap)
                straightCurveTo(start);
            if (firstOutlineOnly)
                return result;
            result->closePath();
            // An element that follows the close without a move of its own continues from the
            // subpath's start.
            current = start;
            break;
        }
    }
    return result;
}

} // namespace

Ref<VLDBezier> VLDBezierLineForms::lineCopyFromPoint(Point from, Point to) const {
    const Ref<VLDBezier> line = bezier.copyAsClass(kLineClassName);
    const Ref<BezierPath> straight = BezierPath::path();
    straight->moveTo(from);
    straight->lineTo(to);
    line->setBezPath(straight);
    line->invalidateBounds();
    return line;
}

std::vector<Ref<VLDGraphic>> VLDBezierLineForms::chopBezToLines() const {
    std::vector<Ref<VLDGraphic>> lines;
    const platform::BezierPath& outline = *bezier.path;
    const int n = outline.elementCount();
    if (n < 2)
        return lines;
    Point current, subpathStart;
    const auto addLine = [&](Point to) {
        lines.push_back(lineCopyFromPoint(current, to));
        current = to;
    };
    for (int i = 0; i < n; ++i) {
        Point points[3];
        switch (outline.elementAt(i, points)) {
        case PathElement::moveTo:
            // A move draws nothing: it sets where the next line begins and where a later close
            // returns to.
            current = subpathStart = points[0];
            break;
        case PathElement::lineTo:
            addLine(points[0]);
            break;
        case PathElement::curveTo:
            addLine(points[2]);
            break;
        case PathElement::closePath:
            // The line is added whatever the gap, so no tolerance applies here as it does in
            // curvedCopy.
            addLine(subpathStart);
            break;
        }
    }
    return lines;
}

void VLDBezierLineForms::newPathFromOldLines(VLDBezier& graphic) {
    const BezierPath& path = *graphic.path;
    const int count = path.elementCount();
    if (count < 2)
        return;
    const Ref<BezierPath> result = BezierPath::path();
    Point points[3];
    // The new path has to begin with a move, so the first element becomes one whatever its kind: a
    // curve gives its end point, a close the origin.
    switch (path.elementAt(0, points)) {
    case PathElement::curveTo:
        result->moveTo(points[2]);
        break;
    case PathElement::closePath:
        result->moveTo({});
        break;
    default:
        result->moveTo(points[0]);
        break;
    }
    for (int i = 1; i < count; ++i) {
        switch (path.elementAt(i, points)) {
        case PathElement::moveTo:
            result->moveTo(points[0]);
            break;
        case PathElement::lineTo:
            result->lineTo(points[0]);
            break;
        case PathElement::curveTo:
            result->lineTo(points[2]);
            break;
        case PathElement::closePath:
            result->closePath();
            break;
        }
    }
    // path refers to the graphic's own path, so that path is replaced only after the walk has
    // finished reading it.
    graphic.setBezPath(result);
    graphic.invalidateBounds();
}

void VLDBezierLineForms::newBezFromOldLines(VLDBezier& graphic) {
    const BezierPath& path = *graphic.path;
    if (path.elementCount() < 2)
        return;
    graphic.setBezPath(curvedCopy(path, kCurvedCloseGap, false));
    graphic.invalidateBounds();
}

// There is no minimum element count: an empty source gives an empty path. A source without a close
// is copied to its end, later subpaths included.
Ref<BezierPath> VLDBezierLineForms::addControlsToBezier(const BezierPath& source) {
    return curvedCopy(source, kOutlineCloseGap, true);
}
