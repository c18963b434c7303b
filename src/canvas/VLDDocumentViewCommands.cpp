/*
 * Puts graphics into a document's layers or swaps them there, and gives the other view commands
 * shared helpers for layer switching, validator answers and Repeat. Commands that cross layers
 * pass one LayerSwitches through switchToLayerOfGraphic for each graphic and hand it to
 * restoreLayerStates at the end. Insertion may switch to a given layer for its own duration and
 * then goes back. Both insertion and replacement finish in postGraphicsPutIn, which tells
 * listeners unless syncing is held off.
 */
#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasRepeat.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"
#include "document/VLDLayer.h"
#include "foundation/HookSlot.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

using platform::Ref;

namespace {

HookSlot<CanvasRepeat> installedRepeat;

} // namespace

void installCanvasRepeat(CanvasRepeat* repeat) {
    installedRepeat.install(repeat);
}

CanvasRepeat* canvasRepeat() {
    return installedRepeat.installed();
}

// The layer states are recorded just once, before the first real switch, so a run over graphics on
// several layers can still be restored to how it began. If no graphic needs a switch, nothing is
// recorded and restoreLayerStates does nothing.
void VLDDocumentView::switchToLayerOfGraphic(const VLDGraphic& graphic, LayerSwitches* switches) {
    if (document_ == nullptr)
        return;
    auto* layer = dynamic_cast<VLDLayer*>(graphic.graphicLayer());
    if (layer == nullptr || layer == document_->activeLayer())
        return;
    if (!switches->initialStates)
        switches->initialStates = VLDDocument::recordLayerStates(document_->layers());
    // Each switch gets its own way back, so undo walks the layer states back step by step.
    VLDDocument* document = document_;
    // The switch itself happens while the capture is initialised, so the layer is already active
    // when the undo step is registered.
    document_->undoManager()->registerUndo(
        document_,
        [document, back = document_->switchActiveLayer(*layer)] { document->returnFromLayerSwitch(back); });
}

void VLDDocumentView::restoreLayerStates(const LayerSwitches& switches) {
    if (document_ && switches.initialStates)
        document_->setValuesForLayersWithRecordArray(*switches.initialStates);
}

void VLDDocumentView::logRepeat(std::string_view action, std::string_view enableQuery,
                                std::string_view menuName) {
    if (CanvasRepeat* repeat = canvasRepeat())
        repeat->logRepeatWithViewAction(action, enableQuery, menuName);
}

void VLDDocumentView::answerValidator(std::vector<bool>* answers, bool enabled) {
    if (answers)
        answers->push_back(enabled);
}

void VLDDocumentView::takeScaledStatesFrom(const Graphics& graphics, const Graphics& copies) {
    for (std::size_t i = 0; i < graphics.size() && i < copies.size(); ++i) {
        if (!copies[i])
            continue;
        graphics[i]->takeScaledStateFrom(*copies[i]);
        graphics[i]->didChange();
        invalidateGraphic(*graphics[i]);
    }
}

// The step changes nothing but registers itself again when it runs, so undo and redo each find a
// matching step.
void VLDDocumentView::keepUnchangedStep() {
    registerViewUndo([](VLDDocumentView& view) { view.keepUnchangedStep(); });
}

void VLDDocumentView::insertGraphics(const Graphics& graphics, std::size_t keyIndex, VLDLayer* layer) {
    if (document_ == nullptr)
        return;
    std::optional<VLDDocument::LayerSwitchBack> back;
    if (layer != nullptr && layer != document_->activeLayer()) {
        back = document_->switchActiveLayer(*layer);
        VLDDocument* document = document_;
        document_->undoManager()->registerUndo(
            document_, [document, way = *back] { document->returnFromLayerSwitch(way); });
    }
    // New graphics never come between a shape and the text laid out inside it.
    const Graphics& present = document_->layerGraphics().graphicsForActiveLayer();
    // With a shape at 3 and its text at 4, a key index of 4 becomes 5.
    if (keyIndex < present.size() && present[keyIndex]->isTextArea() &&
        present[keyIndex]->containingGraphic())
        ++keyIndex;
    // Inserting last to first at one index keeps the list's order, bottom first, from the key index up.
    for (std::size_t i = graphics.size(); i-- > 0;) {
        // Three graphics A, B, C inserted at index 2 go in as C, B, A and end up at 2, 3 and 4. A
        // text area with a containing tag goes in together with the entry before it, its shape, so
        // the extra decrement skips that shape.
        const Ref<VLDGraphic>& graphic = graphics[i];
        if (i > 0 && graphic->isTextArea() && !graphic->containingGraphicTagString().empty()) {
            document_->insertConnectedGraphicPair({graphics[i - 1], graphic}, keyIndex);
            --i;
            continue;
        }
        document_->insertGraphic(graphic, keyIndex);
    }
    postGraphicsPutIn();
    // The layer that was active before the call becomes active again, but only if this call
    // switched away from it.
    if (back)
        document_->returnFromLayerSwitch(*back);
}

void VLDDocumentView::insertGraphics(const Graphics& graphics, std::size_t keyIndex) {
    insertGraphics(graphics, keyIndex, nullptr);
}

void VLDDocumentView::replaceGraphics(VLDLayer& layer, const std::vector<GraphicReplacement>& replacements) {
    if (document_ == nullptr || replacements.empty())
        return;
    // The graphics giving way leave this view's selection, whichever view the document tells.
    if (!selected.empty()) {
        Graphics leaving;
        for (const GraphicReplacement& run : replacements)
            for (const Ref<VLDGraphic>& graphic : run.out)
                if (graphic->selected())
                    leaving.push_back(graphic);
        deselectGraphics(leaving);
    }
    document_->replaceGraphics(layer, replacements);
    postGraphicsPutIn();
}

void VLDDocumentView::postGraphicsPutIn() {
    // Without a controller the notifications are posted unconditionally.
    if (controller_ == nullptr || !controller_->anyHoldOffSync()) {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.postNotificationName(kGraphicDidChangeNotification, document_);
        center.postNotificationName(kGraphicViewSelectionDidChangeNotification, this);
    }
}
