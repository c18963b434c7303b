#pragma once

#include "attributes/VLDHatchDrawing.h"

class VLDGraphic;

// What the hatch drawing needs of graphic: its geometric bounds and its style's winding rule. The
// document's drawing and page bounds stay zero until the document offers them, so seeds "Drawing" and
// "Page" anchor at the origin meanwhile. Without a graphic, the target of no graphic.
HatchDrawTarget hatchDrawTargetOfGraphic(const VLDGraphic* graphic);
