#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <string_view>

namespace platform {
class Image;
}

// The size of the window-shade icon's pictures: tall enough for its four click zones.
inline constexpr platform::Size kRollupIconSize{14, 70};

// The window-shade icon's twelve pictures by name ("VLDLion_LongRollup", "VLDArwDownMedGrayRU", ...): a
// shade drawn down to how far the panel is unrolled, the three preset levels marked, and for two-form
// panels an arrow in the form-switch zone. Null for any other name.
platform::Ref<platform::Image> rollupArtworkNamed(std::string_view name);
