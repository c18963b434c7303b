/*
 * Turns the first selected arc in one of two ways: by moving its start and end angles together, or
 * by changing its orientation. Both handlers keep the arc's values from when they were made and
 * work out each new value from those and the whole turn, not from the arc's current state. At the
 * end the old and new values go into an undo step, which must be registered while the view and the
 * arc are still set.
 */
#include "canvas/gestures/VLDArcOrientRotateGesture.h"
#include "canvas/gestures/VLDArcRotateGesture.h"

#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "foundation/PlaneGeometry.h"
#include "shapes/VLDArc.h"

#include "platform/Event.h"

using platform::Ref;

namespace {

// Null for a deactivated sequence, an empty selection, or a first graphic that is not an arc; both
// factories then return null too.
VLDArc* firstSelectedArc(const VLDGestureSequence& sequence) {
    const VLDDocumentView* view = sequence.graphicView();
    if (view == nullptr || view->selectedGraphics().empty())
        return nullptr;
    return dynamic_cast<VLDArc*>(view->selectedGraphics().front().get());
}

bool arcAngleLocked(const VLDArc& arc) {
    return arc.vldLock() && arc.vldLock()->angleLock();
}

} // namespace

Ref<VLDArcRotateGesture> VLDArcRotateGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    VLDArc* arc = firstSelectedArc(sequence);
    return arc ? platform::make<VLDArcRotateGesture>(sequence, *arc) : nullptr;
}

VLDArcRotateGesture::VLDArcRotateGesture(const VLDGestureSequence& sequence, VLDArc& arc)
    : VLDGestureSequence(sequence), targetArc(&arc), initialStartAngle(arc.startAngleArc()),
      initialEndAngle(arc.endAngleArc()) {
    holdTarget(arc);
}

void VLDArcRotateGesture::rotateWithEvent(const platform::Event& event) {
    VLDGestureSequence::rotateWithEvent(event);
    VLDDocumentView* view = graphicView();
    if (targetArc == nullptr || view == nullptr || arcAngleLocked(*targetArc))
        return;
    // The turn of the whole gesture, not of this event, hence the subtraction from the initial
    // angles below. Shift is not consulted here, unlike in the orientation handler, which goes
    // through turnedAngle.
    const double turn = degreesToRadians(turnDegrees());
    view->invalidateGraphic(*targetArc);
    // Both angles move by the same amount and are normalized separately, so the arc keeps its
    // span. From 10° and 100°, a turn of 30° gives −20°, kept as 340°, and 70°: still 90° apart,
    // now across zero.
    targetArc->setStartAngleArc(normalizedAngle(initialStartAngle - turn));
    targetArc->setEndAngleArc(normalizedAngle(initialEndAngle - turn));
    targetArc->bezCreate();
    targetArc->didChange();
    view->invalidateGraphic(*targetArc);
}

void VLDArcRotateGesture::deactivate() {
    targetArc = nullptr;
    VLDGestureSequence::deactivate();
}

void VLDArcRotateGesture::endGesture() {
    if (VLDDocumentView* view = graphicView(); view && targetArc) {
        // Held by the undo step itself, because the gesture lets go of the arc when it ends.
        const Ref<VLDArc> arc = Ref<VLDArc>::retaining(targetArc);
        const double startNow = targetArc->startAngleArc();
        const double endNow = targetArc->endAngleArc();
        const double startBefore = initialStartAngle;
        const double endBefore = initialEndAngle;
        // The parameter named target is the view the step runs with, not the arc.
        registerViewUndo([arc, startBefore, endBefore, startNow, endNow](VLDDocumentView& target) {
            target.gestures().swapArcOrient(*arc, startBefore, endBefore, startNow, endNow);
        });
    }
    VLDGestureSequence::endGesture();
}

Ref<VLDArcOrientRotateGesture>
VLDArcOrientRotateGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    VLDArc* arc = firstSelectedArc(sequence);
    return arc ? platform::make<VLDArcOrientRotateGesture>(sequence, *arc) : nullptr;
}

VLDArcOrientRotateGesture::VLDArcOrientRotateGesture(const VLDGestureSequence& sequence, VLDArc& arc)
    : VLDGestureSequence(sequence), targetArc(&arc), initialOrientAngle(arc.orientationArc()) {
    holdTarget(arc);
}

void VLDArcOrientRotateGesture::rotateWithEvent(const platform::Event& event) {
    VLDGestureSequence::rotateWithEvent(event);
    VLDDocumentView* view = graphicView();
    if (targetArc == nullptr || view == nullptr || arcAngleLocked(*targetArc))
        return;
    view->invalidateGraphic(*targetArc);
    // Starts from the initial orientation each time, so letting go of Shift in mid-gesture returns
    // to the exact, unstepped angle at the next event.
    targetArc->setOrientationArc(turnedAngle(initialOrientAngle, event));
    targetArc->bezCreate();
    targetArc->didChange();
    view->invalidateGraphic(*targetArc);
}

void VLDArcOrientRotateGesture::deactivate() {
    targetArc = nullptr;
    VLDGestureSequence::deactivate();
}

void VLDArcOrientRotateGesture::endGesture() {
    if (VLDDocumentView* view = graphicView(); view && targetArc) {
        const Ref<VLDArc> arc = Ref<VLDArc>::retaining(targetArc);
        const double before = initialOrientAngle;
        const double now = targetArc->orientationArc();
        registerViewUndo([arc, before, now](VLDDocumentView& target) {
            // The form with a single pair of angles is for the orientation; the start and end
            // angles use the form with two pairs.
            target.gestures().swapArcOrient(*arc, before, now);
        });
    }
    VLDGestureSequence::endGesture();
}
