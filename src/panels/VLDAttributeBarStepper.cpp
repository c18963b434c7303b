/*
 * Keeps a number within a range and lets clicks on two small triangles step it. mouseDown turns a
 * click into up or down by the half it falls in; performClick then steps the value, wraps or
 * clamps it and runs the action. setDoubleValue clamps in the same way but runs no action, so an
 * owner can load a value without being called back.
 */
#include "panels/VLDAttributeBarStepper.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::Rect;
using platform::Ref;

VLDAttributeBarStepper::VLDAttributeBarStepper(const Rect& frame, Action stepAction)
    : View(frame), action(std::move(stepAction)) {}

void VLDAttributeBarStepper::setDoubleValue(double v) {
    // std::clamp needs a lower bound that is not above the upper one; the max ensures that even
    // when high is below low, and the result is then low.
    value = std::clamp(v, low, std::max(low, high));
    setNeedsDisplay(true);
}

void VLDAttributeBarStepper::setEnabled(bool on) {
    enabled = on;
    setNeedsDisplay(true);
}

void VLDAttributeBarStepper::setWindowIsMain(bool main) {
    isMain = main;
    setNeedsDisplay(true);
}

void VLDAttributeBarStepper::performClick(bool up) {
    if (!enabled)
        return;
    // With range 0 to 100 and step 1, up from 100 gives 101, which wraps to 0 or is clamped back
    // to 100; landing exactly on 100 does not wrap.
    double next = value + (up ? increment : -increment);
    if (wraps && next > high)
        next = low;
    else if (wraps && next < low)
        next = high;
    value = std::clamp(next, low, std::max(low, high));
    // The new value is already stored here, so the action reads it through doubleValue.
    if (action)
        action(*this);
    setNeedsDisplay(true);
}

void VLDAttributeBarStepper::mouseDown(const platform::Event& event) {
    const platform::Point at = convertPointFromView(event.locationInWindow(), nullptr);
    const Rect b = bounds();
    // The view is flipped: the upper half has the smaller y.
    performClick(at.y < b.origin.y + b.size.height / 2);
}

void VLDAttributeBarStepper::drawRect(platform::GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    const double midX = b.origin.x + b.size.width / 2;
    const double midY = b.origin.y + b.size.height / 2;
    Ref<platform::BezierPath> heads = platform::BezierPath::path();
    heads->moveTo({midX, midY - 7});
    heads->lineTo({midX - 3.5, midY - 2});
    heads->lineTo({midX + 3.5, midY - 2});
    heads->closePath();
    heads->moveTo({midX, midY + 7});
    heads->lineTo({midX - 3.5, midY + 2});
    heads->lineTo({midX + 3.5, midY + 2});
    heads->closePath();
    const double level = enabled ? (isMain ? 65.0 : 125.0) : 180.0;
    context.fillPath(*heads, *platform::Color::calibratedWhite(level / 255));
}
