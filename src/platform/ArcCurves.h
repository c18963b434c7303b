#pragma once

#include "platform/Geometry.h"

namespace platform {

class BezierPath;

// Circular arcs as cubic curves. An arc is cut into pieces of equal turn, at most a quarter each; a piece
// that turns by angle (radians) has its handles on the tangents at its ends, arcHandleLength(angle)
// times the radius long. Paths, strokes and the path data of drawings all build their arcs from these.

// The handle length of a quarter circle of radius 1, 4/3·tan(π/8), as paths have always stored it.
inline constexpr double kQuarterArcHandle = 0.5522847498;

// 4/3·tan(angle/4): negative for a piece that turns clockwise.
double arcHandleLength(double angle);
// The pieces of an arc turning by turn: at least one, and no extra piece for a turn a hair past whole
// quarters; one for a turn that is no number or past two whole turns.
int arcPieceCount(double turn);
// Appends the arc around center from center + from (a radius vector) turning by sweep radians; the
// current point is already at the start. A sweep beyond a full turn, or not finite, gives a line to
// where the arc would end.
void appendCircularArc(BezierPath& path, Point center, Point from, double sweep);

} // namespace platform
