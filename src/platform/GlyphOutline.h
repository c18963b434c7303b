#pragma once

#include "platform/BezierPath.h"
#include "platform/Font.h"

namespace platform {

// The outline of a glyph in points, its origin at (0, 0) and y growing upward as in the font; null when
// the face has no such glyph. A blank glyph (a space) gives an empty path.
Ref<BezierPath> glyphOutline(const Font& font, Glyph glyph);

// Appends the glyph's outline with its origin at the path's current point, y growing upward. A blank
// glyph appends nothing, so callers can tell it by the element count. False when the face has no such
// glyph.
bool appendBezierPathWithGlyph(BezierPath& path, Glyph glyph, const Font& font);

} // namespace platform
