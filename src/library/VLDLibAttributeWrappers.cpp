/*
 * Wraps a single attribute, such as a colour, a brush or a hatch, in a dictionary whose graphics
 * list has one graphic. Each function takes a holder graphic, puts the attribute on it and passes
 * it to holderDictionary with a name and a transfer naming the attribute that counts. Attributes
 * of areas go on a rectangle, those of lines on a line, and a dimension on an auto line. Where the
 * holder's own style would hide the attribute, the style is adjusted first.
 */
#include "library/VLDLibElement.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDAutoConnector.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDColorList.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "foundation/VLDLocalization.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRadiusRectangle.h"

#include "platform/Color.h"

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kHolderGraphicsListKey = "GraphicsList";

// The holder named and given its transfer, as a one-graphic dictionary.
PlistValue holderDictionary(VLDGraphic& holder, std::string name, Ref<VLDTransfer> transfer) {
    // The dictionary records the holder as it stands at this call, so the attribute must already
    // be on it, and the name and transfer are set before it is written out.
    holder.setNameGraphic(std::move(name));
    holder.setVLDTransfer(std::move(transfer));
    return PlistValue::dictionary(
        {{std::string(kHolderGraphicsListKey), PlistValue::array({holder.propertyListRepresentation()})}});
}

// The style the brush's artwork is painted with: that of its first path that has one.
Ref<const VLDGraphicStyle> firstBrushPathStyle(const VLDBrush& brush) {
    // A brush without a path list has no style to offer, and neither has one whose paths are all
    // null or unstyled. Callers must check for null.
    if (!brush.brushPaths())
        return nullptr;
    for (const Ref<const VLDBrushPath>& path : brush.brushPaths()->brushPaths())
        if (path && path->gStyleBrushPath())
            return path->gStyleBrushPath();
    return nullptr;
}

} // namespace

// The element takes the colour's own name when one is found, and otherwise the localised word for
// a colour.
PlistValue VLDLibGraphicElement::colorGraphicsListDictWithColor(const platform::Color& color) {
    const Ref<VLDRadiusRectangle> holder = VLDRadiusRectangle::propertyHolderRadiusRectangle();
    // The holder's style is not edited in place: the changes go into a mutable style made from it,
    // which is then turned back into a fixed one and set.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*holder->graphicStyle());
    // Takes a counted reference to the caller's own object, which must therefore be reference
    // counted and not a plain local. The other uses of retaining below ask the same.
    style->setFillColor(Ref<const platform::Color>::retaining(&color));
    // Without a fill the colour would be set but not seen on the holder.
    style->setDrawsFill(true);
    holder->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return holderDictionary(*holder,
                            VLDColorList::colorNameWithColor(color).value_or(localizedAppString("Color")),
                            VLDTransfer::fillColorTransfer());
}

PlistValue VLDLibGraphicElement::brushGraphicsListDictWithGraphicBrush(const VLDBrush& brush) {
    const Ref<VLDLine> holder = VLDLine::propertyHolderLine();
    holder->setBrush(Ref<const PathBrush>::retaining(&brush));
    // A brush painted with its host's style shows on the holder only when that style fills as the
    // brush's own artwork does.
    const Ref<const VLDGraphicStyle> brushStyle = firstBrushPathStyle(brush);
    // If the brush's first styled path fills and the holder does not, or the other way round, the
    // holder takes over the brush's style. When they agree, it keeps its own. The null test must
    // precede the comparison, which reads the style.
    if (brush.brushStyle() == kBrushStyleFromPath && brushStyle &&
        brushStyle->drawsFill() != holder->graphicStyle()->drawsFill()) {
        const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*brushStyle);
        // Only the two colours are replaced, both with the same grey, so the brush shows alike
        // whether it is filled or stroked; the rest of its style stays.
        style->setFillColor(platform::Color::darkGray());
        style->setLineColor(platform::Color::darkGray());
        holder->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    }
    const std::optional<std::string> name = brush.nameBrush();
    // An empty name counts as no name, so the element is never left with a blank label. Hatches
    // and patterns follow the same rule.
    return holderDictionary(*holder, name && !name->empty() ? *name : localizedAppString("Brush"),
                            VLDTransfer::brushTransfer());
}

PlistValue VLDLibGraphicElement::annotationGraphicsListDictWithAnnotation(const VLDAnnotation& annotation) {
    const Ref<VLDLine> holder = VLDLine::propertyHolderLine();
    // The holder gets a copy of its own, so the caller's annotation is not tied to it.
    holder->setAnnotation(annotation.copy());
    return holderDictionary(*holder, localizedAppString("Annotation"), VLDTransfer::annotationTransfer());
}

PlistValue VLDLibGraphicElement::dimensionGraphicsListDictWithDimension(const VLDDimension& dimension) {
    const Ref<VLDAutoLine> holder = VLDAutoLine::propertyHolderAutoLine();
    // A dimension goes in through the same setter as an annotation; the auto line and the transfer
    // are what set the two elements apart.
    holder->setAnnotation(dimension.copy());
    return holderDictionary(*holder, localizedAppString("Dimension"), VLDTransfer::dimensionTransfer());
}

PlistValue VLDLibGraphicElement::colorAndStyleGraphicsListDictWithGraphicStyle(const VLDGraphicStyle& style) {
    const Ref<VLDRadiusRectangle> holder = VLDRadiusRectangle::propertyHolderRadiusRectangle();
    holder->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(style));
    return holderDictionary(*holder, localizedAppString("Style"), VLDTransfer::colorAndStyleTransfer());
}

PlistValue VLDLibGraphicElement::lineStyleGraphicsListDictWithGraphicStyle(const VLDGraphicStyle& style) {
    const Ref<VLDLine> holder = VLDLine::propertyHolderLine();
    // The complete style goes on the line, just as it goes on the rectangle for colour and style.
    // The transfer marks this element as a line style.
    holder->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(style));
    return holderDictionary(*holder, localizedAppString("Line Style"), VLDTransfer::lineStyleTransfer());
}

PlistValue VLDLibGraphicElement::gradientGraphicsListDictWithGradientFill(const VLDGradientFill& gradient) {
    const Ref<VLDRadiusRectangle> holder = VLDRadiusRectangle::propertyHolderRadiusRectangle();
    holder->setGradientFill(Ref<const VLDGradientFill>::retaining(&gradient));
    return holderDictionary(*holder, localizedAppString("Gradient"), VLDTransfer::gradientTransfer());
}

PlistValue VLDLibGraphicElement::dashGraphicsListDictWithDashPattern(const VLDDashPattern& dashes) {
    const Ref<VLDLine> holder = VLDLine::propertyHolderLine();
    holder->setDashPattern(Ref<const VLDDashPattern>::retaining(&dashes));
    // The same name in every language.
    return holderDictionary(*holder, "Dash", VLDTransfer::dashesTransfer());
}

PlistValue VLDLibGraphicElement::shadowGraphicsListDictWithShadow(const VLDShadow& shadow) {
    const Ref<VLDRadiusRectangle> holder = VLDRadiusRectangle::propertyHolderRadiusRectangle();
    // A white, outlined plate shows the shadow.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*holder->graphicStyle());
    // Fill and outline are both switched on explicitly, so the plate does not depend on how the
    // holder's style starts out. The transfer names the shadow alone, not the plate.
    style->setDrawsFill(true);
    style->setDrawsLine(true);
    style->setFillColor(platform::Color::calibratedWhite(1));
    holder->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    holder->setGraphicShadow(Ref<const VLDShadow>::retaining(&shadow));
    return holderDictionary(*holder, localizedAppString("Shadow"), VLDTransfer::shadowTransfer());
}

PlistValue VLDLibGraphicElement::hatchGraphicsListDictWithHatch(const VLDHatch& hatch) {
    const Ref<VLDRadiusRectangle> holder = VLDRadiusRectangle::propertyHolderRadiusRectangle();
    holder->setGraphicHatch(Ref<const VLDHatch>::retaining(&hatch));
    const std::optional<std::string>& name = hatch.nameHatch();
    return holderDictionary(*holder, name && !name->empty() ? *name : localizedAppString("Hatch"),
                            VLDTransfer::hatchTransfer());
}

PlistValue VLDLibGraphicElement::patternGraphicsListDictWithPattern(const VLDPattern& pattern) {
    const Ref<VLDRadiusRectangle> holder = VLDRadiusRectangle::propertyHolderRadiusRectangle();
    // A pattern that does not fill would show nothing on the holder.
    if (pattern.patternFill()) {
        holder->setGraphicPattern(Ref<const VLDPattern>::retaining(&pattern));
    } else {
        // The fill is switched on in a mutable copy, so the caller's pattern stays as it was,
        // while the one stored in the element does fill.
        const Ref<VLDMutablePattern> filling = VLDMutablePattern::withPattern(pattern);
        filling->setPatternFill(true);
        holder->setGraphicPattern(VLDPattern::withPattern(*filling));
    }
    // Read from the pattern passed in, so the name is the same whether or not a filling copy was
    // made.
    const std::optional<std::string>& name = pattern.patternColorName();
    return holderDictionary(*holder, name && !name->empty() ? *name : localizedAppString("Pattern"),
                            VLDTransfer::patternTransfer());
}

PlistValue VLDLibGraphicElement::arrowGraphicsListDictWithGraphicArrow(const VLDArrow& arrow) {
    const Ref<VLDLine> holder = VLDLine::propertyHolderLine();
    holder->setArrow(Ref<const VLDArrow>::retaining(&arrow));
    return holderDictionary(*holder, localizedAppString("Arrow"), VLDTransfer::arrowsTransfer());
}

PlistValue VLDLibGraphicElement::crossOverGraphicsListDictWithCrossOver(const VLDCrossOver& crossOver) {
    const Ref<VLDLine> holder = VLDLine::propertyHolderLine();
    // Copied like an annotation, where the arrow above is shared by reference.
    holder->setCrossOver(crossOver.copy());
    return holderDictionary(*holder, localizedAppString("Cross Over"), VLDTransfer::crossOverTransfer());
}
