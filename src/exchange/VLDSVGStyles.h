#pragma once

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VLDGraphic;
class VLDGraphicStyle;
class VLDShadow;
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
// The profiles that have filters, which bitmap shadows are written as.
bool svgProfileAllowsFilters(std::int32_t profile);

// What the writers of one export share: the document's definitions element, the profile and the
// switches of the running export. Each export has its own, so nothing of one export outlives it.
struct SVGWriteContext {
    VLDXMLElement* defs = nullptr;
    std::int32_t profile = kSVGProfile11;
    // Nesting indented and, where an element asks for it, one attribute per line.
    bool tidyFormatting = true;
    // Every element's id written; when off, only ids that are referred to.
    bool svgDOMIds = true;
    // Numbers the graphics written without a tag of their own.
    mutable std::uint64_t untaggedCount = 0;
};

// A number of SVG output at the current archive precision.
std::string svgNumber(double value);
// "matrix(m11,m12,m21,m22,tX,tY)" with each number at digits; all six 0 without a transform.
std::string svgMatrixTransformString(const platform::AffineTransformStruct* transform, std::int32_t digits);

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
// graphic's gradient is on and the profile has gradient elements), its line and its bitmap shadow's
// filter. A missing colour is written black, as the screen draws it.
std::string svgStyleStringForGraphicStyle(const VLDGraphicStyle& style, const SVGWriteContext& context,
                                          std::string_view graphicTag, const VLDGraphic* graphic);

// The "values" of a colour matrix that paints a blurred alpha in color; nothing when the colour has no RGB
// form.
std::optional<std::string> svgShadowColorMatrixText(const platform::Color& color);
// Adds to defs a drop-shadow filter of the graphic tagged graphicTag: its alpha blurred by blur, painted
// in color, moved by shift and put under the graphic, over a region that holds the blur of a graphic of
// bounds. An equal filter already in defs is used instead. Answers "#" and the filter's id.
std::optional<std::string> addSVGDropShadowFilter(VLDXMLElement& defs, std::string_view graphicTag,
                                                  const platform::Color& color, platform::Point shift,
                                                  double blur, const platform::Rect& bounds);
// The drop-shadow filter of a bitmap shadow cast by a graphic of bounds.
std::optional<std::string> svgShadowStyleLoadDefs(const VLDShadow& shadow, VLDXMLElement& defs,
                                                  std::string_view graphicTag, const platform::Rect& bounds);
// "filter:url(…)" for graphic's bitmap shadow over bounds, when it casts one and the profile has filters.
std::optional<std::string> svgBitmapShadowFilterStyle(const VLDGraphic& graphic,
                                                      const SVGWriteContext& context,
                                                      std::string_view graphicTag,
                                                      const platform::Rect& bounds);
