#pragma once

// What the measuring tape and the snap engine's alignment guides exchange with a path graphic.

#include "model/GraphicTapeMark.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>

class VLDBezSegment;

// The tape found a control point of a segment.
inline constexpr std::int32_t kTapeFoundControlPoint = 99330;
// The tape found a point on an ellipse from outside it (the mark holds the outline's direction there) or
// from inside it (the mark holds the vector from the centre to the point).
inline constexpr std::int32_t kTapeFoundOvalTangent = 99329;
inline constexpr std::int32_t kTapeFoundOvalRadial = 99331;

// Snap kinds of a path's guide points: its first and last point, the points between, and a match found by
// the path itself.
inline constexpr std::int32_t kSnapKindPathEnd = 8;
inline constexpr std::int32_t kSnapKindPathVertex = 3;
inline constexpr std::int32_t kSnapKindPathMatch = 9;

// The tape's query, owned by the caller and changed in place.
struct TapeQuery {
    // The pointer on entry; the point found on exit.
    platform::Point point;
    // The first two values are the unit direction at the point; the segment tests fill the rest.
    VLDTapeMarkInfo markInfo{};
    std::int32_t found = kTapeCursorStatePlain;
    // In canvas units.
    double radius = 0;
    std::uint64_t modifierFlags = 0;
};
