#pragma once

#include "attributes/VLDGradientDrawing.h"

class VLDGraphic;

// What the gradient drawing needs of graphic: its gradient fill path, geometric bounds and centre.
// Walls add the legs their Vertical and Horizontal bands follow. Without a graphic, the target of no graphic.
GradientDrawTarget gradientDrawTargetOfGraphic(const VLDGraphic* graphic);

// Whether graphic's gradient can be written as a file's own gradient element rather than as bands: never
// without a graphic or for walls, whose bands follow the wall.
bool gradientHasSVGRepresentationForGraphic(const VLDGradientFill& gradient, const VLDGraphic* graphic);
