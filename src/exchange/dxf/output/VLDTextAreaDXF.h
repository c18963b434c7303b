#pragma once

#include "platform/Geometry.h"

class VLDTextArea;

// Where DXF places a text graphic's first baseline relative to its box: zero across, the ascender of
// the font of the first character down; the zero point for a text without characters.
platform::Point dxfGlyphOrigin(const VLDTextArea& area);
