#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

#include <array>

class VLDLine;

// A turn of the one selected line about one of its points: the midpoint under a centre lock, else the
// point the fingers' start tells (the start, the end or the middle).
class VLDLineRotateGesture : public VLDGestureSequence {
public:
    // Null unless the view's first selected graphic is a line.
    static platform::Ref<VLDLineRotateGesture> initWithGestureSequence(const VLDGestureSequence& sequence);
    VLDLineRotateGesture(const VLDGestureSequence& sequence, VLDLine& line);

    void rotateWithEvent(const platform::Event& event) override;
    void deactivate() override;
    // Registers the way back to the points from before the gesture, named "Rotate".
    void endGesture() override;

    bool spinsOnCenter() const { return spinOnCenter; }
    bool spinsOnStart() const { return spinOnStart; }
    bool spinsOnEnd() const { return spinOnEnd; }

private:
    platform::Point lineStartStartPt;
    platform::Point lineEndStartPt;
    platform::Point lineCenterStartPt;
    VLDLine* targetLine = nullptr;
    bool spinOnCenter = false;
    bool spinOnStart = false;
    bool spinOnEnd = false;
    double startAngle = 0;
    double lineLength = 0;
};
