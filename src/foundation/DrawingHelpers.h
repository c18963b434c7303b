#pragma once

#include "platform/BezierPath.h"

// The drawing context's line cap and join for the program's cap and join style codes.

// 1 round, 2 square, anything else butt.
platform::LineCapStyle cgLineCapFromCapStyle(unsigned style);
// 1 round, 2 bevel, anything else miter.
platform::LineJoinStyle cgLineJoinFromJoinStyle(unsigned style);
