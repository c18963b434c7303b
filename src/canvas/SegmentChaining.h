#pragma once

#include "geometry/VLDBezSegment.h"

#include "platform/Object.h"

namespace platform {
class BezierPath;
}

// The two steps that turn crossing outlines into one: keep the pieces on one side of the other outline,
// then chain what is kept end to end.

// Appends to pieces each segment of segments (each piece between its split fractions, when it has some)
// whose middle lies inside other when keepInside, outside it otherwise.
void selectSegmentPiecesByContainment(const SegmentList& segments, SegmentList& pieces,
                                      const platform::BezierPath& other, bool keepInside);

// Joins segments (emptied) into one path, always taking next the free end nearest the current end
// (reversing the segment when that is its end); a gap of tolerance or more starts a new subpath, and a
// chain whose last segment ends within tolerance of its start is closed. straightChain tells whether the
// result stayed one gap-free chain without curves, closed whether it closed; either may be null. Null for
// an empty list.
platform::Ref<platform::BezierPath> chainSegmentsIntoPath(SegmentList& segments, bool* straightChain,
                                                          bool* closed, double tolerance);

// The outline of a boolean combination of the closed outlines a and b, crossing in watchBox: each keeps
// its pieces inside the other (insideA, insideB) or outside it, and the pieces are chained with
// tolerance. Outlines that cross fewer than twice are kept whole, one after the other. Null when either
// outline has no segment or nothing is kept.
platform::Ref<platform::BezierPath>
combineOutlines(const platform::BezierPath& a, const platform::BezierPath& b, const platform::Rect& watchBox,
                bool insideA, bool insideB, double tolerance, bool* straightChain, bool* closed);
