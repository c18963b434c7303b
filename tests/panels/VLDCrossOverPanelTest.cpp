/*
 * Runs the crossover panel's actions against a fake selection, document and layer, and checks the
 * results in three places: the shared default crossover, the crossovers of the selected paths, and
 * the undo manager. A test builds its paths, hands them over with select(), which also syncs the
 * panel, then calls an action or reads panelState(). The default lives outside the fixture, so it
 * is put back around each fixture test. The last test needs no selection and checks the compact
 * form's rows and its link to the full panel.
 */
#include "panels/VLDCrossOverPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "panels/VLDControlSet.h"
#include "panels/VLDCrossOverMini.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <optional>

using platform::Ref;

namespace {

// The panel with the test's selection; with nothing selected its undo manager is the drawing's, as the
// main window's would be.
class CrossOverTestPanel : public FakeSelectionPanel<VLDCrossOverPanel> {
public:
    // Null until SetUp() points it at the document's manager.
    platform::UndoManager* undoManager() const override { return undo; }
    platform::UndoManager* undo = nullptr;
};

class VLDCrossOverPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        panel->undo = doc.undo.get();
    }
    void TearDown() override { reset(); }
    // Puts back both places a default can live: the slot in memory and the entry in the user
    // defaults. It runs before and after a test, so a default switched on in one test can't show
    // up in the next.
    static void reset() {
        defaultCrossOverSlot().set(VLDCrossOver::initDefaultDefault());
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kCrossOverDefaultsKey);
    }

    // A 100 × 100 square at (0, 0) on the layer, with a crossover that is on when asked for.
    Ref<VLDBezier> pathWith(std::optional<bool> crossOverOn) {
        const Ref<VLDBezier> path = squareIn(doc);
        path->setGraphicLayer(&layer);
        path->generateAllBounds();
        // Tests whether a value was given, not the value: pathWith(false) makes a crossover that
        // is switched off, pathWith(std::nullopt) a path with none.
        if (crossOverOn) {
            Ref<VLDCrossOver> crossOver = VLDCrossOver::init();
            crossOver->setActiveCrossOver(*crossOverOn);
            path->setCrossOver(crossOver);
        } else {
            path->setCrossOver(nullptr);
        }
        return path;
    }
    // The panel's state follows the selection only on a sync, so tests that change a crossover or
    // the layer count directly select the same path again before they read panelState().
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }

    // Declared before the panel and so destroyed after the fixture's reference to it: the panel
    // keeps a raw pointer to this document's undo manager.
    FakeDocument doc;
    FakeLayer layer;
    Ref<CrossOverTestPanel> panel = platform::make<CrossOverTestPanel>();
};

TEST_F(VLDCrossOverPanelTest, WithNothingSelectedTheCheckboxChangesTheDefaultWithUndoAndStoresNothing) {
    select({});
    EXPECT_TRUE(panel->panelState().activeEnabled) << "the default can be switched on";
    panel->activeCrossOverCheckboxAction(true);
    EXPECT_TRUE(defaultCrossOver()->activeCrossOver());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Cross Over");
    // The checkbox changes the default in memory only; undo and redo below move that same value.
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kCrossOverDefaultsKey).isNull());
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_FALSE(defaultCrossOver()->activeCrossOver());
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_TRUE(defaultCrossOver()->activeCrossOver());

    // Only a Ctrl-click on Current stores it.
    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kCrossOverDefaultsKey).isNull());
    panel->useCurrentForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_TRUE(
        platform::UserDefaults::standardUserDefaults().objectForKey(kCrossOverDefaultsKey).isDictionary());
    // With the flag, this button drops the stored entry and also resets the default in memory,
    // which was still on.
    panel->useDefaultForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kCrossOverDefaultsKey).isNull());
    EXPECT_FALSE(defaultCrossOver()->activeCrossOver()) << "the factory default again";
}

TEST_F(VLDCrossOverPanelTest, ALeadWithoutCrossOverGetsTheDefaultsAndOnlyPathsWithOneChange) {
    // The factory default is off, so switching this one on makes a copy of it recognizable on the
    // lead path.
    Ref<VLDCrossOver> on = VLDCrossOver::initDefaultDefault();
    on->setActiveCrossOver(true);
    defaultCrossOverSlot().set(on);
    const Ref<VLDBezier> lead = pathWith(std::nullopt);
    const Ref<VLDBezier> without = pathWith(std::nullopt);
    // Has a crossover, though switched off, so the style change has to reach it too.
    const Ref<VLDBezier> with = pathWith(false);
    select({lead, without, with});
    ASSERT_TRUE(lead->crossOver()) << "the lead path is given one on sync";
    EXPECT_TRUE(lead->crossOver()->activeCrossOver()) << "copied from the default, which is on";
    EXPECT_FALSE(without->crossOver());

    // The action takes a name, not a style number, so the style is looked up first; the
    // dereference relies on Hop having a name.
    panel->styleCrossOverPopupAction(*VLDCrossOver::nameFromStyleCrossOver(kCrossOverStyleHop, true));
    EXPECT_EQ(lead->crossOver()->styleCrossOver(), kCrossOverStyleHop);
    EXPECT_EQ(with->crossOver()->styleCrossOver(), kCrossOverStyleHop);
    EXPECT_FALSE(without->crossOver()) << "a path without a crossover is left as it is";
    EXPECT_EQ(doc.undo->undoActionName(), "Change Style Cross Over");
    // One undo takes both paths back to Jumper. The lead keeps the crossover it was given on sync,
    // and as nothing is left to undo afterwards, that gift made no undo step of its own.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(with->crossOver()->styleCrossOver(), kCrossOverStyleJumper);
    EXPECT_EQ(lead->crossOver()->styleCrossOver(), kCrossOverStyleJumper);
    EXPECT_FALSE(doc.undo->canUndo()) << "one step for every path";
}

TEST_F(VLDCrossOverPanelTest, TypedPositionsAndSizesAreHeldToTheirRules) {
    const Ref<VLDBezier> path = pathWith(true);
    select({path});
    struct Case {
        const char* typed;
        double along;
    };
    // Typed numbers are percentages and the stored value is a fraction: "25%" gives 0.25, while
    // "150" and "0" are held to the highest and lowest allowed. The order matters, since "abc"
    // can't be read and must leave the 0.25 of the case before it.
    for (const Case c : {Case{"150", kCrossOverHighestAlong}, Case{"0", kCrossOverLowestAlong},
                         Case{"25%", 0.25}, Case{"abc", 0.25}}) {
        panel->acrossPositionCrossOverValueAction(c.typed);
        EXPECT_DOUBLE_EQ(path->crossOver()->alongCrossOver(), c.along) << c.typed;
    }
    EXPECT_EQ(doc.undo->undoActionName(), "Change Position Cross Over");

    // The same field now edits the across value instead of the along value, once the panel has
    // synced to the new mode.
    path->crossOver()->setPositionCrossOver(kCrossOverPositionAcross);
    select({path});
    EXPECT_EQ(panel->panelState().acrossTitle, "Across");
    struct Fixed {
        const char* typed;
        double across;
    };
    // Across is kept as 0 to 100, not as a fraction. A small overshoot lands on the nearer end (-5
    // gives 0, 104 gives 100), a large one falls back to the middle (-50 and 130 both give 50).
    // "in" is no number and keeps the 30 typed before it.
    for (const Fixed c : {Fixed{"-5", 0}, Fixed{"-50", 50}, Fixed{"104", 100}, Fixed{"130", 50},
                          Fixed{"30", 30}, Fixed{"in", 30}}) {
        panel->acrossPositionCrossOverValueAction(c.typed);
        EXPECT_DOUBLE_EQ(path->crossOver()->acrossCrossOver(), c.across) << c.typed;
    }

    // The sign is dropped and the rest converted from the units shown to the units stored, so -3
    // is stored as 3 target units. Height is changed last, which is why its name is the one on the
    // undo step.
    panel->lengthSizeCrossOverValueAction(-3);
    panel->heightSizeCrossOverValueAction(-4);
    EXPECT_DOUBLE_EQ(path->crossOver()->sizeCrossOver().width, panel->scaleFromTargetUnits(3));
    EXPECT_DOUBLE_EQ(path->crossOver()->sizeCrossOver().height, panel->scaleFromTargetUnits(4));
    EXPECT_EQ(doc.undo->undoActionName(), "Change Height Cross Over");
}

TEST_F(VLDCrossOverPanelTest, IncludeOthersNeedsTwoShownLayersAndAnOffCrossOverIsNotDragged) {
    const Ref<VLDBezier> path = pathWith(true);
    path->crossOver()->setPositionCrossOver(kCrossOverPositionAutomatic);
    path->crossOver()->setIncludeOtherLayers(true);
    // The crossover itself says to include other layers, yet with one layer the box is shown off
    // and disabled. Raising the count to 2 shows it on again, so the stored flag was hidden, not
    // cleared.
    doc.layers = 1;
    select({path});
    EXPECT_FALSE(panel->panelState().includeEnabled);
    EXPECT_FALSE(panel->panelState().include);
    EXPECT_FALSE(panel->panelState().across.enabled) << "automatic positions are shown, not typed";
    doc.layers = 2;
    select({path});
    EXPECT_TRUE(panel->panelState().includeEnabled);
    EXPECT_TRUE(panel->panelState().include);
    EXPECT_TRUE(panel->propertyDragData());

    // Switching the crossover off takes away the drag data and disables position and length; the
    // length then reads "0.0".
    path->crossOver()->setActiveCrossOver(false);
    select({path});
    EXPECT_FALSE(panel->propertyDragData());
    EXPECT_FALSE(panel->panelState().positionEnabled);
    EXPECT_FALSE(panel->panelState().length.enabled);
    EXPECT_EQ(panel->panelState().length.text, "0.0");
}

TEST_F(VLDCrossOverPanelTest, StyleMenuGroupsAndTheStyleColumnsDecideHeightAndDirection) {
    const std::vector<std::string> titles = VLDCrossOverPanel::styleMenuTitles();
    const std::vector<std::string> expected = {"Open",   "Dash", "Bar",     "Break",   "",       "Jumper",
                                               "Bridge", "Hop",  "",        "Dot",     "Square", "Eye",
                                               "Block",  "",     "Z Break", "S Break", "N Break"};
    EXPECT_EQ(titles, expected);

    const Ref<VLDBezier> path = pathWith(true);
    struct Case {
        std::int32_t style;
        bool height;
        bool direction;
    };
    // Height and direction are decided separately: Jumper has both, Open and Dot neither, and Bar
    // a height without a direction.
    for (const Case c : {Case{kCrossOverStyleJumper, true, true}, Case{kCrossOverStyleOpen, false, false},
                         Case{kCrossOverStyleDot, false, false}, Case{kCrossOverStyleBar, true, false}}) {
        path->crossOver()->setStyleCrossOver(c.style);
        select({path});
        EXPECT_EQ(panel->panelState().height.enabled, c.height) << c.style;
        EXPECT_EQ(panel->panelState().directionEnabled, c.direction) << c.style;
        EXPECT_TRUE(panel->panelState().length.enabled);
        // The limits are 0.25 and 25 in stored units, converted to the units the field shows, and
        // are the same for each style tried.
        EXPECT_DOUBLE_EQ(panel->panelState().length.low, panel->scaleToTargetUnits(0.25));
        EXPECT_DOUBLE_EQ(panel->panelState().length.high, panel->scaleToTargetUnits(25));
    }
}

TEST(VLDCrossOverMini, TheCompactFormShowsOnStylePlaceAndSliderAtFirst) {
    const Ref<VLDCrossOverMini> mini = platform::make<VLDCrossOverMini>();
    mini->initControlSetArray();
    const auto& sets = *mini->controlSetArray();
    ASSERT_EQ(sets.size(), 11u);
    std::vector<std::int32_t> shown;
    for (const auto& set : sets) {
        // The cast is unchecked, so each entry in the array has to be a VLDControlSet.
        const auto& row = static_cast<const VLDControlSet&>(*set);
        EXPECT_GE(row.controlSetTag(), 1200001);
        EXPECT_LE(row.controlSetTag(), 1200011);
        if (row.includeControlSet())
            shown.push_back(row.controlSetTag());
    }
    // Compared in array order, so moving a row fails here as well as showing a different one. The
    // divider slot expected below, 4, equals the number of these rows.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{VLDCrossOverMini::kActiveRow, VLDCrossOverMini::kStyleRow,
                                                VLDCrossOverMini::kPositionModeRow,
                                                VLDCrossOverMini::kPositionSliderRow}));
    EXPECT_EQ(mini->panelForm(), VLDPanel::kPanelFormMini);
    EXPECT_EQ(mini->panelPaletteTag(), 1200000);
    EXPECT_EQ(mini->rollupDividerSlot(), 4u);
    // The link runs between the two shared controllers. The instance made here points to the
    // shared panel, but the panel points back to the shared compact form, not to this one.
    EXPECT_EQ(mini->otherController(), &VLDCrossOverPanel::sharedPanelController());
    EXPECT_EQ(VLDCrossOverPanel::sharedPanelController().otherController(),
              &VLDCrossOverMini::sharedPanelController());
}

} // namespace
