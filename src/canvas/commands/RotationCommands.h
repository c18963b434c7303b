#pragma once

#include "canvas/VLDDocumentView.h"

class ConversionPlacement;

// Turning graphics of the view it acts on, with the conversions a turn or a non-uniform scaling needs, and
// the stepwise zoom. Holds nothing but the view: make one where a command runs.
class RotationCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit RotationCommands(VLDDocumentView& view) : view(view) {}

    // Turns graphics by transform as one step "Rotate", those that cannot take the turn converted first;
    // undo turns the same graphics back by the inverse (and redo again). The turned graphics stay selected.
    void rotateGraphics(const Graphics& graphics, const VLDAffineTrans& transform);
    // Selects graphics, each that cannot take a turn replaced by its rotation-ready form first.
    void performRequiredRotationConversionsWithGraphics(const Graphics& graphics);
    // Selects graphics, each that cannot take a non-uniform scaling replaced by its scaling-ready form
    // first.
    void performRequiredScalingConversionsWithGraphics(const Graphics& graphics);
    // Replaces graphic by its rotation-ready form in its own layer and place (the active layer stays as
    // it was), keeping a text it holds; answers what stands for it now: the graphic itself when it needs
    // no conversion, nothing when it cannot be converted (then it stays as it was).
    // Multiplies the zoom by factor, capped at the zoom palette's largest zoom; zooming in from within 1
    // of that largest zoom does nothing. Needs the zoom palette, the document and the window. The
    // location is not consulted: the document keeps its own centre.
    void postZoomDelta(double factor, platform::Point location);
    // The start of a zoom slider gesture: the document's zoom and the middle of what shows; on an edited
    // document registers the way back to them as one step "Zoom".
    void startTouchBarZoomCenterPoint(platform::Point* center, double* zoom);
    Graphics convertGraphicForRotation(const platform::Ref<VLDGraphic>& graphic);

private:
    void performRequiredConversionsWithGraphics(const Graphics& graphics,
                                                const GraphicTransformConversion& conversion);
    // The conversions a transform needs (rotation, non-uniform scaling): see convertGraphicForRotation.
    Graphics convertGraphicForTransform(const platform::Ref<VLDGraphic>& graphic,
                                        const GraphicTransformConversion& conversion,
                                        ConversionPlacement& placement);
    VLDDocumentView& view;
};
