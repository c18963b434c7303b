#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

// The pentagon handle with which grids and tick lines show their parameters: a square of side 2hw whose
// centre lies 2hw from the tip in the handle's direction, with a point reaching back to the tip.
struct VLDPointerHandle {
    // The five corners, from the tip.
    static void corners(platform::Point tip, double angle, double halfWidth, platform::Point out[5]);
    // Appends the closed outline to path.
    static void appendToPath(platform::BezierPath& path, platform::Point tip, double angle, double halfWidth);
    // The smallest rect holding the five corners.
    static platform::Rect hitRect(platform::Point tip, double angle, double halfWidth);
};
