#pragma once

#include "shapes/StellateHooks.h"
#include "shapes/VLDStellate.h"

#include "foundation/PlaneGeometry.h"

#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

// Shared by the star family's tests: a shape placed by its five numbers, points compared within a
// tolerance, and the Stellate palette's count as a test sets it.

inline platform::Point unit(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

inline platform::Point scaled(double k, platform::Point p) {
    return {k * p.x, k * p.y};
}

inline ::testing::AssertionResult pointsNear(platform::Point a, platform::Point b, double tolerance = 1e-9) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Centre (0, 0), 5 sides, R 10, r 4, s 0 unless the test says otherwise.
template <typename Shape>
platform::Ref<Shape> placed(std::int64_t sides = 5, double radius = 10, double inside = 4, double start = 0,
                            platform::Point center = {}) {
    platform::Ref<Shape> shape = platform::make<Shape>();
    shape->setCenterStellate(center);
    shape->setRadiusStellate(radius);
    shape->setInsideRadiusStellate(inside);
    shape->setStartAngleStellate(start);
    shape->setSidesStellate(sides);
    shape->bezCreate();
    return shape;
}

// The vertices of the outline up to its close.
inline std::vector<platform::Point> outlineVertices(const VLDBezier& shape) {
    const platform::BezierPath& path = *shape.bezPath();
    std::vector<platform::Point> vertices;
    for (int i = 0; i < path.elementCount() && path.elementAt(i) != platform::PathElement::closePath; ++i)
        vertices.push_back(pointAtBezierIndex(path, i));
    return vertices;
}

// The palette's count while a test runs; none installed afterwards.
class PaletteSides : StellateHooks {
public:
    explicit PaletteSides(std::int64_t sides) : count(sides) { installStellateHooks(this); }
    ~PaletteSides() override { installStellateHooks(nullptr); }
    PaletteSides(const PaletteSides&) = delete;
    PaletteSides& operator=(const PaletteSides&) = delete;

private:
    std::int64_t stellatePaletteSides() override { return count; }
    std::int64_t count;
};
