#pragma once

class VLDDocument;
class VLDDocumentView;
class VLDTransMorphMethod;

// What the trackpad's scale and rotate gestures on a selection ask of the shared transform/morph panel:
// its live settings, which the gestures change for their length and put back at the end, the
// conversions a turn needs, and its apply, which transforms the selection with its own undo. The panel
// installs it; until then those two gestures do not start. Main thread only.
class CanvasTransMorphHooks {
public:
    virtual ~CanvasTransMorphHooks() = default;
    // The panel inspects document from now on.
    virtual void setInspectingDocument(VLDDocument& document) = 0;
    // The live settings the panel applies; setPanelTarget copies settings into them.
    virtual VLDTransMorphMethod& panelTarget() = 0;
    virtual void setPanelTarget(const VLDTransMorphMethod& settings) = 0;
    // Replaces the selected graphics that cannot take a turn by their rotation-ready forms.
    virtual void performRequiredRotationConversionsWithGraphicView(VLDDocumentView& view) = 0;
    // Applies the settings to the inspected document's selection, with undo.
    virtual void doMorphAction() = 0;
};

// Null uninstalls.
void installCanvasTransMorphHooks(CanvasTransMorphHooks* hooks);
// Null while none is installed.
CanvasTransMorphHooks* canvasTransMorphHooks();
