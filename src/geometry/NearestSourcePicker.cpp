#include "geometry/NearestSourcePicker.h"

#include "foundation/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using platform::Point;

namespace {

// Slack on a distance less the reference's from the place: each was rounded, and the sum of the two bounds
// how far either can be off.
constexpr double kRounding = 1e-12;

// The least distance from p to the box (0 inside), never more than that of a point in it: each step rounds
// alike and only grows with its inputs.
double boxDistance(double x0, double y0, double x1, double y1, Point p) {
    const double dx = std::max({x0 - p.x, 0.0, p.x - x1});
    const double dy = std::max({y0 - p.y, 0.0, p.y - y1});
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

NearestSourcePicker::NearestSourcePicker(std::span<const Point> sources) {
    // Sources at one point make one site, listed first listed first.
    members.resize(sources.size());
    std::iota(members.begin(), members.end(), 0u);
    std::sort(members.begin(), members.end(), [&sources](std::uint32_t a, std::uint32_t b) {
        const Point p = sources[a], q = sources[b];
        return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : a < b;
    });
    for (std::uint32_t k = 0; k < members.size(); ++k) {
        const Point p = sources[members[k]];
        if (sites.empty() || sites.back().p != p)
            sites.push_back({p, k, k + 1});
        else
            sites.back().end = k + 1;
    }
    sitesLeft = sites.size();
    if (sites.empty())
        return;
    nodes.push_back({0, 0, 0, 0, 0, static_cast<std::uint32_t>(sites.size()), 0});
    build(0);
}

void NearestSourcePicker::build(std::uint32_t index) {
    const std::uint32_t lo = nodes[index].lo, hi = nodes[index].hi;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::uint32_t k = lo; k < hi; ++k) {
        const Point p = sites[k].p;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Node& node = nodes[index];
    node.x0 = x0, node.y0 = y0, node.x1 = x1, node.y1 = y1;
    if (hi - lo <= kLeafSize)
        return;
    const std::uint32_t middle = lo + (hi - lo) / 2;
    const bool alongX = !(y1 - y0 > x1 - x0);
    std::nth_element(sites.begin() + lo, sites.begin() + middle, sites.begin() + hi,
                     [alongX](const Site& a, const Site& b) { return alongX ? a.p.x < b.p.x : a.p.y < b.p.y; });
    const auto first = static_cast<std::uint32_t>(nodes.size());
    nodes[index].first = first;
    nodes.push_back({0, 0, 0, 0, lo, middle, 0});
    nodes.push_back({0, 0, 0, 0, middle, hi, 0});
    build(first);
    build(first + 1);
}

// The heap's order: the nearer waiting one on top.
bool NearestSourcePicker::nearerOnTop(const Waiting& a, const Waiting& b) {
    return a.distance > b.distance;
}

double NearestSourcePicker::distanceFromReference(const Waiting& waiting) const {
    if (waiting.site)
        return distanceBetweenPoints(sites[waiting.index].p, reference);
    const Node& n = nodes[waiting.index];
    return boxDistance(n.x0, n.y0, n.x1, n.y1, reference);
}

void NearestSourcePicker::moveReference(Point to) {
    reference = to;
    for (Waiting& waiting : queue)
        waiting.distance = distanceFromReference(waiting);
    std::make_heap(queue.begin(), queue.end(), nearerOnTop);
    looksSinceMoved = 0;
}

void NearestSourcePicker::push(Waiting waiting) {
    queue.push_back(waiting);
    std::push_heap(queue.begin(), queue.end(), nearerOnTop);
}

NearestSourcePicker::Waiting NearestSourcePicker::pop() {
    std::pop_heap(queue.begin(), queue.end(), nearerOnTop);
    const Waiting top = queue.back();
    queue.pop_back();
    ++looksSinceMoved;
    return top;
}

std::optional<std::size_t> NearestSourcePicker::take(Point place) {
    if (sitesLeft == 0)
        return std::nullopt;
    if (!started) {
        reference = place;
        queue.push_back({distanceFromReference({0, 0, false}), 0, false});
        started = true;
    } else if (looksSinceMoved > queue.size() / kLooksPerMovedWaiting) {
        moveReference(place);
    }
    // Every point of a box or site waiting at distance w from the reference lies at least w - drift from
    // the place.
    const double drift = distanceBetweenPoints(reference, place);
    looked.clear();
    bool any = false;
    double best = 0;
    std::uint32_t bestSite = 0;
    while (!queue.empty()) {
        const double w = queue.front().distance;
        if (any && w - drift - (w + drift) * kRounding > best)
            break;
        const Waiting top = pop();
        if (top.site) {
            // Of sites as near, the one whose first source left is listed first.
            const Site& site = sites[top.index];
            const double d = distanceBetweenPoints(site.p, place);
            if (!any || d < best || (d == best && members[site.next] < members[sites[bestSite].next]))
                any = true, best = d, bestSite = top.index;
            looked.push_back(top);
            continue;
        }
        const Node& node = nodes[top.index];
        if (node.first == 0) {
            for (std::uint32_t k = node.lo; k < node.hi; ++k)
                push({distanceBetweenPoints(sites[k].p, reference), k, true});
        } else {
            for (const std::uint32_t child : {node.first, node.first + 1})
                push({distanceFromReference({0, child, false}), child, false});
        }
    }
    const std::uint32_t source = members[sites[bestSite].next];
    putBack(bestSite);
    return source;
}

void NearestSourcePicker::putBack(std::uint32_t taken) {
    for (const Waiting& waiting : looked) {
        if (waiting.index == taken) {
            Site& site = sites[taken];
            if (++site.next == site.end) {
                --sitesLeft;
                continue;
            }
        }
        push(waiting);
    }
}
