#pragma once

#include "attributes/VLDTransMorphMethod.h"
#include "canvas/gestures/VLDGestureSequence.h"

// A gesture that transforms the selection through the transform/morph panel: it changes the panel's
// live settings for its length, applies them at each of its events (each apply with its own undo) and
// puts the panel's own settings back at the end.
class VLDGraphicTransGesture : public VLDGestureSequence {
public:
    // Puts the held settings back as the panel's.
    void endGesture() override;
    void deactivate() override;

protected:
    explicit VLDGraphicTransGesture(const VLDGestureSequence& sequence);
    // The panel inspects the view's document, its settings are held, then prepareMorphMethod and
    // performRequiredConversions run. False when there is no panel or no document to inspect.
    bool start();
    virtual void performRequiredConversions() {}
    virtual void prepareMorphMethod() {}
    // Whether the gesture started and the panel is still there.
    bool live() const;
    // The panel's live settings; only while live.
    VLDTransMorphMethod& panelTarget() const;
    void callMorph();

private:
    VLDTransMorphMethod holdMorphMethod;
    bool started = false;
};
