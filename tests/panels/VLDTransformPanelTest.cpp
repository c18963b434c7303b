/*
 * Checks the sheet that edits a shape's transform through rows for position, rotation, size and
 * matrix parts, and how it hands results to its host panel. open() loads a transform and starts
 * the sheet, and edit() wraps one action in an undo group. The action works out a new transform
 * and passes it to the host's applyTransform at once, or changes nothing if the input is refused.
 * A recording host keeps the latest transform and counts the calls, which tells a refusal from an
 * edit. The last test uses the arrows panel as host and follows an edit into a line's arrow.
 */
#include "panels/VLDTransformPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDArrowPanel.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using platform::AffineTransformStruct;
using platform::Ref;

namespace {

using State = VLDTransformPanelState;

// A host in points and degrees that keeps what the sheet hands it, each as one undo step.
class RecordingHost : public FakeSelectionPanel<VLDArrowPanel> {
public:
    // Points make the typed distances equal the stored ones, so entering 7 for along must give a
    // tX of 7. The formatters are synced after the unit is set so that they follow it.
    RecordingHost() {
        fineScale()->setUnitsFineScale(VLDUnits::points());
        fineScale()->syncFormatters();
    }
    platform::UndoManager* undoManager() const override { return undo.get(); }
    void applyTransform(const AffineTransformStruct& transform) override {
        // The old transform is copied before the change and captured by value, so each step
        // restores what it replaced. Undoing writes kept directly and does not go through this
        // method, so applied counts just the calls made to it.
        const AffineTransformStruct old = kept;
        undo->registerUndo(this, [this, old] { kept = old; });
        kept = transform;
        ++applied;
    }
    AffineTransformStruct kept;
    int applied = 0;
    Ref<platform::UndoManager> undo = platform::make<platform::UndoManager>();
};

// Compares the six parts one by one with an absolute tolerance. A NaN in either transform makes
// its comparison false, so a broken result does not pass as near.
bool near(const AffineTransformStruct& a, const AffineTransformStruct& b, double tolerance = 1e-9) {
    return std::fabs(a.m11 - b.m11) < tolerance && std::fabs(a.m12 - b.m12) < tolerance &&
           std::fabs(a.m21 - b.m21) < tolerance && std::fabs(a.m22 - b.m22) < tolerance &&
           std::fabs(a.tX - b.tX) < tolerance && std::fabs(a.tY - b.tY) < tolerance;
}

class VLDTransformPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without grouping by event the tests decide where a step begins and ends, and one edit()
        // counts as one step in undoCount.
        host->undo->setGroupsByEvent(false);
        sheet->setHostPanel(host.get());
    }
    // Transform and along flag are set before the sheet is run, as they describe what it opens
    // with; this transform is also what Cancel goes back to. The same sheet is reopened within a
    // test, so settings such as the fine limits carry over.
    void open(const AffineTransformStruct& transform, bool along = true) {
        sheet->setTransformTransform(transform);
        sheet->setEnableAlong(along);
        sheet->runTransformPanel();
    }
    // One edit as one user step.
    template <typename Edit> void edit(const Edit& action) {
        host->undo->beginUndoGrouping();
        action(*sheet);
        host->undo->endUndoGrouping();
    }

    // The host is declared before the sheet, so the sheet, which was given the host's plain
    // pointer, is released first.
    Ref<RecordingHost> host = platform::make<RecordingHost>();
    Ref<VLDTransformPanel> sheet = platform::make<VLDTransformPanel>();
};

TEST_F(VLDTransformPanelTest, EachEditIsHandedOverAtOnceUnderItsOwnName) {
    struct Case {
        const char* undoName;
        void (*action)(VLDTransformPanel&);
        AffineTransformStruct expected;
    };
    // The start is {1, 0, 0, 1, 2, 3}. Size, m11 and m22 are percentages, so 250 gives 2.5 and
    // -100 gives -1. m12 and m21 are angles whose tangent is stored, so 45 gives 1 and -45 gives
    // -1. Rotating by 90 gives {cos, sin, -sin, cos} = {0, 1, -1, 0}. These edits keep the
    // translation, while clear resets it along with the rest.
    const Case cases[] = {
        {"Change Arrow Along", [](VLDTransformPanel& s) { s.alongTransformAction(7); }, {1, 0, 0, 1, 7, 3}},
        {"Change Arrow Offset", [](VLDTransformPanel& s) { s.offTransformAction(-4); }, {1, 0, 0, 1, 2, -4}},
        {"Change Arrow Rotation",
         [](VLDTransformPanel& s) { s.rotateTransformAction(90); },
         {0, 1, -1, 0, 2, 3}},
        {"Change Arrow Size",
         [](VLDTransformPanel& s) { s.scaleTransformAction(250); },
         {2.5, 0, 0, 2.5, 2, 3}},
        {"Change Arrow m11", [](VLDTransformPanel& s) { s.m11TransformAction(50); }, {0.5, 0, 0, 1, 2, 3}},
        {"Change Arrow m12", [](VLDTransformPanel& s) { s.m12TransformAction(45); }, {1, 1, 0, 1, 2, 3}},
        {"Change Arrow m21", [](VLDTransformPanel& s) { s.m21TransformAction(-45); }, {1, 0, -1, 1, 2, 3}},
        {"Change Arrow m22", [](VLDTransformPanel& s) { s.m22TransformAction(-100); }, {1, 0, 0, -1, 2, 3}},
        {"Flip Arrow", [](VLDTransformPanel& s) { s.flipTransformAction(); }, {-1, 0, 0, 1, 2, 3}},
        {"Change Clear Arrow Transform", [](VLDTransformPanel& s) { s.clearTransformAction(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoName);
        open({1, 0, 0, 1, 2, 3});
        // Counted after opening, so the check below measures the edit alone: exactly one call to
        // the host per action.
        const int before = host->applied;
        edit(c.action);
        EXPECT_EQ(host->applied, before + 1);
        EXPECT_TRUE(near(host->kept, c.expected, 1e-12));
        EXPECT_TRUE(near(sheet->transformTransform(), c.expected, 1e-12));
        EXPECT_EQ(host->undo->undoActionName(), c.undoName);
    }
}

TEST_F(VLDTransformPanelTest, SizesNeverCollapseAndACollapsedSizeIsNudgedTowardTheWantedOne) {
    open({});
    // A size of 0 would give a matrix without an inverse, so it is raised to 1 %, stored as 0.01.
    // The 0.2 further down is also a percentage and is raised in the same way.
    edit([](VLDTransformPanel& s) { s.scaleTransformAction(0); });
    EXPECT_NEAR(sheet->transformTransform().m11, 0.01, 1e-12);
    EXPECT_NEAR(sheet->transformTransform().m22, 0.01, 1e-12);
    open({});
    edit([](VLDTransformPanel& s) { s.scaleTransformAction(0.2); });
    EXPECT_NEAR(sheet->transformTransform().m11, 0.01, 1e-12);

    // At 1 % or less each edit moves 5 % toward the size asked for, which is never below 1 %.
    open({0.005, 0, 0, 0.005, 0, 0});
    edit([](VLDTransformPanel& s) { s.scaleTransformAction(100); });
    EXPECT_NEAR(sheet->transformTransform().m11, 0.005 * 1.05, 1e-12);
    // The wanted 0 counts as 1 %, which is still above the present 0.525 %. So even a request for
    // zero makes the shape grow by another 5 %, to 0.0055125.
    edit([](VLDTransformPanel& s) { s.scaleTransformAction(0); });
    EXPECT_NEAR(sheet->transformTransform().m11, 0.005 * 1.05 * 1.05, 1e-12);
}

TEST_F(VLDTransformPanelTest, AlongDisabledShowsZeroKeepsTranslationAndRotationKeepsItToo) {
    open({1, 0, 0, 1, 12, -6}, false);
    // The row shows zero although tX is 12. The edits below must keep the real 12 and not write
    // the shown zero back into the transform.
    const State::Row& along = sheet->panelState().rows[State::kAlong];
    EXPECT_FALSE(along.enabled);
    EXPECT_EQ(along.text, "0.0");
    EXPECT_EQ(along.value, 0);
    edit([](VLDTransformPanel& s) { s.scaleTransformAction(200); });
    EXPECT_DOUBLE_EQ(sheet->transformTransform().tX, 12);
    edit([](VLDTransformPanel& s) { s.rotateTransformAction(30); });
    EXPECT_DOUBLE_EQ(sheet->transformTransform().tX, 12);
    EXPECT_DOUBLE_EQ(sheet->transformTransform().tY, -6);
    EXPECT_NEAR(sheet->panelState().rows[State::kRotation].value, 30, 1e-9);
    EXPECT_EQ(sheet->panelState().rows[State::kAlong].text, "0.0");
}

TEST_F(VLDTransformPanelTest, CancelRestoresTheOpeningTransformAndTheEditsStayInUndo) {
    const AffineTransformStruct opening{0.8, 0.1, -0.2, 1.3, 4, 5};
    // The host starts with the same transform as the sheet, so that Cancel has a host state to
    // return to.
    host->kept = opening;
    open(opening);
    EXPECT_TRUE(sheet->isSheetOpen());
    edit([](VLDTransformPanel& s) { s.rotateTransformAction(40); });
    edit([](VLDTransformPanel& s) { s.m22TransformAction(70); });
    edit([](VLDTransformPanel& s) { s.alongTransformAction(-3); });
    const std::size_t steps = host->undo->undoCount();
    sheet->cancelTransformPanelAction();
    EXPECT_FALSE(sheet->isSheetOpen());
    EXPECT_EQ(host->kept, opening);
    EXPECT_EQ(sheet->transformTransform(), opening);
    // At least as many steps, not an exact number: Cancel may add a step of its own, but it must
    // not remove the three edits.
    EXPECT_GE(host->undo->undoCount(), steps);
    EXPECT_EQ(steps, 3U);

    // Done keeps the edits.
    open(opening);
    // Flipping negates m11, so 0.8 becomes -0.8. Done closes with that value in the host, where
    // Cancel would have put 0.8 back.
    edit([](VLDTransformPanel& s) { s.flipTransformAction(); });
    sheet->doneTransformPanelAction();
    EXPECT_DOUBLE_EQ(host->kept.m11, -0.8);
}

TEST_F(VLDTransformPanelTest, ClearAlsoResetsTheSliderRanges) {
    open({3, 0, 0, 3, 50, 0});
    // The ranges follow the opening values. A size of 300 % gives 50 to 750, and an along of 50
    // starts at 20, which is 30 below it. After clearing, along is 0 and starts at -30, again 30
    // below.
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kSize].min, 50);
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kSize].max, 750);
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kAlong].min, 20);
    EXPECT_EQ(sheet->panelState().sizeFormat, "#0.00");
    edit([](VLDTransformPanel& s) { s.clearTransformAction(); });
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kSize].min, 1);
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kSize].max, 150);
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kAlong].min, -30);
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kM11].max, 300);
    EXPECT_EQ(sheet->panelState().sizeFormat, "#0.000");

    // Fine limits stay close to the values.
    sheet->setFineSliderLimits(true);
    open({2, 0, 0, 2, 3, 0});
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kSize].min, 180);
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kSize].max, 220);
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kAlong].min, -0.45);
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kM11].min, 160);
    EXPECT_DOUBLE_EQ(sheet->panelState().rows[State::kM12].min, -30);
}

TEST_F(VLDTransformPanelTest, BadNumbersAndTransformsThatDoNotInvertAreRefused) {
    const AffineTransformStruct opening{1, 0, 0, 1, 2, 3};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero for m11 or m22 makes the determinant of this unsheared matrix 0, and a shear of 90
    // degrees has no finite tangent. The last entry is a finite number, refused for its size
    // alone.
    const std::function<void(VLDTransformPanel&)> refused[] = {
        [](VLDTransformPanel& s) { s.m11TransformAction(0); },
        [](VLDTransformPanel& s) { s.m22TransformAction(0); },
        [nan](VLDTransformPanel& s) { s.alongTransformAction(nan); },
        [inf](VLDTransformPanel& s) { s.offTransformAction(inf); },
        [nan](VLDTransformPanel& s) { s.scaleTransformAction(nan); },
        [nan](VLDTransformPanel& s) { s.rotateTransformAction(nan); },
        [](VLDTransformPanel& s) { s.m12TransformAction(90); },
        [](VLDTransformPanel& s) { s.alongTransformAction(1e300); },
    };
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(i);
        // Reopened for each entry, so that every refusal is judged from the same transform and one
        // accepted by mistake does not affect the next.
        open(opening);
        const int before = host->applied;
        edit(refused[i]);
        EXPECT_EQ(host->applied, before);
        EXPECT_EQ(sheet->transformTransform(), opening);
    }
    // Shears that make the matrix singular are refused as well.
    open({1, 0, 1, 1, 0, 0});
    // The tangent of 45 degrees is 1, which would give a determinant of 1 * 1 - 1 * 1 = 0. The
    // same edit is accepted in the first test, where m21 is 0, so the refusal depends on the whole
    // matrix and not on the angle typed.
    edit([](VLDTransformPanel& s) { s.m12TransformAction(45); });
    EXPECT_EQ(sheet->transformTransform(), (AffineTransformStruct{1, 0, 1, 1, 0, 0}));
}

// The rows show the transform's parts; typing those values back, starting from the identity, builds the
// same transform, as an independent composition of the parts predicts.
TEST_F(VLDTransformPanelTest, TheShownPartsRoundTripThroughTheEdits) {
    struct Case {
        const char* name;
        double rotation, xScale, yScale, shear;
        bool flipX;
        double tX, tY;
    };
    const Case cases[] = {
        {"rotation", 30, 1, 1, 0, false, 0, 0},
        {"scale", 0, 2, 2, 0, false, 5, -2},
        {"unequal scale", 0, 0.5, 1.5, 0, false, 0, 1},
        {"rotation and scale", -120, 1.5, 1.5, 0, false, 3, 3},
        {"shear", 0, 1, 1, 0.5, false, 0, 0},
        {"flip", 0, 1, 1, 0, true, 1, 1},
        {"flip and rotation", 45, 1.2, 1.2, 0, true, -4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Independent: scale (with flip), then shear in x, then rotation, then translation.
        const double r = c.rotation * std::numbers::pi / 180;
        // A flip mirrors x alone. It is applied before the rotation, so at 45 degrees it changes
        // the sign of m11 and m12 and leaves m21 and m22 as they are.
        const double sx = c.flipX ? -c.xScale : c.xScale;
        // Linear part L = R · K · S with K = [[1, shear], [0, 1]] acting on column vectors.
        const double k11 = sx, k21 = c.shear * c.yScale, k12 = 0, k22 = c.yScale;
        // For the shear case this gives {1, 0, 0.5, 1}: no rotation, so m21 is the shear times the
        // y scale, 0.5 * 1.
        AffineTransformStruct expected;
        expected.m11 = std::cos(r) * k11 - std::sin(r) * k12;
        expected.m12 = std::sin(r) * k11 + std::cos(r) * k12;
        expected.m21 = std::cos(r) * k21 - std::sin(r) * k22;
        expected.m22 = std::sin(r) * k21 + std::cos(r) * k22;
        expected.tX = c.tX;
        expected.tY = c.tY;

        open(expected);
        const auto parts = VLDTransformPanel::decompose(expected);
        // The parts are checked against the matrix and not against the case's inputs, because the
        // two can differ. The shear case has a y scale of 1, but its second row measures
        // hypot(0.5, 1), about 1.118. For the plain flip the x scale stays positive and the angle
        // comes out as 180.
        EXPECT_NEAR(parts.xScale, std::hypot(expected.m11, expected.m12), 1e-12);
        EXPECT_NEAR(parts.yScale, std::hypot(expected.m21, expected.m22), 1e-12);
        EXPECT_NEAR(parts.angleDegrees, std::atan2(expected.m12, expected.m11) * 180 / std::numbers::pi,
                    1e-9);
        const auto& rows = sheet->panelState().rows;
        EXPECT_NEAR(rows[State::kRotation].value, parts.angleDegrees, 1e-9);

        // Typed back through the matrix rows and the translation, from the identity.
        const double m11 = rows[State::kM11].value, m12 = rows[State::kM12].value;
        const double m21 = rows[State::kM21].value, m22 = rows[State::kM22].value;
        const double along = rows[State::kAlong].value, offset = rows[State::kOffset].value;
        open({});
        // Each step in between must still invert, or the edit would be refused and the trip would
        // end early. The flip and rotation case comes closest: after both shears the determinant
        // is 1 - 0.72 = 0.28.
        edit([&](VLDTransformPanel& s) { s.m12TransformAction(m12); });
        edit([&](VLDTransformPanel& s) { s.m21TransformAction(m21); });
        edit([&](VLDTransformPanel& s) { s.m11TransformAction(m11); });
        edit([&](VLDTransformPanel& s) { s.m22TransformAction(m22); });
        edit([&](VLDTransformPanel& s) { s.alongTransformAction(along); });
        edit([&](VLDTransformPanel& s) { s.offTransformAction(offset); });
        EXPECT_TRUE(near(sheet->transformTransform(), expected, 1e-9));

        // A rotation edit to the shown angle turns the unrotated part onto it.
        if (!c.flipX && c.shear == 0 && c.xScale == c.yScale) {
            // Starts from the scaled but unrotated matrix, for example {1.5, 0, 0, 1.5, 3, 3}, and
            // turns it to -120. Cases with a flip, a shear or unequal scales are left out, since
            // this start is meant for a plain scale followed by a turn.
            open({c.xScale, 0, 0, c.yScale, c.tX, c.tY});
            edit([&](VLDTransformPanel& s) { s.rotateTransformAction(parts.angleDegrees); });
            EXPECT_TRUE(near(sheet->transformTransform(), expected, 1e-9));
        }
    }
}

// The arrows panel opens the sheet on the shown shape and puts each edit on it; Cancel puts the old one back.
TEST(VLDArrowPanelTransformTest, TheSheetEditsTheStartShapesTransformOfTheSelectedLine) {
    FakeDocument doc;
    Ref<FakeSelectionPanel<VLDArrowPanel>> panel = platform::make<FakeSelectionPanel<VLDArrowPanel>>();
    Ref<VLDBezier> line = squareIn(doc);
    // Built from the inside out: shape, then arrow, then line. The mutable pieces are completely
    // set up before the arrow given to the line is made from them.
    Ref<VLDMutableArrowShape> shape = VLDMutableArrowShape::withArrowShape(
        *VLDArrowShape::withBezierPath(platform::BezierPath::pathWithRect(platform::makeRect(0, -2, 4, 4))));
    shape->setOnArrowShapeParameter(platform::PlistValue::boolean(true));
    Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    arrow->setArrowAtFrontEnd(true);
    arrow->setStartArrowShape(VLDArrowShape::withArrowShape(*shape));
    line->setArrow(VLDArrow::withArrow(*arrow));
    panel->selection = {line};
    // The panel has to take in the selected line before a tab is chosen and the sheet is asked
    // for.
    panel->syncPanel();

    // The arrow was given a start shape but no end shape, so on the end tab there is nothing to
    // edit and no sheet is created.
    panel->selectShapeViewTab(VLDArrowPanel::kEndShapeTab);
    panel->transformCustomAction();
    EXPECT_EQ(panel->transformPanel(), nullptr);
    panel->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    panel->transformCustomAction();
    VLDTransformPanel* sheet = panel->transformPanel();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isSheetOpen());
    EXPECT_EQ(sheet->hostPanel(), panel.get());

    // The edit is grouped on the line's document, because that is where the arrows panel records
    // the change. The sheet's own name for the edit has to turn up there.
    doc.undo->beginUndoGrouping();
    sheet->flipTransformAction();
    doc.undo->endUndoGrouping();
    // The shape is reached through the line again after each action, since an edit may give the
    // line a new arrow. The transform is checked for presence before it is dereferenced.
    ASSERT_TRUE(line->arrow()->startArrowShape()->arrowShapeTransform());
    EXPECT_DOUBLE_EQ(line->arrow()->startArrowShape()->arrowShapeTransform()->m11, -1);
    EXPECT_EQ(doc.undo->undoActionName(), "Flip Arrow");

    sheet->cancelTransformPanelAction();
    ASSERT_TRUE(line->arrow()->startArrowShape()->arrowShapeTransform());
    // The shape was set up without a transform and the sheet opened on the identity. After Cancel
    // it holds that identity as a transform that is present, not an absent one.
    EXPECT_EQ(*line->arrow()->startArrowShape()->arrowShapeTransform(), AffineTransformStruct());
    EXPECT_FALSE(sheet->isSheetOpen());
}

} // namespace
