/*
 * Turns the first selected graphic with a two-finger turn, with one handler each for text areas,
 * rotated rectangles and pivot groups. A handler is made from the running sequence and keeps the
 * target's angle from that moment. Each rotate event sets the angle afresh from that start and the
 * whole turn so far, so rounding and Shift steps do not pile up. The end registers an undo step
 * with both angles before the base class deactivates the handler and the target is cleared.
 */
#include "canvas/gestures/VLDPivotRotateGesture.h"
#include "canvas/gestures/VLDRotRRectRotateGesture.h"
#include "canvas/gestures/VLDTextRotateGesture.h"

#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/VLDRotatedRect.h"
#include "text/VLDTextArea.h"

#include "platform/Event.h"

using platform::Ref;

namespace {

// Only the front of the selection counts: if it is of another type the answer is null, even when a
// matching graphic comes later, and no handler is made.
template <typename Target> Target* firstSelectedOf(const VLDGestureSequence& sequence) {
    const VLDDocumentView* view = sequence.graphicView();
    if (view == nullptr || view->selectedGraphics().empty())
        return nullptr;
    return dynamic_cast<Target*>(view->selectedGraphics().front().get());
}

// A graphic without a lock object counts as unlocked.
bool angleLocked(const VLDGraphic& graphic) {
    return graphic.vldLock() && graphic.vldLock()->angleLock();
}

} // namespace

// ---- Text

Ref<VLDTextRotateGesture> VLDTextRotateGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    VLDTextArea* text = firstSelectedOf<VLDTextArea>(sequence);
    return text ? platform::make<VLDTextRotateGesture>(sequence, *text) : nullptr;
}

// The samples recorded before promotion come along in the base copy, so the first event already
// turns by them too. With 1° and 2° recorded and 1° arriving, the turn at speed 1 is 2 × 4 = 8°.
VLDTextRotateGesture::VLDTextRotateGesture(const VLDGestureSequence& sequence, VLDTextArea& text)
    : VLDGestureSequence(sequence), target(&text), startAngle(text.rotateRadiansText()) {
    holdTarget(text);
}

void VLDTextRotateGesture::rotateWithEvent(const platform::Event& event) {
    // Recorded before the lock is looked at, so the total keeps growing while the angle is locked.
    VLDGestureSequence::rotateWithEvent(event);
    VLDDocumentView* view = graphicView();
    if (target == nullptr || view == nullptr || angleLocked(*target))
        return;
    // Invalidated before and after the change, because the old and the new angle can cover
    // different areas.
    view->invalidateGraphic(*target);
    target->setRotateRadiansText(turnedAngle(startAngle, event));
    target->didChange();
    view->invalidateGraphic(*target);
}

void VLDTextRotateGesture::deactivate() {
    // Cleared before the base class drops the reference that keeps the text alive, so the raw
    // pointer does not outlast it.
    target = nullptr;
    VLDGestureSequence::deactivate();
}

void VLDTextRotateGesture::endGesture() {
    if (target) {
        // The undo step needs a reference of its own: the gesture gives up its hold below, and the
        // step may run long afterwards.
        const Ref<VLDTextArea> text = Ref<VLDTextArea>::retaining(target);
        const double before = startAngle;
        const double now = target->rotateRadiansText();
        registerViewUndo([text, before, now](VLDDocumentView& view) {
            view.gestures().swapTextOrient(*text, before, now);
        });
    }
    VLDGestureSequence::endGesture();
}

// ---- Rotated rectangle

Ref<VLDRotRRectRotateGesture>
VLDRotRRectRotateGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    VLDRotatedRect* rect = firstSelectedOf<VLDRotatedRect>(sequence);
    return rect ? platform::make<VLDRotRRectRotateGesture>(sequence, *rect) : nullptr;
}

VLDRotRRectRotateGesture::VLDRotRRectRotateGesture(const VLDGestureSequence& sequence, VLDRotatedRect& rect)
    : VLDGestureSequence(sequence), target(&rect), startAngle(rect.angleRotatedRect()) {
    holdTarget(rect);
}

void VLDRotRRectRotateGesture::rotateWithEvent(const platform::Event& event) {
    VLDGestureSequence::rotateWithEvent(event);
    VLDDocumentView* view = graphicView();
    if (target == nullptr || view == nullptr || angleLocked(*target))
        return;
    view->invalidateGraphic(*target);
    target->setAngleRotatedRect(turnedAngle(startAngle, event));
    // Comes after the new angle is set and before the change is announced, so that what it builds
    // can use that angle.
    target->bezCreate();
    target->didChange();
    view->invalidateGraphic(*target);
}

void VLDRotRRectRotateGesture::deactivate() {
    target = nullptr;
    VLDGestureSequence::deactivate();
}

void VLDRotRRectRotateGesture::endGesture() {
    if (target) {
        const Ref<VLDRotatedRect> rect = Ref<VLDRotatedRect>::retaining(target);
        const double before = startAngle;
        // Read before the base class ends the gesture, since that runs deactivate and leaves no
        // target to ask.
        const double now = target->angleRotatedRect();
        registerViewUndo([rect, before, now](VLDDocumentView& view) {
            view.gestures().swapRotatedRectOrient(*rect, before, now);
        });
    }
    VLDGestureSequence::endGesture();
}

// ---- Pivot group: no lock is consulted.

Ref<VLDPivotRotateGesture>
VLDPivotRotateGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    VLDPivotInteractive* pivot = firstSelectedOf<VLDPivotInteractive>(sequence);
    return pivot ? platform::make<VLDPivotRotateGesture>(sequence, *pivot) : nullptr;
}

// The start comes from the same getter that endGesture reads, so the two angles of the undo step
// are in the same measure.
VLDPivotRotateGesture::VLDPivotRotateGesture(const VLDGestureSequence& sequence, VLDPivotInteractive& pivot)
    : VLDGestureSequence(sequence), target(&pivot), startAngle(pivot.rotationRadians()) {
    holdTarget(pivot);
}

void VLDPivotRotateGesture::rotateWithEvent(const platform::Event& event) {
    VLDGestureSequence::rotateWithEvent(event);
    VLDDocumentView* view = graphicView();
    if (target == nullptr || view == nullptr)
        return;
    view->invalidateGraphic(*target);
    target->setPivotAngle(turnedAngle(startAngle, event));
    target->didChange();
    view->invalidateGraphic(*target);
}

void VLDPivotRotateGesture::deactivate() {
    target = nullptr;
    VLDGestureSequence::deactivate();
}

void VLDPivotRotateGesture::endGesture() {
    if (target) {
        const Ref<VLDPivotInteractive> pivot = Ref<VLDPivotInteractive>::retaining(target);
        const double before = startAngle;
        const double now = target->rotationRadians();
        registerViewUndo([pivot, before, now](VLDDocumentView& view) {
            view.gestures().swapPivotRotation(*pivot, before, now);
        });
    }
    VLDGestureSequence::endGesture();
}
