#pragma once

#include "platform/BezierPath.h"
#include "platform/Font.h"

namespace platform {

struct PlacedGlyph;

// The outline of a glyph in points, its origin at (0, 0) and y growing upward as in the font; null when
// the face has no such glyph. A blank glyph (a space) gives an empty path.
Ref<BezierPath> glyphOutline(const Font& font, Glyph glyph);

// Appends the glyph's outline with its origin at the path's current point, y growing upward. A blank
// glyph appends nothing, so callers can tell it by the element count. False when the face has no such
// glyph.
bool appendBezierPathWithGlyph(BezierPath& path, Glyph glyph, const Font& font);

// The box a glyph that no font has shows as: a rectangle most of its advance wide and the font's cap
// height tall, standing on the baseline, relative to the glyph's origin with y growing downward, to be
// stroked lineWidth wide.
Rect missingGlyphBox(const Font& font, double advance, double* lineWidth = nullptr);
// That box's stroke as a filled outline, its origin at (0, 0) and y growing upward as glyphOutline's.
Ref<BezierPath> missingGlyphOutline(const Font& font, double advance);
// What a laid-out glyph shows as an outline: the missing-glyph box's for a character no font has, else
// its glyph's; null without a font or when the face has no such glyph.
Ref<BezierPath> placedGlyphOutline(const PlacedGlyph& placed);

} // namespace platform
