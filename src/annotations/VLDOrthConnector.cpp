/*
 * Keeps a connector's path on alternating horizontal and vertical legs while it is drawn, dragged,
 * moved or pulled back to the graphics it is glued to. A drag enters through movePointAtIndex,
 * which picks a case by the vertex's place and by which ends are glued, moves that vertex, then
 * moves its neighbours by the one coordinate they share with it. The lock tests tell which
 * coordinate that is, so they are read before anything moves. Followers go through
 * orthConnMovePointAtIndex, not movePointAtIndex, so one follower does not drag the next. Corner
 * joins are built only for drawing and leave the stored path unchanged; one radius, set through a
 * single knob on the first corner, serves all corners.
 */
#include "annotations/VLDOrthConnector.h"

#include "annotations/ConnectorPanelSyncHooks.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicController.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"
#include "shapes/PathGuides.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/HookSlot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kTolerance = VLDOrthConnector::kAxisTolerance;
constexpr platform::Size kOrthConnectorDefaultSize{140, 75};

bool same(double a, double b) {
    return std::fabs(a - b) < kTolerance;
}

// Zero counts as positive, so the result can be used as a direction without a zero case.
double signOf(double value) {
    return value < 0 ? -1 : 1;
}

// One step from a toward b along an axis: +1 or -1 (+1 when they coincide).
double toward(double from, double to) {
    return to < from ? -1 : 1;
}

} // namespace

// Grid snapping saved and switched off from suspend() on, restored when the drag step ends.
struct VLDOrthConnector::SnapHold {
    // The pair may be null; suspend() then does nothing and the destructor has nothing to restore.
    explicit SnapHold(GraphicGridPair* pair) : grid(pair) {}
    ~SnapHold() {
        if (held)
            grid->restoreSnapState(state);
    }
    // Not copyable, because two holders of one saved state would restore it twice.
    SnapHold(const SnapHold&) = delete;
    SnapHold& operator=(const SnapHold&) = delete;
    void suspend() {
        // A second call is ignored: it would save the already cleared state over the real one, and
        // the destructor would then leave snapping off. Holds may nest, since an inner one ends
        // first and puts back what it found.
        if (grid && !held) {
            state = grid->returnAndClearSnapState();
            held = true;
        }
    }
    GraphicGridPair* grid;
    std::uint64_t state = 0;
    bool held = false;
};

Ref<VLDGraphic> VLDOrthConnector::makeGraphicOfSameClass() const {
    return platform::make<VLDOrthConnector>();
}

std::string VLDOrthConnector::typeNameForMenu() {
    return localizedAppString("Orthogonal Connector");
}

// The sample is a step of three legs that turns at half the width. With a rect of 140 by 75 at the
// origin its vertices are (0,75), (70,75), (70,150) and (140,150).
Ref<VLDGraphic> VLDOrthConnector::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDOrthConnector> sample = platform::make<VLDOrthConnector>();
    const Rect r = sampleRect(*sample, bounds, kOrthConnectorDefaultSize);
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const Ref<BezierPath> step = BezierPath::path();
    step->moveTo({x, y + h});
    step->lineTo({x + w / 2, y + h});
    step->lineTo({x + w / 2, y + 2 * h});
    step->lineTo({x + w, y + 2 * h});
    sample->setBezPath(step);
    return sample;
}

void VLDOrthConnector::vldinitWithOrthConnector(const VLDOrthConnector& other) {
    vldinitWithConnector(other);
}

// Each path element counts as one vertex, so a vertex index is also an element index and can be
// passed to elementAt.
std::int64_t VLDOrthConnector::vertexCount() const {
    return bezPath()->elementCount();
}

// Spot 0 is the start of the path and spot 1 its end.
bool VLDOrthConnector::endGlued(int spot) const {
    return connectionTargetRecord().spotConnected(spot);
}

// Lock tests

bool VLDOrthConnector::xLockedWithPointAfterPoint(std::int64_t i) const {
    // True when the leg from i to i + 1 is vertical and the leg after it, if there is one, is
    // horizontal. With (0,0), (0,50), (80,50) vertex 0 is locked in x; with (0,0), (0,50), (0,90)
    // it is not, because the path does not turn at vertex 1. An index without a following vertex
    // gives false.
    const std::int64_t n = vertexCount();
    if (i < 0 || i + 1 >= n)
        return false;
    return same(vertex(i).x, vertex(i + 1).x) &&
           (i >= n - 2 || std::fabs(vertex(i + 1).y - vertex(i + 2).y) <= kTolerance);
}

// The same test for a horizontal leg followed by a vertical one. A leg of zero length can pass
// both tests; the callers look at x first, so it is treated as vertical.
bool VLDOrthConnector::yLockedWithPointAfterPoint(std::int64_t i) const {
    const std::int64_t n = vertexCount();
    if (i < 0 || i + 1 >= n)
        return false;
    return same(vertex(i).y, vertex(i + 1).y) &&
           (i >= n - 2 || std::fabs(vertex(i + 1).x - vertex(i + 2).x) <= kTolerance);
}

// Mirror of the test above, looking toward the start: the leg from i - 1 to i must be vertical and
// the leg before that, if there is one, horizontal.
bool VLDOrthConnector::xLockedWithPointBeforePoint(std::int64_t i) const {
    if (i < 1 || i >= vertexCount())
        return false;
    return same(vertex(i).x, vertex(i - 1).x) &&
           (i < 2 || std::fabs(vertex(i - 1).y - vertex(i - 2).y) <= kTolerance);
}

bool VLDOrthConnector::yLockedWithPointBeforePoint(std::int64_t i) const {
    if (i < 1 || i >= vertexCount())
        return false;
    return same(vertex(i).y, vertex(i - 1).y) &&
           (i < 2 || std::fabs(vertex(i - 1).x - vertex(i - 2).x) <= kTolerance);
}

// Stops a move of a from landing on its neighbour b, which would leave a leg without length or
// direction. If a is (0,0), b is (50,0) and the vector is (50,0), the x part grows by
// kCollapseJump in its own direction. A move that ends anywhere else is left alone.
void VLDOrthConnector::checkVector(Point* vector, Point a, Point b) {
    double ax = a.x;
    if (vector->x != 0 && same(a.y, b.y)) {
        ax = a.x + vector->x;
        if (same(ax, b.x))
            vector->x += signOf(vector->x) * kCollapseJump;
    }
    // Uses the x that a would have after the requested move, without the added jump, so a leg
    // already opened in x is still judged by where the caller wanted to go.
    if (vector->y != 0 && same(ax, b.x) && same(a.y + vector->y, b.y))
        vector->y += signOf(vector->y) * kCollapseJump;
}

// Checks the vertex against both neighbours. The second check sees the vector as the first one
// left it. An end vertex has one neighbour and gets one check.
void VLDOrthConnector::checkVector(Point* vector, std::int64_t index) const {
    const std::int64_t n = vertexCount();
    if (!vector || index < 0 || index >= n)
        return;
    if (index > 0)
        checkVector(vector, vertex(index), vertex(index - 1));
    if (index < n - 1)
        checkVector(vector, vertex(index), vertex(index + 1));
}

// Shifts one vertex without snapping, glue handling or followers, so the caller answers for the
// neighbouring legs. A curve element moves with both its control points and keeps its shape at
// that end; a closePath has no point to move.
void VLDOrthConnector::setVertexDirectly(std::int64_t index, Point delta) {
    BezierPath& path = *bezPath();
    if (index < 0 || index >= path.elementCount())
        return;
    Point points[3];
    const PathElement kind = path.elementAt(static_cast<int>(index), points);
    if (kind == PathElement::closePath)
        return;
    const int count = kind == PathElement::curveTo ? 3 : 1;
    for (int k = 0; k < count; ++k)
        points[k] += delta;
    path.setAssociatedPoints(static_cast<int>(index), points);
    setBezPath(bezPath());
}

// Takes copies of the target record and the path, so later edits here cannot alter the snapshot.
// The record is put in place before registering, so that registration works from the restored
// ends.
void VLDOrthConnector::takeEditableStateFrom(const VLDOrthConnector& snapshot) {
    setConnectionTarget(snapshot.connectionTargetRecord().copy());
    registerWithTargetGraphics();
    setBezPath(snapshot.bezPath()->copy());
    invalidateBounds();
    clearEffects();
    didChange();
}

// A snapshot of another class is ignored and leaves this connector as it is.
void VLDOrthConnector::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    if (const auto* before = dynamic_cast<const VLDOrthConnector*>(&snapshot))
        takeEditableStateFrom(*before);
}

// Completes a whole move for a free start. Dragging vertex 1 has already carried the start along
// in the coordinate they share, so only the other part is still due: for a vertical first leg and
// a vector of (10,5) the start has its 10 and gets (0,5) here. Adding the full vector would count
// the shared part twice.
void VLDOrthConnector::correctFirstPointbyVector(Point vector) {
    if (vertexCount() < 2)
        return;
    const Point lacking = xLockedWithPointAfterPoint(0)   ? Point{0, vector.y}
                          : yLockedWithPointAfterPoint(0) ? Point{vector.x, 0}
                                                          : vector;
    setVertexDirectly(0, lacking);
}

// The same completion for a free last vertex, judged by the leg that leads into it.
void VLDOrthConnector::correctLastPointbyVector(Point vector) {
    const std::int64_t last = vertexCount() - 1;
    if (last < 1)
        return;
    const Point lacking = xLockedWithPointBeforePoint(last)   ? Point{0, vector.y}
                          : yLockedWithPointBeforePoint(last) ? Point{vector.x, 0}
                                                              : vector;
    setVertexDirectly(last, lacking);
}

// Moving points

void VLDOrthConnector::bezMovePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    BezierPath& path = *bezPath();
    const std::int64_t n = path.elementCount();
    if (!vector || index < 0 || index >= n)
        return;
    // Restores snapping on each way out of the method, the early return for other element kinds
    // included.
    SnapHold snaps(graphicGridPair());
    if (!gridSnapAppliesAtIndex(index))
        snaps.suspend();
    const int i = static_cast<int>(index);
    const bool command = (modifierFlags & platform::kCommandKeyFlag) != 0;
    const bool control = (modifierFlags & platform::kControlKeyFlag) != 0;
    Point points[3];
    const PathElement kind = path.elementAt(i, points);
    Point next[3];
    // Also loads the next element's points, which are used below only when that element is a
    // curve.
    const bool nextIsCurve = i + 1 < n && path.elementAt(i + 1, next) == PathElement::curveTo;
    // A glued end already stands on its connection point: the grid would pull it off.
    const bool gluedEnd = (index == 0 && endGlued(0)) || (index == n - 1 && endGlued(1));
    GraphicGridPair* grid = gluedEnd ? nullptr : graphicGridPair();
    // The vector goes in by pointer and is read again below for the control points, so they follow
    // whatever the snap made of it.
    const auto snapped = [&](Point from) {
        return grid ? grid->snapVectorPointer(vector, from, *this, modifierFlags) : from + *vector;
    };
    if (kind == PathElement::moveTo || kind == PathElement::lineTo) {
        points[0] = snapped(points[0]);
        // A line vertex has no control point of its own, so Control carries only the first control
        // point of a curve that starts here.
        if (control && nextIsCurve) {
            next[0] += *vector;
            path.setAssociatedPoints(i + 1, next);
        }
    } else if (kind == PathElement::curveTo) {
        points[2] = snapped(points[2]);
        // Command moves both control points of this curve with its end. Control instead moves the
        // two that adjoin the vertex, one on each side of it. Without either key the control
        // points stay where they are. Command wins when both are down.
        if (command) {
            points[0] += *vector;
            points[1] += *vector;
        } else if (control) {
            points[1] += *vector;
            if (nextIsCurve) {
                next[0] += *vector;
                path.setAssociatedPoints(i + 1, next);
            }
        }
    } else {
        return;
    }
    path.setAssociatedPoints(i, points);
    setBezPath(bezPath());
}

// Moves a single vertex for the drag methods. A free end goes straight to the path edit; inner
// vertices and glued ends take the base class route. Both bypass this class's movePointAtIndex,
// which would pull in further neighbours.
void VLDOrthConnector::orthConnMovePointAtIndex(std::int64_t index, Point* vector,
                                                std::uint64_t modifierFlags) {
    const std::int64_t last = vertexCount() - 1;
    if ((index == 0 && !endGlued(0)) || (index == last && !endGlued(1)))
        bezMovePointAtIndex(index, vector, modifierFlags);
    else
        VLDConnector::movePointAtIndex(index, vector, modifierFlags);
}

void VLDOrthConnector::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    const std::int64_t n = vertexCount();
    if (!vector || index < 0 || index >= n)
        return;
    // A vertex under the connection lock is left wholly to the base class, with no followers from
    // here.
    if (moveConnectionLockAppliesAtIndex(index)) {
        VLDConnector::movePointAtIndex(index, vector, modifierFlags);
        return;
    }
    SnapHold snaps(graphicGridPair());
    if (!gridSnapAppliesAtIndex(index))
        snaps.suspend();
    // The order of these cases matters. Ends come first, so the later ones deal with inner
    // vertices only. The single corner of a three-vertex connector is both index 1 and n - 2; a
    // glued start then takes it before a glued end can.
    if (index == 0 || index == n - 1)
        dragEnd(index, vector, modifierFlags, snaps);
    else if (index == 1 && endGlued(0))
        dragBesideGluedEnd(index, 2, false, vector, modifierFlags);
    else if (index == n - 2 && endGlued(1))
        dragBesideGluedEnd(index, index - 1, true, vector, modifierFlags);
    else
        dragInner(index, vector, modifierFlags, snaps);
}

void VLDOrthConnector::dragEnd(std::int64_t index, Point* vector, std::uint64_t modifierFlags,
                               SnapHold& snaps) {
    const bool start = index == 0;
    // Read before the move: once the end has shifted, its leg is no longer axis-parallel and both
    // tests would fail.
    const bool vertical = start ? xLockedWithPointAfterPoint(0) : xLockedWithPointBeforePoint(index);
    const bool horizontal = start ? yLockedWithPointAfterPoint(0) : yLockedWithPointBeforePoint(index);
    VLDConnector::movePointAtIndex(index, vector, modifierFlags);
    // The end has taken its snap by now. The follower must move by exactly the same amount, and a
    // snap of its own would tilt the leg.
    snaps.suspend();
    if (vertexCount() < 2 || (!vertical && !horizontal))
        return;
    // The follower takes only the shared coordinate, from the vector as the move left it. For a
    // vertical leg (0,0) to (0,50) with the start dragged by (10,5), the neighbour moves by
    // (10,0), giving (10,5) and (10,50).
    Point follower = vertical ? Point{vector->x, 0} : Point{0, vector->y};
    orthConnMovePointAtIndex(start ? 1 : index - 1, &follower, modifierFlags);
}

void VLDOrthConnector::dragBesideGluedEnd(std::int64_t index, std::int64_t partner, bool afterTests,
                                          Point* vector, std::uint64_t modifierFlags) {
    // Both ends glued hold the only corner of a three-vertex connector.
    if (vertexCount() == 3 && endGlued(0) && endGlued(1))
        return;
    // The leg tested is the one to the glued end: after the vertex when the end of the path is
    // glued, before it when the start is. The partner is the neighbour on the other side.
    const bool vertical = afterTests ? xLockedWithPointAfterPoint(index) : xLockedWithPointBeforePoint(index);
    const bool horizontal =
        afterTests ? yLockedWithPointAfterPoint(index) : yLockedWithPointBeforePoint(index);
    // The leg to the glued end changes length only; the next leg slides along with it.
    if (vertical)
        vector->x = 0;
    else if (horizontal)
        vector->y = 0;
    // Both vertices are checked before either moves, so they share one final vector and the leg
    // between them keeps its direction. With a glued start at (0,0), then (50,0) and (50,80), a
    // drag of (10,7) becomes (10,0) and gives (60,0) and (60,80).
    checkVector(vector, index);
    checkVector(vector, partner);
    orthConnMovePointAtIndex(index, vector, modifierFlags);
    orthConnMovePointAtIndex(partner, vector, modifierFlags);
}

void VLDOrthConnector::dragInner(std::int64_t index, Point* vector, std::uint64_t modifierFlags,
                                 SnapHold& snaps) {
    // The locks are taken from the leg after the vertex, before it moves. In a path that
    // alternates, the leg before it runs the other way, so this one answer settles both followers.
    const bool vertical = xLockedWithPointAfterPoint(index);
    const bool horizontal = !vertical && yLockedWithPointAfterPoint(index);
    checkVector(vector, index);
    VLDConnector::movePointAtIndex(index, vector, modifierFlags);
    // Only the dragged vertex may snap; its followers copy the resulting offset. In (0,0), (50,0),
    // (50,80), (90,80) a drag of vertex 1 by (5,7) gives (55,7), moves vertex 2 by (5,0) to
    // (55,80) and vertex 0 by (0,7) to (0,7).
    snaps.suspend();
    if (!vertical && !horizontal)
        return;
    // Each follower's vector is read before its guard runs; the guards lengthen the caller's vector.
    Point next = vertical ? Point{vector->x, 0} : Point{0, vector->y};
    checkVector(vector, index + 1);
    orthConnMovePointAtIndex(index + 1, &next, modifierFlags);
    Point previous = vertical ? Point{0, vector->y} : Point{vector->x, 0};
    checkVector(vector, index - 1);
    orthConnMovePointAtIndex(index - 1, &previous, modifierFlags);
}

// Moves the whole connector while glued ends hold their places. The path shifts as one piece when
// neither end is glued or both carry the move lock. With no lock the inner vertices are dragged
// and the legs stretch; with one lock that end moves and takes its neighbour along.
void VLDOrthConnector::moveBy(Point vector) {
    const VLDConnectionTarget& ends = connectionTargetRecord();
    const bool startGlued = endGlued(0);
    const bool finishGlued = endGlued(1);
    const bool startLock = ends.moveConnectionLockForSpot(0);
    const bool endLock = ends.moveConnectionLockForSpot(1);
    const std::int64_t n = vertexCount();
    if ((!startGlued && !finishGlued) || (startLock && endLock) || n < 2) {
        VLDPath::moveBy(vector);
        return;
    }
    if (!startLock && !endLock) {
        // Dragging every other vertex carries the legs between them along.
        const std::int64_t first = n == 3 && startGlued && finishGlued ? 3 : 1;
        // With five vertices, 1 and 3 are dragged; vertex 2 gets one coordinate from each. With
        // three vertices and both ends glued, the loop starts at 3 and never runs, so nothing
        // moves. The vector is copied on each round because a drag may change it.
        for (std::int64_t i = first; i < n; i += 2) {
            Point moved = vector;
            movePointAtIndex(i, &moved, 0);
        }
        if (!startGlued)
            correctFirstPointbyVector(vector);
        // With an even count the last index is odd, so the loop has already dragged the end itself
        // and a correction would move it twice.
        if (!finishGlued && n % 2 == 1)
            correctLastPointbyVector(vector);
        return;
    }
    // Exactly one end carries the lock from here on. The direction of its leg is read before it
    // moves, as in dragEnd.
    const bool start = startLock;
    const std::int64_t end = start ? 0 : n - 1;
    const bool vertical = start ? xLockedWithPointAfterPoint(0) : xLockedWithPointBeforePoint(end);
    const bool horizontal = start ? yLockedWithPointAfterPoint(0) : yLockedWithPointBeforePoint(end);
    Point moved = vector;
    VLDConnector::movePointAtIndex(end, &moved, 0);
    // A slanted leg has no shared coordinate to keep, so the neighbour then takes the full vector
    // and the leg holds its slant and length.
    Point follower = vertical ? Point{moved.x, 0} : horizontal ? Point{0, moved.y} : moved;
    orthConnMovePointAtIndex(start ? 1 : n - 2, &follower, 0);
}

// Brings each glued end back onto its target's connection point after the two have come apart.
// Ends under the move lock and free ends keep a zero offset and are not touched.
void VLDOrthConnector::snapConnectorEnds() {
    if (!graphicDocument() || vertexCount() == 0)
        return;
    const VLDConnectionTarget& ends = connectionTargetRecord();
    const VLDConnectorSpec& spec = connectorSpec();
    Point offsets[2];
    for (int spot : {0, 1}) {
        VLDGraphic* glued = ends.targetGraphicOForSpot(spot);
        if (glued && ends.spotConnected(spot) && !ends.moveConnectionLockForSpot(spot))
            offsets[spot] = glued->pointForConnectionIndex(ends.targetIndexForSpot(spot), spec) -
                            vertex(spot == 0 ? 0 : vertexCount() - 1);
    }
    // With both ends in place it returns before any invalidation or change notice.
    if (offsets[0] == Point{} && offsets[1] == Point{})
        return;
    // Invalidated before the move, so that the area the connector is about to leave is repainted
    // as well.
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
    // Dragging the end lets its neighbour follow, so the end legs stay axis-parallel.
    if (offsets[0] != Point{})
        movePointAtIndex(0, &offsets[0], 0);
    if (offsets[1] != Point{})
        movePointAtIndex(vertexCount() - 1, &offsets[1], 0);
    invalidateBounds();
    clearEffects();
    didChange();
}

// Straightens a path whose legs have drifted. The longer extent of the first leg sets its
// direction and the following legs alternate from there. (0,0), (50,3), (52,40) starts horizontal:
// vertex 1 becomes (50,0) and vertex 2 then (50,40). With a glued end, vertex 2 stays and vertex 1
// moves on to (52,0). Paths of fewer than three vertices are left as they are.
void VLDOrthConnector::checkOrthogonal() {
    const std::int64_t n = vertexCount();
    if (n < 3)
        return;
    const Point p0 = vertex(0), p1 = vertex(1);
    // A tie counts as vertical.
    bool horizontal = std::fabs(p0.x - p1.x) > std::fabs(p0.y - p1.y);
    for (std::int64_t i = 1; i < n; ++i, horizontal = !horizontal) {
        // Read afresh on each round, so a vertex is lined up with its already corrected
        // predecessor.
        const Point before = vertex(i - 1), at = vertex(i);
        const double off = horizontal ? before.y - at.y : before.x - at.x;
        if (std::fabs(off) <= kTolerance)
            continue;
        const Point shift = horizontal ? Point{0, off} : Point{off, 0};
        if (i == n - 1 && endGlued(1)) {
            // The glued end keeps its connection point; the corner before it slides along its own
            // leg, which runs the other way, so that leg stays axis-parallel too.
            setVertexDirectly(i - 1, Point{} - shift);
        } else {
            setVertexDirectly(i, shift);
        }
    }
    invalidateBounds();
}

// Creation

int VLDOrthConnector::pathConstraint() const {
    return kVLDPathConstraintOrthogonal;
}

Ref<VLDMouseTrail> VLDOrthConnector::firstPointBez(Point point) {
    Ref<VLDMouseTrail> trail = VLDConnector::firstPointBez(point);
    // Adds a further vertex on the starting point, which createWithPoint then moves along with the
    // pointer.
    bezPath()->lineTo(point);
    setBezPath(bezPath());
    didChange();
    return trail;
}

// Moves the last vertex to the point, then hands the trail the vertex as it stands after that
// move. The constraint is set before the point is added, so that it applies to this point too.
void VLDOrthConnector::createWithPoint(Point point, VLDMouseTrail& trail) {
    const std::int64_t n = vertexCount();
    if (n == 0)
        return;
    VLDConnector::movePointAtIndex(n - 1, point);
    trail.setPathConstraint(kVLDPathConstraintOrthogonal);
    trail.addPoint(vertex(n - 1), *bezPath());
    setBezPath(bezPath());
}

// Tells whether vertex i + 1 earns its place: it must lie apart from vertex i, and the path must
// not run straight on through it along an axis. (0,0), (50,0), (90,0) gives false for 0, while
// (0,0), (50,0), (50,40) gives true. An index with no vertex after it gives true.
bool VLDOrthConnector::pointsNonlinearAndDistinctFromIndex(std::int64_t i) const {
    const std::int64_t n = vertexCount();
    if (i < 0 || i > n - 2)
        return true;
    const double d = distinctDistance();
    const Point a = vertex(i), b = vertex(i + 1);
    if (distanceBetweenPoints(a, b) < d)
        return false;
    if (i == n - 2)
        return true;
    const Point c = vertex(i + 2);
    // When the next two vertices nearly coincide, no direction can be read from them. This one is
    // kept, and the pair is judged when the caller reaches it.
    if (distanceBetweenPoints(b, c) < d)
        return true;
    if (std::fabs(a.x - b.x) < d)
        return !(std::fabs(b.x - c.x) < d);
    if (std::fabs(a.y - b.y) < d)
        return !(std::fabs(b.y - c.y) < d);
    return true;
}

// Cleans up the finished path by dropping repeated vertices and those in the middle of a straight
// run. (0,0), (50,0), (90,0), (90,60) becomes (0,0), (90,0), (90,60). The start is kept as it is,
// and the result is rebuilt from straight lines.
void VLDOrthConnector::lastPointBezInView(GraphicView&) {
    const std::int64_t n = vertexCount();
    if (n < 3)
        return;
    std::vector<Point> kept{vertex(0)};
    std::int64_t at = 0;
    while (at + 1 < n) {
        std::int64_t examined = at;
        // Skips ahead until a vertex is worth keeping. Reaching the end of the path means that
        // even the last vertex did not stand apart from the one before it.
        while (examined + 1 < n && !pointsNonlinearAndDistinctFromIndex(examined))
            ++examined;
        if (examined + 1 >= n) {
            // The end coincides with the vertex before it: the end stays, on its connection point.
            if (kept.size() > 1)
                kept.back() = vertex(n - 1);
            else
                kept.push_back(vertex(n - 1));
            break;
        }
        kept.push_back(vertex(examined + 1));
        at = examined + 1;
    }
    const Ref<BezierPath> cleaned = BezierPath::path();
    cleaned->moveTo(kept.front());
    for (std::size_t k = 1; k < kept.size(); ++k)
        cleaned->lineTo(kept[k]);
    setBezPath(cleaned);
    invalidateBounds();
}

// Corners

double VLDOrthConnector::radiusForPoint(std::int64_t) const {
    // The index is ignored here and in setRadius: the connector spec holds one radius for all
    // corners.
    return connectorSpec().orthogonalJoinRadius();
}

void VLDOrthConnector::setRadius(double radius, std::int64_t) {
    connectionTargetRecord().connectorSpecRef()->setOrthogonalJoinRadius(radius);
}

// Builds the path with its corners cut back. For (0,0), (50,0), (50,40) and radius 10, the line
// stops at (40,0) and resumes at (50,10). A miter joins these with a straight line, the other
// joins with a curve.
Ref<BezierPath> VLDOrthConnector::connectorPathWithOrthogonalJoin(std::int32_t join) const {
    const Ref<BezierPath> corners = BezierPath::path();
    const std::int64_t n = vertexCount();
    if (n == 0)
        return corners;
    // How far the control points lie from the cut toward the corner. In the example above 0.5 puts
    // them at (45,0) and (50,5), and 0.9 at (49,0) and (50,9), which draws the curve closer to the
    // corner.
    const double k = join == kOrthogonalJoinSmooth ? 0.9 : 0.5;
    Point pen = vertex(0);
    corners->moveTo(pen);
    for (std::int64_t i = 1; i + 1 < n; ++i) {
        const Point v = vertex(i), next = vertex(i + 1);
        const double r = radiusForPoint(i);
        if (r <= kSharpRadius) {
            corners->lineTo(v);
            pen = v;
            continue;
        }
        // A corner takes at most half of its outgoing leg and what the previous corner left of the
        // incoming one.
        const bool horizontalIn = std::fabs(pen.x - v.x) > kTolerance;
        Point cut, out;
        if (horizontalIn) {
            const double t = std::min({std::fabs(v.x - pen.x), r, std::fabs(next.y - pen.y) / 2});
            cut = {v.x + toward(v.x, pen.x) * t, pen.y};
            out = {v.x, pen.y + toward(pen.y, next.y) * t};
        } else {
            const double t = std::min({std::fabs(v.y - pen.y), r, std::fabs(next.x - pen.x) / 2});
            cut = {pen.x, v.y + toward(v.y, pen.y) * t};
            out = {pen.x + toward(pen.x, next.x) * t, v.y};
        }
        corners->lineTo(cut);
        if (join == kOrthogonalJoinMiter) {
            corners->lineTo(out);
        } else {
            corners->curveTo(out, cut + (v - cut) * k, out + (v - out) * k);
        }
        pen = out;
    }
    if (n > 1)
        corners->lineTo(vertex(n - 1));
    return corners;
}

// A square join returns the stored path itself. Other joins return the one cached object, so a
// caller that keeps the result will see it change at the next request.
Ref<BezierPath> VLDOrthConnector::bezPathForDrawing() const {
    const std::int32_t join = connectorSpec().orthogonalJoin();
    if (join == kOrthogonalJoinSquare)
        return bezPath();
    // Rebuilt on every request into one path object kept for the purpose.
    const Ref<BezierPath> fresh = connectorPathWithOrthogonalJoin(join);
    if (!cornerPath)
        cornerPath = BezierPath::path();
    cornerPath->removeAllPoints();
    cornerPath->appendPath(*fresh);
    cornerPath->setLineWidth(bezPath()->lineWidth());
    return cornerPath;
}

// Radius knobs

std::int64_t VLDOrthConnector::orthogonalPathBaseKnob() const {
    // Knob numbers above this value belong to corner radii. With four vertices the base is 14 and
    // the radius knob 15. The value shifts with the vertex count, so it must be computed anew and
    // not stored.
    return vertexCount() + 10;
}

bool VLDOrthConnector::radiusKnobShown() const {
    return connectorSpec().orthogonalJoin() != kOrthogonalJoinSquare;
}

std::int64_t VLDOrthConnector::maxKnobIndex() const {
    return orthogonalPathBaseKnob() + 1;
}

// Places the knob inside the corner, the radius away from it along both legs: (40,10) for (0,0),
// (50,0), (50,40) and radius 10. A number that names no corner gives the zero point.
Point VLDOrthConnector::pointForOrthogonalPathKnob(std::int64_t knob) const {
    const std::int64_t base = orthogonalPathBaseKnob();
    const std::int64_t i = knob - base;
    if (knob <= base || i < 1 || i + 1 >= vertexCount())
        return {};
    const Point a = vertex(i - 1), v = vertex(i), b = vertex(i + 1);
    const double h = graphicHalfHandleWidth();
    // A zero radius still shows its knob beside the corner.
    const double t = std::max(radiusForPoint(i), h);
    Point knobPoint;
    if (std::fabs(v.x - a.x) > kTolerance)
        knobPoint = {v.x + toward(v.x, a.x) * t, v.y + toward(v.y, b.y) * t};
    else
        knobPoint = {v.x + toward(v.x, b.x) * t, v.y + toward(v.y, a.y) * t};
    // A radius longer than the legs would put the knob far outside the connector, so it is held
    // within the bounds widened by half a handle.
    const Rect reach = platform::insetRect(hiddenBounds(), -h, -h);
    knobPoint.x = std::clamp(knobPoint.x, reach.origin.x, reach.origin.x + reach.size.width);
    knobPoint.y = std::clamp(knobPoint.y, reach.origin.y, reach.origin.y + reach.size.height);
    return knobPoint;
}

// The quadrant of the direction from the midpoint between the two neighbours to the corner, which
// tells which way the corner points. A vertex that is no corner gives 0.
int VLDOrthConnector::quadForVertex(std::int64_t i) const {
    if (i < 1 || i + 1 >= vertexCount())
        return 0;
    const Point middle = (vertex(i - 1) + vertex(i + 1)) * 0.5;
    return quadrantOfAngle(angleFromPointToPoint(middle, vertex(i)));
}

// Inverse of the knob placement: the knob lies the radius away on both axes, so its distance from
// the corner is the radius times the square root of 2. For the corner (50,0) the point (40,10)
// gives 10 again. A point beyond the corner sees it in another quadrant and gives 0, so dragging
// past the corner does not make the radius grow again.
double VLDOrthConnector::radiusFromPoint(Point point, std::int64_t i) const {
    if (i < 1 || i + 1 >= vertexCount() || bezPath()->elementAt(static_cast<int>(i)) != PathElement::lineTo)
        return 0;
    const Point v = vertex(i);
    if (quadrantOfAngle(angleFromPointToPoint(point, v)) != quadForVertex(i))
        return 0;
    return distanceBetweenPoints(point, v) / std::numbers::sqrt2;
}

// The first corner stands for all of them, as the radius is shared.
void VLDOrthConnector::setOrthConnectorRadiusFromPoint(Point point) {
    setRadius(radiusFromPoint(point, 1), 1);
}

namespace {

HookSlot<ConnectorPanelSyncHooks> connectorPanelSyncHooksSlot;

} // namespace

void installConnectorPanelSyncHooks(ConnectorPanelSyncHooks* hooks) {
    connectorPanelSyncHooksSlot.install(hooks);
}

std::int64_t VLDOrthConnector::resizeOrthogonalRadiusByMovingKnob(std::int64_t knob, Point* vector,
                                                                  std::uint64_t) {
    // The old position is kept to work out how far the knob really went. It stays on the corner's
    // diagonal, so from (40,10) a vector of (-5,3) gives a radius of about 14.04, and the caller
    // gets back about (-4.04,4.04).
    const Point from = pointForOrthogonalPathKnob(knob);
    setOrthConnectorRadiusFromPoint(from + *vector);
    invalidateBounds();
    didChange();
    *vector = pointForOrthogonalPathKnob(knob) - from;
    // So that the connector panel, while it shows, reads the new radius.
    if (ConnectorPanelSyncHooks* hooks = connectorPanelSyncHooksSlot.installed())
        hooks->syncConnectorPanel();
    return knob;
}

std::int64_t VLDOrthConnector::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                  std::uint64_t modifierFlags) {
    if (knob > orthogonalPathBaseKnob())
        return resizeOrthogonalRadiusByMovingKnob(knob, vector, modifierFlags);
    return VLDConnector::resizeByMovingKnob(knob, vector, modifierFlags);
}

std::int64_t VLDOrthConnector::knobUnderPoint(Point point) const {
    const std::int64_t knob = orthogonalPathBaseKnob() + 1;
    // The radius knob is tried before the base class handles, so it wins where they overlap. It
    // needs three vertices, since a shorter path has no corner.
    if (radiusKnobShown() && vertexCount() >= 3 &&
        platform::pointInRect(point, handleHitRectAtPoint(pointForOrthogonalPathKnob(knob))))
        return knob;
    return VLDConnector::knobUnderPoint(point);
}

bool VLDOrthConnector::graphicHitPoint(Point point, double tolerance) const {
    // The radius knob can lie away from the line itself, so a point on it counts as a hit too, but
    // only while the connector is selected and shows its handles.
    if (VLDConnector::graphicHitPoint(point, tolerance))
        return true;
    return selected() && knobUnderPoint(point) > orthogonalPathBaseKnob();
}

Point VLDOrthConnector::pointForKnob(std::int64_t knob) const {
    if (knob > orthogonalPathBaseKnob())
        return pointForOrthogonalPathKnob(knob);
    return VLDConnector::pointForKnob(knob);
}

void VLDOrthConnector::drawRadiusKnob(platform::GraphicsContext& context, std::int64_t index) const {
    // Without a controller the handle is coloured as in a main window.
    const GraphicController* controller = graphicController();
    const Ref<const platform::Color> color =
        handleThemeColor(kUIColorControlHandle, !controller || controller->windowIsMain());
    drawHandleAtPoint(context, pointForOrthogonalPathKnob(orthogonalPathBaseKnob() + index), *color);
}

void VLDOrthConnector::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDConnector::drawHandlesInView(context);
    // The same condition as in knobUnderPoint; the two must agree, or a knob could be visible but
    // not respond, or respond unseen.
    if (radiusKnobShown() && vertexCount() >= 3)
        drawRadiusKnob(context, 1);
}

Ref<const platform::Color> VLDOrthConnector::graphicHandleColorForIndex(std::int64_t index) const {
    const std::int64_t n = vertexCount();
    // The ends keep the base class colours; only the corners between them are coloured here.
    if (index == 0 || index == n - 1)
        return VLDConnector::graphicHandleColorForIndex(index);
    const GraphicController* controller = graphicController();
    const bool main = !controller || controller->windowIsMain();
    if (n == 3) {
        // Both ends glued hold the corner still: it shows in the light glued colour.
        if (endGlued(0) && endGlued(1))
            return handleThemeColor(kUIColorConnectorSnapped, false);
        return platform::Color::gray();
    }
    const bool highlighted = VLDBezierHighlights(*this).highlighterForVertex(index, true) != nullptr;
    return handleThemeColor(highlighted ? kUIColorSecondGraphicHandle : kUIColorBezierHandle, main);
}

// Guide points

std::int64_t VLDOrthConnector::guidelinePoints() const {
    return vertexCount();
}

// Each vertex serves as a guide point. An index outside the path falls back to the origin of the
// bounds.
Point VLDOrthConnector::guideLinePointWithIndex(std::int64_t index) const {
    if (index >= 0 && index < vertexCount())
        return vertex(index);
    return hiddenBounds().origin;
}

std::int32_t VLDOrthConnector::snapFoundWithIndex(std::int64_t) const {
    return kSnapKindPathVertex;
}
