#pragma once

#include "platform/BitmapImageRep.h"

#include <vector>

namespace fuzz {

// Checks the bitmaps a codec read: each is whole and consistent, and the smaller ones write as TIFF
// and PNG and read back with the same size (TIFF with the same samples).
void checkBitmaps(const std::vector<platform::Ref<platform::BitmapImageRep>>& reps);

} // namespace fuzz
