/*
 * Turns colours, line settings, transforms, clip paths and bitmap shadows into SVG style text and
 * definition elements. Helpers for plain paints only return text; those for clip paths and filters
 * also add an element to a defs element and return the id or reference that points at it.
 * svgStyleStringForGraphicStyle puts the pieces together for one graphic: it settles the fill,
 * appends the line, and ends with the shadow filter. The SVGWriteContext it receives steers this
 * through its profile, which rules elements in or out, and through its defs pointer, without which
 * no gradient, pattern or filter definition is made.
 */
#include "exchange/VLDSVGStyles.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "exchange/VLDGradientSVG.h"
#include "exchange/VLDPatternSVG.h"
#include "exchange/VLDXMLElement.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicGradient.h"

#include "platform/Color.h"

#include <cmath>
#include <utility>
#include <vector>

using platform::Ref;

namespace {

// Alphas this close to opaque are written as opaque: the eye cannot tell them apart.
constexpr double kOpacityTolerance = 0.08;
// The opacity is written with few digits: more would only lengthen the file.
constexpr std::int32_t kOpacityDigits = 5;

// When hexColorString gives no text the result is black, so the caller's "fill:" or "stroke:" is
// never left without a value.
std::string colorText(const platform::Color* color) {
    if (const std::optional<std::string> hex = hexColorString(color))
        return *hex;
    return "#000000";
}

// The text brings its own leading semicolon, so callers append it directly and an empty result
// leaves no stray separator. With name "fill-opacity", an alpha of 0.95 lies 0.05 from opaque and
// writes nothing, while 0.5 writes the property.
std::string opacityText(const platform::Color& color, std::string_view name) {
    const double alpha = color.alphaComponent();
    if (std::fabs(alpha - 1) < kOpacityTolerance)
        return {};
    return ";" + std::string(name) + ":" + decimalStringWithPrecision(kOpacityDigits, alpha);
}

// The remainder folds larger codes back into the three caps: 1 is round, 2 is square, 0 and 3 are
// butt. The code is unsigned, so the remainder cannot be negative.
std::string_view capName(unsigned code) {
    switch (code % 3) {
    case 1:
        return "round";
    case 2:
        return "square";
    default:
        return "butt";
    }
}

// A bitmap shadow's blur radius as the standard deviation of the SVG blur that looks like it.
constexpr double kShadowBlurToDeviation = 0.22;
// How far beyond the blur's standard deviation its region reaches: further, the blur is invisible.
constexpr double kShadowRegionDeviations = 6;
// The margin of a filter region on the side away from the shadow, as a share of the graphic.
constexpr double kShadowRegionMargin = 0.1;

// Where a filter region starts and how long it is, as shares of a graphic side of length side, for a
// shadow that reaches extent beyond it (below zero: towards the start).
std::pair<double, double> shadowRegionSpan(double extent, double side) {
    // The side must be above zero, since both results divide by it. With side 100, an extent of 20
    // starts at -0.1 and is 0.2 + 1 + 0.1 = 1.3 long, so it ends at 1.2. An extent of -20 starts
    // at -0.2 with the same length and ends at 1.1, which keeps the margin on the side away from
    // the shadow.
    const double start = extent > 0 ? -kShadowRegionMargin : extent / side;
    return {start, std::fabs(extent) / side + 1 + kShadowRegionMargin};
}

// Names and values are matched by position, so both lists must have the same length and order.
Ref<VLDXMLElement> filterPart(const char* name, std::vector<std::string> names,
                              std::vector<std::string> values, bool newlines) {
    auto part = platform::make<VLDXMLElement>(name);
    part->setAttributeNames(std::move(names));
    part->setAttributeValues(std::move(values));
    part->setUseNewlines(newlines);
    return part;
}

// Folds codes as capName does, but with its own table: 5 leaves remainder 2 and gives bevel, where
// a cap would be square.
std::string_view joinName(unsigned code) {
    switch (code % 3) {
    case 1:
        return "round";
    case 2:
        return "bevel";
    default:
        return "miter";
    }
}

} // namespace

bool svgProfileAllowsGradientElements(std::int32_t profile) {
    return profile == kSVGProfile10 || profile == kSVGProfile11 || profile == kSVGProfileBasic11;
}

// Narrower than svgProfileAllowsGradientElements: the Basic 1.1 profile passes that test but not
// this one, so a graphic exported with it can keep its gradient while its bitmap shadow is left
// out.
bool svgProfileAllowsFilters(std::int32_t profile) {
    return profile == kSVGProfile10 || profile == kSVGProfile11;
}

std::string svgNumber(double value) {
    return decimalStringWithPrecision(numberStringPrecision(), value);
}

std::string svgMatrixTransformString(const platform::AffineTransformStruct* transform, std::int32_t digits) {
    const platform::AffineTransformStruct m =
        transform ? *transform : platform::AffineTransformStruct{0, 0, 0, 0, 0, 0};
    std::string text = "matrix(";
    // SVG reads the six numbers by position as a, b, c, d, e, f. Exchanging m12 and m21 would turn
    // a rotation the other way.
    for (const double value : {m.m11, m.m12, m.m21, m.m22, m.tX, m.tY}) {
        // Only the first number follows the opening bracket, so commas fall between numbers and
        // nowhere else.
        if (text.back() != '(')
            text += ',';
        text += decimalStringWithPrecision(digits, value);
    }
    return text + ")";
}

std::string svgFillStyleForColor(const platform::Color& color) {
    return "stroke:none;fill:" + colorText(&color) + opacityText(color, "fill-opacity");
}

std::string svgFillStyleNoStrokeForColor(const platform::Color& color) {
    return "fill:" + colorText(&color) + ";stroke:none" + opacityText(color, "fill-opacity");
}

std::string svgStrokeStyleForColor(const platform::Color& color) {
    return "stroke:" + colorText(&color) + opacityText(color, "stroke-opacity");
}

std::string svgStrokeStyleWithWidth(double width) {
    return "fill:none;stroke-width:" + svgNumber(width) + ";stroke-linecap:round;stroke-linejoin:bevel";
}

std::string addSVGClipPathDefinition(VLDXMLElement& defs, const platform::BezierPath& path,
                                     std::string_view name, unsigned windingRule) {
    const std::string id = std::string(name) + "_clip";
    auto clip = platform::make<VLDXMLElement>("clipPath");
    clip->setAttributeNames({"id"});
    clip->setAttributeValues({id});
    // Graphics reach the clip path through this id, so it has to be written even when the export
    // leaves out ids that nothing refers to.
    clip->setRequiredID(true);
    clip->setUseNewlines(true);
    auto shape = platform::make<VLDXMLElement>("path");
    shape->setAttributeNames({"d", "clip-rule"});
    shape->setAttributeValues(
        {svgPathWithPrecision(path, numberStringPrecision()), windingRule == 0 ? "nonzero" : "evenodd"});
    clip->children().push_back(shape);
    defs.children().push_back(clip);
    return id;
}

std::string svgStyleStringForGraphicStyle(const VLDGraphicStyle& style, const SVGWriteContext& context,
                                          std::string_view graphicTag, const VLDGraphic* graphic) {
    // This stays the answer when no branch below supplies a paint. SVG fills a shape black if the
    // property is missing, so "none" has to be spelled out.
    std::string fill = "fill:none";
    // A null graphic switches off gradient, pattern and filter together, leaving just the colours
    // and line of style. The writer relies on this for shadow copies.
    const platform::Ref<const VLDGradientFill> gradient = graphic ? graphic->gradientFill() : nullptr;
    std::optional<std::string> gradientReference;
    if (graphic && graphic->gradientFillIsOn() && gradient && context.defs &&
        svgProfileAllowsGradientElements(context.profile) &&
        gradientHasSVGRepresentationForGraphic(*gradient, graphic))
        gradientReference =
            svgGradientStyleLoadDefs(*gradient, *context.defs, graphicTag, graphic->svgStyleTransform());
    // A pattern is looked up only when no gradient reference came back, so at most one of the two
    // is used. If a pattern is on but yields no definition, a profile with gradient elements gets
    // "fill:none"; in other profiles the pattern is passed over and the plain fill colour is used.
    const platform::Ref<const VLDPattern> pattern =
        graphic && !gradientReference && graphic->patternIsOn() ? graphic->graphicPattern() : nullptr;
    std::optional<std::string> patternId;
    if (pattern && context.defs && svgProfileAllowsGradientElements(context.profile))
        patternId = svgPatternStyleLoadDefs(*pattern, *context.defs, graphicTag);
    if (gradientReference)
        fill = "fill:url(" + *gradientReference + ")";
    else if (patternId)
        fill = "fill:url(#" + *patternId + ")";
    else if (pattern && svgProfileAllowsGradientElements(context.profile))
        fill = "fill:none";
    else if (style.drawsFill() && style.fillColor())
        fill = "fill:" + colorText(style.fillColor().get()) + opacityText(*style.fillColor(), "fill-opacity");
    fill += ";fill-rule:";
    fill += style.vldWindingRule() == 0 ? "nonzero" : "evenodd";
    std::string line = ";stroke:none";
    if (style.drawsLine()) {
        // A null line colour comes out as black through colorText, and the test below then leaves
        // out the opacity, as there is no colour to read it from.
        line = ";stroke:" + colorText(style.lineColor().get());
        if (style.lineColor())
            line += opacityText(*style.lineColor(), "stroke-opacity");
        line += ";stroke-width:" + svgNumber(style.lineWidth());
        line += ";stroke-linecap:" + std::string(capName(style.lineCapStyle()));
        line += ";stroke-linejoin:" + std::string(joinName(style.lineJoinStyle()));
    }
    if (graphic)
        if (const std::optional<std::string> filter =
                svgBitmapShadowFilterStyle(*graphic, context, graphicTag, graphic->hiddenBounds()))
            line += ";" + *filter;
    return fill + line;
}

std::optional<std::string> svgShadowColorMatrixText(const platform::Color& color) {
    // A row's five factors apply to red, green, blue, alpha and a constant, so "0 0 0 c 0" yields
    // c times the blurred alpha. The last row does the same for alpha: a blurred alpha of 0.5
    // under a colour alpha of 0.5 becomes 0.25.
    double rgba[4];
    if (!color.getRGBA(rgba))
        return std::nullopt;
    std::string text;
    // Each row takes only the blurred alpha and scales it by one component.
    for (int row = 0; row < 4; ++row) {
        if (row > 0)
            text += "      ";
        text += "0 0 0 " + decimalStringWithPrecision(kOpacityDigits, rgba[row]) + " 0";
    }
    return text;
}

std::optional<std::string> addSVGDropShadowFilter(VLDXMLElement& defs, std::string_view graphicTag,
                                                  const platform::Color& color, platform::Point shift,
                                                  double blur, const platform::Rect& bounds) {
    const std::string id = "filter_" + std::string(graphicTag);
    std::vector<std::string> names{"id"}, values{id};
    // A graphic without area has no box to measure the region by: the standard region is used.
    if (bounds.size.width > 0 && bounds.size.height > 0) {
        // The reach is added in the direction of the shift, so it lengthens the extent and never
        // cancels it. A shift of 5 with blur 2 gives 5 + 12 = 17, and a shift of -5 gives -17.
        const double reach = kShadowRegionDeviations * blur;
        const auto [x, width] =
            shadowRegionSpan(shift.x >= 0 ? shift.x + reach : shift.x - reach, bounds.size.width);
        const auto [y, height] =
            shadowRegionSpan(shift.y >= 0 ? shift.y + reach : shift.y - reach, bounds.size.height);
        names.insert(names.end(), {"width", "height", "x", "y"});
        values.insert(values.end(), {svgNumber(width), svgNumber(height), svgNumber(x), svgNumber(y)});
    }
    Ref<VLDXMLElement> filter = filterPart("filter", std::move(names), std::move(values), true);
    // The order of the parts matters. The colour matrix names no input and therefore takes the
    // result of the element before it, which must be this blur.
    filter->children().push_back(filterPart("feGaussianBlur", {"id", "in", "stdDeviation", "result"},
                                            {id + "_blur", "SourceAlpha", svgNumber(blur), "blur"}, true));
    std::vector<std::string> matrixNames{"id", "result", "type"};
    std::vector<std::string> matrixValues{id + "_ColorMatrix", "bluralpha", "matrix"};
    // If the colour has no RGB form the "values" attribute is left out. SVG then applies the
    // identity matrix, and the shadow keeps the black of SourceAlpha.
    if (const std::optional<std::string> matrix = svgShadowColorMatrixText(color)) {
        matrixNames.push_back("values");
        matrixValues.push_back(*matrix);
    }
    filter->children().push_back(
        filterPart("feColorMatrix", std::move(matrixNames), std::move(matrixValues), true));
    filter->children().push_back(filterPart(
        "feOffset", {"id", "in", "dx", "dy", "result"},
        {id + "_Offset", "bluralpha", svgNumber(shift.x), svgNumber(shift.y), "offsetBlur"}, true));
    Ref<VLDXMLElement> merge = filterPart("feMerge", {"id"}, {id + "_Merge"}, true);
    // The shadow first, the graphic itself on top.
    merge->children().push_back(
        filterPart("feMergeNode", {"id", "in"}, {id + "_MergeNode_a", "offsetBlur"}, false));
    merge->children().push_back(
        filterPart("feMergeNode", {"id", "in"}, {id + "_MergeNode_b", "SourceGraphic"}, false));
    filter->children().push_back(merge);
    return defs.hRefCheckForDuplicateAddChild(filter);
}

std::optional<std::string> svgShadowStyleLoadDefs(const VLDShadow& shadow, VLDXMLElement& defs,
                                                  std::string_view graphicTag, const platform::Rect& bounds) {
    // The vector shadow in the writer falls back to the same default colour, so both kinds of
    // shadow agree when none is set.
    const Ref<const platform::Color>& color =
        shadow.shadowColor() ? shadow.shadowColor() : VLDShadow::defaultShadowColor();
    // A blur radius of 10 becomes a standard deviation of 2.2.
    return addSVGDropShadowFilter(defs, graphicTag, *color, shadow.shadowShift(),
                                  shadow.shadowBlurRadius() * kShadowBlurToDeviation, bounds);
}

std::optional<std::string> svgBitmapShadowFilterStyle(const VLDGraphic& graphic,
                                                      const SVGWriteContext& context,
                                                      std::string_view graphicTag,
                                                      const platform::Rect& bounds) {
    // These tests come before any definition is made, so a graphic that cannot show the filter
    // leaves nothing behind in defs.
    if (!graphic.shadowIsOn() || !context.defs || !svgProfileAllowsFilters(context.profile))
        return std::nullopt;
    const Ref<const VLDShadow> shadow = graphic.graphicShadow();
    if (!shadow || shadow->shadowMethod() != kShadowMethodBitmap)
        return std::nullopt;
    const std::optional<std::string> reference =
        svgShadowStyleLoadDefs(*shadow, *context.defs, graphicTag, bounds);
    if (!reference)
        return std::nullopt;
    return "filter:url(" + *reference + ")";
}
