/*
 * Checks the on-screen gradient adjuster: where its knobs lie, what is drawn, which knob a point
 * hits and how a drag changes the gradient. The geometry is computed from the gradient and the
 * graphic's bounds, and both drawing and hit testing take that result, so it has to be computed
 * again after a change. Drags take the wanted move of a knob and give back the move it really
 * made. Angles are in radians with y pointing down, so π/2 is below the centre, and lengths are
 * measured in the reach R, half the smaller side of the bounds. Burst rectangles and transforms,
 * which change the same radius and angle, are covered first.
 */
#include "attributes/VLDGradientAdjuster.h"
#include "attributes/HandleThemeScope.h"
#include "attributes/PathCapturingContext.h"
#include "attributes/VLDGradientTypes.h"

#include "platform/AffineTransform.h"
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Compares with a small tolerance, because most of the rectangles come from sines, cosines and
// fractions such as 0.88.
void expectRectNear(const Rect& actual, const Rect& expected, const char* name = "") {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << name;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << name;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << name;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << name;
}

// Starts from the factory gradient so that values not set here are known. The radius runs from 0
// to 100 and is not a length in points; the angle is in radians.
Ref<VLDMutableGradientFill> gradientOfType(std::int32_t type, double radius, double angle) {
    Ref<VLDMutableGradientFill> g =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), type);
    g->setGradientRadius(radius);
    g->setGradientAngle(angle);
    return g;
}

// A 200 by 100 graphic at (0, 0) with handles 8 wide: centre (100, 50), reach R = 50.
const Rect kBounds = platform::makeRect(0, 0, 200, 100);
constexpr double kHalfHandle = 4;
constexpr double kReach = 50;
const Point kCentre{100, 50};

} // namespace

TEST(VLDGradientAdjuster, BurstRectsAreClampedIntoTheUnitSquare) {
    // The origin is limited to 0 to 0.9 first, then the size is held between 0.1 and what is left
    // up to 1. In the last row x goes from 0.95 to 0.9, the width of 0.3 is cut to 0.1 and the
    // height of 0.05 is raised to 0.1.
    const struct {
        Rect in;
        Rect out;
    } cases[] = {
        {platform::makeRect(-0.2, 0.95, 1.5, 0.02), platform::makeRect(0, 0.9, 1, 0.1)},
        {platform::makeRect(0.2, 0.3, 0.4, 0.5), platform::makeRect(0.2, 0.3, 0.4, 0.5)},
        {platform::makeRect(0.8, 0.5, 0.5, 0.6), platform::makeRect(0.8, 0.5, 0.2, 0.5)},
        {platform::makeRect(0.95, 0.1, 0.3, 0.05), platform::makeRect(0.9, 0.1, 0.1, 0.1)},
    };
    for (const auto& c : cases)
        expectRectNear(clampBurstRect(c.in), c.out);

    // The burst rect's centre follows radius and angle; its size stays while it fits.
    const Ref<VLDMutableGradientFill> burst = gradientOfType(kGradientRectBurst, 20, 0);
    // Radius 20 at angle 0 puts the centre at 0.5 + 0.2 = 0.7, so a width of 0.4 starts at 0.5.
    // The origin given here is replaced; only the size is used.
    burst->setBurstRect(platform::makeRect(0, 0, 0.4, 0.2));
    burst->setBurstRectFromRadiusAngle();
    expectRectNear(burst->burstRect(), platform::makeRect(0.5, 0.4, 0.4, 0.2));
    // Pushed past the edge it is cut to reach 1.
    burst->setGradientRadius(100);
    // Radius 100 would put the centre at 1.5 and the left edge at 1.3. The edge is held at 0.9,
    // which leaves a width of 0.1; the height still fits and stays 0.2.
    burst->setBurstRectFromRadiusAngle();
    expectRectNear(burst->burstRect(), platform::makeRect(0.9, 0.4, 0.1, 0.2));
}

// The shapes share one box, a unit square around the origin, whatever their outline. The oval and
// the rounded rectangle contain curves, the other two only straight lines.
TEST(VLDGradientAdjuster, StandardBurstShapesAreNormalised) {
    for (std::int32_t type :
         {kGradientRectBurst, kGradientOvalBurst, kGradientRoundedRectBurst, kGradientBurst}) {
        const Ref<VLDMutableGradientFill> g = gradientOfType(type, 0, 0);
        // The path is dereferenced below, so a type without one has to end the test here.
        ASSERT_TRUE(g->burstPath()) << type;
        expectRectNear(g->burstPath()->bounds(), platform::makeRect(-0.5, -0.5, 1, 1),
                       gradientTypeName(type, false)->c_str());
        EXPECT_EQ(pathHasCurve(*g->burstPath()),
                  type == kGradientOvalBurst || type == kGradientRoundedRectBurst)
            << type;
    }
}

TEST(VLDGradientAdjuster, TransformsTurnTheRadiusVector) {
    const Ref<VLDMutableGradientFill> g = gradientOfType(kGradientSpot, 10, 0);
    // Radius and angle are treated as a vector, here (10, 0). Flipping x turns it round to π,
    // flipping y leaves it alone, doubling makes it 20 long, and a translation has no effect
    // because a vector has no position.
    const struct {
        const char* name;
        platform::AffineTransform transform;
        double radius;
        double angle;
    } cases[] = {
        {"flip across the vertical axis", platform::AffineTransform::scaling(-1, 1), 10, M_PI},
        {"flip across the horizontal axis", platform::AffineTransform::scaling(1, -1), 10, 0},
        {"doubled", platform::AffineTransform::scaling(2, 2), 20, 0},
        {"moved", platform::AffineTransform::translation(30, -7), 10, 0},
    };
    for (const auto& c : cases) {
        const Ref<const VLDGradientFill> turned = g->applyTransform(c.transform);
        EXPECT_NEAR(turned->gradientRadius(), c.radius, 1e-9) << c.name;
        EXPECT_NEAR(turned->gradientAngle(), c.angle, 1e-9) << c.name;
        EXPECT_FALSE(turned->isMutableTwin()) << c.name;
    }
    // A quarter turn of the (y-down) plane turns angle 0 to 3π/2 as the user sees it.
    const Ref<const VLDGradientFill> quarter =
        g->applyTransform(platform::AffineTransform::rotationByRadians(M_PI / 2));
    // The angle is reported as 3π/2 and not as the equal -π/2.
    EXPECT_NEAR(quarter->gradientAngle(), 3 * M_PI / 2, 1e-9);
    const Ref<const VLDGradientFill> none =
        VLDGradientFill::withGradientFill(*gradientOfType(kGradientSpot, 0, 1));
    // With radius 0 there is no vector to turn, so the very same object comes back and its angle
    // of 1 is kept, even under a flip.
    EXPECT_EQ(none->applyTransform(platform::AffineTransform::scaling(-1, 1)).get(), none.get());
}

TEST(VLDGradientAdjuster, DrawsArmKnobAndSymmetryCircle) {
    const Ref<const platform::Color> main = platform::Color::calibratedRGB(1, 0, 0);
    const Ref<const platform::Color> inactive = platform::Color::calibratedRGB(0, 1, 0);
    HandleThemeScope::Theme theme;
    // Answers for the gradient handle role alone, so a drawing routine asking for another role
    // gets no colour. The lambda refers to the two colours above by reference, and they have to
    // outlive the scope that uses it.
    theme.uiColor = [&](int role, bool isMain) -> Ref<const platform::Color> {
        if (role != kUIColorGradientHandle)
            return nullptr;
        return isMain ? main : inactive;
    };
    HandleThemeScope scope(theme);
    using Kind = PathCapturingContext::Kind;

    // Spot at radius 50: arm length 0.2 R + 0.6 R · 0.5 = 25, straight down at angle π/2.
    const Ref<VLDMutableGradientFill> spot = gradientOfType(kGradientSpot, 50, M_PI / 2);
    const GradientAdjusterGeometry g = gradientAdjusterGeometry(*spot, kBounds, kHalfHandle);
    EXPECT_NEAR(g.knobCenter.x, 100, 1e-9);
    EXPECT_NEAR(g.knobCenter.y, 75, 1e-9);
    expectRectNear(g.adjusterKnobRect, platform::makeRect(96, 71, 8, 8));
    const Ref<PathCapturingContext> context = PathCapturingContext::context();
    drawOnScreenGradientAdjuster(*spot, *context, g, true);
    ASSERT_EQ(context->drawn().size(), 2u);
    const auto& arm = context->drawn()[0];
    EXPECT_EQ(arm.kind, Kind::stroke);
    // The arm ends at the knob's centre, y = 75, but starts 5 units below the graphic's centre,
    // leaving the middle free.
    expectRectNear(arm.path->bounds(), platform::makeRect(100, 55, 0, 20));
    // The factor is a nine-digit decimal and not 1.0 / 3: four thirds would be about 1.3e-9 away,
    // just outside this tolerance.
    EXPECT_NEAR(arm.path->lineWidth(), 4 * 0.333333333, 1e-9);
    EXPECT_EQ(arm.color.get(), main.get());
    EXPECT_EQ(context->drawn()[1].kind, Kind::fill);
    expectRectNear(context->drawn()[1].path->bounds(), g.adjusterKnobRect);

    // Conical adds the symmetry circle (diameter 0.88 · 100) and its knob, outlined in black; an
    // inactive window draws in the light colour.
    const Ref<VLDMutableGradientFill> conical = gradientOfType(kGradientConical, 0, 0);
    // Half a turn puts the symmetry knob to the left of the centre, at 100 - 44 = 56, well apart
    // from the adjuster knob at angle 0.
    conical->setSymmetryAngle(M_PI);
    const GradientAdjusterGeometry cg = gradientAdjusterGeometry(*conical, kBounds, kHalfHandle);
    context->clear();
    drawOnScreenGradientAdjuster(*conical, *context, cg, false);
    ASSERT_EQ(context->drawn().size(), 5u);
    expectRectNear(context->drawn()[2].path->bounds(), platform::makeRect(56, 6, 88, 88));
    expectRectNear(context->drawn()[3].path->bounds(), platform::makeRect(52, 46, 8, 8));
    EXPECT_EQ(context->drawn()[3].kind, Kind::fill);
    EXPECT_EQ(context->drawn()[4].kind, Kind::stroke);
    EXPECT_EQ(context->drawn()[2].color.get(), inactive.get());
    // The area that can be hit is 12 wide, 2 more on each side than the 8 wide knob that is drawn.
    expectRectNear(cg.symmetryKnobRect, platform::makeRect(50, 44, 12, 12));

    // Smaller side 64 with h = 4: R = 32 is not above 32, so nothing shows and no knob is hit.
    const GradientAdjusterGeometry small =
        gradientAdjusterGeometry(*spot, platform::makeRect(0, 0, 64, 90), 4);
    expectRectNear(small.adjusterKnobRect, Rect{});
    context->clear();
    drawOnScreenGradientAdjuster(*spot, *context, small, true);
    EXPECT_TRUE(context->drawn().empty());
    // Even a point exactly on the computed knob centre hits nothing, so a hidden adjuster cannot
    // be dragged.
    EXPECT_EQ(gradientAdjusterKnobUnderPoint(*spot, small, small.knobCenter), 0);
}

TEST(VLDGradientAdjuster, HitTestFindsTheAdjusterFirst) {
    const Ref<VLDMutableGradientFill> conical = gradientOfType(kGradientConical, 0, 0);
    conical->setSymmetryAngle(0);
    // Angle 0 with a fixed arm: K = c + 0.77 R; the symmetry knob sits at c + 0.88 R, their squares overlap.
    const GradientAdjusterGeometry g = gradientAdjusterGeometry(*conical, kBounds, kHalfHandle);
    // The adjuster knob is at x = 138.5 and reaches to 142.5, while the symmetry knob at 144 can
    // be hit from 138 to 150. The second point, 142.4, lies in both, and the adjuster has to win.
    // The points at 149.5 and 150.5 are either side of the symmetry knob's edge.
    const struct {
        Point point;
        std::int64_t knob;
    } cases[] = {
        {g.knobCenter, kGradientAdjusterKnob},
        {{g.knobCenter.x + 3.9, g.knobCenter.y}, kGradientAdjusterKnob},
        {{g.symmetryKnobCenter.x + 5.5, g.symmetryKnobCenter.y}, kGradientSymmetryKnob},
        {{g.symmetryKnobCenter.x + 6.5, g.symmetryKnobCenter.y}, 0},
        {kCentre, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gradientAdjusterKnobUnderPoint(*conical, g, c.point), c.knob) << c.point.x;
    // Without a symmetry axis there is no symmetry knob.
    const Ref<VLDMutableGradientFill> spot = gradientOfType(kGradientSpot, 0, 0);
    EXPECT_EQ(gradientAdjusterKnobUnderPoint(*spot, gradientAdjusterGeometry(*spot, kBounds, kHalfHandle),
                                             g.symmetryKnobCenter + Point{5.5, 0}),
              0);
}

// Each drag starts from a gradient with radius 50 and angle 0 (knob at c + 0.5 R) and moves the knob to
// `to` (relative to the centre, in reaches).
TEST(VLDGradientAdjuster, DraggingTheKnobFollowsTheModifiers) {
    using platform::kCommandKeyFlag;
    using platform::kControlKeyFlag;
    using platform::kShiftKeyFlag;
    const double down = M_PI / 2;
    // The arm is 0.2 R at radius 0 and 0.8 R at radius 100, so a distance d in reaches gives the
    // radius (d - 0.2) / 0.6 * 100, held within 0 to 100. Command keeps the radius and Control
    // keeps the angle; with both pressed Control wins, unless the type has no radius to change. In
    // the Shift row 0.6 radians is about 34 degrees and snaps to 30.
    const struct {
        const char* name;
        std::int32_t type;
        Point to;
        std::uint64_t flags;
        double radius;
        double angle;
    } cases[] = {
        {"out to 0.8 R sets radius 100", kGradientSpot, {0.8, 0}, 0, 100, 0},
        {"in to 0.1 R sets radius 0 and keeps the angle", kGradientSpot, {0.1, 0}, 0, 0, 0},
        {"down to 0.5 R turns only", kGradientSpot, {0, 0.5}, 0, 50, down},
        {"Command turns only", kGradientSpot, {0, 0.8}, kCommandKeyFlag, 50, down},
        {"Control changes only the radius", kGradientSpot, {0, 0.8}, kControlKeyFlag, 100, 0},
        {"Command with Control is Control",
         kGradientSpot,
         {0, 0.8},
         kCommandKeyFlag | kControlKeyFlag,
         100,
         0},
        {"Shift snaps to 30 degrees",
         kGradientSpot,
         {0.5 * std::cos(0.6), 0.5 * std::sin(0.6)},
         kShiftKeyFlag,
         50,
         M_PI / 6},
        {"a type without radius turns under Control", kGradientShade, {0, 0.8}, kControlKeyFlag, 50, down},
    };
    for (const auto& c : cases) {
        const Ref<VLDMutableGradientFill> g = gradientOfType(c.type, 50, 0);
        const GradientAdjusterGeometry before = gradientAdjusterGeometry(*g, kBounds, kHalfHandle);
        const Point target{kCentre.x + c.to.x * kReach, kCentre.y + c.to.y * kReach};
        // A drag is given as the move wanted from the knob's present centre, so the geometry
        // before the change has to be taken first.
        Point vector = target - before.knobCenter;
        EXPECT_EQ(g->resizeByMovingKnob(kGradientAdjusterKnob, &vector, c.flags, kBounds, kHalfHandle),
                  kGradientAdjusterKnob);
        EXPECT_NEAR(g->gradientRadius(), c.radius, 1e-9) << c.name;
        EXPECT_NEAR(g->gradientAngle(), c.angle, 1e-9) << c.name;
        // The vector comes back as the knob's own move.
        const Point moved = gradientAdjusterGeometry(*g, kBounds, kHalfHandle).knobCenter;
        // The knob may stop short of the pointer. Pulled in to 0.1 R it halts at 0.2 R, so the
        // vector comes back as -15 instead of the -20 asked for.
        EXPECT_NEAR(vector.x, moved.x - before.knobCenter.x, 1e-9) << c.name;
        EXPECT_NEAR(vector.y, moved.y - before.knobCenter.y, 1e-9) << c.name;
    }
}

TEST(VLDGradientAdjuster, DraggingMovesBurstsAndTurnsTheSymmetryAxis) {
    const Ref<VLDMutableGradientFill> burst = gradientOfType(kGradientRectBurst, 0, 0);
    burst->setBurstRect(platform::makeRect(0.3, 0.4, 0.4, 0.2));
    // Pulling the knob to 0.56 R gives (0.56 - 0.2) / 0.6 = 0.6, which is radius 60. The burst's
    // centre moves to 1.1 and its left edge to 0.9, so the width is cut from 0.4 to 0.1.
    Point vector = Point{kCentre.x + 0.56 * kReach, kCentre.y} -
                   gradientAdjusterGeometry(*burst, kBounds, kHalfHandle).knobCenter;
    burst->resizeByMovingKnob(kGradientAdjusterKnob, &vector, 0, kBounds, kHalfHandle);
    EXPECT_NEAR(burst->gradientRadius(), 60, 1e-9);
    expectRectNear(burst->burstRect(), platform::makeRect(0.9, 0.4, 0.1, 0.2));

    const Ref<VLDMutableGradientFill> conical = gradientOfType(kGradientConical, 30, 0.4);
    conical->setSymmetryAngle(0);
    const GradientAdjusterGeometry before = gradientAdjusterGeometry(*conical, kBounds, kHalfHandle);
    // To straight above the centre, then with Shift to 117.5 degrees, rounded to 120.
    Point up = Point{kCentre.x, kCentre.y - 30} - before.symmetryKnobCenter;
    // Dragging the symmetry knob changes the symmetry axis alone; the gradient's own angle and
    // radius have to stay as they were.
    conical->resizeByMovingKnob(kGradientSymmetryKnob, &up, 0, kBounds, kHalfHandle);
    EXPECT_NEAR(conical->symmetryAngle(), 3 * M_PI / 2, 1e-9);
    EXPECT_NEAR(conical->gradientAngle(), 0.4, 1e-12);
    EXPECT_NEAR(conical->gradientRadius(), 30, 1e-12);
    // The pointer went to 30 above the centre, but the knob stays on its circle of radius 44. It
    // moves from (144, 50) to (100, 6), hence -44 in both directions.
    EXPECT_NEAR(up.x, -44, 1e-9);
    EXPECT_NEAR(up.y, -44, 1e-9);
    // The knob has moved, so the next drag has to be measured from newly computed geometry.
    const GradientAdjusterGeometry turned = gradientAdjusterGeometry(*conical, kBounds, kHalfHandle);
    Point snap =
        Point{kCentre.x + 30 * std::cos(2.05), kCentre.y + 30 * std::sin(2.05)} - turned.symmetryKnobCenter;
    conical->resizeByMovingKnob(kGradientSymmetryKnob, &snap, platform::kShiftKeyFlag, kBounds, kHalfHandle);
    EXPECT_NEAR(conical->symmetryAngle(), 2 * M_PI / 3, 1e-9);
}
