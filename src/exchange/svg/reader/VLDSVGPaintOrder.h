#pragma once

#include "platform/Object.h"

#include <functional>
#include <string_view>
#include <vector>

class VLDGraphic;

// The order a shape paints its fill, its stroke and its markers in ("paint-order"): the graphics that show
// it, bottom first. The program's graphics paint their fill under their stroke, so a stroke that comes
// first is drawn by a copy of the shape that strokes only, under one that fills only. Names left out
// follow in the usual order; a value that does not read is the usual order.
std::vector<platform::Ref<VLDGraphic>> svgPaintOrdered(const platform::Ref<VLDGraphic>& shape,
                                                       std::vector<platform::Ref<VLDGraphic>> markers,
                                                       std::string_view paintOrder,
                                                       const std::function<void(VLDGraphic&)>& tagGraphic);
// Whether the value paints the stroke before the fill; the usual order for a value that does not read.
bool svgPaintOrderStrokesFirst(std::string_view paintOrder);
