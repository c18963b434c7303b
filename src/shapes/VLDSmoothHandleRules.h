#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"

#include <cmath>
#include <cstdint>

// The handle rules shared by smooth paths and smooth walls.

// The point opposite to toward about pivot, at the distance the opposite handle had before.
inline platform::Point opposedHandle(platform::Point pivot, platform::Point toward,
                                     platform::Point oldOpposite) {
    const double length = platform::length(oldOpposite - pivot);
    const double angle = std::atan2(toward.y - pivot.y, toward.x - pivot.x);
    return pivot - platform::Point{std::cos(angle), std::sin(angle)} * length;
}

// The vector that puts control at target with its handle from pivot changed by the modifiers: Control
// keeps the direction, Command (without Control) the length.
inline platform::Point constrainedHandleVector(platform::Point pivot, platform::Point control,
                                               platform::Point vector, std::uint64_t modifierFlags) {
    const platform::Point handle = control - pivot;
    const double oldLength = platform::length(handle);
    const platform::Point target = control + vector;
    if (modifierFlags & platform::kControlKeyFlag) {
        if (oldLength <= 0)
            return vector;
        return pivot + handle * (platform::length(target - pivot) / oldLength) - control;
    }
    if (modifierFlags & platform::kCommandKeyFlag) {
        const double angle = std::atan2(target.y - pivot.y, target.x - pivot.x);
        return pivot + platform::Point{std::cos(angle), std::sin(angle)} * oldLength - control;
    }
    return vector;
}
