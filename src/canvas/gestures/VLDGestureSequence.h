#pragma once

#include "canvas/gestures/VLDGesture.h"
#include "preferences/VLDTrackpadSettings.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
namespace platform {
class Event;
}

// One trackpad gesture in progress: the magnify and rotate events recorded in arrival order, the pointer
// where it began and the trackpad settings in force then. The plain class decides from the first events
// whether the fingers pinch or turn; the drawing view then replaces it by a handler made from it, which
// keeps recording and acts on its own kind of event. Main thread only.
class VLDGestureSequence : public platform::Object {
public:
    // The pointer is the event's location in view's coordinates; the settings are copied.
    VLDGestureSequence(VLDDocumentView& view, const platform::Event& event,
                       const VLDTrackpadSettings& settings);
    ~VLDGestureSequence() override;

    // Twice the last sample's rotation, or twice the sum of all rotations (degrees); 0 without samples.
    double lastRotation() const;
    double sumRotation() const;
    // The last magnification, or the sum of all, kept within −0.6…0.9; 0 without samples.
    double lastZoom() const;
    double sumZoom() const;

    // Each records the event and answers whether the gesture is now recognised as that kind.
    bool isMagnifySequenceWithEvent(const platform::Event& event);
    bool isRotateSequenceWithEvent(const platform::Event& event);

    // The handlers act on their own kind of event; the base class only records the sample.
    virtual void magnifyWithEvent(const platform::Event& event);
    virtual void rotateWithEvent(const platform::Event& event);
    // Forgets the view, the samples, the settings and the pointer. Handlers clear their own fields first.
    virtual void deactivate();
    // Handlers register their undo step first; then deactivate.
    virtual void endGesture();

    // Null once deactivated.
    const platform::Ref<VLDTrackpadSettings>& trackpadSettings() const { return settings; }
    void setTrackpadSettings(platform::Ref<VLDTrackpadSettings> value) { settings = std::move(value); }
    VLDDocumentView* graphicView() const { return view; }
    const std::vector<VLDGesture>& gestures() const { return samples; }
    platform::Point cursorPoint() const { return cursor; }
    void setCursorPoint(platform::Point point) { cursor = point; }

protected:
    // Promotion: the other sequence's view, pointer, a copy of its samples and of its settings.
    explicit VLDGestureSequence(const VLDGestureSequence& other);
    // Keeps graphic alive while the handler changes it, whatever happens to its drawing meanwhile.
    void holdTarget(VLDGraphic& graphic);
    // Registers step on the undo manager of the view's document, run with the view; nothing without one.
    void registerViewUndo(std::function<void(VLDDocumentView&)> step) const;
    // The turn of the whole gesture so far in degrees: the rotate speed times sumRotation.
    double turnDegrees() const;
    // start turned back by that turn (the view is flipped), within 0…2π, in 15° steps while event holds
    // Shift.
    double turnedAngle(double start, const platform::Event& event) const;

private:
    struct Tally;
    Tally tally() const;

    VLDDocumentView* view = nullptr;
    std::vector<VLDGesture> samples;
    platform::Point cursor;
    platform::Ref<VLDTrackpadSettings> settings;
    platform::Ref<VLDGraphic> heldTarget;
};
