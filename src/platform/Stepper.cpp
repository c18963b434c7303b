/*
 * Turns a press into a step and paints the two arrows. mouseDown picks the direction, stepBy
 * applies the limits and setDoubleValue stores the result; the action runs from stepBy alone, so
 * setting the value directly does not call it.
 */
#include "platform/Stepper.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

namespace platform {

void Stepper::setDoubleValue(double value) {
    // std::clamp needs ordered bounds; a maximum below the minimum collapses the range to the
    // minimum.
    current = std::clamp(value, minimum, std::max(minimum, maximum));
    setNeedsDisplay(true);
}

void Stepper::stepBy(int direction) {
    double next = current + direction * step;
    // Wrapping drops the excess: in 0 to 59, 58 stepped by 5 gives 0, not 4.
    if (next > maximum)
        next = wraps ? minimum : maximum;
    else if (next < minimum)
        next = wraps ? maximum : minimum;
    if (next == current)
        return;
    setDoubleValue(next);
    if (action)
        action(*this);
}

void Stepper::mouseDown(const Event& event) {
    const Point point = convertPointFromView(event.locationInWindow(), nullptr);
    // The view is flipped, so smaller y is the upper half.
    stepBy(point.y < midY(bounds()) ? 1 : -1);
}

void Stepper::drawRect(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    const Ref<const Color> face = Color::calibratedWhite(0.96, 1);
    const Ref<const Color> ink = Color::calibratedWhite(0.25, 1);
    context.fillRect(b, *face);
    BezierPath outline;
    outline.appendRect(insetRect(b, 0.5, 0.5));
    outline.setLineWidth(1);
    context.strokePath(outline, *Color::calibratedWhite(0.55, 1));
    const double cx = midX(b);
    // Half the height: at height 20 the up arrow spans y 3 to 7, the down arrow 13 to 17.
    const double h = b.size.height / 2;
    const double w = std::min(b.size.width * 0.3, h * 0.5);
    BezierPath arrows;
    arrows.moveTo({cx - w, b.origin.y + h * 0.7});
    arrows.lineTo({cx + w, b.origin.y + h * 0.7});
    arrows.lineTo({cx, b.origin.y + h * 0.3});
    arrows.closePath();
    arrows.moveTo({cx - w, b.origin.y + h * 1.3});
    arrows.lineTo({cx + w, b.origin.y + h * 1.3});
    arrows.lineTo({cx, b.origin.y + h * 1.7});
    arrows.closePath();
    context.fillPath(arrows, *ink);
}

} // namespace platform
