#pragma once

#include "attributes/VLDGradientDrawing.h"

class VLDGraphic;

// What the gradient drawing needs of graphic: its gradient fill path, geometric bounds and centre.
// Wall lines add their legs in their own subsystem. Without a graphic, the target of no graphic.
GradientDrawTarget gradientDrawTargetOfGraphic(const VLDGraphic* graphic);
