/*
 * Checks how bind groups move their members and how the interactive group kinds differ from one
 * another and from a plain group. MovingShape has a movable rectangle and a settable number of
 * conversion results; BindFixture puts such shapes into a bind group inside a document and reads
 * their centres back. Dragging a knob or skewing a bind group changes the spread of the centres
 * while the members keep their size, whereas a rotation also turns the members. The interactive
 * kinds run through one table of expected answers, then through setters and stored property lists;
 * conversion is tested separately.
 */
#include "model/VLDInteractive.h"
#include "model/ShapeGraphic.h"
#include "model/VLDBindGroup.h"

#include "attributes/HandleThemeScope.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "foundation/VLDArchiveClassRegistry.h"

#include "GroupFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

// Named, so that its helpers stay apart from the other tests' in a unity build.
namespace interactive_tests {

constexpr std::uint64_t kOption = 0x80000;

// A shape that moves by moving its rectangle and converts into copies of itself.
class MovingShape : public ShapeGraphic {
public:
    void moveBy(Point vector) override {
        shape.origin = shape.origin + vector;
        invalidateBounds();
    }
    // Copies serve as the converted graphics, so a test picks zero, one or several results through
    // conversions. Other class names go to the base class.
    std::vector<Ref<VLDGraphic>> convertToClass(std::string_view className) const override {
        if (className != "TestTarget")
            return VLDGraphic::convertToClass(className);
        std::vector<Ref<VLDGraphic>> made;
        for (int i = 0; i < conversions; ++i)
            made.push_back(copy());
        return made;
    }
    bool acceptsConvertToClass(std::string_view className) const override {
        return className == "TestTarget";
    }
    bool acceptsCombine() const override { return true; }
    platform::Ref<VLDGraphic> copy() const override {
        platform::Ref<VLDGraphic> copied = ShapeGraphic::copy();
        // The unchecked cast needs the base copy to be a MovingShape, which is what
        // makeGraphicOfSameClass creates. Without this line a copy could fall back to the default
        // of one conversion.
        static_cast<MovingShape&>(*copied).conversions = conversions;
        return copied;
    }

    int conversions = 1;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override {
        return platform::make<MovingShape>();
    }
};

// A 2 × 2 shape centred on center.
Ref<MovingShape> shapeAt(Point center) {
    const Ref<MovingShape> shape = platform::make<MovingShape>();
    shape->shape = platform::makeRect(center.x - 1, center.y - 1, 2, 2);
    return shape;
}

// A bind group in a document whose half handle width is 2, so that the minimum spread is 8.
struct BindFixture {
    explicit BindFixture(const std::vector<Point>& centers) {
        for (Point center : centers) {
            shapes.push_back(shapeAt(center));
            group->groupAddGraphic(shapes.back());
        }
        group->setGraphicDocument(&document);
    }
    std::vector<Point> centers() const {
        std::vector<Point> made;
        for (const Ref<MovingShape>& shape : shapes)
            made.push_back(shape->nativeCenterGraphic());
        return made;
    }
    // Declared before group and shapes, so it is destroyed after them: the group is given its
    // address in the constructor.
    FakeDocument document;
    Ref<VLDBindGroup> group = platform::make<VLDBindGroup>();
    std::vector<Ref<MovingShape>> shapes;
};

void expectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected,
                  const std::string& what) {
    // ASSERT_EQ leaves only this helper, not the calling test; it keeps the loop from indexing
    // past the end of a shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << what << " #" << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << what << " #" << i;
    }
}

TEST(VLDBindGroup, KnobDragsMoveTheCentresOnly) {
    struct Case {
        const char* name;
        std::vector<Point> centers;
        std::int64_t knob;
        Point drag;
        std::uint64_t flags;
        std::vector<Point> expected;
        bool moves;
    };
    const std::vector<Point> spread = {{0, 0}, {10, 0}, {20, 10}};
    const std::vector<Point> vertical = {{5, 0}, {5, 20}};
    // The centres of spread cover 20 by 10. Moving the right edge by 10 gives a factor of 30 / 20
    // = 1.5, so 10 becomes 15 and 20 becomes 30. With option the factor is the same but applies
    // about x = 10, so 0 becomes -5 and the dragged edge moves only 5. The top-left drag doubles
    // both axes from the corner {20, 10}, which takes {10, 0} to {0, -10}. A drag of -15 would
    // leave a spread of 5, less than the minimum of 8.
    const Case cases[] = {
        {"right edge holds the left",
         spread,
         kKnobRightCenter,
         {10, 0},
         0,
         {{0, 0}, {15, 0}, {30, 10}},
         true},
        {"option scales about the middle",
         spread,
         kKnobRightCenter,
         {10, 0},
         kOption,
         {{-5, 0}, {10, 0}, {25, 10}},
         true},
        {"top-left corner holds the bottom right",
         spread,
         kKnobTopLeft,
         {-20, -10},
         0,
         {{-20, -10}, {0, -10}, {20, 10}},
         true},
        {"flat axis ignores its side knob", vertical, kKnobRightCenter, {10, 0}, 0, vertical, false},
        {"flat axis: a corner scales the other axis",
         vertical,
         kKnobBottomRight,
         {10, 20},
         0,
         {{5, 0}, {5, 40}},
         true},
        {"a spread below the minimum is refused", spread, kKnobRightCenter, {-15, 0}, 0, spread, false},
    };
    for (const Case& c : cases) {
        BindFixture fixture(c.centers);
        const Point before = fixture.group->groupPointForKnob(c.knob);
        // The vector goes in as the requested drag and comes back as the distance the knob really
        // moved: x is 5 in the option case and 0 when the drag is refused.
        Point vector = c.drag;
        EXPECT_EQ(fixture.group->resizeByMovingKnob(c.knob, &vector, c.flags), c.knob) << c.name;
        expectPoints(fixture.centers(), c.expected, c.name);
        for (const Ref<MovingShape>& shape : fixture.shapes) {
            EXPECT_DOUBLE_EQ(shape->shape.size.width, 2) << c.name;
            EXPECT_DOUBLE_EQ(shape->shape.size.height, 2) << c.name;
        }
        const Point moved = fixture.group->groupPointForKnob(c.knob) - before;
        EXPECT_NEAR(vector.x, c.moves ? moved.x : 0, 1e-9) << c.name;
        EXPECT_NEAR(vector.y, c.moves ? moved.y : 0, 1e-9) << c.name;
    }
}

TEST(VLDBindGroup, CentreLockHoldsTheMiddleAndEmptyGroupsHaveNoSpread) {
    BindFixture fixture({{0, 0}, {10, 0}, {20, 10}});
    // With the centre lock set, a drag without modifiers gives the same centres as the option
    // case: a factor of 1.5 about x = 10.
    const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->setCenterLock(true);
    fixture.group->setVLDLock(VLDLock::withLock(*lock));
    Point vector{10, 0};
    fixture.group->resizeByMovingKnob(kKnobRightCenter, &vector, 0);
    expectPoints(fixture.centers(), {{-5, 0}, {10, 0}, {25, 10}}, "centre lock");
    EXPECT_EQ(platform::make<VLDBindGroup>()->boundsOfCenters(), Rect());
    EXPECT_EQ(fixture.group->boundsOfCenters(), platform::makeRect(-5, 0, 30, 10));
}

TEST(VLDBindGroup, SkewsMoveCentresAndTurnsTurnTheMembers) {
    BindFixture fixture({{0, 0}, {10, 10}});
    VLDAffineTrans skew;
    skew.setTransformStruct({1, 0, 1, 1, 0, 0}); // x' = x + y
    fixture.group->transformGraphicAndGradientFill(skew);
    expectPoints(fixture.centers(), {{0, 0}, {20, 10}}, "skew moves the centres");
    EXPECT_EQ(fixture.shapes[1]->shape.size, (platform::Size{2, 2})) << "members keep their shape";

    BindFixture turned({{0, 0}, {10, 0}});
    // A 2 × 4 rectangle, since a square one would look the same after a quarter turn. The matrix
    // below maps x' = -y and y' = x, so its centre {10, 1} goes to {-1, 10}.
    turned.shapes[1]->shape = platform::makeRect(9, -1, 2, 4);
    VLDAffineTrans quarter;
    quarter.setTransformStruct({0, 1, -1, 0, 0, 0});
    // Marks the matrix as a rotation, the case in which the members themselves are transformed; in
    // the skew above, without the mark, only their centres move.
    quarter.setPureRotation(true);
    turned.group->transformGraphicAndGradientFill(quarter);
    // The fake member transforms its rectangle: a turned 2 × 4 member becomes 4 × 2.
    EXPECT_NEAR(turned.shapes[1]->shape.size.width, 4, 1e-9);
    EXPECT_NEAR(turned.shapes[1]->nativeCenterGraphic().y, 10, 1e-9);
}

// The kinds, with what each answers.
struct KindCase {
    const char* name;
    std::function<Ref<VLDInteractive>()> make;
    std::string_view className;
    std::string menuName;
    std::string detailsName;
    // What determineGroupEdit() answers, while equivalent is the answer of equivalentGroupEdit().
    // The two differ for the first three kinds in the table and agree for uniform and frozen.
    std::int32_t mode;
    std::int32_t equivalent;
    int colorRole;
};

std::vector<KindCase> kindCases() {
    return {
        {"interactive", [] { return platform::make<VLDInteractive>(); }, "VLDInteractive", "Interactive",
         "Interactive", kGroupEditUnknown, kGroupEditFree, kUIColorInteractiveIndicator},
        {"scale and edit", [] { return platform::make<VLDScaleEditInteractive>(); },
         "VLDScaleEditInteractive", "Scale & Edit Graphic", "Edit", kGroupEditFree, kGroupEditRigid,
         kUIColorInteractiveIndicator},
        {"scale", [] { return platform::make<VLDScaleInteractive>(); }, "VLDScaleInteractive",
         "Scale Graphic", "Scale", kGroupEditFixed, kGroupEditFree, kUIColorGroupIndicator},
        {"uniform", [] { return platform::make<VLDUniformScaleInteractive>(); }, "VLDUniformScaleInteractive",
         "Uniform Scale Graphic", "Uniform", kGroupEditFixed, kGroupEditFixed, kUIColorInteractiveIndicator},
        {"frozen", [] { return platform::make<VLDFreezeInteractive>(); }, "VLDFreezeInteractive",
         "Frozen Graphic", "Freeze", kGroupEditSolid, kGroupEditSolid, kUIColorFreezeInteractive},
    };
}

// Each theme role answers a grey whose white level is the role / 100.
struct RoleColorTheme {
    // Turning the role number into a grey level lets a test tell from the colour alone which role
    // the group asked for.
    HandleThemeScope scope{{kHandleShapeRound, true, nullptr,
                            [](int role, bool) { return platform::Color::calibratedWhite(role / 100.0); }}};
};

TEST(VLDInteractive, KindsKeepTheirModesThroughSettersAndStoredForms) {
    RoleColorTheme theme;
    for (const KindCase& c : kindCases()) {
        const Ref<VLDInteractive> group = c.make();
        group->groupAddGraphic(shapeAt({5, 5}));
        EXPECT_EQ(group->className(), c.className) << c.name;
        EXPECT_EQ(group->graphicDetailsName(), c.detailsName) << c.name;
        EXPECT_EQ(group->equivalentGroupEdit(), c.equivalent) << c.name;
        EXPECT_EQ(group->graphicHandleColor()->whiteComponent(), c.colorRole / 100.0) << c.name;
        EXPECT_TRUE(group->requiresImageIcon()) << c.name;
        EXPECT_FALSE(group->acceptsMarkCenter()) << c.name;

        // Rigid is no kind's own mode, so a setter that took effect would show in
        // determineGroupEdit(), or in groupEdit(), which is expected to stay Free.
        group->setGroupEdit(kGroupEditRigid);
        group->setGroupEditInEffect(kGroupEditRigid);
        group->assignGroupEdit(kGroupEditRigid);
        EXPECT_EQ(group->determineGroupEdit(), c.mode) << c.name << ": setters change nothing";
        EXPECT_EQ(group->groupEdit(), kGroupEditFree) << c.name << ": the stored mode stays";

        PlistValue list = group->propertyListRepresentation();
        // Solid is written over the stored mode before the list is read back. A scale group, for
        // example, must still answer Fixed, because the mode follows from the class and not from
        // the list.
        list.mutableDictionary()->set("GroupEdit", PlistValue::string("Solid"));
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
        auto* readGroup = dynamic_cast<VLDInteractive*>(read.get());
        ASSERT_NE(readGroup, nullptr) << c.name;
        EXPECT_EQ(readGroup->className(), c.className) << c.name;
        EXPECT_EQ(readGroup->groupArray().size(), 1u) << c.name;
        EXPECT_EQ(readGroup->determineGroupEdit(), c.mode) << c.name << ": a stored mode is not read";
    }
    EXPECT_EQ(VLDScaleEditInteractive::typeNameForMenu(), "Scale & Edit Graphic");
    EXPECT_EQ(VLDFreezeInteractive::typeNameForMenu(), "Frozen Graphic");
    EXPECT_EQ(VLDBindGroup::typeNameForMenu(), "Bind Group");
}

TEST(VLDInteractive, ConversionWrapsTheResultAgain) {
    const Ref<VLDScaleInteractive> group = platform::make<VLDScaleInteractive>();
    const Ref<MovingShape> wrapped = shapeAt({5, 5});
    group->groupAddGraphic(wrapped);
    EXPECT_TRUE(group->acceptsConvertToClass("TestTarget"));
    EXPECT_TRUE(group->acceptsCombine());

    std::vector<Ref<VLDGraphic>> one = group->convertToClass("TestTarget");
    ASSERT_EQ(one.size(), 1u);
    auto* again = dynamic_cast<VLDScaleInteractive*>(one.front().get());
    ASSERT_NE(again, nullptr) << "one result: a new group of the same kind";
    EXPECT_NE(again, group.get());
    EXPECT_EQ(again->groupArray().size(), 1u);

    // The group holds this same shape, so the new count applies to its next conversion. Three
    // results come back as one plain group of three, not as three graphics and not as a scale
    // group.
    wrapped->conversions = 3;
    std::vector<Ref<VLDGraphic>> three = group->convertToClass("TestTarget");
    ASSERT_EQ(three.size(), 1u);
    auto* plain = dynamic_cast<VLDGroup*>(three.front().get());
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isPlainGroup()) << "several results: a plain group";
    EXPECT_EQ(plain->groupArray().size(), 3u);
    EXPECT_EQ(plain->groupEdit(), kGroupEditFree);
    EXPECT_EQ(plain->groupEditInEffect(), kGroupEditFree);

    // No result means an empty list rather than a wrapper with nothing in it. A group without
    // members behaves the same way and accepts neither conversion nor combining.
    wrapped->conversions = 0;
    EXPECT_TRUE(group->convertToClass("TestTarget").empty());
    const Ref<VLDInteractive> empty = platform::make<VLDInteractive>();
    EXPECT_TRUE(empty->convertToClass("TestTarget").empty());
    EXPECT_FALSE(empty->acceptsConvertToClass("TestTarget"));
    EXPECT_FALSE(empty->acceptsCombine());
}

TEST(VLDInteractive, OneGraphicToPanelsAndKindSpecifics) {
    const Ref<VLDInteractive> group = platform::make<VLDInteractive>();
    group->groupAddGraphics({shapeAt({0, 0}), shapeAt({5, 5})});
    // Expanding stops at the interactive group: the list gets one entry, the group itself, and not
    // its two shapes.
    std::vector<Ref<VLDGraphic>> expanded;
    group->expandedAllGraphics(&expanded);
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_EQ(expanded.front().get(), group.get());

    const Ref<VLDUniformScaleInteractive> uniform = platform::make<VLDUniformScaleInteractive>();
    uniform->checkKnobTrackingWithModifiers(0);
    EXPECT_TRUE(uniform->showKnobTrackingLine());
    EXPECT_FALSE(uniform->acceptsScalingTransform());
    EXPECT_TRUE(uniform->acceptsUniformScalingTransform());

    FakeDocument document;
    const Ref<VLDFreezeInteractive> frozen = platform::make<VLDFreezeInteractive>();
    const Ref<VLDGroup> plainGroup = platform::make<VLDGroup>();
    frozen->setGraphicDocument(&document);
    plainGroup->setGraphicDocument(&document);
    // Both groups are in the same document, so their borders can be compared: the frozen one is a
    // seventh, for example 1 where a plain group has 7.
    EXPECT_NEAR(frozen->groupBorder() * 7, plainGroup->groupBorder(), 1e-12);
}

} // namespace interactive_tests
