// Free polygons, free stars, stagger stars and focus stars: knob numbers, defaults and stored keys of all
// nine kinds in one table, the curved outline and its controls, the smooth coupling over random drags,
// star point, stagger and focus drags with their limits, the named parameters and unusable stored values.

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/parametric/StellateTestSupport.h"

#include "model/GraphicFakes.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDBezier.h"
#include "shapes/parametric/VLDFocusFreeStar.h"
#include "shapes/parametric/VLDFocusSmoothFreeStar.h"
#include "shapes/parametric/VLDFocusStar.h"
#include "shapes/parametric/VLDSmoothFreeEPoly.h"
#include "shapes/parametric/VLDSmoothStaggerFreeStar.h"
#include "shapes/parametric/VLDStaggerFreeStar.h"
#include "shapes/parametric/VLDStar.h"

#include "platform/Event.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Keys that the list of every one of the nine kinds must hold, the two polygons included.
constexpr const char* kFreeKeys[] = {"Angle1FreeStellate", "Radius1FreeStellate", "Angle2FreeStellate",
                                     "Radius2FreeStellate"};
// Written by the kinds derived from VLDFreeStar and absent from the polygons. The stagger key
// belongs here because a star stores its stagger even when it offers no Stagger parameter.
constexpr const char* kStarKeys[] = {"StaggerFreeStellate", "Angle3FreeStellate", "Radius3FreeStellate",
                                     "Angle4FreeStellate", "Radius4FreeStellate"};
// Written by the three focus kinds. The other stars have focus fractions in memory but leave them
// out of their lists.
constexpr const char* kFocusKeys[] = {"FocusRadiusFreeStellate", "FocusAngleDegreesFreeStellate"};

// The four or eight control fractions, then stagger and the two focus fractions.
struct Fractions {
    // Angle and radius alternate, control 1 first: c[0] and c[1] belong to control 1, c[6] and
    // c[7] to control 4. A polygon has two controls, so c[4] to c[7] stay 0.
    double c[8];
    double stagger, focusAngle, focusRadius;
};

// Reads the fractions through the base class, so one comparison serves all nine kinds. The star
// part is added when the cast to VLDFreeStar succeeds.
Fractions fractionsOf(const VLDFreeEPoly& shape) {
    Fractions f{{shape.c1AngleFraction(), shape.c1RadiusFraction(), shape.c2AngleFraction(),
                 shape.c2RadiusFraction(), 0, 0, 0, 0},
                0,
                0,
                0};
    if (const auto* star = dynamic_cast<const VLDFreeStar*>(&shape)) {
        f.c[4] = star->c3AngleFraction();
        f.c[5] = star->c3RadiusFraction();
        f.c[6] = star->c4AngleFraction();
        f.c[7] = star->c4RadiusFraction();
        f.stagger = star->staggerAngleFraction();
        f.focusAngle = star->focusAngleFraction();
        f.focusRadius = star->focusRadiusFraction();
    }
    return f;
}

// Stored numbers keep twelve significant digits.
void expectFractions(const Fractions& a, const Fractions& b, const std::string& name) {
    // A fraction such as 1.03243327 rounded to twelve digits is off by at most 5e-12, inside the
    // tolerance of 1e-11.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(a.c[i], b.c[i], 1e-11) << name << " fraction " << i;
    EXPECT_NEAR(a.stagger, b.stagger, 1e-11) << name;
    EXPECT_NEAR(a.focusAngle, b.focusAngle, 1e-11) << name;
    EXPECT_NEAR(a.focusRadius, b.focusRadius, 1e-11) << name;
}

// The control points of curve element i.
void curveControls(const VLDBezier& shape, int i, Point* a, Point* b, Point* end) {
    // A curve element has two controls and then its end. A failed assertion returns from this
    // helper alone: a, b and end stay as the caller had them and the test goes on.
    Point points[3];
    ASSERT_EQ(shape.bezPath()->elementAt(i, points), platform::PathElement::curveTo) << i;
    *a = points[0];
    *b = points[1];
    *end = points[2];
}

// shape() is public because the makers in the kinds table are not members of the fixture and have
// to call it.
class FreeStarTest : public ::testing::Test {
public:
    void SetUp() override { registerShapeGraphicClasses(); }
    // The table below makes its shapes through this.
    template <typename Shape>
    Ref<Shape> shape(std::int64_t sides = 5, double radius = 100, double inside = 40) {
        // The start angle is 0.3 radians and not 0, so a formula that leaves it out gives a wrong
        // point. Many expected values below rest on this 0.3 and on the radii 100 and 40.
        Ref<Shape> made = placed<Shape>(sides, radius, inside, 0.3);
        made->setGraphicDocument(&doc);
        return made;
    }
    // Googletest builds a new fixture for each test, so a grid or group setting made here does not
    // reach the next test. The document also outlives the shapes, which are local to the test
    // bodies.
    FakeDocument doc;
};

// One row of the table. star tells whether the class derives from VLDFreeStar, focus whether the
// focus keys are stored.
struct KindCase {
    const char* name;
    std::function<Ref<VLDFreeEPoly>(FreeStarTest&, std::int64_t)> make;
    bool star, focus, stagger;
    // nKnobs and maxKnobIndex for n sides; the focus knob's number, 0 for none.
    std::function<std::int64_t(std::int64_t)> nKnobs, maxKnob, focusKnob;
    Fractions defaults;
};

// Gives nine classes one function type. The Ref turns into a Ref to the base on return, which is
// why the tests cast back to VLDFreeStar before they make star calls.
template <typename Shape> std::function<Ref<VLDFreeEPoly>(FreeStarTest&, std::int64_t)> maker() {
    return [](FreeStarTest& test, std::int64_t sides) { return test.shape<Shape>(sides); };
}

// For 5 sides the formulas give 7 knobs with highest number 16 for the polygons, 14 and 24 for the
// stars without a focus, 15 and 25 for the two free focus stars. Count and highest number differ,
// so neither can stand for the other.
std::vector<KindCase> kinds() {
    const auto poly = [](std::int64_t n) { return n + 2; };
    const auto polyMax = [](std::int64_t n) { return n + 11; };
    const auto star = [](std::int64_t n) { return 2 * n + 4; };
    const auto starMax = [](std::int64_t n) { return 2 * n + 14; };
    const auto focusFree = [](std::int64_t n) { return 2 * n + 5; };
    // The focus takes the highest number here, so the same function serves as maxKnob and
    // focusKnob in these rows: 25 for 5 sides.
    const auto focusFreeMax = [](std::int64_t n) { return 2 * n + 15; };
    const auto none = [](std::int64_t) { return std::int64_t{0}; };
    // Controls 3 and 4 mirror 2 and 1 about the middle of the period: 2/3 is 1 - 1/3 and 5/6 is 1
    // - 1/6, with equal radii. With stagger 0.5 the two flanks of a point are alike.
    const Fractions freeStar{{1.0 / 6, 0.8, 1.0 / 3, 0.6, 2.0 / 3, 0.6, 5.0 / 6, 0.8}, 0.5, 0, 0};
    const Fractions smoothStar{
        {0.137145072, 1.03243327, 0.117254242, 0.49543193, 0.851722896, 0.53151387, 0.849576294, 0.974738896},
        0.5,
        0,
        0};
    // The focus kinds share the star's controls and stagger and differ in their two focus
    // fractions.
    Fractions focusFreeStar = freeStar;
    focusFreeStar.focusAngle = 0.5;
    focusFreeStar.focusRadius = 0.25;
    Fractions focusSmooth = smoothStar;
    focusSmooth.focusAngle = 0.5;
    focusSmooth.focusRadius = 0.25;
    return {
        {"free polygon",
         maker<VLDFreeEPoly>(),
         false,
         false,
         false,
         poly,
         polyMax,
         none,
         {{1.0 / 3, 0.8, 2.0 / 3, 1.2}, 0, 0, 0}},
        {"smooth free polygon",
         maker<VLDSmoothFreeEPoly>(),
         false,
         false,
         false,
         poly,
         polyMax,
         none,
         {{0.5, 0.8, 0.582537, 1.39870524}, 0, 0, 0}},
        {"free star", maker<VLDFreeStar>(), true, false, false, star, starMax, none, freeStar},
        {"smooth free star", maker<VLDSmoothFreeStar>(), true, false, false, star, starMax, none, smoothStar},
        {"stagger star",
         maker<VLDStaggerFreeStar>(),
         true,
         false,
         true,
         star,
         starMax,
         none,
         {{1.0 / 12, 0.8, 1.0 / 6, 0.6, 2.0 / 3, 0.6, 5.0 / 6, 0.8}, 5.0 / 6, 0, 0}},
        {"smooth stagger star",
         maker<VLDSmoothStaggerFreeStar>(),
         true,
         false,
         true,
         star,
         starMax,
         none,
         {{0.14432691, 0.886325359, -0.41267091, 0.429784358, 0.531206608, 0.563144147, 0.813263178,
           1.2265836},
          0.286771178,
          0,
          0}},
        {"focus star", maker<VLDFocusStar>(), true, true, false, star,
         [](std::int64_t n) { return 2 * n + 13; }, [](std::int64_t n) { return 2 * n + 11; }, focusFreeStar},
        {"focus free star", maker<VLDFocusFreeStar>(), true, true, false, focusFree, focusFreeMax,
         focusFreeMax, focusFreeStar},
        {"focus smooth star", maker<VLDFocusSmoothFreeStar>(), true, true, false, focusFree, focusFreeMax,
         focusFreeMax, focusSmooth},
    };
}

} // namespace

TEST_F(FreeStarTest, EveryKindHasItsKnobNumbersDefaultsAndStoredKeys) {
    for (const KindCase& c : kinds()) {
        // Two side counts, since a single one could not tell a formula in n from a constant.
        for (const std::int64_t n : {5, 7}) {
            const Ref<VLDFreeEPoly> made = c.make(*this, n);
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(n) + " sides");
            EXPECT_EQ(made->nKnobs(), c.nKnobs(n));
            EXPECT_EQ(made->maxKnobIndex(), c.maxKnob(n));
            const auto* star = dynamic_cast<const VLDFreeStar*>(made.get());
            EXPECT_EQ(star != nullptr, c.star);
            if (star) {
                EXPECT_EQ(star->focusStellateKnob(), c.focusKnob(n));
            }
            expectFractions(fractionsOf(*made), c.defaults, c.name);
            // Every knob the kind shows answers its own hit test and no two share a number.
            std::vector<std::int64_t> shown;
            for (std::int64_t control = 1; control <= made->controlCount(); ++control)
                shown.push_back(made->controlKnob(control));
            if (star && star->focusStellateKnob())
                shown.push_back(star->focusStellateKnob());
            for (const std::int64_t knob : shown) {
                EXPECT_LE(knob, made->maxKnobIndex());
                // Going from number to point and back also catches two knobs on one spot: the hit
                // test can answer just one number for it, so the other knob fails.
                EXPECT_EQ(made->knobUnderPoint(made->pointForKnob(knob)), knob);
            }
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());

            const PlistValue list = made->propertyListRepresentation();
            for (const char* key : kFreeKeys)
                EXPECT_FALSE(list[key].isNull()) << key;
            for (const char* key : kStarKeys)
                EXPECT_EQ(list[key].isNull(), !c.star) << key;
            for (const char* key : kFocusKeys)
                EXPECT_EQ(list[key].isNull(), !c.focus) << key;
            // A list without the kind's keys reads back the defaults of the class being read.
            PlistValue bare = list;
            // Takes out all eleven keys, also those the kind did not write, so removing an absent
            // key must do no harm.
            for (const char* key : kFreeKeys)
                bare.mutableDictionary()->remove(key);
            for (const char* key : kStarKeys)
                bare.mutableDictionary()->remove(key);
            for (const char* key : kFocusKeys)
                bare.mutableDictionary()->remove(key);
            // Made with 3 sides, so the sidesStellate check below can pass only if the 5 or 7 came
            // from the list.
            const Ref<VLDFreeEPoly> read = c.make(*this, 3);
            read->loadPropertyListRepresentation(bare);
            expectFractions(fractionsOf(*read), c.defaults, c.name);
            EXPECT_EQ(read->sidesStellate(), n);
        }
    }
}

TEST_F(FreeStarTest, TheStoredFormRoundTripsAndRebuildsTheOutline) {
    for (const KindCase& c : kinds()) {
        SCOPED_TRACE(c.name);
        const Ref<VLDFreeEPoly> made = c.make(*this, 6);
        made->setC1AngleFraction(0.21);
        made->setC2RadiusFraction(1.37);
        if (auto* star = dynamic_cast<VLDFreeStar*>(made.get())) {
            star->setC3AngleFraction(0.71);
            star->setC4RadiusFraction(0.93);
            star->setStaggerAngleFraction(0.43);
            star->setFocusAngleFraction(0.17);
            star->setFocusRadiusFraction(0.33);
        }
        // The outline is compared below, so it is rebuilt from the new fractions first.
        made->bezCreate();
        const Ref<VLDFreeEPoly> read = c.make(*this, 3);
        read->loadPropertyListRepresentation(made->propertyListRepresentation());
        Fractions expected = fractionsOf(*made);
        if (!c.focus) {
            // Kinds without a focus do not store it; the reader keeps its own.
            expected.focusAngle = fractionsOf(*read).focusAngle;
            expected.focusRadius = fractionsOf(*read).focusRadius;
        }
        expectFractions(fractionsOf(*read), expected, c.name);
        const Ref<VLDGraphic> copied = made->copy();
        // Reader and copy go through the same check. The copy comes back as a VLDGraphic, and a
        // failed cast gives null, which the assertion catches.
        for (const VLDBezier* other :
             {static_cast<const VLDBezier*>(read.get()), dynamic_cast<const VLDBezier*>(copied.get())}) {
            ASSERT_NE(other, nullptr);
            ASSERT_EQ(other->bezPath()->elementCount(), made->bezPath()->elementCount());
            for (int i = 0; i < made->bezPath()->elementCount(); ++i) {
                // Zeroed, because an element such as closePath fills fewer than three points; the
                // unfilled slots then compare equal.
                Point a[3] = {}, b[3] = {};
                made->bezPath()->elementAt(i, a);
                other->bezPath()->elementAt(i, b);
                for (int k = 0; k < 3; ++k)
                    EXPECT_TRUE(pointsNear(a[k], b[k], 1e-7)) << i;
            }
        }
    }
}

TEST_F(FreeStarTest, UnusableStoredFractionsKeepTheClassDefaults) {
    for (const KindCase& c : kinds()) {
        SCOPED_TRACE(c.name);
        PlistValue list = c.make(*this, 5)->propertyListRepresentation();
        for (const char* key : kFreeKeys)
            list.mutableDictionary()->set(key, PlistValue::string("nan"));
        for (const char* key : kStarKeys)
            list.mutableDictionary()->set(key, PlistValue::string("inf"));
        for (const char* key : kFocusKeys)
            list.mutableDictionary()->set(key, PlistValue::string("-inf"));
        const Ref<VLDFreeEPoly> read = c.make(*this, 5);
        read->loadPropertyListRepresentation(list);
        expectFractions(fractionsOf(*read), c.defaults, c.name);
        // A value that is not finite would spread from a control into the bounds, so the outline
        // is checked as well as the fractions.
        const platform::Rect bounds = read->bezierPreciseBounds();
        EXPECT_TRUE(std::isfinite(bounds.origin.x) && std::isfinite(bounds.size.width));
    }
}

// The group knows a member's knob by an offset number. The highest control and the focus are the
// first to fall outside a range that is too short for the kind.
TEST_F(FreeStarTest, AFreeStarInAGroupInFreeEditKeepsItsHighestKnobs) {
    doc.documentGroupEdit = kGroupEditFree;
    for (const KindCase& c : kinds()) {
        SCOPED_TRACE(c.name);
        const Ref<VLDFreeEPoly> member = c.make(*this, 5);
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        // A single member, so its knob numbers start right at kFirstMemberKnob and the expected
        // number needs no further offset.
        group->setGroupArray({member});
        group->setGraphicDocument(&doc);
        // The kind's highest control, then its focus.
        std::vector<std::int64_t> knobs;
        if (member->controlCount() > 0)
            knobs.push_back(member->controlKnob(member->controlCount()));
        if (const auto* star = dynamic_cast<const VLDFreeStar*>(member.get());
            star && star->focusStellateKnob())
            knobs.push_back(star->focusStellateKnob());
        for (const std::int64_t knob : knobs) {
            const Point at = member->pointForKnob(knob);
            const std::int64_t groupKnob = group->knobUnderPoint(at);
            EXPECT_EQ(groupKnob, VLDGroup::kFirstMemberKnob + knob);
            Point vector{3, -2};
            // Called with the group's number: the group has to turn it back into the member's own
            // knob and pass the drag on.
            group->resizeByMovingKnob(groupKnob, &vector, 0);
            EXPECT_FALSE(pointsNear(member->pointForKnob(knob), at, 1e-6)) << knob;
        }
    }
}

// Free polygons

TEST_F(FreeStarTest, FreePolygonSidesUseTheSharedControlsOfEachSector) {
    const Ref<VLDFreeEPoly> poly = shape<VLDFreeEPoly>();
    const double sector = 2 * kPi / 5;
    for (int i = 1; i <= 5; ++i) {
        Point a, b, end;
        curveControls(*poly, i, &a, &b, &end);
        // Curve i starts at apex i - 1, so the first one starts at the start angle 0.3.
        const double theta = 0.3 + (i - 1) * sector;
        // Default control 1 is 1/3 and 0.8: 24 degrees into the sector of 72, at 0.8 * 100 = 80.
        // Control 2 is 2/3 and 1.2: 48 degrees, at 120. The same fractions apply in each of the
        // five sectors.
        EXPECT_TRUE(pointsNear(a, scaled(80, unit(theta + sector / 3)), 1e-9)) << i;
        EXPECT_TRUE(pointsNear(b, scaled(120, unit(theta + 2 * sector / 3)), 1e-9)) << i;
        EXPECT_TRUE(pointsNear(end, poly->apexEPoly(i), 1e-9)) << i;
    }
    // (0, 1) and (1, 1) put the controls on the apexes: the straight polygon.
    poly->setC1AngleFraction(0);
    poly->setC1RadiusFraction(1);
    poly->setC2AngleFraction(1);
    poly->setC2RadiusFraction(1);
    poly->bezCreate();
    for (int i = 1; i <= 5; ++i) {
        Point a, b, end;
        curveControls(*poly, i, &a, &b, &end);
        EXPECT_TRUE(pointsNear(a, poly->apexEPoly(i - 1), 1e-9)) << i;
        EXPECT_TRUE(pointsNear(b, end, 1e-9)) << i;
    }
    // The polygon is straight at this moment, yet it still counts as curved: no snapping lines, no
    // segments to orient by, no fillet and a path in SVG. The answers follow the class, not the
    // current fractions.
    EXPECT_EQ(poly->nSnappingLines(), 0u);
    EXPECT_EQ(poly->orientSegments(), 0);
    EXPECT_GT(poly->nSnappingPoints(), 0u);
    EXPECT_EQ(shape<VLDSmoothFreeEPoly>()->nSnappingPoints(), 0u);
    EXPECT_FALSE(poly->acceptsFillet());
    EXPECT_FALSE(shape<VLDSmoothFreeEPoly>()->acceptsFillet());
    EXPECT_EQ(svgShapeElement(*poly).name, "path");
}

// Each drag aims control 1 at a fixed point and reads back the fractions. The angle fraction has
// to end above -n/2 and at most at n/2.
TEST_F(FreeStarTest, ControlDragsStopAtFiveRadiiAndTheirAngleStaysWithinHalfTheSides) {
    struct Case {
        const char* name;
        std::int64_t sides;
        Point to;
        double radius;
    };
    // With radius 100, a target at 900 would be fraction 9 and is cut to 5. A half turn is 2.5
    // sectors of 72 degrees for 5 sides and 4 sectors of 45 for 8. The tiny y puts the target just
    // beside the half turn, where the sign of the angle flips.
    const Case cases[] = {{"far out", 5, {900, 0}, 5},
                          {"onto the centre", 5, {0, 0}, 0},
                          {"half a turn, 5 sides", 5, {-60, -0.0001}, 0.6},
                          {"half a turn, 8 sides", 8, {-60, 0.0001}, 0.6}};
    for (const Case& c : cases) {
        const Ref<VLDFreeEPoly> poly = shape<VLDFreeEPoly>(c.sides);
        // Start angle 0 lets the target's own angle, divided by the sector, be the expected
        // fraction.
        poly->setStartAngleStellate(0);
        poly->setC1AngleFraction(0);
        poly->setC1RadiusFraction(0.6);
        poly->bezCreate();
        // resizeByMovingKnob takes a distance to move, not a target, so the present handle is
        // subtracted.
        Point vector = c.to - poly->control1HandlePoint();
        poly->resizeByMovingKnob(poly->control1Knob(), &vector, 0);
        EXPECT_NEAR(poly->c1RadiusFraction(), c.radius, 1e-6) << c.name;
        const double half = static_cast<double>(c.sides) / 2;
        EXPECT_GT(poly->c1AngleFraction(), -half) << c.name;
        EXPECT_LE(poly->c1AngleFraction(), half) << c.name;
        // Picks the two half-turn rows. The sign is left open, since both ends of the range
        // describe nearly the same direction.
        if (c.radius > 0 && c.to.x < 0) {
            EXPECT_NEAR(std::abs(poly->c1AngleFraction()), half, 1e-4) << c.name;
        }
    }
}

TEST_F(FreeStarTest, WithSevenSidesApexAndControlKnobsEachMoveTheirOwnPoint) {
    const Ref<VLDFreeEPoly> poly = shape<VLDFreeEPoly>(7);
    EXPECT_EQ(poly->control1Knob(), 17);
    EXPECT_EQ(poly->control2Knob(), 18);
    for (std::int64_t knob = 9; knob <= 18; ++knob) {
        // 16 is a gap in the numbering: 9 to 18 without it are nine numbers, which matches nKnobs,
        // 7 + 2.
        if (knob == 16)
            continue;
        const Ref<VLDFreeEPoly> dragged = shape<VLDFreeEPoly>(7);
        const Point before = dragged->pointForKnob(knob);
        Point vector{4, 3};
        dragged->resizeByMovingKnob(knob, &vector, platform::kControlKeyFlag);
        EXPECT_FALSE(pointsNear(dragged->pointForKnob(knob), before, 1e-6)) << knob;
        if (knob >= 17) {
            // A control drag moves nothing else.
            EXPECT_TRUE(pointsNear(dragged->apexEPoly(0), poly->apexEPoly(0))) << knob;
            EXPECT_TRUE(pointsNear(dragged->pointForKnob(knob == 17 ? 18 : 17),
                                   poly->pointForKnob(knob == 17 ? 18 : 17)))
                << knob;
        }
    }
}

TEST_F(FreeStarTest, NamedParametersReadAndWriteTheRawFractions) {
    const Ref<VLDFreeEPoly> poly = shape<VLDFreeEPoly>();
    const std::vector<std::string> names = poly->stellateParameterNameStrings();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[1], "Angle 1");
    EXPECT_EQ(names[4], "Radius 2");
    // Typed values are stored as given: -7.5 lies beyond the 2.5 sectors, and 12 beyond the 5
    // radii, at which a drag stops.
    poly->setValueForParameter(-7.5, "Angle 1");
    poly->setValueForParameter(12, "Radius 2");
    EXPECT_EQ(poly->c1AngleFraction(), -7.5);
    EXPECT_EQ(poly->valueWithParameter("Radius 2"), 12);
    const Ref<VLDStaggerFreeStar> stagger = shape<VLDStaggerFreeStar>();
    EXPECT_EQ(stagger->stellateParameterNameStrings().back(), "Stagger");
    stagger->setValueForParameter(3.25, "Stagger");
    EXPECT_EQ(stagger->staggerAngleFraction(), 3.25);
    // The plain free star stores a stagger and has a setter for it, but does not offer it by name.
    EXPECT_FALSE(shape<VLDFreeStar>()->acceptsParameter("Stagger"));
}

// The smooth coupling, over random drags of every control.

void expectSmoothAt(Point pivot, Point a, Point b, const std::string& what) {
    // pivot lies on the segment between a and b.
    const double whole = distanceBetweenPoints(a, b);
    // The two parts add up to the whole only when pivot lies between a and b. With a at 0, b at 10
    // and pivot at 4, 4 + 6 = 10; with a at 3, b at 5 and pivot at 0, 3 + 5 = 8 against 2. So
    // handles on the same side fail too.
    EXPECT_NEAR(distanceBetweenPoints(a, pivot) + distanceBetweenPoints(pivot, b), whole, 1e-6 * (1 + whole))
        << what;
}

TEST_F(FreeStarTest, SmoothKindsKeepTheHandlesOfEachPointOnOneLine) {
    // A fixed seed gives the same drags on each run with one standard library, so a failing trial
    // can be repeated.
    std::mt19937 random(215);
    std::uniform_real_distribution<double> step(-25, 25);
    for (int trial = 0; trial < 40; ++trial) {
        const Ref<VLDSmoothFreeEPoly> poly = shape<VLDSmoothFreeEPoly>(5 + trial % 3);
        const std::int64_t control = 1 + trial % 2;
        const std::int64_t other = 3 - control;
        // The partner has to swing round to stay in line, but its distance from the apex must not
        // change.
        const double kept = distanceBetweenPoints(poly->apexEPoly(1), poly->controlHandlePoint(other));
        // Braces make the two random calls run from left to right, so x takes the first number on
        // any compiler.
        Point vector{step(random), step(random)};
        poly->resizeByMovingKnob(poly->controlKnob(control), &vector, 0);
        expectSmoothAt(poly->apexEPoly(1), poly->control1HandlePoint(), poly->control2HandlePoint(),
                       "polygon trial " + std::to_string(trial));
        EXPECT_NEAR(distanceBetweenPoints(poly->apexEPoly(1), poly->controlHandlePoint(other)), kept, 1e-6);
    }
    for (int trial = 0; trial < 80; ++trial) {
        Ref<VLDFreeStar> star;
        switch (trial % 3) {
        case 0:
            star = shape<VLDSmoothFreeStar>(5 + trial % 4);
            break;
        case 1:
            star = shape<VLDSmoothStaggerFreeStar>(5 + trial % 4);
            break;
        default:
            star = shape<VLDFocusSmoothFreeStar>(5 + trial % 4);
            break;
        }
        for (int drag = 0; drag < 3; ++drag) {
            // Three different controls in a row on the same star: trial 2 drags 3, 4 and 1.
            // Controls 1 and 4 are partners at outer point 2, controls 2 and 3 at inner point 1.
            const std::int64_t control = 1 + (trial + drag) % 4;
            Point vector{step(random), step(random)};
            star->resizeByMovingKnob(star->controlKnob(control), &vector, 0);
            const std::string what =
                "star trial " + std::to_string(trial) + " control " + std::to_string(control);
            // The defaults need not be smooth: the pair the drag touched is.
            if (control == 1 || control == 4)
                expectSmoothAt(star->freeStarPoint(2), star->controlHandlePoint(1),
                               star->controlHandlePoint(4), what);
            else
                expectSmoothAt(star->freeStarPoint(1), star->controlHandlePoint(2),
                               star->controlHandlePoint(3), what);
        }
        // The handles shown are the outline's own control points around points 1 and 2.
        Point a, b, end, c, d;
        // Curve i ends at point i. Handle 2 is thus the second control of curve 1, handle 3 the
        // first control of curve 2, and handle 1 the first control of curve 3, which leaves point
        // 2.
        curveControls(*star, 1, &a, &b, &end);
        curveControls(*star, 2, &c, &d, &end);
        EXPECT_TRUE(pointsNear(b, star->controlHandlePoint(2), 1e-9));
        EXPECT_TRUE(pointsNear(c, star->controlHandlePoint(3), 1e-9));
        curveControls(*star, 3, &a, &b, &end);
        EXPECT_TRUE(pointsNear(a, star->controlHandlePoint(1), 1e-9));
    }
}

// Free stars

TEST_F(FreeStarTest, TheStaggerPlacesTheInnerPointsWithinTheirPeriod) {
    const Ref<VLDFreeStar> star = shape<VLDFreeStar>(6);
    const double period = 2 * kPi / 6;
    // Point 3 is the second inner point, so it lies one whole period plus the stagger 0.5 after
    // the start: 1.5 * 60 = 90 degrees past 0.3.
    EXPECT_TRUE(pointsNear(star->freeStarPoint(3), scaled(40, unit(0.3 + period * 1.5)), 1e-9));
    // Stagger 0 puts an inner point on the ray of the outer point before it. freeStarPoint follows
    // the setter without a bezCreate between.
    star->setStaggerAngleFraction(0);
    EXPECT_TRUE(pointsNear(star->freeStarPoint(3), scaled(40, unit(0.3 + period)), 1e-9));
    // The stagger knob dragged half a turn stays within half the sides.
    const Ref<VLDStaggerFreeStar> stagger = shape<VLDStaggerFreeStar>(6);
    const Point before = stagger->pointForKnob(11);
    // From the point to its mirror image through the centre, which is exactly half a turn at the
    // same radius.
    Point vector = Point{-before.x, -before.y} - before;
    // 5/6 + 3 = 3.8333 is above half of six sides, so a full turn of six periods comes off, which
    // leaves -2.1667.
    stagger->resizeByMovingKnob(11, &vector, 0);
    // 5/6 of a period plus half a turn (three periods) wraps round to 5/6 - 3.
    EXPECT_NEAR(stagger->staggerAngleFraction(), 5.0 / 6 - 3, 1e-9);
    EXPECT_GT(stagger->staggerAngleFraction(), -3);
}

TEST_F(FreeStarTest, StarPointDragsSetTheirRadiusAndTurnUnlessControlIsHeld) {
    // The grid stays on for all three drags, so the two with Control held also show that it is not
    // applied there.
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    {
        const Ref<VLDFreeStar> star = shape<VLDFreeStar>();
        Point vector{13, 7};
        // Computed before the call, because the drag may write into vector.
        const Point p = star->pointForKnob(10) + vector;
        star->resizeByMovingKnob(10, &vector, platform::kControlKeyFlag);
        // The radius becomes the pointer's distance from the centre and the pointer's angle is
        // dropped: the start angle keeps 0.3 exactly.
        EXPECT_NEAR(star->radiusStellate(), std::hypot(p.x, p.y), 1e-9);
        EXPECT_EQ(star->startAngleStellate(), 0.3);
        EXPECT_EQ(star->insideRadiusStellate(), 40);
    }
    {
        const Ref<VLDFreeStar> star = shape<VLDFreeStar>();
        Point vector{13, 7};
        star->resizeByMovingKnob(10, &vector, 0);
        const Point q = star->pointForKnob(10);
        // remainder gives the signed distance to the nearest multiple of 10, so 79.9999999999
        // passes as well, where fmod would give almost 10.
        EXPECT_NEAR(std::remainder(q.x, 10), 0, 1e-9);
        EXPECT_NEAR(std::remainder(q.y, 10), 0, 1e-9);
        EXPECT_NE(star->startAngleStellate(), 0.3);
    }
    {
        // Knob 13 is inner point 3. With Control held it changes the inside radius and leaves
        // outer radius and stagger as they were.
        const Ref<VLDFreeStar> star = shape<VLDFreeStar>();
        Point vector{-5, 9};
        const Point p = star->pointForKnob(13) + vector;
        star->resizeByMovingKnob(13, &vector, platform::kControlKeyFlag);
        EXPECT_NEAR(star->insideRadiusStellate(), std::hypot(p.x, p.y), 1e-9);
        EXPECT_EQ(star->radiusStellate(), 100);
        EXPECT_EQ(star->staggerAngleFraction(), 0.5);
    }
}

TEST_F(FreeStarTest, OnlyTheFirstInnerPointOfAStaggerStarHasAKnob) {
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    const Ref<VLDStaggerFreeStar> star = shape<VLDStaggerFreeStar>();
    // Star points are numbered from 10 on, so point k has knob 10 + k. Inner point 3 answers 0, no
    // knob; outer point 4 answers 14.
    EXPECT_EQ(star->knobUnderPoint(star->freeStarPoint(1)), 11);
    EXPECT_EQ(star->knobUnderPoint(star->freeStarPoint(3)), 0);
    EXPECT_EQ(star->knobUnderPoint(star->freeStarPoint(4)), 14);
    // Controls 2 and 3 sit around the inner point. Their old places are kept to show that they
    // travel with it.
    const Point h2 = star->control2HandlePoint(), h3 = star->control3HandlePoint();
    Point vector{3.3, -4.1};
    const Point p = star->pointForKnob(11) + vector;
    star->resizeByMovingKnob(11, &vector, 0);
    // The vector comes back unchanged, so nothing was snapped although the grid is on.
    EXPECT_TRUE(pointsNear(vector, {3.3, -4.1}));
    EXPECT_NEAR(star->insideRadiusStellate(), std::hypot(p.x, p.y), 1e-9);
    EXPECT_EQ(star->startAngleStellate(), 0.3);
    // No grid: the point sits exactly under the pointer.
    EXPECT_TRUE(pointsNear(star->freeStarPoint(1), p, 1e-9));
    EXPECT_TRUE(pointsNear(star->control2HandlePoint(), h2 + vector, 1e-9));
    EXPECT_TRUE(pointsNear(star->control3HandlePoint(), h3 + vector, 1e-9));
}

// Focus stars

TEST_F(FreeStarTest, AFocusStarWithItsFocusOnTheCentreIsTheOrdinaryStar) {
    const Ref<VLDFocusStar> focus = shape<VLDFocusStar>(6);
    // The inner points are placed about the focus, so a focus on the centre gives back the
    // ordinary star.
    focus->setFocusRadiusFraction(0);
    focus->bezCreate();
    const Ref<VLDStar> plain = placed<VLDStar>(6, 100, 40, 0.3);
    const std::vector<Point> a = outlineVertices(*focus), b = outlineVertices(*plain);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(pointsNear(a[i], b[i], 1e-9)) << i;
    EXPECT_TRUE(focus->acceptsFillet());
    EXPECT_FALSE(shape<VLDFocusFreeStar>()->acceptsFillet());
    EXPECT_FALSE(shape<VLDFocusSmoothFreeStar>()->acceptsFillet());

    // 900 from the centre is 9 radii, cut to 2.2. For six sides the angle has to stay above -3 and
    // at most at 3.
    Point vector{900, 0};
    focus->resizeByMovingKnob(focus->focusStellateKnob(), &vector, 0);
    EXPECT_EQ(focus->focusRadiusFraction(), 2.2);
    EXPECT_GT(focus->focusAngleFraction(), -3);
    EXPECT_LE(focus->focusAngleFraction(), 3);
}

TEST_F(FreeStarTest, TheFocusStarOffersOnlyItsFocusFractions) {
    const Ref<VLDFocusStar> focus = shape<VLDFocusStar>();
    EXPECT_EQ(focus->stellateParameterNameStrings(),
              (std::vector<std::string>{"Focus Angle", "Focus Radius"}));
    // A name the shape does not offer reads as 0 and is ignored when written, so the start angle
    // keeps 0.3 radians.
    EXPECT_EQ(focus->valueWithParameter("Start Angle"), 0);
    focus->setValueForParameter(90, "Start Angle");
    EXPECT_EQ(focus->startAngleStellate(), 0.3);
    focus->setValueForParameter(0.7, "Focus Radius");
    EXPECT_EQ(focus->focusRadiusFraction(), 0.7);
    const std::vector<std::string> free = shape<VLDFocusFreeStar>()->stellateParameterNameStrings();
    ASSERT_EQ(free.size(), 11u);
    EXPECT_EQ(free[9], "Focus Angle");
}

TEST_F(FreeStarTest, AFocusFreeStarTakesItsInnerControlsAboutTheFocus) {
    const Ref<VLDFocusFreeStar> star = shape<VLDFocusFreeStar>();
    star->setFocusRadiusFraction(0.4);
    star->setFocusAngleFraction(0.2);
    star->bezCreate();
    const Point f = star->focusPointStellate();
    // The checks below need the focus clearly away from the centre; otherwise distances from
    // either would agree.
    EXPECT_FALSE(pointsNear(f, {}, 1));
    Point a, b, end;
    curveControls(*star, 1, &a, &b, &end);
    EXPECT_TRUE(pointsNear(b, star->control2HandlePoint(), 1e-9));
    // 1/3 and 0.6 are the untouched defaults of control 2, here measured about the focus.
    EXPECT_TRUE(pointsNear(b, star->insideControlPointWithAngleFraction(1.0 / 3, 0.6), 1e-9));
    curveControls(*star, 2, &a, &b, &end);
    EXPECT_TRUE(pointsNear(a, star->control3HandlePoint(), 1e-9));
    // Inner points lie on the circle about the focus.
    EXPECT_NEAR(distanceBetweenPoints(star->freeStarPoint(3), f), 40, 1e-9);
    // Dragging an inner point measures the inside radius from the focus.
    Point vector{2, 5};
    const Point p = star->pointForKnob(11) + vector;
    star->resizeByMovingKnob(11, &vector, platform::kControlKeyFlag);
    EXPECT_NEAR(star->insideRadiusStellate(), distanceBetweenPoints(f, p), 1e-9);
}
