#pragma once

#include "canvas/VLDDocumentView.h"

// Shadow angles and Separate Effects of the selected graphics of the view it acts on.
// Holds nothing but the view: make one where a command runs.
class ShadowCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit ShadowCommands(VLDDocumentView& view) : view(view) {}

    // Sets the angle of the graphic's shadow with undo.
    void setGraphicShadowAngle(VLDGraphic& graphic, double degrees);
    // Every other selected graphic gets the first selected one's shadow angle; named "Align Shadow Angles".
    void alignShadowAngles();
    static bool canAlignShadowAngles(const VLDDocumentView& view);
    // Each selected graphic's shadow becomes graphics of their own, directly below it on its layer; the
    // selection ends empty and the graphics keep their shadows. Named "Separate Effects".
    void separateEffects();
    static bool allSelectedCanSeparateEffects(const VLDDocumentView& view);

private:
    VLDDocumentView& view;
};
