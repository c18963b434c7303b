#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <vector>

class VLDGraphic;

// The smallest rect holding the centres of graphics; the zero rect for none.
platform::Rect rectOfGraphicCenters(const std::vector<platform::Ref<VLDGraphic>>& graphics);
// The same, but centres are added only until the rect is 0.05 wide and high.
platform::Rect rectSpannedByGraphicCenters(const std::vector<platform::Ref<VLDGraphic>>& graphics);
