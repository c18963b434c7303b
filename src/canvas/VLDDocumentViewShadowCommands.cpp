/*
 * Adds lists of graphics to a chosen layer and edits the shadows of selected graphics. Separated
 * effects go through the same insertion path as other new graphics, which makes the target layer
 * active for the length of the insertion and then restores the recorded layer states. Shadow
 * angles change through one setter that registers its own inverse, so aligning a selection is a
 * run of single undoable changes. Commands finish by naming the undo step and flushing the
 * deferred panel sync.
 */
#include "canvas/VLDDocumentView.h"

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

// A null layer, or the layer that is already active, means inserting without touching the layer
// states.
void VLDDocumentView::insertGraphics(const Graphics& graphics, std::size_t keyIndex, VLDLayer* layer) {
    if (document_ == nullptr)
        return;
    std::optional<platform::PlistArray> states;
    if (layer != nullptr && layer != document_->activeLayer()) {
        // Recorded before the switch. The undo entry also goes in first, so on undo, which runs in
        // reverse, it comes after the entries added later.
        states = VLDDocument::recordLayerStates(document_->layers());
        VLDDocument* document = document_;
        document_->undoManager()->registerUndo(
            document_, [document, record = *states] { document->setValuesForLayersWithRecordArray(record); });
        document_->setActiveLayer(layer);
    }
    // New graphics never come between a shape and the text laid out inside it.
    const Graphics& present = document_->graphicsForActiveLayer();
    // Read after the layer switch, so the index refers to the target layer. If the shape is at 3
    // and its text at 4, a key index of 4 becomes 5.
    if (keyIndex < present.size() && present[keyIndex]->isTextArea() &&
        present[keyIndex]->containingGraphic())
        ++keyIndex;
    // Inserting last to first at one index keeps the list's order, bottom first, from the key index up.
    for (std::size_t i = graphics.size(); i-- > 0;) {
        const Ref<VLDGraphic>& graphic = graphics[i];
        // The shape is taken to be the entry just before its text, so callers must keep the two
        // adjacent. For {A, shape, text} the pair goes in first, the extra decrement skips the
        // shape, and A follows.
        if (i > 0 && graphic->isTextArea() && !graphic->containingGraphicTagString().empty()) {
            document_->insertConnectedGraphicPair({graphics[i - 1], graphic}, keyIndex);
            --i;
            continue;
        }
        document_->insertGraphic(graphic, keyIndex);
    }
    // Posted once for the whole list, not per graphic, and not at all while the controller holds
    // off syncing.
    if (controller_ == nullptr || !controller_->anyHoldOffSync()) {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.postNotificationName(kGraphicDidChangeNotification, document_);
        center.postNotificationName(kGraphicViewSelectionDidChangeNotification, this);
    }
    if (states)
        document_->setValuesForLayersWithRecordArray(*states);
}

void VLDDocumentView::insertGraphics(const Graphics& graphics, std::size_t keyIndex) {
    insertGraphics(graphics, keyIndex, nullptr);
}

void VLDDocumentView::setGraphicShadowAngle(VLDGraphic& graphic, double degrees) {
    const Ref<const VLDShadow> present = graphic.graphicShadow();
    if (!present)
        return;
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&graphic);
    const double previous = present->shadowAngleDegrees();
    // Undo calls this same setter with the old angle, which registers the current one for redo.
    // The retained reference keeps the graphic alive as long as the undo entry.
    registerViewUndo(
        [held, previous](VLDDocumentView& view) { view.setGraphicShadowAngle(*held, previous); });
    invalidateGraphic(graphic);
    Ref<VLDMutableShadow> turned = VLDMutableShadow::withShadow(*present);
    turned->setShadowAngleDegrees(degrees);
    graphic.setGraphicShadow(VLDShadow::withShadow(*turned));
    // The shadow may now fall elsewhere.
    invalidateGraphic(graphic);
}

bool VLDDocumentView::canAlignShadowAngles() const {
    const Graphics& ordered = orderedSelectedGraphics();
    return ordered.size() >= 2 &&
           std::count_if(ordered.begin(), ordered.end(),
                         [](const Ref<VLDGraphic>& graphic) { return graphic->shadowIsOn(); }) >= 2;
}

void VLDDocumentView::alignShadowAngles() {
    const Graphics graphics = selectedGraphics();
    if (graphics.size() < 2)
        return;
    const Ref<const VLDShadow> first = graphics.front()->graphicShadow();
    if (!first)
        return;
    const double degrees = first->shadowAngleDegrees();
    // Graphics without a shadow pass through the setter unchanged.
    for (std::size_t i = 1; i < graphics.size(); ++i)
        setGraphicShadowAngle(*graphics[i], degrees);
    setUndoActionName("Align Shadow Angles");
    flushDeferredPanelSync();
}

bool VLDDocumentView::allSelectedCanSeparateEffects() const {
    const Graphics& graphics = selectedGraphics();
    // The empty test is needed because all_of is true for an empty list.
    return !graphics.empty() &&
           std::all_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
               const Ref<const VLDShadow> shadow = graphic->graphicShadow();
               return graphic->shadowIsOn() && shadow && shadow->shadowCanSeparateEffects();
           });
}

void VLDDocumentView::separateEffects() {
    // Taken before the selection is cleared, as the list is built from the selected flags.
    const Graphics working = orderedSelectedGraphics();
    clearSelection();
    for (const Ref<VLDGraphic>& graphic : working) {
        const Graphics effects = graphic->separateShadow();
        auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
        if (layer == nullptr || effects.empty())
            continue;
        // Read afresh on each pass, since earlier insertions shift the indexes. A graphic at 2
        // with one effect ends at 3, with the effect beneath it at 2.
        const std::size_t index = graphic->graphicLayerIndex();
        const Graphics& onLayer = layer->layerGraphics();
        if (index < onLayer.size() && onLayer[index] == graphic)
            insertGraphics(effects, index, layer);
    }
    setUndoActionName("Separate Effects");
    flushDeferredPanelSync();
}
