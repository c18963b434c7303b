#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

class VLDArc;

// A turn with Command that changes an elliptic arc's orientation, in 15° steps with Shift.
class VLDArcOrientRotateGesture : public VLDGestureSequence {
public:
    // Null unless the view's first selected graphic is an arc.
    static platform::Ref<VLDArcOrientRotateGesture>
    initWithGestureSequence(const VLDGestureSequence& sequence);
    VLDArcOrientRotateGesture(const VLDGestureSequence& sequence, VLDArc& arc);

    void rotateWithEvent(const platform::Event& event) override;
    void deactivate() override;
    // Registers the way back to the orientation from before the gesture.
    void endGesture() override;

private:
    VLDArc* targetArc = nullptr;
    double initialOrientAngle = 0;
};
