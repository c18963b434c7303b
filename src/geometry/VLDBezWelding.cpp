/*
 * Welds, joins, reverses, compares and tidies Bezier paths by walking their elements. Elements are
 * read into a small record that gives even a close an end point, so different kinds can be
 * measured alike. Welding finds the closest pair of ends, reverses one path when needed and
 * appends the other across a bridging line. Reversal splits a path into subpaths and writes them
 * back last to first. Some functions edit a path in place while others build a new one, so callers
 * have to continue with the returned path, which can be either argument or a new object.
 */
#include "geometry/VLDBezWelding.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A curve holds its two control points in pts[0] and pts[1] and its end in pts[2]; the other kinds
// use pts[0] alone. Code that wants where an element finishes must go through end(), because
// pts[0] of a curve is a control point.
struct WeldElement {
    PathElement kind = PathElement::moveTo;
    Point pts[3];
    Point end() const { return kind == PathElement::curveTo ? pts[2] : pts[0]; }
};

WeldElement bezWeldingElementOf(const BezierPath& path, int index) {
    WeldElement e;
    e.kind = path.elementAt(index, e.pts);
    // A close gets its point from the path here, so end() and pts[0] are usable for it in the
    // distance tests below.
    if (e.kind == PathElement::closePath)
        e.pts[0] = pointAtBezierIndex(path, index);
    return e;
}

void appendWeldElement(BezierPath& path, const WeldElement& e) {
    path.appendElement(e.kind, e.pts);
}

// The move that closing adds directly after a close, back to the start; it opens nothing new.
bool isClosingMove(const BezierPath& path, int index) {
    // The match with the start is exact, with no tolerance: a move that lands even slightly off it
    // counts as opening a new subpath.
    Point pts[3];
    return index > 0 && path.elementAt(index, pts) == PathElement::moveTo &&
           path.elementAt(index - 1) == PathElement::closePath &&
           pts[0] == pointAtBezierIndex(path, index - 1);
}

// Element count without a closing move at the end.
int drawnCount(const BezierPath& path) {
    const int n = path.elementCount();
    return n > 0 && isClosingMove(path, n - 1) ? n - 1 : n;
}

// A copy of the path's settings with no elements.
Ref<BezierPath> emptyCopy(const BezierPath& path) {
    Ref<BezierPath> copy = path.copy();
    copy->removeAllPoints();
    return copy;
}

// Appends every element of from after its first as lines and curves, bridging a gap first.
void receivePath(BezierPath& into, const BezierPath& from) {
    // The result is one continuous run. The first element of from only supplies the point to
    // bridge to, and its later subpaths are connected by lines instead of moves.
    if (from.isEmpty())
        return;
    const Point first = pointAtBezierIndex(from, 0);
    if (into.isEmpty())
        into.moveTo(first);
    else if (distanceBetweenPoints(endPoint(into), first) > kPathMatchTolerance)
        into.lineTo(first);
    for (int i = 1; i < from.elementCount(); ++i) {
        if (isClosingMove(from, i))
            continue;
        // Closes and later moves take the line branch too: a close becomes a line to its own
        // point, so a closed triangle arrives as three lines with no close.
        const WeldElement e = bezWeldingElementOf(from, i);
        if (e.kind == PathElement::curveTo)
            into.curveTo(e.pts[2], e.pts[0], e.pts[1]);
        else
            into.lineTo(e.pts[0]);
    }
}

// One subpath: its start, its lines and curves in order, and whether a close ends it.
struct Subpath {
    Point start;
    std::vector<WeldElement> segments;
    bool closed = false;
};

// Splits a path at its moves and closes. A closing move leaves a last subpath with no segments and
// no close, which appendReversed then drops.
std::vector<Subpath> subpathsOf(const BezierPath& path) {
    std::vector<Subpath> subpaths;
    bool open = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const WeldElement e = bezWeldingElementOf(path, i);
        switch (e.kind) {
        case PathElement::moveTo:
            // A lone move draws nothing; the next move takes its place.
            if (open && subpaths.back().segments.empty() && !subpaths.back().closed)
                subpaths.back().start = e.pts[0];
            else
                subpaths.push_back({e.pts[0], {}, false});
            open = true;
            break;
        case PathElement::lineTo:
        case PathElement::curveTo:
            // Drawing that follows a close without a move continues from the start of the subpath
            // just closed, so that start is copied into a new subpath.
            if (!open) {
                subpaths.push_back({subpaths.empty() ? Point{} : subpaths.back().start, {}, false});
                open = true;
            }
            subpaths.back().segments.push_back(e);
            break;
        case PathElement::closePath:
            if (open)
                subpaths.back().closed = true;
            open = false;
            break;
        }
    }
    return subpaths;
}

void appendReversed(BezierPath& path, const Subpath& sub) {
    const std::size_t n = sub.segments.size();
    // With n segments there are n + 1 vertices: vertex 0 is the start and vertex k is the end of
    // segment k − 1. Walking k from n down to 1 visits the segments backwards, and a curve swaps
    // its control points to keep its shape.
    auto vertex = [&](std::size_t k) { return k == 0 ? sub.start : sub.segments[k - 1].end(); };
    auto appendBack = [&](std::size_t k) { // segment k − 1, from vertex k to vertex k − 1
        const WeldElement& e = sub.segments[k - 1];
        if (e.kind == PathElement::curveTo)
            path.curveTo(vertex(k - 1), e.pts[1], e.pts[0]);
        else
            path.lineTo(vertex(k - 1));
    };
    if (!sub.closed) {
        if (n == 0)
            return;
        path.moveTo(vertex(n));
        for (std::size_t k = n; k >= 1; --k)
            appendBack(k);
        return;
    }
    // A closed subpath keeps its start: the closing segment comes first and the close draws the first
    // segment back when that is a line. A subpath that returned to its start by a line keeps that line
    // and draws the first one too, so reversing twice gives back exactly the elements it began with.
    path.moveTo(sub.start);
    // Start A with lines to B and C and a close has n = 2 and ends at C, away from A. The output
    // is move A, line C, line B, close, and the close draws the old first segment from B to A.
    const bool closingLine = n > 0 && !(vertex(n) == sub.start);
    if (closingLine)
        path.lineTo(vertex(n));
    const bool closeDrawsFirst = n > 0 && sub.segments[0].kind != PathElement::curveTo &&
                                 (closingLine || sub.segments[n - 1].kind == PathElement::curveTo);
    // If the lines are A to B, B to C and C to A before the close, neither flag is set, so all
    // three are written: C, B, A, close.
    for (std::size_t k = n; k >= 1; --k) {
        if (k == 1 && closeDrawsFirst)
            break;
        appendBack(k);
    }
    path.closePath();
}

// For a curve this is the first control point, not the end; functions that build on it turn a
// curve into a line to that control point.
Point firstAssociatedPoint(const BezierPath& path, int index) {
    const WeldElement e = bezWeldingElementOf(path, index);
    return e.pts[0];
}

// Each axis is tested on its own and the limit is included, so points off by the full tolerance on
// both axes still match, although they are about 1.41 tolerances apart.
bool nearPoints(Point a, Point b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

bool sameElement(const BezierPath& a, const BezierPath& b, int i) {
    const WeldElement ea = bezWeldingElementOf(a, i), eb = bezWeldingElementOf(b, i);
    if (ea.kind != eb.kind)
        return false;
    const int count = ea.kind == PathElement::curveTo ? 3 : 1;
    for (int k = 0; k < count; ++k)
        if (!nearPoints(ea.pts[k], eb.pts[k], kPathMatchTolerance))
            return false;
    return true;
}

} // namespace

// The receiver or the other path may be extended in place, and either may be the one returned. The
// four end distances are measured before anything is appended, since appending moves the ends.
Ref<BezierPath> weldPath(const Ref<BezierPath>& receiver, const Ref<BezierPath>& other) {
    if (!other || other->isEmpty())
        return receiver;
    if (!receiver || receiver->elementCount() < 2) {
        // A receiver with a single point has no direction to weld, so its point is added as a line
        // at the end of the other path.
        if (receiver && receiver->elementCount() == 1)
            other->lineTo(pointAtBezierIndex(*receiver, 0));
        return other;
    }
    // Welding a path to itself reads a snapshot of it.
    const Ref<BezierPath> b = other.get() == receiver.get() ? other->copy() : other;
    const BezierPath& a = *receiver;
    const Point aStart = pointAtBezierIndex(a, 0), aEnd = endPoint(a);
    const Point bStart = pointAtBezierIndex(*b, 0), bEnd = endPoint(*b);
    // The first letter is the end of a, the second the end of b. With a from (0,0) to (10,0) and b
    // from (11,0) to (20,0), ss = 11, se = 20, es = 1 and ee = 10, so b is appended unreversed
    // after a line from 10 to 11.
    const double ss = distanceBetweenPoints(aStart, bStart), se = distanceBetweenPoints(aStart, bEnd);
    const double es = distanceBetweenPoints(aEnd, bStart), ee = distanceBetweenPoints(aEnd, bEnd);
    auto reversedCopy = [&] {
        // reversePath hands back its argument when there are fewer than two elements; the copy
        // keeps appends to the result from changing the other path.
        Ref<BezierPath> r = reversePath(b);
        return r.get() == b.get() ? b->copy() : r;
    };
    // The starts are closest, so b is reversed to finish where a begins and a follows it. If the
    // two ends are at least as close, a stays in front and the reversed b follows.
    if (se > ss && ss < es) {
        Ref<BezierPath> reversed = reversedCopy();
        if (ee > ss) {
            receivePath(*reversed, a);
            return reversed;
        }
        receivePath(*receiver, *reversed);
        return receiver;
    }
    // The end of b is nearest the start of a, so b goes first and a is appended to it without any
    // reversal.
    if (se <= ss && se < es && ee > se) {
        receivePath(*b, a);
        return b;
    }
    if (se <= ss && se < es) {
        receivePath(*receiver, *reversedCopy());
        return receiver;
    }
    // Here es is no larger than ss or se, so only ee can compete with it; on a tie the reversed b
    // is used.
    receivePath(*receiver, ee <= es ? *reversedCopy() : *b);
    return receiver;
}

// Unlike welding, this adds no bridging line and ignores which ends are close. A receiver with
// fewer than two elements is dropped and its point is not carried over.
Ref<BezierPath> joinPath(const Ref<BezierPath>& receiver, const Ref<BezierPath>& other) {
    if (!other || other->isEmpty())
        return receiver;
    if (!receiver || receiver->elementCount() < 2)
        return other;
    receiver->appendPath(*other);
    return receiver;
}

// Subpaths are emitted last to first as well as each being reversed. A path with fewer than two
// elements comes back as the same object, not a copy.
Ref<BezierPath> reversePath(const Ref<BezierPath>& path) {
    if (!path || path->elementCount() < 2)
        return path;
    const std::vector<Subpath> subpaths = subpathsOf(*path);
    Ref<BezierPath> result = emptyCopy(*path);
    for (auto it = subpaths.rbegin(); it != subpaths.rend(); ++it)
        appendReversed(*result, *it);
    return result;
}

// Removes one trailing move that opens nothing, but keeps a closing move, which belongs to the
// close before it.
Ref<BezierPath> cleanMoveToTail(const Ref<BezierPath>& path) {
    const int n = path ? path->elementCount() : 0;
    if (n <= 2 || path->elementAt(n - 1) != PathElement::moveTo || isClosingMove(*path, n - 1))
        return path;
    Ref<BezierPath> result = BezierPath::path();
    for (int i = 0; i < n - 1; ++i)
        appendWeldElement(*result, bezWeldingElementOf(*path, i));
    return result;
}

// Flattens everything into a single polyline. Moves after the first are skipped along with their
// points: move A, line B, move C, line D becomes A, B, D.
Ref<BezierPath> cleanMoveTos(const Ref<BezierPath>& path) {
    const int n = path ? path->elementCount() : 0;
    if (n < 3)
        return path;
    Ref<BezierPath> result = BezierPath::path();
    result->moveTo(firstAssociatedPoint(*path, 0));
    for (int i = 1; i < n; ++i) {
        if (path->elementAt(i) != PathElement::moveTo)
            result->lineTo(firstAssociatedPoint(*path, i));
    }
    return result;
}

std::vector<Ref<BezierPath>> breakApartMoveTos(const Ref<BezierPath>& path) {
    std::vector<Ref<BezierPath>> paths;
    if (!path)
        return paths;
    const int n = path->elementCount();
    // Two subpaths that both draw need at least four elements, such as move, line, move, line, so
    // anything shorter is returned whole as one copy.
    if (n < 4) {
        paths.push_back(path->copy());
        return paths;
    }
    Ref<BezierPath> current = BezierPath::path();
    for (int i = 0; i < n; ++i) {
        const WeldElement e = bezWeldingElementOf(*path, i);
        // A closing move stays with the subpath it closes, and the test on i stops the first move
        // from pushing an empty path.
        if (e.kind == PathElement::moveTo && i > 0 && !isClosingMove(*path, i)) {
            paths.push_back(current);
            current = BezierPath::path();
        }
        appendWeldElement(*current, e);
    }
    paths.push_back(current);
    return paths;
}

Ref<BezierPath> cleanStraightLegs(const Ref<BezierPath>& path) {
    const int n = path ? drawnCount(*path) : 0;
    if (n <= 2)
        return path;
    auto vertex = [&](int i) {
        return path->elementAt(i) == PathElement::closePath ? pointAtBezierIndex(*path, i)
                                                            : firstAssociatedPoint(*path, i);
    };
    Ref<BezierPath> result = BezierPath::path();
    result->moveTo(vertex(0));
    // Each inner vertex is tested against its neighbours in the source, not against the last one
    // kept; the first and last are kept regardless. With (0,0), (5,0), (10,0), (10,5), the vertex
    // (5,0) goes and the corner (10,0) stays.
    for (int i = 2; i < n; ++i) {
        if (!linearPoints(vertex(i - 1), vertex(i - 2), vertex(i)))
            result->lineTo(vertex(i - 1));
    }
    result->lineTo(vertex(n - 1));
    return result;
}

// Tells whether b and c lie on one line through a, by comparing slopes. Direction does not matter,
// so b and c may be on the same side of a or on opposite sides.
bool linearPoints(Point a, Point b, Point c) {
    const Point ac = c - a, ab = b - a;
    const double cx = ac.x, cy = ac.y, bx = ab.x, by = ab.y;
    if (std::fabs(cx) < kPathMatchTolerance)
        return std::fabs(bx) < kPathMatchTolerance;
    if (std::fabs(cy) < kPathMatchTolerance)
        return std::fabs(by) < kPathMatchTolerance;
    // Dividing by the larger component of ac keeps its ratio within −1 to 1, so steep lines
    // compare as well as flat ones. For ac = (2,4) and ab = (1,2) both ratios are 0.5. The check
    // on the divisor from ab avoids dividing by almost zero.
    if (std::fabs(cx) <= std::fabs(cy)) {
        if (std::fabs(by) <= kPathMatchTolerance)
            return false;
        return std::fabs(cx / cy - bx / by) < kPathMatchTolerance;
    }
    if (std::fabs(bx) <= kPathMatchTolerance)
        return false;
    return std::fabs(cy / cx - by / bx) < kPathMatchTolerance;
}

bool anyRedundantPoints(const BezierPath& path) {
    const int n = path.elementCount();
    if (n < 2 || path.elementAt(0) != PathElement::moveTo)
        return false;
    for (int i = 1; i < n; ++i) {
        const PathElement previous = path.elementAt(i - 1);
        // What follows a close is not measured, since a closing move sits on the start by design.
        if (previous == PathElement::closePath)
            continue;
        const WeldElement e = bezWeldingElementOf(path, i);
        const Point start = pointAtBezierIndex(path, i - 1);
        if (e.kind == PathElement::lineTo && distanceBetweenPoints(e.pts[0], start) < kRedundantPointDistance)
            return true;
        // A curve counts only if its control points are close too; one that loops back to its
        // start still draws something.
        if (e.kind == PathElement::curveTo &&
            distanceBetweenPoints(e.pts[0], start) < kRedundantPointDistance &&
            distanceBetweenPoints(e.pts[1], start) < kRedundantPointDistance &&
            distanceBetweenPoints(e.pts[2], start) < kRedundantPointDistance)
            return true;
    }
    return false;
}

Ref<BezierPath> cleanRedundantPoints(const BezierPath& path) {
    const int n = path.elementCount();
    // Null means the path was too short to clean, so callers must test for it before using the
    // result.
    if (n < 3)
        return nullptr;
    Ref<BezierPath> result = BezierPath::path();
    Point lastKept = pointAtBezierIndex(path, 0);
    result->moveTo(lastKept);
    for (int i = 1; i < n; ++i) {
        const WeldElement e = bezWeldingElementOf(path, i);
        const bool afterClose = path.elementAt(i - 1) == PathElement::closePath;
        // Distance is taken from the last kept point, so small steps add up: with steps of 0.6 of
        // the limit, the first is dropped and the second, at 1.2, is kept. Closes, and whatever
        // follows one, are always kept.
        if (e.kind != PathElement::closePath && !afterClose &&
            distanceBetweenPoints(e.end(), lastKept) <= kRedundantPointDistance)
            continue;
        appendWeldElement(*result, e);
        lastKept = e.end();
    }
    return result;
}

bool isEqualToPath(const BezierPath& path, const BezierPath& other) {
    const int n = path.elementCount(), m = other.elementCount();
    if (n == m) {
        for (int i = 0; i < n; ++i)
            if (!sameElement(path, other, i))
                return false;
        return true;
    }
    if (n == 0 || m == 0)
        return false;
    // With different counts, the paths can match only if the longer one adds a close, or a close
    // and its closing move. Comparing bounds first rejects clearly different shapes before the
    // element walk.
    const Rect a = path.bounds(), b = other.bounds();
    if (!nearPoints(a.origin, b.origin, kPathMatchTolerance) ||
        std::fabs(a.size.width - b.size.width) >= kPathMatchTolerance ||
        std::fabs(a.size.height - b.size.height) >= kPathMatchTolerance)
        return false;
    const BezierPath& shorter = n < m ? path : other;
    const BezierPath& longer = n < m ? other : path;
    const int common = std::min(n, m), extra = std::max(n, m) - common;
    for (int i = 0; i < common; ++i)
        if (!sameElement(shorter, longer, i))
            return false;
    if (longer.elementAt(common) != PathElement::closePath)
        return false;
    if (extra == 1)
        return true;
    // For example, move, line, line equals move, line, line, close, move when the last move
    // returns to the start.
    return extra == 2 && longer.elementAt(common + 1) == PathElement::moveTo &&
           shorter.elementAt(0) == PathElement::moveTo &&
           nearPoints(pointAtBezierIndex(longer, common + 1), pointAtBezierIndex(shorter, 0),
                      kPathMatchTolerance);
}

void cleanDegenerateSegmentsWithLimit(BezierPath& path, double limit) {
    // The path is rebuilt in place, so its elements are read from a copy taken before it is
    // emptied.
    const Ref<BezierPath> source = path.copy();
    path.removeAllPoints();
    const int n = source->elementCount();
    for (int i = 0; i < n; ++i) {
        WeldElement e = bezWeldingElementOf(*source, i);
        if (i + 1 < n && e.kind != PathElement::closePath) {
            const WeldElement next = bezWeldingElementOf(*source, i + 1);
            // The element takes over the end of the next one, which is then skipped, so the later
            // position survives. With limit 1 and ends at 0, 10, 10.4 and 20, the result is 0,
            // 10.4, 20. An element absorbs at most one follower.
            if (next.kind != PathElement::closePath && distanceBetweenPoints(e.end(), next.end()) < limit) {
                (e.kind == PathElement::curveTo ? e.pts[2] : e.pts[0]) = next.end();
                ++i;
            }
        }
        appendWeldElement(path, e);
    }
}

bool hasDegenerateSegmentsWithLimit(const BezierPath& path, std::size_t preAppendElementCount, double limit) {
    const int n = path.elementCount();
    if (preAppendElementCount <= 1 || n <= 3 || preAppendElementCount > static_cast<std::size_t>(n))
        return false;
    bool haveReference = false;
    Point reference;
    // Starting at the last element from before the append lets the joint be checked: with a count
    // of 4, element 4 is measured against the end of element 3. Earlier elements are not examined.
    for (int i = static_cast<int>(preAppendElementCount) - 1; i < n; ++i) {
        const WeldElement e = bezWeldingElementOf(path, i);
        // A move or close clears the reference, so distances are not measured across a break, and
        // the first segment after one only sets a new reference.
        if (e.kind == PathElement::moveTo || e.kind == PathElement::closePath) {
            haveReference = false;
            continue;
        }
        if (haveReference && distanceBetweenPoints(e.end(), reference) < limit)
            return true;
        reference = e.end();
        haveReference = true;
    }
    return false;
}
