#pragma once

#include "platform/Object.h"

namespace platform {
class BezierPath;
}

// Points of two paths within this of each other are the same point.
inline constexpr double kPathPointEqualityTolerance = 1e-4;
// A path whose larger side is below this is only centred, not scaled.
inline constexpr double kNormalizeMinimumSide = 1e-5;

// Same element count and kinds, matching bounds and every point within 1e-4.
bool isEqualToPath(const platform::BezierPath& path, const platform::BezierPath& other);
// A copy moved so that the centre of its bounds is the origin and scaled so that the larger side of its
// bounds is 1.
platform::Ref<platform::BezierPath> normalizeAndCenter(const platform::BezierPath& path);
