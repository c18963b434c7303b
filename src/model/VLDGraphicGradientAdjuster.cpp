#include "model/VLDGraphic.h"

#include "attributes/VLDGradientAdjuster.h"
#include "attributes/VLDGradientFill.h"

#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"

using platform::Point;
using platform::Ref;

namespace {

// The knob follows drags and lets go at the release.
constexpr platform::EventMask kGradientKnobEventMask =
    platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask;

bool isGradientAdjusterKnob(std::int64_t knob) {
    return knob == kGradientAdjusterKnob || knob == kGradientSymmetryKnob;
}

} // namespace

bool VLDGraphic::showsOnScreenGradientAdjuster() const {
    if (!shouldDrawOnScreenGradientAdjuster())
        return false;
    const Ref<const VLDGradientFill> fill = gradientFill();
    return fill && fill->onScreenAdjust();
}

GradientAdjusterGeometry VLDGraphic::onScreenGradientAdjusterGeometry() const {
    const Ref<const VLDGradientFill> fill = gradientFill();
    if (!fill)
        return {};
    return gradientAdjusterGeometry(*fill, hiddenBounds(), graphicHalfHandleWidth());
}

void VLDGraphic::drawOnScreenGradientAdjuster(platform::GraphicsContext& context) const {
    if (!showsOnScreenGradientAdjuster())
        return;
    const bool mainWindow = !controller || controller->windowIsMain();
    ::drawOnScreenGradientAdjuster(*gradientFill(), context, onScreenGradientAdjusterGeometry(), mainWindow);
}

std::int64_t VLDGraphic::gradientKnobUnderPoint(Point point) const {
    if (!showsOnScreenGradientAdjuster())
        return 0;
    return gradientAdjusterKnobUnderPoint(*gradientFill(), onScreenGradientAdjusterGeometry(), point);
}

Point VLDGraphic::cursorPointForGradientKnob(std::int64_t knob) const {
    const GradientAdjusterGeometry geometry = onScreenGradientAdjusterGeometry();
    return knob == kGradientSymmetryKnob ? geometry.symmetryKnobCenter : geometry.knobCenter;
}

std::int64_t VLDGraphic::resizeGradientByMovingKnob(std::int64_t knob, Point* vector,
                                                    std::uint64_t modifierFlags) {
    const Ref<const VLDGradientFill> fill = gradientFill();
    if (!fill || !vector || !isGradientAdjusterKnob(knob))
        return knob;
    const Ref<VLDMutableGradientFill> working = VLDMutableGradientFill::withGradientFill(*fill);
    working->resizeByMovingKnob(knob, vector, modifierFlags, hiddenBounds(), graphicHalfHandleWidth());
    setGradientFill(VLDGradientFill::withGradientFill(*working));
    return knob;
}

bool VLDGraphic::trackGradientKnobWithEvent(const platform::Event& event, GraphicView& trackingView) {
    const Point pressed = trackingView.convertPointFromWindow(event.locationInWindow());
    const std::int64_t knob = gradientKnobUnderPoint(pressed);
    if (knob == 0)
        return false;
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = trackingView.eventSource();
    // Where the knob got to plus where it was grabbed, so that the grabbed point follows the mouse even
    // after the knob was held back (the radius at an end).
    Point last = pressed;
    while (std::optional<platform::Event> next =
               events ? events->nextEvent(kGradientKnobEventMask) : std::nullopt) {
        const Point point = trackingView.checkEdgesAndGetPointFromEvent(*next);
        Point applied = point - last;
        resizeGradientByMovingKnob(knob, &applied, next->modifierFlags());
        // The adjuster lies inside the graphic, whose bounds stay: one redraw covers old and new knob.
        trackingView.invalidateGraphic(*this);
        didChangeAttribute();
        last += applied;
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }
    return true;
}
