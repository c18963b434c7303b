#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>

namespace platform {
class BezierPath;
}
class VLDBezSegment;

// Pieces of path segments that the vertex edits and the knife of path graphics share.

// Segment k of path: from the vertex of element k to element k + 1.
platform::Ref<VLDBezSegment> pathSegmentAt(const platform::BezierPath& path, std::int64_t k);
// Appends the cubic from the current point p0 through p1 at 1/3 and p2 at 2/3 to p3.
void appendCubicThrough(platform::BezierPath& path, platform::Point p0, platform::Point p1,
                        platform::Point p2, platform::Point p3);
// Cuts a curved segment at parameter u, whose point is cut: appends the piece up to it to head and the
// piece after it to tail (which may be the same path).
void appendCurvedPieces(const VLDBezSegment& segment, double u, platform::Point cut,
                        platform::BezierPath& head, platform::BezierPath& tail);
