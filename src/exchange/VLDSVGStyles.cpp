#include "exchange/VLDSVGStyles.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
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

namespace {

// Alphas this close to opaque are written as opaque: the eye cannot tell them apart.
constexpr double kOpacityTolerance = 0.08;
// The opacity is written with few digits: more would only lengthen the file.
constexpr std::int32_t kOpacityDigits = 5;

std::string colorText(const platform::Color* color) {
    if (const std::optional<std::string> hex = hexColorString(color))
        return *hex;
    return "#000000";
}

std::string opacityText(const platform::Color& color, std::string_view name) {
    const double alpha = color.alphaComponent();
    if (std::fabs(alpha - 1) < kOpacityTolerance)
        return {};
    return ";" + std::string(name) + ":" + decimalStringWithPrecision(kOpacityDigits, alpha);
}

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

std::string svgNumber(double value) {
    return decimalStringWithPrecision(numberStringPrecision(), value);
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
    std::string fill = "fill:none";
    const platform::Ref<const VLDGradientFill> gradient = graphic ? graphic->gradientFill() : nullptr;
    std::optional<std::string> gradientReference;
    if (graphic && graphic->gradientFillIsOn() && gradient && context.defs &&
        svgProfileAllowsGradientElements(context.profile) &&
        gradientHasSVGRepresentationForGraphic(*gradient, graphic))
        gradientReference =
            svgGradientStyleLoadDefs(*gradient, *context.defs, graphicTag, graphic->svgStyleTransform());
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
    if (!style.drawsLine())
        return fill + ";stroke:none";
    std::string line = ";stroke:" + colorText(style.lineColor().get());
    if (style.lineColor())
        line += opacityText(*style.lineColor(), "stroke-opacity");
    line += ";stroke-width:" + svgNumber(style.lineWidth());
    line += ";stroke-linecap:" + std::string(capName(style.lineCapStyle()));
    line += ";stroke-linejoin:" + std::string(joinName(style.lineJoinStyle()));
    return fill + line;
}
