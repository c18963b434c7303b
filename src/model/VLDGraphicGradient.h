#pragma once

#include "attributes/VLDGradientDrawing.h"

class VLDGraphic;

// What the gradient drawing needs of graphic: its gradient fill path, geometric bounds and centre.
// Wall lines add their legs in their own subsystem. Without a graphic, the target of no graphic.
GradientDrawTarget gradientDrawTargetOfGraphic(const VLDGraphic* graphic);

// Whether graphic's gradient can be written as a file's own gradient element rather than as bands: never
// without a graphic or for walls, whose bands follow the wall.
bool gradientHasSVGRepresentationForGraphic(const VLDGradientFill& gradient, const VLDGraphic* graphic);
