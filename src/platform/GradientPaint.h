#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <vector>

namespace platform {

class Color;

// How a gradient goes on beyond its first and last locations.
enum class GradientSpread { pad, reflect, repeat };

// A smooth gradient for GraphicsContext::fillPathWithGradient, given in its own space and placed by
// transform into user space. Linear: location 0 on the line through start and 1 on the line through
// end, both square to the vector between them. Radial: location 0 on the circle about focus with
// focusRadius, 1 on the circle about center with radius. The stop lists run in parallel.
struct GradientPaint {
    enum class Kind { linear, radial };
    Kind kind = Kind::linear;
    Point start;
    Point end{1, 0};
    Point focus;
    double focusRadius = 0;
    Point center;
    double radius = 1;
    AffineTransform transform;
    GradientSpread spread = GradientSpread::pad;
    std::vector<Ref<const Color>> colors;
    std::vector<double> locations;
};

} // namespace platform
