#pragma once

#include "platform/Object.h"
#include <array>
#include <vector>

class VLDDocumentView;
class VLDArc;
class VLDGraphic;
class VLDGestureSequence;
class VLDLine;
class VLDPivotInteractive;
class VLDRotatedRect;
class VLDStellate;
class VLDTextArea;
namespace platform {
class Event;

};

// The trackpad gesture running on the drawing view, handed to the handler that fits the selection, and
// the undo steps the handlers leave. Owned by its view; main thread only.
class ViewGestures {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewGestures(VLDDocumentView& view);
    ~ViewGestures();
    ViewGestures(const ViewGestures&) = delete;
    ViewGestures& operator=(const ViewGestures&) = delete;

    // Starts a gesture when the trackpad settings accept one and none runs: with nothing selected and
    // zoom on, a drawing zoom; otherwise a plain sequence that decides its kind from its first events,
    // when rotate or expand is on.
    void beginGestureWithEvent(const platform::Event& event);
    // A running plain sequence is replaced by the handler that fits the selection once it knows its
    // kind; a handler takes every further event. Events of the other kind are ignored.
    void magnifyWithEvent(const platform::Event& event);
    void rotateWithEvent(const platform::Event& event);
    // Ends and releases the running gesture; a press ends one first.
    void endGestureWithEvent(const platform::Event& event);
    bool gestureInProgress() const { return gesture_ != nullptr; }
    // Null while none runs.
    const platform::Ref<VLDGestureSequence>& gestureSequence() const { return gesture_; }
    // The gestures' undo and redo steps: each redraws the graphic, sets the new value, rebuilds what
    // depends on it and registers itself with the values exchanged; none names its step. A line's
    // values are its two points as x0, y0, x1, y1.
    void swapLineOrient(VLDLine& line, const std::array<double, 4>& newOrient,
                        const std::array<double, 4>& oldOrient);
    void swapTextOrient(VLDTextArea& text, double newAngle, double oldAngle);
    void swapRotatedRectOrient(VLDRotatedRect& rect, double newAngle, double oldAngle);
    void swapPivotRotation(VLDPivotInteractive& pivot, double newAngle, double oldAngle);
    void swapArcOrient(VLDArc& arc, double newStartAngle, double newEndAngle, double oldStartAngle,
                       double oldEndAngle);
    void swapArcOrient(VLDArc& arc, double newOrientAngle, double oldOrientAngle);
    void swapStellateOrient(VLDStellate& stellate, double newOrientAngle, double oldOrientAngle);
    void swapStellateZoom(VLDStellate& stellate, double newRadius, double oldRadius);
    void swapStellateInsideZoom(VLDStellate& stellate, double newRadius, double oldRadius);

private:
    VLDDocumentView& view_;
    // The trackpad gesture running, if any.
    platform::Ref<VLDGestureSequence> gesture_;
};
