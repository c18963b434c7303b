#pragma once

namespace platform {
class BezierPath;
class Color;
class GraphicsContext;
} // namespace platform

// Fills the path in the context with any kind of colour. A pattern colour repeats its image at its pixel
// size from the corner of the path's control-point bounds; a pattern whose bitmap is not RGB, CMYK or
// calibrated white, or that cannot be tiled, fills light gray. A named colour fills as the colour it
// stands for. A null path draws nothing.
void fillPathWithColor(platform::GraphicsContext& context, const platform::BezierPath* path,
                       const platform::Color& color);
