#pragma once

#include "platform/Geometry.h"

namespace platform {
class BezierPath;
}

// Measures and probes of whole paths: enclosed area, containment of one path's points in another,
// sampled points along the segments, where a path crosses a rect's edges, and moving one vertex.

// The flatness curves are measured with unless the caller asks for another.
inline constexpr double kMeasuringFlatness = 0.025;

// The area the path fills under its winding rule, each subpath taken as a polygon of its vertices (a
// curve counts as the chord to its end). Nested subpaths are holes or islands as the rule makes them.
double polygonPathArea(const platform::BezierPath& path);
// The signed area of the path's first outline, a polygon of its vertices as polygonPathArea takes it:
// positive when the outline turns from +x towards +y; 0 for fewer than three vertices.
double signedOutlineArea(const platform::BezierPath& path);
// polygonPathArea of the path with its curves flattened to within flatness.
double flattenedPathArea(const platform::BezierPath& path, double flatness = kMeasuringFlatness);
// Every vertex and control point of inner lies inside outer (edges count as inside); true for an empty
// inner path.
bool pathContainsPathPoints(const platform::BezierPath& outer, const platform::BezierPath& inner);
// Moves the vertex of element index (a curve's end point); closes and indexes outside the path are left
// alone.
void setPathElementEndPoint(platform::BezierPath& path, int index, platform::Point point);
// The mean of ten evenly spaced samples (t = 0 to 0.9) of every drawn segment; the zero point for a
// path without one.
platform::Point averagePointOfPath(const platform::BezierPath& path);
// The largest distance from the point to those samples; 0 for a path without segments.
double farthestPathDistanceFromPoint(const platform::BezierPath& path, platform::Point point);
// Up to two points where the path crosses the rect's edges strictly between their corners, written in
// their order along the path; answers how many were found. Unfound points are not written.
int pathRectIntersections(const platform::BezierPath& path, platform::Point* first, platform::Point* second,
                          const platform::Rect& rect);
