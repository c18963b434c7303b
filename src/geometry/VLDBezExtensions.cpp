/*
 * Reads, edits and compares paths one element at a time. The element edits check their index first
 * and then create a Rebuild, which keeps a private copy and empties the path, so from that point
 * whatever is not appended again is lost. They walk the copy in order and append kept, changed or
 * merged elements to the path. Segment objects are loaded from that copy too, with segment i - 1
 * being the one that draws element i. Functions that take a Ref leave their input alone and return
 * either a new path or the same object.
 */
#include "geometry/VLDBezExtensions.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/SegmentList.h"
#include "geometry/SegmentTypes.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezSegment.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A vertex this close to the one before it is a zero-length piece only when it is also near on the scale
// of the path's bounds.
constexpr double kShortPiece = 1;
// Near on the scale of the path: this fraction of its bounds' width and height.
constexpr double kNearFraction = 0.005;
// An open form adds a line back to the start only over a gap this wide.
constexpr double kOpenGap = 0.5;
// Promoting lines adds a closing curve only over a gap this wide.
constexpr double kPromoteGap = 0.1;

// One element by value. end() is the vertex of a move, line or curve; a close has no vertex of its
// own here, so code that may meet one tests the kind first or uses pointAtBezierIndex.
struct Element {
    PathElement kind;
    Point pts[3];
    Point end() const { return kind == PathElement::curveTo ? pts[2] : pts[0]; }
};

Element elementOf(const BezierPath& path, int index) {
    // Zeroed first, because a move or line fills fewer than three points and the rest would
    // otherwise be indeterminate.
    Element e{};
    e.kind = path.elementAt(index, e.pts);
    return e;
}

void append(BezierPath& path, const Element& e) {
    path.appendElement(e.kind, e.pts);
}

// Rebuilds a path in place from a private copy of it.
class Rebuild {
public:
    // The copy and the count are taken in the initialiser list, before the body empties the
    // target. The target must outlive this object, which holds it by reference.
    explicit Rebuild(BezierPath& target) : path(target), source(target.copy()), count(target.elementCount()) {
        path.removeAllPoints();
    }

    Element at(int i) const { return elementOf(*source, i); }

    // Copies element i unchanged. The move that closing adds after a close is made again by closing the
    // copy, to the start the copy's subpath has now, so the old one is not carried over.
    void copy(int i) {
        const Element e = at(i);
        const int built = path.elementCount();
        // For move, line, line, close, move, the close appended at index 3 has already brought its
        // own move, so the rebuilt path has 5 elements with a close at 5 - 2 = 3 and the old move
        // is skipped. If the close was not rebuilt, the last test fails and the move is copied.
        if (e.kind == PathElement::moveTo && i == count - 1 && i > 0 &&
            source->elementAt(i - 1) == PathElement::closePath && built >= 2 &&
            path.elementAt(built - 2) == PathElement::closePath)
            return;
        append(path, e);
    }

    BezierPath& path;
    const Ref<BezierPath> source;
    const int count;
};

// Clamps before narrowing, so a huge index cannot turn into a negative int.
int toInt(std::size_t index) {
    return static_cast<int>(std::min<std::size_t>(index, INT32_MAX));
}

} // namespace

Point pointAtBezierIndex(const BezierPath& path, std::int64_t index) {
    if (index < 0 || index >= path.elementCount())
        return {};
    const Element e = elementOf(path, static_cast<int>(index));
    // A close carries no end point, so its vertex is looked up as the start of the subpath it
    // ends.
    if (e.kind == PathElement::closePath)
        return closePointFromIndex(path, static_cast<std::size_t>(index));
    return e.end();
}

Point endPoint(const BezierPath& path) {
    return path.isEmpty() ? Point{} : pointAtBezierIndex(path, path.elementCount() - 1);
}

bool pathIsCurved(const BezierPath& path) {
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i) == PathElement::curveTo)
            return true;
    return false;
}

bool vldPathContainsPoint(const BezierPath& path, Point p) {
    // A comparison with NaN is always false, so such a point has no place inside or outside; it is
    // answered here before the platform's fill test.
    if (std::isnan(p.x) || std::isnan(p.y))
        return false;
    return path.containsPoint(p);
}

int bezSegTypeAtIndex(const BezierPath& path, std::size_t index) {
    const int count = path.elementCount();
    if (index >= static_cast<std::size_t>(count))
        return kSegmentTypeJoin;
    const int i = static_cast<int>(index);
    const Element e = elementOf(path, i);
    switch (e.kind) {
    case PathElement::moveTo:
        return i == 0 ? kSegmentTypeStart : kSegmentTypeJoin;
    case PathElement::closePath:
        return kSegmentTypeClose;
    case PathElement::lineTo:
    case PathElement::curveTo:
        break;
    }
    // With no element before it there is no start point to measure from, so a leading line or
    // curve is classed by its kind alone.
    if (i == 0)
        return e.kind == PathElement::lineTo ? kSegmentTypeLine : kSegmentTypeJoin;
    const Element before = elementOf(path, i - 1);
    const Point p = before.kind == PathElement::closePath ? Point{} : before.end();
    const Rect box = path.bounds();
    // Both axes must pass, each against its own side of the bounds. In a path 1000 by 100 the
    // limits are 5 across and 0.5 up. The comparison is strict, so nothing is near in a path whose
    // bounds have no width or no height.
    auto near = [&](Point a, Point b) {
        return std::fabs(a.x - b.x) < kNearFraction * platform::width(box) &&
               std::fabs(a.y - b.y) < kNearFraction * platform::height(box);
    };
    if (e.kind == PathElement::lineTo) {
        if (distanceBetweenPoints(e.pts[0], p) >= kShortPiece)
            return kSegmentTypeLine;
        return near(e.pts[0], p) ? kSegmentTypeZeroLine : kSegmentTypeLine;
    }
    const Point c1 = e.pts[0], c2 = e.pts[1], end = e.pts[2];
    // A stutter has a handle shorter than 1 at either end and its second control near its end
    // point. It is a zero curve only when the first control and the end are near the start as
    // well. Both must be sorted out before the linear test below, which would otherwise take them.
    if ((distanceBetweenPoints(p, c1) < kShortPiece || distanceBetweenPoints(c2, end) < kShortPiece) &&
        near(c2, end))
        return near(c1, p) && near(p, end) ? kSegmentTypeZeroCurve : kSegmentTypeStutter;
    VLDBezSegment segment;
    segment.loadFromPath(&path, i - 1);
    return segment.isLinear() ? kSegmentTypeLinear : kSegmentTypeCurve;
}

bool dropOnlyAtIndex(const BezierPath& path, std::size_t index) {
    const std::size_t count = static_cast<std::size_t>(path.elementCount());
    // The index tests come first, so that the element is read only when neither end of the path
    // has already settled the answer.
    return index == 0 || index + 1 >= count || path.elementAt(toInt(index)) == PathElement::moveTo;
}

void dropElementAtIndex(BezierPath& path, std::size_t index) {
    if (index >= static_cast<std::size_t>(path.elementCount()))
        return;
    Rebuild r(path);
    const int i = static_cast<int>(index);
    for (int j = 0; j < r.count; ++j) {
        if (j != i) {
            r.copy(j);
            continue;
        }
        const Element e = r.at(j);
        // A line, curve or close past the start is simply not appended, and the next element then
        // runs from the vertex before it. Ending at a close in the second last place also leaves
        // out the move that follows it.
        if (i > 0 && e.kind != PathElement::moveTo) {
            if (e.kind == PathElement::closePath && i == r.count - 2)
                return;
            continue;
        }
        // The next element becomes the start of what is left.
        if (j + 1 < r.count) {
            const Element next = r.at(j + 1);
            // The first point is the vertex of a move or line, but only a control of a curve,
            // hence the cases below. Dropping element 0 of move A, line B, curve C gives move B,
            // curve C.
            Point start = next.pts[0];
            if (next.kind == PathElement::curveTo)
                start = next.pts[2];
            else if (next.kind == PathElement::closePath)
                start = r.at(0).pts[0];
            path.moveTo(start);
            // The next element has been used up as the new move; copying it as well would draw a
            // zero-length piece or repeat the move.
            ++j;
        }
    }
}

void deleteElementAtIndex(BezierPath& path, std::size_t index) {
    if (index == 0 || index >= static_cast<std::size_t>(path.elementCount()))
        return;
    Rebuild r(path);
    const int i = static_cast<int>(index);
    for (int j = 0; j < r.count; ++j) {
        const Element e = r.at(j);
        // A move or close at the index is copied like the rest, so the path comes out unchanged.
        if (j != i || e.kind == PathElement::moveTo || e.kind == PathElement::closePath) {
            r.copy(j);
            continue;
        }
        if (e.kind == PathElement::curveTo && j + 1 < r.count) {
            const Element next = r.at(j + 1);
            if (next.kind == PathElement::curveTo) {
                // The merged curve takes the first control of the deleted curve and the end and
                // second control of the next, which keeps the handles at both outer vertices. The
                // deleted vertex and the two controls beside it go.
                path.curveTo(next.pts[2], e.pts[0], next.pts[1]);
                ++j;
            }
        }
        // A line, a curve that has no curve after it, or the last element is left out; what follows
        // then runs from the vertex before.
    }
}

void removeElementAtIndex(BezierPath& path, std::size_t index) {
    const int count = path.elementCount();
    if (index == 0 || index >= static_cast<std::size_t>(count))
        return;
    const int i = static_cast<int>(index);
    const PathElement kind = path.elementAt(i);
    if (kind == PathElement::moveTo || kind == PathElement::closePath)
        return;
    const PathElement next = i + 1 < count ? path.elementAt(i + 1) : PathElement::moveTo;
    // This has to be settled before the Rebuild below, which would empty the path that
    // deleteElementAtIndex still needs to read.
    if (next == PathElement::moveTo) {
        // No drawn segment leaves this vertex, so there is nothing to refit with.
        deleteElementAtIndex(path, index);
        return;
    }
    Rebuild r(path);
    // Segment i - 1 arrives at the vertex and segment i leaves it. They are loaded from the copy
    // because the path is already empty.
    const SegmentList pair = {platform::make<VLDBezSegment>(r.source.get(), i - 1),
                              platform::make<VLDBezSegment>(r.source.get(), i)};
    const double total = totalLengthOfSegments(pair);
    // The thirds are taken along both segments together. With lengths 30 and 60 the inner points
    // lie at 30 and 60, the first of them being the removed vertex itself.
    const std::array<Point, 4> points = {
        pair[0]->start(), pointAtLengthAlongSegments(pair, nullptr, total / 3),
        pointAtLengthAlongSegments(pair, nullptr, 2 * total / 3), pair[1]->end()};
    VLDBezSegment fit;
    fit.loadBezSegmentForPoints(points);
    for (int j = 0; j < r.count; ++j) {
        if (j != i) {
            r.copy(j);
            continue;
        }
        path.curveTo(fit.end(), fit.control1(), fit.control2());
        // A refit closing segment keeps its subpath closed.
        if (next == PathElement::closePath)
            path.closePath();
        // The fitted curve already ends where the next element ended, so that element is skipped.
        ++j;
    }
}

void splitElementAtIndex(BezierPath& path, std::size_t index) {
    if (index == 0 || index >= static_cast<std::size_t>(path.elementCount()))
        return;
    Rebuild r(path);
    const int i = static_cast<int>(index);
    // The last vertex passed, which is the start of the line to be halved. Index 0 is refused
    // above, so a vertex has been stored before the split is reached.
    Point current;
    for (int j = 0; j < r.count; ++j) {
        const Element e = r.at(j);
        if (j == i && e.kind == PathElement::lineTo) {
            // A line from (0, 0) to (10, 0) becomes lines to (5, 0) and (10, 0); the original end
            // is kept exactly.
            path.lineTo(lerp(current, e.pts[0], 0.5));
            path.lineTo(e.pts[0]);
        } else if (j == i && e.kind == PathElement::curveTo) {
            const VLDBezSegment segment(r.source.get(), i - 1);
            const SegmentList pieces = segment.splitIntoSegments(2);
            // Unless the split yields exactly two pieces the curve is put back as it was, so a
            // failed split never loses it.
            if (pieces.size() == 2) {
                for (const auto& piece : pieces)
                    path.curveTo(piece->end(), piece->control1(), piece->control2());
            } else {
                append(path, e);
            }
        } else {
            r.copy(j);
        }
        if (e.kind != PathElement::closePath)
            current = e.end();
    }
}

void swapBezSeg(BezierPath& path, const VLDBezSegment& newSegment, const VLDBezSegment*, std::size_t index) {
    const int count = path.elementCount();
    if (index >= static_cast<std::size_t>(count))
        return;
    Rebuild r(path);
    const int i = static_cast<int>(index);
    // Only a replaced first segment changes the path's first point. For a later one the element
    // before it keeps its own end.
    path.moveTo(i == 0 ? newSegment.start() : r.at(0).end());
    // Segment k is drawn by element k + 1, and the first element has been handled by the move
    // above. An index of count - 1 passes the check but matches no k, so every segment is copied.
    for (int k = 0; k + 1 < count; ++k) {
        if (k == i)
            newSegment.appendToPath(path);
        else
            r.copy(k + 1);
    }
}

namespace {

// One corner curve: from the point on the leaving edge to the point on the entering edge, the controls
// on those edges at k times the radius from the corner.
void appendRoundedRect(BezierPath& path, const Rect& rect, const double rx[4], const double ry[4], double k) {
    // Index 0 to 3 of the radii goes with the corners in drawing order: min x min y, min x max y,
    // max x max y, max x min y. At the origin with radii 10 and k 0.5, the first curve runs from
    // (10, 0) to (0, 10) with controls (5, 0) and (0, 5).
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    path.moveTo({x + rx[0], y});
    path.curveTo({x, y + ry[0]}, {x + k * rx[0], y}, {x, y + k * ry[0]});
    path.lineTo({x, y + h - ry[1]});
    path.curveTo({x + rx[1], y + h}, {x, y + h - k * ry[1]}, {x + k * rx[1], y + h});
    path.lineTo({x + w - rx[2], y + h});
    path.curveTo({x + w, y + h - ry[2]}, {x + w - k * rx[2], y + h}, {x + w, y + h - k * ry[2]});
    path.lineTo({x + w, y + ry[3]});
    path.curveTo({x + w - rx[3], y}, {x + w, y + k * ry[3]}, {x + w - k * rx[3], y});
    // The close draws the fourth side, along min y back to the first point.
    path.closePath();
}

} // namespace

void createRoundedRectangle(BezierPath& path, const Rect& rect, const double radius[4]) {
    appendRoundedRect(path, rect, radius, radius, kRoundedCornerControl);
}

void createRoundedRectangle(BezierPath& path, const Rect& rect, double radius) {
    const double radii[4] = {radius, radius, radius, radius};
    appendRoundedRect(path, rect, radii, radii, kRoundedCornerControl);
}

void createRoundedEllipseRectangle(BezierPath& path, const Rect& rect, double rx, double ry) {
    const double xs[4] = {rx, rx, rx, rx}, ys[4] = {ry, ry, ry, ry};
    appendRoundedRect(path, rect, xs, ys, kEllipticCornerControl);
}

int matchEnds(const BezierPath& path, const BezierPath& other) {
    const int count = path.elementCount(), otherCount = other.elementCount();
    if (count < 2 || otherCount < 2)
        return kMatchedEndsTooShort;
    const Point start = pointAtBezierIndex(path, 0), end = pointAtBezierIndex(path, count - 1);
    const Point otherStart = pointAtBezierIndex(other, 0),
                otherEnd = pointAtBezierIndex(other, otherCount - 1);
    // The order must match the MatchedEnds codes from 2 up, because the index of the best distance
    // is added to the first code.
    const double distances[4] = {
        distanceBetweenPoints(start, otherStart), distanceBetweenPoints(end, otherStart),
        distanceBetweenPoints(start, otherEnd), distanceBetweenPoints(end, otherEnd)};
    int best = 0;
    // The test accepts equality, so a later pair replaces an equal earlier one. Distances 5, 3, 3,
    // 8 end with index 2 and the code 4.
    for (int k = 1; k < 4; ++k)
        if (distances[k] <= distances[best])
            best = k;
    return kMatchedEndsStartStart + best;
}

void blendPath(BezierPath& path, const BezierPath& a, const BezierPath& b, double fraction) {
    // The receiver may be one of the two sources.
    const Ref<BezierPath> from = a.copy(), to = b.copy();
    path.removeAllPoints();
    // NaN is tested apart because clamp would hand it on into every point.
    const double f = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    const int count = from->elementCount();
    if (count == 0 || count != to->elementCount())
        return;
    for (int i = 0; i < count; ++i) {
        Element e = elementOf(*from, i);
        const Element other = elementOf(*to, i);
        if (e.kind != other.kind) {
            // Elements blended before the mismatch are taken out again, so the caller gets a full
            // blend or an empty path.
            path.removeAllPoints();
            return;
        }
        for (int k = 0; k < 3; ++k)
            e.pts[k] = lerp(e.pts[k], other.pts[k], f);
        append(path, e);
    }
}

Ref<BezierPath> openBezierPath(const Ref<BezierPath>& path) {
    // The close test comes first and holds only for a path with elements, so element 0 exists when
    // its kind is read. The same object is returned here, not a copy.
    if (!path || !pathIsActuallyClosed(*path) || path->elementAt(0) != PathElement::moveTo)
        return path;
    auto open = BezierPath::path();
    Point current;
    for (int j = 0; j < path->elementCount(); ++j) {
        const Element e = elementOf(*path, j);
        if (e.kind == PathElement::closePath) {
            const Point start = closePointFromIndex(*path, static_cast<std::size_t>(j));
            // From (10, 0) back to (0, 0) a line is added; from (0.3, 0) none is, and the open
            // path ends 0.3 short of its start.
            if (distanceBetweenPoints(current, start) > kOpenGap)
                open->lineTo(start);
            break;
        }
        append(*open, e);
        current = e.end();
    }
    return open;
}

Ref<BezierPath> promoteToCurved(const Ref<BezierPath>& path) {
    if (!path || path->elementCount() < 2)
        return path;
    auto result = BezierPath::path();
    // start follows the latest move, since that is where a close leads back to; current is the
    // vertex the next element leaves from.
    Point current = pointAtBezierIndex(*path, 0), start = current;
    result->moveTo(current);
    // Reads current through the capture, so it must be called before current is advanced to the
    // new vertex.
    auto straightCurve = [&](Point to) {
        const platform::CubicBezier straight = platform::CubicBezier::line(current, to);
        result->curveTo(to, straight.p1, straight.p2);
    };
    for (int j = 1; j < path->elementCount(); ++j) {
        const Element e = elementOf(*path, j);
        switch (e.kind) {
        case PathElement::moveTo:
            result->moveTo(e.pts[0]);
            current = start = e.pts[0];
            break;
        case PathElement::lineTo:
            straightCurve(e.pts[0]);
            current = e.pts[0];
            break;
        case PathElement::curveTo:
            append(*result, e);
            current = e.pts[2];
            break;
        case PathElement::closePath:
            // A wider gap is drawn as a curve first, which leaves the close itself nothing visible
            // to draw as a line.
            if (distanceBetweenPoints(current, start) > kPromoteGap)
                straightCurve(start);
            result->closePath();
            current = start;
            break;
        }
    }
    return result;
}

double lengthBezier(const BezierPath& path) {
    const int count = path.elementCount();
    if (count < 2)
        return 0;
    // A segment counts as a move only when it lifts the pen to a move element; the segment that leaves
    // a later subpath's move is drawn.
    auto load = [&path, count](VLDBezSegment& segment, int n) {
        // The two segment objects are reused, so values and flags of the last load are wiped
        // first. The move flag is set after loading to override whatever the load put there.
        segment.clearSegment();
        segment.setCloseSeg(false);
        segment.loadFromPath(&path, n);
        segment.setMoveSeg(n + 1 < count && path.elementAt(n + 1) == PathElement::moveTo);
    };
    VLDBezSegment segment, walk;
    double total = 0;
    const int segments = segmentCountOfPath(&path);
    for (int n = 0; n < segments; ++n) {
        load(segment, n);
        if (!segment.segValid() || segment.moveSeg())
            continue;
        if (!segment.closeSeg()) {
            total += segment.segmentLength();
            continue;
        }
        if (n < 1)
            continue;
        // The length of a closing segment is measured from its start to its subpath's first point,
        // found by walking back. For (0, 0), (3, 0), (3, 4), close, the lines give 3 and 4, the
        // walk reaches segment 0 and adds 5, and the total is 12.
        for (int k = n - 1; k >= 0; --k) {
            load(walk, k);
            if (!walk.segValid())
                break;
            // A segment that leads to a move ends at the subpath's first point. This is tested
            // before the k == 0 case, which would measure to the first point of the whole path.
            if (walk.moveSeg()) {
                total += distanceBetweenPoints(segment.start(), walk.end());
                break;
            }
            if (walk.closeSeg())
                break;
            if (k == 0)
                total += distanceBetweenPoints(segment.start(), walk.start());
        }
    }
    return total;
}

void copyFromPath(BezierPath& path, const BezierPath& other, Point vector) {
    // Copied before the path is emptied, so other may be the path itself.
    const Ref<BezierPath> source = other.copy();
    path.removeAllPoints();
    for (int j = 0; j < source->elementCount(); ++j) {
        Element e = elementOf(*source, j);
        // Controls move along with the end points, so curves keep their shape.
        for (Point& p : e.pts)
            p += vector;
        append(path, e);
    }
}

void movePathWithVector(BezierPath& path, Point vector) {
    path.transformUsing(platform::AffineTransform::translation(vector.x, vector.y));
}
