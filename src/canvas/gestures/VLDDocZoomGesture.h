#pragma once

#include "canvas/gestures/VLDGestureSequence.h"

// A pinch that zooms the drawing about the pointer. On an edited drawing the end leaves one undo step
// "Zoom" back to the zoom and view from before the gesture; an unchanged drawing stays unchanged.
class VLDDocZoomGesture : public VLDGestureSequence {
public:
    VLDDocZoomGesture(VLDDocumentView& view, const platform::Event& event,
                      const VLDTrackpadSettings& settings);
    explicit VLDDocZoomGesture(const VLDGestureSequence& sequence);

    void magnifyWithEvent(const platform::Event& event) override;
    void deactivate() override;
    void endGesture() override;

    const platform::Rect& startViewBounds() const { return startBounds; }
    double initialZoomPercent() const { return initialZoom; }

private:
    void takeStart();

    platform::Rect startBounds;
    double initialZoom = 0;
};
