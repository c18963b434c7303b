#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

class VLDStellate;

// A pinch that sets the outer radius of the one selected star-like shape to (expand speed × sumZoom + 1) ×
// the starting radius; no lock is consulted.
class VLDStellateZoomGesture : public VLDGestureSequence {
public:
    // Null unless the view's first selected graphic is a stellate shape.
    static platform::Ref<VLDStellateZoomGesture> initWithGestureSequence(const VLDGestureSequence& sequence);
    VLDStellateZoomGesture(const VLDGestureSequence& sequence, VLDStellate& stellate);

    void magnifyWithEvent(const platform::Event& event) override;
    void deactivate() override;
    // Registers the way back to the outer radius from before the gesture.
    void endGesture() override;

private:
    VLDStellate* targetStellate = nullptr;
    double initialRadius = 0;
};
