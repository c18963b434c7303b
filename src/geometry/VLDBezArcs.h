#pragma once

#include "platform/Geometry.h"

namespace platform {
class BezierPath;
}

// Arc helpers of the path category.

// An arc appender merges vertices closer than this fraction of the radius.
inline constexpr double kArcDegenerateFraction = 0.008;

// The platform's arc (degrees), then the zero-length segment it may leave at its start (the line from
// a current point that already is the arc's start) merged away.
void vldAppendBezierPathWithArcWithCenter(platform::BezierPath& path, platform::Point center, double radius,
                                          double startAngle, double endAngle, bool clockwise);
// The same, counter-clockwise.
void vldAppendBezierPathWithArcWithCenter(platform::BezierPath& path, platform::Point center, double radius,
                                          double startAngle, double endAngle);

// Appends the curves of arc to path: a new subpath at the arc's first point when path ends with a close,
// then the arc's first curve and every later curve whose end lies more than 0.005 from the end of the
// curve before it in arc. The arc's moves, lines and closes are not appended. Nothing when arc has fewer
// than two elements or path is empty.
void spliceAnArcPath(platform::BezierPath& path, const platform::BezierPath& arc);
