#pragma once

#include "canvas/gestures/VLDGraphicTransGesture.h"

// A turn of any selection through the transform/morph panel.
class VLDGraphicRotateGesture : public VLDGraphicTransGesture {
public:
    // Null while no transform/morph panel is installed or the view has no document.
    static platform::Ref<VLDGraphicRotateGesture> initWithGestureSequence(const VLDGestureSequence& sequence);
    explicit VLDGraphicRotateGesture(const VLDGestureSequence& sequence) : VLDGraphicTransGesture(sequence) {}

    // The panel's turn becomes twice the rotate speed times the last sample's doubled rotation.
    void rotateWithEvent(const platform::Event& event) override;

protected:
    void prepareMorphMethod() override;
    void performRequiredConversions() override;
};
