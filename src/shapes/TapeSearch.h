#pragma once

// The measuring tape's searches on a graphic: its bounding rectangle, a straight line, one path segment.
// Each moves the query's point onto what it finds within the radius (every comparison strict) and sets
// the found state; a search that finds nothing leaves the query as it was.

#include "shapes/PathGuides.h"

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>

class VLDBezSegment;

// Tape cursor states: what the snapped point is on, and which mark values the readout uses.
inline constexpr std::int32_t VLTapeCursorFree = kTapeCursorStatePlain;
inline constexpr std::int32_t VLTapeCursorSnapPoint = 99322;
inline constexpr std::int32_t VLTapeCursorHorizontalEdge = 99323;
inline constexpr std::int32_t VLTapeCursorVerticalEdge = 99324;
inline constexpr std::int32_t VLTapeCursorSize = 99325;
inline constexpr std::int32_t VLTapeCursorSizeAngle = 99326;
inline constexpr std::int32_t VLTapeCursorAngle = 99327;
inline constexpr std::int32_t VLTapeCursorLengthAngle = 99328;
inline constexpr std::int32_t VLTapeCursorTangent = kTapeFoundOvalTangent;
inline constexpr std::int32_t VLTapeCursorControlTangent = kTapeFoundControlPoint;
inline constexpr std::int32_t VLTapeCursorRadius = kTapeFoundOvalRadial;
inline constexpr std::int32_t VLTapeCursorCycles = 99332;
inline constexpr std::int32_t VLTapeCursorPhase = 99333;
inline constexpr std::int32_t VLTapeCursorAmplitude = 99334;
inline constexpr std::int32_t VLTapeCursorSigma = 99335;
inline constexpr std::int32_t VLTapeCursorShift = 99336;
inline constexpr std::int32_t VLTapeCursorXMin = 99337;
inline constexpr std::int32_t VLTapeCursorXMax = 99338;
inline constexpr std::int32_t VLTapeCursorKnee = 99339;
inline constexpr std::int32_t VLTapeCursorValuesXY = 99340;
inline constexpr std::int32_t VLTapeCursorPercentXY = 99341;

// Where each value sits in a mark record.
enum TapeMarkField : std::size_t {
    kTapeMarkWidth,
    kTapeMarkHeight,
    kTapeMarkAngleDegrees,
    kTapeMarkXPoint,
    kTapeMarkYPoint,
    kTapeMarkXPercentBase,
    kTapeMarkYPercentBase,
    kTapeMarkXPoint2,
    kTapeMarkYPoint2,
};

// The states of a point that lies on a path, which allow a crossing of two paths to be looked for.
bool onPathTapeCursorState(std::int32_t state);

// The bounding rectangle: corners and edge midpoints, the edges, the centre. Command takes the edges
// without their corners and midpoints.
void callTapePoint(TapeQuery& query, const platform::Rect& bounds);
// The straight line from a to b: its ends, an axis-parallel edge, or the foot on a slanted line.
void lineTapePoint(TapeQuery& query, platform::Point a, platform::Point b);
// One segment of a path; Command passes over a straight segment's ends and tries a curve before them.
void straightSegmentTapePoint(TapeQuery& query, const VLDBezSegment& segment);
void curvedSegmentTapePoint(TapeQuery& query, const VLDBezSegment& segment, double halfHandleWidth);
// The radius is four half handle widths, so the curve search refines to a quarter of it.
void segmentTapePoint(TapeQuery& query, const VLDBezSegment& segment);
