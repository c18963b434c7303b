#pragma once

#include "canvas/VLDDocumentView.h"

// Instant alpha of the view it acts on: arming it on the first selected image, and taking a crop, frame or
// cleared colour off the selected images. Holds nothing but the view: make one where a command runs.
class InstantAlphaCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit InstantAlphaCommands(VLDDocumentView& view) : view(view) {}

    // Arms instant alpha on the first selected graphic (selection order) that accepts it, unless armed:
    // the message explaining the mode shows and the selection tools show the instant-alpha pick.
    void instantAlphaMenuAction();
    static bool instantAlphaMenuActionEnabled(const VLDDocumentView& view);
    static void instantAlphaMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    // The same from a user tool palette's clear-colour tool, which stays shown; without an image to work
    // on the palettes go back to the arrow. Not repeatable.
    void instantAlphaUserToolPalette();
    // Remove Crop or Frame (an ungroup), else Restore Color on every selected image that has cleared colour.
    void removeCropFrameClearColorMenuAction();
    static bool canRemoveCropFrameClearColor(const VLDDocumentView& view);

private:
    // The message, the end of text editing and the selection tools showing the instant-alpha pick; the
    // other palettes lose their tool when clearPalettes.
    void enterInstantAlphaMode(bool clearPalettes);
    // Instant alpha's target: the first selected graphic that accepts it; false when there is none.
    bool armInstantAlpha();
    VLDDocumentView& view;
};
