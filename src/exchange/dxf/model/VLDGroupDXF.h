#pragma once

#include "exchange/dxf/model/DXFGroupObject.h"

#include <cstddef>
#include <vector>

class VLDGroup;

// Fills group, a new empty group whose layer is set, with the gathered items in order: each graphic
// leaves the layer and joins the group, each nested list becomes a subgroup filled the same way. Answers
// the layer index (taken as earlier members had left) of the first graphic listed directly, or of the
// last nested list's; platform::kNotFound when there is none. The caller places the group there.
std::size_t loadNestedVLDGraphics(VLDGroup& group, const std::vector<DXFGatheredGraphic>& items);
