#pragma once

#include "canvas/VLDDocumentView.h"

// Outline drawing of the view it acts on: on and off for the drawing or its chosen layers, and the outline's
// width. Holds nothing but the view: make one where a command runs.
class OutlineCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit OutlineCommands(VLDDocumentView& view) : view(view) {}

    // Display settings, kept with the window configuration and not undoable. The toggle works on the
    // layers selected in the focused layers table while the document is not outlined as a whole,
    // otherwise on the whole document; either way it redraws, refreshes the menus and the toolbar button.
    void outlineDrawingAction();
    // The outline line width, one step of 1.4 wider or narrower, without bounds.
    void fatterOutlineAction();
    void thinnerOutlineAction();
    // The toolbar's outline button shows whether any outline drawing is on.
    void syncOutlineToolbarButton();
    // The image that button shows now.
    static std::string_view outlineToolbarImageName(const VLDDocumentView& view);

private:
    VLDDocumentView& view;
};
