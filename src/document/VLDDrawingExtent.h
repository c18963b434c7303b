#pragma once

#include "platform/Geometry.h"

class VLDDocument;

// What a drawing's window shows: the canvas (by default the pages and the margin around them, from the
// origin), grown to take in every graphic drawn off it with room for its knobs. Its origin is negative
// where graphics lie above or left of the canvas.
platform::Rect drawingExtent(const VLDDocument& document);
platform::Rect drawingExtent(const VLDDocument& document, const platform::Rect& canvas);
