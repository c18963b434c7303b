#pragma once

#include "canvas/VLDDocumentView.h"

// Mirroring and quarter turns of the selected graphics of the view it acts on.
// Holds nothing but the view: make one where a command runs.
class FlipCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit FlipCommands(VLDDocumentView& view) : view(view) {}

    // Mirror or turn the selection about each graphic's centre, in painting order, each as one undo step
    // named after the command; images turn whole and patterns turn their tiles with their graphics.
    void flipHorizontalMenuAction();
    void flipVerticalMenuAction();
    void flipPlus90MenuAction();
    void flipMinus90MenuAction();
    void flipMirrorMenuAction();
    // Flips the selection by a flip code; a graphic that answers the flip with another graphic is
    // replaced by it. Quarter turns first convert the graphics that can neither turn nor flip so.
    void flipGraphicsWithFlipSpec(std::int32_t flipSpec);
    // Flips one graphic in place with undo (the complementary flip).
    void flipGraphic(const platform::Ref<VLDGraphic>& graphic, std::int32_t flipSpec);
    static std::int32_t complimentFlipSpec(std::int32_t flipSpec);

private:
    VLDDocumentView& view;
};
