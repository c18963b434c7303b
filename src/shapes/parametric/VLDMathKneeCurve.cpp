/*
 * Adds one more knob, the knee, to a curve in a rotated rect: its hit testing, dragging, drawing
 * and tape measuring. Subclasses supply the handle's place, the effect of a drag and the matching
 * point on the curve; the code here asks for them afresh on each use. Other knobs go on to the
 * base class.
 */
#include "shapes/parametric/VLDMathKneeCurve.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicController.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::Point;
using platform::Ref;

namespace {

// The control lines are this share of a half handle wide, before the theme's size for control lines.
constexpr double kKneeControlLineFactor = 0.25;
// The tape's flags: search the curve first; leave the base width out.
constexpr std::uint64_t kKneeTapeCurveFirst = 0x100000;
constexpr std::uint64_t kKneeTapeShift = 0x20000;

} // namespace

std::uint64_t VLDMathKneeCurve::knobMask() const {
    return VLDMathRotRect::knobMask() | (std::uint64_t(1) << kKneeKnob);
}

Point VLDMathKneeCurve::pointForKnob(std::int64_t knob) const {
    return knob == kKneeKnob ? kneeHandlePoint() : VLDMathRotRect::pointForKnob(knob);
}

// The knee is tested first, so it wins where its hit square overlaps another knob's.
std::int64_t VLDMathKneeCurve::knobUnderPoint(Point point) const {
    if (checkKnob(kKneeKnob, point) == kKneeKnob)
        return kKneeKnob;
    return VLDMathRotRect::knobUnderPoint(point);
}

std::int64_t VLDMathKneeCurve::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                  std::uint64_t modifierFlags) {
    if (knob != kKneeKnob)
        return VLDMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
    // The subclass may limit the drag, so the move handed back is measured from the handle's real
    // positions. On a logarithmic curve with a half height of 50 and a largest knee of 1, a handle
    // 25 from the centre pulled 40 further out stops at 47.5, and the vector returns a length of
    // 22.5. A null vector counts as no movement.
    const Point before = kneeHandlePoint();
    dragKneeHandleTo(before + (vector ? *vector : Point{}), modifierFlags);
    bezCreate();
    didChange();
    if (vector)
        *vector = kneeHandlePoint() - before;
    return kKneeKnob;
}

// The knee handle can stand off the curve, so a hit on it has to count as a hit on the graphic,
// but only while selected.
bool VLDMathKneeCurve::graphicIsUnderPoint(Point point) const {
    return (selected() && knobUnderPoint(point) != kNoKnob) || VLDMathRotRect::graphicIsUnderPoint(point);
}

bool VLDMathKneeCurve::graphicHitPoint(Point point, double tolerance) const {
    return (selected() && knobUnderPoint(point) != kNoKnob) ||
           VLDMathRotRect::graphicHitPoint(point, tolerance);
}

Ref<const platform::Color> VLDMathKneeCurve::kneeControlColor() const {
    const GraphicController* controller = graphicController();
    // Without a controller the colour is that of a main window.
    return handleThemeColor(kUIColorVirtualHandles, !controller || controller->windowIsMain());
}

void VLDMathKneeCurve::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDMathRotRect::drawHandlesInView(context);
    const Ref<const platform::Color> color = kneeControlColor();
    const Point handle = kneeHandlePoint();
    // Two separate strokes share one path: handle to curve, and the track the handle runs on. The
    // handle is drawn last to cover the line ends.
    platform::BezierPath lines;
    lines.moveTo(handle);
    lines.lineTo(kneeCurvePoint());
    lines.moveTo(kneeTrackStart());
    lines.lineTo(kneeTrackEnd());
    lines.setLineWidth(kKneeControlLineFactor * graphicHalfHandleWidth() *
                       handleThemeSize(kUISizeRoleBezierControlLine));
    context.strokePath(lines, *color);
    drawHandleAtPoint(context, handle, *color);
}

Point VLDMathKneeCurve::placedKneePoint(Point local) const {
    return placedCurvePoint(local);
}

void VLDMathKneeCurve::tapePoint(TapeQuery& query) const {
    const Point tested = query.point;
    const double r = query.radius;
    // Negative insets grow the bounds by the search radius, so a point just outside can still
    // catch the curve.
    if (!platform::pointInRect(tested, platform::insetRect(hiddenBounds(), -r, -r)))
        return;
    if (query.modifierFlags & kKneeTapeCurveFirst)
        curvePathTapePoint(query);
    // Snap points come before the knee handle, and the handle before the curve. The flag above
    // lets a curve hit skip both.
    if (query.found == VLTapeCursorFree) {
        const Point candidate = checkTapeSnapPoint(query.point, &query.markInfo, r, &query.found);
        const Point handle = kneeHandlePoint();
        if (query.found != VLTapeCursorFree) {
            query.point = candidate;
        } else if (platform::length(handle - query.point) < r) {
            query.found = VLTapeCursorKnee;
            query.markInfo[kTapeMarkWidth] = kneeTapeValue();
            query.point = handle;
        } else {
            curvePathTapePoint(query);
        }
    }
    // Only a tangent hit can turn into a height reading.
    if (query.found != VLTapeCursorTangent)
        return;
    const Point p = query.point;
    const Point a = tapeMarkBaseLineStart(), b = tapeMarkBaseLineEnd();
    const double dp = distanceFromPointToLine(p, a, b);
    // The reading stays a tangent unless the tested point is nearer the base line than the curve
    // is. With the base line at x = 0 and a curve point at x = 30, a tested point at 20 gives a
    // height and one at 35 does not.
    if (dp <= distanceFromPointToLine(tested, a, b))
        return;
    const double theta = angleRotatedRect();
    const Point step{dp * std::cos(theta), dp * std::sin(theta)};
    // The distance has no sign, so both directions are tried and the one ending nearer the base
    // line is kept as the foot. For an angle of 0 and p = (30, 5), plus is (60, 5) and minus is
    // (0, 5), which wins.
    const Point plus = p + step, minus = p - step;
    const Point nearer =
        distanceFromPointToLine(plus, a, b) < distanceFromPointToLine(minus, a, b) ? plus : minus;
    query.markInfo[kTapeMarkHeight] = dp;
    query.markInfo[kTapeMarkXPoint] = nearer.x;
    query.markInfo[kTapeMarkYPoint] = nearer.y;
    query.markInfo[kTapeMarkXPercentBase] = 0;
    query.markInfo[kTapeMarkYPercentBase] = (query.modifierFlags & kKneeTapeShift) ? 0 : widthRotatedRect();
    query.found = VLTapeCursorAmplitude;
}
