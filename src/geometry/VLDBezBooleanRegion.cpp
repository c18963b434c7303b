#include "geometry/VLDBezBooleanRegion.h"

#pragma GCC visibility push(hidden)
namespace bezboolean {

namespace {

// Beyond a path's control box by this much (plus the relative allowance of its coordinates), a point is
// far outside the path: far beyond the containment tolerance, and far beyond the rounding that could
// turn the side of an edge it lies on.
constexpr double kFarReach = 1e-6;
constexpr double kFarRelativeReach = 1e-9;
// Inside a rectangular outline by this much (plus the relative allowance of its coordinates), a point is
// inside it, and outside it by as much, outside: far beyond the distance at which the walk finds a point on
// an edge (1e-9 and its rounding), far below the probes beside the pieces (1e-6), which are then settled here
// too.
constexpr double kInsideReach = 1e-8;
constexpr double kInsideRelativeReach = 1e-12;

} // namespace

Region::Region(const BezierPath& path, const PathFacts& facts, double farBy, Scratch& scratch)
    : outline(path), scratch(scratch) {
    // A point that is not a number leaves an outline open, and an open outline can wind round points
    // outside its box: only wholly finite paths are settled by the box.
    boxed = !path.isEmpty() && facts.finite;
    withinInner = {INFINITY, -INFINITY, INFINITY, -INFINITY};
    if (!boxed) {
        beyondFar = SettlingBox::none();
        return;
    }
    const Rect box = facts.controlBox;
    // The allowance also covers the rounding of the far edges, computed as origin plus size.
    const double reach =
        kFarReach + kFarRelativeReach * (std::fabs(platform::minX(box)) + std::fabs(platform::maxX(box)) +
                                         std::fabs(platform::minY(box)) + std::fabs(platform::maxY(box)));
    x0 = platform::minX(box) - reach;
    x1 = platform::maxX(box) + reach;
    y0 = platform::minY(box) - reach;
    y1 = platform::maxY(box) + reach;
    beyondFar = {x0 - farBy, x1 + farBy, y0 - farBy, y1 + farBy};
    rectangle = facts.uprightRectangle;
    if (!rectangle)
        return;
    const double margin =
        kInsideReach +
        kInsideRelativeReach * (std::fabs(platform::minX(box)) + std::fabs(platform::maxX(box)) +
                                std::fabs(platform::minY(box)) + std::fabs(platform::maxY(box)));
    innerX0 = platform::minX(box) + margin;
    innerX1 = platform::maxX(box) - margin;
    innerY0 = platform::minY(box) + margin;
    innerY1 = platform::maxY(box) - margin;
    outerX0 = platform::minX(box) - margin;
    outerX1 = platform::maxX(box) + margin;
    outerY0 = platform::minY(box) - margin;
    outerY1 = platform::maxY(box) + margin;
    withinInner = {innerX0 + farBy, innerX1 - farBy, innerY0 + farBy, innerY1 - farBy};
}

void Region::containsAll(std::span<const Point> points, std::span<bool> inside) {
    std::vector<Point>& near = scratch.near;
    near.clear();
    // The points that are not settled at once are asked of the outline together; their answers are put in
    // place in a second pass, which finds them settled no more than the first did.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!settles(points[i], inside[i]))
            near.push_back(points[i]);
    }
    if (near.empty())
        return;
    const std::span<bool> nearInside = scratch.answers.of(near.size());
    outline.containsPoints(near, nearInside);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        bool settled = false;
        if (!settles(points[i], settled))
            inside[i] = nearInside[k++];
    }
}

Placement placementOf(const std::vector<Edge>& inner, Region& outer, double probe, std::vector<Point>& probes,
                      Answers& answers) {
    // The three probes of every edge, asked in one walk along the outer outline.
    probes.clear();
    for (const Edge& edge : inner) {
        const Sides sides = sidesOf(edge.shape, probe);
        probes.push_back(sides.valid ? sides.left : sides.middle);
        probes.push_back(sides.valid ? sides.right : sides.middle);
        probes.push_back(sides.middle);
    }
    const std::span<bool> inside = answers.of(probes.size());
    outer.containsAll(probes, inside);
    bool anyInside = false, anyOutside = false;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // An edge whose sides differ lies on the outer outline and says nothing.
        if (inside[3 * i] != inside[3 * i + 1])
            continue;
        (inside[3 * i + 2] ? anyInside : anyOutside) = true;
    }
    if (anyInside && anyOutside)
        return Placement::mixed;
    return anyOutside ? Placement::outside : Placement::inside;
}

} // namespace bezboolean
#pragma GCC visibility pop
