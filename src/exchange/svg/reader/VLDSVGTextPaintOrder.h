#pragma once

#include "platform/Object.h"

#include <functional>

class VLDGraphic;

// A text painted stroke first ("paint-order: stroke"): the program's texts paint their fill under their
// stroke, so each text area that does both becomes a copy that strokes only under the area, which then
// fills only; a group's members each so. Other graphics are answered as they are. New graphics take a tag
// from tagGraphic.
platform::Ref<VLDGraphic> svgTextStrokedFirst(const platform::Ref<VLDGraphic>& graphic,
                                              const std::function<void(VLDGraphic&)>& tagGraphic);
