#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

class VLDTextArea;

// A turn of the one selected text area, in 15° steps with Shift; nothing under an angle lock.
class VLDTextRotateGesture : public VLDGestureSequence {
public:
    // Null unless the view's first selected graphic is a text area.
    static platform::Ref<VLDTextRotateGesture> initWithGestureSequence(const VLDGestureSequence& sequence);
    VLDTextRotateGesture(const VLDGestureSequence& sequence, VLDTextArea& target);

    void rotateWithEvent(const platform::Event& event) override;
    void deactivate() override;
    // Registers the way back to the angle from before the gesture.
    void endGesture() override;

private:
    VLDTextArea* target = nullptr;
    double startAngle = 0;
};
