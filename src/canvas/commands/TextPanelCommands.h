#pragma once

#include "canvas/VLDDocumentView.h"

// The text panel's commands on the selected texts of the view it acts on: paragraph alignment, flowing
// around, and pasting tabs and paragraph forms. Holds nothing but the view: make one where a command runs.
class TextPanelCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit TextPanelCommands(VLDDocumentView& view) : view(view) {}

    // Gives every selected graphic with a text target the alignment code; names no undo step.
    void callParagraphAlign(std::int32_t alignment);
    // Switches flow-around of the selected graphics that take it, the first of them deciding, as one
    // undo step; with nothing selected, of new text.
    void flowAroundAction();
    // The tab set or paragraph form on the general pasteboard goes through the tab or paragraph panel
    // into the selected texts, as one undo step named "Paste Tabs" or "Paste Paragraph Form"; nothing
    // happens when the pasteboard offers none that reads.
    void pasteTabs();
    void pasteParagraphForm();

private:
    VLDDocumentView& view;
};
