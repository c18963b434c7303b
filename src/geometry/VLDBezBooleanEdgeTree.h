#pragma once

// The pairs of edges of one outline that come near each other, found in a tree over their runs.

#include "geometry/VLDBezBooleanParts.h"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#pragma GCC visibility push(hidden)
namespace bezboolean {

// The edges of one outline in a tree over their runs along the outline, each node boxed twice: along the
// axes, as the sweep boxes them, and turned along the run from its first point to its last. The pairs of
// edges that come near each other are found by descending both sides of every pair of nodes whose boxes
// meet. Long thin edges side by side, as the teeth of a comb or a star, have axis boxes that meet tens of
// others; their turned boxes part runs of them at once, so the pairs tried grow with the edges rather than
// with the square of them.
class EdgeTree {
public:
    // Calls visit(i, j), i < j, for every pair of edges whose boxes (boxes[i] for edges[i]) meet within
    // margin, but for pairs of straight edges that lie at least twice margin apart. The outline's points must
    // all be finite.
    template <class Visit>
    void forEachNearPair(const std::vector<Edge>& edges, std::span<const Rect> boxes, double margin,
                         Visit&& visit) {
        nodes.clear();
        if (edges.size() < 2)
            return;
        nodes.reserve(2 * edges.size());
        build(edges, boxes, 0, edges.size());
        pairsWithin(0, margin, visit);
    }

private:
    struct Node {
        // The sides of the edges' boxes, as the sweep reads them.
        double x0, y0, x1, y1;
        // The turned box: its extent along axis u and along the normal v.
        Point u, v;
        double u0, u1, v0, v1;
        std::size_t lo, hi;
        std::size_t first, second; // the children; first is 0 for a leaf, since the root is no child
        bool straight;             // every edge of the run straight
    };

    // The node of edges lo to hi and those below it. A leaf's boxes hold its edge; a node's hold its
    // children's boxes, which is quicker to find than the boxes of all its edges and hardly larger.
    std::size_t build(const std::vector<Edge>& edges, std::span<const Rect> boxes, std::size_t lo,
                      std::size_t hi) {
        const std::size_t index = nodes.size();
        nodes.emplace_back();
        Node node{};
        node.lo = lo, node.hi = hi;
        const Point run = edges[hi - 1].shape.points.p3 - edges[lo].shape.points.p0;
        const double runLength = quickLength(run);
        node.u = runLength > 0 && std::isfinite(runLength) ? run / runLength : Point{1, 0};
        node.v = {-node.u.y, node.u.x};
        node.u0 = node.v0 = node.x0 = node.y0 = INFINITY;
        node.u1 = node.v1 = node.x1 = node.y1 = -INFINITY;
        const auto hold = [&node](Point p) {
            const double along = dot(p, node.u), across = dot(p, node.v);
            node.u0 = std::min(node.u0, along), node.u1 = std::max(node.u1, along);
            node.v0 = std::min(node.v0, across), node.v1 = std::max(node.v1, across);
        };
        const auto holdBox = [&node](double x0, double y0, double x1, double y1) {
            node.x0 = std::min(node.x0, x0), node.x1 = std::max(node.x1, x1);
            node.y0 = std::min(node.y0, y0), node.y1 = std::max(node.y1, y1);
        };
        if (hi - lo == 1) {
            const Edge& edge = edges[lo];
            const Rect& box = boxes[lo];
            const platform::CubicBezier& c = edge.shape.points;
            holdBox(platform::minX(box), platform::minY(box), platform::maxX(box), platform::maxY(box));
            node.straight = !edge.shape.curved;
            hold(c.p0), hold(c.p3);
            // A straight edge lies between its ends, whatever its controls.
            if (edge.shape.curved)
                hold(c.p1), hold(c.p2);
        } else {
            const std::size_t middle = lo + (hi - lo) / 2;
            node.first = build(edges, boxes, lo, middle);
            node.second = build(edges, boxes, middle, hi);
            node.straight = true;
            for (const std::size_t child : {node.first, node.second}) {
                const Node& n = nodes[child];
                holdBox(n.x0, n.y0, n.x1, n.y1);
                node.straight = node.straight && n.straight;
                for (const double along : {n.u0, n.u1}) {
                    for (const double across : {n.v0, n.v1})
                        hold(n.u * along + n.v * across);
                }
            }
        }
        nodes[index] = node;
        return index;
    }

    // The extent of node's turned box along the unit direction w.
    static std::pair<double, double> extentAlong(const Node& n, Point w) {
        const Point centre = n.u * ((n.u0 + n.u1) / 2) + n.v * ((n.v0 + n.v1) / 2);
        const double half =
            (n.u1 - n.u0) / 2 * std::fabs(dot(n.u, w)) + (n.v1 - n.v0) / 2 * std::fabs(dot(n.v, w));
        return {dot(centre, w) - half, dot(centre, w) + half};
    }

    // Whether the turned boxes lie at least twice margin apart across one of their axes, with room for the
    // rounding of the projections.
    static bool turnedApart(const Node& a, const Node& b, double margin) {
        for (const Point w : {a.u, a.v, b.u, b.v}) {
            const auto [lowA, highA] = extentAlong(a, w);
            const auto [lowB, highB] = extentAlong(b, w);
            const double rounding = kProjectionRounding *
                                    (std::fabs(lowA) + std::fabs(highA) + std::fabs(lowB) + std::fabs(highB));
            if (std::max(lowB - highA, lowA - highB) >= 2 * margin + rounding)
                return true;
        }
        return false;
    }

    template <class Visit> void pairsWithin(std::size_t index, double margin, Visit& visit) {
        const Node& n = nodes[index];
        if (n.first == 0)
            return;
        pairsWithin(n.first, margin, visit);
        pairsWithin(n.second, margin, visit);
        pairsBetween(n.first, n.second, margin, visit);
    }

    template <class Visit> void pairsBetween(std::size_t ia, std::size_t ib, double margin, Visit& visit) {
        const Node& a = nodes[ia];
        const Node& b = nodes[ib];
        const bool boxesMeet =
            a.x0 <= b.x1 + margin && b.x0 <= a.x1 + margin && a.y0 <= b.y1 + margin && b.y0 <= a.y1 + margin;
        if (!boxesMeet)
            return;
        // Two edges are tried as the sweep would try them; the turned boxes pay off for runs of edges.
        if (a.first == 0 && b.first == 0) {
            visit(std::min(a.lo, b.lo), std::max(a.lo, b.lo));
            return;
        }
        if (a.straight && b.straight && turnedApart(a, b, margin))
            return;
        if (b.first == 0 || (a.first != 0 && a.hi - a.lo >= b.hi - b.lo)) {
            pairsBetween(a.first, ib, margin, visit);
            pairsBetween(a.second, ib, margin, visit);
        } else {
            pairsBetween(ia, b.first, margin, visit);
            pairsBetween(ia, b.second, margin, visit);
        }
    }

    // Far above the rounding of a projection, relative to the sizes projected.
    static constexpr double kProjectionRounding = 1e-9;

    std::vector<Node> nodes;
};

} // namespace bezboolean
#pragma GCC visibility pop
