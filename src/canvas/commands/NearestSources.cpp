#include "canvas/commands/NearestSources.h"

#include "foundation/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

using platform::Point;

NearestSources::NearestSources(std::vector<Point> sources)
    : points(std::move(sources)), order(points.size()), boxes(points.size()), untaken(points.size()),
      placeOf(points.size()), taken(points.size(), false) {
    std::iota(order.begin(), order.end(), std::size_t{0});
    build(0, order.size(), 0);
    for (std::size_t at = 0; at < order.size(); ++at)
        placeOf[order[at]] = at;
}

bool NearestSources::usable(const std::vector<Point>& points) {
    // Within it a walk of the sources, which marks those taken as lying far off, never takes a marked one;
    // a coordinate that is not a number fails too.
    constexpr double kRange = 1e9;
    return std::all_of(points.begin(), points.end(),
                       [](Point p) { return std::fabs(p.x) < kRange && std::fabs(p.y) < kRange; });
}

void NearestSources::build(std::size_t lo, std::size_t hi, int axis) {
    if (lo >= hi)
        return;
    const std::size_t mid = lo + (hi - lo) / 2;
    std::nth_element(
        order.begin() + static_cast<std::ptrdiff_t>(lo), order.begin() + static_cast<std::ptrdiff_t>(mid),
        order.begin() + static_cast<std::ptrdiff_t>(hi), [this, axis](std::size_t a, std::size_t b) {
            return axis == 0 ? points[a].x < points[b].x : points[a].y < points[b].y;
        });
    build(lo, mid, 1 - axis);
    build(mid + 1, hi, 1 - axis);
    Box box{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (std::size_t at = lo; at < hi; ++at) {
        const Point p = points[order[at]];
        box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
               std::max(box.maxY, p.y)};
    }
    boxes[mid] = box;
    untaken[mid] = hi - lo;
}

double NearestSources::distanceToPart(std::size_t lo, std::size_t hi, Point place) const {
    if (lo >= hi)
        return std::numeric_limits<double>::infinity();
    const std::size_t mid = lo + (hi - lo) / 2;
    if (untaken[mid] == 0)
        return std::numeric_limits<double>::infinity();
    const Box& box = boxes[mid];
    const double dx = std::max({box.minX - place.x, 0.0, place.x - box.maxX});
    const double dy = std::max({box.minY - place.y, 0.0, place.y - box.maxY});
    return std::sqrt(dx * dx + dy * dy);
}

void NearestSources::search(std::size_t lo, std::size_t hi, Point place, std::size_t* best,
                            double* bestDistance) const {
    // A part no nearer than the nearest found may still hold an equally near source listed earlier; the
    // margin keeps the rounding of the bound from passing over one.
    if (distanceToPart(lo, hi, place) > *bestDistance * (1 + 1e-12))
        return;
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::size_t own = order[mid];
    if (!taken[own]) {
        const double d = distanceBetweenPoints(points[own], place);
        if (d < *bestDistance || (d == *bestDistance && own < *best)) {
            *best = own;
            *bestDistance = d;
        }
    }
    // The nearer half first, so that the other is more often passed over.
    if (distanceToPart(lo, mid, place) <= distanceToPart(mid + 1, hi, place)) {
        search(lo, mid, place, best, bestDistance);
        search(mid + 1, hi, place, best, bestDistance);
    } else {
        search(mid + 1, hi, place, best, bestDistance);
        search(lo, mid, place, best, bestDistance);
    }
}

void NearestSources::rebound(std::size_t lo, std::size_t hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    Box box{kInfinity, kInfinity, -kInfinity, -kInfinity};
    const auto add = [&box](const Box& part) {
        box = {std::min(box.minX, part.minX), std::min(box.minY, part.minY), std::max(box.maxX, part.maxX),
               std::max(box.maxY, part.maxY)};
    };
    if (!taken[order[mid]])
        add({points[order[mid]].x, points[order[mid]].y, points[order[mid]].x, points[order[mid]].y});
    if (lo < mid && untaken[lo + (mid - lo) / 2] > 0)
        add(boxes[lo + (mid - lo) / 2]);
    if (mid + 1 < hi && untaken[mid + 1 + (hi - mid - 1) / 2] > 0)
        add(boxes[mid + 1 + (hi - mid - 1) / 2]);
    boxes[mid] = box;
}

std::size_t NearestSources::take(Point place) {
    if (order.empty() || untaken[order.size() / 2] == 0)
        return platform::kNotFound;
    std::size_t best = platform::kNotFound;
    double bestDistance = std::numeric_limits<double>::infinity();
    search(0, order.size(), place, &best, &bestDistance);
    if (best == platform::kNotFound) {
        // A place whose distances do not compare (not a number): the first source untaken, as a walk takes
        // it.
        best = static_cast<std::size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    }
    taken[best] = true;
    // Each part on the way to the source holds one fewer, and is bounded anew from the source up.
    const std::size_t at = placeOf[best];
    std::vector<std::pair<std::size_t, std::size_t>> way;
    std::size_t lo = 0, hi = order.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        --untaken[mid];
        way.emplace_back(lo, hi);
        if (at == mid)
            break;
        if (at < mid)
            hi = mid;
        else
            lo = mid + 1;
    }
    for (auto part = way.rbegin(); part != way.rend(); ++part)
        rebound(part->first, part->second);
    return best;
}
