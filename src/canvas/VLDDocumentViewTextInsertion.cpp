#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"
#include "text/VLDCenterText.h"
#include "text/VLDTextArea.h"

#include "platform/UndoManager.h"

using platform::Ref;

namespace {

// A plain text area, not one of the special kinds built on it.
bool isPlainTextArea(const VLDGraphic& graphic) {
    return graphic.className() == VLDTextArea::kClassName && dynamic_cast<const VLDTextArea*>(&graphic);
}

} // namespace

// Puts text into host, above it in the host's layer, with undo that also takes it out of the host's list.
void VLDDocumentView::insertTextInHost(const Ref<VLDTextArea>& text, VLDGraphic& host) {
    auto* layer = dynamic_cast<VLDLayer*>(host.graphicLayer());
    if (document_ == nullptr || layer == nullptr)
        return;
    text->setContainingGraphicO(&host);
    text->setContainingGraphicTagString(host.graphicTagString());
    insertGraphics({text}, host.graphicLayerIndex() + 1, layer);
    // The document's removal on undo leaves the host's list alone; this takes the text out of it.
    const Ref<VLDGraphic> keptHost = Ref<VLDGraphic>::retaining(&host);
    document_->undoManager()->registerUndo(
        document_, [keptHost, text] { keptHost->unRegisterConnectionFromGraphic(*text); });
    host.registerConnectionFromGraphic(*text);
}

VLDGraphic* VLDDocumentView::firstGraphicAcceptingText() const {
    for (const Ref<VLDGraphic>& graphic : orderedSelectedGraphics())
        if (graphic->acceptsTextInsert())
            return graphic.get();
    return nullptr;
}

void VLDDocumentView::insertTextMenuAction() {
    if (document_ == nullptr)
        return;
    const Graphics selection = selectedGraphics();
    bool moved = false;
    if (selection.size() == 2) {
        for (const auto& [first, second] :
             {std::pair{selection[0], selection[1]}, {selection[1], selection[0]}}) {
            auto* layer = dynamic_cast<VLDLayer*>(first->graphicLayer());
            if (moved || layer == nullptr || layer != second->graphicLayer() || !first->acceptsTextInsert() ||
                !isPlainTextArea(*second))
                continue;
            VLDGraphic* host = first->focusGraphic();
            auto* text = dynamic_cast<VLDTextArea*>(second.get());
            if (host == nullptr || text == nullptr)
                continue;
            const Ref<VLDGraphic> held = second;
            const Ref<VLDTextArea> inside = platform::make<VLDTextArea>();
            invalidateGraphic(*text);
            inside->setHiddenBounds(host->hiddenBounds());
            inside->setHiddenBoundsValid(true);
            if (text->vldContents())
                inside->setVLDContentsWithAttributedString(text->vldContents());
            inside->setContainingGraphicO(host);
            inside->setContainingGraphicTagString(host->graphicTagString());
            clearSelection();
            insertGraphics({inside}, host->graphicLayerIndex() + 1, layer);
            host->registerConnectionFromGraphic(*inside);
            document_->removeGraphic(held);
            invalidateGraphic(*host);
            moved = true;
        }
    }
    if (!moved) {
        VLDGraphic* accepting = firstGraphicAcceptingText();
        VLDGraphic* host = accepting ? accepting->focusGraphic() : nullptr;
        auto* layer = host ? dynamic_cast<VLDLayer*>(host->graphicLayer()) : nullptr;
        if (host != nullptr && layer != nullptr) {
            const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
            text->setHiddenBounds(host->hiddenBounds());
            text->setHiddenBoundsValid(true);
            insertTextInHost(text, *host);
            selectGraphic(text);
            if (text->isGraphicEditable())
                startEditingGraphic(*text, nullptr);
        }
    }
    setUndoActionName("Insert Text");
    flushDeferredPanelSync();
}

void VLDDocumentView::insertCenteredTextMenuAction() {
    const Graphics selection = selectedGraphics();
    if (document_ == nullptr || selection.empty())
        return;
    const Ref<VLDCenterText> centred = platform::make<VLDCenterText>();
    bool replaced = false;
    if (selection.size() == 2) {
        for (const auto& [first, second] :
             {std::pair{selection[0], selection[1]}, std::pair{selection[1], selection[0]}}) {
            auto* text = dynamic_cast<VLDTextArea*>(second.get());
            if (replaced || !first->acceptsTextInsert() || !isPlainTextArea(*second) || text == nullptr ||
                first->graphicLayer() == nullptr)
                continue;
            const Ref<VLDGraphic> held = second;
            centred->setHiddenBounds(first->hiddenBounds());
            centred->setHiddenBoundsValid(true);
            if (text->vldContents())
                centred->setVLDContentsWithAttributedString(text->vldContents());
            centred->setParagraphAlignment(2);
            clearSelection();
            insertTextInHost(centred, *first);
            invalidateGraphic(*text);
            if (held->graphicLayer() != nullptr)
                document_->removeGraphic(held);
            replaced = true;
        }
    }
    if (!replaced) {
        if (VLDGraphic* host = firstGraphicAcceptingText();
            host != nullptr && host->graphicLayer() != nullptr) {
            centred->setHiddenBounds(host->hiddenBounds());
            centred->setHiddenBoundsValid(true);
            insertTextInHost(centred, *host);
            selectGraphic(centred);
            startEditingGraphic(*centred, nullptr);
        }
    }
    setUndoActionName("Insert Center Text");
    flushDeferredPanelSync();
}
