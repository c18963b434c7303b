#pragma once

#include "platform/Object.h"

#include <optional>
#include <string>
#include <string_view>

class VLDGradientFill;
class VLDGraphic;
class VLDXMLElement;
struct SVGWriteContext;
namespace platform {
class AffineTransform;
class Color;
} // namespace platform

// The SVG output of gradient fills. A gradient that a gradient element can stand for adds its
// definition to the document's definitions element, equal definitions written once, and the graphic's
// fill refers to it; any other gradient is written as its bands, clipped to the graphic's fill path,
// in a group that also holds the graphic's own element.

// The reference ("#" and the id) of the definition added for the gradient's type: a linear gradient for
// the linear types, a radial one for the centred round types; nothing for other types or without defs.
// The transform, when given, comes before the gradient's own turn.
std::optional<std::string> svgGradientStyleLoadDefs(const VLDGradientFill& gradient, VLDXMLElement& defs,
                                                    std::string_view graphicTag,
                                                    const platform::AffineTransform* transform);
// The linear gradient at angle (radians) whose vector crosses the unit box through its middle, the end
// colour in the direction of the angle.
std::optional<std::string> svgGradientStyleLoadDefs_Shade(const VLDGradientFill& gradient,
                                                          VLDXMLElement& defs, std::string_view graphicTag,
                                                          const platform::AffineTransform* transform,
                                                          double angle);
// The radial gradient with the end colour at the centre of the box and the start colour at 0.7 of it.
std::optional<std::string> svgGradientStyleLoadDefs_Radial(const VLDGradientFill& gradient,
                                                           VLDXMLElement& defs, std::string_view graphicTag);
// The unturned linear gradient ("horizontalGradient_" + tag).
std::optional<std::string> svgLinearGradientStyleLoadDefs(const VLDGradientFill& gradient,
                                                          VLDXMLElement& defs, std::string_view graphicTag,
                                                          const platform::AffineTransform* transform);
// The stop list, from the end colour at 0 to the start colour at 1; its reference.
std::optional<std::string> svgLinearStopsLoadDefs(const VLDGradientFill& gradient, VLDXMLElement& defs,
                                                  std::string_view graphicTag);
// One "stop" element; null for a colour without an RGB form.
platform::Ref<VLDXMLElement> stopElementWithColor(const platform::Color* color, double offset,
                                                  std::string_view graphicTag);

// The "vectorGradient_" group that stands for a graphic's gradient fill where no gradient element can:
// the bands clipped to the host's fill path (only in profiles with clip paths), then built, the
// graphic's own element. hostTag is the tag string the host is written with.
platform::Ref<VLDXMLElement> svgRepresentationVectorGradientWithBuiltElement(
    const VLDGradientFill& gradient, const platform::Ref<VLDXMLElement>& built, const VLDGraphic& host,
    std::string_view hostTag, const SVGWriteContext& context);
// The style of the band group: the band width of the type as a plain stroke; nothing for no type.
std::optional<std::string> svgRepresentationGradientVectorStyleWithGraphic(const VLDGradientFill& gradient,
                                                                           const VLDGraphic& host);
