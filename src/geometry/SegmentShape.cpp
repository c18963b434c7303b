#include "geometry/SegmentShape.h"

#include "foundation/PlaneGeometry.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <optional>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;

namespace {

// Quick bounds thinner than this on an axis (curves) are widened by half of it on each side.
constexpr double kThinCurveExtent = 1.0;
constexpr double kQuickBoundsWidening = 0.5;
// Split fractions closer than this to the ends make no cut.
constexpr double kSplitEndMargin = 0.005;
// A closed shape's last curve ending this close to its start needs no separate closing segment.
constexpr double kClosingCurveReach = 1.0;

// Bounding boxes as min and max, so flat and zero-size boxes keep their extent in unions.
struct Box {
    double x0, y0, x1, y1;
    static Box of(Point a, Point b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    void add(Point p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Rect rect() const { return platform::makeRect(x0, y0, x1 - x0, y1 - y0); }
};

} // namespace

// Paths and loading

std::optional<Point> subpathStartBefore(const BezierPath& path, int index) {
    for (int j = index - 1; j >= 0; --j) {
        Point pts[3];
        if (path.elementAt(j, pts) == PathElement::moveTo)
            return pts[0];
    }
    return std::nullopt;
}

Point penPointAfter(const BezierPath& path, int index) {
    Point pts[3];
    switch (path.elementAt(index, pts)) {
    case PathElement::moveTo:
    case PathElement::lineTo:
        return pts[0];
    case PathElement::curveTo:
        return pts[2];
    case PathElement::closePath:
        break;
    }
    return subpathStartBefore(path, index).value_or(Point{});
}

int segmentCountOfPath(const BezierPath* path) {
    const int n = path ? path->elementCount() : 0;
    if (n < 2)
        return 0;
    if (path->elementAt(n - 2) != PathElement::closePath)
        return n - 1;
    if (n <= 2)
        return n - 2;
    Point pts[3];
    if (path->elementAt(n - 3, pts) != PathElement::curveTo)
        return n - 2;
    return distanceBetweenPoints(penPointAfter(*path, n - 1), pts[2]) < kClosingCurveReach ? n - 3 : n - 2;
}

namespace {

// The loading of a segment, with the start of the subpath before an element (subpathStartBefore) told by
// startBefore, which a walk along the path keeps at hand.
template <class StartBefore>
void loadEnd(SegmentShape& shape, const BezierPath* path, int index, StartBefore& startBefore) {
    const int next = index + 1;
    if (!path || index < 0 || next >= path->elementCount())
        return;
    Point pts[3];
    switch (path->elementAt(next, pts)) {
    case PathElement::moveTo:
        shape.points.p3 = pts[0];
        shape.curved = false, shape.valid = true, shape.move = true, shape.close = false;
        break;
    case PathElement::lineTo:
        shape.points.p3 = pts[0];
        shape.curved = false, shape.valid = true, shape.move = false, shape.close = false;
        break;
    case PathElement::curveTo:
        shape.points.p1 = pts[0], shape.points.p2 = pts[1], shape.points.p3 = pts[2];
        shape.curved = true, shape.valid = true, shape.move = false, shape.close = false;
        break;
    case PathElement::closePath:
        // The closing segment returns to the start of its own subpath, not to the path's first point.
        if (const std::optional<Point> subpathStart = startBefore(next)) {
            shape.points.p3 = *subpathStart;
            shape.curved = false, shape.valid = true, shape.close = true, shape.move = false;
        } else {
            loadEnd(shape, path, next, startBefore);
            shape.move = false;
        }
        break;
    }
}

template <class StartBefore>
void loadFromElement(SegmentShape& shape, const BezierPath* path, int index, StartBefore& startBefore) {
    if (!path || index < 0 || index >= path->elementCount())
        return;
    Point pts[3];
    switch (path->elementAt(index, pts)) {
    case PathElement::moveTo:
    case PathElement::lineTo:
        shape.points.p0 = pts[0];
        loadEnd(shape, path, index, startBefore);
        break;
    case PathElement::curveTo:
        shape.points.p0 = pts[2];
        loadEnd(shape, path, index, startBefore);
        break;
    case PathElement::closePath:
        // A close leaves the pen at its subpath's start, so the next segment starts there.
        shape.points.p0 = startBefore(index).value_or(Point{});
        loadShapeCloseEnd(shape, path, index);
        shape.close = true;
        break;
    }
}

template <class StartBefore>
bool loadWithControls(SegmentShape& shape, const BezierPath* path, int index, StartBefore& startBefore) {
    loadFromElement(shape, path, index, startBefore);
    if (shape.move)
        return false;
    if (!shape.curved)
        shape.points = platform::CubicBezier::line(shape.points.p0, shape.points.p3);
    return true;
}

// subpathStartBefore, looked for back along the path.
struct StartLookedFor {
    const BezierPath* path;
    std::optional<Point> operator()(int index) const { return subpathStartBefore(*path, index); }
};

} // namespace

bool loadShapeWithControls(SegmentShape& shape, const BezierPath* path, int index) {
    StartLookedFor startBefore{path};
    return loadWithControls(shape, path, index, startBefore);
}

std::optional<Point> ShapeWalk::startBefore(int index) {
    // Asked again about an element the walk has passed: looked for as anyone would.
    if (index < passed)
        return subpathStartBefore(*path, index);
    for (; passed < index; ++passed) {
        Point pts[3];
        if (path->elementAt(passed, pts) == PathElement::moveTo)
            lastMove = pts[0];
    }
    return lastMove;
}

void ShapeWalk::pass(int index, PathElement kind, Point point) {
    if (index != passed)
        return;
    if (kind == PathElement::moveTo)
        lastMove = point;
    ++passed;
}

std::optional<bool> ShapeWalk::loadInOrder(SegmentShape& shape, int index) {
    if (!path || index < 0 || index + 1 >= path->elementCount())
        return std::nullopt;
    if (heldAt != index) {
        heldKind = path->elementAt(index, held);
        heldAt = index;
    }
    const PathElement startKind = heldKind;
    // Where the pen stands after the start element, but for a close; a move's point for pass.
    const Point penAfter = startKind == PathElement::curveTo ? held[2] : held[0];
    const Point moveAt = held[0];
    Point end[3];
    const PathElement endKind = path->elementAt(index + 1, end);
    // The end element starts the next segment. Only the points its kind has are kept.
    heldAt = index + 1, heldKind = endKind;
    held[0] = end[0];
    if (endKind == PathElement::curveTo)
        held[1] = end[1], held[2] = end[2];
    if (startKind == PathElement::closePath) {
        // A close followed by a move starts a move segment, which loads its start and end and no more.
        if (endKind != PathElement::moveTo)
            return std::nullopt;
        shape.points.p0 = startBefore(index).value_or(Point{});
        shape.points.p3 = end[0];
        shape.curved = false, shape.valid = true, shape.move = true, shape.close = true;
        pass(index, startKind, moveAt);
        return false;
    }
    pass(index, startKind, moveAt);
    // A close returns to the start of its subpath; without a move before it, it is left to the longer look.
    std::optional<Point> subpathStart;
    if (endKind == PathElement::closePath) {
        subpathStart = startBefore(index + 1);
        if (!subpathStart)
            return std::nullopt;
    }
    switch (endKind) {
    case PathElement::moveTo:
        shape.points.p0 = penAfter, shape.points.p3 = end[0];
        shape.curved = false, shape.valid = true, shape.move = true, shape.close = false;
        return false;
    case PathElement::lineTo:
        shape.points = platform::CubicBezier::line(penAfter, end[0]);
        shape.curved = false, shape.valid = true, shape.move = false, shape.close = false;
        return true;
    case PathElement::curveTo:
        shape.points = {penAfter, end[0], end[1], end[2]};
        shape.curved = true, shape.valid = true, shape.move = false, shape.close = false;
        return true;
    case PathElement::closePath:
        shape.points = platform::CubicBezier::line(penAfter, *subpathStart);
        shape.curved = false, shape.valid = true, shape.move = false, shape.close = true;
        return true;
    }
    return std::nullopt;
}

bool ShapeWalk::load(SegmentShape& shape, int index) {
    if (const std::optional<bool> drawn = loadInOrder(shape, index))
        return *drawn;
    const auto startBefore = [this](int at) { return this->startBefore(at); };
    return loadWithControls(shape, path, index, startBefore);
}

void loadShapeFromElement(SegmentShape& shape, const BezierPath* path, int index) {
    StartLookedFor startBefore{path};
    loadFromElement(shape, path, index, startBefore);
}

void loadShapeEnd(SegmentShape& shape, const BezierPath* path, int index) {
    StartLookedFor startBefore{path};
    loadEnd(shape, path, index, startBefore);
}

void loadShapeCloseEnd(SegmentShape& shape, const BezierPath* path, int index) {
    const int count = path ? path->elementCount() : 0;
    if (count == 0 || index < 0)
        return;
    const int next = index + 1 < count ? index + 1 : 0;
    Point pts[3];
    switch (path->elementAt(next, pts)) {
    case PathElement::moveTo:
        shape.points.p3 = pts[0];
        shape.curved = false, shape.valid = true, shape.move = true;
        break;
    case PathElement::lineTo:
        shape.points.p3 = pts[0];
        shape.curved = false, shape.valid = true, shape.move = false;
        break;
    case PathElement::curveTo:
        shape.points.p1 = pts[0], shape.points.p2 = pts[1], shape.points.p3 = pts[2];
        shape.curved = true, shape.valid = true, shape.move = false;
        break;
    case PathElement::closePath:
        shape.move = false;
        break;
    }
}

// Evaluating, cutting, bounding and appending

std::pair<platform::CubicBezier, platform::CubicBezier> segmentPieces(const platform::CubicBezier& points,
                                                                      bool curved, double t) {
    const auto at = [&](double u) { return segmentPointAt(points, curved, u); };
    std::pair<platform::CubicBezier, platform::CubicBezier> pieces;
    auto& [head, tail] = pieces;
    if (curved) {
        pieces = points.split(t);
    } else {
        head = {points.p0, at(t / 3), at(2 * t / 3), {}};
        tail = {{}, at(t + (1 - t) / 3), at(t + 2 * (1 - t) / 3), points.p3};
    }
    // The evaluated point rather than de Casteljau's, so that pieces meet exactly where the segment is
    // evaluated.
    head.p3 = tail.p0 = at(t);
    return pieces;
}

Rect quickSegmentBounds(const platform::CubicBezier& points, bool curved) {
    Box box = Box::of(points.p0, points.p3);
    if (curved) {
        box.add(points.p2);
        box.add(points.p1);
    }
    const bool thinX = curved ? box.x1 - box.x0 < kThinCurveExtent : points.p0.x == points.p3.x;
    const bool thinY = curved ? box.y1 - box.y0 < kThinCurveExtent : points.p0.y == points.p3.y;
    if (thinX)
        box.x0 -= kQuickBoundsWidening, box.x1 += kQuickBoundsWidening;
    if (thinY)
        box.y0 -= kQuickBoundsWidening, box.y1 += kQuickBoundsWidening;
    return box.rect();
}

void cutsForSplitFractions(std::span<const double> fractions, std::vector<double>& cuts) {
    // Sorted in place: each cut is written no further along than the fraction it is made from.
    cuts.assign(fractions.begin(), fractions.end());
    std::sort(cuts.begin(), cuts.end());
    const std::size_t count = cuts.size();
    std::size_t i = 0;
    // Leading fractions at the very start make no cut, but the last fraction is always tried.
    while (i + 1 < count && cuts[i] < kSplitEndMargin)
        ++i;
    std::size_t made = 0;
    double previous = 0;
    for (; 1 - previous > kSplitEndMargin && i < count; ++i) {
        const double f = cuts[i];
        if (f >= 1 - kSplitEndMargin)
            break;
        cuts[made++] = (f - previous) / (1 - previous);
        previous = f;
    }
    cuts.resize(made);
}

void appendShapeToPath(const SegmentShape& shape, BezierPath& path) {
    if (path.isEmpty())
        path.moveTo(shape.points.p0);
    if (shape.move)
        path.moveTo(shape.points.p3);
    else if (shape.curved)
        path.curveTo(shape.points.p3, shape.points.p1, shape.points.p2);
    else
        path.lineTo(shape.points.p3);
}
