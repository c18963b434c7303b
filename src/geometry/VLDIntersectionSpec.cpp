/*
 * Keeps crossing points in a growable buffer, with a separate count that tells results from spare
 * slots. Adding writes at the count and then raises it, and the buffer grows in blocks of 32;
 * removing closes the gap and zeroes the freed slot. Cleaning and sorting work only on slots below
 * the count, and cleaning relies on removal to keep the order of the survivors.
 */
#include "geometry/VLDIntersectionSpec.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"

#include <algorithm>
#include <utility>

using platform::Point;
using platform::Ref;

VLDIntersectionSpec::VLDIntersectionSpec() : points(kCapacityStep) {}

Ref<VLDIntersectionSpec> VLDIntersectionSpec::copy() const {
    auto spec = platform::make<VLDIntersectionSpec>();
    spec->copyFieldsFrom(*this);
    return spec;
}

void VLDIntersectionSpec::copyFieldsFrom(const VLDIntersectionSpec& source) {
    count = source.count;
    points = source.points;
}

void VLDIntersectionSpec::setIntersectionCount(std::int64_t n) {
    count = std::clamp<std::int64_t>(n, 0, intersectionCapacity());
}

void VLDIntersectionSpec::setIntersection(Point p, std::int64_t index) {
    if (index < 0 || index >= kMaxCapacity)
        return;
    if (index >= intersectionCapacity()) {
        // Index 32 in a buffer of 32 gives 32 / 32 + 1 = 2 blocks, so 64 slots; index 31 would
        // still fit in one.
        const std::int64_t blocks = index / kCapacityStep + 1;
        points.resize(static_cast<std::size_t>(blocks * kCapacityStep));
    }
    points[static_cast<std::size_t>(index)] = p;
}

void VLDIntersectionSpec::addIntersection(Point p) {
    // The limit is tested here as well because setIntersection drops such an index silently, and
    // the count would then rise without a stored point.
    if (count >= kMaxCapacity)
        return;
    setIntersection(p, count);
    ++count;
}

Point VLDIntersectionSpec::intersectionWithIndex(std::int64_t index) const {
    if (index < 0 || index >= intersectionCapacity())
        return {};
    return points[static_cast<std::size_t>(index)];
}

void VLDIntersectionSpec::swapIndex(std::int64_t i, std::int64_t j) {
    const std::int64_t capacity = intersectionCapacity();
    if (i < 0 || j < 0 || i >= capacity || j >= capacity)
        return;
    std::swap(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(j)]);
}

void VLDIntersectionSpec::clearIntersectionAtIndex(std::int64_t index) {
    if (index < 0 || index >= count)
        return;
    const auto first = points.begin() + index;
    std::move(first + 1, points.begin() + count, first);
    points[static_cast<std::size_t>(count - 1)] = Point{};
    --count;
}

void VLDIntersectionSpec::clearIntersections() {
    std::fill(points.begin(), points.begin() + count, Point{});
    count = 0;
}

void VLDIntersectionSpec::cleanDuplicates() {
    for (std::int64_t r = 0; r + 1 < count; ++r) {
        const Point reference = points[static_cast<std::size_t>(r)];
        // After a removal k stays put, since the next point has moved into that slot. With points
        // at x = 0, 0.04 and 0.08 the second goes and the third stays: it is measured from 0, not
        // from the removed point.
        for (std::int64_t k = r + 1; k < count;) {
            if (distanceBetweenPoints(reference, points[static_cast<std::size_t>(k)]) < kDuplicateDistance)
                clearIntersectionAtIndex(k);
            else
                ++k;
        }
    }
}

void VLDIntersectionSpec::sortByDistanceFrom(Point p) {
    // Stable, so that crossings at equal distances keep the order in which they were found.
    std::stable_sort(points.begin(), points.begin() + count, [p](Point a, Point b) {
        return distanceBetweenPoints(a, p) < distanceBetweenPoints(b, p);
    });
}

std::string VLDIntersectionSpec::description() const {
    return notAvailableString();
}
