#pragma once

#include "platform/Geometry.h"

#include <cstddef>

namespace platform {
class BezierPath;
}
class VLDBezSegment;

// Whether a path or its subpaths close, where they close to, and the bounds of the path as drawn with a
// line. Operations of the path category; they only read the path.

// The distance reported for a path with nothing to measure.
inline constexpr double kNoPathDistance = 1000000;

// Distances below this between a path's last point and its first count as closed.
inline constexpr double kPathClosedReach = 0.5;

// Some element is a close.
bool pathIsActuallyClosed(const platform::BezierPath& path);
// At least 2 elements, one of them a close.
bool pathIsExplicitlyClosed(const platform::BezierPath& path);
// A close element, or at least 2 elements whose last end point lies strictly within 0.5 of the first
// point (the point of a leading move, else (0, 0)).
bool pathIsClosed(const platform::BezierPath& path);
// As pathIsClosed with the given reach; a reach of 0 or less leaves only the close-element test.
bool pathIsClosedWithAllowedDistance(const platform::BezierPath& path, double distance);

// The first point of the subpath that the close element index ends; (0, 0) for any other element.
platform::Point closePointFromIndex(const platform::BezierPath& path, std::size_t index);
// The nearest element before index that is a move or a close; kNotFound when there is none.
std::size_t closeIndexBackFromIndex(const platform::BezierPath& path, std::size_t index);

// The path's bounds as drawn: caps, joins and miter tips of the line when it is drawn, curve bulges
// always, widened by a small margin. Cap and join take the program's style codes (0 butt or miter,
// 1 round, 2 square or bevel). The zero rect for an empty path.
platform::Rect strokeBoundsWithDrawsLine(const platform::BezierPath& path, bool drawsLine, double lineWidth,
                                         unsigned lineCap, unsigned lineJoin, double miterLimit);
// The same, with the settings read from a graphic style: any type with drawsLine, lineWidth,
// lineCapStyle, lineJoinStyle and miterLimit accessors.
template <typename Style>
platform::Rect strokeBoundsWithGraphicStyle(const platform::BezierPath& path, const Style& style) {
    return strokeBoundsWithDrawsLine(path, style.drawsLine(), style.lineWidth(), style.lineCapStyle(),
                                     style.lineJoinStyle(), style.miterLimit());
}

// The nearest distance from the point to the drawn segments of the path, found coarsely over all of them
// and refined around the best; the scratch segment is reloaded for each. kNoPathDistance for a path of
// fewer than 2 elements.
double minimumDistanceToPoint(const platform::BezierPath& path, platform::Point p, VLDBezSegment& scratch);
