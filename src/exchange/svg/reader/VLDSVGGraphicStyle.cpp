/*
 * Keeps, beside a style's drawing values, a mask of the properties still open to inheritance and
 * the level at which each of the others was set. The level goes in first, and clearInheritance
 * then stamps it on the properties it closes. When a graphic is placed again, inheritOutside
 * reopens what came from further out, and applySVGGraphicStyle fills the open properties from the
 * placing style. That last step changes values only: the mask, the levels and the paint references
 * stay as they were.
 */
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"

#include "platform/Color.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Color;
using platform::Ref;

// These setters leave the inheritance mask alone, so the defaults still give way to another
// style's values.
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

// The copy starts without defaults, so a member added to the class must be added here too, or
// copies lose it.
Ref<VLDSVGGraphicStyle> VLDSVGGraphicStyle::copy() const {
    // Every element's style level is a copy, and its result another.
    Ref<VLDSVGGraphicStyle> made = Ref<VLDSVGGraphicStyle>::adopt(new VLDSVGGraphicStyle(Unset{}));
    made->fields = fields;
    made->currentColor = currentColor;
    made->inheritance = inheritance;
    made->setDepths = setDepths;
    made->settingDepth = settingDepth;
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

// With settingDepth 3, bits 0x12 close fill colour and line width and put 3 in setDepths[1] and
// setDepths[4].
void VLDSVGGraphicStyle::clearInheritance(std::uint32_t bits) {
    inheritance &= ~bits;
    for (std::size_t i = 0; i < kPropertyCount; ++i)
        if (bits & (1u << i))
            setDepths[i] = settingDepth;
}

void VLDSVGGraphicStyle::setSVGSettingDepth(std::size_t depth) {
    // Held at 65535, since a plain cast would wrap 65536 to 0 and make the deepest level look like
    // the outermost.
    settingDepth =
        static_cast<std::uint16_t>(std::min<std::size_t>(depth, std::numeric_limits<std::uint16_t>::max()));
}

std::uint32_t VLDSVGGraphicStyle::inheritOutside(std::size_t depth) {
    // The comparison is strict: for depth 3, a property set at level 2 reopens, while one set at 3
    // or 4 stays closed.
    for (std::size_t i = 0; i < kPropertyCount; ++i)
        if (!(inheritance & (1u << i)) && setDepths[i] < depth)
            inheritance |= 1u << i;
    return inheritance;
}

void VLDSVGGraphicStyle::takeInheritance(const VLDSVGGraphicStyle& placing, std::uint32_t taken,
                                         std::size_t depth) {
    setSVGSettingDepth(depth);
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        const std::uint32_t bit = 1u << i;
        if (!(taken & bit)) {
            // The mask bit is left as it is; a level stored for a still open property has no
            // effect, as inheritOutside skips open bits.
            setDepths[i] = settingDepth;
            continue;
        }
        inheritance = (inheritance & ~bit) | (placing.inheritance & bit);
        setDepths[i] = placing.setDepths[i];
    }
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
    // Both alphas are read before any colour is replaced, because a new colour brings its own
    // alpha. A receiver that set opacity 0.5 and takes an opaque red ends with red at 0.5.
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
