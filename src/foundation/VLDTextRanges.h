#pragma once

#include "platform/Geometry.h"

// The union of two text ranges that overlap or touch (one ends where the other begins); an empty range
// when they are apart.
platform::Range unionOfTouchingRanges(platform::Range a, platform::Range b);
