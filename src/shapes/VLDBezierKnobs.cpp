/*
 * Numbers the draggable points of a path, finds the one under a given point and moves them. With n
 * elements, element i has its vertex at knob 9 + i and, if it is a curve, its control points at 9
 * + n + i and 9 + 2 * n + i, so a control knob's number holds only while the element count stays
 * the same. knobUnderPoint and nodeUnderPoint search through KnobWalk, which leaves out vertices
 * doubled by closing. Vertex moves by knob, by point and by document point meet in
 * bezMovePointAtIndex, which snaps or constrains the drag before changing the elements.
 */
#include "shapes/VLDBezier.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"

#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The Shift constraint's snapping segment reaches this many times (snap radius + drag length) to each
// side of the constrained point, far enough for any crossing the drag could snap to.
constexpr double kConstraintReachFactor = 4;

// Which knob range a knob lies in, and the element it belongs to.
enum class KnobKind { none, vertex, control1, control2 };

// With n = 4, offsets 0 to 3 from the first vertex knob are vertices, 4 to 7 first control points
// and 8 to 11 second ones, so offset 6 is control 1 of element 2. Only the range is tested, not
// whether the element is a curve. *element is written only when the result isn't none.
KnobKind knobKindOf(std::int64_t knob, std::int64_t n, std::int64_t* element) {
    const std::int64_t k = knob - VLDBezier::kFirstVertexKnob;
    if (n <= 0 || k < 0 || k >= 3 * n)
        return KnobKind::none;
    *element = k % n;
    return k < n ? KnobKind::vertex : k < 2 * n ? KnobKind::control1 : KnobKind::control2;
}

// Walks the elements as knobs see them: a line or curve closing its subpath onto the subpath's start
// has no vertex of its own, and a close steps over the move back to that start that follows it.
class KnobWalk {
public:
    KnobWalk(const BezierPath& path, double halfHandle) : path(path), halfHandle(halfHandle) {}

    // Calls visit(index, kind, points, vertexHasKnob) for each element that offers knobs.
    template <class Visit> void run(Visit&& visit) {
        const int n = path.elementCount();
        Point subpathStart;
        for (int i = 0; i < n; ++i) {
            Point points[3];
            const PathElement kind = path.elementAt(i, points);
            if (kind == PathElement::closePath) {
                if (stepsOverFollowingMove(i, subpathStart))
                    ++i;
                continue;
            }
            if (kind == PathElement::moveTo)
                subpathStart = points[0];
            const Point vertex = kind == PathElement::curveTo ? points[2] : points[0];
            // In move A, line B, line C, line A, close, move A, element 3 is closing and the final
            // move is stepped over, which leaves the vertex knobs 9, 10 and 11.
            const bool closing = kind != PathElement::moveTo && i + 1 < n &&
                                 path.elementAt(i + 1) == PathElement::closePath &&
                                 platform::length(vertex - subpathStart) < halfHandle;
            // A visit that returns true ends the walk, which is how the hit tests stop at their
            // first hit.
            if (visit(i, kind, points, !closing))
                return;
        }
    }

private:
    // The move the path store adds after a close returns to the subpath's start; a move to anywhere
    // else opens a new subpath and has knobs of its own.
    bool stepsOverFollowingMove(int close, Point subpathStart) const {
        // The points must be equal, while a closing vertex need only lie within half a handle. A
        // start that moves must therefore take this move along, as moveClosingVertexWithStart
        // does, or the move would gain a knob of its own.
        Point points[3];
        return close + 1 < path.elementCount() && path.elementAt(close + 1, points) == PathElement::moveTo &&
               points[0] == subpathStart;
    }

    // Held by reference, so the path must outlive the walk.
    const BezierPath& path;
    double halfHandle;
};

} // namespace

// Knob numbers

std::int64_t VLDBezier::nKnobs() const {
    // A count, not the highest knob number, because the control numbers of lines and moves stay
    // unused. A move followed by one open curve gives 1 + 3 = 4 knobs, though its numbers reach
    // 14.
    std::int64_t count = 0;
    KnobWalk(*path, graphicHalfHandleWidth()).run([&](int, PathElement kind, const Point*, bool vertexKnob) {
        if (kind == PathElement::curveTo)
            count += vertexKnob ? 3 : 0;
        else
            count += vertexKnob ? 1 : 0;
        return false;
    });
    return count;
}

// The second control knob of the last element: with n = 4 that is 9 + 2 * 4 + 3 = 20.
std::int64_t VLDBezier::maxKnobIndex() const {
    return 3 * static_cast<std::int64_t>(path->elementCount()) + 8;
}

Point VLDBezier::screenPointAtIndex(std::int64_t index) const {
    return pointAtBezierIndex(*path, index);
}

// The first vertex has none before it, so it gets a default point.
Point VLDBezier::backPointAtIndex(std::int64_t index) const {
    return index < 1 ? Point{} : screenPointAtIndex(index - 1);
}

Point VLDBezier::upPointAtIndex(std::int64_t index) const {
    return screenPointAtIndex(index + 1);
}

Point VLDBezier::pointForKnob(std::int64_t knob) const {
    const std::int64_t n = path->elementCount();
    std::int64_t element = 0;
    const KnobKind kind = knobKindOf(knob, n, &element);
    if (kind == KnobKind::none)
        return {};
    if (kind == KnobKind::vertex)
        return screenPointAtIndex(element);
    Point points[3];
    // Lines and moves have numbers in the control ranges too, but no control points to return.
    if (path->elementAt(static_cast<int>(element), points) != PathElement::curveTo)
        return {};
    return kind == KnobKind::control1 ? points[0] : points[1];
}

std::int64_t VLDBezier::knobUnderPoint(Point point) const {
    // The annotation's anchor lies on the path, among the path's own knobs: it is found first.
    if (annotationValue && annotationValue->annotationInUse()) {
        if (const std::int64_t knob = annotationValue->knobUnderPoint(point))
            return knob;
    }
    // While the selected bounds are valid, a point outside them is turned away without walking the
    // path.
    if (selectedBoundsValid() && !platform::pointInRect(point, selectedBounds()))
        return kNoKnob;
    const std::int64_t n = path->elementCount();
    std::int64_t found = kNoKnob;
    const auto hit = [&](Point p) { return platform::pointInRect(point, handleHitRectAtPoint(p)); };
    KnobWalk(*path, graphicHalfHandleWidth())
        .run([&](int i, PathElement kind, const Point* points, bool vertexKnob) {
            if (kind != PathElement::curveTo) {
                if (vertexKnob && hit(points[0]))
                    found = 9 + i;
                return found != kNoKnob;
            }
            // Control points are tested before the curve's own vertex, so one lying on that vertex
            // can still be grabbed.
            if (hit(points[0])) {
                found = 9 + n + i;
            } else if (hit(points[1])) {
                found = 9 + 2 * n + i;
            } else if (vertexKnob && hit(points[2])) {
                // A control point of the next curve lying on this vertex is the one meant.
                Point next[3];
                const bool nextCurve = path->elementAt(i + 1, next) == PathElement::curveTo;
                found = nextCurve && hit(next[0]) ? 9 + n + i + 1 : 9 + i;
            }
            return found != kNoKnob;
        });
    return found;
}

// Looks at vertices alone, so a control point or the annotation lying on a vertex doesn't hide it.
std::int64_t VLDBezier::nodeUnderPoint(Point point) const {
    if (selectedBoundsValid() && !platform::pointInRect(point, selectedBounds()))
        return kNoKnob;
    std::int64_t found = kNoKnob;
    KnobWalk(*path, graphicHalfHandleWidth())
        .run([&](int i, PathElement kind, const Point* points, bool vertexKnob) {
            const Point vertex = kind == PathElement::curveTo ? points[2] : points[0];
            if (vertexKnob && platform::pointInRect(point, handleHitRectAtPoint(vertex)))
                found = 9 + i;
            return found != kNoKnob;
        });
    return found;
}

std::int64_t VLDBezier::openEndKnobAtPoint(Point point) const {
    const int n = path->elementCount();
    if (!selected() || !platform::pointInRect(point, selectedBounds()) || pathIsClosed(*path) || n < 2)
        return kNoKnob;
    std::int64_t found = kNoKnob;
    // Both ends are tried without stopping at a hit, so where their handles overlap the last
    // element wins.
    for (int index : {0, n - 1}) {
        if (path->elementAt(index) == PathElement::closePath)
            continue;
        // The vertex knob of the end, whatever kind of element ends there.
        if (platform::pointInRect(point, handleRectAtPoint(screenPointAtIndex(index))))
            found = 9 + index;
    }
    return found;
}

void VLDBezier::selectNodes(std::vector<VLDNode>* nodes, const Rect& rect) {
    if (!nodes)
        return;
    const std::int64_t n = path->elementCount();
    const auto offer = [&](std::int64_t knob, Point p) {
        VLDNode conflict;
        // Preset so that an editKnob that reports no conflict leaves a value that reads as none.
        conflict.knobNode = kNoKnob;
        if (platform::pointInRect(p, rect) && editKnob(knob, *nodes, &conflict) &&
            conflict.knobNode == kNoKnob)
            check(nodes, knob);
    };
    // Elements are read directly and not through KnobWalk, so a closing vertex is offered as well
    // as the start it lies on.
    for (std::int64_t i = 0; i < n; ++i) {
        Point points[3];
        switch (path->elementAt(static_cast<int>(i), points)) {
        case PathElement::moveTo:
        case PathElement::lineTo:
            offer(9 + i, points[0]);
            break;
        case PathElement::curveTo:
            offer(9 + i, points[2]);
            offer(9 + n + i, points[0]);
            offer(9 + 2 * n + i, points[1]);
            break;
        case PathElement::closePath:
            break;
        }
    }
}

// Accepts any knob and leaves the conflict untouched, so with this version selectNodes takes
// whatever lies in the rectangle.
bool VLDBezier::editKnob(std::int64_t, const std::vector<VLDNode>&, VLDNode*) const {
    return true;
}

void VLDBezier::tickleVertexWithknob(std::int64_t knob) {
    std::int64_t element = 0;
    if (knobKindOf(knob, path->elementCount(), &element) != KnobKind::none)
        setLastTickledVertex(element);
}

// Moves

std::int64_t VLDBezier::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    std::int64_t element = 0;
    const KnobKind kind = knobKindOf(knob, path->elementCount(), &element);
    // Numbers outside the path's three ranges, and calls without a vector, are left to the base
    // class.
    if (kind == KnobKind::none || !vector)
        return VLDGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    if (kind == KnobKind::vertex) {
        movePointAtIndex(element, vector, modifierFlags);
    } else {
        Point points[3];
        const int index = static_cast<int>(element);
        if (path->elementAt(index, points) == PathElement::curveTo) {
            if (kind == KnobKind::control1) {
                points[0] += *vector;
            } else {
                // Control 2 shapes the arrival at the curve's end, and Command takes that end
                // along. Neither control point is snapped here.
                points[1] += *vector;
                if (modifierFlags & platform::kCommandKeyFlag)
                    points[2] += *vector;
            }
            path->setAssociatedPoints(index, points);
            setBezPath(path);
        }
    }
    setLastTickledVertex(element);
    notifyConnectedGraphicsOfChange();
    return knob;
}

void VLDBezier::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    bezMovePointAtIndex(index, vector, modifierFlags);
}

void VLDBezier::movePointAtIndex(std::int64_t index, Point point) {
    const int n = path->elementCount();
    if (index < 0 || index >= n)
        return;
    std::int64_t moved = index;
    if (path->elementAt(static_cast<int>(index)) == PathElement::closePath) {
        // A close has no point of its own: the start of its subpath moves.
        moved = -1;
        // -1 stands for "not found yet", so the search stops at the nearest move before the close.
        for (std::int64_t i = index - 1; i >= 0 && moved < 0; --i) {
            if (path->elementAt(static_cast<int>(i)) == PathElement::moveTo)
                moved = i;
        }
        if (moved < 0)
            return;
    }
    // The target becomes a drag vector: from (10, 10) to (13, 14) it is (3, 4). Flags of 0 rule
    // out the modifier key behaviour but not the grid, so callers that need the exact point clear
    // the snap state first.
    Point vector = point - screenPointAtIndex(moved);
    movePointAtIndex(moved, &vector, 0);
}

void VLDBezier::bezMovePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    const int n = path->elementCount();
    if (!vector || index < 0 || index >= n)
        return;
    const int i = static_cast<int>(index);
    GraphicGridPair* grid = graphicGridPair();
    Point points[3];
    const PathElement kind = path->elementAt(i, points);
    const bool command = (modifierFlags & platform::kCommandKeyFlag) != 0;
    const bool control = (modifierFlags & platform::kControlKeyFlag) != 0;
    Point next[3];
    const bool nextIsCurve = i + 1 < n && path->elementAt(i + 1, next) == PathElement::curveTo;

    if (kind == PathElement::closePath) {
        setBezPath(path);
        return;
    }
    if (kind == PathElement::curveTo) {
        const Point oldEnd = points[2];
        // Snapping comes first because it may rewrite *vector, and the control points below must
        // move by the snapped distance.
        points[2] = grid ? grid->snapVectorPointer(vector, oldEnd, *this, modifierFlags) : oldEnd + *vector;
        // Command carries both of this curve's control points. Control carries the two beside the
        // vertex, control 2 here and control 1 of the next curve, which keeps the shape of the
        // join. With neither key the vertex moves alone. Command wins if both are held.
        if (command) {
            points[0] += *vector;
            points[1] += *vector;
        } else if (control) {
            points[1] += *vector;
            if (nextIsCurve) {
                next[0] += *vector;
                path->setAssociatedPoints(i + 1, next);
            }
        }
        path->setAssociatedPoints(i, points);
        setBezPath(path);
        return;
    }

    const Point old = points[0];
    if (modifierFlags & platform::kShiftKeyFlag)
        constrainVertexMove(i, old, vector);
    else
        snapVertexMove(i, old, vector, modifierFlags);
    // Both helpers answer by rewriting *vector, so the caller also learns how far the vertex
    // really went.
    points[0] = old + *vector;
    path->setAssociatedPoints(i, points);
    if (control && nextIsCurve) {
        next[0] += *vector;
        path->setAssociatedPoints(i + 1, next);
    } else if (kind == PathElement::moveTo) {
        // The start has already been rewritten in the path, so its old place must be passed for
        // finding the points that lay on it.
        moveClosingVertexWithStart(i, old, points[0]);
    }
    setBezPath(path);
}

void VLDBezier::constrainVertexMove(int index, Point old, Point* vector) {
    // The constraint is measured from the vertex before, or from the next one for the first
    // vertex, which has none before it.
    const Point reference = index == 0 ? screenPointAtIndex(1) : screenPointAtIndex(index - 1);
    const Point constrained = snapPointToFifteenDegrees(old + *vector, reference);
    *vector = constrained - old;
    GraphicGridPair* grid = graphicGridPair();
    if (!grid || !grid->snappingEnds())
        return;
    // The constrained point may still snap to what crosses the constraint line near it.
    const double angle = angleFromPointToPoint(reference, constrained);
    // *vector is already the constrained drag here. With a snap radius of 5 and a drag of (3, 4),
    // whose length is 5, the reach is 4 * (5 + 5) = 40 to each side.
    const double reach = kConstraintReachFactor * (grid->snapRadius() + platform::length(*vector));
    const Point along{std::cos(angle) * reach, std::sin(angle) * reach};
    const Point reached =
        grid->snapExtendAngleConstrainedToPath(vector, old, constrained - along, constrained + along, *this);
    *vector = reached - old;
}

void VLDBezier::snapVertexMove(int index, Point old, Point* vector, std::uint64_t modifierFlags) {
    GraphicGridPair* grid = graphicGridPair();
    if (!grid) {
        return;
    }
    // The request and its reference point are set before the grid is called, since the grid is
    // handed this graphic.
    setSnapRequest(kSnapRequestOrient);
    setReferenceOrientSnap(index == 0 ? upPointAtIndex(0) : backPointAtIndex(index));
    // The returned point isn't needed, because the caller works out the new place from *vector.
    grid->snapVectorPointer(vector, old, *this, modifierFlags);
}

void VLDBezier::moveClosingVertexWithStart(int moveIndex, Point old, Point moved) {
    const double halfHandle = graphicHalfHandleWidth();
    const int n = path->elementCount();
    // Only the first close of the subpath is followed.
    for (int c = moveIndex + 2; c < n; ++c) {
        if (path->elementAt(c) != PathElement::closePath)
            continue;
        Point points[3];
        const PathElement closing = path->elementAt(c - 1, points);
        // A reference into points, so assigning to it below changes the array that is written
        // back.
        Point& vertex = closing == PathElement::curveTo ? points[2] : points[0];
        // A last vertex farther from the old start stays put, as it is a corner of its own and the
        // close draws the line between them.
        if (closing != PathElement::moveTo && closing != PathElement::closePath &&
            platform::length(vertex - old) < halfHandle) {
            vertex = moved;
            path->setAssociatedPoints(c - 1, points);
        }
        Point after[3];
        if (c + 1 < n && path->elementAt(c + 1, after) == PathElement::moveTo &&
            platform::length(after[0] - old) < halfHandle) {
            after[0] = moved;
            path->setAssociatedPoints(c + 1, after);
        }
        return;
    }
}

void VLDBezier::moveBy(Point vector) {
    movePathWithVector(*path, vector);
}

void VLDBezier::swapPoint(Point newPoint, std::int64_t index, Point oldPoint) {
    GraphicGridPair* grid = graphicGridPair();
    // Undo and redo put the vertex exactly where it was: nothing snaps while it moves.
    const std::uint64_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    // The view is told before the move, while the graphic still stands in its old place.
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
    movePointAtIndex(index, newPoint);
    // The two points trade places: swapPoint(B, 3, A) registers swapPoint(A, 3, B), and running
    // that registers the redo in turn.
    registerUndo([oldPoint, index, newPoint](VLDGraphic& graphic) {
        static_cast<VLDBezier&>(graphic).swapPoint(oldPoint, index, newPoint);
    });
    didChange();
    // Clearing the snap state also handed it over, so it must be put back or the grid would stay
    // without it after this move.
    if (grid)
        grid->restoreSnapState(snapState);
}

Point VLDBezier::docPointAtIndex(std::int64_t index) const {
    if (index < 0 || index >= path->elementCount())
        return {};
    const Point p = screenPointAtIndex(index);
    const GraphicLayer* layer = graphicLayer();
    if (!layer)
        return p;
    // Screen goes to native and native to document units; movePointAtIndexToDocPoint runs the same
    // steps backwards. Without a layer both treat the point as it stands.
    return {layer->docLengthFromNativeLength(layer->xNativePositionFromXScreenPosition(p.x)),
            layer->docLengthFromNativeLength(layer->yNativePositionFromYScreenPosition(p.y))};
}

void VLDBezier::movePointAtIndexToDocPoint(std::int64_t index, Point docPoint) {
    // An infinite or NaN coordinate is refused before it can get into the path.
    if (index < 0 || index >= path->elementCount() || !platform::isFinite(docPoint))
        return;
    Point point = docPoint;
    if (const GraphicLayer* layer = graphicLayer())
        point = {layer->xScreenPositionFromXNativePosition(layer->nativeLengthFromDocLength(docPoint.x)),
                 layer->yScreenPositionFromYNativePosition(layer->nativeLengthFromDocLength(docPoint.y))};
    GraphicGridPair* grid = graphicGridPair();
    // With snapping cleared, the vertex lands on the requested document point and not on something
    // near it.
    const std::uint64_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    movePointAtIndex(index, point);
    if (grid)
        grid->restoreSnapState(snapState);
}
