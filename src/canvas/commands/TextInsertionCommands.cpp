/*
 * Puts text into host graphics, takes it out again, and runs the text editing and text link
 * commands. A text and its host are tied from both sides: the text holds its containing graphic
 * and that graphic's tag string, and the host lists the text among its connections, so code that
 * ties or unties them has to change both. A text put into a host goes one place above it in the
 * host's layer. Two pairs of methods undo each other, each registering its opposite:
 * insertTextInGraphic with disconnectTextFromGraphic, which also move texts in and out of layers,
 * and connectGraphicText with disconnectGraphicText, which change only the tie and the boxes.
 */
#include "canvas/commands/TextInsertionCommands.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasApplication.h"

#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDTextLinkTarget.h"
#include "text/TextLinkDefaultHooks.h"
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
    // The name test is what keeps out derived kinds such as VLDCenterText; the cast alone would
    // accept them.
    return graphic.className() == VLDTextArea::kClassName && dynamic_cast<const VLDTextArea*>(&graphic);
}

} // namespace

// Puts text into host, above it in the host's layer, with undo that also takes it out of the host's list.
void TextInsertionCommands::insertTextInHost(const Ref<VLDTextArea>& text, VLDGraphic& host) {
    auto* layer = dynamic_cast<VLDLayer*>(host.graphicLayer());
    if (view.document() == nullptr || layer == nullptr)
        return;
    // The text knows its host before it enters the layer, while the host learns of the text only
    // after the insertion. With the host at place 4 the text goes in at 5.
    text->setContainingGraphicO(&host);
    text->setContainingGraphicTagString(host.graphicTagString());
    view.insertGraphics({text}, host.graphicLayerIndex() + 1, layer);
    // The document's removal on undo leaves the host's list alone; this takes the text out of it.
    const Ref<VLDGraphic> keptHost = Ref<VLDGraphic>::retaining(&host);
    // The closure holds references to both graphics, so they stay alive as long as the undo step
    // can still run.
    view.document()->undoManager()->registerUndo(
        view.document(), [keptHost, text] { keptHost->unRegisterConnectionFromGraphic(*text); });
    host.registerConnectionFromGraphic(*text);
}

// The ordered selection runs from the bottom up, so the lowest selected graphic that accepts text
// wins.
VLDGraphic* TextInsertionCommands::firstGraphicAcceptingText(const VLDDocumentView& view) {
    for (const Ref<VLDGraphic>& graphic : view.orderedSelectedGraphics())
        if (graphic->acceptsTextInsert())
            return graphic.get();
    return nullptr;
}

void TextInsertionCommands::insertTextMenuAction() {
    if (view.document() == nullptr)
        return;
    // A copy, because clearSelection below empties the view's own selection while first and second
    // are still in use.
    const Graphics selection = view.selectedGraphics();
    bool moved = false;
    if (selection.size() == 2) {
        // Either of the two may be the text, so the pair is tried both ways round. Once one way
        // has worked, moved makes the other round do nothing.
        for (const auto& [first, second] :
             {std::pair{selection[0], selection[1]}, {selection[1], selection[0]}}) {
            auto* layer = dynamic_cast<VLDLayer*>(first->graphicLayer());
            // Both have to be in the same layer, since the new text is inserted into that layer at
            // a place counted from the host.
            if (moved || layer == nullptr || layer != second->graphicLayer() || !first->acceptsTextInsert() ||
                !isPlainTextArea(*second))
                continue;
            // The host is the graphic's focus graphic, which need not be the selected graphic
            // itself, and there may be none.
            VLDGraphic* host = first->focusGraphic();
            auto* text = dynamic_cast<VLDTextArea*>(second.get());
            if (host == nullptr || text == nullptr)
                continue;
            // Keeps the old text alive after the selection is cleared, until it has been removed
            // from the document.
            const Ref<VLDGraphic> held = second;
            // The old text is not moved. A new text area takes over its contents and the host's
            // box, and the old one is removed afterwards.
            const Ref<VLDTextArea> inside = platform::make<VLDTextArea>();
            view.invalidateGraphic(*text);
            inside->setHiddenBounds(host->hiddenBounds());
            inside->setHiddenBoundsValid(true);
            if (text->vldContents())
                inside->setVLDContentsWithAttributedString(text->vldContents());
            inside->setContainingGraphicO(host);
            inside->setContainingGraphicTagString(host->graphicTagString());
            view.clearSelection();
            view.insertGraphics({inside}, host->graphicLayerIndex() + 1, layer);
            host->registerConnectionFromGraphic(*inside);
            view.document()->removeGraphic(held);
            view.invalidateGraphic(*host);
            moved = true;
        }
    }
    // Also reached with two graphics selected that did not form a host and a plain text. The new
    // text starts empty, fills the host's box and is opened for editing if it can be edited.
    if (!moved) {
        VLDGraphic* accepting = firstGraphicAcceptingText(view);
        VLDGraphic* host = accepting ? accepting->focusGraphic() : nullptr;
        auto* layer = host ? dynamic_cast<VLDLayer*>(host->graphicLayer()) : nullptr;
        if (host != nullptr && layer != nullptr) {
            const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
            text->setHiddenBounds(host->hiddenBounds());
            text->setHiddenBoundsValid(true);
            insertTextInHost(text, *host);
            view.selectGraphic(text);
            if (text->isGraphicEditable())
                view.startEditingGraphic(*text, nullptr);
            // Moving an existing text keeps the double click's choice; a new empty one switches it.
            if (CanvasApplication* application = canvasApplication())
                application->setPreferCenteredText(false);
        }
    }
    view.setUndoActionName("Insert Text");
    flushDeferredPanelSync();
}

void TextInsertionCommands::insertCenteredTextMenuAction() {
    const Graphics selection = view.selectedGraphics();
    if (view.document() == nullptr || selection.empty())
        return;
    // Made once for both branches below; replaced ensures that only one of them inserts it.
    const Ref<VLDCenterText> centred = platform::make<VLDCenterText>();
    bool replaced = false;
    if (selection.size() == 2) {
        // Unlike Insert Text, this does not require both graphics to share a layer, and it uses
        // the accepting graphic itself rather than its focus graphic as host.
        for (const auto& [first, second] :
             {std::pair{selection[0], selection[1]}, std::pair{selection[1], selection[0]}}) {
            auto* text = dynamic_cast<VLDTextArea*>(second.get());
            if (replaced || !first->acceptsTextInsert() || !isPlainTextArea(*second) || text == nullptr ||
                first->graphicLayer() == nullptr)
                continue;
            // Holds the old text while the selection is cleared and its contents are replaced by
            // the centred one.
            const Ref<VLDGraphic> held = second;
            centred->setHiddenBounds(first->hiddenBounds());
            centred->setHiddenBoundsValid(true);
            if (text->vldContents())
                centred->setVLDContentsWithAttributedString(text->vldContents());
            centred->setParagraphAlignment(2);
            view.clearSelection();
            insertTextInHost(centred, *first);
            view.invalidateGraphic(*text);
            // Removal applies only to a text that still stands in a layer.
            if (held->graphicLayer() != nullptr)
                view.document()->removeGraphic(held);
            replaced = true;
        }
    }
    if (!replaced) {
        if (VLDGraphic* host = firstGraphicAcceptingText(view);
            host != nullptr && host->graphicLayer() != nullptr) {
            centred->setHiddenBounds(host->hiddenBounds());
            centred->setHiddenBoundsValid(true);
            insertTextInHost(centred, *host);
            view.selectGraphic(centred);
            view.startEditingGraphic(*centred, nullptr);
        }
    }
    view.setUndoActionName("Insert Center Text");
    // Set on the replacing path too, whereas Insert Text changes this preference only when it
    // makes a new empty text.
    if (CanvasApplication* application = canvasApplication())
        application->setPreferCenteredText(true);
    flushDeferredPanelSync();
}

// Redrawing is never held back. The two notices are left out while the controller holds off
// syncing.
void TextInsertionCommands::announceTextHostChange() {
    view.onScreen().invalidateOnScreenGraphics();
    if (view.graphicController() != nullptr && view.graphicController()->anyHoldOffSync())
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(kGraphicDidChangeNotification, view.document());
    center.postNotificationName(kGraphicViewSelectionDidChangeNotification, &view);
}

// Ties text to host and inserts it above, removing the text that had taken its place, if one is
// given. It serves as the undo of disconnectTextFromGraphic and of replacing a centred text by a
// plain one. replacedIndex is not used for the removal; it is only passed on, so that the opposite
// step knows where to put the replaced text back.
void TextInsertionCommands::insertTextInGraphic(const Ref<VLDTextArea>& text, const Ref<VLDGraphic>& host,
                                                const Ref<VLDTextArea>& replaced, VLDLayer* replacedLayer,
                                                std::optional<std::size_t> replacedIndex) {
    auto* layer = dynamic_cast<VLDLayer*>(host->graphicLayer());
    if (view.document() == nullptr || layer == nullptr)
        return;
    // A counted reference for the closure, since a raw layer pointer could dangle by the time the
    // step is undone.
    const Ref<VLDLayer> keptLayer = replacedLayer ? Ref<VLDLayer>::retaining(replacedLayer) : Ref<VLDLayer>();
    view.document()->undoManager()->registerUndo(
        &view, [&view = view, text, host, replaced, keptLayer, replacedIndex] {
            TextInsertionCommands(view).disconnectTextFromGraphic(text, host, replaced, keptLayer.get(),
                                                                  replacedIndex);
        });
    // The text takes on the host's controller and layer before it is inserted.
    text->copyControllerTriad(host->graphicController(), layer);
    text->setContainingGraphicO(host.get());
    text->setContainingGraphicTagString(host->graphicTagString());
    // The text's box may differ from when these bounds were last worked out, so they are marked as
    // out of date.
    text->setSelectedBoundsValid(false);
    text->setVisibleBoundsValid(false);
    host->registerConnectionFromGraphic(*text);
    layer->insertGraphic(text, host->graphicLayerIndex() + 1);
    view.setNeedsDisplayInRect(host->selectedBounds());
    // Redraw and deselection are requested while the replaced text is still in its layer.
    if (replaced && replacedLayer != nullptr) {
        view.invalidateGraphic(*replaced);
        view.deselectGraphic(replaced);
        replacedLayer->removeGraphic(*replaced);
    }
    announceTextHostChange();
}

void TextInsertionCommands::disconnectTextFromGraphic(const Ref<VLDTextArea>& text,
                                                      const Ref<VLDGraphic>& host,
                                                      const Ref<VLDTextArea>& installed,
                                                      VLDLayer* installedLayer,
                                                      std::optional<std::size_t> installedIndex) {
    // The mirror of insertTextInGraphic: the text leaves its layer and its host, and the installed
    // text, if given, comes back at its recorded place.
    if (view.document() == nullptr)
        return;
    // Invalidated first, while the text still has its place in the layer and its tie to the host.
    view.invalidateGraphic(*text);
    view.deselectGraphic(text);
    if (auto* layer = dynamic_cast<VLDLayer*>(text->graphicLayer()))
        layer->removeGraphic(*text);
    text->setContainingGraphicO(nullptr);
    text->setContainingGraphicTagString({});
    host->unRegisterConnectionFromGraphic(*text);
    const Ref<VLDLayer> keptLayer =
        installedLayer ? Ref<VLDLayer>::retaining(installedLayer) : Ref<VLDLayer>();
    view.document()->undoManager()->registerUndo(
        &view, [&view = view, text, host, installed, keptLayer, installedIndex] {
            TextInsertionCommands(view).insertTextInGraphic(text, host, installed, keptLayer.get(),
                                                            installedIndex);
        });
    // The place is clamped to the layer's size, because it was recorded earlier. With 5 graphics
    // left and a recorded place of 7, the text goes in at 5, on top; a recorded place of 3 is used
    // as it is.
    if (installed && installedLayer != nullptr && installedIndex) {
        installedLayer->insertGraphic(installed,
                                      std::min(*installedIndex, installedLayer->layerGraphics().size()));
        view.invalidateGraphic(*installed);
    }
    announceTextHostChange();
}

// Cuts only the tie: the text keeps its place in the layer and takes the host's box as its own.
// The caller must have a document, as it is not tested here.
void TextInsertionCommands::disconnectGraphicText(const Ref<VLDGraphic>& host, const Ref<VLDTextArea>& text) {
    text->setContainingGraphicO(nullptr);
    text->setContainingGraphicTagString({});
    host->unRegisterConnectionFromGraphic(*text);
    text->setSelectedBoundsValid(false);
    text->setVisibleBoundsValid(false);
    text->setHiddenBounds(host->hiddenBounds());
    text->setHiddenBoundsValid(true);
    view.setNeedsDisplayInRect(host->selectedBounds());
    // Registered anew on each run, so that undo and redo can alternate through connectGraphicText
    // and back.
    view.document()->undoManager()->registerUndo(
        &view, [&view = view, host, text] { TextInsertionCommands(view).connectGraphicText(host, text); });
}

void TextInsertionCommands::connectGraphicText(const Ref<VLDGraphic>& host, const Ref<VLDTextArea>& text) {
    // Both rectangles are read before the tie and the box change. Afterwards the text's old box
    // would be lost, and the area it covered would not be redrawn.
    const platform::Rect before = text->hiddenBounds();
    const platform::Rect touched = platform::unionRect(host->selectedBounds(), text->selectedBounds());
    text->setContainingGraphicO(host.get());
    text->setContainingGraphicTagString(host->graphicTagString());
    text->setHiddenBounds(host->hiddenBounds());
    text->setHiddenBoundsValid(true);
    text->setSelectedBoundsValid(false);
    text->setVisibleBoundsValid(false);
    host->registerConnectionFromGraphic(*text);
    view.setNeedsDisplayInRect(touched);
    // Undo gives the text its own box back before it leaves the host again.
    view.document()->undoManager()->registerUndo(&view, [&view = view, host, text, before, touched] {
        view.setNeedsDisplayInRect(touched);
        text->setHiddenBounds(before);
        text->setHiddenBoundsValid(true);
        text->setSelectedBoundsValid(false);
        text->setVisibleBoundsValid(false);
        TextInsertionCommands(view).disconnectGraphicText(host, text);
    });
}

void TextInsertionCommands::disconnectTextFromGraphicMenuAction() {
    if (view.document() == nullptr)
        return;
    // Centred texts are only collected in this loop. Replacing them deselects and selects
    // graphics, which would change the selection while it is being walked.
    std::vector<std::pair<Ref<VLDGraphic>, Ref<VLDTextArea>>> centred;
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics()) {
        Ref<VLDGraphic> host;
        Ref<VLDTextArea> text;
        // A selected text leads to its host, and any other selected graphic is itself the host and
        // leads to its first connected text. Further texts connected to that host are left as they
        // are.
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
        // A text without a host, or a graphic without a text, has nothing to disconnect.
        if (!host || !text)
            continue;
        if (dynamic_cast<VLDCenterText*>(text.get()))
            centred.emplace_back(host, text);
        else
            disconnectGraphicText(host, text);
        // Set inside the loop, so a selection with nothing to disconnect names no undo step.
        view.setUndoActionName("Disconnect Text");
    }
    // A centred text cannot stand alone: a plain text with its contents and box takes its place.
    for (const auto& [host, text] : centred) {
        auto* layer = dynamic_cast<VLDLayer*>(text->graphicLayer());
        const auto contents = text->vldContents();
        // With no contents to carry over, or no layer to put a plain text in, the centred text
        // only loses its tie and no replacement is made.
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
        view.tagNewGraphic(*plain);
        plain->copyControllerTriad(text->graphicController(), layer);
        // Read before the deselection below, so the plain text can take over the selected state.
        const bool wasSelected = text->selected();
        view.invalidateGraphic(*text);
        view.deselectGraphic(text);
        // The plain text goes in just above the centred one and then drops into its place when
        // that one is removed: with the centred text at 5, it enters at 6 and ends at 5.
        layer->insertGraphic(plain, text->graphicLayerIndex() + 1);
        layer->removeGraphic(*text);
        host->unRegisterConnectionFromGraphic(*text);
        if (wasSelected)
            view.selectGraphic(plain);
        const Ref<VLDLayer> keptLayer = Ref<VLDLayer>::retaining(layer);
        // Has to be read after the removal, as the place is one higher before it. Redo puts the
        // plain text back here through disconnectTextFromGraphic.
        const std::size_t index = plain->graphicLayerIndex();
        // Undo inserts the centred text above its host again and removes the plain one. The
        // closure keeps both texts, the host and the layer alive for that.
        view.document()->undoManager()->registerUndo(
            &view, [&view = view, text = text, host = host, plain, keptLayer, index] {
                TextInsertionCommands(view).insertTextInGraphic(text, host, plain, keptLayer.get(), index);
            });
        announceTextHostChange();
    }
    flushDeferredPanelSync();
}

bool TextInsertionCommands::shouldEnableTextLinks(const VLDDocumentView& view) {
    // With nothing selected the command switches the default for new text, which is possible at
    // any time.
    if (view.selectedGraphics().empty())
        return true;
    // One suitable graphic is enough, since allowTextlinkMenuAction skips the others.
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics())
        if (graphic->textLinkTargetInterface() && graphic->acceptsTextLink())
            return true;
    return false;
}

void TextInsertionCommands::allowTextlinkMenuAction() {
    if (view.document() == nullptr)
        return;
    bool allow = false;
    if (!view.selectedGraphics().empty()) {
        // Held off during the loop so that the panels need not follow each graphic. The matching
        // popHoldOffSync comes after it, so an early return added in between would leave the hold
        // in place.
        if (view.canvasWindow() != nullptr)
            view.canvasWindow()->pushHoldOffSync(3);
        std::optional<bool> state;
        // A copy: the links removed on the way leave the selection.
        const Graphics selection = view.selectedGraphics();
        for (const Ref<VLDGraphic>& graphic : selection) {
            VLDTextLinkTarget* target = graphic->textLinkTargetInterface();
            if (target == nullptr || !graphic->acceptsTextLink())
                continue;
            // The first suitable graphic decides for all: everything is set to the opposite of its
            // current state. With a first graphic that allows links and a second that does not,
            // the new state is off, the first one is switched and the second is skipped because it
            // is off already.
            if (!state)
                state = !graphic->allowTextLink();
            const bool previous = graphic->allowTextLink();
            if (previous == *state)
                continue;
            // When links are being disallowed, the existing connectors go before the flag changes.
            if (!*state)
                target->removeTextLinkedConnectors();
            target->swapWithUndoAllowTextLink(*state, previous);
            graphic->didChange();
        }
        if (state)
            view.setUndoActionName("Change Allow Link");
        if (view.canvasWindow() != nullptr)
            view.canvasWindow()->popHoldOffSync();
        // Stays empty if no selected graphic takes text links; then no choice is recorded and no
        // undo name is set.
        allow = state.value_or(false);
        if (state)
            recordAllowTextLinkChoice(allow);
    } else {
        // Nothing is selected, so the default for new text is flipped, with the document's undo
        // manager given the old value.
        const bool previous = newTextSwitches().allowTextLink;
        allow = !previous;
        swapAllowTextLinkDefault(allow, previous, *view.document()->undoManager());
        view.setUndoActionName("Change Allow Link");
        recordAllowTextLinkChoice(allow);
    }
    view.prepareMenus();
    flushDeferredPanelSync();
}

void TextInsertionCommands::editTextAction() {
    // A copy, because clearSelectionAction below changes the view's selection while this list is
    // being walked.
    const Graphics selection = view.selectedGraphics();
    if (selection.empty())
        return;
    if (selection.size() == 1) {
        VLDGraphic* only = selection.front().get();
        // For a single plain text the command works as a switch: if it is already being edited,
        // editing ends and the text menu marks are worked out again.
        if (isPlainTextArea(*only) && only == view.editingGraphic()) {
            view.endEditing();
            view.menuState().prepareValidateText();
            view.menuState().prepareParagraphAlignCheckMarks();
            view.menuState().prepareBoldAndItalicCheckMarks();
            return;
        }
        // A plain text is edited directly, any other graphic through the text it contains. If it
        // contains none, nothing happens.
        if (isPlainTextArea(*only))
            view.startEditingGraphic(*only, nullptr);
        else if (VLDGraphic* text = only->textContained(); text && text->isTextArea())
            view.startEditingGraphic(*text, nullptr);
        return;
    }
    for (const Ref<VLDGraphic>& graphic : selection) {
        // A plain text met among several graphics becomes the sole selection and ends the search.
        if (isPlainTextArea(*graphic)) {
            view.clearSelectionAction();
            view.selectGraphicAction(graphic);
            view.startEditingGraphic(*graphic, nullptr);
            return;
        }
        if (VLDGraphic* text = graphic->textContained(); text && text->isTextArea())
            view.startEditingGraphic(*text, nullptr);
    }
}

// Walks the visible graphics from the end of the list, and the first whose drawing bounds hold the
// point settles the answer. If that one is a text area or takes no text, the result is null, even
// when a suitable host lies further down the list.
VLDGraphic* TextInsertionCommands::textHostUnderPoint(const VLDDocumentView& view, platform::Point point) {
    const Graphics& visible = view.onScreen().onScreenVisibleGraphics();
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if (platform::pointInRect(point, (*it)->drawingBounds()))
            return (*it)->acceptsTextInsert() && !(*it)->isTextArea() ? it->get() : nullptr;
    return nullptr;
}

void TextInsertionCommands::insertDroppedText(const Ref<const platform::AttributedString>& contents,
                                              VLDGraphic& host, bool centred) {
    // insertTextInHost makes the same test, but without this one the text would be marked as being
    // created and an undo name set although nothing was inserted.
    if (view.document() == nullptr || dynamic_cast<VLDLayer*>(host.graphicLayer()) == nullptr)
        return;
    // A box at y 100 with height 40 gives the text y 120 and height 20, at the full width.
    const platform::Rect box = host.hiddenBounds();
    const Ref<VLDTextArea> text =
        centred ? Ref<VLDTextArea>(platform::make<VLDCenterText>()) : platform::make<VLDTextArea>();
    // Marks the text as the graphic being created until the drop is finished; insertStamp adds
    // nothing during that time. The mark must be cleared at the end, or stamps would stay blocked.
    view.setCreatingGraphic(text);
    // The lower half of the host's box.
    text->setHiddenBounds(platform::makeRect(box.origin.x, box.origin.y + box.size.height * 0.5,
                                             box.size.width, box.size.height * 0.5));
    text->setHiddenBoundsValid(true);
    insertTextInHost(text, host);
    // The contents are set once the text is in its host and layer.
    text->setVLDContentsWithAttributedString(contents);
    view.setUndoActionName(centred ? "Drop Centered Text" : "Drop Text");
    view.setCreatingGraphic(nullptr);
}
