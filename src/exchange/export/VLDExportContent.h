#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <vector>

class VLDDocument;
class VLDGraphic;

// The graphics an export of the content code writes: the selection in painting order for "Selected
// Graphics" (the visible layers' graphics when nothing is selected), the visible layers' graphics (guide
// layers and hidden dimensions left out) for the two other codes; none for an unknown code.
std::optional<std::vector<platform::Ref<VLDGraphic>>> graphicsForExportContent(std::int32_t code,
                                                                               const VLDDocument& document);
