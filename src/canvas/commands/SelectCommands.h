#pragma once

#include "canvas/VLDDocumentView.h"

// Select All, Deselect All and Select Special of the view it acts on.
// Holds nothing but the view: make one where a command runs.
class SelectCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit SelectCommands(VLDDocumentView& view) : view(view) {}

    // Every selectable graphic, or with a creation tool chosen those of exactly its class.
    void selectAll();
    void deselectAll();
    // Select Special: the selectable graphics carrying an attribute; a search that finds none leaves the
    // selection empty and names no undo step.
    void dashSelectSpecial();
    void arrowSelectSpecial();
    void gradientSelectSpecial();
    void patternSelectSpecial();
    void fillSelectSpecial();
    void noFillSelectSpecial();
    // The graphic single-graphic panels show: the one being created, else the lowest selected one.
    static VLDGraphic* focusGraphic(const VLDDocumentView& view);

private:
    // Selects the candidates that pass test, named actionName when any did.
    void selectSpecial(bool (*test)(const VLDGraphic& graphic), std::string_view actionName);
    VLDDocumentView& view;
};
