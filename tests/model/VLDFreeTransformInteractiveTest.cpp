/*
 * Drives a free-transform group through rotating, scaling, skewing, moving, drawing, hit testing
 * and storing, and checks the matrices, bounds and handles that result. The fixture holds a group
 * with one member in a fake document, and the member records where each drawing puts it, so the
 * picture can be compared with the outline. Two transforms are involved: the group's linear one,
 * which acts about the member's centre, and the exo transform, which is applied after it. Handles
 * can be hit only once they have been drawn, so the tests that look for them draw first.
 */
#include "model/VLDFreeTransformInteractive.h"
#include "model/ShapeGraphic.h"

#include "attributes/HandleThemeScope.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDGeometryPlists.h"

#include "platform/RecordingGraphicsContext.h"

#include "GroupFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::AffineTransform;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

// Named, so that its helpers stay apart from the other tests' in a unity build.
namespace free_transform_tests {

// Modifier bits passed as the flags of resizeByMovingKnob; each is a single bit, so they are
// tested with a mask.
constexpr std::uint64_t kShift = 0x20000;
constexpr std::uint64_t kOption = 0x80000;
constexpr double kPiRadians = std::numbers::pi;

// A shape that moves by moving its rectangle and records where each drawing puts it on the page.
class DrawnShape : public ShapeGraphic {
public:
    // The bounds depend on the rectangle, so they are invalidated once it has changed.
    void moveBy(Point vector) override {
        shape.origin = shape.origin + vector;
        invalidateBounds();
    }
    // Emits nothing into the context, so whatever a test finds in the log comes from the group.
    // The rectangle kept is the box around the transformed shape, which equals the shape itself
    // only for quarter turns and plain scaling or shifting.
    void drawWithRect(platform::GraphicsContext& context, const Rect&, const VLDColorModification&,
                      bool) const override {
        drawnAt.push_back(context.currentTransform().transformRectBounds(shape));
    }
    mutable std::vector<Rect> drawnAt;
};

void expectRect(const Rect& actual, const Rect& expected, const std::string& what, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, tolerance) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, tolerance) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance) << what;
}

void expectPoint(Point actual, Point expected, const std::string& what, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// A free-transform group of one 100 × 50 member at the origin, in a document whose half handle width is
// 4 (so the minimum size is 16).
struct FreeFixture {
    // The member's shape is set before it joins the group, so the group starts out with its final
    // size.
    explicit FreeFixture(const Rect& shape = platform::makeRect(0, 0, 100, 50)) {
        document.controller.halfHandleWidth = 4;
        member->shape = shape;
        // Lets the group scale each direction on its own; the scaling test turns it off for the
        // case limited to uniform scaling.
        member->scales = true;
        group->groupAddGraphic(member);
        group->setGraphicDocument(&document);
    }
    platform::AffineTransformStruct linear() const { return group->linearTransform().transformStruct(); }
    // Declared first and so destroyed last: the group holds a plain pointer to it.
    FakeDocument document;
    Ref<DrawnShape> member = platform::make<DrawnShape>();
    Ref<VLDFreeTransformInteractive> group = platform::make<VLDFreeTransformInteractive>();
};

// Before any transform is set, the group must give the same bounds as a plain group around an
// equal shape, and must draw its member in place.
TEST(VLDFreeTransform, FreshGroupActsAsAPlainGroup) {
    FreeFixture fixture;
    const Ref<VLDGroup> plain = platform::make<VLDGroup>();
    plain->groupAddGraphic(shapeGraphic(platform::makeRect(0, 0, 100, 50)));
    expectRect(fixture.group->hiddenBounds(), plain->hiddenBounds(), "hidden");
    expectRect(fixture.group->visibleBounds(), plain->visibleBounds(), "visible");
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    fixture.group->drawWithRect(*context, platform::makeRect(-10, -10, 200, 200),
                                VLDColorModification::noColorMod());
    EXPECT_TRUE(context->log().empty()) << "no transform reaches the context";
    ASSERT_EQ(fixture.member->drawnAt.size(), 1u);
    expectRect(fixture.member->drawnAt.front(), platform::makeRect(0, 0, 100, 50), "drawn in place");
    EXPECT_EQ(fixture.group->determineGroupEdit(), kGroupEditFixed);
    EXPECT_EQ(fixture.group->equivalentGroupEdit(), kGroupEditFree);
    EXPECT_EQ(fixture.group->graphicDetailsName(), "Free Transform");
    EXPECT_EQ(VLDFreeTransformInteractive::typeNameForMenu(), "Free Transform Graphic");
    // The eight additional knobs are the free-transform handles, numbered 9 to 16 in the tests
    // below.
    EXPECT_EQ(fixture.group->nKnobs(), plain->nKnobs() + 8);
}

TEST(VLDFreeTransform, RotationsAddAndShiftSnapsToFifteenDegrees) {
    FreeFixture fixture;
    // The call adds to the present rotation instead of replacing it, so two turns of 30 degrees
    // make 60.
    fixture.group->setRotationRadians(kPiRadians / 6);
    fixture.group->setRotationRadians(kPiRadians / 6);
    EXPECT_NEAR(fixture.group->rotationDegrees(), 60, 1e-9);
    EXPECT_NEAR(fixture.group->rotationRadians(), kPiRadians / 3, 1e-9);
    const platform::AffineTransformStruct m = fixture.linear();
    // The matrix stays purely linear. The fixed centre is brought in when points are mapped, not
    // stored as a translation.
    EXPECT_EQ(m.tX, 0);
    EXPECT_EQ(m.tY, 0);
    // The outline turns about the member's centre.
    const Rect hidden = fixture.group->hiddenBounds();
    expectPoint({platform::midX(hidden), platform::midY(hidden)}, {50, 25}, "centre stays");

    for (const std::uint64_t flags : {std::uint64_t{0}, kShift}) {
        FreeFixture corner;
        // Knob 11 is the bottom-right corner: dragged down, it turns the group clockwise on the page.
        const Point before = corner.group->hiddenOutlinePoint(4);
        // The vector goes both ways: it enters as the drag and comes back as the distance the
        // corner really moved, which differs from the drag because the corner can only turn about
        // the centre.
        Point vector{-7, 23};
        EXPECT_EQ(corner.group->resizeByMovingKnob(11, &vector, flags), 11);
        const double degrees = corner.group->rotationDegrees();
        EXPECT_GT(degrees, 0);
        // std::remainder measures to the nearest multiple, so an angle a hair below 15 degrees
        // gives almost 0, where std::fmod would give almost 15.
        if (flags == kShift) {
            EXPECT_NEAR(std::remainder(degrees, 15), 0, 1e-9) << degrees;
        }
        expectPoint(corner.group->hiddenOutlinePoint(4), before + vector, "the vector is the corner's move");
    }
}

// Drags a knob of the group's frame and checks the scale, the knob answered and the vector
// reported back. The scaling is about the centre and belongs to the group; the member's own
// rectangle must not change.
TEST(VLDFreeTransform, GroupKnobsScaleByHalfTheVectorWithoutOption) {
    struct Case {
        const char* name;
        std::int64_t knob;
        Point drag;
        std::uint64_t flags;
        std::int64_t answer;
        double sx;
        double sy;
        bool uniformOnly;
    };
    // The member is 100 wide. A drag of 20 with Option gives 1 + 20/100 = 1.2, without it 1 +
    // 10/100 = 1.1. The left edge dragged by 300 counts 150, so the width becomes 100 - 150 = -50
    // and the scale -0.5. Dragging the right edge by -190 would leave 5, which is raised to the
    // minimum of 16, so 0.16.
    const Case cases[] = {
        {"right edge, half the vector", kKnobRightCenter, {20, 0}, 0, kKnobRightCenter, 1.1, 1, false},
        {"right edge with Option", kKnobRightCenter, {20, 0}, kOption, kKnobRightCenter, 1.2, 1, false},
        {"bottom edge, half the vector", kKnobBottomCenter, {0, 10}, 0, kKnobBottomCenter, 1, 1.1, false},
        {"left edge past the right one mirrors",
         kKnobLeftCenter,
         {300, 0},
         0,
         kKnobRightCenter,
         -0.5,
         1,
         false},
        {"a mirror refused to uniform scaling", kKnobLeftCenter, {300, 0}, 0, kKnobLeftCenter, 0.5, 1, true},
        {"never below the minimum", kKnobRightCenter, {-190, 0}, 0, kKnobRightCenter, 0.16, 1, false},
    };
    for (const Case& c : cases) {
        FreeFixture fixture;
        fixture.member->scales = !c.uniformOnly;
        // Read before the drag, since the knob's position moves with the scale.
        const Point before = fixture.group->groupPointForKnob(c.knob);
        Point vector = c.drag;
        EXPECT_EQ(fixture.group->resizeByMovingKnob(c.knob, &vector, c.flags), c.answer) << c.name;
        const platform::AffineTransformStruct m = fixture.linear();
        EXPECT_NEAR(m.m11, c.sx, 1e-9) << c.name;
        EXPECT_NEAR(m.m22, c.sy, 1e-9) << c.name;
        EXPECT_NEAR(m.m12, 0, 1e-12) << c.name;
        // The start is the knob that was grabbed and the end the knob that was answered. After a
        // mirror they differ: the edge grabbed on the left is then the one on the right.
        const Point moved = fixture.group->groupPointForKnob(c.answer) - before;
        // Without Option only half the drag counts, so the reported vector is twice the knob's
        // move. At scale 1.1 the right edge goes from 100 to 105, and the vector comes back as 10.
        const double factor = (c.flags & kOption) != 0 ? 1 : 2;
        expectPoint(vector, {factor * moved.x, factor * moved.y}, c.name);
        expectRect(fixture.member->shape, platform::makeRect(0, 0, 100, 50),
                   std::string(c.name) + ": member");
    }
}

// The shear is the drag divided by the handle's distance from the centre. The top handle lies 25
// above it, at y = -25, so m21 = -10/25 moves it by -0.4 × -25 = 10 to the right; the bottom
// handle at y = 25 needs the opposite sign.
TEST(VLDFreeTransform, SkewHandlesSetTheShearWithTheirSigns) {
    struct Case {
        std::int64_t knob;
        Point drag;
        double m21;
        double m12;
    };
    // Half width a = 50, half height b = 25.
    const Case cases[] = {
        {13, {10, 0}, -10.0 / 25, 0},
        {14, {10, 0}, 10.0 / 25, 0},
        {15, {0, 10}, 0, 10.0 / 50},
        {16, {0, 10}, 0, -10.0 / 50},
    };
    for (const Case& c : cases) {
        FreeFixture fixture;
        // The odd outline points are the middles of the edges, clockwise from the top: 1 top, 3
        // right, 5 bottom, 7 left. The skew handles are numbered in another order, top, bottom,
        // right, left, so they are mapped by hand.
        const int index = c.knob == 13 ? 1 : c.knob == 14 ? 5 : c.knob == 15 ? 3 : 7;
        const Point before = fixture.group->hiddenOutlinePoint(index);
        Point vector = c.drag;
        EXPECT_EQ(fixture.group->resizeByMovingKnob(c.knob, &vector, 0), c.knob);
        EXPECT_NEAR(fixture.linear().m21, c.m21, 1e-12) << c.knob;
        EXPECT_NEAR(fixture.linear().m12, c.m12, 1e-12) << c.knob;
        expectPoint(fixture.group->hiddenOutlinePoint(index), before + c.drag, "the handle follows");
        expectPoint(vector, c.drag, "the vector is the handle's move");
    }
}

TEST(VLDFreeTransform, SingularTransformsAreRefusedAndNeverInverted) {
    FreeFixture fixture;
    // m12 = 0.5 from the right handle; then the top handle asks for m21 = 2: determinant 1 − 1 = 0.
    Point right{0, 25};
    fixture.group->resizeByMovingKnob(15, &right, 0);
    ASSERT_NEAR(fixture.linear().m12, 0.5, 1e-12);
    Point top{-50, 0};
    // The drag would give m21 = 50/25 = 2. It is turned down as a whole: the shear stays at 0 and
    // the vector comes back as zero.
    fixture.group->resizeByMovingKnob(13, &top, 0);
    EXPECT_NEAR(fixture.linear().m21, 0, 1e-12) << "refused";
    expectPoint(top, {}, "a refused drag reports no move");

    // A singular transform read from a file draws and hits nothing.
    FreeFixture loaded;
    VLDAffineTrans flat;
    // The determinant is 1 × 1 - 1 × 1 = 0. It is set directly, since a drag could not bring the
    // group into this state.
    flat.setTransformStruct({1, 1, 1, 1, 0, 0});
    loaded.group->setGraphicTransform(flat);
    loaded.group->invalidateBounds();
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    loaded.group->drawWithRect(*context, platform::makeRect(-500, -500, 1000, 1000),
                               VLDColorModification::noColorMod());
    EXPECT_TRUE(context->log().empty());
    EXPECT_TRUE(loaded.member->drawnAt.empty());
    // The centre of the member would be hit under any usable transform, so a miss here means the
    // group was not tested at all.
    EXPECT_FALSE(loaded.group->graphicHitPoint({50, 25}, 2));
    // A flat exo transform draws nothing either.
    FreeFixture squeezed;
    VLDAffineTrans zero;
    // The offset does not help: all points collapse onto (5, 5), so the matrix has no inverse.
    zero.setTransformStruct({0, 0, 0, 0, 5, 5});
    squeezed.group->setExoTransform(zero);
    squeezed.group->drawWithRect(*context, platform::makeRect(-500, -500, 1000, 1000),
                                 VLDColorModification::noColorMod());
    EXPECT_TRUE(squeezed.member->drawnAt.empty());
}

TEST(VLDFreeTransform, DrawingAndHitTestingFollowTheTransforms) {
    // A quarter turn: the 100 × 20 member stands upright about its centre (50, 10).
    FreeFixture turned(platform::makeRect(0, 0, 100, 20));
    turned.group->setRotationRadians(kPiRadians / 2);
    // Half of 100 above and below the centre (50, 10) gives y from -40 to 60, and half of 20 to
    // either side gives x from 40 to 60.
    expectRect(turned.group->hiddenBounds(), platform::makeRect(40, -40, 20, 100), "outline bounds", 1e-9);
    EXPECT_TRUE(turned.group->graphicHitPoint({50, -30}, 0)) << "inside the turned member";
    EXPECT_FALSE(turned.group->graphicHitPoint({90, 10}, 0)) << "where the member lay before";
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    turned.group->drawWithRect(*context, platform::makeRect(-500, -500, 1000, 1000),
                               VLDColorModification::noColorMod());
    ASSERT_EQ(turned.member->drawnAt.size(), 1u);
    expectRect(turned.member->drawnAt.front(), turned.group->hiddenBounds(), "drawn where its outline is",
               1e-9);
    // A transform left in the context would also displace whatever is drawn next.
    EXPECT_EQ(context->currentTransform(), AffineTransform()) << "the context is left as it was";

    // An exo transform alone: drawn through it, hit untransformed.
    FreeFixture carried;
    VLDAffineTrans shift;
    shift.setTransformStruct({1, 0, 0, 1, 200, 0});
    carried.group->transformGraphicAndGradientFill(shift);
    // The drawn area covers x from 150 to 450, where the shifted member appears, but not its own
    // place at 0 to 100. Comparing the area with the untransformed member would draw nothing.
    carried.group->drawWithRect(*context, platform::makeRect(150, -50, 300, 200),
                                VLDColorModification::noColorMod());
    ASSERT_EQ(carried.member->drawnAt.size(), 1u);
    expectRect(carried.member->drawnAt.front(), platform::makeRect(200, 0, 100, 50), "drawn through E");
    expectRect(carried.group->hiddenBounds(), platform::makeRect(200, 0, 100, 50), "bounds through E");
    EXPECT_TRUE(carried.group->graphicHitPoint({50, 25}, 0));
    EXPECT_FALSE(carried.group->graphicHitPoint({250, 25}, 0));

    // Both: the drawing stays on the outline.
    carried.group->setRotationRadians(kPiRadians / 2);
    // The earlier drawing is removed, so the single entry expected below is the new one.
    carried.member->drawnAt.clear();
    carried.group->drawWithRect(*context, platform::makeRect(-500, -500, 1000, 1000),
                                VLDColorModification::noColorMod());
    ASSERT_EQ(carried.member->drawnAt.size(), 1u);
    // The turn is about the member's own centre (50, 25) and gives x from 25 to 75; the shift by
    // 200 follows and gives 225 to 275.
    expectRect(carried.member->drawnAt.front(), carried.group->hiddenBounds(), "L then E", 1e-9);
}

TEST(VLDFreeTransform, OutsideTransformsCollectInTheExoTransform) {
    FreeFixture fixture;
    VLDAffineTrans twice;
    twice.setTransformStruct({2, 0, 0, 2, 0, 0});
    VLDAffineTrans shift;
    shift.setTransformStruct({1, 0, 0, 1, 10, 0});
    // Later transforms are applied after earlier ones: x becomes 2x and then 2x + 10, so the
    // offset is 10. In the other order it would be 2(x + 10), with an offset of 20.
    fixture.group->transformGraphicAndGradientFill(twice);
    fixture.group->transformGraphicAndGradientFill(shift);
    ASSERT_TRUE(fixture.group->exoTransform());
    EXPECT_EQ(fixture.group->exoTransform()->transformStruct(),
              (platform::AffineTransformStruct{2, 0, 0, 2, 10, 0}));
    expectRect(fixture.member->shape, platform::makeRect(0, 0, 100, 50), "the member stays");

    // One member: after a move E maps the member's centre onto the group's.
    fixture.group->makeBoundsValid();
    // A move takes two calls with the same vector, and the centres are compared only after both.
    fixture.group->moveBy({30, 5});
    fixture.group->didMoveWithVector({30, 5});
    const Rect group = fixture.group->hiddenBounds();
    const Rect member = fixture.member->hiddenBounds();
    const Point shown =
        fixture.group->exoTransform()->transformPoint({platform::midX(member), platform::midY(member)});
    expectPoint(shown, {platform::midX(group), platform::midY(group)}, "centres agree", 0.001);
    // Scaling and shifting had put the group at (10, 0) with size 200 × 100; the move by (30, 5)
    // leads to (40, 5).
    expectRect(group, platform::makeRect(40, 5, 200, 100), "moved by the vector", 1e-9);
}

// The exo transform is written as a dictionary but is read from a dictionary or from text. The
// linear transform must survive the round trip as well, which the 45 degrees check.
TEST(VLDFreeTransform, StoredFormsOfTheExoTransform) {
    FreeFixture fixture;
    fixture.group->setRotationRadians(kPiRadians / 4);
    VLDAffineTrans exo;
    exo.setTransformStruct({1.5, 0.25, -0.5, 2, 12, -7});
    fixture.group->setExoTransform(exo);
    const PlistValue written = fixture.group->propertyListRepresentation();
    ASSERT_TRUE(written["ExoTransform"].isDictionary());

    const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(written, nullptr);
    // A plain pointer into the object that read keeps alive; it is null if the stored class led to
    // another kind of graphic.
    auto* group = dynamic_cast<VLDFreeTransformInteractive*>(read.get());
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->exoTransform());
    EXPECT_EQ(group->exoTransform()->transformStruct(), exo.transformStruct());
    EXPECT_NEAR(group->rotationDegrees(), 45, 1e-9);
    EXPECT_EQ(group->determineGroupEdit(), kGroupEditFixed);

    PlistValue asText = written;
    // The six numbers stand in the order of the struct's fields, the two offsets last.
    asText.mutableDictionary()->set("ExoTransform", PlistValue::string("matrix 1.5 0.25 -0.5 2 12 -7"));
    group->loadPropertyListRepresentation(asText);
    ASSERT_TRUE(group->exoTransform());
    EXPECT_EQ(group->exoTransform()->transformStruct(), exo.transformStruct());

    PlistValue other = written;
    // The group still holds the transform from the previous load, so the check also shows that an
    // unreadable value clears it instead of leaving the old one.
    other.mutableDictionary()->set("ExoTransform", PlistValue::integer(3));
    group->loadPropertyListRepresentation(other);
    EXPECT_FALSE(group->exoTransform()) << "neither a dictionary nor text";

    // A copy carries E.
    group->setExoTransform(exo);
    const Ref<VLDGraphic> copied = group->copy();
    ASSERT_TRUE(static_cast<VLDFreeTransformInteractive&>(*copied).exoTransform());
}

// Three groups of one member: an untransformed one gives way to its member, a turned text area
// gives way after the turn has been applied to the text itself, and a turned ordinary shape
// answers no replacement.
TEST(VLDFreeTransform, OneMemberGroupsAreReplacedInTheCleanUp) {
    FreeFixture plain;
    std::vector<Ref<VLDGraphic>> replacements;
    plain.group->replacementsForSingleElementFreeTransforms(&replacements);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements.front().get(), plain.member.get());

    FreeFixture text(platform::makeRect(0, 0, 100, 20));
    text.member->textArea = true;
    text.group->setRotationRadians(kPiRadians / 2);
    replacements.clear();
    text.group->replacementsForSingleElementFreeTransforms(&replacements);
    ASSERT_EQ(replacements.size(), 1u);
    // The same numbers as for a turned group of this size: the member now has the rectangle its
    // group showed.
    expectRect(text.member->shape, platform::makeRect(40, -40, 20, 100), "turned in place", 1e-9);

    FreeFixture shape;
    shape.group->setRotationRadians(kPiRadians / 2);
    replacements.clear();
    shape.group->replacementsForSingleElementFreeTransforms(&replacements);
    EXPECT_TRUE(replacements.empty());
}

// Each theme role answers a grey whose white level is the role / 100; handles drawn without outlines.
struct PlainHandleTheme {
    // The grey makes the role readable in the log: role 48, for example, is drawn with white level
    // 0.48. It is created before the first drawing in each test that uses it.
    HandleThemeScope scope{{kHandleShapeRound, false, nullptr,
                            [](int role, bool) { return platform::Color::calibratedWhite(role / 100.0); }}};
};

TEST(VLDFreeTransform, HandlesAreNumberedAndShapedAsDrawn) {
    PlainHandleTheme theme;
    FreeFixture fixture;
    // The point lies on the top-left handle, yet nothing is found, because the handle rectangles
    // come from the last drawing.
    EXPECT_EQ(fixture.group->knobUnderPoint({-2, -2}), kNoKnob) << "no handle before the first drawing";
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    fixture.group->drawHandlesInView(*context);

    // 4 is the half handle width. The factor is the rounded 1.414 and not the square root of 2:
    // 5.656 and 5.65685 differ by far more than the tolerance of 1e-9.
    const double g = 4 * 1.414;
    // Knob 9's triangle, turned by 225 degrees, points up and to the left of the top-left corner.
    const Rect triangle = fixture.group->handleRect(0);
    // The tip is 1.55 g away from the corner along the diagonal, and dividing by the root of 2
    // gives its share in x and in y. The corner is at (0, 0), so the rectangle starts at minus
    // that value.
    const double apex = 1.55 * g / std::sqrt(2.0);
    EXPECT_NEAR(triangle.origin.x, -apex, 1e-9);
    EXPECT_NEAR(triangle.origin.y, -apex, 1e-9);
    // Knob 13's rhombus sits on the top edge, three quarters of it above.
    const Rect rhombus = fixture.group->handleRect(4);
    EXPECT_NEAR(rhombus.size.width, 2.4 * g, 1e-9);
    EXPECT_NEAR(rhombus.size.height, 1.44 * g, 1e-9);
    // The top lies 1.08 g above the edge, which is three quarters of the height of 1.44 g.
    EXPECT_NEAR(rhombus.origin.y, -1.5 * 0.72 * g, 1e-9);
    EXPECT_NEAR(platform::midX(rhombus), 50, 1e-9);

    struct Hit {
        Point point;
        std::int64_t knob;
    };
    // The points lie 3 or 4 units outside the 100 × 50 outline, at each corner and edge middle;
    // the last one, in the centre, must find no handle.
    const Hit hits[] = {
        {{50, -4}, 13},  {{50, 54}, 14},  {{104, 25}, 15}, {{-4, 25}, 16},      {{-3, -3}, 9},
        {{103, -3}, 10}, {{103, 53}, 11}, {{-3, 53}, 12},  {{50, 25}, kNoKnob},
    };
    for (const Hit& hit : hits)
        EXPECT_EQ(fixture.group->knobUnderPoint(hit.point), hit.knob) << hit.point.x << ", " << hit.point.y;
    // A group knob answers first: the frame's right-centre knob.
    EXPECT_EQ(fixture.group->knobUnderPoint(fixture.group->groupPointForKnob(kKnobRightCenter)),
              kKnobRightCenter);

    // Knob 9 is only outlined, the others filled, all in the free-transform colour.
    int strokes = 0;
    int fills = 0;
    for (const std::string& line : context->log()) {
        // Only lines with the white level of role 48 are counted; what is drawn in other roles'
        // colours is passed over.
        if (line.find("0.48") == std::string::npos)
            continue;
        strokes += line.starts_with("stroke") ? 1 : 0;
        fills += line.starts_with("fill") ? 1 : 0;
    }
    EXPECT_EQ(strokes, 2) << "the frame and knob 9";
    EXPECT_EQ(fills, 7 + 8 + 1) << "seven handles, eight knobs, the highlight";

    // Overlapping handles: the higher number wins. A small group brings them together.
    FreeFixture small(platform::makeRect(0, 0, 4, 4));
    small.group->drawHandlesInView(*context);
    // handleRect counts from 0 while knobs count from 9, so index 4 is knob 13 and index 0 is knob
    // 9.
    const Rect both = platform::intersectionRect(small.group->handleRect(4), small.group->handleRect(0));
    // Without a real overlap the midpoint below would prove nothing about which handle wins.
    ASSERT_GT(both.size.width, 0);
    const Point overlap{platform::midX(both), platform::midY(both)};
    std::int64_t highest = kNoKnob;
    // Runs upwards and keeps the last match, which leaves the highest knob containing the point.
    for (int i = 0; i < 8; ++i)
        if (platform::pointInRect(overlap, small.group->handleRect(i)))
            highest = 9 + i;
    // The point lies in knob 13's rectangle by construction, so at least 13 must have been found.
    EXPECT_GE(highest, 13);
    EXPECT_EQ(small.group->knobUnderPoint(overlap), highest);
}

TEST(VLDFreeTransform, TapeReadsTheAngleNearARotateHandle) {
    PlainHandleTheme theme;
    FreeFixture fixture;
    // Set before the drawing, so that the handle rectangles are those of the turned corners.
    fixture.group->setRotationRadians(kPiRadians / 6);
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    fixture.group->drawHandlesInView(*context);
    VLDGraphic::TapeMarkInfo info{};
    // Index 2 is knob 11, one of the corner handles that rotate the group.
    const Rect corner = fixture.group->handleRect(2);
    EXPECT_EQ(
        fixture.group->prepareEditingCursorTapePoint({platform::midX(corner), platform::midY(corner)}, &info),
        VLDFreeTransformInteractive::kTapeRotationReadout);
    // The angle arrives in the third slot, in degrees, although it was set in radians.
    EXPECT_NEAR(info[2], 30, 1e-9);
    // The centre is far from the handles, so no readout is offered there.
    EXPECT_EQ(fixture.group->prepareEditingCursorTapePoint({50, 25}, &info), 0);
}

} // namespace free_transform_tests
