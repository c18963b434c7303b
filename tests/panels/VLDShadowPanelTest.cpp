/*
 * Checks the shadow panel by selecting graphics, calling its edit actions and reading the shadows
 * that the graphics hold afterwards. Shadows are built through a mutable copy and then handed out
 * as const objects, so a change shows as a new pointer and a change that was ignored as the old
 * one. With a selection, edits go to the graphics and their undo manager; with none, they go to
 * the default shadow. That default is shared between tests, so the fixture restores it before and
 * after each.
 */
#include "panels/VLDShadowPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "attributes/VLDShadow.h"
#include "model/VLDGroup.h"

#include "platform/Color.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Ref;

namespace {

using ShadowPanelShadowPanel = FakeSelectionPanel<VLDShadowPanel>;

// Starts from a copy of the factory default, so the shared object itself stays unmodified. The
// shadow is switched on before the callback runs, which lets a callback switch it off again.
Ref<const VLDShadow> shadowWith(const std::function<void(VLDMutableShadow&)>& change) {
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    change(*shadow);
    return VLDShadow::withShadow(*shadow);
}

// The callback may be omitted, and calling an empty std::function would throw, hence the test.
// Capturing it by reference works because shadowWith runs the lambda before it returns.
Ref<const VLDShadow> vectorShadow(const std::function<void(VLDMutableShadow&)>& change = {}) {
    return shadowWith([&change](VLDMutableShadow& shadow) {
        shadow.setShadowMethod(kShadowMethodVector);
        if (change)
            change(shadow);
    });
}

class VLDShadowPanelTest : public ::testing::Test {
protected:
    void SetUp() override { panel->restoreFactoryDefaults(); }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    // The panel shows the lead graphic's shadow, as after a refresh.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }

    FakeDocument doc;
    Ref<ShadowPanelShadowPanel> panel = platform::make<ShadowPanelShadowPanel>();
};

TEST_F(VLDShadowPanelTest, AChangeGivesEveryGraphicTheLeadsShadowWithTheOneParameterChanged) {
    const Ref<VLDBezier> red = squareIn(doc);
    const Ref<VLDBezier> blue = squareIn(doc);
    const Ref<const VLDShadow> redShadow =
        shadowWith([](VLDMutableShadow& s) { s.setShadowColor(platform::Color::calibratedRGB(1, 0, 0)); });
    const Ref<const VLDShadow> blueShadow =
        shadowWith([](VLDMutableShadow& s) { s.setShadowColor(platform::Color::calibratedRGB(0, 0, 1)); });
    red->setGraphicShadow(redShadow);
    blue->setGraphicShadow(blueShadow);
    select({red, blue});

    // The explicit group makes the changes to both graphics one step, so the single undo below has
    // to restore red and blue together.
    doc.undo->beginUndoGrouping();
    panel->shadowBlurRadiusAction(panel->scaleToTargetUnits(9));
    doc.undo->endUndoGrouping();
    const Ref<const VLDShadow> changed = red->graphicShadow();
    EXPECT_DOUBLE_EQ(changed->shadowBlurRadius(), 9);
    // Blur is the one parameter edited, so the lead's red colour must survive. Blue then points to
    // the very same shadow object and so takes over the red colour as well.
    EXPECT_DOUBLE_EQ(changed->shadowColor()->redComponent(), 1);
    EXPECT_EQ(blue->graphicShadow().get(), changed.get());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Blur");

    ASSERT_TRUE(doc.undo->undo());
    // Undo puts back the original objects and not equal copies, which is why pointers are
    // compared.
    EXPECT_EQ(red->graphicShadow().get(), redShadow.get());
    EXPECT_EQ(blue->graphicShadow().get(), blueShadow.get());
}

TEST_F(VLDShadowPanelTest, TypedValuesAreBoundedAndNearValuesChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(VLDShadowPanel&)> edit;
        std::function<double(const VLDShadow&)> read;
        double expected;
    };
    // Percent entries are stored as fractions after clamping: 3 becomes 0.05, 250 becomes 1 and
    // 600 becomes 5. The coefficient case reads a sum to catch two mistakes at once: m12 set to
    // 0.5 plus an untouched m22 of 1 gives 1.5, and a change to the wrong coefficient would break
    // it.
    const Case cases[] = {
        {"bloom at least 5 %", [](VLDShadowPanel& p) { p.bloomPercentAction(3); },
         [](const VLDShadow& s) { return s.bloomFraction(); }, 0.05},
        {"edge at most 100 %", [](VLDShadowPanel& p) { p.edgePercentAction(250); },
         [](const VLDShadow& s) { return s.edgeFraction(); }, 1},
        {"pivot radius at most 500 %", [](VLDShadowPanel& p) { p.pivotRadiusPercentAction(600); },
         [](const VLDShadow& s) { return s.shadowPivotRadiusFraction(); }, 5},
        {"overlap at least 0", [](VLDShadowPanel& p) { p.linewidthOverlapAction(-20); },
         [](const VLDShadow& s) { return s.shadowLinewidthOverlap(); }, 0},
        {"blur at least 0", [](VLDShadowPanel& p) { p.shadowBlurRadiusAction(-4); },
         [](const VLDShadow& s) { return s.shadowBlurRadius(); }, 0},
        {"one coefficient, the others kept", [](VLDShadowPanel& p) { p.coefficientAction(1, 0.5); },
         [](const VLDShadow& s) { return s.shadowTransformStruct().m12 + s.shadowTransformStruct().m22; },
         1.5},
    };
    for (const Case& c : cases) {
        // A new graphic per case keeps one edit from carrying over into the next.
        const Ref<VLDBezier> graphic = squareIn(doc);
        graphic->setGraphicShadow(vectorShadow());
        select({graphic});
        c.edit(*panel);
        EXPECT_DOUBLE_EQ(c.read(*graphic->graphicShadow()), c.expected) << c.name;
    }

    // Values within the tolerance of the present ones make no change and no undo step.
    const Ref<VLDBezier> graphic = squareIn(doc);
    const Ref<const VLDShadow> before = vectorShadow([](VLDMutableShadow& s) { s.setShadowBlurRadius(4); });
    graphic->setGraphicShadow(before);
    select({graphic});
    const std::size_t steps = doc.undo->undoCount();
    // Each entry misses the present value by less than its tolerance: 0.00005 points of blur,
    // 0.005 percent of bloom and 0.0005 of a coefficient. Pointer equality below shows that no
    // replacement shadow was set at all.
    panel->shadowBlurRadiusAction(panel->scaleToTargetUnits(4.00005));
    panel->bloomPercentAction(before->bloomFraction() * 100 + 0.005);
    panel->coefficientAction(0, 1.0005);
    EXPECT_EQ(graphic->graphicShadow().get(), before.get());
    EXPECT_EQ(doc.undo->undoCount(), steps);
}

TEST_F(VLDShadowPanelTest, WhichControlsAreEnabled) {
    const Ref<VLDBezier> path = squareIn(doc);
    const Ref<FakeTextGraphic> text = squareIn<FakeTextGraphic>(doc);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphic(squareIn(doc));
    // The group is made directly and not through squareIn, so it has to be given its document by
    // hand.
    group->setGraphicDocument(&doc);

    // A low drop has no angle.
    path->setGraphicShadow(vectorShadow([](VLDMutableShadow& s) { s.setShadowDrop(0.2); }));
    select({path});
    // A drop of 0.2 still has a height that can be edited, while its direction cannot. The edge
    // field belongs to vector shadows and the blur field does not.
    EXPECT_TRUE(panel->panelState().height.enabled);
    EXPECT_FALSE(panel->panelState().angle.enabled);
    EXPECT_TRUE(panel->panelState().edge.enabled);
    EXPECT_FALSE(panel->panelState().blur.enabled) << "a vector shadow has no blur";

    // Text: bloom, edge and overlap do not apply.
    text->setGraphicShadow(vectorShadow());
    select({text});
    for (const VLDShadowPanelState::Field* field :
         {&panel->panelState().bloom, &panel->panelState().edge, &panel->panelState().overlap}) {
        EXPECT_FALSE(field->enabled);
        EXPECT_EQ(field->text, "--NA--");
    }

    // A group: bloom and overlap, no edge.
    group->setGraphicShadow(vectorShadow([](VLDMutableShadow& s) { s.setShadowAffineMatrixOn(true); }));
    select({group});
    EXPECT_TRUE(panel->panelState().bloom.enabled);
    EXPECT_TRUE(panel->panelState().overlap.enabled);
    EXPECT_FALSE(panel->panelState().edge.enabled);
    // The matrix and pivot fields can be edited here because the shadow's affine matrix is
    // switched on.
    EXPECT_TRUE(panel->panelState().m11.enabled);
    EXPECT_TRUE(panel->panelState().pivotAngle.enabled);

    // Off: only the switch.
    path->setGraphicShadow(shadowWith([](VLDMutableShadow& s) { s.setShadowOn(false); }));
    select({path});
    EXPECT_FALSE(panel->panelState().on);
    EXPECT_FALSE(panel->panelState().methodEnabled);
    EXPECT_FALSE(panel->panelState().height.enabled);
    // A shadow that is off offers nothing to drag out of the panel either.
    EXPECT_FALSE(panel->propertyDragData());
}

TEST_F(VLDShadowPanelTest, CoefficientSliderRanges) {
    struct Case {
        double value, low, high;
    };
    // The range has to contain the value and widens with its size: 0.3 fits into -1 to 1, -1.5
    // needs -2 to 2, 3 gets two either way and 10 gets five. Negative values mirror the positive
    // ones.
    const Case cases[] = {{0.3, -1, 1}, {-1.5, -2, 2}, {3, 1, 5}, {-3, -5, -1}, {10, 5, 15}, {-10, -15, -5}};
    for (const Case& c : cases) {
        const auto [low, high] = VLDShadowPanel::coefficientSliderRange(c.value);
        EXPECT_EQ(low, c.low) << c.value;
        EXPECT_EQ(high, c.high) << c.value;
    }
}

TEST_F(VLDShadowPanelTest, WithNothingSelectedAChangeGoesToTheDefaultWithoutUndo) {
    select({});
    // The shadow is switched on first because the panel disables the method while it is off.
    panel->shadowOnAction(true);
    panel->shadowMethodAction("Vector");
    EXPECT_TRUE(defaultShadow()->shadowOn());
    EXPECT_EQ(defaultShadow()->shadowMethod(), kShadowMethodVector);
    // The panel shows the default object itself, so the pointers match. The change stays in
    // memory: there is no undo step, and nothing is written to the user defaults.
    EXPECT_EQ(panel->shadowPanelTarget().get(), defaultShadow().get());
    EXPECT_EQ(doc.undo->undoCount(), 0u);
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kShadowDefaultsKey).isNull());
}

TEST_F(VLDShadowPanelTest, TheDefaultButtonsWriteTheStoredDefaultOnlyWithCommand) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const Ref<VLDBezier> graphic = squareIn(doc);
    graphic->setGraphicShadow(vectorShadow([](VLDMutableShadow& s) { s.setShadowDrop(12); }));
    select({graphic});

    // Without the flag the graphic's shadow becomes the default in memory alone; the next call
    // repeats this with the flag and writes it to the user defaults.
    panel->useCurrentForNewItemsButtonAction(0);
    EXPECT_DOUBLE_EQ(defaultShadow()->shadowDrop(), 12);
    EXPECT_TRUE(defaults.objectForKey(kShadowDefaultsKey).isNull());
    panel->useCurrentForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    EXPECT_FALSE(defaults.objectForKey(kShadowDefaultsKey).isNull());

    // The default in memory is replaced by the factory one, so a drop of 12 can come back only
    // from the stored copy.
    defaultShadowSlot().set(VLDShadow::sharedDefaultDefault());
    panel->useDefaultForNewItemsButtonAction(0);
    EXPECT_DOUBLE_EQ(defaultShadow()->shadowDrop(), 12) << "a plain click reads the stored default";
    panel->useDefaultForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    EXPECT_TRUE(defaults.objectForKey(kShadowDefaultsKey).isNull());
    // Once the stored copy is gone, the default is the factory object itself, as the pointer
    // comparison shows.
    EXPECT_EQ(defaultShadow().get(), VLDShadow::sharedDefaultDefault().get());
}

} // namespace
