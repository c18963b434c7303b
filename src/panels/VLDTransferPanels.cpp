/*
 * Puts attribute values taken from another graphic, or pasted ones, into the graphics selected in
 * a given drawing. Patterns, styles, dashes, arrows and shadows run through onSelection, which
 * makes the drawing current while the base panel's graphicsForProcessing supplies the graphics,
 * and swapImmutableObject exchanges each value. Gradient fills, crossovers and brushes are applied
 * by their own panels to a copy of the selection, followed by didChange. Annotations, dimensions
 * and annotation text need their panel to inspect the drawing's document first, which
 * withPanelInspecting arranges and afterwards undoes.
 */
#include "panels/VLDTransferPanels.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "document/VLDDocument.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"
#include "panels/VLDAnnotatePanel.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDCrossOverPanel.h"
#include "panels/VLDDimensionPanel.h"
#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDStylePanel.h"
#include "shapes/VLDBezier.h"

using platform::Ref;

namespace {

// Each pair couples the getter and setter of one attribute, so that a single swapImmutableObject
// call can serve all of these types. Gradient fills have no pair because their own panel applies
// them.
constexpr VLDGraphicPanel::Accessors<VLDPattern> kHandOverPattern{&VLDGraphic::graphicPattern,
                                                                  &VLDGraphic::setGraphicPattern};
constexpr VLDGraphicPanel::Accessors<VLDGraphicStyle> kHandOverStyle{&VLDGraphic::graphicStyle,
                                                                     &VLDGraphic::setGraphicStyle};
constexpr VLDGraphicPanel::Accessors<VLDDashPattern> kHandOverDash{&VLDGraphic::dashPattern,
                                                                   &VLDGraphic::setDashPattern};
constexpr VLDGraphicPanel::Accessors<VLDArrow> kHandOverArrow{&VLDGraphic::arrow, &VLDGraphic::setArrow};
constexpr VLDGraphicPanel::Accessors<VLDShadow> kHandOverShadow{&VLDGraphic::graphicShadow,
                                                                &VLDGraphic::setGraphicShadow};

// The graphic's style with one field changed as the parameter says.
Ref<const VLDGraphicStyle> styleWithParameter(const VLDGraphicStyle& style,
                                              const TransferStyleParameter& parameter) {
    using Field = TransferStyleParameter::Field;
    // The style passed in is const, so the change goes into a mutable copy and the graphic keeps
    // its old style until the caller swaps in the result.
    const Ref<VLDMutableGraphicStyle> changed = VLDMutableGraphicStyle::withGraphicStyle(style);
    switch (parameter.field) {
    case Field::drawsFill:
        changed->setDrawsFillWithNumber(parameter.number);
        break;
    case Field::fillColor:
        // Without a colour the field stays as it was, and the caller still swaps in an otherwise
        // equal copy.
        if (parameter.color)
            changed->setFillColor(parameter.color);
        break;
    case Field::drawsLine:
        changed->setDrawsLineWithNumber(parameter.number);
        break;
    case Field::lineColor:
        if (parameter.color)
            changed->setLineColor(parameter.color);
        break;
    case Field::lineWidth:
        changed->setLineWidthWithNumber(parameter.number);
        break;
    }
    return VLDGraphicStyle::withGraphicStyle(*changed);
}

// Runs apply with the panel inspecting the drawing's document, so that its undo steps land there, then
// lets the panel inspect what it did before.
void withPanelInspecting(VLDAnnotatePanel& panel, TransferDrawing& drawing,
                         const std::function<void()>& apply) {
    // Remembered before the switch, because the panel is shared and must return to this document
    // once apply is done.
    VLDDocument* kept = panel.inspectingDocument();
    // A drawing whose document is not a VLDDocument leaves the panel on the one it already
    // inspects, and apply still runs.
    if (auto* document = dynamic_cast<VLDDocument*>(drawing.graphicDocument()))
        panel.setInspectingDocument(document);
    apply();
    panel.setInspectingDocument(kept);
}

// A pasted annotation laid out in full at once.
constexpr std::int32_t kPastedAnnotationLevel = 100;

// The panel puts a copy of value into each selected path that accepts it.
void annotateSelection(VLDAnnotatePanel& panel, TransferDrawing& drawing, const Ref<VLDAnnotation>& value,
                       bool (VLDGraphic::*accepts)() const) {
    // Leaving here on null means the panel's document is not even switched.
    if (!value)
        return;
    withPanelInspecting(panel, drawing, [&] {
        for (const Ref<VLDGraphic>& graphic : drawing.selectedGraphics()) {
            // Only beziers can carry the value. Other selected graphics are skipped, as are
            // beziers that the accepts test turns down; that test is the one thing that differs
            // between annotations and dimensions here.
            auto* path = dynamic_cast<VLDBezier*>(graphic.get());
            if (!path || !((*graphic).*accepts)())
                continue;
            panel.applyAnnotateToBezier(value, kPastedAnnotationLevel, Ref<VLDBezier>::retaining(path));
            // The drawing path is marked invalid before didChange, so that whoever reacts to the
            // change does not find the old path still marked valid.
            path->setBezPathForDrawingValid(false);
            graphic->didChange();
        }
    });
}

} // namespace

void VLDTransferPanels::applyAnnotation(TransferDrawing& drawing, const Ref<VLDAnnotation>& value) {
    annotateSelection(VLDAnnotatePanel::sharedPanelController(), drawing, value,
                      &VLDGraphic::acceptsAnnotation);
}

// A dimension travels as a VLDAnnotation through the same loop, but with the dimension panel and
// the dimension test.
void VLDTransferPanels::applyDimension(TransferDrawing& drawing, const Ref<VLDDimension>& value) {
    annotateSelection(VLDDimensionPanel::sharedPanelController(), drawing, value,
                      &VLDGraphic::acceptsDimension);
}

// The panel itself decides what the new report name applies to; this method only points it at the
// right document for the length of the call.
void VLDTransferPanels::changeDimensionReport(TransferDrawing& drawing, std::string_view name) {
    VLDDimensionPanel& panel = VLDDimensionPanel::sharedPanelController();
    withPanelInspecting(panel, drawing, [&] { panel.changeDimensionReportWithString(name); });
}

void VLDTransferPanels::pasteAnnotationText(TransferDrawing& drawing,
                                            const platform::AttributedString& text) {
    VLDAnnotatePanel& panel = VLDAnnotatePanel::sharedPanelController();
    withPanelInspecting(panel, drawing, [&] { panel.replaceSelectedAnnotationText(text); });
}

// An empty result means the source had no crossover to give and the selection was left alone.
// Otherwise the result is the active flag of the source's crossover, not a count or a sign of how
// many graphics took it.
std::optional<bool> VLDTransferPanels::applyCrossOverFromGraphic(TransferDrawing& drawing,
                                                                 const VLDGraphic& source) {
    const auto* path = dynamic_cast<const VLDBezier*>(&source);
    if (!path || !source.acceptsCrossOver() || !path->crossOver())
        return std::nullopt;
    // This reference keeps the crossover alive even if the source is itself selected and has its
    // own one replaced during the call.
    const Ref<const VLDCrossOver> crossOver = path->crossOver();
    // One copy of the selection serves both steps, so the graphics notified are the same ones that
    // were handed to the panel.
    const Graphics selection = drawing.selectedGraphics();
    VLDCrossOverPanel::formController().applyCrossOverToGraphics(selection, crossOver);
    for (const Ref<VLDGraphic>& graphic : selection)
        graphic->didChange();
    return crossOver->activeCrossOver();
}

void VLDTransferPanels::applyBrushFromGraphic(TransferDrawing& drawing, const VLDGraphic& source) {
    const auto* path = dynamic_cast<const VLDBezier*>(&source);
    // The brush stays null when the source is no bezier, does not accept brushes, or holds
    // something that is not a VLDBrush. In each case the selection keeps its brushes.
    const auto* brush =
        path && source.acceptsBrush() ? dynamic_cast<const VLDBrush*>(path->brush().get()) : nullptr;
    if (!brush)
        return;
    const Graphics selection = drawing.selectedGraphics();
    VLDBrushesPanel::sharedPanelController().applyBrushToGraphics(selection,
                                                                  Ref<const VLDBrush>::retaining(brush));
    for (const Ref<VLDGraphic>& graphic : selection)
        graphic->didChange();
}

// Works on the one graphic passed in, whatever is selected, and does nothing unless it is a bezier
// that accepts crossovers.
void VLDTransferPanels::resetCrossOver(VLDGraphic& graphic) {
    if (auto* path = dynamic_cast<VLDBezier*>(&graphic); path && graphic.acceptsCrossOver())
        path->setCrossOver(VLDCrossOver::initDefaultDefault());
}

void VLDTransferPanels::resetBrush(VLDGraphic& graphic) {
    if (auto* path = dynamic_cast<VLDBezier*>(&graphic); path && graphic.acceptsBrush())
        path->setBrush(VLDBrush::sharedDefaultDefault());
}

// Override through which the base panel learns the selection. Outside onSelection there is no
// current drawing, so the answer is an empty list.
VLDGraphicPanel::Graphics VLDTransferPanels::selectedGraphicsOfDrawing() const {
    return current ? current->selectedGraphics() : Graphics();
}

void VLDTransferPanels::onSelection(TransferDrawing& drawing,
                                    const std::function<void(const Ref<VLDGraphic>&)>& apply) {
    // The earlier drawing is put back at the end rather than null, so a call nested inside another
    // leaves the outer one on its own drawing.
    TransferDrawing* kept = current;
    current = &drawing;
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing()) {
        apply(graphic);
        // Sent for each graphic processed, including one that apply chose to leave alone.
        graphic->didChange();
    }
    current = kept;
}

// The same const value is offered to each graphic; the accepts test runs per graphic, so a mixed
// selection is changed only where the attribute fits.
template <typename Value>
void VLDTransferPanels::applyValue(TransferDrawing& drawing, const Ref<const Value>& value,
                                   bool (VLDGraphic::*accepts)() const, Accessors<Value> accessors) {
    onSelection(drawing, [&](const Ref<VLDGraphic>& graphic) {
        if (((*graphic).*accepts)())
            swapImmutableObject(value, graphic, accessors);
    });
}

void VLDTransferPanels::applyGradientFill(TransferDrawing& drawing, const Ref<const VLDGradientFill>& value) {
    const Graphics selection = drawing.selectedGraphics();
    VLDGradientFillPanel::formController().applyGradientFillToSelection(selection, value);
    // The panel is called even with a null value, but change notices go out only for a real fill
    // and only to graphics that accept one.
    if (value)
        for (const Ref<VLDGraphic>& graphic : selection)
            if (graphic->acceptsGradientFill())
                graphic->didChange();
}

void VLDTransferPanels::applyPattern(TransferDrawing& drawing, const Ref<const VLDPattern>& value) {
    applyValue(drawing, value, &VLDGraphic::acceptsPattern, kHandOverPattern);
}

void VLDTransferPanels::applyGraphicStyle(TransferDrawing& drawing, const Ref<const VLDGraphicStyle>& value) {
    applyValue(drawing, value, &VLDGraphic::acceptsStyle, kHandOverStyle);
}

// Each graphic's new style is built from its own old one. With line widths 1 and 3 selected, a
// fillColor parameter recolours both and leaves the widths at 1 and 3, whereas applyGraphicStyle
// gives both the same style.
void VLDTransferPanels::applyGraphicStyleParameter(TransferDrawing& drawing,
                                                   const TransferStyleParameter& parameter) {
    onSelection(drawing, [&](const Ref<VLDGraphic>& graphic) {
        // Graphics that refuse styles or have none yet are skipped, since there is nothing to
        // derive a changed copy from.
        if (const Ref<const VLDGraphicStyle> style =
                graphic->acceptsStyle() ? graphic->graphicStyle() : nullptr)
            swapImmutableObject(styleWithParameter(*style, parameter), graphic, kHandOverStyle);
    });
}

void VLDTransferPanels::applyDashPattern(TransferDrawing& drawing, const Ref<const VLDDashPattern>& value) {
    applyValue(drawing, value, &VLDGraphic::acceptsDashes, kHandOverDash);
}

void VLDTransferPanels::applyArrow(TransferDrawing& drawing, const Ref<const VLDArrow>& value) {
    applyValue(drawing, value, &VLDGraphic::acceptsArrow, kHandOverArrow);
}

void VLDTransferPanels::applyShadow(TransferDrawing& drawing, const Ref<const VLDShadow>& value) {
    applyValue(drawing, value, &VLDGraphic::acceptsShadow, kHandOverShadow);
}

platform::Ref<const VLDGraphicStyle> VLDTransferPanels::defaultGraphicStyle() const {
    return VLDStylePanel::sharedPanelController().defaultPanelTarget();
}

platform::Ref<const VLDGradientFill> VLDTransferPanels::defaultGradientFill() const {
    return VLDGradientFillPanel::formController().defaultPanelTarget();
}

platform::Ref<const VLDArrow> VLDTransferPanels::defaultArrow() const {
    return VLDArrowPanel::sharedPanelController().defaultPanelTarget();
}

// Null is ignored, so the arrow panel keeps the default it has.
void VLDTransferPanels::setDefaultArrow(const platform::Ref<const VLDArrow>& value) {
    if (value)
        VLDArrowPanel::sharedPanelController().loadDefaultPanelTarget(value);
}

bool VLDTransferPanels::styleLengthsInMillimetres() const {
    const platform::Ref<VLDFineScale>& scale = VLDStylePanel::sharedPanelController().fineScale();
    // The scale and its units may each be missing, and then the answer is false.
    return scale && scale->unitsFineScale() && scale->unitsFineScale()->units() == VLDUnits::kMillimeters;
}
