/*
 * Places, draws, hit-tests and drags the on-screen handles of a gradient. Drawing and hit-testing
 * both work from one computed geometry, so what is seen and what is clicked share the same
 * positions. A drag computes that geometry before and after changing the gradient, and reports the
 * knob's real movement back to the caller. For burst gradients the drag also moves the burst rect
 * to follow the new radius and angle.
 */
#include "attributes/VLDGradientAdjuster.h"

#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// The arm runs from a tenth of the reach out to between 0.2 and 0.8 of it, as the radius goes 0…100.
constexpr double kArmStartShare = 0.1;
constexpr double kArmBaseShare = 0.2;
constexpr double kArmSpanShare = 0.6;
// The arm length of the types without a radius.
constexpr double kFixedArmFraction = 0.95;
// The adjuster shows once the reach exceeds this many half handles.
constexpr double kMinReachInHalfHandles = 8;
constexpr double kLineWidthInHalfHandles = 0.333333333;
// A share of the whole smaller side, so the circle's radius is 0.88 of the reach, outside the
// arm's longest 0.8.
constexpr double kSymmetryDiameterShare = 0.88;
// Closer to the centre than this many half handles, a drag leaves the angle alone.
constexpr double kAngleDeadZoneInHalfHandles = 3;
constexpr double kSnapStepDegrees = 30;
// Burst rect limits.
constexpr double kBurstMaxOrigin = 0.9;
constexpr double kBurstMinSide = 0.1;

// The angle is in radians; with y growing downward, a positive one turns clockwise on the page.
Point alongAngle(Point from, double length, double angle) {
    return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

Rect squareAround(Point centre, double half) {
    return platform::makeRect(centre.x - half, centre.y - half, 2 * half, 2 * half);
}

double armFraction(const VLDGradientFill& gradient) {
    // Without a radius the arm has a fixed length: 0.2 + 0.6 * 0.95 = 0.77 of the reach.
    if (!gradientTypeUsesRadius(gradient.gradientFillType()))
        return kFixedArmFraction;
    return std::clamp(gradient.gradientRadius() * 0.01, 0.0, 1.0);
}

// Asked by both drawing and hit-testing, so a symmetry knob that is not drawn cannot be picked.
bool hasSymmetryKnob(std::int32_t type) {
    return type == kGradientConical || type == kGradientConicBlend;
}

Point midPointOf(const Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

} // namespace

GradientAdjusterGeometry gradientAdjusterGeometry(const VLDGradientFill& gradient, const Rect& bounds,
                                                  double halfHandleWidth) {
    GradientAdjusterGeometry g;
    const double h = halfHandleWidth;
    const double smaller = std::min(bounds.size.width, bounds.size.height);
    g.center = midPointOf(bounds);
    g.reach = smaller / 2;
    g.halfHandle = h;
    const double a = gradient.gradientAngle();
    // With a reach of 100 and a radius of 50 the arm ends 100 * (0.2 + 0.6 * 0.5) = 50 from the
    // centre. The drag inverts this formula, so the two must change together.
    const double arm = g.reach * (kArmBaseShare + kArmSpanShare * armFraction(gradient));
    g.armStart = alongAngle(g.center, kArmStartShare * g.reach, a);
    g.knobCenter = alongAngle(g.center, arm, a);
    g.symmetryDiameter = kSymmetryDiameterShare * smaller;
    g.symmetryKnobCenter = alongAngle(g.center, g.symmetryDiameter / 2, gradient.symmetryAngle());
    // The rects stay zero below this size, and shown() reads that as hidden. With h = 4 the
    // smaller side must exceed 64. Past the limit h is under an eighth of the reach, so the
    // adjuster knob stays inside the bounds even at the longest arm.
    if (g.reach > kMinReachInHalfHandles * h) {
        g.adjusterKnobRect = squareAround(g.knobCenter, h);
        // The symmetry knob's target is half as wide again as its drawn dot. It is set for every
        // gradient type, so users of it must check the type themselves.
        g.symmetryKnobRect = squareAround(g.symmetryKnobCenter, 1.5 * h);
    }
    return g;
}

void drawOnScreenGradientAdjuster(const VLDGradientFill& gradient, platform::GraphicsContext& context,
                                  const GradientAdjusterGeometry& geometry, bool windowIsMain) {
    if (!geometry.shown())
        return;
    const double h = geometry.halfHandle;
    const platform::Ref<const platform::Color> color = handleThemeColor(kUIColorGradientHandle, windowIsMain);
    platform::BezierPath work;
    work.setLineWidth(kLineWidthInHalfHandles * h);
    work.moveTo(geometry.armStart);
    work.lineTo(geometry.knobCenter);
    context.strokePath(work, *color);
    // The path is reused, so each shape is emptied out before the next or it would be painted
    // again.
    work.removeAllPoints();
    work.appendOvalInRect(squareAround(geometry.knobCenter, h));
    context.fillPath(work, *color);
    if (!hasSymmetryKnob(gradient.gradientFillType()))
        return;
    work.removeAllPoints();
    work.appendOvalInRect(squareAround(geometry.center, geometry.symmetryDiameter / 2));
    context.strokePath(work, *color);
    work.removeAllPoints();
    work.appendOvalInRect(squareAround(geometry.symmetryKnobCenter, h));
    context.fillPath(work, *color);
    context.strokePath(work, *platform::Color::black());
}

std::int64_t gradientAdjusterKnobUnderPoint(const VLDGradientFill& gradient,
                                            const GradientAdjusterGeometry& geometry, Point point) {
    if (!geometry.shown())
        return 0;
    // The order matters because the targets can overlap: at a reach of 10 h, a full arm ends at 8
    // h and the symmetry knob sits at 8.8 h.
    if (platform::pointInRect(point, geometry.adjusterKnobRect))
        return kGradientAdjusterKnob;
    if (hasSymmetryKnob(gradient.gradientFillType()) &&
        platform::pointInRect(point, geometry.symmetryKnobRect))
        return kGradientSymmetryKnob;
    return 0;
}

Rect clampBurstRect(const Rect& rect) {
    const auto clampSide = [](double origin, double side) {
        const double start = std::max(0.0, origin);
        // A negative origin moves to 0 and keeps its side. An origin of 0.95 with side 0.3 is cut
        // to 0.05, then raised to 0.1; with the origin capped at 0.9 it still ends at 1.
        if (start + side > 1)
            side = 1 - start;
        return std::max(side, kBurstMinSide);
    };
    const double x0 = std::max(0.0, rect.origin.x);
    const double y0 = std::max(0.0, rect.origin.y);
    return platform::makeRect(std::min(kBurstMaxOrigin, x0), std::min(kBurstMaxOrigin, y0),
                              clampSide(rect.origin.x, rect.size.width),
                              clampSide(rect.origin.y, rect.size.height));
}

void VLDMutableGradientFill::setBurstRectFromRadiusAngle() {
    const double r = values.radius / 100;
    const double a = values.angle;
    // The angle and radius move only the rect's centre; its size is carried over. Radius 25 at
    // angle 0 with a 0.2 square gives the origin (0.65, 0.4).
    const platform::Size size = values.burstRect.size;
    const double x0 = std::max(0.0, 0.5 + r * std::cos(a) - size.width / 2);
    const double y0 = std::max(0.0, 0.5 + r * std::sin(a) - size.height / 2);
    setBurstRect(clampBurstRect(platform::makeRect(x0, y0, size.width, size.height)));
}

std::int64_t VLDMutableGradientFill::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                        std::uint64_t modifierFlags, const Rect& bounds,
                                                        double halfHandleWidth) {
    // The vector is both the requested movement and the result, so without one nothing changes.
    if (!vector)
        return knob;
    const bool shift = (modifierFlags & platform::kShiftKeyFlag) != 0;
    const bool control = (modifierFlags & platform::kControlKeyFlag) != 0;
    const bool command = (modifierFlags & platform::kCommandKeyFlag) != 0;
    const auto snapped = [shift](double angle) {
        return shift ? snapAngleToStep(angle, kSnapStepDegrees) : angle;
    };
    // Taken before any setter runs, since the drag is relative to where the knob stood.
    const GradientAdjusterGeometry before = gradientAdjusterGeometry(*this, bounds, halfHandleWidth);

    if (knob == kGradientSymmetryKnob) {
        const Point p = before.symmetryKnobCenter + *vector;
        // Only the direction counts. The knob returns to its circle, so its movement generally
        // differs from the drag and is measured afresh.
        setSymmetryAngle(snapped(angleFromPointToPoint(before.center, p)));
        *vector = gradientAdjusterGeometry(*this, bounds, halfHandleWidth).symmetryKnobCenter -
                  before.symmetryKnobCenter;
        return knob;
    }

    const bool usesRadius = gradientTypeUsesRadius(values.type);
    const Point p = before.knobCenter + *vector;
    const double distance = distanceBetweenPoints(before.center, p);
    // Near the centre a tiny move would swing the angle widely; with h = 4 the angle holds within
    // 12 points. Control locks the angle only where there is a radius left to change.
    if (distance > kAngleDeadZoneInHalfHandles * halfHandleWidth && (!control || !usesRadius))
        setGradientAngle(snapped(angleFromPointToPoint(before.center, p)));
    // Command alone locks the radius; with Control held too, Control wins and the radius follows.
    // The reach test prevents a division by zero.
    if (usesRadius && !(command && !control) && before.reach > 0) {
        // The arm formula solved for the share: reach 100 and distance 50 give (50 - 20) / 60 =
        // 0.5, a radius of 50. Distances below 20 give 0 and above 80 give 100.
        const double share = (distance - kArmBaseShare * before.reach) / (kArmSpanShare * before.reach);
        setGradientRadius(100 * std::clamp(share, 0.0, 1.0));
    }
    // Runs after both setters, because the rect is derived from the final radius and angle.
    if (isBurstGradientType(values.type))
        setBurstRectFromRadiusAngle();
    *vector = gradientAdjusterGeometry(*this, bounds, halfHandleWidth).knobCenter - before.knobCenter;
    return knob;
}
