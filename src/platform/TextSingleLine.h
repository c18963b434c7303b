#pragma once

#include "platform/Geometry.h"

namespace platform {

// A text a layout put whole on one line that runs left to right from its rect's left edge, without tabs,
// in the default alignment, laid out without padding: its clusters, breaks and line height are the same in
// any simple container with room for the line, which only the padding moves. Labels of drawings are mostly
// such texts, and are laid out in boxes of several widths.
struct TextSingleLine {
    // The advances of the visible clusters.
    double usedWidth = 0;
    double height = 0;
    // The first glyph's origin on the baseline, relative to the line's rect.
    Point firstGlyph;
};

} // namespace platform
