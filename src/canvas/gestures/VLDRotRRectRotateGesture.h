#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

class VLDRotatedRect;

// A turn of the one selected rotated rectangle, in 15° steps with Shift; nothing under an angle lock.
class VLDRotRRectRotateGesture : public VLDGestureSequence {
public:
    // Null unless the view's first selected graphic is a rotated rectangle.
    static platform::Ref<VLDRotRRectRotateGesture>
    initWithGestureSequence(const VLDGestureSequence& sequence);
    VLDRotRRectRotateGesture(const VLDGestureSequence& sequence, VLDRotatedRect& target);

    void rotateWithEvent(const platform::Event& event) override;
    void deactivate() override;
    // Registers the way back to the angle from before the gesture.
    void endGesture() override;

private:
    VLDRotatedRect* target = nullptr;
    double startAngle = 0;
};
