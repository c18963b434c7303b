#pragma once

#include <cstdint>
#include <functional>

// How rectangles, squares, circles and lines are drawn with the mouse: from a corner (or end) across, or
// from the centre outwards. Option held at the press takes the other way.
inline constexpr std::int32_t kShapeBoxCreate = 9835;
inline constexpr std::int32_t kShapeCenterOutCreate = 9836;

// The application's creation-way setting, which the application shell installs at start-up. While none
// is installed shapes are drawn from a corner, the setting's own default.
using ShapeCreationWaySource = std::function<std::int32_t()>;
void setShapeCreationWaySource(ShapeCreationWaySource source);
std::int32_t shapeCreationWay();
// The way a press with modifierFlags takes: the setting, exchanged while Option is held.
std::int32_t shapeCreationWayWithModifier(std::uint64_t modifierFlags);
