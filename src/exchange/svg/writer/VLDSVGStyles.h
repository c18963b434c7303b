#pragma once

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class VLDColorModification;
class VLDGradientFill;
class VLDGraphic;
class VLDGraphicStyle;
class VLDPattern;
class VLDSVGEmbeddedFontCollection;
class VLDSVGLinkedImages;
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
// switches of the running export. Each export has its own, so nothing of one export outlives it; the
// members marked mutable change while the export's tree is built.
struct SVGWriteContext {
    // The definitions element; when none is given, getSVGDefs makes one on first request.
    mutable VLDXMLElement* defs = nullptr;
    std::int32_t profile = kSVGProfile11;
    // Nesting indented and, where an element asks for it, one attribute per line.
    bool tidyFormatting = true;
    // Every element's id written; when off, only ids that are referred to.
    bool svgDOMIds = true;
    // Numbers the graphics written without a tag of their own.
    mutable std::uint64_t untaggedCount = 0;
    // The style of the layer group being written: the graphics' styles write only what differs from it.
    mutable const VLDGraphicStyle* svgParentStyle = nullptr;
    // The colours the layer being written is drawn in, which its hatches take.
    mutable const VLDColorModification* layerModification = nullptr;
    // The stem of the id of a definitions element made here ("defs_" and it).
    std::string defsTag = "00000000";
    // How text is written (as text 7389 or outlines) and which glyphs of its fonts the file embeds.
    std::int32_t svgFont = 7389;
    std::int32_t svgGlyphs = 77321;
    // The fonts met in the export's text; the text writers fill it, the root element writes it.
    VLDSVGEmbeddedFontCollection* embeddedFonts = nullptr;
    // Ids already given to graphics by their names, so that two graphics of one name keep distinct ids, and
    // for each name the number its next id is tried with (every number below it is taken).
    mutable std::unordered_set<std::string> namedIDs{};
    mutable std::unordered_map<std::string, int> nextNameNumber{};
    // Where pictures go when they are not embedded: the files beside the export. Null embeds them.
    VLDSVGLinkedImages* linkedImages = nullptr;

    // The definitions element, made on first request.
    VLDXMLElement& getSVGDefs() const;
    // Whether a definitions element was given or made.
    bool hasSVGDefs() const { return defs != nullptr; }
    // Holds the definitions element getSVGDefs made.
    mutable platform::Ref<platform::Object> ownDefs{};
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

// Which declarations a style text holds.
struct VLDSVGStyleFlags {
    bool writeFillColor = false;
    bool writeFillRule = false;
    bool writeFillOpacity = false;
    bool writeStrokeColor = false;
    bool writeStrokeWidth = false;
    bool writeLineCap = false;
    bool writeLineJoin = false;
    bool writeMiterLimit = false;
    bool writeStrokeOpacity = false;
    bool writeStrokeNone = false;
    bool writeFillNone = false;
};

// The declarations of style that flags allow, after prefix, separated by ";"; nothing when the text
// would be empty. Opacities only in the profiles that have them.
std::optional<std::string> svgStyleTextFromFlags(const VLDGraphicStyle& style, const VLDSVGStyleFlags& flags,
                                                 const std::optional<std::string>& prefix,
                                                 std::int32_t profile);
// The same with the declarations that would repeat parent's left out (all of them without a parent).
std::optional<std::string> svgStyleStringAgainstParent(const VLDGraphicStyle& style, VLDSVGStyleFlags flags,
                                                       const std::optional<std::string>& prefix,
                                                       const VLDGraphicStyle* parent, std::int32_t profile);
// The declarations in which style differs from reference; without a reference, its full text.
std::optional<std::string> svgStyleStringRelativeToStyle(const VLDGraphicStyle& style,
                                                         const VLDGraphicStyle* reference,
                                                         const SVGWriteContext& context);

// What paints a graphic besides its style; each part may be absent.
struct SVGStyleSources {
    const VLDGradientFill* gradient = nullptr;
    const VLDPattern* pattern = nullptr;
    const VLDShadow* shadow = nullptr;
    // The id stem of the definitions written for the graphic; without one nothing is defined.
    std::optional<std::string> graphicTag;
    // Whether definitions may be asked for; without, no gradient, pattern or filter is written.
    bool withDefs = false;
    const platform::AffineTransform* gradientTransform = nullptr;
    const VLDGraphic* graphic = nullptr;
    // Whether the graphic's elements stand in the page's coordinates, with no transform of their own: the
    // shadow's filter region of a straight line, whose box has no area, is then measured there.
    bool pageSpaceElements = false;
};
// The style text of a graphic drawn with style and sources, written against the layer's style: its fill
// (a gradient or pattern definition's reference where the profile has them), its line and, last, its
// bitmap shadow's filter. Nothing when every declaration repeats the layer's.
std::optional<std::string> svgStyleStringForGraphicStyle(const VLDGraphicStyle& style,
                                                         const SVGWriteContext& context,
                                                         const SVGStyleSources& sources = {});
// The style with its shadow and nothing else: without definitions no filter, so the style's own text.
std::optional<std::string> svgStyleStringWithShadow(const VLDGraphicStyle& style, const VLDShadow& shadow,
                                                    const SVGWriteContext& context);

// The "values" of a colour matrix that paints a blurred alpha in color; nothing when the colour has no RGB
// form.
std::optional<std::string> svgShadowColorMatrixText(const platform::Color& color);
// Adds to defs a drop-shadow filter of the graphic tagged graphicTag: its alpha blurred by blur, painted
// in color, moved by shift and put under the graphic, over a region that holds the blur of a graphic of
// bounds, in shares of each element's box; for a graphic without area whose elements stand in the page's
// coordinates, in those coordinates around pagePainted, its painted bounds. An equal filter already in defs
// is used instead.
// Answers "#" and the filter's id.
std::optional<std::string> addSVGDropShadowFilter(VLDXMLElement& defs, std::string_view graphicTag,
                                                  const platform::Color& color, platform::Point shift,
                                                  double blur, const platform::Rect& bounds,
                                                  const std::optional<platform::Rect>& pagePainted = {});
// Adds to defs a filter of that id that blurs what it applies to by blur, over a region as a drop shadow's
// without a shift; an equal filter already in defs is used instead. Answers "#" and the filter's id.
std::optional<std::string> addSVGBlurFilter(VLDXMLElement& defs, std::string_view filterID, double blur,
                                            const platform::Rect& bounds,
                                            const std::optional<platform::Rect>& pagePainted = {});
// The drop-shadow filter of a bitmap shadow cast by a graphic of bounds.
std::optional<std::string> svgShadowStyleLoadDefs(const VLDShadow& shadow, VLDXMLElement& defs,
                                                  std::string_view graphicTag, const platform::Rect& bounds,
                                                  const std::optional<platform::Rect>& pagePainted = {});
