#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

class VLDStellate;

// A turn of the one selected star-like shape: its start angle turns from where it was, in 15° steps
// with Shift; nothing under an angle lock.
class VLDStellateRotateGesture : public VLDGestureSequence {
public:
    // Null unless the view's first selected graphic is a stellate shape.
    static platform::Ref<VLDStellateRotateGesture>
    initWithGestureSequence(const VLDGestureSequence& sequence);
    VLDStellateRotateGesture(const VLDGestureSequence& sequence, VLDStellate& stellate);

    void rotateWithEvent(const platform::Event& event) override;
    void deactivate() override;
    // Registers the way back to the start angle from before the gesture.
    void endGesture() override;

private:
    VLDStellate* targetStellate = nullptr;
    double initialOrientAngle = 0;
};
