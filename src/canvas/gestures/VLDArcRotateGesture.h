#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

class VLDArc;

// A turn that moves the selected arc's start and end angles together.
class VLDArcRotateGesture : public VLDGestureSequence {
public:
    // Null unless the view's first selected graphic is an arc.
    static platform::Ref<VLDArcRotateGesture> initWithGestureSequence(const VLDGestureSequence& sequence);
    VLDArcRotateGesture(const VLDGestureSequence& sequence, VLDArc& arc);

    void rotateWithEvent(const platform::Event& event) override;
    void deactivate() override;
    // Registers the way back to the angles from before the gesture.
    void endGesture() override;

private:
    VLDArc* targetArc = nullptr;
    double initialStartAngle = 0;
    double initialEndAngle = 0;
};
