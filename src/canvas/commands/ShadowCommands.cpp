/*
 * Turns the shadows of selected graphics to a common angle, and splits shadow effects off into
 * graphics of their own. An angle change swaps in an altered copy of the shadow and registers its
 * own undo, while separating gathers its insertions and completes them after the loop. The two
 * queries test the selection without changing it.
 */
#include "canvas/commands/ShadowCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ConversionPlacement.h"

#include "attributes/VLDShadow.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>

using platform::Ref;

void ShadowCommands::setGraphicShadowAngle(VLDGraphic& graphic, double degrees) {
    const Ref<const VLDShadow> present = graphic.graphicShadow();
    if (!present)
        return;
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&graphic);
    const double previous = present->shadowAngleDegrees();
    // Registered with the angle read before the change: going from 30 to 90 stores 30, and undoing
    // runs this setter again, which stores 90 for redo. The held reference keeps the graphic alive
    // until then.
    view.registerViewUndo([held, previous](VLDDocumentView& view) {
        ShadowCommands(view).setGraphicShadowAngle(*held, previous);
    });
    // The old shadow's area has to be marked while the graphic still carries that shadow.
    view.invalidateGraphic(graphic);
    Ref<VLDMutableShadow> turned = VLDMutableShadow::withShadow(*present);
    turned->setShadowAngleDegrees(degrees);
    graphic.setGraphicShadow(VLDShadow::withShadow(*turned));
    // The shadow may now fall elsewhere.
    view.invalidateGraphic(graphic);
}

bool ShadowCommands::canAlignShadowAngles(const VLDDocumentView& view) {
    const Graphics& ordered = view.orderedSelectedGraphics();
    // Three selected graphics with two shadows switched on pass; with only one switched on they do
    // not.
    return ordered.size() >= 2 &&
           std::count_if(ordered.begin(), ordered.end(),
                         [](const Ref<VLDGraphic>& graphic) { return graphic->shadowIsOn(); }) >= 2;
}

void ShadowCommands::alignShadowAngles() {
    const Graphics graphics = view.selectedGraphics();
    if (graphics.size() < 2)
        return;
    const Ref<const VLDShadow> first = graphics.front()->graphicShadow();
    if (!first)
        return;
    const double degrees = first->shadowAngleDegrees();
    // With angles 45, 90 and 10 the last two become 45; a graphic that has no shadow is passed
    // over by the setter.
    for (std::size_t i = 1; i < graphics.size(); ++i)
        setGraphicShadowAngle(*graphics[i], degrees);
    view.setUndoActionName("Align Shadow Angles");
    flushDeferredPanelSync();
}

bool ShadowCommands::allSelectedCanSeparateEffects(const VLDDocumentView& view) {
    const Graphics& graphics = view.selectedGraphics();
    // The empty check is needed because all_of answers true for an empty selection.
    return !graphics.empty() &&
           std::all_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
               const Ref<const VLDShadow> shadow = graphic->graphicShadow();
               return graphic->shadowIsOn() && shadow && shadow->shadowCanSeparateEffects();
           });
}

void ShadowCommands::separateEffects() {
    // A copy, so the loop still has its graphics after the selection is cleared.
    const Graphics working = view.orderedSelectedGraphics();
    view.clearSelection();
    // The effects go in directly below their graphics in each layer's one pass, each graphic giving way to
    // its effects and itself: put in one by one, each would move every graphic above it.
    ConversionPlacement placement(view);
    for (const Ref<VLDGraphic>& graphic : working) {
        const Graphics effects = graphic->separateShadow();
        auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
        if (layer == nullptr || effects.empty())
            continue;
        const std::size_t index = graphic->graphicLayerIndex();
        const Graphics& onLayer = layer->layerGraphics();
        // A graphic not found at the index it reports does not stand directly in this layer's
        // list, so inserting there would misplace its effects.
        if (index >= onLayer.size() || onLayer[index] != graphic)
            continue;
        // New graphics never come between a shape and the text laid out inside it: below such a text they
        // go in above it.
        Graphics withGraphic = effects;
        withGraphic.push_back(graphic);
        // For a text area inside another graphic, gather is not called at all; its effects go in
        // at once, as they do when gather declines.
        if ((graphic->isTextArea() && graphic->containingGraphic()) ||
            !placement.gather(graphic, withGraphic))
            view.insertGraphics(effects, index, layer);
    }
    placement.finish();
    view.setUndoActionName("Separate Effects");
    flushDeferredPanelSync();
}
