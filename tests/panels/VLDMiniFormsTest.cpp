/*
 * Checks the compact panel forms against their own row tables and against the full forms they
 * stand in for. The row tests run on the shared controllers: a template helper builds the control
 * set array and compares it entry by entry with the form's static table. The state tests use fake
 * selection panels instead, editing through one form and calling syncPanel on both, so that the
 * selected graphic or shared target is what carries the change across. The last test drives real
 * form switches through fake windows and fake app hooks, and has to undo its global set-up at the
 * end.
 */
#include "PaletteWindowFake.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDDashesMini.h"
#include "panels/VLDMiniFreeTransform.h"
#include "panels/VLDParagraphMini.h"
#include "panels/VLDShadowMini.h"
#include "panels/VLDTabPanelMini.h"
#include "platform/ScreenFakes.h"

#include "PanelFakes.h"
#include "PanelFrameworkFixtures.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDControlSet.h"
#include "preferences/AppHooksFakes.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Every row of a compact form: its tag, its control set's kind, its first slot and shown state, and the
// dividers, as the stored panel states expect them.
template <typename Mini> void expectRowsAsTabled(Mini& mini, std::size_t shownAtFirst) {
    // The array must be built before anything is read from it. The ASSERT lines leave only this
    // helper when they fail, so the calling test still runs its remaining checks.
    mini.initControlSetArray();
    ASSERT_TRUE(mini.controlSetArray());
    const VLDWindowController::ControlSets& sets = *mini.controlSetArray();
    // Checking the size first keeps the loop's index within rowTable(), because array and table
    // are walked in parallel.
    ASSERT_EQ(sets.size(), Mini::kRowCount);
    std::set<std::int64_t> slots;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const auto& set = static_cast<const VLDControlSet&>(*sets[i]);
        const VLDMiniRow& row = Mini::rowTable()[i];
        EXPECT_EQ(set.controlSetTag(), row.tag) << i;
        EXPECT_EQ(set.paletteTag(), Mini::kPanelPaletteTag) << i;
        EXPECT_EQ(set.panelSlotControlSet(), row.slot) << i;
        // The label has to point back to the very object of its row, so the addresses are compared
        // and not the tags.
        EXPECT_EQ(set.labelControlSet()->representedControlSet(), &set) << i;
        // A set drops repeats, so its size reaches kRowCount only when no two rows claim the same
        // slot.
        slots.insert(row.slot);
        shown += set.includeControlSet() ? 1 : 0;
    }
    EXPECT_EQ(slots.size(), Mini::kRowCount) << "every row its own slot";
    EXPECT_EQ(shown, shownAtFirst);
    EXPECT_EQ(mini.furlDividerSlot(), Mini::kFurlSlot);
    EXPECT_EQ(mini.rollupDividerSlot(), Mini::kRollupSlot);
    EXPECT_EQ(mini.shortenDividerSlot(), Mini::kShortenSlot);
    EXPECT_EQ(mini.panelForm(), VLDPanel::kPanelFormMini);
    // Going to the other form and back must end at this same shared controller, so a one-way link
    // fails here.
    EXPECT_EQ(mini.otherController()->otherController(), &Mini::sharedPanelController())
        << "each form's other form is the other";
    // Pointer equality is wanted: with one scale object, a unit change made through either form
    // reaches both, which equal values in two objects would not show.
    EXPECT_EQ(mini.fineScale().get(), mini.otherController()->fineScale().get())
        << "both show the same units";
}

TEST(MiniForms, TheShadowMiniHasItsThirtyRows) {
    VLDShadowMini& mini = VLDShadowMini::sharedPanelController();
    expectRowsAsTabled(mini, 7);
    EXPECT_EQ(VLDShadowMini::rowTable().back().tag, 10000030) << "the eight-digit tag the states store";
    // Read after the array is built, the divider in force is the shorten one, while the table
    // check above covers the three slots separately.
    EXPECT_EQ(mini.currentDividerSlot(), VLDShadowMini::kShortenSlot);
}

TEST(MiniForms, TheDashesMiniHasItsTwelveRows) {
    expectRowsAsTabled(VLDDashesMini::sharedPanelController(), 7);
}

TEST(MiniForms, BothFormsShowTheSameState) {
    FakeDocument doc;
    const platform::Ref<VLDBezier> graphic = squareIn(doc);
    const auto full = platform::make<FakeSelectionPanel<VLDShadowPanel>>();
    const auto mini = platform::make<FakeSelectionPanel<VLDShadowMini>>();
    // Both panels select the same graphic, so whatever one writes the other can read back. No
    // state passes directly between the panels.
    full->selection = mini->selection = {graphic};
    full->syncPanel();
    full->shadowOnAction(true);
    // The action changes the graphic. Each panel's state is then refreshed by its own syncPanel,
    // so both are synced before they are compared.
    full->syncPanel();
    mini->syncPanel();
    EXPECT_TRUE(mini->panelState().on);
    EXPECT_EQ(mini->panelState().height.value, full->panelState().height.value);
    EXPECT_EQ(mini->panelState().unitName, full->panelState().unitName);

    const auto fullDashes = platform::make<FakeSelectionPanel<VLDDashesPanel>>();
    const auto miniDashes = platform::make<FakeSelectionPanel<VLDDashesMini>>();
    fullDashes->selection = miniDashes->selection = {graphic};
    // The pattern is set by name on the full form only, and the mini must find the same name from
    // the graphic alone.
    fullDashes->setNamedPattern("Short");
    fullDashes->syncPanel();
    miniDashes->syncPanel();
    EXPECT_EQ(miniDashes->panelState().nameChoice, VLDDashesPanelState::NameChoice::named);
    EXPECT_EQ(miniDashes->panelState().names, fullDashes->panelState().names);
    EXPECT_EQ(miniDashes->panelState().dashLength, fullDashes->panelState().dashLength);
}

TEST(MiniForms, TheFreeTransformMiniShowsItsSixSlidersRotateFirst) {
    VLDMiniFreeTransform& mini = VLDMiniFreeTransform::sharedPanelController();
    expectRowsAsTabled(mini, 6);
    // The slot comes first in the pair so that the sort below orders by position in the form, with
    // the tag only breaking ties.
    std::vector<std::pair<std::int64_t, std::int32_t>> shown;
    for (const VLDMiniRow& row : VLDMiniFreeTransform::rowTable())
        if (row.shown)
            shown.emplace_back(row.slot, row.tag);
    // Table order need not be slot order. Sorting makes the comparison depend on where a slider
    // appears and not on where its row is written.
    std::sort(shown.begin(), shown.end());
    const std::vector<std::pair<std::int64_t, std::int32_t>> expected = {
        {0, 900005}, {1, 900007}, {2, 900009}, {3, 900011}, {4, 900013}, {5, 900015}};
    EXPECT_EQ(shown, expected) << "rotate, size, m11, m12, m21, m22; neither fields nor the pop-up";
    EXPECT_EQ(mini.rollupMidHeight(), mini.titleBarHeight() + 264);
}

TEST(MiniForms, TheParagraphMiniHasItsThirteenRows) {
    expectRowsAsTabled(VLDParagraphMini::sharedPanelController(), 6);
    EXPECT_EQ(VLDParagraphMini::rowTable().front().kind, VLDMiniRow::Kind::popup);
}

TEST(MiniForms, TheTabMiniHasItsFourteenRowsTheTableWithItsButtons) {
    VLDTabPanelMini& mini = VLDTabPanelMini::sharedPanelController();
    expectRowsAsTabled(mini, 6);
    // A cast to a reference throws std::bad_cast if the first row is not a table, so the test
    // fails here instead of reading a wrong type.
    const auto& table = dynamic_cast<const VLDTableViewControlSet&>(*(*mini.controlSetArray())[0]);
    EXPECT_EQ(table.addButtonControlSet(), mini.miniRows().addButton(VLDTabPanelMini::kTabsTable));
    EXPECT_EQ(table.deleteButtonControlSet(), mini.miniRows().removeButton(VLDTabPanelMini::kTabsTable));
    EXPECT_FALSE(mini.miniRows().addButton(VLDTabPanelMini::kShowCheckbox)) << "only the table row has them";
}

// The cases pinned for the full forms hold through the compact ones, whose state is the full form's.
TEST(MiniForms, TheTextFormsShowTheFullFormsStateAndKeepItsRules) {
    FakeDocument doc;
    const platform::Ref<VLDTextArea> text = textAreaIn(doc, "Shown");
    const auto full = platform::make<FakeSelectionPanel<VLDParagraphPanel>>();
    const auto mini = platform::make<FakeSelectionPanel<VLDParagraphMini>>();
    full->selection = mini->selection = {text};
    // Units are fixed to points before any number is entered, and the full form takes over the
    // same scale object. The 2 below therefore means 2 points in both forms.
    mini->fineScale()->setUnitsFineScale(VLDUnits::points());
    full->setFineScale(mini->fineScale());
    // The sign differs between display and model: 2 entered in the form is stored as a tail indent
    // of -2, and both forms turn it back into 2 for display.
    mini->tailIndentFloatAction(2);
    full->syncPanel();
    mini->syncPanel();
    EXPECT_DOUBLE_EQ(text->graphicParagraph()->tailIndent(), -2);
    EXPECT_DOUBLE_EQ(mini->panelState().rightIndent.value, 2);
    EXPECT_DOUBLE_EQ(full->panelState().rightIndent.value, 2);

    const auto fullTabs = platform::make<FakeSelectionPanel<VLDTabPanel>>();
    const auto miniTabs = platform::make<FakeSelectionPanel<VLDTabPanelMini>>();
    miniTabs->fineScale()->setUnitsFineScale(VLDUnits::points());
    fullTabs->setFineScale(miniTabs->fineScale());
    const platform::Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    std::vector<platform::Ref<VLDTabStop>> stops(2);
    // The stops land at 36 and 72, so the edit of the second one can be told from the first.
    for (std::size_t i = 0; i < 2; ++i) {
        stops[i] = VLDTabStop::initDefaultDefault();
        stops[i]->setPositionTabStop(36.0 * static_cast<double>(i + 1));
    }
    tabs->setStopsTab(std::move(stops));
    // Index 1 selects the second stop, the one whose position is edited below.
    tabs->setSelectedTabIndices(std::set<std::size_t>{1});
    // Only the mini is given this target, yet the checks read it through the full form, which
    // proves that the two share it.
    miniTabs->loadDefaultPanelTarget(tabs);
    miniTabs->syncPanel();
    // The value is a distance from the stop before and not a position: 20 after the first stop at
    // 36 moves the second from 72 to 56, as checked below.
    miniTabs->tabsTableDataSource().setObjectValue(20, 1, 1);
    miniTabs->leaderTabStopPopupAction(2, kTabLeaderSolid, "Solid");
    // The weight is entered as 1 here and comes back from the full form as a weightPercent of 20,
    // so entry and state use different scales.
    miniTabs->weightLeaderTabAction(1);
    fullTabs->syncPanel();
    miniTabs->syncPanel();
    const VLDTabs& shown = *fullTabs->tabsPanelTarget();
    EXPECT_DOUBLE_EQ(shown.stopsTab()[0]->positionTabStop(), 36);
    EXPECT_DOUBLE_EQ(shown.stopsTab()[1]->positionTabStop(), 56);
    EXPECT_DOUBLE_EQ(fullTabs->panelState().weightPercent, 20);
    EXPECT_EQ(fullTabs->tabsTableDataSource().tabsTable(), miniTabs->tabsTableDataSource().tabsTable());
    // The default target was replaced above and is seen by more than one panel, so it is put back
    // before other tests run.
    miniTabs->restoreFactoryDefaults();
}

TEST(MiniForms, TheTextFormsSwitchKeepingTheTopLeftCornerAndAreRecorded) {
    FakeAppHooks app;
    VLDToolPalettes palettes;
    // Both forms get the same lower left corner but heights of 420 and 200, so as made their top
    // edges are at 720 and 500. The mini can match the top edge only if the switch really moves
    // it.
    PaletteWindowFake::on(palettes).maker =
        [](VLDWindowController& controller) -> std::unique_ptr<VLDPaletteWindow> {
        const auto* panel = dynamic_cast<const VLDPanel*>(&controller);
        // A controller that is not a panel gives a null pointer here and gets the taller window.
        const bool mini = panel && panel->panelForm() == VLDPanel::kPanelFormMini;
        return std::make_unique<FrameworkWindow>(platform::makeRect(100, 300, 250, mini ? 200 : 420));
    };
    // The one fake screen is large enough for either window. It is a global hook, which is why the
    // test removes it at the end.
    installFakeVisibleFrames(std::vector{platform::makeRect(0, 0, 1440, 900)});
    struct Family {
        VLDPanel* full;
        VLDPanel* mini;
        const char* key;
        // The lambdas below capture nothing, so they convert to this plain function pointer. It is
        // called afresh after each change of the recorded state, because the answer depends on
        // that state.
        VLDPanel* (*menuForm)();
    };
    const Family families[] = {
        {&VLDParagraphPanel::sharedPanelController(), &VLDParagraphMini::sharedPanelController(),
         "paragraphPanelForm", [] { return static_cast<VLDPanel*>(&VLDParagraphPanel::formController()); }},
        {&VLDTabPanel::sharedPanelController(), &VLDTabPanelMini::sharedPanelController(), "tabPanelForm",
         [] { return static_cast<VLDPanel*>(&VLDTabPanel::formController()); }},
        {&VLDFreeTransformPanel::sharedPanelController(), &VLDMiniFreeTransform::sharedPanelController(),
         "freeTransformPanelForm",
         [] { return static_cast<VLDPanel*>(&VLDFreeTransformPanel::formController()); }},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.key);
        ASSERT_TRUE(family.full->loadWindow());
        family.full->showVLDPanel();
        // The frame is copied while the full form is still showing, since the switch hides that
        // window.
        const platform::Rect before = family.full->window()->frame();
        family.full->changeForm();
        ASSERT_TRUE(family.mini->isWindowVisible());
        EXPECT_FALSE(family.full->isWindowVisible());
        const platform::Rect after = family.mini->window()->frame();
        EXPECT_EQ(after.origin.x, before.origin.x);
        // The heights differ, so equal top edges mean different origins: with a top at 720, the
        // mini's origin has to be at 520.
        EXPECT_EQ(platform::maxY(after), platform::maxY(before));
        ASSERT_FALSE(app.panelStateEntries.empty());
        EXPECT_EQ(app.panelStateEntries.back().first, family.key);
        EXPECT_EQ(app.panelStateEntries.back().second.stringValue(), "Mini");
        // The fake keeps what is written in panelStateEntries apart from what is read in
        // panelStates. The test copies the record over by hand so that formController() finds it.
        app.panelStates =
            platform::PlistValue::dictionary({{family.key, platform::PlistValue::string("Mini")}});
        EXPECT_EQ(family.menuForm(), family.mini) << "the menu item shows the recorded form";
        family.mini->changeForm();
        EXPECT_EQ(app.panelStateEntries.back().second.stringValue(), "Normal");
        // With nothing recorded, the menu must fall back to the full form.
        app.panelStates = platform::PlistValue();
        EXPECT_EQ(family.menuForm(), family.full);
        family.full->closePanelWindow();
        // The shared controllers outlive this test, while the hooks and palettes are locals, so
        // both forms stop observing before those go.
        family.full->removeObservers();
        family.mini->removeObservers();
    }
    platform::installVisibleFramesHooks(nullptr);
}

} // namespace
