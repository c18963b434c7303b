#pragma once

#include "platform/Geometry.h"

#include <cstddef>

namespace platform {

// One laid-out piece of a line: a line crossing a shape or an obstacle may give several.
struct LineFragment {
    // What the container gave, in its coordinates, as tall as the line.
    Rect rect;
    // The part the glyphs cover, with the padding on both sides.
    Rect usedRect;
    Range glyphRange;
    Range characterRange;
    // Distance of the baseline below the top of rect.
    double baseline = 0;
    std::size_t containerIndex = 0;
    // The line belongs to a right-to-left paragraph: it starts at the right.
    bool rightToLeft = false;
};

} // namespace platform
