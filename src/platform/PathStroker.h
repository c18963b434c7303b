#pragma once

#include "platform/BezierPath.h"

namespace platform {

// The outline of the stroke that the path's line width, cap, join, miter limit and dash pattern draw,
// as a path to fill under the non-zero winding rule. Curves stay curves: each cubic is offset by
// cubics within tolerance of the true offset (0 picks a thousandth of the line width, at most 0.01),
// also where the curve bends tighter than the half width and its inner offset folds back.
// Closed subpaths get a join at their closing point and no caps; zero-length segments are skipped; a
// subpath that draws only zero-length segments, or closes at once, gives a dot under round and square
// caps and nothing under butt caps, while a move alone gives nothing. Dash patterns restart on each
// subpath, and a zero-length dash is such a dot. A line width that is not positive and finite strokes
// nothing (an empty path).
Ref<BezierPath> strokedOutline(const BezierPath& path, double tolerance = 0);

} // namespace platform
