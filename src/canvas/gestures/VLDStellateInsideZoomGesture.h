#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

class VLDStellate;

// A pinch that sets the inside radius of the one selected star-like shape to (expand speed × sumZoom × 1.7 +
// 1) × the starting inside radius; no lock is consulted.
class VLDStellateInsideZoomGesture : public VLDGestureSequence {
public:
    // Null unless the view's first selected graphic is a stellate shape.
    static platform::Ref<VLDStellateInsideZoomGesture>
    initWithGestureSequence(const VLDGestureSequence& sequence);
    VLDStellateInsideZoomGesture(const VLDGestureSequence& sequence, VLDStellate& stellate);

    void magnifyWithEvent(const platform::Event& event) override;
    void deactivate() override;
    // Registers the way back to the inside radius from before the gesture.
    void endGesture() override;

private:
    VLDStellate* targetStellate = nullptr;
    double initialInsideRadius = 0;
};
