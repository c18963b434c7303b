#pragma once

#include "shapes/VLDWallLine.h"

#include "platform/BezierPath.h"

// A straight wall from a to b with the spec new walls take, its bounds made afresh.
inline platform::Ref<VLDWallLine> straightWall(platform::Point a, platform::Point b) {
    const platform::Ref<platform::BezierPath> centre = platform::BezierPath::path();
    centre->moveTo(a);
    centre->lineTo(b);
    const platform::Ref<VLDWallLine> wall = platform::make<VLDWallLine>();
    wall->setBezPath(centre);
    wall->invalidateBounds();
    return wall;
}
