#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>

namespace platform {
class BezierPath;
}
class VLDBezSegment;

// Element-level operations of the path category: vertices and kinds of elements, editing one element at
// a time, rounded rectangles, end matching, blending, opening, promoting lines and translating.
//
// Vertex i is the end point of element i; for a close it is the first point of its subpath. Segment k
// runs from vertex k to vertex k + 1. The editing operations rebuild the path from a private copy; every
// element they do not name is copied unchanged.

// Corner controls of a circular rounded corner, as a fraction of the radius from the corner point.
inline constexpr double kRoundedCornerControl = 0.5;
// The same for an elliptic corner: 0.55228 of the radius from the tangent points, the usual cubic
// quarter-ellipse.
inline constexpr double kEllipticCornerControl = 0.44772;

// Which ends of two paths lie closest (matchEnds).
enum MatchedEnds : int {
    kMatchedEndsTooShort = 1,
    kMatchedEndsStartStart = 2,
    kMatchedEndsEndStart = 3,
    kMatchedEndsStartEnd = 4,
    kMatchedEndsEndEnd = 5,
};

// Vertex index; (0, 0) outside the path.
platform::Point pointAtBezierIndex(const platform::BezierPath& path, std::int64_t index);
// The vertex of the last element; (0, 0) for an empty path.
platform::Point endPoint(const platform::BezierPath& path);
bool pathIsCurved(const platform::BezierPath& path);
// The fill test under the path's winding rule; NO for a point with a NaN coordinate.
bool vldPathContainsPoint(const platform::BezierPath& path, platform::Point p);
// The segment type code (SegmentTypes.h) of element index, for display.
int bezSegTypeAtIndex(const platform::BezierPath& path, std::size_t index);
// Vertex index can only be dropped, not removed or deleted: the first, the last, or a move.
bool dropOnlyAtIndex(const platform::BezierPath& path, std::size_t index);

// Leaves out vertex index. A dropped move or first vertex hands its role to the next element, which
// becomes the new start; a dropped close at count − 2 also ends the path there.
void dropElementAtIndex(platform::BezierPath& path, std::size_t index);
// Leaves out a line or curve vertex; a curve followed by a curve merges with it into one curve. Moves,
// closes and index 0 are left alone.
void deleteElementAtIndex(platform::BezierPath& path, std::size_t index);
// Replaces the two segments that meet at vertex index by one cubic through the points at one and two
// thirds of their length. A vertex with no drawn segment after it is deleted instead.
void removeElementAtIndex(platform::BezierPath& path, std::size_t index);
// Cuts the line or curve element index in two at its middle.
void splitElementAtIndex(platform::BezierPath& path, std::size_t index);
// Replaces segment index by the new segment; the old one is only carried for the caller's undo.
void swapBezSeg(platform::BezierPath& path, const VLDBezSegment& newSegment, const VLDBezSegment* oldSegment,
                std::size_t index);

// Each appends one closed rounded rectangle: corners (min x, min y), (min x, max y), (max x, max y),
// (max x, min y). Radii are used as given, even beyond half a side.
void createRoundedRectangle(platform::BezierPath& path, const platform::Rect& rect, const double radius[4]);
void createRoundedRectangle(platform::BezierPath& path, const platform::Rect& rect, double radius);
void createRoundedEllipseRectangle(platform::BezierPath& path, const platform::Rect& rect, double rx,
                                   double ry);

// Which pair of ends lies closest; the higher code wins a tie.
int matchEnds(const platform::BezierPath& path, const platform::BezierPath& other);
// Makes path the blend of a and b paired element by element, the fraction clamped to [0, 1]; empty when
// they differ in count or kind. path may be a or b.
void blendPath(platform::BezierPath& path, const platform::BezierPath& a, const platform::BezierPath& b,
               double fraction);
// The path up to its first close, with a line back to the subpath's start when the gap is over 0.5;
// the path itself when it has no close or does not begin with a move.
platform::Ref<platform::BezierPath> openBezierPath(const platform::Ref<platform::BezierPath>& path);
// A new path with every line (and every closing gap over 0.1) turned into a straight curve; the path
// itself when it has fewer than 2 elements.
platform::Ref<platform::BezierPath> promoteToCurved(const platform::Ref<platform::BezierPath>& path);
// The drawn length: every segment and closing line, no moves.
double lengthBezier(const platform::BezierPath& path);
// Replaces the path's elements by the other's, each point moved by the vector.
void copyFromPath(platform::BezierPath& path, const platform::BezierPath& other, platform::Point vector);
void movePathWithVector(platform::BezierPath& path, platform::Point vector);
