#pragma once

#include "canvas/VLDDocumentView.h"

// Putting text into the graphics of the view it acts on and taking it out: Insert Text, Insert Centered Text,
// dropped text, allowing links and editing. Holds nothing but the view: make one where a command runs.
class TextInsertionCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit TextInsertionCommands(VLDDocumentView& view) : view(view) {}

    // The first graphic in painting order of the selection that takes a text inside it.
    static VLDGraphic* firstGraphicAcceptingText(const VLDDocumentView& view);
    static bool canInsertText(const VLDDocumentView& view) {
        return firstGraphicAcceptingText(view) != nullptr;
    }
    // Two selected graphics of one layer, a shape taking text and a plain text area: the text moves into
    // the shape with the shape's bounds. Otherwise a new empty text goes into the first graphic taking
    // text, above it in its layer, selected and edited. Named "Insert Text" either way.
    void insertTextMenuAction();
    // Two selected graphics, a shape taking text and a plain text area (of any layers): a centred text with
    // the text's contents takes the text's place inside the shape. Otherwise a new empty centred text goes
    // into the first graphic taking text, selected and edited. An empty selection does nothing.
    void insertCenteredTextMenuAction();
    void insertTextInHost(const platform::Ref<VLDTextArea>& text, VLDGraphic& host);
    // Puts text into host above it, taking replaced (when given) out of replacedLayer; the inverse of
    // disconnectTextFromGraphic, which takes text out again and puts installed back at installedIndex.
    void insertTextInGraphic(const platform::Ref<VLDTextArea>& text, const platform::Ref<VLDGraphic>& host,
                             const platform::Ref<VLDTextArea>& replaced, VLDLayer* replacedLayer,
                             std::optional<std::size_t> replacedIndex);
    void disconnectTextFromGraphic(const platform::Ref<VLDTextArea>& text,
                                   const platform::Ref<VLDGraphic>& host,
                                   const platform::Ref<VLDTextArea>& installed, VLDLayer* installedLayer,
                                   std::optional<std::size_t> installedIndex);
    // Unlinks a text from its host, leaving it with the host's box; undone by connectGraphicText.
    void disconnectGraphicText(const platform::Ref<VLDGraphic>& host, const platform::Ref<VLDTextArea>& text);
    void connectGraphicText(const platform::Ref<VLDGraphic>& host, const platform::Ref<VLDTextArea>& text);
    // Takes the texts of the selected texts' hosts, or of the selected hosts, out of them. A centred text is
    // replaced by a plain one with its contents and box; an empty one is only unlinked.
    void disconnectTextFromGraphicMenuAction();
    // The first selected graphic taking links decides: all of them are switched to the opposite of its
    // state, losing their link connectors when switched off. With nothing selected the default for new
    // text is switched. Named "Change Allow Link".
    void allowTextlinkMenuAction();
    static bool shouldEnableTextLinks(const VLDDocumentView& view);
    // Ends the editing of the one selected text being edited; otherwise starts editing the selected text,
    // or the text inside the selected graphic.
    void editTextAction();
    void announceTextHostChange();
    // The top-most visible graphic under point when it takes text inside it; null otherwise.
    static VLDGraphic* textHostUnderPoint(const VLDDocumentView& view, platform::Point point);
    // Dropped text goes into the lower half of host's box, centred or plain, in host's layer; the active
    // layer stays as it was. Named "Drop Centered Text" or "Drop Text".
    void insertDroppedText(const platform::Ref<const platform::AttributedString>& contents, VLDGraphic& host,
                           bool centred);

private:
    VLDDocumentView& view;
};
