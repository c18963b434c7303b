#include "shapes/VLDBezWall.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDMouseTrail.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezArcs.h"
#include "geometry/VLDIntersectionSpec.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

Ref<VLDGraphic> VLDBezWall::makeGraphicOfSameClass() const {
    return platform::make<VLDBezWall>();
}

std::string VLDBezWall::typeNameForMenu() {
    return localizedAppString("Bezier Wall");
}

Ref<VLDGraphic> VLDBezWall::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDBezWall> wall = platform::make<VLDBezWall>();
    const Rect box = wall->defaultArchBox(bounds);
    const double x = box.origin.x;
    const double y = box.origin.y;
    const double w = box.size.width;
    const double h = box.size.height;
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({x, y + h});
    centre->curveTo({x + w / 2, y}, {x + w / 6, y + h}, {x + 0.42 * w, y + h / 3});
    centre->curveTo({x + w, y + h}, {x + 0.58 * w, y + h / 3}, {x + 5 * w / 6, y + h});
    wall->setBezPath(centre);
    wall->invalidateBounds();
    return wall;
}

int VLDBezWall::pathConstraint() const {
    return kVLDPathConstraintFree;
}

bool VLDBezWall::acceptsNodesWallJoinStyle() const {
    return true;
}

bool VLDBezWall::firstInnerNode(Point* before, Point* node, Point* after) const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 3 || !centre->hasOnlyFinitePoints())
        return false;
    Point p[3];
    Point q[3];
    const PathElement kind = centre->elementAt(1, p);
    const PathElement next = centre->elementAt(2, q);
    if (kind == PathElement::closePath || next == PathElement::closePath)
        return false;
    *node = kind == PathElement::curveTo ? p[2] : p[0];
    *before = kind == PathElement::curveTo ? p[1] : centre->elementEndPoint(0);
    *after = q[0];
    return true;
}

std::int64_t VLDBezWall::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const Ref<BezierPath> centre = bezPath();
    const std::int64_t n = centre ? centre->elementCount() : 0;
    const std::int64_t offset = knob - kFirstVertexKnob;
    if (!vector || offset < n || offset >= 3 * n) {
        const std::int64_t answer = VLDPathPath::resizeByMovingKnob(knob, vector, modifierFlags);
        repairCrossingThickness(true);
        return answer;
    }
    const bool firstControl = offset < 2 * n;
    const int element = static_cast<int>(firstControl ? offset - n : offset - 2 * n);
    Point p[3];
    if (centre->elementAt(element, p) == PathElement::curveTo) {
        p[firstControl ? 0 : 1] += *vector;
        if (!firstControl && (modifierFlags & platform::kCommandKeyFlag))
            p[2] += *vector;
        centre->setAssociatedPoints(element, p);
        setBezPath(centre);
        invalidateWallCaches();
        invalidateBounds();
    }
    checkCheckmateWithKnob(knob);
    setLastTickledVertex(element);
    notifyConnectedGraphicsOfChange();
    repairCrossingThickness(true);
    return knob;
}

// Legs and node joins

namespace {

constexpr double kCornerLow = 0.02;
constexpr double kCornerHigh = 0.98;
constexpr double kCrossingLimit = 0.05;

double degrees(double radians) {
    return radians * 180 / M_PI;
}

Point leftNormal(double angle) {
    return {std::sin(angle), -std::cos(angle)};
}

Point unit(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

bool boxesMeet(const platform::Rect& a, const platform::Rect& b) {
    return a.origin.x <= b.origin.x + b.size.width && b.origin.x <= a.origin.x + a.size.width &&
           a.origin.y <= b.origin.y + b.size.height && b.origin.y <= a.origin.y + a.size.height;
}

// An arc around centre from one point to another, appended after the path's last point. It is made
// apart so that the arc's clean-up of its own degenerate pieces leaves the path before it alone.
void appendNodeArc(BezierPath& path, Point centre, double radius, Point from, Point to, bool clockwise) {
    const Ref<BezierPath> arc = BezierPath::path();
    arc->moveTo(from);
    vldAppendBezierPathWithArcWithCenter(*arc, centre, radius, degrees(angleFromPointToPoint(centre, from)),
                                         degrees(angleFromPointToPoint(centre, to)), clockwise);
    for (int i = 1; i < arc->elementCount(); ++i) {
        Point p[3];
        const PathElement kind = arc->elementAt(i, p);
        if (kind == PathElement::moveTo || kind == PathElement::closePath)
            continue;
        path.appendElement(kind, p);
    }
}

// The node at the end of the leg before piece i, and the directions in and out of it.
struct Node {
    Point at{};
    double in = 0;
    double out = 0;
    // Above a half turn the left edge is on the inside of the bend.
    double turn = 0;
};

Node nodeAtElement(const BezierPath& centre, int m) {
    Node node;
    const int n = centre.elementCount();
    if (m < 0 || m >= n)
        return node;
    Point p[3];
    Point in{};
    Point out{};
    switch (centre.elementAt(m, p)) {
    case PathElement::curveTo:
        node.at = p[2];
        in = p[1];
        break;
    case PathElement::moveTo:
    case PathElement::lineTo:
        node.at = p[0];
        if (m > 0 && centre.elementAt(m - 1) != PathElement::closePath)
            in = centre.elementEndPoint(m - 1);
        break;
    case PathElement::closePath:
        return node;
    }
    if (m + 1 < n) {
        Point q[3];
        if (centre.elementAt(m + 1, q) != PathElement::closePath)
            out = q[0];
    }
    node.in = angleFromPointToPoint(in, node.at);
    node.out = angleFromPointToPoint(node.at, out);
    node.turn = normalizedAngleDifference(node.out, node.in);
    return node;
}

// The pieces of a wall seen from its other end: each piece's centre reversed and its two edges
// exchanged, so that the right edge is walked as a left edge.
WallSegmentList reversedPieces(const WallSegmentList& segments, int elementCount) {
    WallSegmentList reversed;
    reversed.reserve(segments.size());
    for (std::size_t i = segments.size(); i-- > 0;) {
        const VLDWallBezSegment& piece = *segments[i];
        const Ref<VLDBezSegment> centre = VLDBezSegment::segmentWithBezSegment(piece);
        centre->reverseSegment();
        const Ref<VLDWallBezSegment> back =
            VLDWallBezSegment::withMaster(piece, *centre, piece.rightWallBezSeg(), piece.leftWallBezSeg());
        back->setSegValid(piece.segValid());
        back->setMasterPathSegmentIndex(static_cast<std::uint64_t>(elementCount - 2) -
                                        piece.masterPathSegmentIndex());
        reversed.push_back(back);
    }
    return reversed;
}

// One side's edges joined leg by leg. The left edge of a forward walk, or the right edge of a wall
// walked from its end through reversed pieces and centre.
class LegWalker {
public:
    LegWalker(const BezierPath& centre, const WallSegmentList& segments, double h, std::int32_t join,
              double miterLimit, const platform::Rect& watch)
        : centre(centre), s(segments), c(segments.size()), n(centre.elementCount()), h(h), join(join),
          miterLimit(miterLimit), watch(watch) {}

    std::uint64_t master(std::size_t i) const { return s[i]->masterPathSegmentIndex(); }
    bool legEndsAtNode(std::size_t i) const { return master(i) + 2 < static_cast<std::uint64_t>(n); }

    // The first piece of the leg after the one of piece a (or the last piece).
    std::size_t nextLegStart(std::size_t a) const {
        if (a + 1 >= c)
            return a;
        std::size_t i = a + 1;
        const std::uint64_t leg = master(a);
        while (i < c - 1 && master(i) == leg)
            ++i;
        return i;
    }

    VLDBezSegment& edge(std::size_t i, bool right) const {
        return right ? *s[i]->rightWallBezSeg() : *s[i]->leftWallBezSeg();
    }
    // The distance from p to an edge and the fraction along the centre where it comes nearest: a right
    // edge runs backwards.
    double distance(std::size_t i, bool right, Point p, double* fraction) const {
        double f = 0;
        const double d = edge(i, right).distanceToPoint2(p, &f, 0.01 * h);
        *fraction = right ? 1 - f : f;
        return d;
    }

    // The crossing of one side's edges of this leg (from its end back) with those of the next leg,
    // nearest the node first; else the end of the leg's last edge.
    Point innerCorner(std::size_t a, std::size_t i, bool right) const {
        const std::uint64_t next = master(a) + 1;
        // The next leg's boxes, made once: most pairs are told apart by them, so even long legs that do
        // not cross cost little.
        std::vector<platform::Rect> boxes;
        for (std::size_t j = i; j < c; ++j) {
            boxes.push_back(edge(j, right).quickSegBounds());
            if (master(j) != next)
                break;
        }
        for (std::size_t k = i - 1; k > a && k < c; --k) {
            const platform::Rect box = edge(k, right).quickSegBounds();
            for (std::size_t j = i; j < c; ++j) {
                if (!boxesMeet(box, boxes[j - i])) {
                    if (master(j) != next)
                        break;
                    continue;
                }
                VLDIntersectionSpec found;
                if (right)
                    edge(j, true).findIntersections(edge(k, true), kCrossingLimit, &watch, found, true, true);
                else
                    edge(k, false).findIntersections(edge(j, false), kCrossingLimit, &watch, found, true,
                                                     true);
                if (found.intersectionCount() > 0)
                    return found.intersectionWithIndex(0);
                if (master(j) != next)
                    break;
            }
        }
        return right ? edge(i - 1, true).start() : edge(i - 1, false).end();
    }

    // The piece of this leg whose edge comes nearest k, walking back from the node while the distance
    // falls. A leg of one piece offers that piece, cut where it comes nearest.
    std::pair<std::optional<std::size_t>, double> cornerPiece(std::size_t a, std::size_t i, Point k,
                                                              bool right) const {
        std::optional<std::size_t> nearest;
        double fraction = 0;
        double best = std::numeric_limits<double>::infinity();
        const std::size_t lowest = i - 1 == a ? a : a + 1;
        for (std::size_t j = i - 1; j + 1 > lowest && j < c; --j) {
            double f = 0;
            const double d = distance(j, right, k, &f);
            if (!(d < best))
                break;
            best = d;
            nearest = j;
            fraction = f;
            if (j == 0)
                break;
        }
        return {nearest, fraction};
    }

    // The piece of the next leg nearest target, from its first piece on while the distance falls.
    std::pair<std::size_t, double> nextLegPiece(std::size_t i, Point target, bool right) const {
        const std::uint64_t leg = master(i);
        std::size_t nearest = i;
        double fraction = 0;
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t p = i; p < c; ++p) {
            double g = 0;
            const double d = distance(p, right, target, &g);
            if (!(d < best))
                break;
            best = d;
            nearest = p;
            fraction = g;
            if (master(p) != leg || p + 1 >= c - 1)
                break;
        }
        return {nearest, fraction};
    }

    void appendJoin(BezierPath& path, const Node& node, Point z, Point q) const {
        switch (join) {
        case kWallJoinBevel:
            path.lineTo(q);
            break;
        case kWallJoinMiter: {
            bool found = false;
            bool outside = false;
            Point m;
            lineIntersection(&found, &outside, &m, z, z + h * unit(node.in), q - h * unit(node.out), q);
            if (found && h > 0 && miterLimit > distanceBetweenPoints(m, node.at) / h)
                path.lineTo(m);
            path.lineTo(q);
            break;
        }
        case kWallJoinRound:
            appendNodeArc(path, node.at, h, z, q, false);
            break;
        default:
            break;
        }
    }

    // Appends the left edge from piece a to its node, the join and the next leg's trimmed first piece;
    // answers the index to go on from.
    std::size_t leftLeg(BezierPath& path, WallInteriorAppending* spec, std::size_t a) const {
        const std::size_t i = nextLegStart(a);
        if (i == a) {
            s[a]->appendLeftWallSegmentToPath(path, spec);
            return a + 1;
        }
        const Node node = nodeAtElement(centre, static_cast<int>(master(i)));
        const bool inner = node.turn > M_PI;
        const Point k = inner ? innerCorner(a, i, false) : node.at + h * leftNormal(node.in);
        const auto [j, f] = cornerPiece(a, i, k, false);
        const std::size_t whole = j ? *j : a;
        for (std::size_t p = a; p < whole; ++p)
            s[p]->appendLeftWallSegmentToPath(path, spec);
        if (j && f > kCornerLow) {
            const Ref<VLDWallBezSegment> part = f < kCornerHigh ? s[*j]->divideWallAtFraction(f)[0] : s[*j];
            part->appendLeftWallSegmentToPath(path, spec);
        }
        const Point z = path.isEmpty() ? k : path.currentPoint();
        const Point q = node.at + h * leftNormal(node.out);
        if (!inner)
            appendJoin(path, node, z, q);
        if (i < c - 1) {
            const auto [p, g] = nextLegPiece(i, inner ? z : q, false);
            if (g < kCornerHigh) {
                const Ref<VLDWallBezSegment> part = g > kCornerLow ? s[p]->divideWallAtFraction(g)[1] : s[p];
                part->appendLeftWallSegmentToPath(path, spec);
            }
            return p + 1;
        }
        s[i]->appendLeftWallSegmentToPath(path, spec);
        return i + 1;
    }

    void leftEdge(BezierPath& path, WallInteriorAppending* spec, std::size_t a, std::size_t b) const {
        while (a < b && a < c) {
            if (!legEndsAtNode(a)) {
                for (; a < b && a < c; ++a)
                    s[a]->appendLeftWallSegmentToPath(path, spec);
                return;
            }
            const std::size_t e = leftLeg(path, spec, a);
            if (e <= a)
                return;
            a = e;
        }
    }

    // The gradient paths of the leg from piece a: both sides cut at the inner corner, the outer path
    // joined, and the inner one given an element of the same kind at its last point for each the join
    // adds, so that both always hold as many elements of the same kinds.
    std::size_t gradientLeg(BezierPath& left, BezierPath& right, std::size_t a) const {
        const std::size_t i = nextLegStart(a);
        if (i == a) {
            VLDSmoothWall::appendGradientPiece(left, right, *s[a]);
            return a + 1;
        }
        const Node node = nodeAtElement(centre, static_cast<int>(master(i)));
        const bool leftInner = node.turn > M_PI;
        const Point k = innerCorner(a, i, !leftInner);
        const auto [j, f] = cornerPiece(a, i, k, !leftInner);
        const std::size_t whole = j ? *j : a;
        for (std::size_t p = a; p < whole; ++p)
            VLDSmoothWall::appendGradientPiece(left, right, *s[p]);
        if (j && f > kCornerLow) {
            const Ref<VLDWallBezSegment> part = f < kCornerHigh ? s[*j]->divideWallAtFraction(f)[0] : s[*j];
            VLDSmoothWall::appendGradientPiece(left, right, *part);
        }
        BezierPath& outer = leftInner ? right : left;
        BezierPath& inner = leftInner ? left : right;
        if (!outer.isEmpty() && !inner.isEmpty()) {
            const double side = leftInner ? -h : h;
            const Point before = node.at + side * leftNormal(node.in);
            const Point after = node.at + side * leftNormal(node.out);
            switch (join) {
            case kWallJoinBevel:
                outer.lineTo(before);
                outer.lineTo(after);
                break;
            case kWallJoinMiter: {
                outer.lineTo(before);
                bool found = false;
                bool outside = false;
                Point m;
                lineIntersection(&found, &outside, &m, before, before + unit(node.in), after - unit(node.out),
                                 after);
                if (found && h > 0 && miterLimit > distanceBetweenPoints(m, node.at) / h)
                    outer.lineTo(m);
                outer.lineTo(after);
                break;
            }
            case kWallJoinRound:
                outer.lineTo(before);
                appendNodeArc(outer, node.at, h, before, after, leftInner);
                break;
            default:
                break;
            }
            const Point last = inner.currentPoint();
            while (inner.elementCount() < outer.elementCount()) {
                if (outer.elementAt(inner.elementCount()) == PathElement::curveTo)
                    inner.curveTo(last, last, last);
                else
                    inner.lineTo(last);
            }
        }
        if (i < c - 1) {
            const auto [p, g] = nextLegPiece(i, k, !leftInner);
            if (g < kCornerHigh) {
                const Ref<VLDWallBezSegment> part = g > kCornerLow ? s[p]->divideWallAtFraction(g)[1] : s[p];
                VLDSmoothWall::appendGradientPiece(left, right, *part);
            }
            return p + 1;
        }
        VLDSmoothWall::appendGradientPiece(left, right, *s[i]);
        return i + 1;
    }

    void gradient(BezierPath& left, BezierPath& right, std::size_t a, std::size_t b) const {
        while (a < b && a < c) {
            if (!legEndsAtNode(a)) {
                for (; a < b && a < c; ++a)
                    VLDSmoothWall::appendGradientPiece(left, right, *s[a]);
                return;
            }
            const std::size_t e = gradientLeg(left, right, a);
            if (e <= a)
                return;
            a = e;
        }
    }

private:
    const BezierPath& centre;
    const WallSegmentList& s;
    std::size_t c;
    int n;
    double h;
    std::int32_t join;
    double miterLimit;
    platform::Rect watch;
};

// The crossings at a node lie within a thickness of the centre line: the box around it serves as watch box
// whether or not the wall is in a view.
platform::Rect watchBoxOf(const BezierPath& centre, double thickness) {
    platform::Rect box = centre.bounds();
    const double t = std::isfinite(thickness) ? std::max(thickness, 1.0) : 1.0;
    box.origin.x -= t;
    box.origin.y -= t;
    box.size.width += 2 * t;
    box.size.height += 2 * t;
    return box;
}

} // namespace

void VLDBezWall::leftWallConnectingPath(BezierPath& path, const WallSegmentList& segments,
                                        WallInteriorAppending* spec, std::size_t a, std::size_t b) const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() <= 1)
        return;
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    LegWalker(*centre, segments, wallThickness() / 2, settings.nodesWallJoinStyle, settings.miterLimit,
              watchBoxOf(*centre, wallThickness()))
        .leftEdge(path, spec, a, b);
}

void VLDBezWall::rightWallConnectingPath(BezierPath& path, const WallSegmentList& segments,
                                         WallInteriorAppending* spec, std::int64_t a, std::int64_t b) const {
    const Ref<BezierPath> centre = bezPath();
    const std::int64_t c = static_cast<std::int64_t>(segments.size());
    if (!centre || centre->elementCount() <= 1 || a >= c || a <= b)
        return;
    const Ref<BezierPath> reversed = centre->reversedPath();
    const WallSegmentList back = reversedPieces(segments, centre->elementCount());
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    // Pieces a down to b + 1 are pieces c − 1 − a up to c − 2 − b of the reversed wall.
    LegWalker(*reversed, back, wallThickness() / 2, settings.nodesWallJoinStyle, settings.miterLimit,
              watchBoxOf(*centre, wallThickness()))
        .leftEdge(path, spec, static_cast<std::size_t>(c - 1 - a), static_cast<std::size_t>(c - 1 - b));
}

void VLDBezWall::gradientConnectingPaths(BezierPath& left, BezierPath& right, const WallSegmentList& segments,
                                         std::size_t a, std::size_t b) const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() <= 1)
        return;
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    LegWalker(*centre, segments, wallThickness() / 2, settings.nodesWallJoinStyle, settings.miterLimit,
              watchBoxOf(*centre, wallThickness()))
        .gradient(left, right, a, b);
}
