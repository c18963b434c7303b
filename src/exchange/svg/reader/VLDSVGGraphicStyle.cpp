#include "exchange/svg/reader/VLDSVGGraphicStyle.h"

#include "platform/Color.h"

#include <cmath>

using platform::Color;
using platform::Ref;

VLDSVGGraphicStyle::VLDSVGGraphicStyle(double pixelScale) {
    setDrawsLine(false);
    setDrawsFill(true);
    setLineColor(Color::calibratedRGB(0, 0, 0));
    setFillColor(Color::calibratedRGB(0, 0, 0));
    setVLDWindingRule(kWindingRuleNonZero);
    setLineCapStyle(kLineCapButt);
    setLineJoinStyle(kLineJoinMiter);
    setMiterLimit(4);
    setLineWidth(pixelScale);
}

Ref<VLDSVGGraphicStyle> VLDSVGGraphicStyle::copy() const {
    // Every element's style level is a copy, and its result another.
    Ref<VLDSVGGraphicStyle> made = Ref<VLDSVGGraphicStyle>::adopt(new VLDSVGGraphicStyle(Unset{}));
    made->fields = fields;
    made->currentColor = currentColor;
    made->inheritance = inheritance;
    made->styleURI = styleURI;
    made->strokeURI = strokeURI;
    made->clipURI = clipURI;
    made->fillFallback = fillFallback;
    made->strokeFallback = strokeFallback;
    made->zeroLineWidth = zeroLineWidth;
    made->fillIsCurrentColor = fillIsCurrentColor;
    made->strokeIsCurrentColor = strokeIsCurrentColor;
    return made;
}

void applySVGGraphicStyle(VLDMutableGraphicStyle& receiver, const VLDGraphicStyle& given) {
    // Alphas closer than this are the same.
    constexpr double kAlphaSlack = 0.0002;
    const auto* svg = dynamic_cast<const VLDSVGGraphicStyle*>(&receiver);
    const std::uint32_t mask = svg ? svg->svgStyleInheritance() : VLDSVGGraphicStyle::kInheritAll;
    const auto takes = [mask](std::uint32_t bit) { return (mask & bit) != 0; };
    if (takes(VLDSVGGraphicStyle::kInheritDrawsFill))
        receiver.setDrawsFill(given.drawsFill());
    if (takes(VLDSVGGraphicStyle::kInheritDrawsLine))
        receiver.setDrawsLine(given.drawsLine());
    if (takes(VLDSVGGraphicStyle::kInheritLineWidth))
        receiver.setLineWidth(given.lineWidth());
    if (takes(VLDSVGGraphicStyle::kInheritLineCap))
        receiver.setLineCapStyle(given.lineCapStyle());
    if (takes(VLDSVGGraphicStyle::kInheritLineJoin))
        receiver.setLineJoinStyle(given.lineJoinStyle());
    if (takes(VLDSVGGraphicStyle::kInheritMiterLimit))
        receiver.setMiterLimit(given.miterLimit());
    if (takes(VLDSVGGraphicStyle::kInheritWindingRule))
        receiver.setVLDWindingRule(given.vldWindingRule());
    const auto alphaOf = [](const Ref<const Color>& color) { return color ? color->alphaComponent() : 1.0; };
    const double fillAlpha =
        alphaOf(takes(VLDSVGGraphicStyle::kInheritFillOpacity) ? given.fillColor() : receiver.fillColor());
    const double lineAlpha =
        alphaOf(takes(VLDSVGGraphicStyle::kInheritStrokeOpacity) ? given.lineColor() : receiver.lineColor());
    if (takes(VLDSVGGraphicStyle::kInheritLineColor))
        receiver.setLineColor(given.lineColor());
    if (takes(VLDSVGGraphicStyle::kInheritFillColor))
        receiver.setFillColor(given.fillColor());
    if (receiver.fillColor() && std::fabs(receiver.fillColor()->alphaComponent() - fillAlpha) > kAlphaSlack)
        receiver.setFillColor(receiver.fillColor()->colorWithAlphaComponent(fillAlpha));
    if (receiver.lineColor() && std::fabs(receiver.lineColor()->alphaComponent() - lineAlpha) > kAlphaSlack)
        receiver.setLineColor(receiver.lineColor()->colorWithAlphaComponent(lineAlpha));
}
