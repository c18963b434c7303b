/*
 * Three gestures on a stellate shape, each changing one parameter: start angle, outer radius or
 * inside radius. All follow one path: the factory finds the shape, the constructor records the
 * parameter's starting value, each event computes a new value from that start, and changeStellate
 * applies it. The end registers an undo with the starting and the current value. It needs the
 * target pointer that deactivate clears, so endGesture has to come first.
 */
#include "canvas/gestures/VLDStellateInsideZoomGesture.h"
#include "canvas/gestures/VLDStellateRotateGesture.h"
#include "canvas/gestures/VLDStellateZoomGesture.h"

#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "preferences/VLDTrackpadSettings.h"
#include "shapes/VLDStellate.h"

#include "platform/Event.h"

using platform::Ref;

namespace {

// The inside radius follows a pinch this much more strongly than the outer one.
constexpr double kInsideRadiusGain = 1.7;

// Only the front of the selection is examined; a stellate shape further back is not found, and any
// other kind of graphic in front gives null through the cast.
VLDStellate* firstSelectedStellate(const VLDGestureSequence& sequence) {
    const VLDDocumentView* view = sequence.graphicView();
    if (view == nullptr || view->selectedGraphics().empty())
        return nullptr;
    return dynamic_cast<VLDStellate*>(view->selectedGraphics().front().get());
}

// Sets one parameter through set, redrawing before and after the rebuilt outline.
template <typename Setter> void changeStellate(VLDDocumentView& view, VLDStellate& stellate, Setter set) {
    view.invalidateGraphic(stellate);
    set(stellate);
    // The outline is rebuilt only after the parameter is set, so that it takes up the new value,
    // and before the second invalidation, which covers the shape as it now is.
    stellate.bezCreate();
    stellate.didChange();
    view.invalidateGraphic(stellate);
}

} // namespace

// ---- Orientation

Ref<VLDStellateRotateGesture>
VLDStellateRotateGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    VLDStellate* stellate = firstSelectedStellate(sequence);
    return stellate ? platform::make<VLDStellateRotateGesture>(sequence, *stellate) : nullptr;
}

VLDStellateRotateGesture::VLDStellateRotateGesture(const VLDGestureSequence& sequence, VLDStellate& stellate)
    : VLDGestureSequence(sequence), targetStellate(&stellate),
      initialOrientAngle(stellate.startAngleStellate()) {
    holdTarget(stellate);
}

// The base class receives the event even when an angle lock keeps the shape from turning. The lock
// is looked up again at each event.
void VLDStellateRotateGesture::rotateWithEvent(const platform::Event& event) {
    VLDGestureSequence::rotateWithEvent(event);
    VLDDocumentView* view = graphicView();
    if (targetStellate == nullptr || view == nullptr ||
        (targetStellate->vldLock() && targetStellate->vldLock()->angleLock()))
        return;
    // Turned from where the shape was, so it does not jump at the first event.
    const double angle = turnedAngle(initialOrientAngle, event);
    changeStellate(*view, *targetStellate,
                   [angle](VLDStellate& shape) { shape.setStartAngleStellate(angle); });
}

// With the target cleared, further rotate events leave the shape alone and endGesture registers
// nothing.
void VLDStellateRotateGesture::deactivate() {
    targetStellate = nullptr;
    VLDGestureSequence::deactivate();
}

void VLDStellateRotateGesture::endGesture() {
    if (targetStellate) {
        // The captured reference keeps the shape alive for as long as the undo action exists; the
        // view is passed in when the action runs instead of being captured.
        const Ref<VLDStellate> stellate = Ref<VLDStellate>::retaining(targetStellate);
        const double before = initialOrientAngle;
        // The present angle is read from the shape itself, so it is the last one applied; if no
        // event turned the shape, it equals the starting angle.
        const double now = targetStellate->startAngleStellate();
        registerViewUndo([stellate, before, now](VLDDocumentView& view) {
            view.gestures().swapStellateOrient(*stellate, before, now);
        });
    }
    VLDGestureSequence::endGesture();
}

// ---- Outer radius

Ref<VLDStellateZoomGesture>
VLDStellateZoomGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    VLDStellate* stellate = firstSelectedStellate(sequence);
    return stellate ? platform::make<VLDStellateZoomGesture>(sequence, *stellate) : nullptr;
}

VLDStellateZoomGesture::VLDStellateZoomGesture(const VLDGestureSequence& sequence, VLDStellate& stellate)
    : VLDGestureSequence(sequence), targetStellate(&stellate), initialRadius(stellate.radiusStellate()) {
    holdTarget(stellate);
}

void VLDStellateZoomGesture::magnifyWithEvent(const platform::Event& event) {
    VLDGestureSequence::magnifyWithEvent(event);
    VLDDocumentView* view = graphicView();
    // The expand speed comes from the trackpad settings, so without them a pinch leaves the radius
    // as it is.
    if (targetStellate == nullptr || view == nullptr || !trackpadSettings())
        return;
    // With an expand speed of 0.5, a sumZoom of 0.4 and a starting radius of 50, the factor is 1.2
    // and the radius 60. Multiplying the starting radius, not the current one, keeps the factors
    // of successive events from compounding; a sumZoom of 0 gives the starting radius back.
    const double radius = (trackpadSettings()->expandSpeedTrackpad() * sumZoom() + 1) * initialRadius;
    changeStellate(*view, *targetStellate, [radius](VLDStellate& shape) { shape.setRadiusStellate(radius); });
}

// The zeroed radius cannot end up in an undo action, because endGesture tests the target, which is
// cleared along with it.
void VLDStellateZoomGesture::deactivate() {
    targetStellate = nullptr;
    initialRadius = 0;
    VLDGestureSequence::deactivate();
}

void VLDStellateZoomGesture::endGesture() {
    if (targetStellate) {
        const Ref<VLDStellate> stellate = Ref<VLDStellate>::retaining(targetStellate);
        const double before = initialRadius;
        const double now = targetStellate->radiusStellate();
        // Both radii are captured by value, since the gesture's own fields may be reset or gone by
        // the time the action runs.
        registerViewUndo([stellate, before, now](VLDDocumentView& view) {
            view.gestures().swapStellateZoom(*stellate, before, now);
        });
    }
    VLDGestureSequence::endGesture();
}

// ---- Inside radius

Ref<VLDStellateInsideZoomGesture>
VLDStellateInsideZoomGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    VLDStellate* stellate = firstSelectedStellate(sequence);
    return stellate ? platform::make<VLDStellateInsideZoomGesture>(sequence, *stellate) : nullptr;
}

VLDStellateInsideZoomGesture::VLDStellateInsideZoomGesture(const VLDGestureSequence& sequence,
                                                           VLDStellate& stellate)
    : VLDGestureSequence(sequence), targetStellate(&stellate),
      initialInsideRadius(stellate.insideRadiusStellate()) {
    holdTarget(stellate);
}

void VLDStellateInsideZoomGesture::magnifyWithEvent(const platform::Event& event) {
    VLDGestureSequence::magnifyWithEvent(event);
    VLDDocumentView* view = graphicView();
    if (targetStellate == nullptr || view == nullptr || !trackpadSettings())
        return;
    // The gain multiplies only the change, not the 1, so a sumZoom of 0 still gives the starting
    // radius instead of a jump to 1.7 times it. With speed 0.5, sumZoom 0.4 and a starting inside
    // radius of 50, the factor is 1.34 and the result 67, where the outer-radius formula would
    // give 60.
    const double radius =
        (trackpadSettings()->expandSpeedTrackpad() * sumZoom() * kInsideRadiusGain + 1) * initialInsideRadius;
    changeStellate(*view, *targetStellate,
                   [radius](VLDStellate& shape) { shape.setInsideRadiusStellate(radius); });
}

void VLDStellateInsideZoomGesture::deactivate() {
    targetStellate = nullptr;
    initialInsideRadius = 0;
    VLDGestureSequence::deactivate();
}

// The undo is registered before the base class ends the gesture, while the target and its starting
// radius are still held.
void VLDStellateInsideZoomGesture::endGesture() {
    if (targetStellate) {
        const Ref<VLDStellate> stellate = Ref<VLDStellate>::retaining(targetStellate);
        const double before = initialInsideRadius;
        const double now = targetStellate->insideRadiusStellate();
        registerViewUndo([stellate, before, now](VLDDocumentView& view) {
            view.gestures().swapStellateInsideZoom(*stellate, before, now);
        });
    }
    VLDGestureSequence::endGesture();
}
