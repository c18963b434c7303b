#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <vector>

// The crossing points found between segments or paths. Finders append to it and never clear it; its
// owner reads the points, often cleans duplicates and sorts them, then clears it before reuse.
// Positions at or beyond the count hold zeros or stale points and are not results.
class VLDIntersectionSpec : public platform::Object {
public:
    VLDIntersectionSpec();

    // A spec of the receiver's class with the same count and points.
    virtual platform::Ref<VLDIntersectionSpec> copy() const;

    std::int64_t intersectionCount() const { return count; }
    // Clamped to the capacity, so the count never names points that were never stored.
    void setIntersectionCount(std::int64_t n);
    std::int64_t intersectionCapacity() const { return static_cast<std::int64_t>(points.size()); }

    // Writes point index, growing the buffer by whole blocks of points first; the count is not changed.
    // A negative or absurdly large index writes nothing.
    void setIntersection(platform::Point p, std::int64_t index);
    void addIntersection(platform::Point p);
    // Point index when below the capacity (a result or not), else the zero point.
    platform::Point intersectionWithIndex(std::int64_t index) const;

    void swapIndex(std::int64_t i, std::int64_t j);
    // Removes point index; the points after it move down.
    void clearIntersectionAtIndex(std::int64_t index);
    // Zeroes the recorded points and sets the count to 0.
    void clearIntersections();
    // Removes every point closer than the duplicate distance to an earlier survivor; the first of a
    // cluster stays.
    void cleanDuplicates();
    // Nearest first; equal distances keep their order.
    void sortByDistanceFrom(platform::Point p);

    // The localised "not available" text.
    std::string description() const;

    // Points within this distance count as one crossing.
    static constexpr double kDuplicateDistance = 0.05;
    // The point buffer starts with and grows by this many points.
    static constexpr std::int64_t kCapacityStep = 32;
    // No caller records anywhere near this many crossings; an index beyond it is a fault, not a request.
    static constexpr std::int64_t kMaxCapacity = std::int64_t{1} << 22;

protected:
    void copyFieldsFrom(const VLDIntersectionSpec& source);

private:
    std::int64_t count = 0;
    std::vector<platform::Point> points;
};
