#pragma once

#include "canvas/gestures/VLDGraphicTransGesture.h"

// A pinch that scales any selection uniformly through the transform/morph panel.
class VLDGraphicZoomGesture : public VLDGraphicTransGesture {
public:
    // Null while no transform/morph panel is installed or the view has no document.
    static platform::Ref<VLDGraphicZoomGesture> initWithGestureSequence(const VLDGestureSequence& sequence);
    explicit VLDGraphicZoomGesture(const VLDGestureSequence& sequence) : VLDGraphicTransGesture(sequence) {}

    // Each event scales the selection once more, by expand speed × lastZoom + 1.
    void magnifyWithEvent(const platform::Event& event) override;

protected:
    void prepareMorphMethod() override;
};
