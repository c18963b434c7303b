/*
 * Puts text into shapes, takes it out again, and handles text editing, text links and dropped
 * text. A text inside a shape is tied to it from both sides: the text holds its containing graphic
 * and that graphic's tag, while the host lists the text among its connections. The methods here
 * update both sides together and keep the text just above its host in the layer. Undo rests on
 * pairs of opposite methods that register each other: insertTextInGraphic with
 * disconnectTextFromGraphic, which also change the layer, and connectGraphicText with
 * disconnectGraphicText, which leave it alone. Menu commands finish by flushing the deferred panel
 * sync.
 */
#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasHooks.h"

#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDTextLinkTarget.h"
#include "text/VLDCenterText.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaSettings.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <optional>

using platform::Ref;

namespace {

// A plain text area, not one of the special kinds built on it.
bool isPlainTextArea(const VLDGraphic& graphic) {
    // The class name must match exactly, which leaves out derived kinds such as VLDCenterText that
    // the cast alone would accept.
    return graphic.className() == VLDTextArea::kClassName && dynamic_cast<const VLDTextArea*>(&graphic);
}

} // namespace

// Puts text into host, above it in the host's layer, with undo that also takes it out of the host's list.
void VLDDocumentView::insertTextInHost(const Ref<VLDTextArea>& text, VLDGraphic& host) {
    // The host must sit on a VLDLayer; otherwise nothing is changed.
    auto* layer = dynamic_cast<VLDLayer*>(host.graphicLayer());
    if (document_ == nullptr || layer == nullptr)
        return;
    text->setContainingGraphicO(&host);
    text->setContainingGraphicTagString(host.graphicTagString());
    // With the host at 4 the text goes to 5, or to 6 if a text laid out in a shape is already at
    // 5. A list of one never takes the paired insertion, even though the tag is set.
    insertGraphics({text}, host.graphicLayerIndex() + 1, layer);
    // The document's removal on undo leaves the host's list alone; this takes the text out of it.
    const Ref<VLDGraphic> keptHost = Ref<VLDGraphic>::retaining(&host);
    document_->undoManager()->registerUndo(
        document_, [keptHost, text] { keptHost->unRegisterConnectionFromGraphic(*text); });
    host.registerConnectionFromGraphic(*text);
}

// Searches in document order, so with several candidates the first one in the document wins. Null
// means that none accepts text.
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
    // Two selected graphics may be a shape and a loose text in either order, so both orders are
    // tried. The moved flag stops the second try once the first has worked.
    if (selection.size() == 2) {
        for (const auto& [first, second] :
             {std::pair{selection[0], selection[1]}, {selection[1], selection[0]}}) {
            auto* layer = dynamic_cast<VLDLayer*>(first->graphicLayer());
            if (moved || layer == nullptr || layer != second->graphicLayer() || !first->acceptsTextInsert() ||
                !isPlainTextArea(*second))
                continue;
            // The text goes into the focus graphic of the selected one, which need not be the same
            // object.
            VLDGraphic* host = first->focusGraphic();
            auto* text = dynamic_cast<VLDTextArea*>(second.get());
            if (host == nullptr || text == nullptr)
                continue;
            const Ref<VLDGraphic> held = second;
            // The loose text is not reused. A new one takes the host's box and the old contents,
            // and the old one is removed.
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
            // Removed after the insertion, which keeps the new text next to its host. With the old
            // text at 1 and the host at 3, the new text goes in at 4; the removal then leaves the
            // host at 2 and the text at 3.
            document_->removeGraphic(held);
            invalidateGraphic(*host);
            moved = true;
        }
    }
    // Reached with any other selection, or when neither order of the two fits. The first graphic
    // that accepts text gets a new empty one.
    if (!moved) {
        VLDGraphic* accepting = firstGraphicAcceptingText();
        VLDGraphic* host = accepting ? accepting->focusGraphic() : nullptr;
        auto* layer = host ? dynamic_cast<VLDLayer*>(host->graphicLayer()) : nullptr;
        if (host != nullptr && layer != nullptr) {
            const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
            text->setHiddenBounds(host->hiddenBounds());
            text->setHiddenBoundsValid(true);
            // The box is set beforehand, as insertTextInHost sets only the link, the layer
            // position and the undo entry.
            insertTextInHost(text, *host);
            selectGraphic(text);
            if (text->isGraphicEditable())
                startEditingGraphic(*text, nullptr);
            // Moving an existing text keeps the double click's choice; a new empty one switches it.
            if (CanvasApplication* application = canvasApplication())
                application->setPreferCenteredText(false);
        }
    }
    setUndoActionName("Insert Text");
    flushDeferredPanelSync();
}

void VLDDocumentView::insertCenteredTextMenuAction() {
    const Graphics selection = selectedGraphics();
    if (document_ == nullptr || selection.empty())
        return;
    // Made once and used by whichever branch below runs.
    const Ref<VLDCenterText> centred = platform::make<VLDCenterText>();
    bool replaced = false;
    if (selection.size() == 2) {
        for (const auto& [first, second] :
             {std::pair{selection[0], selection[1]}, std::pair{selection[1], selection[0]}}) {
            auto* text = dynamic_cast<VLDTextArea*>(second.get());
            // Unlike insertTextMenuAction, the two graphics may be on different layers:
            // insertGraphics makes the host's layer active for the insertion. The host is the
            // selected graphic itself, not its focus graphic.
            if (replaced || !first->acceptsTextInsert() || !isPlainTextArea(*second) || text == nullptr ||
                first->graphicLayer() == nullptr)
                continue;
            // Keeps the old text alive while its contents move over and it leaves the document.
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
        // Without a loose text to convert, the first accepting graphic gets an empty centred text,
        // which opens for editing at once.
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
    if (CanvasApplication* application = canvasApplication())
        application->setPreferCenteredText(true);
    flushDeferredPanelSync();
}

// The redraw always happens. Only the notifications are dropped while the controller holds off
// syncing.
void VLDDocumentView::announceTextHostChange() {
    invalidateOnScreenGraphics();
    if (controller_ != nullptr && controller_->anyHoldOffSync())
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(kGraphicDidChangeNotification, document_);
    center.postNotificationName(kGraphicViewSelectionDidChangeNotification, this);
}

// Ties the text to the host and, if given, takes the replaced text off its layer. A null replaced
// text or a null layer for it skips that second part.
void VLDDocumentView::insertTextInGraphic(const Ref<VLDTextArea>& text, const Ref<VLDGraphic>& host,
                                          const Ref<VLDTextArea>& replaced, VLDLayer* replacedLayer,
                                          std::optional<std::size_t> replacedIndex) {
    auto* layer = dynamic_cast<VLDLayer*>(host->graphicLayer());
    if (document_ == nullptr || layer == nullptr)
        return;
    // The undo entry outlives this call, so it needs an owning reference in place of the raw layer
    // pointer.
    const Ref<VLDLayer> keptLayer = replacedLayer ? Ref<VLDLayer>::retaining(replacedLayer) : Ref<VLDLayer>();
    // Passes on the same arguments, so the opposite method knows which text to put back, on which
    // layer and at which index.
    document_->undoManager()->registerUndo(this, [this, text, host, replaced, keptLayer, replacedIndex] {
        disconnectTextFromGraphic(text, host, replaced, keptLayer.get(), replacedIndex);
    });
    text->copyControllerTriad(host->graphicController(), layer);
    text->setContainingGraphicO(host.get());
    text->setContainingGraphicTagString(host->graphicTagString());
    // Bounds cached for the text's former place no longer hold once it belongs to the host.
    text->setSelectedBoundsValid(false);
    text->setVisibleBoundsValid(false);
    host->registerConnectionFromGraphic(*text);
    layer->insertGraphic(text, host->graphicLayerIndex() + 1);
    setNeedsDisplayInRect(host->selectedBounds());
    // Follows the insertion. With the host at 2 and the replaced text at 3, the new text takes 3,
    // pushes the other to 4, and that one is then removed.
    if (replaced && replacedLayer != nullptr) {
        invalidateGraphic(*replaced);
        deselectGraphic(replaced);
        replacedLayer->removeGraphic(*replaced);
    }
    announceTextHostChange();
}

// The exact opposite of insertTextInGraphic: takes the text out of host and layer, then puts the
// installed text back if one is given together with its layer and index.
void VLDDocumentView::disconnectTextFromGraphic(const Ref<VLDTextArea>& text, const Ref<VLDGraphic>& host,
                                                const Ref<VLDTextArea>& installed, VLDLayer* installedLayer,
                                                std::optional<std::size_t> installedIndex) {
    if (document_ == nullptr)
        return;
    // Redrawn and deselected while it is still on its layer.
    invalidateGraphic(*text);
    deselectGraphic(text);
    if (auto* layer = dynamic_cast<VLDLayer*>(text->graphicLayer()))
        layer->removeGraphic(*text);
    text->setContainingGraphicO(nullptr);
    text->setContainingGraphicTagString({});
    host->unRegisterConnectionFromGraphic(*text);
    const Ref<VLDLayer> keptLayer =
        installedLayer ? Ref<VLDLayer>::retaining(installedLayer) : Ref<VLDLayer>();
    document_->undoManager()->registerUndo(this, [this, text, host, installed, keptLayer, installedIndex] {
        insertTextInGraphic(text, host, installed, keptLayer.get(), installedIndex);
    });
    if (installed && installedLayer != nullptr && installedIndex) {
        // The layer may have shrunk since the index was recorded: an index of 7 on a layer that
        // now holds 5 graphics becomes 5, which is the end.
        installedLayer->insertGraphic(installed,
                                      std::min(*installedIndex, installedLayer->layerGraphics().size()));
        invalidateGraphic(*installed);
    }
    announceTextHostChange();
}

// Cuts the link only; the text stays on its layer. The document must exist, which
// disconnectTextFromGraphicMenuAction checks before calling.
void VLDDocumentView::disconnectGraphicText(const Ref<VLDGraphic>& host, const Ref<VLDTextArea>& text) {
    text->setContainingGraphicO(nullptr);
    text->setContainingGraphicTagString({});
    host->unRegisterConnectionFromGraphic(*text);
    text->setSelectedBoundsValid(false);
    text->setVisibleBoundsValid(false);
    // The text takes the host's box as its own, so it stays where the host is.
    text->setHiddenBounds(host->hiddenBounds());
    text->setHiddenBoundsValid(true);
    setNeedsDisplayInRect(host->selectedBounds());
    document_->undoManager()->registerUndo(this, [this, host, text] { connectGraphicText(host, text); });
}

void VLDDocumentView::connectGraphicText(const Ref<VLDGraphic>& host, const Ref<VLDTextArea>& text) {
    // Both values are read before the text takes the host's box. Read later, they would miss the
    // text's old place, which must be redrawn as well.
    const platform::Rect before = text->hiddenBounds();
    const platform::Rect touched = platform::unionRect(host->selectedBounds(), text->selectedBounds());
    text->setContainingGraphicO(host.get());
    text->setContainingGraphicTagString(host->graphicTagString());
    text->setHiddenBounds(host->hiddenBounds());
    text->setHiddenBoundsValid(true);
    text->setSelectedBoundsValid(false);
    text->setVisibleBoundsValid(false);
    host->registerConnectionFromGraphic(*text);
    setNeedsDisplayInRect(touched);
    // Undo gives the text its own box back before it leaves the host again.
    document_->undoManager()->registerUndo(this, [this, host, text, before, touched] {
        setNeedsDisplayInRect(touched);
        text->setHiddenBounds(before);
        text->setHiddenBoundsValid(true);
        text->setSelectedBoundsValid(false);
        text->setVisibleBoundsValid(false);
        disconnectGraphicText(host, text);
    });
}

void VLDDocumentView::disconnectTextFromGraphicMenuAction() {
    if (document_ == nullptr)
        return;
    // Centred texts are gathered first and handled after the walk, because replacing them changes
    // both the layer and the selection.
    std::vector<std::pair<Ref<VLDGraphic>, Ref<VLDTextArea>>> centred;
    for (const Ref<VLDGraphic>& graphic : selectedGraphics()) {
        Ref<VLDGraphic> host;
        Ref<VLDTextArea> text;
        // The selection may hold the text or its host. A selected text leads to its containing
        // graphic; any other graphic leads to the first text area among its connections.
        if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get())) {
            text = Ref<VLDTextArea>::retaining(area);
            host = Ref<VLDGraphic>::retaining(area->containingGraphic());
        } else {
            host = graphic;
            for (const Ref<VLDGraphic>& connected : graphic->connectedGraphics())
                if (auto* area = dynamic_cast<VLDTextArea*>(connected.get())) {
                    text = Ref<VLDTextArea>::retaining(area);
                    break;
                }
        }
        // Skips free-standing texts and shapes without text. It also covers a plain text selected
        // along with its host: whichever comes first cuts the link, so the other finds no partner.
        if (!host || !text)
            continue;
        if (dynamic_cast<VLDCenterText*>(text.get()))
            centred.emplace_back(host, text);
        else
            disconnectGraphicText(host, text);
        setUndoActionName("Disconnect Text");
    }
    // A centred text cannot stand alone: a plain text with its contents and box takes its place.
    for (const auto& [host, text] : centred) {
        auto* layer = dynamic_cast<VLDLayer*>(text->graphicLayer());
        const auto contents = text->vldContents();
        // With no characters to keep, or no layer to put them on, only the link is cut and no
        // plain text is made.
        if (contents == nullptr || contents->length() == 0 || layer == nullptr) {
            text->setContainingGraphicO(nullptr);
            text->setContainingGraphicTagString({});
            host->unRegisterConnectionFromGraphic(*text);
            continue;
        }
        const Ref<VLDTextArea> plain = platform::make<VLDTextArea>();
        plain->setVLDContentsWithAttributedString(contents);
        plain->setHiddenBounds(text->hiddenBounds());
        plain->setHiddenBoundsValid(true);
        plain->setSelectedBoundsValid(false);
        plain->setVisibleBoundsValid(false);
        tagNewGraphic(*plain);
        plain->copyControllerTriad(text->graphicController(), layer);
        // Read before deselectGraphic clears the flag, so the selection can pass to the plain
        // text.
        const bool wasSelected = text->selected();
        invalidateGraphic(*text);
        deselectGraphic(text);
        // Inserted while the centred text still marks the place. With that text at 5, the plain
        // one goes to 6 and drops to 5 when the other is removed.
        layer->insertGraphic(plain, text->graphicLayerIndex() + 1);
        layer->removeGraphic(*text);
        host->unRegisterConnectionFromGraphic(*text);
        if (wasSelected)
            selectGraphic(plain);
        const Ref<VLDLayer> keptLayer = Ref<VLDLayer>::retaining(layer);
        // Read after the removal, so it is the plain text's index on a layer without the centred
        // text. That is also the state disconnectTextFromGraphic restores it into on redo.
        const std::size_t index = plain->graphicLayerIndex();
        document_->undoManager()->registerUndo(
            this, [this, text = text, host = host, plain, keptLayer, index] {
                insertTextInGraphic(text, host, plain, keptLayer.get(), index);
            });
        announceTextHostChange();
    }
    flushDeferredPanelSync();
}

bool VLDDocumentView::shouldEnableTextLinks() const {
    // With nothing selected the command switches the default for new text, so it stays enabled.
    // Otherwise one graphic that accepts links is enough.
    if (selected.empty())
        return true;
    for (const Ref<VLDGraphic>& graphic : selected)
        if (graphic->textLinkTargetInterface() && graphic->acceptsTextLink())
            return true;
    return false;
}

void VLDDocumentView::allowTextlinkMenuAction() {
    if (document_ == nullptr)
        return;
    bool allow = false;
    if (!selected.empty()) {
        // Pushed before the changes and popped after the loop; the two calls must stay balanced.
        if (window_ != nullptr)
            window_->pushHoldOffSync(3);
        std::optional<bool> state;
        // A copy: the links removed on the way leave the selection.
        const Graphics selection = selectedGraphics();
        for (const Ref<VLDGraphic>& graphic : selection) {
            VLDTextLinkTarget* target = graphic->textLinkTargetInterface();
            if (target == nullptr || !graphic->acceptsTextLink())
                continue;
            // The first eligible graphic decides for all: its setting is reversed and the rest are
            // brought into line. If the first allows links and the second does not, the state is
            // false, so the first changes and the second is skipped.
            if (!state)
                state = !graphic->allowTextLink();
            const bool previous = graphic->allowTextLink();
            if (previous == *state)
                continue;
            // When links are being turned off, the existing connectors go before the flag changes.
            if (!*state)
                target->removeTextLinkedConnectors();
            target->swapWithUndoAllowTextLink(*state, previous);
            graphic->didChange();
        }
        // Still unset if no selected graphic accepts links, in which case no undo name or choice
        // is recorded.
        if (state)
            setUndoActionName("Change Allow Link");
        if (window_ != nullptr)
            window_->popHoldOffSync();
        allow = state.value_or(false);
        if (state)
            recordAllowTextLinkChoice(allow);
    } else {
        // With an empty selection the command reverses the setting for text yet to be made.
        const bool previous = newTextSwitches().allowTextLink;
        allow = !previous;
        swapAllowTextLinkDefault(allow, previous, *document_->undoManager());
        setUndoActionName("Change Allow Link");
        recordAllowTextLinkChoice(allow);
    }
    prepareMenus();
    flushDeferredPanelSync();
}

void VLDDocumentView::editTextAction() {
    const Graphics selection = selectedGraphics();
    if (selection.empty())
        return;
    if (selection.size() == 1) {
        VLDGraphic* only = selection.front().get();
        // Choosing the command again on the text being edited ends the editing and refreshes the
        // text menu states.
        if (isPlainTextArea(*only) && only == editing) {
            endEditing();
            prepareValidateText();
            prepareParagraphAlignCheckMarks();
            prepareBoldAndItalicCheckMarks();
            return;
        }
        // A plain text is edited directly; any other graphic passes the editing on to the text it
        // contains, if it has one.
        if (isPlainTextArea(*only))
            startEditingGraphic(*only, nullptr);
        else if (VLDGraphic* text = only->textContained(); text && text->isTextArea())
            startEditingGraphic(*text, nullptr);
        return;
    }
    for (const Ref<VLDGraphic>& graphic : selection) {
        // The first plain text reached ends the walk and becomes the whole selection. The loop
        // runs over a copy, so clearing the selection does not disturb it.
        if (isPlainTextArea(*graphic)) {
            clearSelectionAction();
            selectGraphicAction(graphic);
            startEditingGraphic(*graphic, nullptr);
            return;
        }
        if (VLDGraphic* text = graphic->textContained(); text && text->isTextArea())
            startEditingGraphic(*text, nullptr);
    }
}

VLDGraphic* VLDDocumentView::textHostUnderPoint(platform::Point point) const {
    const Graphics& visible = onScreenVisibleGraphics();
    // Walks from the top down, and the first graphic whose bounds hold the point decides alone. If
    // it is a text or takes no text, the result is null even when a suitable host lies beneath.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if (platform::pointInRect(point, (*it)->drawingBounds()))
            return (*it)->acceptsTextInsert() && !(*it)->isTextArea() ? it->get() : nullptr;
    return nullptr;
}

void VLDDocumentView::insertDroppedText(const Ref<const platform::AttributedString>& contents,
                                        VLDGraphic& host, bool centred) {
    // The same conditions as in insertTextInHost, checked first so that a refused drop leaves the
    // creating graphic and the undo name alone.
    if (document_ == nullptr || dynamic_cast<VLDLayer*>(host.graphicLayer()) == nullptr)
        return;
    const platform::Rect box = host.hiddenBounds();
    const Ref<VLDTextArea> text =
        centred ? Ref<VLDTextArea>(platform::make<VLDCenterText>()) : platform::make<VLDTextArea>();
    // Set for the length of the insertion and cleared at the end. Meanwhile the text counts as a
    // graphic being created.
    creatingGraphic_ = text;
    // The lower half of the host's box.
    text->setHiddenBounds(platform::makeRect(box.origin.x, box.origin.y + box.size.height * 0.5,
                                             box.size.width, box.size.height * 0.5));
    text->setHiddenBoundsValid(true);
    insertTextInHost(text, host);
    text->setVLDContentsWithAttributedString(contents);
    setUndoActionName(centred ? "Drop Centered Text" : "Drop Text");
    creatingGraphic_ = nullptr;
}
