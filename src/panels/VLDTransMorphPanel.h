#pragma once

#include "attributes/VLDTransMorphMethod.h"
#include "canvas/CanvasTransMorphHooks.h"
#include "tools/VLDWindowController.h"

class VLDAffineTrans;

// The transform/morph panel: the one live set of transform/morph settings of the program, which it applies
// to the selection of the drawing it inspects. So far without a window of its own; the trackpad's scale and
// rotate gestures on a selection drive it through its hooks. Main thread only.
class VLDTransMorphPanel : public VLDWindowController, public CanvasTransMorphHooks {
public:
    // The one shared controller, made on the first call.
    static VLDTransMorphPanel& sharedPanelController();

    std::string_view controllerClassName() const override { return "VLDTransMorphPanel"; }

    using VLDWindowController::setInspectingDocument;
    void setInspectingDocument(VLDDocument& document) override { setInspectingDocument(&document); }
    VLDTransMorphMethod& panelTarget() override { return target; }
    void setPanelTarget(const VLDTransMorphMethod& settings) override { target = settings; }
    // Replaces the selected graphics that cannot take a turn by their rotation-ready forms, selected.
    void performRequiredRotationConversionsWithGraphicView(VLDDocumentView& view) override;
    // Scales (uniformly when locked) and then turns each selected graphic of the inspected drawing about its
    // own centre, as one undo step; nothing without a drawing, a selection or a part switched on.
    void doMorphAction() override;

    // The transform the settings describe: the scaling first, then the turn, a positive turn counter-
    // clockwise as seen. The identity when neither is switched on.
    static VLDAffineTrans transformWithMorphMethod(const VLDTransMorphMethod& settings);

private:
    VLDTransMorphMethod target;
};
