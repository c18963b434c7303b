#include "shapes/VLDBezier.h"

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDCrossOver.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/SegmentRecord.h"
#include "geometry/VLDBezClosure.h"
#include "shapes/VLDPath.h"

#include <algorithm>
#include <typeinfo>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Vertices on either side of the moved one whose segments or joins the move changes: its own two
// segments, and the joins at it and at both neighbours.
constexpr int kNeighbourhoodReach = 2;

// Whether taking away what the old neighbourhood added can leave the bounds smaller than by slack,
// side by side: not where it lay inside them, nor where the new neighbourhood reaches within slack of
// them. The stroke's bounds are widened by a margin anyway, and slack of that margin keeps a vertex
// moving along a side from measuring the whole path on each step.
bool shrinkImpossible(const Rect& bounds, const Rect& before, const Rect& after, double slack = 0) {
    using namespace platform;
    return (minX(before) > minX(bounds) || minX(after) <= std::max(minX(before), minX(bounds) + slack)) &&
           (maxX(before) < maxX(bounds) || maxX(after) >= std::min(maxX(before), maxX(bounds) - slack)) &&
           (minY(before) > minY(bounds) || minY(after) <= std::max(minY(before), minY(bounds) + slack)) &&
           (maxY(before) < maxY(bounds) || maxY(after) >= std::min(maxY(before), maxY(bounds) - slack));
}

// The rect grown to hold the point, also when the point is the origin (which the unions pass over).
Rect rectHoldingPoint(const Rect& rect, Point p) {
    const double x0 = std::min(platform::minX(rect), p.x), y0 = std::min(platform::minY(rect), p.y);
    const double x1 = std::max(platform::maxX(rect), p.x), y1 = std::max(platform::maxY(rect), p.y);
    return platform::makeRect(x0, y0, x1 - x0, y1 - y0);
}

// The handle drawn on a vertex, h to each side.
Rect knobRect(Point p, double h) {
    return platform::makeRect(p.x - h, p.y - h, 2 * h, 2 * h);
}

// The stroke of the polyline through the neighbourhood's vertices, the moved one at vertex. Its ends get
// butt caps: in the whole path they are joins, which reach at least as far across the line.
Rect neighbourhoodStrokeBounds(const Point (&vertices)[2 * kNeighbourhoodReach + 1], Point vertex,
                               const VLDGraphicStyle& style) {
    const Ref<BezierPath> piece = BezierPath::path();
    piece->moveTo(vertices[0]);
    for (int i = 1; i <= 2 * kNeighbourhoodReach; ++i)
        piece->lineTo(i == kNeighbourhoodReach ? vertex : vertices[i]);
    return strokeBoundsWithDrawsLine(*piece, style.drawsLine(), style.lineWidth(), kLineCapButt,
                                     style.lineJoinStyle(), style.miterLimit());
}

} // namespace

void VLDBezier::didChangeByMovingVertex(int element, Point oldVertex, std::uint64_t stampBefore) {
    const bool measured = stampBefore != 0 && measuredLength.stamp == stampBefore;
    const std::optional<double> change = measured ? lengthChangeAfterVertexMove(element, oldVertex) : std::nullopt;
    measuredLength = change ? MeasuredLength{path->contentStamp(), measuredLength.length + *change} : MeasuredLength{};
    const std::optional<GrownBounds> grown = grownBoundsAfterVertexMove(element, oldVertex);
    pendingGrownBounds = grown ? std::make_unique<GrownBounds>(*grown) : nullptr;
    didChange();
    pendingGrownBounds.reset();
}

std::optional<double> VLDBezier::lengthChangeAfterVertexMove(int element, Point oldVertex) const {
    // Only a line-to between straight pieces: a curve, a close or a subpath's start reach further.
    Point points[3];
    if (element < 1 || path->elementAt(element, points) != PathElement::lineTo)
        return std::nullopt;
    const Point vertex = points[0];
    const PathElement before = path->elementAt(element - 1, points);
    if (before != PathElement::lineTo && before != PathElement::moveTo)
        return std::nullopt;
    double change = distanceBetweenPoints(points[0], vertex) - distanceBetweenPoints(points[0], oldVertex);
    if (element + 1 < path->elementCount()) {
        const PathElement after = path->elementAt(element + 1, points);
        if (after == PathElement::lineTo)
            change += distanceBetweenPoints(vertex, points[0]) - distanceBetweenPoints(oldVertex, points[0]);
        else if (after != PathElement::moveTo)
            return std::nullopt;
    }
    return change;
}

std::optional<VLDBezier::GrownBounds> VLDBezier::grownBoundsAfterVertexMove(int element,
                                                                            Point oldVertex) const {
    // Only the plain path classes measure their bounds as below; the others add their own parts.
    const std::type_info& type = typeid(*this);
    if (type != typeid(VLDBezier) && type != typeid(VLDPath))
        return std::nullopt;
    if (!visibleBoundsValid())
        return std::nullopt;
    // Arrowheads, shadows, brushes, annotations, jumps and the centre mark measure the whole path.
    if (exactBoundsRequired() || brushArtworkDrawn() ||
        (annotationValue && annotationValue->annotationInUse()) ||
        (crossOverValue && crossOverValue->crossOverHasExtendedBounds()) ||
        (acceptsMarkCenter() && markCenter()))
        return std::nullopt;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    if (!style)
        return std::nullopt;
    // The neighbourhood must be lines inside one subpath: a move or a line, then only lines.
    const int first = element - kNeighbourhoodReach;
    if (first < 0 || element + kNeighbourhoodReach >= path->elementCount())
        return std::nullopt;
    Point vertices[2 * kNeighbourhoodReach + 1];
    for (int i = 0; i <= 2 * kNeighbourhoodReach; ++i) {
        Point points[3];
        const PathElement kind = path->elementAt(first + i, points);
        if (kind != PathElement::lineTo && !(i == 0 && kind == PathElement::moveTo))
            return std::nullopt;
        vertices[i] = points[0];
    }
    const Point moved = vertices[kNeighbourhoodReach];
    const Rect before = neighbourhoodStrokeBounds(vertices, oldVertex, *style);
    const Rect after = neighbourhoodStrokeBounds(vertices, moved, *style);
    const GraphicController* controller = graphicController();
    const double h = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    const Rect knobBefore = adjustBoundsRect(unionRectAllowingEmpty(before, knobRect(oldVertex, h)));
    const Rect knobAfter = adjustBoundsRect(unionRectAllowingEmpty(after, knobRect(moved, h)));
    // Bounds not measured since the last change stay so, to be measured when asked.
    if (!shrinkImpossible(visibleBounds(), before, after, kStrokeBoundsMargin) ||
        (hiddenBoundsValid() && !shrinkImpossible(hiddenBounds(), Rect{oldVertex, {}}, Rect{moved, {}})) ||
        (selectedBoundsValid() &&
         !shrinkImpossible(selectedBounds(), knobBefore, knobAfter, kStrokeBoundsMargin)))
        return std::nullopt;
    GrownBounds grown;
    grown.visible = unionRectAllowingEmpty(visibleBounds(), after);
    if (hiddenBoundsValid())
        grown.hidden = rectHoldingPoint(hiddenBounds(), moved);
    if (selectedBoundsValid())
        grown.selected = unionRectAllowingEmpty(selectedBounds(), knobAfter);
    return grown;
}
