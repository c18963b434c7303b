/*
 * Edits dash patterns through the panel's control actions and checks where the result lands: on
 * the selected graphics that take dashes, with undo, or, when there are none, on the default for
 * new graphics. A test fills panel->selection, usually syncs the panel so that it shows the lead
 * graphic's pattern, and calls an action. Results are read from the graphic, panelState() or the
 * default. The default and its stored copy outlive a panel, so the fixture resets them before and
 * after a test.
 */
#include "panels/VLDDashesPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDNewGraphicDefaults.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

using DashesPanel = FakeSelectionPanel<VLDDashesPanel>;

// Fills a mutable pattern and returns the one withDashPattern makes from it. phase is a fraction,
// so 0.5 means 50 %.
Ref<const VLDDashPattern> patternOf(std::vector<double> lengths, bool dash = true, double phase = 0) {
    Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    pattern->setDash(dash);
    pattern->setPatternDash(std::move(lengths));
    pattern->setPhaseDash(phase);
    return VLDDashPattern::withDashPattern(*pattern);
}

class VLDDashesPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test may have left in the shared default before the panel is
        // given a solid pattern without lengths as its target.
        restoreFactory();
        panel->setPanelTarget(patternOf({}, false));
    }
    void TearDown() override { restoreFactory(); }
    // A throwaway panel is enough, because the defaults it resets belong to no panel instance.
    static void restoreFactory() { platform::make<VLDDashesPanel>()->restoreFactoryDefaults(); }

    // The panel shows the lead graphic's pattern, as after a refresh.
    void showLead() { panel->syncPanel(); }

    FakeDocument doc;
    Ref<DashesPanel> panel = platform::make<DashesPanel>();
};

TEST_F(VLDDashesPanelTest, OneSharedPatternGoesToTheGraphicsThatTakeDashesAsOneUndoStep) {
    const Ref<VLDBezier> first = squareIn(doc);
    const Ref<VLDGraphic> plain = platform::make<VLDGraphic>();
    plain->setGraphicDocument(&doc);
    const Ref<VLDBezier> second = squareIn(doc);
    const Ref<const VLDDashPattern> firstOld = patternOf({3, 3});
    first->setDashPattern(firstOld);
    const Ref<const VLDDashPattern> secondOld = second->dashPattern();
    // plain comes first, so simply taking the front of the selection as the lead would fail here.
    panel->selection = {plain, first, second};
    ASSERT_EQ(panel->leadGraphic().get(), first.get()) << "graphics without dashes are passed over";

    // The action changes two graphics; the group lets a single undo() take both changes back.
    doc.undo->beginUndoGrouping();
    panel->setNamedPattern("Dash Dot");
    doc.undo->endUndoGrouping();
    const Ref<const VLDDashPattern> applied = first->dashPattern();
    EXPECT_EQ(applied->patternDash(), (std::vector<double>{16, 4, 4, 16}));
    EXPECT_EQ(second->dashPattern().get(), applied.get()) << "every graphic shares the one pattern";
    EXPECT_EQ(panel->dashPanelTarget().get(), applied.get());
    EXPECT_FALSE(defaultDashPattern()->dash()) << "the default stays while graphics take the pattern";
    EXPECT_EQ(doc.undo->undoActionName(), "Set Named Dash");

    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(first->dashPattern().get(), firstOld.get()) << "undo puts back the old object itself";
    EXPECT_EQ(second->dashPattern().get(), secondOld.get());
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_EQ(first->dashPattern().get(), applied.get());
    EXPECT_EQ(second->dashPattern().get(), applied.get());
}

TEST_F(VLDDashesPanelTest, WithNothingToActOnEditsChangeTheDefaultForNewGraphics) {
    const Ref<VLDGraphic> plain = platform::make<VLDGraphic>();
    // The selection is not empty, but plain takes no dashes, so the edits go to the default just
    // as they would with nothing selected.
    panel->selection = {plain};
    panel->syncPanel();
    panel->dashCheckboxAction(true);
    EXPECT_TRUE(defaultDashPattern()->dash());
    EXPECT_EQ(defaultDashPattern()->patternDash(), (std::vector<double>{10, 10}));
    panel->dashLengthTextAction(7);
    EXPECT_EQ(defaultDashPattern()->patternDash(), (std::vector<double>{7, 10}));
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().dash);
    EXPECT_DOUBLE_EQ(panel->panelState().dashLength, 7);
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kDashPatternDefaultsKey).isNull())
        << "only a Command-click stores the default";
}

TEST_F(VLDDashesPanelTest, EditsOfTheShownPattern) {
    struct Case {
        const char* name;
        Ref<const VLDDashPattern> start;
        std::function<void(VLDDashesPanel&)> edit;
        std::vector<double> lengths;
        bool dash;
        double phase;
    };
    // dashDashesAction takes a count of pairs, not of lengths: 3 on {5, 2, 8, 1} appends another
    // {8, 1}, and 0 is raised to 1, which leaves {5, 2}. dashStartAction takes a percentage while
    // the pattern stores a fraction, so 250 is held at 100 and stored as 1. Turning dashes on puts
    // in {10, 10} when there are fewer than two lengths and otherwise keeps what is there.
    const Case cases[] = {
        {"on without lengths gives one pair of 10",
         patternOf({}, false),
         [](VLDDashesPanel& p) { p.dashCheckboxAction(true); },
         {10, 10},
         true,
         0},
        {"on keeps two lengths",
         patternOf({5, 2}, false),
         [](VLDDashesPanel& p) { p.dashCheckboxAction(true); },
         {5, 2},
         true,
         0},
        {"Custom on one length",
         patternOf({4}, false),
         [](VLDDashesPanel& p) { p.turnOnDashAction(); },
         {10, 10},
         true,
         0},
        {"None keeps the lengths",
         patternOf({5, 2}),
         [](VLDDashesPanel& p) { p.turnOffDashAction(); },
         {5, 2},
         false,
         0},
        {"more pairs repeat the last",
         patternOf({5, 2, 8, 1}),
         [](VLDDashesPanel& p) { p.dashDashesAction(3); },
         {5, 2, 8, 1, 8, 1},
         true,
         0},
        {"fewer pairs drop the last",
         patternOf({5, 2, 8, 1}),
         [](VLDDashesPanel& p) { p.dashDashesAction(0); },
         {5, 2},
         true,
         0},
        {"a tiny length becomes 1",
         patternOf({5, 2}),
         [](VLDDashesPanel& p) { p.dashLengthTextAction(0.001); },
         {1, 2},
         true,
         0},
        {"space of the shown pair",
         patternOf({5, 2}),
         [](VLDDashesPanel& p) { p.dashSpaceTextAction(9); },
         {5, 9},
         true,
         0},
        {"start held at 100 %",
         patternOf({5, 2}),
         [](VLDDashesPanel& p) { p.dashStartAction(250); },
         {5, 2},
         true,
         1},
        {"start held at 0 %",
         patternOf({5, 2}, true, 0.5),
         [](VLDDashesPanel& p) { p.dashStartAction(-5); },
         {5, 2},
         true,
         0},
    };
    for (const Case& c : cases) {
        // A new graphic per case keeps the edits apart. The sync follows the new selection, so the
        // panel shows c.start when the edit runs.
        const Ref<VLDBezier> graphic = squareIn(doc);
        graphic->setDashPattern(c.start);
        panel->selection = {graphic};
        showLead();
        c.edit(*panel);
        const Ref<const VLDDashPattern> result = graphic->dashPattern();
        EXPECT_EQ(result->patternDash(), c.lengths) << c.name;
        EXPECT_EQ(result->dash(), c.dash) << c.name;
        EXPECT_DOUBLE_EQ(result->phaseDash(), c.phase) << c.name;
    }
}

TEST_F(VLDDashesPanelTest, EditsAreIgnoredWhileThePanelWritesItsControls) {
    const Ref<VLDBezier> graphic = squareIn(doc);
    const Ref<const VLDDashPattern> before = patternOf({5, 2});
    graphic->setDashPattern(before);
    panel->selection = {graphic};
    showLead();
    // While this is set the control actions must return without acting. Otherwise a panel filling
    // in its own controls would turn those writes into edits of the graphic.
    panel->setHoldoffSync(true);
    panel->dashCheckboxAction(false);
    panel->dashLengthTextAction(3);
    panel->dashDashesAction(4);
    // Addresses are compared, so even a new pattern with equal lengths would count as an edit.
    EXPECT_EQ(graphic->dashPattern().get(), before.get());
    EXPECT_EQ(doc.undo->undoCount(), 0u);
}

TEST_F(VLDDashesPanelTest, TheShownPairAndTheNamedChoice) {
    const Ref<VLDBezier> graphic = squareIn(doc);
    panel->selection = {graphic};

    // One pair: sequence 1, its controls off.
    graphic->setDashPattern(patternOf({6, 3}));
    showLead();
    EXPECT_EQ(panel->panelState().sequence, 1);
    EXPECT_FALSE(panel->panelState().sequenceEnabled);
    EXPECT_EQ(panel->panelState().nameChoice, VLDDashesPanelState::NameChoice::custom);

    // The second pair is chosen and edited.
    graphic->setDashPattern(patternOf({6, 3, 2, 1}));
    showLead();
    // The action counts pairs from 1, so 2 picks the pair {2, 1}: the dash reads 2 and the space
    // edit below changes the fourth length.
    panel->dashSequenceAction(2);
    EXPECT_EQ(panel->panelState().sequence, 2);
    EXPECT_DOUBLE_EQ(panel->panelState().dashLength, 2);
    panel->dashSpaceTextAction(4);
    EXPECT_EQ(graphic->dashPattern()->patternDash(), (std::vector<double>{6, 3, 2, 4}));

    // A remembered pair past the lengths shows no dash and no space.
    const Ref<const VLDDashPattern> three = patternOf({6, 3, 2});
    // Here the index counts from 0, so 2 means lengths 4 and 5, while this pattern ends at length
    // 2. Both fields must read 0 rather than reach past the end.
    setInspectedDashSequenceIndex(2, three);
    graphic->setDashPattern(three);
    showLead();
    EXPECT_DOUBLE_EQ(panel->panelState().dashLength, 0);
    EXPECT_DOUBLE_EQ(panel->panelState().spaceLength, 0);

    // A named pattern with another phase is still that name; dashing off is None.
    graphic->setDashPattern(patternOf({16, 4}, true, 0.25));
    showLead();
    EXPECT_EQ(panel->panelState().nameChoice, VLDDashesPanelState::NameChoice::named);
    EXPECT_EQ(panel->panelState().names.at(panel->panelState().namedIndex), "Short Space");
    // The lengths still match Short Space, but the dash flag decides before the lengths are
    // considered.
    graphic->setDashPattern(patternOf({16, 4}, false));
    showLead();
    EXPECT_EQ(panel->panelState().nameChoice, VLDDashesPanelState::NameChoice::none);
    EXPECT_FALSE(panel->propertyDragData()) << "nothing to drag while dashing is off";
}

TEST_F(VLDDashesPanelTest, AnUnknownNameOnlyBeeps) {
    const Ref<VLDBezier> graphic = squareIn(doc);
    const Ref<const VLDDashPattern> before = graphic->dashPattern();
    panel->selection = {graphic};
    panel->setNamedPattern("long");
    EXPECT_EQ(graphic->dashPattern().get(), before.get());
    EXPECT_EQ(doc.undo->undoCount(), 0u);
}

TEST_F(VLDDashesPanelTest, TheDefaultButtonsWriteTheStoredDefaultOnlyWithCommand) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const Ref<VLDBezier> graphic = squareIn(doc);
    graphic->setDashPattern(patternOf({4, 4}));
    panel->selection = {graphic};

    // The panel has not been synced, so {4, 4} comes from the selected graphic; the target set in
    // SetUp has no lengths.
    panel->useCurrentForNewItemsButtonAction(0);
    EXPECT_EQ(defaultDashPattern()->patternDash(), (std::vector<double>{4, 4}));
    EXPECT_TRUE(defaults.objectForKey(kDashPatternDefaultsKey).isNull());

    panel->useCurrentForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    EXPECT_FALSE(defaults.objectForKey(kDashPatternDefaultsKey).isNull());

    // A plain click on the default button reads the stored default again.
    defaultDashPatternSlot().set(patternOf({1, 1}));
    // The default in memory was just changed to {1, 1}, so the {4, 4} expected next can come only
    // from the value stored above.
    panel->useDefaultForNewItemsButtonAction(0);
    EXPECT_EQ(defaultDashPattern()->patternDash(), (std::vector<double>{4, 4}));

    // With Command it forgets the stored default: the factory pattern.
    panel->useDefaultForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    // The stored entry has to go as well as the one in memory, or a later plain click would bring
    // {4, 4} back.
    EXPECT_TRUE(defaults.objectForKey(kDashPatternDefaultsKey).isNull());
    EXPECT_FALSE(defaultDashPattern()->dash());
    EXPECT_TRUE(defaultDashPattern()->patternDash().empty());
}

} // namespace
