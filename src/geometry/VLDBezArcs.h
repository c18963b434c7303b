#pragma once

namespace platform {
class BezierPath;
}

// Arc helpers of the path category.

// Appends the curves of arc to path: a new subpath at the arc's first point when path ends with a close,
// then the arc's first curve and every later curve whose end lies more than 0.005 from the end of the
// curve before it in arc. The arc's moves, lines and closes are not appended. Nothing when arc has fewer
// than two elements or path is empty.
void spliceAnArcPath(platform::BezierPath& path, const platform::BezierPath& arc);
