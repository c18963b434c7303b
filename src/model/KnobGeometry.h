#pragma once

#include "model/VLDKnobTarget.h"

#include "platform/Geometry.h"

#include <cstddef>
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

// The snapping points of a box: 1 to 4 the edge midpoints from the top clockwise, 5 to 8 the corners
// (top left, bottom left, top right, bottom right), the centre for 0 and any other index.
inline platform::Point boxSnappingPoint(const platform::Rect& r, std::size_t index) {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (index) {
    case 1:
        return {x + w / 2, y};
    case 2:
        return {x + w, y + h / 2};
    case 3:
        return {x + w / 2, y + h};
    case 4:
        return {x, y + h / 2};
    case 5:
        return {x, y};
    case 6:
        return {x, y + h};
    case 7:
        return {x + w, y};
    case 8:
        return {x + w, y + h};
    default:
        return {x + w / 2, y + h / 2};
    }
}
