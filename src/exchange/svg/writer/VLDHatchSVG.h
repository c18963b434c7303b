#pragma once

#include "platform/Object.h"

#include <string_view>

class VLDColorModification;
class VLDGraphic;
class VLDHatch;
class VLDXMLElement;
struct SVGWriteContext;
namespace platform {
class BezierPath;
}

// The SVG output of a hatch: element becomes a group "g" with the id hatchTag, clipped to path through a
// clip definition added to the context's defs, holding one group of "line" elements per family that can
// be drawn (the same lines the screen strokes, dashes as the families' dash text), and the doubled pass
// inside the last family group. Element stays untouched when path encloses no area, the walk check fails
// or there are no families; the caller writes it only when it received children.
void svgHatch(const VLDHatch& hatch, VLDXMLElement& element, const platform::BezierPath& path,
              const VLDColorModification* modification, const VLDGraphic* graphic, std::string_view hatchTag,
              const SVGWriteContext& context);
// The hatch group of graphic's hatch in path with the layer's colour modification, as svgHatch writes it,
// or null when it received nothing.
platform::Ref<VLDXMLElement> svgHatchElement(const VLDHatch& hatch, const platform::BezierPath& path,
                                             const VLDGraphic& graphic, std::string_view hatchTag,
                                             const SVGWriteContext& context);
