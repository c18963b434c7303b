#pragma once

#include "platform/CubicBezier.h"
#include "platform/Geometry.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {
class BezierPath;
enum class PathElement;
}

// What a segment is, as a value: its four points and its flags. VLDBezSegment holds one and adds its
// caches and cuts; work that needs no segment object (the crossing and distance searches, the boolean
// operations) runs on these values with the functions below, which are the segment operations of the
// same names.
struct SegmentShape {
    // A curved segment is the cubic; a straight one the line from p0 to p3, its controls used only by
    // the operations that always take the cubic.
    platform::CubicBezier points;
    bool curved = false;
    bool valid = false;
    bool close = false;
    bool move = false;
};

// The number of segments of a path: one per element after the first, less a trailing close and the
// closing segment of a shape whose last curve already ends at its start.
int segmentCountOfPath(const platform::BezierPath* path);
// Where element index leaves the pen: the end point of a move, line or curve; a close returns it to its
// subpath's start.
platform::Point penPointAfter(const platform::BezierPath& path, int index);
// Segment index of the path with a straight one's controls at its thirds; false for a move segment, which
// draws nothing.
bool loadShapeWithControls(SegmentShape& shape, const platform::BezierPath* path, int index);
// loadShapeWithControls for segments asked in order along the path: the start of the subpath before each
// close is kept as the walk passes its move, rather than looked for back along the path every time.
class ShapeWalk {
public:
    explicit ShapeWalk(const platform::BezierPath* path) : path(path) {}
    bool load(SegmentShape& shape, int index);

private:
    std::optional<platform::Point> startBefore(int index);
    // load for a segment that starts at a move, line or curve, or at a close followed by a move: from its
    // two elements, each read once along the walk. None, with nothing written, for the rest.
    std::optional<bool> loadInOrder(SegmentShape& shape, int index);
    // Takes element index, as read, into the last move when the walk has passed every element before it.
    void pass(int index, platform::PathElement kind, platform::Point point);

    const platform::BezierPath* path;
    // The last move among the elements before passed.
    std::optional<platform::Point> lastMove;
    int passed = 0;
    // The element read last, the end of one segment, kept as the start of the next (heldAt -1: none).
    int heldAt = -1;
    platform::PathElement heldKind{};
    platform::Point held[3];
};
// Every drawn segment of the path in order, straight ones with their controls at the thirds
// (VLDBezSegment::segmentsWithControlsForPath).
template <class Visit> void forEachShapeWithControls(const platform::BezierPath* path, Visit&& visit) {
    ShapeWalk walk(path);
    const int count = segmentCountOfPath(path);
    for (int i = 0; i < count; ++i) {
        SegmentShape shape;
        if (walk.load(shape, i))
            visit(shape);
    }
}

// Loading from a path. Each writes only what the element it reads decides, as VLDBezSegment's loading
// does: the segment that starts at the end point of element index (loadElement), the far end from element
// index + 1 (loadToFromBezier), the far end of the segment that starts at the close element index
// (loadCloseFromBezier).
void loadShapeFromElement(SegmentShape& shape, const platform::BezierPath* path, int index);
void loadShapeEnd(SegmentShape& shape, const platform::BezierPath* path, int index);
void loadShapeCloseEnd(SegmentShape& shape, const platform::BezierPath* path, int index);
// The start of the subpath that holds element index: the last move before it; none without one.
std::optional<platform::Point> subpathStartBefore(const platform::BezierPath& path, int index);

// The quick bounds (quickSegBounds): the box of the end points and, for a curve, the controls; a thin axis
// gets 0.5 on each side.
platform::Rect quickSegmentBounds(const platform::CubicBezier& points, bool curved);
// The point at t (evalAtPercentAlong): the cubic, or the chord of a straight segment.
inline platform::Point segmentPointAt(const platform::CubicBezier& points, bool curved, double t) {
    return curved ? points.pointAt(t) : lerp(points.p0, points.p3, t);
}
// The pieces on [0, t] and [t, 1] as the cutters cut them (VLDBezSolve::cutAtPercentAlong): de Casteljau's
// sub-curves of a curve, the points at evenly spaced parameters of a straight segment, the joint always the
// evaluated point at t.
std::pair<platform::CubicBezier, platform::CubicBezier> segmentPieces(const platform::CubicBezier& points,
                                                                      bool curved, double t);
// A move (to the start, first, on an empty path), then a move, line or curve to the end (appendToPath).
void appendShapeToPath(const SegmentShape& shape, platform::BezierPath& path);
// The cuts that splitAtFractions makes for these split fractions, in order, into cuts: each a parameter of
// what the previous cut left, the head up to it being the next piece.
void cutsForSplitFractions(std::span<const double> fractions, std::vector<double>& cuts);
