/*
 * Keeps track of where a graphic's path is to be cut: the graphic, the point, the segment and the
 * position u along that segment. A mark starts from a found intersection and can then take over a
 * nearby mark's values, slide along its curve to meet another mark, or snap to a vertex. Sliding
 * changes both marks, and u and the point are updated together there. The vertex number and the
 * intersection flag decide how the mark is drawn.
 */
#include "tools/VLDCutMark.h"

#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersect.h"
#include "model/GraphicController.h"
#include "model/VLDGraphic.h"
#include "tools/VLDKnife.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Two cut points this close already lie on the crossing.
constexpr double kCutMarkMeetDistance = 0.0005;
// Tangents whose cross product is this small are parallel: no crossing to move to.
constexpr double kCutMarkParallel = 1e-7;
// The finite-difference steps never shrink below this.
constexpr double kCutMarkMinStep = 1e-4;
// A share of the segment: the first tangent is measured between u - 0.05 and u + 0.05.
constexpr double kCutMarkFirstStep = 0.05;
constexpr int kCutMarkIterations = 8;
// A mark's vertex test reaches this far in drawing units, at any zoom.
constexpr double kCutMarkVertexReach = 1.2;
// The mark's size in half handles, and how much an intersection mark grows (a share of its width).
constexpr double kMarkWidth = 4.5;
constexpr double kMarkHeight = 3.5;
constexpr double kIntersectMarkGrowth = 0.35;

// Without a graphic or a controller the size is 0, and the mark's rectangle shrinks to its point.
double markHalfHandleWidth(const VLDGraphic* graphic) {
    const GraphicController* controller = graphic ? graphic->graphicController() : nullptr;
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

// Null when the mark has no graphic, the graphic has no path or the segment is not valid;
// intersectWithCutMark then leaves both marks untouched.
Ref<VLDBezSegment> markSegment(const VLDCutMark& mark) {
    const Ref<platform::BezierPath> path = mark.graphicToCut() ? mark.graphicToCut()->bezPath() : nullptr;
    if (!path)
        return nullptr;
    Ref<VLDBezSegment> segment =
        platform::make<VLDBezSegment>(path.get(), static_cast<int>(mark.cutSegment()));
    return segment->segValid() ? segment : nullptr;
}

} // namespace

Ref<VLDCutMark> VLDCutMark::intersectsWithVLDBezier(VLDIntersect& intersect, VLDGraphic& graphic,
                                                    int segment) {
    const Ref<platform::BezierPath> path = graphic.bezPath();
    if (!path || intersect.intersectsWithPath(*path, segment) != VLDIntersectCode::found)
        return nullptr;
    Ref<VLDCutMark> mark = platform::make<VLDCutMark>();
    // The mark holds its own reference, so the graphic stays alive as long as the mark does.
    mark->graphic = Ref<VLDGraphic>::retaining(&graphic);
    mark->point = intersect.intersection();
    mark->segment = segment;
    mark->u = intersect.uCut();
    return mark;
}

// The copy shares the graphic instead of duplicating it. The recut flag is not carried over.
Ref<VLDCutMark> VLDCutMark::copy() const {
    Ref<VLDCutMark> mark = platform::make<VLDCutMark>();
    mark->graphic = graphic;
    mark->point = point;
    mark->segment = segment;
    mark->u = u;
    mark->vertex = vertex;
    mark->intersection = intersection;
    return mark;
}

void VLDCutMark::setGraphicToCut(Ref<VLDGraphic> cutGraphic) {
    graphic = std::move(cutGraphic);
}

bool VLDCutMark::mergeWithCutMark(const VLDCutMark& other, double acceptDistance) {
    // Only a mark waiting to be recut takes over another's values, and the distance must be
    // strictly below the limit. Clearing the flag afterwards means it merges once.
    if (!recut || platform::length(point - other.point) >= acceptDistance)
        return false;
    graphic = other.graphic;
    point = other.point;
    segment = other.segment;
    u = other.u;
    vertex = other.vertex;
    recut = false;
    return true;
}

void VLDCutMark::intersectWithCutMark(VLDCutMark& other) {
    intersectWithCutMark(other, kCutMarkFirstStep, kCutMarkFirstStep, kCutMarkIterations);
}

// Newton's method on two curves: each round replaces both by their tangents, finds where those
// lines cross and moves u and other.u there. It ends when the points meet, the tangents are
// parallel, a move brings no gain or the rounds run out.
void VLDCutMark::intersectWithCutMark(VLDCutMark& other, double deltaU, double otherDeltaU,
                                      int iterationCount) {
    const Ref<VLDBezSegment> a = markSegment(*this);
    const Ref<VLDBezSegment> b = markSegment(other);
    if (!a || !b)
        return;
    for (int n = iterationCount; n >= 1; --n) {
        const double dist = platform::length(point - other.point);
        if (dist <= kCutMarkMeetDistance) {
            // Only this mark is flagged as an intersection; the other one is just moved.
            intersection = true;
            return;
        }
        const Point tangentA =
            (a->evalAtPercentAlong(u + deltaU) - a->evalAtPercentAlong(u - deltaU)) / (2 * deltaU);
        const Point tangentB =
            (b->evalAtPercentAlong(other.u + otherDeltaU) - b->evalAtPercentAlong(other.u - otherDeltaU)) /
            (2 * otherDeltaU);
        const double det = tangentA.y * tangentB.x - tangentA.x * tangentB.y;
        if (std::abs(det) <= kCutMarkParallel)
            return;
        const Point d = a->evalAtPercentAlong(u) - b->evalAtPercentAlong(other.u);
        // Solves point + tangentA * du = other.point + tangentB * dv. With tangents (10, 0) and
        // (0, 10) and d = (-1, 2), det is -100, so du is 0.1 and dv is 0.2.
        const double du = (tangentB.y * d.x - tangentB.x * d.y) / det;
        const double dv = (tangentA.y * d.x - tangentA.x * d.y) / det;
        // Clamping keeps the point on its segment when the tangents cross beyond an end.
        u = std::clamp(u + du, 0.0, 1.0);
        point = a->evalAtPercentAlong(u);
        other.u = std::clamp(other.u + dv, 0.0, 1.0);
        other.point = b->evalAtPercentAlong(other.u);
        // The moved values stay even when they moved apart; the multi-knife restores them then.
        if (platform::length(point - other.point) >= dist)
            return;
        // The next tangent is sampled over half the last move, so it sharpens as the marks close
        // in: a du of 0.04 gives 0.02. The floor also keeps the division by 2 * deltaU away from
        // zero.
        deltaU = std::max(kCutMarkMinStep, std::abs(du) / 2);
        otherDeltaU = std::max(kCutMarkMinStep, std::abs(dv) / 2);
    }
}

void VLDCutMark::checkForCutVertex() {
    // -1 stands for no vertex, and setting it first covers a mark without a graphic.
    vertex = -1;
    if (!graphic)
        return;
    Point found;
    vertex = knifeCutVertexNear(*graphic, point, kCutMarkVertexReach, &found);
    // Only the point snaps to the vertex; the segment and u keep their values.
    if (vertex != -1)
        point = found;
}

Rect VLDCutMark::cutMarkRect() const {
    const double h = markHalfHandleWidth(graphic.get());
    const double w = kMarkWidth * h, height = kMarkHeight * h;
    const Rect rect = platform::makeRect(point.x - w / 2, point.y - height / 2, w, height);
    const double grow = kIntersectMarkGrowth * w;
    // Negative insets enlarge the rectangle. With a half handle of 2 the mark is 9 by 7, and an
    // intersection adds 3.15 on each side, making it 15.3 by 13.3.
    return intersection ? platform::insetRect(rect, -grow, -grow) : rect;
}

void VLDCutMark::loadCutMarkPath(platform::BezierPath& path) const {
    const Rect rect = cutMarkRect();
    // An oval marks a cut along a segment and a rectangle one at a vertex. The shapes are added to
    // whatever the path already holds.
    if (vertex == -1)
        path.appendOvalInRect(rect);
    else
        path.appendRect(rect);
    if (!intersection)
        return;
    // The diagonals of the square of the rectangle's width at its origin corner.
    const double x = platform::minX(rect), y = platform::minY(rect), w = platform::width(rect);
    path.moveTo({x, y});
    path.lineTo({x + w, y + w});
    path.moveTo({x, y + w});
    path.lineTo({x + w, y});
}
