#pragma once

#include "platform/Geometry.h"

#include <optional>

// The marks of the brush inspection view: where each is drawn and what a drag of it sends. Fractions are
// of the artwork's width; a mark out of its shown range is hidden. Main thread only.
namespace VLDBrushInspectionMarks {

// Hidden marks: guides outside the artwork, no phase, no cycle.
inline constexpr double kClearedStartBetween = -0.1;
inline constexpr double kClearedEndBetween = 1.1;
inline constexpr double kClearedPhase = -0.1;
inline constexpr double kClearedCycle = -1;
// The guides keep this far from the ends and from each other.
inline constexpr double kGuideMargin = 0.05;
// The phase mark moves over this part of the frame's width.
inline constexpr double kPhaseSpan = 0.4;
// The vertical scale runs from kMinScale (5 % of the frame's height) to kMaxScale (95 %).
inline constexpr double kMinScale = 0.2;
inline constexpr double kMaxScale = 5;
// The cycle's end crossing this close to its start point is drawn as a warning.
inline constexpr double kCycleWarningDistance = 4;
// The guide, phase and end cycle trackers ignore moves this small.
inline constexpr double kTrackSlop = 0.1;

// Both guides are drawn only inside the artwork and in order.
bool betweenGuidesShown(double start, double end);
// The drag of a guide sends only values that keep the guides apart and inside.
bool startGuideValueSent(double value, double end);
bool endGuideValueSent(double value, double start);
// A phase above 1 is drawn and kept as 1; below 0 it is hidden.
double clampedPhase(double phase);
double phaseMarkX(const platform::Rect& frame, double phase);
// The scale mark, kept between kMinScale and kMaxScale.
double clampedScale(double scale);
// The height of the scale mark in the frame.
double scaleMarkY(const platform::Rect& frame, double scale);
// A scale as a fraction of the reference height (1 in the middle), and back.
double scalePosition(double scale);
double scaleAtPosition(double position);
// What Shift makes of a dragged scale: the nearest of the steps 0.2, 0.25, 0.5, 0.75, 1, 2, 3, 4, 5.
double snappedScale(double scale);
// What Shift makes of a dragged start cycle: cut down to an eighth; never below 0.
double snappedStartCycle(double fraction);
bool cycleMarksWarn(double startX, double endX);

} // namespace VLDBrushInspectionMarks

namespace platform {
class BezierPath;
}

namespace VLDBrushInspectionMarks {

// Where the path, read as the lines of its flattened form, reaches x: the last such point in path order
// and the direction there (radians in [0, 2π)); nothing when it never does.
struct PathPoint {
    platform::Point point;
    double angle = 0;
};
std::optional<PathPoint> cycleStartPointAtX(const platform::BezierPath& path, double x);
// Searching from the path's end backwards, the first piece starting left of x that crosses the height
// y0 between its start and x: the crossing furthest right and the direction there.
std::optional<PathPoint> cycleEndPointAtHeight(const platform::BezierPath& path, double x, double y0);

} // namespace VLDBrushInspectionMarks
