#pragma once

#include "platform/Object.h"

#include <vector>

namespace platform {
class BezierPath;
}
class VLDBezSegment;

// The region common to two closed paths: both are cut where their outlines cross, the pieces of each
// that bound the common region are kept and chained back into a path.

// Pieces whose ends lie closer than this (in drawing units) are chained into one subpath.
inline constexpr double kWeldChainReach = 1.0;
// Crossings are searched with this flatness of the halved curves: an outline that dips into the other
// by less than about this is taken as not crossing it. Coarser searches miss the shallow crossings of
// nearly tangent curves and then mistake overlapping shapes for nested ones.
inline constexpr double kBooleanIntersectionLimit = 0.001;
// Regions whose common bounds are this narrow or narrower have no usable common part.
inline constexpr double kBooleanMinimumOverlap = 0.8;

// The common region, or null when there is none usable (disjoint shapes, a common part 0.8 wide or
// less, an empty or missing path). Neither input changes.
platform::Ref<platform::BezierPath> intersectWithPath(const platform::BezierPath& path,
                                                      const platform::BezierPath* other);
// Adds to destination each segment, or each of its pieces between split fractions, whose middle lies
// inside reference exactly when keepInside says so.
void bezUnionSortSegments(const std::vector<platform::Ref<VLDBezSegment>>& segments,
                          std::vector<platform::Ref<VLDBezSegment>>& destination,
                          const platform::BezierPath& reference, bool keepInside);
// Chains the segments, each next one the nearest by either end, into a path and empties the list;
// null for an empty list. polygonResult: nothing curved and one subpath; trulyClosed: the first
// subpath closed on its first point.
platform::Ref<platform::BezierPath> bezWeldSegments(std::vector<platform::Ref<VLDBezSegment>>& segments,
                                                    bool* polygonResult, bool* trulyClosed);
