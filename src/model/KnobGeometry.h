#pragma once

#include "model/VLDGraphic.h"

#include "platform/Geometry.h"

#include <cstdint>

// What the knob, handle and centre-mark code of the graphic model shares.

inline bool isCornerKnob(std::int64_t knob) {
    return knob == kKnobTopLeft || knob == kKnobTopRight || knob == kKnobBottomLeft ||
           knob == kKnobBottomRight;
}

// The square of the given half side centred on centre.
inline platform::Rect squareAroundPoint(platform::Point centre, double halfSide) {
    return platform::makeRect(centre.x - halfSide, centre.y - halfSide, 2 * halfSide, 2 * halfSide);
}

// The sides of the bounds a knob lies on.
inline bool knobOnLeftEdge(std::int64_t knob) {
    return knob == kKnobTopLeft || knob == kKnobLeftCenter || knob == kKnobBottomLeft;
}
inline bool knobOnRightEdge(std::int64_t knob) {
    return knob == kKnobTopRight || knob == kKnobRightCenter || knob == kKnobBottomRight;
}
inline bool knobOnTopEdge(std::int64_t knob) {
    return knob == kKnobTopLeft || knob == kKnobTopCenter || knob == kKnobTopRight;
}
inline bool knobOnBottomEdge(std::int64_t knob) {
    return knob == kKnobBottomLeft || knob == kKnobBottomCenter || knob == kKnobBottomRight;
}
