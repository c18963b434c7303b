#pragma once

#include "platform/BezierPath.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VLDGraphic;
class VLDGraphicStyle;
class VLDXMLElement;
namespace platform {
class Color;
}

// The SVG profiles of the export settings; the running export passes its code to the writers that
// depend on it.
enum VLDSVGProfile : std::int32_t {
    kSVGProfile10 = 8873,
    kSVGProfile11 = 8874,
    kSVGProfileTiny11 = 8875,
    kSVGProfileTiny11Plus = 8876,
    kSVGProfileBasic11 = 8877,
    kSVGProfileTiny12 = 8878,
};
// The profiles that have gradient elements and clip paths.
bool svgProfileAllowsGradientElements(std::int32_t profile);

// What the style and definition writers of one export share: the document's definitions element and the
// profile of the running export.
struct SVGWriteContext {
    VLDXMLElement* defs = nullptr;
    std::int32_t profile = kSVGProfile11;
    // Numbers the graphics written without a tag of their own.
    mutable std::uint64_t untaggedCount = 0;
};

// A number of SVG output at the current archive precision.
std::string svgNumber(double value);

// "stroke:none;fill:" and the colour, then ";fill-opacity:" and the alpha when it differs from 1 by 0.08
// or more.
std::string svgFillStyleForColor(const platform::Color& color);
// "fill:" and the colour, ";stroke:none", then the fill opacity as above.
std::string svgFillStyleNoStrokeForColor(const platform::Color& color);
// "stroke:" and the colour, then ";stroke-opacity:" and the alpha as above.
std::string svgStrokeStyleForColor(const platform::Color& color);
// A plain stroke of width with no fill, round caps and bevel joins.
std::string svgStrokeStyleWithWidth(double width);

// Appends to defs a "clipPath" (keeping its id) named "<name>_clip" holding path under the winding rule
// (0 non-zero, else even-odd); answers that id.
std::string addSVGClipPathDefinition(VLDXMLElement& defs, const platform::BezierPath& path,
                                     std::string_view name, unsigned windingRule);

// The style text of a graphic drawn with style: its fill (a gradient definition's reference when the
// graphic's gradient is on and the profile has gradient elements) and its line. A missing colour is
// written black, as the screen draws it.
std::string svgStyleStringForGraphicStyle(const VLDGraphicStyle& style, const SVGWriteContext& context,
                                          std::string_view graphicTag, const VLDGraphic* graphic);
