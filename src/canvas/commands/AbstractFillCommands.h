#pragma once

#include "canvas/VLDDocumentView.h"

// The bucket fill of the view it acts on: started from the menu, the toolbar, a quick key or a user tool
// palette, the analysis of the graphics on screen in the background, and the fill at the next press. Holds
// nothing but the view: make one where a command runs.
class AbstractFillCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit AbstractFillCommands(VLDDocumentView& view) : view(view) {}

    // The bucket fill (VLDDocumentViewAbstractFill.cpp): the start from the menu, toolbar or a quick key
    // (which clears the selection and registers Repeat) or from a user tool palette; the analysis of the
    // graphics on screen runs in the background, and the next press fills the region around it.
    void abstractFill();
    void abstractFillFromUserTools();
    static bool abstractFillMenuActionEnabled(const VLDDocumentView& view);
    static void abstractFillMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    // Cancels the analysis and ends the bucket fill; another tool chosen does it.
    void abortAbstractFill();
    // The press while the bucket fill is active: the new filled graphic, if the region closes, at the
    // bottom of the active layer as the only selection; in every case the bucket fill ends.
    void abstractFillWithEvent(const platform::Event& event);

private:
    void launchViewCellAnalysis();
    void startAbstractFill(bool fromMenu);
    VLDDocumentView& view;
};
