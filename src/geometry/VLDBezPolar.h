#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <vector>

namespace platform {
class BezierPath;
}
class VLDIntersect;
class VLDPolar;

// Path operations around a centre (vertices in polar form, rays from the centre meeting the path,
// vertices inserted where they meet), sizes, and hybrid paths of lines and straight curves. The arc
// appenders are in VLDBezArcs.h.

// One polar per move, line and curve end (closes give none, nor does the move back to the start that
// closing adds at the end of the path).
std::vector<platform::Ref<VLDPolar>> polarCoordinateVerticesWithCenter(const platform::BezierPath& path,
                                                                       platform::Point center);
// As above, with a curve's first and second control before its end.
std::vector<platform::Ref<VLDPolar>>
polarCoordinateVerticesAndControlsWithCenter(const platform::BezierPath& path, platform::Point center);
// Where the ray from point at angle (radians) first meets the path in element order; point itself when
// it misses or the path is empty.
platform::Point pointAtAngle(const platform::BezierPath& path, double angle, platform::Point point);
// Sets each polar's radius to the distance from center to where its ray meets the path (0 on a miss).
void computeRAtAngles(const platform::BezierPath& path, const std::vector<platform::Ref<VLDPolar>>& polars,
                      platform::Point center);
// A vertex added where each polar's ray from center meets the path; the path itself when none meets it.
platform::Ref<platform::BezierPath> insertVerticesAtAngles(const platform::Ref<platform::BezierPath>& path,
                                                           const std::vector<platform::Ref<VLDPolar>>& polars,
                                                           platform::Point center);
// A new path with a vertex at the knife's first crossing; the path itself when the knife misses.
platform::Ref<platform::BezierPath> addVertexWithIntersect(const platform::Ref<platform::BezierPath>& path,
                                                           VLDIntersect& knife);
// A new path centred on the origin whose larger side is 1 (only moved when that side is 1e-5 or less);
// the path itself when empty.
platform::Ref<platform::BezierPath> normalizeAndCenter(const platform::Ref<platform::BezierPath>& path);
// Some curve is straight.
bool isHybrid(const platform::BezierPath& path);
// A line lies strictly between the first and the last element.
bool anyLineToElements(const platform::BezierPath& path);
// Rebuilds the path with its straight curves as lines.
void makeHybrid(platform::BezierPath& path);
