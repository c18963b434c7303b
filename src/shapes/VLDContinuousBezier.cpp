/*
 * Keeps the two handles of a curve joint in line while one of them is dragged, and carries a
 * vertex's controls along when the vertex moves. A control drag first tries the joint between two
 * neighbouring curves, then the start of a closed ring, and falls back to VLDBezier when neither
 * applies. Edits change the held path in place and then pass it to setBezPath, so an old position
 * needed for a comparison has to be read before it is overwritten. Dragging and drawing treat a
 * ring as closed within the half handle width, while placing a vertex at an exact point uses a
 * fixed distance of its own. Reports and handle drawing only read the path.
 */
#include "shapes/VLDContinuousBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDMouseTrail.h"
#include "shapes/VLDSmoothHandleRules.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Takes an index outside the path and answers false, so callers can ask about the element before
// or after theirs without checking the range first.
bool isCurve(const BezierPath& path, int index) {
    return index >= 0 && index < path.elementCount() && path.elementAt(index) == PathElement::curveTo;
}

} // namespace

std::string VLDContinuousBezier::typeNameForMenu() {
    return localizedAppString("Bezier Curve");
}

Ref<VLDGraphic> VLDContinuousBezier::makeGraphicOfSameClass() const {
    return platform::make<VLDContinuousBezier>();
}

// With bounds of 140 by 75 at the origin and no line, the curve runs from (0, 75) over (70, 0) to
// (140, 75). The controls beside the middle vertex lie at x 23.3 and 116.7, both at y 0, so they
// are level with it and equally far away, which makes the joint smooth.
Ref<VLDGraphic> VLDContinuousBezier::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDContinuousBezier> graphic = platform::make<VLDContinuousBezier>();
    Rect rect = bounds;
    // Only the width is tested: a zero width replaces the height as well, while a zero height with
    // a real width is kept.
    if (rect.size.width == 0)
        rect.size = {140, 75};
    // The inset keeps the stroke inside the bounds: a line width of 4 moves each side in by 2, so
    // 140 by 75 becomes 136 by 71.
    if (const Ref<const VLDGraphicStyle> style = graphic->graphicStyle(); style && style->drawsLine()) {
        const double half = style->lineWidth() / 2;
        rect = platform::insetRect(rect, half, half);
    }
    const double x = rect.origin.x;
    const double y = rect.origin.y;
    const double w = rect.size.width;
    const double h = rect.size.height;
    const Ref<BezierPath> curve = BezierPath::path();
    curve->moveTo({x, y + h});
    curve->curveTo({x + w / 2, y}, {x, y + h / 2}, {x + w / 6, y});
    curve->curveTo({x + w, y + h}, {x + 5 * w / 6, y}, {x + w, y + h / 2});
    graphic->setBezPath(curve);
    return graphic;
}

int VLDContinuousBezier::pathConstraint() const {
    return kVLDPathConstraintContinuous;
}

// A missing arrow or dash pattern counts as off, but a missing style refuses the conversion
// because there is then no line to outline.
bool VLDContinuousBezier::acceptsConvertToFilledShape() const {
    if ((arrow() && arrow()->arrowIsOn()) || (dashPattern() && dashPattern()->dash()))
        return false;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    return style && style->drawsLine();
}

// Segments are numbered from 0 to n - 2. With 4 elements a cut in segment 0 leaves a head of one
// piece, and a cut in segment 2 a tail of one piece, since 4 == 2 + 2. A path of 2 elements gives
// two plain pieces.
std::vector<Ref<VLDGraphic>> VLDContinuousBezier::cutWithKnife(const PathKnifeCut& knife) const {
    const std::int64_t n = bezPath()->elementCount();
    const std::string_view head = knife.cutSegment == 0 ? VLDBezier::kClassName : kClassName;
    const std::string_view tail = n == knife.cutSegment + 2 ? VLDBezier::kClassName : kClassName;
    return cutToHeadClass(head, tail, knife);
}

// Knobs from kFirstVertexKnob on form three runs of n: the vertices, the first controls, then the
// second controls.
std::int64_t VLDContinuousBezier::owningVertexOfKnob(std::int64_t knob) const {
    const std::int64_t n = bezPath()->elementCount();
    const std::int64_t offset = knob - kFirstVertexKnob;
    if (offset < 0 || offset >= 3 * n)
        return -1;
    if (offset < n)
        return offset;
    // A first control grows from the vertex before its element, hence the extra 1. With n = 4,
    // offset 6 is the first control of element 2 and belongs to vertex 1, while offset 10 is its
    // second control and belongs to vertex 2. Offset 4, the first control of element 0, has no
    // vertex before it and gives -1.
    if (offset < 2 * n)
        return offset - n - 1;
    return offset - 2 * n;
}

bool VLDContinuousBezier::editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes,
                                   VLDNode* conflict) const {
    // A null conflict means the caller does not want the other knob reported. When no other knob
    // matches, conflict is left as it was, so the caller has to set it up beforehand.
    if (!conflict)
        return true;
    const std::int64_t vertex = owningVertexOfKnob(knob);
    for (const VLDNode& node : nodes) {
        if (node.graphicTagNode == graphicTag() && node.knobNode != knob &&
            owningVertexOfKnob(node.knobNode) == vertex) {
            *conflict = node;
            break;
        }
    }
    return true;
}

// Returns the same knob for each control handled here. The vector is in and out: a joint between
// two curves writes the constrained movement back into it.
std::int64_t VLDContinuousBezier::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                     std::uint64_t modifierFlags) {
    const std::int64_t n = bezPath()->elementCount();
    const std::int64_t offset = knob - kFirstVertexKnob;
    if (!vector || offset < n || offset >= 3 * n)
        return VLDBezier::resizeByMovingKnob(knob, vector, modifierFlags);
    // Turns the knob back into an element and one of its two controls, using the same three runs
    // as owningVertexOfKnob.
    const bool firstControl = offset < 2 * n;
    const int element = static_cast<int>(firstControl ? offset - n : offset - 2 * n);
    // The outer controls of the path have no joint: the first control of element 0, the second of
    // element 0 and of the last element.
    if (element < 1 || (!firstControl && element > n - 2))
        return VLDBezier::resizeByMovingKnob(knob, vector, modifierFlags);

    const std::int64_t vertex = firstControl ? element - 1 : element;
    // The joint rule goes first and leaves the vector untouched when it returns false, so the ring
    // rules and the base class still receive the movement the caller passed.
    bool moved = moveSmoothJointControl(element, firstControl, vector, modifierFlags);
    if (!moved)
        moved = firstControl ? moveRingStartControl(element, *vector) : moveRingEndControl(element, *vector);
    if (!moved) {
        // The control moves alone here. The vertex is recorded after the base call so that this
        // value is the one that remains.
        VLDBezier::resizeByMovingKnob(knob, vector, modifierFlags);
        setLastTickledVertex(vertex);
        return knob;
    }
    setBezPath(bezPath());
    setLastTickledVertex(vertex);
    notifyConnectedGraphicsOfChange();
    return knob;
}

bool VLDContinuousBezier::moveSmoothJointControl(int element, bool firstControl, Point* vector,
                                                 std::uint64_t modifierFlags) {
    BezierPath& path = *bezPath();
    // The joint is the end of the arriving curve. A first control belongs to the leaving curve, so
    // dragging that of element 3 pairs elements 2 and 3; dragging the second control of element 3
    // pairs 3 and 4.
    const int arriving = firstControl ? element - 1 : element;
    const int leaving = arriving + 1;
    if (!isCurve(path, arriving) || !isCurve(path, leaving))
        return false;
    Point in[3], out[3];
    path.elementAt(arriving, in);
    path.elementAt(leaving, out);
    const Point joint = in[2];
    // Both names refer into the local arrays, so changing them prepares the points that are
    // written back below. The arrays have to be stored again for the path to change.
    Point& dragged = firstControl ? out[0] : in[1];
    Point& opposite = firstControl ? in[1] : out[0];
    *vector = constrainedHandleVector(joint, dragged, *vector, modifierFlags);
    // The dragged control must reach its new place first, because the opposite handle is turned to
    // face that place.
    dragged += *vector;
    opposite = opposedHandle(joint, dragged, opposite);
    path.setAssociatedPoints(arriving, in);
    path.setAssociatedPoints(leaving, out);
    return true;
}

// For a move at 0, curves at 1 to 3 and a close at 4 the result is 3. Lines may lie between the
// first and last elements; only those two must be curves, since they carry the handles that meet
// at the start.
int VLDContinuousBezier::ringEndOfSubpath(int move) const {
    const BezierPath& path = *bezPath();
    const int n = path.elementCount();
    if (move < 0 || move >= n || path.elementAt(move) != PathElement::moveTo || !isCurve(path, move + 1))
        return -1;
    int close = move + 2;
    while (close < n && path.elementAt(close) != PathElement::closePath)
        ++close;
    if (close >= n || !isCurve(path, close - 1))
        return -1;
    // The end may miss the start by a little and still count as closed, as long as the gap is
    // smaller than the half handle width.
    const bool closed = platform::length(path.elementEndPoint(close - 1) - path.elementEndPoint(move)) <
                        graphicHalfHandleWidth();
    return closed ? close - 1 : -1;
}

// The element must directly follow its opening move, which ringEndOfSubpath checks. The last
// curve's second control is then turned about the start point to oppose the dragged first control.
bool VLDContinuousBezier::moveRingStartControl(int element, Point vector) {
    BezierPath& path = *bezPath();
    const int last = ringEndOfSubpath(element - 1);
    if (last < 0)
        return false;
    Point start[3], first[3], end[3];
    path.elementAt(element - 1, start);
    path.elementAt(last, end);
    path.elementAt(element, first);
    first[0] += vector;
    end[1] = opposedHandle(start[0], first[0], end[1]);
    path.setAssociatedPoints(element, first);
    path.setAssociatedPoints(last, end);
    return true;
}

// The mirror case of moveRingStartControl: the element has to be the curve right before a close,
// and the first control after the opening move is turned instead.
bool VLDContinuousBezier::moveRingEndControl(int element, Point vector) {
    BezierPath& path = *bezPath();
    const int n = path.elementCount();
    if (!isCurve(path, element) || element + 1 >= n || path.elementAt(element + 1) != PathElement::closePath)
        return false;
    int move = element - 1;
    while (move >= 0 && path.elementAt(move) != PathElement::moveTo)
        --move;
    if (move < 0 || !isCurve(path, move + 1))
        return false;
    Point start[3], first[3], last[3];
    path.elementAt(move, start);
    path.elementAt(element, last);
    // Uses the same distance as ringEndOfSubpath, so a drag treats the ring's two sides alike. The
    // handles are opposed about the start point, even when the last end lies slightly off it.
    if (platform::length(last[2] - start[0]) >= graphicHalfHandleWidth())
        return false;
    path.elementAt(move + 1, first);
    last[1] += vector;
    first[0] = opposedHandle(start[0], last[1], first[0]);
    path.setAssociatedPoints(element, last);
    path.setAssociatedPoints(move + 1, first);
    return true;
}

// A null vector, an index outside the path and a close all leave the graphic unchanged.
void VLDContinuousBezier::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    const Ref<BezierPath> held = bezPath();
    const int n = held ? held->elementCount() : 0;
    if (!vector || index < 0 || index >= n)
        return;
    BezierPath& path = *held;
    const int i = static_cast<int>(index);
    Point points[3];
    const PathElement kind = path.elementAt(i, points);
    if (kind == PathElement::closePath)
        return;
    // A final line or a final lone move has no controls here and no following element to carry
    // along, so the base class handles it.
    if (i == n - 1 && kind != PathElement::curveTo) {
        VLDBezier::movePointAtIndex(index, vector, modifierFlags);
        return;
    }
    const int endSlot = kind == PathElement::curveTo ? 2 : 0;
    const Point old = points[endSlot];
    GraphicGridPair* grid = graphicGridPair();
    // The grid may change the vector while snapping, so the movement is read from it only
    // afterwards. The controls then travel by the same snapped distance as the vertex.
    points[endSlot] = grid ? grid->snapVectorPointer(vector, old, *this, modifierFlags) : old + *vector;
    const Point by = *vector;
    if (kind == PathElement::curveTo)
        points[1] += by;
    path.setAssociatedPoints(i, points);
    // The first control of a following curve grows from this vertex.
    if (isCurve(path, i + 1)) {
        Point next[3];
        path.elementAt(i + 1, next);
        next[0] += by;
        path.setAssociatedPoints(i + 1, next);
    }
    if (kind == PathElement::moveTo) {
        // A ring closed within the half handle width: its last vertex (and a start right after the close
        // at the same place) travels with the start.
        int close = i + 1;
        // Finds the close of the ring. In a path of move 0, curves 1 and 2, close 3 and move 4,
        // dragging vertex 0 also shifts the first control of 1, the second control and end of 2,
        // and the move at 4.
        while (close < n && path.elementAt(close) != PathElement::closePath)
            ++close;
        const double reach = graphicHalfHandleWidth();
        Point last[3];
        // The last element is read after the first control above was stored, so a ring of a single
        // curve keeps that shift. With nothing between the move and the close, the kind stays
        // moveTo and the test below rejects it.
        const PathElement lastKind = close < n && close - 1 > i ? path.elementAt(close - 1, last) : kind;
        const int lastSlot = lastKind == PathElement::curveTo ? 2 : 0;
        if ((lastKind == PathElement::lineTo || lastKind == PathElement::curveTo) &&
            platform::length(last[lastSlot] - old) < reach) {
            // The move after the close is compared with the place the last vertex had before this
            // drag, so that place is kept before the shift.
            const Point oldLast = last[lastSlot];
            last[lastSlot] += by;
            if (lastKind == PathElement::curveTo)
                last[1] += by;
            path.setAssociatedPoints(close - 1, last);
            Point after[3];
            if (close + 1 < n && path.elementAt(close + 1, after) == PathElement::moveTo &&
                platform::length(after[0] - oldLast) < reach) {
                after[0] += by;
                path.setAssociatedPoints(close + 1, after);
            }
        }
    }
    setBezPath(held);
}

namespace {

// Placing a vertex by number finds a ring's other end within this distance, not the handle width: the
// entry is exact and no window is involved.
constexpr double kPlacementClosure = 0.05;

// The comparison is strict: points exactly 0.05 apart do not count as one place.
bool near(Point a, Point b) {
    return platform::length(a - b) < kPlacementClosure;
}

// Element index of path moved by the rule of a placed vertex: a curve's end goes to point with its
// second control moved by delta, any other point goes to point.
void placeElementEnd(BezierPath& path, int index, Point point, Point delta) {
    Point points[3];
    const PathElement kind = path.elementAt(index, points);
    if (kind == PathElement::curveTo) {
        // The control is shifted but the end is assigned, so the vertex lands on the requested
        // coordinates without the rounding that adding delta could bring.
        points[1] += delta;
        points[2] = point;
    } else if (kind != PathElement::closePath) {
        points[0] = point;
    }
    path.setAssociatedPoints(index, points);
}

// Does nothing past the path's end or when the element is not a curve, so callers can pass the
// index after a vertex unchecked. The index must not be negative.
void moveFirstControl(BezierPath& path, int index, Point delta) {
    Point points[3];
    if (index < path.elementCount() && path.elementAt(index, points) == PathElement::curveTo) {
        points[0] += delta;
        path.setAssociatedPoints(index, points);
    }
}

// Meant for an element with a single point, as a move has. Shifting it instead of assigning a
// place keeps the small gap it may have to the ring's start.
void movePointBy(BezierPath& path, int index, Point delta) {
    Point points[3];
    path.elementAt(index, points);
    points[0] += delta;
    path.setAssociatedPoints(index, points);
}

} // namespace

// The delta from the old position is worked out once, before anything changes, and shared by the
// helpers. They edit the path in place; storing it and notifying connected graphics happen once,
// at the end.
void VLDContinuousBezier::movePointAtIndex(std::int64_t index, Point point) {
    BezierPath& path = *bezPath();
    const int n = path.elementCount();
    if (index < 0 || index >= n || n < 2)
        return;
    const int i = static_cast<int>(index);
    const Point old = screenPointAtIndex(i);
    const Point delta = point - old;
    const PathElement kind = path.elementAt(i);
    if (kind == PathElement::closePath) {
        if (isCurve(path, i + 1))
            placeElementEnd(path, i + 1, point, delta);
    } else if (kind == PathElement::moveTo) {
        placeRingStart(i, point, delta);
    } else {
        // placeRingEnd looks up the vertex's old position itself, so it has to run before
        // placeElementEnd overwrites it.
        placeRingEnd(i, point, delta);
        placeElementEnd(path, i, point, delta);
        // When the next element is a close this has no effect; the control leaving a ring's joint
        // is then the one after the opening move, which placeRingEnd shifts.
        moveFirstControl(path, i + 1, delta);
    }
    setBezPath(bezPath());
    notifyConnectedGraphicsOfChange();
}

void VLDContinuousBezier::placeRingStart(int move, Point point, Point delta) {
    BezierPath& path = *bezPath();
    const int n = path.elementCount();
    Point start[3];
    path.elementAt(move, start);
    // Stops at the first close or at the next move, so an open subpath carries no other end along.
    for (int j = move + 1; j < n && path.elementAt(j) != PathElement::moveTo; ++j) {
        if (path.elementAt(j) != PathElement::closePath)
            continue;
        if (j - 1 > move && near(screenPointAtIndex(j - 1), start[0]))
            placeElementEnd(path, j - 1, point, delta);
        if (j + 1 < n && path.elementAt(j + 1) == PathElement::moveTo &&
            near(screenPointAtIndex(j + 1), start[0]))
            movePointBy(path, j + 1, delta);
        break;
    }
    // The start is written last because the comparisons above need its old place. The first
    // control is moved by reading the element again, so changes already made to that element are
    // kept.
    start[0] = point;
    path.setAssociatedPoints(move, start);
    moveFirstControl(path, move + 1, delta);
}

void VLDContinuousBezier::placeRingEnd(int vertex, Point point, Point delta) {
    BezierPath& path = *bezPath();
    const int n = path.elementCount();
    const Point old = screenPointAtIndex(vertex);
    // A vertex that is not followed by a close ends no ring, so nothing else has to follow it.
    if (vertex + 1 >= n || path.elementAt(vertex + 1) != PathElement::closePath)
        return;
    if (vertex + 2 < n && path.elementAt(vertex + 2) == PathElement::moveTo &&
        near(screenPointAtIndex(vertex + 2), old)) {
        Point after[3];
        path.elementAt(vertex + 2, after);
        after[0] = point;
        path.setAssociatedPoints(vertex + 2, after);
    }
    // The first move met on the way back ends the search, whether or not it lies on the vertex's
    // old position.
    for (int k = vertex - 2; k >= 0; --k) {
        if (path.elementAt(k) != PathElement::moveTo)
            continue;
        Point start[3];
        path.elementAt(k, start);
        if (near(start[0], old)) {
            start[0] = point;
            path.setAssociatedPoints(k, start);
            if (k + 1 < vertex)
                moveFirstControl(path, k + 1, delta);
        }
        break;
    }
}

// Dimension reports

namespace {

// Differences at or below this are treated as none: a vertical handle has no slope.
constexpr double kHandleReportTolerance = 1e-4;

// The length of the handle from vertex to control, then its slope in y-up terms when it is not vertical.
void appendHandle(std::vector<VLDPathReportValue>& values, Point vertex, Point control) {
    using Kind = VLDPathReportValue::Kind;
    // For a vertex at (10, 20) and a control at (14, 12) this adds the length 8.94 and the slope
    // (20 - 12) / 4 = 2. A vertical or zero-length handle adds no slope, so readers must go by
    // each value's kind and not by its position in the list.
    values.push_back({Kind::length, platform::length(control - vertex)});
    const double dx = control.x - vertex.x;
    if (std::fabs(dx) > kHandleReportTolerance)
        values.push_back({Kind::slope, (vertex.y - control.y) / dx});
}

// Segment k runs from vertex k to the next, so a path of n elements has its last segment at n - 2.
Ref<VLDBezSegment> reportSegment(const BezierPath& path, std::int64_t index) {
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    segment->loadFromPath(&path, static_cast<int>(index));
    return segment;
}

// A straight segment keeps no controls: its handles lie on its ends and have no length.
Point firstHandleOf(const VLDBezSegment& segment) {
    // Returning the segment's own end makes a straight side report a length of 0 without a special
    // case in the callers.
    return segment.curved() ? segment.control1() : segment.start();
}
Point secondHandleOf(const VLDBezSegment& segment) {
    return segment.curved() ? segment.control2() : segment.end();
}

} // namespace

std::vector<VLDPathReportValue>
VLDContinuousBezier::dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                 std::int32_t resolution) const {
    using Kind = VLDPathReportValue::Kind;
    const Ref<BezierPath> path = bezPath();
    // A resolution below 1 counts as 1, which also keeps the remainder and division below from
    // dividing by zero.
    const std::int64_t divisor = std::max<std::int32_t>(1, resolution);
    const std::int64_t n = path ? path->elementCount() : 0;
    // Only indices that fall on a vertex are reported here. At resolution 2, index 6 is vertex 3,
    // while index 7 lies between vertices and goes to the base class.
    if (code != kReportBezier || resolution == kConnectionResolutionCenter || index < 0 ||
        index % divisor != 0 || n < 2)
        return VLDBezier::dimensionReportAtResolution(code, index, resolution);
    const std::int64_t k = index / divisor;
    // The last vertex starts no segment, so it is read as the end of the final one and reports
    // only its incoming handle. Larger indices give the same report.
    if (k >= n - 1) {
        const Ref<VLDBezSegment> last = reportSegment(*path, n - 2);
        std::vector<VLDPathReportValue> values = {{Kind::xValue, last->end().x},
                                                  {Kind::yValue, last->end().y}};
        appendHandle(values, last->end(), secondHandleOf(*last));
        return values;
    }
    const Ref<VLDBezSegment> segment = reportSegment(*path, k);
    // An inner vertex followed by a straight segment gets the base report. Vertex 0 stays here
    // even then and reports a handle of length 0.
    if (k > 0 && !segment->curved())
        return VLDBezier::dimensionReportAtResolution(code, index, resolution);
    const Point start = segment->start();
    std::vector<VLDPathReportValue> values = {{Kind::xValue, start.x}, {Kind::yValue, start.y}};
    // The incoming handle gives its length alone; the slope comes from the outgoing handle added
    // next. Vertex 0 has no segment before it and skips this value.
    if (k > 0)
        values.push_back(
            {Kind::length, platform::length(secondHandleOf(*reportSegment(*path, k - 1)) - start)});
    appendHandle(values, start, firstHandleOf(*segment));
    return values;
}

// Handles

void VLDContinuousBezier::drawHandlesInView(platform::GraphicsContext& context) const {
    const BezierPath& path = *bezPath();
    const int n = path.elementCount();
    if (n < 3)
        return;
    // Drawn before the handles so that the handles lie on top.
    drawHandleUnderlays(context);
    int move = -1;
    int ringEnd = -1;
    for (int i = 0; i < n; ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::closePath)
            continue;
        if (kind != PathElement::moveTo) {
            // Inside a ring the start has already drawn the last curve's second control, so the
            // vertex is told whether it is that ring's end.
            drawVertexHandles(context, i, i == ringEnd);
            continue;
        }
        // The move the store adds after a close, on the subpath's start, shows no handle of its own.
        if (i > 0 && path.elementAt(i - 1) == PathElement::closePath && move >= 0 &&
            platform::length(path.elementEndPoint(i) - path.elementEndPoint(move)) < graphicHalfHandleWidth())
            continue;
        // Updated only for moves that are drawn, so a move skipped after a close is compared with
        // the start of the subpath shown before it.
        move = i;
        ringEnd = ringEndOfSubpath(i);
        drawMoveHandles(context, i, ringEnd);
    }
}

void VLDContinuousBezier::drawMoveHandles(platform::GraphicsContext& context, int move, int ringEnd) const {
    const BezierPath& path = *bezPath();
    const Point start = path.elementEndPoint(move);
    Point first[3];
    if (move + 1 < path.elementCount() && path.elementAt(move + 1, first) == PathElement::curveTo) {
        const Ref<const platform::Color> lineColor = VLDBezier::controlHandleColor();
        if (ringEnd >= 0) {
            // A ring's start is a joint: its last curve's second control opposes the first control.
            Point last[3];
            path.elementAt(ringEnd, last);
            // The line joins the two controls directly. It passes through the start as long as
            // they oppose each other, which the ring rules maintain during a drag.
            drawControlLineFromPoint(context, first[0], last[1], *lineColor);
            drawHandleAtPoint(context, last[1],
                              *VLDBezierHighlights(*this).control2HandleColorForIndex(ringEnd));
        } else {
            drawControlLineFromPoint(context, start, first[0], *lineColor);
        }
        drawHandleAtPoint(context, first[0],
                          *VLDBezierHighlights(*this).control1HandleColorForIndex(move + 1));
    }
    drawSubpathLinkToMove(context, move);
    // The vertex is drawn after the control lines and the subpath link, so its handle covers their
    // ends.
    drawHandleAtPoint(context, start, *graphicHandleColorForIndex(move));
}

void VLDContinuousBezier::drawVertexHandles(platform::GraphicsContext& context, int index,
                                            bool ringEnd) const {
    const BezierPath& path = *bezPath();
    const int n = path.elementCount();
    Point here[3], next[3];
    const bool curveIn = path.elementAt(index, here) == PathElement::curveTo;
    const Point vertex = curveIn ? here[2] : here[0];
    // The end of the path is treated like a following move, so both count as an end and not as a
    // joint. The next points are filled only when an element follows, and are used only when it is
    // a curve.
    const PathElement after = index + 1 < n ? path.elementAt(index + 1, next) : PathElement::moveTo;
    const bool joint = after == PathElement::lineTo || after == PathElement::curveTo;
    const bool curveOut = after == PathElement::curveTo;
    const Ref<const platform::Color> lineColor = VLDBezier::controlHandleColor();
    // A joint shows its two handles as one line through the vertex; an end (a close, the path's end or a
    // pen lift) shows the incoming handle alone, unless the ring's start already drew it.
    const bool showIncoming = curveIn && !(ringEnd && after == PathElement::closePath);
    // A side without a curve uses the vertex itself: a line followed by a curve draws only the
    // outgoing half, a curve followed by a line only the incoming half. Two lines draw no control
    // line.
    if (joint && (curveIn || curveOut))
        drawControlLineFromPoint(context, curveIn ? here[1] : vertex, curveOut ? next[0] : vertex,
                                 *lineColor);
    else if (showIncoming)
        drawControlLineFromPoint(context, here[1], vertex, *lineColor);
    drawHandleAtPoint(context, vertex, *graphicHandleColorForIndex(index));
    if (showIncoming)
        drawHandleAtPoint(context, here[1], *VLDBezierHighlights(*this).control2HandleColorForIndex(index));
    // Colours go by the element that owns the control: the outgoing control is stored in the next
    // element, hence index + 1, while the incoming one uses index.
    if (curveOut)
        drawHandleAtPoint(context, next[0],
                          *VLDBezierHighlights(*this).control1HandleColorForIndex(index + 1));
}
