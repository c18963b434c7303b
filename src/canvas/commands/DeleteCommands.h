#pragma once

#include "canvas/VLDDocumentView.h"

// Delete of the selected graphics or path points of the view it acts on, and taking graphics out of its
// drawing. Holds nothing but the view: make one where a command runs.
class DeleteCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit DeleteCommands(VLDDocumentView& view) : view(view) {}

    // The Edit menu's Delete: the selected path points while the node-edit tool is chosen, else the
    // selected graphics that are not delete-locked.
    void deleteSelection();
    // Takes graphics out of the document in order; the caller names the action and flushes.
    void removeGraphics(const Graphics& graphics);
    // Re-reads colour spaces in the layers drawer while it shows, again on undo and redo.
    void syncColorSpaceWithUndo();
    // Re-reads the details drawer, again on undo and redo.
    void syncGDetailsDrawerWithUndo();
    // Whether some selected graphic is free of its own delete lock and of a locked layer.
    static bool anyGraphicsCanDelete(const VLDDocumentView& view);

private:
    void deleteSelectedNodes();
    // Delete helpers.
    void deleteSelectedGraphics();
    VLDDocumentView& view;
};
