#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

class DXFAttributedString;
class DXFOutput;
class VLDGraphic;
class VLDRangeArray;
class VLDTextArea;
namespace platform {
class AttributedString;
class Color;
} // namespace platform

// Where DXF places a text graphic's first baseline relative to its box: zero across, the ascender of
// the font of the first character down; the zero point for a text without characters.
platform::Point dxfGlyphOrigin(const VLDTextArea& area);

// Appends a text graphic's MTEXT (nothing for empty text), after a bubble's outline and, for a cloud,
// its three small bubbles, each outline with handles of its own.
void dxfTextAreaEntities(VLDTextArea& area, DXFOutput& output);

// The MTEXT of text written for graphic with its top-left at top (canvas), turned by canvasRadians: the
// styled text in MTEXT form with the export's styles, the box width and height through graphic's layer,
// and a background mask colour (null for none). The caller gives graphic the entity's handle.
// The text in MTEXT form with its overlines (may be null); null for empty text or an export without a
// style table.
platform::Ref<DXFAttributedString> dxfMTextString(const platform::AttributedString& text,
                                                  const VLDRangeArray* overlines, DXFOutput& output);
void dxfAppendMText(VLDGraphic& graphic, platform::Point top, double canvasRadians, double boxWidth,
                    platform::Ref<DXFAttributedString> text, platform::Ref<const platform::Color> mask,
                    DXFOutput& output);
