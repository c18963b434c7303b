#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

class VLDPivotInteractive;

// A turn of the one selected pivot group about its pivot, in 15° steps with Shift.
class VLDPivotRotateGesture : public VLDGestureSequence {
public:
    // Null unless the view's first selected graphic is a pivot group.
    static platform::Ref<VLDPivotRotateGesture> initWithGestureSequence(const VLDGestureSequence& sequence);
    VLDPivotRotateGesture(const VLDGestureSequence& sequence, VLDPivotInteractive& target);

    void rotateWithEvent(const platform::Event& event) override;
    void deactivate() override;
    // Registers the way back to the angle from before the gesture.
    void endGesture() override;

private:
    VLDPivotInteractive* target = nullptr;
    double startAngle = 0;
};
