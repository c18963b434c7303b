#pragma once

#include "geometry/VLDBezSegment.h"

// Scratch pairs of segment objects into which curves are halved, so that a recursion over segment objects
// allocates nothing in the common case. (The kernel's own bounds and intersections halve cubic values on
// the stack and need no pool.) Each thread has its own pool of 550 pairs; a pair belongs to the pool and
// is good only until the next reset on the same thread.

inline constexpr int kHalvingPoolSize = 550;

// Makes this thread's pool on first use and hands pairs out from the first again.
void resetHalvingPool();
// The halves at t = 1/2 of the segment's four points, in the next free pair; a fresh pair once the pool
// is used up or before it exists. The halves take the source's curved flag, valid YES and close NO.
SegmentPair halveIntoPoolPair(const VLDBezSegment& segment);
