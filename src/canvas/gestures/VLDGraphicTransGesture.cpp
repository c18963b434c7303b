/*
 * Applies pinches and turns to the selection through the installed transform/morph panel. start
 * saves the panel's method, opens an undo group and lets the subclass set its switches and convert
 * what it must; each event then sets one value and runs the morph. That value comes from the last
 * sample alone, since each morph builds on the one before. Ending puts the saved method back and
 * closes the group, so the morphs of a gesture are undone together.
 */
#include "canvas/gestures/VLDGraphicTransGesture.h"
#include "canvas/gestures/VLDGraphicRotateGesture.h"
#include "canvas/gestures/VLDGraphicZoomGesture.h"

#include "canvas/CanvasTransMorphHooks.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/HookSlot.h"
#include "preferences/VLDTrackpadSettings.h"

#include "platform/Event.h"
#include "platform/UndoManager.h"

#include <utility>

using platform::Ref;

namespace {

// Shared by all gestures and asked again at each event through live, so a gesture stops acting
// once no panel is installed.
HookSlot<CanvasTransMorphHooks> installedTransMorphPanel;

} // namespace

void installCanvasTransMorphHooks(CanvasTransMorphHooks* hooks) {
    installedTransMorphPanel.install(hooks);
}

CanvasTransMorphHooks* canvasTransMorphHooks() {
    return installedTransMorphPanel.installed();
}

VLDGraphicTransGesture::VLDGraphicTransGesture(const VLDGestureSequence& sequence)
    : VLDGestureSequence(sequence) {}

// Covers a gesture dropped without an end; otherwise its undo group would stay open and take in
// later steps.
VLDGraphicTransGesture::~VLDGraphicTransGesture() {
    closeUndoGroup();
}

void VLDGraphicTransGesture::closeUndoGroup() {
    // Moved out first, so that a second call, as from the destructor after deactivate, finds no
    // group and returns.
    const Ref<platform::UndoManager> undo = std::move(undoGroup);
    if (!undo)
        return;
    undo->endUndoGrouping();
    // The step the gesture opened ends with it, so that whatever the ending event does next (a press
    // that ends the gesture and then drags) is a step of its own.
    if (std::exchange(ownsUndoStep, false))
        undo->endEventGroup();
}

bool VLDGraphicTransGesture::start() {
    CanvasTransMorphHooks* panel = canvasTransMorphHooks();
    VLDDocumentView* view = graphicView();
    if (panel == nullptr || view == nullptr || view->document() == nullptr)
        return false;
    panel->setInspectingDocument(*view->document());
    // Saved before prepareMorphMethod changes the switches, so that endGesture can restore the
    // user's settings.
    holdMorphMethod = panel->panelTarget();
    started = true;
    if (platform::UndoManager* undo = view->document()->undoManager()) {
        undoGroup = Ref<platform::UndoManager>::retaining(undo);
        // Must be read before beginUndoGrouping raises the level. Level 0 means no group was open,
        // so the step belongs to this gesture and closeUndoGroup ends it too.
        ownsUndoStep = undo->groupingLevel() == 0;
        undo->beginUndoGrouping();
    }
    // Run inside the undo group, so that any undo steps registered by the conversions belong to
    // the gesture's own.
    prepareMorphMethod();
    performRequiredConversions();
    return true;
}

bool VLDGraphicTransGesture::live() const {
    return started && canvasTransMorphHooks() != nullptr;
}

// Call only while live, or from within start: the panel is used without a check.
VLDTransMorphMethod& VLDGraphicTransGesture::panelTarget() const {
    return canvasTransMorphHooks()->panelTarget();
}

void VLDGraphicTransGesture::callMorph() {
    if (live())
        canvasTransMorphHooks()->doMorphAction();
}

void VLDGraphicTransGesture::endGesture() {
    // Before deactivate, which clears both started and the saved method. Without a panel there is
    // nothing to restore, but the undo group is still closed.
    if (live())
        canvasTransMorphHooks()->setPanelTarget(holdMorphMethod);
    deactivate();
}

void VLDGraphicTransGesture::deactivate() {
    closeUndoGroup();
    started = false;
    holdMorphMethod = {};
    VLDGestureSequence::deactivate();
}

Ref<VLDGraphicRotateGesture>
VLDGraphicRotateGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    const Ref<VLDGraphicRotateGesture> gesture = platform::make<VLDGraphicRotateGesture>(sequence);
    // A failed start returns before it opens an undo group, so the gesture can simply be dropped.
    return gesture->start() ? gesture : nullptr;
}

void VLDGraphicRotateGesture::prepareMorphMethod() {
    VLDTransMorphMethod& target = panelTarget();
    target.setRotateMorphMethod(true);
    target.setTranslateMorphMethod(false);
    target.setUniformMorphMethod(false);
    target.setScaleMorphMethod(false);
}

void VLDGraphicRotateGesture::performRequiredConversions() {
    if (VLDDocumentView* view = graphicView())
        canvasTransMorphHooks()->performRequiredRotationConversionsWithGraphicView(*view);
}

void VLDGraphicRotateGesture::rotateWithEvent(const platform::Event& event) {
    VLDGestureSequence::rotateWithEvent(event);
    if (!live() || !trackpadSettings())
        return;
    // A last sample of 1.5° at speed 1 gives 2 × 1 × 3 = 6°, as lastRotation has already doubled
    // it. Samples recorded before promotion are not made up for.
    panelTarget().setRotateDegreesMorphMethod(2 * trackpadSettings()->rotateSpeedTrackpad() * lastRotation());
    callMorph();
}

Ref<VLDGraphicZoomGesture>
VLDGraphicZoomGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    const Ref<VLDGraphicZoomGesture> gesture = platform::make<VLDGraphicZoomGesture>(sequence);
    return gesture->start() ? gesture : nullptr;
}

void VLDGraphicZoomGesture::prepareMorphMethod() {
    VLDTransMorphMethod& target = panelTarget();
    target.setRotateMorphMethod(false);
    target.setTranslateMorphMethod(false);
    target.setUniformMorphMethod(true);
    target.setScaleMorphMethod(true);
}

void VLDGraphicZoomGesture::magnifyWithEvent(const platform::Event& event) {
    VLDGestureSequence::magnifyWithEvent(event);
    if (!live() || !trackpadSettings())
        return;
    // 1 leaves the size alone: a sample of 0.1 at speed 0.5 gives 1.05. With lastZoom kept within
    // −0.6…0.9, a single event at speed 1 scales by 0.4 to 1.9.
    const double factor = trackpadSettings()->expandSpeedTrackpad() * lastZoom() + 1;
    panelTarget().setScaleFactorMorphMethod({factor, factor});
    callMorph();
}
