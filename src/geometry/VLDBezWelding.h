#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {
class BezierPath;
}

// Path operations that rearrange whole paths: welding and joining, reversing, removing stray moves,
// cutting into subpaths, dropping collinear and coincident vertices, and comparing. A closing move (the
// move back to the start that the platform adds after every close) belongs to its close: no operation
// here takes it for a new subpath or a stray move.

// Vertices this close (and bounds this alike) count as the same.
inline constexpr double kPathMatchTolerance = 1e-4;
// Segments shorter than this count as zero length.
inline constexpr double kRedundantPointDistance = 0.005;

// Welds the two paths at their nearest pair of ends into one subpath and answers the path that
// received the other: receiver, other, or a reversed copy of other. Moves and closes of the appended
// path become lines; a gap over kPathMatchTolerance is bridged by a line.
platform::Ref<platform::BezierPath> weldPath(const platform::Ref<platform::BezierPath>& receiver,
                                             const platform::Ref<platform::BezierPath>& other);
// Appends other's elements unchanged to receiver and answers receiver; answers other when receiver has
// fewer than 2 elements.
platform::Ref<platform::BezierPath> joinPath(const platform::Ref<platform::BezierPath>& receiver,
                                             const platform::Ref<platform::BezierPath>& other);
// A copy running the other way: subpaths in reverse order, each reversed, closed ones still closed and
// starting where they started. Reversing the copy again gives the path back, except that a line that
// returns to the start after a first curve is then left to the close. The path itself when it has fewer
// than 2 elements.
platform::Ref<platform::BezierPath> reversePath(const platform::Ref<platform::BezierPath>& path);
// A new path without a final stray move; the path itself when there is none or it has 2 elements or
// fewer.
platform::Ref<platform::BezierPath> cleanMoveToTail(const platform::Ref<platform::BezierPath>& path);
// One open straight subpath through the first point of every element that is not a move; the path
// itself below 3 elements. For straight paths.
platform::Ref<platform::BezierPath> cleanMoveTos(const platform::Ref<platform::BezierPath>& path);
// One path per subpath; a path of fewer than 4 elements gives one copy of it.
std::vector<platform::Ref<platform::BezierPath>>
breakApartMoveTos(const platform::Ref<platform::BezierPath>& path);
// A new straight path without collinear middle vertices, each vertex tested against its neighbours in
// the original; the path itself when it has 2 elements or fewer. For straight paths.
platform::Ref<platform::BezierPath> cleanStraightLegs(const platform::Ref<platform::BezierPath>& path);
// Whether b, a and c lie on one line (a is the middle point), slopes compared within 1e-4.
bool linearPoints(platform::Point a, platform::Point b, platform::Point c);
// Some line or curve lies entirely within kRedundantPointDistance of its start.
bool anyRedundantPoints(const platform::BezierPath& path);
// A new path without moves, lines and curves ending within kRedundantPointDistance of the last kept
// point; null below 3 elements.
platform::Ref<platform::BezierPath> cleanRedundantPoints(const platform::BezierPath& path);
// The same elements within kPathMatchTolerance; a path and the same path closed count as equal.
bool isEqualToPath(const platform::BezierPath& path, const platform::BezierPath& other);
// Merges each pair of neighbouring vertices closer than limit into the second's position.
void cleanDegenerateSegmentsWithLimit(platform::BezierPath& path, double limit);
// Whether the part appended after the first preAppendElementCount elements starts with a segment
// shorter than limit.
bool hasDegenerateSegmentsWithLimit(const platform::BezierPath& path, std::size_t preAppendElementCount,
                                    double limit);
