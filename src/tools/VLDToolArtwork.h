#pragma once

#include "platform/Object.h"

#include <string_view>

namespace platform {
class Image;
}

// The program's own artwork of the tool cells and the tool cursors, drawn on request: tool images of
// 24 × 24 points, cursor images ("…Cursor") of 16 × 16 points, both at two pixels per point. A name
// without a drawing of its own gets a plain mark, so no cell or cursor is left without one.
platform::Ref<platform::Image> toolArtworkNamed(std::string_view name);
