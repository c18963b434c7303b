/*
 * Records trackpad events as samples and judges from them whether the fingers pinch or turn. Each
 * recognition query adds its event, waits until enough samples are there, then compares how many
 * lean to either kind and, if that is close, their mean strength. The protected copy constructor
 * hands view, samples, pointer and settings to a handler, which reads the sums through
 * turnDegrees, turnedAngle and sumZoom. After deactivate the sums are 0 and the queries answer
 * false.
 */
#include "canvas/gestures/VLDGestureSequence.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "model/VLDGraphicRef.h"
#include "preferences/VLDTrackpadSettings.h"

#include "platform/Event.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Event;

namespace {

// A gesture never zooms or scales by more than these in one go.
constexpr double kLeastZoom = -0.6;
constexpr double kMostZoom = 0.9;

double clampedZoom(double zoom) {
    return std::clamp(zoom, kLeastZoom, kMostZoom);
}

} // namespace

std::string VLDGesture::description() const {
    char text[96];
    // Cut off at 95 characters, since %f can write hundreds of digits for a huge value.
    std::snprintf(text, sizeof text, "Gesture magnification: %f  rotation: %f", magnification, rotation);
    return text;
}

// The settings are copied so that a change of preferences does not alter a gesture under way.
VLDGestureSequence::VLDGestureSequence(VLDDocumentView& graphicView, const Event& event,
                                       const VLDTrackpadSettings& trackpad)
    : view(&graphicView), cursor(graphicView.convertPointFromView(event.locationInWindow(), nullptr)),
      settings(trackpad.copy()) {}

// heldTarget is not carried over; a handler holds its own graphic through holdTarget.
VLDGestureSequence::VLDGestureSequence(const VLDGestureSequence& other)
    : view(other.view), samples(other.samples), cursor(other.cursor),
      settings(other.settings ? other.settings->copy() : nullptr) {}

VLDGestureSequence::~VLDGestureSequence() = default;

double VLDGestureSequence::lastRotation() const {
    return samples.empty() ? 0 : 2 * samples.back().rotationGesture();
}

double VLDGestureSequence::sumRotation() const {
    double sum = 0;
    for (const VLDGesture& sample : samples)
        sum += sample.rotationGesture();
    return 2 * sum;
}

double VLDGestureSequence::lastZoom() const {
    return samples.empty() ? 0 : clampedZoom(samples.back().magnificationGesture());
}

double VLDGestureSequence::sumZoom() const {
    double sum = 0;
    for (const VLDGesture& sample : samples)
        sum += sample.magnificationGesture();
    // The sum is clamped, not the single samples: a raw sum of 1.4 answers 0.9, and pinching back
    // changes nothing until the raw sum falls below 0.9.
    return samples.empty() ? 0 : clampedZoom(sum);
}

// The sums of all samples and how many of them the magnification or the turn dominates.
struct VLDGestureSequence::Tally {
    double magnification = 0;
    double rotation = 0;
    int magnifies = 0;
    int rotates = 0;
};

VLDGestureSequence::Tally VLDGestureSequence::tally() const {
    Tally counted;
    for (const VLDGesture& sample : samples) {
        counted.magnification += sample.magnificationGesture();
        counted.rotation += sample.rotationGesture();
        // A tie, such as a sample with both values 0, counts as a rotation.
        if (std::abs(sample.magnificationGesture()) > std::abs(sample.rotationGesture()))
            ++counted.magnifies;
        else
            ++counted.rotates;
    }
    return counted;
}

bool VLDGestureSequence::isMagnifySequenceWithEvent(const Event& event) {
    if (!settings || !view)
        return false;
    const bool expand = settings->expandOnTrackpad();
    const bool zoom = settings->zoomOnTrackpad();
    if (!expand && !zoom)
        return false;
    // Scaling alone needs something to scale; zooming the drawing needs nothing.
    if (expand && !zoom && view->selectedGraphics().empty())
        return false;
    // The checks above return before the event is recorded. From here on the count includes
    // samples of both kinds, and it must exceed the threshold, not just reach it.
    const std::uint64_t required =
        VLDTrackpadSettings::allowedThresholdCount(settings->magnifyThresholdTrackpad());
    magnifyWithEvent(event);
    if (samples.size() <= required)
        return false;
    const Tally counted = tally();
    // A lead of more than two samples decides at once: 5 against 2 is a pinch, 4 against 2 goes on
    // to the means.
    if (counted.magnifies > counted.rotates + 2)
        return true;
    if (counted.magnifies < 3)
        return false;
    // The sum is signed, so moves back and forth cancel out and lower the mean. The check above
    // also keeps the divisor from being 0.
    const double meanMagnification = std::abs(counted.magnification) / counted.magnifies;
    if (counted.rotates >= 3) {
        const double meanRotation = std::abs(counted.rotation) / counted.rotates;
        // Three samples of each kind adding up to 0.03 and 3° have means of 0.01 and 1°: the turn
        // is below 2 and the pinch above 0.005, so this is a pinch.
        return meanRotation < 0.5 || (meanRotation < 2 && meanMagnification > 0.005);
    }
    return meanMagnification > 0.005;
}

bool VLDGestureSequence::isRotateSequenceWithEvent(const Event& event) {
    // A turn needs a selection in any case, whereas a pinch may zoom the drawing without one.
    if (!settings || !view || !settings->rotateOnTrackpad() || view->selectedGraphics().empty())
        return false;
    const std::uint64_t required =
        VLDTrackpadSettings::allowedThresholdCount(settings->rotateThresholdTrackpad());
    rotateWithEvent(event);
    if (samples.size() <= required)
        return false;
    const Tally counted = tally();
    if (counted.rotates > counted.magnifies + 2)
        return true;
    if (counted.rotates < 3)
        return false;
    const double meanRotation = std::abs(counted.rotation) / counted.rotates;
    if (counted.magnifies >= 3) {
        const double meanMagnification = std::abs(counted.magnification) / counted.magnifies;
        // With enough samples of both kinds a mean turn above 1° will do; with fewer than three
        // pinch samples it must exceed 2°.
        return meanMagnification < 0.001 || (meanMagnification < 2 && meanRotation > 1);
    }
    return meanRotation > 2;
}

void VLDGestureSequence::magnifyWithEvent(const Event& event) {
    VLDGesture sample;
    sample.setMagnificationGesture(event.magnification());
    samples.push_back(sample);
}

void VLDGestureSequence::rotateWithEvent(const Event& event) {
    VLDGesture sample;
    sample.setRotationGesture(event.rotation());
    samples.push_back(sample);
}

void VLDGestureSequence::holdTarget(VLDGraphic& graphic) {
    heldTarget = platform::Ref<VLDGraphic>::retaining(&graphic);
}

void VLDGestureSequence::deactivate() {
    heldTarget = nullptr;
    settings = nullptr;
    samples.clear();
    cursor = {};
    view = nullptr;
}

void VLDGestureSequence::endGesture() {
    // Virtual, so a handler's override clears its own pointer before the base version releases the
    // held graphic.
    deactivate();
}

double VLDGestureSequence::turnDegrees() const {
    return (settings ? settings->rotateSpeedTrackpad() : 0) * sumRotation();
}

double VLDGestureSequence::turnedAngle(double start, const Event& event) const {
    // Shift steps the resulting angle, not the turn. A start of 90° with a rotation sum of 30° at
    // speed 0.5 turns by 15° to 75°.
    const double angle = normalizedAngle(start - degreesToRadians(turnDegrees()));
    return (event.modifierFlags() & platform::kShiftKeyFlag) ? snapAngleToStep(angle, 15) : angle;
}

void VLDGestureSequence::registerViewUndo(std::function<void(VLDDocumentView&)> step) const {
    VLDDocument* document = view ? view->document() : nullptr;
    if (document == nullptr)
        return;
    // A local copy for the step to capture: the member becomes null on deactivate, and the gesture
    // may be gone when the step runs.
    VLDDocumentView* target = view;
    document->undoManager()->registerUndo(target, [target, step = std::move(step)] { step(*target); });
}
