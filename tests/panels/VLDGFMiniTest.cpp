/*
 * Exercises the compact gradient fill panel together with its full-size counterpart: which rows it
 * shows in which slots, what the two have in common, and how a switch between them is recorded.
 * Both are reached through sharedPanelController(), so a change made in one test is still there in
 * the next unless it is undone. The helpers read the rows with an unchecked static_cast, which
 * relies on the column holding nothing but VLDControlSet objects.
 */
#include "panels/VLDGFMini.h"
#include "PaletteWindowFake.h"
#include "PanelFakes.h"
#include "PanelFrameworkFixtures.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "foundation/VLDFineScale.h"
#include "model/VLDGraphicRef.h"
#include "panels/VLDControlSet.h"
#include "platform/ScreenFakes.h"
#include "preferences/AppHooksFakes.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Sets = VLDWindowController::ControlSets;

// The returned reference points into sets and lasts only as long as that row does. An unknown tag
// throws, which gtest reports as a failure of the calling test.
const VLDControlSet& setWithTag(const Sets& sets, std::int32_t tag) {
    for (const auto& set : sets)
        if (static_cast<const VLDControlSet&>(*set).controlSetTag() == tag)
            return static_cast<const VLDControlSet&>(*set);
    throw std::runtime_error("no such row");
}

// The tags of the rows shown, in slot order (a shared slot keeps table order).
std::vector<std::int32_t> shownInSlotOrder(const Sets& sets) {
    std::vector<const VLDControlSet*> shown;
    for (const auto& set : sets)
        if (static_cast<const VLDControlSet&>(*set).includeControlSet())
            shown.push_back(&static_cast<const VLDControlSet&>(*set));
    // Rows can share a slot, so the sort has to be stable: 500022 and 500024 both sit in slot 21,
    // and stability keeps 500022, earlier in the table, in front.
    std::stable_sort(shown.begin(), shown.end(), [](const VLDControlSet* a, const VLDControlSet* b) {
        return a->panelSlotControlSet() < b->panelSlotControlSet();
    });
    std::vector<std::int32_t> tags;
    for (const VLDControlSet* set : shown)
        tags.push_back(set->controlSetTag());
    return tags;
}

TEST(GradientFillMini, AFreshColumnShowsTheEightFirstRowsInSlotOrder) {
    VLDGFMini& mini = VLDGFMini::sharedPanelController();
    mini.initControlSetArray();
    ASSERT_TRUE(mini.controlSetArray());
    const Sets& sets = *mini.controlSetArray();
    ASSERT_EQ(sets.size(), 26u);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const auto& set = static_cast<const VLDControlSet&>(*sets[i]);
        // Indexes 0 to 24 run from 500001 to 500025; the last row, index 25, breaks the run with
        // 500029.
        EXPECT_EQ(set.controlSetTag(), i < 25 ? 500001 + static_cast<std::int32_t>(i) : 500029) << i;
        EXPECT_EQ(set.paletteTag(), 500000) << i;
        EXPECT_EQ(set.labelControlSet()->representedControlSet(), &set) << i;
    }
    EXPECT_EQ(shownInSlotOrder(sets),
              (std::vector<std::int32_t>{500002, 500003, 500001, 500015, 500017, 500021, 500022, 500024}));
    EXPECT_EQ(setWithTag(sets, 500022).panelSlotControlSet(), 21);
    EXPECT_EQ(setWithTag(sets, 500024).panelSlotControlSet(), 21) << "start and finish share their slots";
    EXPECT_EQ(setWithTag(sets, 500023).panelSlotControlSet(), 22);
    EXPECT_EQ(setWithTag(sets, 500025).panelSlotControlSet(), 22);
    EXPECT_EQ(setWithTag(sets, 500029).panelSlotControlSet(), 23);
    EXPECT_EQ(mini.furlDividerSlot(), 1u);
    EXPECT_EQ(mini.rollupDividerSlot(), 3u);
    EXPECT_EQ(mini.shortenDividerSlot(), 17u);
    EXPECT_EQ(mini.currentDividerSlot(), 3u);
    EXPECT_EQ(mini.panelForm(), VLDPanel::kPanelFormMini);
    EXPECT_EQ(mini.otherController(), &VLDGradientFillPanel::sharedPanelController());
    EXPECT_EQ(VLDGradientFillPanel::sharedPanelController().otherController(), &mini);
}

TEST(GradientFillMini, BothFormsShareTheDefaultGradientAndTheNumberFormats) {
    VLDGradientFillPanel& full = VLDGradientFillPanel::sharedPanelController();
    VLDGFMini& mini = VLDGFMini::sharedPanelController();
    EXPECT_EQ(mini.fineScale().get(), full.fineScale().get());
    // The panels outlive the test, so the defaults are restored here for a known start and again
    // at the end to leave no spot gradient behind.
    full.restoreFactoryDefaults();
    full.gradientPopupAction(*gradientTypeName(kGradientSpot, true));
    EXPECT_EQ(mini.defaultPanelTarget()->gradientFillType(), kGradientSpot);
    // The type was set through the full panel, so the mini is synced before its menu state is
    // read. The at() call throws if the selection lies outside the menu.
    mini.syncPanel();
    EXPECT_EQ(mini.panelState().typeMenu.at(static_cast<std::size_t>(mini.panelState().typeSelection)).title,
              *gradientTypeName(kGradientSpot, true));
    full.restoreFactoryDefaults();
}

TEST(GradientFillMini, TheStoredArrangementComesBackAndTheFormIsRecorded) {
    FakeAppHooks app;
    VLDToolPalettes palettes;
    PaletteWindowFake::on(palettes).maker =
        [](VLDWindowController& controller) -> std::unique_ptr<VLDPaletteWindow> {
        const auto* panel = dynamic_cast<const VLDPanel*>(&controller);
        const bool mini = panel && panel->panelForm() == VLDPanel::kPanelFormMini;
        return std::make_unique<FrameworkWindow>(platform::makeRect(100, 300, 250, mini ? 200 : 420));
    };
    installFakeVisibleFrames(std::vector{platform::makeRect(0, 0, 1440, 900)});
    // The user had the burst menu in the column, at slot 4.
    const auto stored = platform::make<VLDGFMini>();
    // A separate instance is arranged, not the shared one, so slot 4 has to reach the shared mini
    // through the stored states rather than by direct change.
    stored->initControlSetArray();
    auto& burst = const_cast<VLDControlSet&>(setWithTag(*stored->controlSetArray(), 500029));
    burst.setIncludeControlSet(true);
    burst.setPanelSlotControlSet(4);
    app.panelStates = platform::PlistValue::dictionary(
        {{"PanelControlSets", platform::PlistValue::array({burst.propertyListRepresentation()})}});

    VLDGradientFillPanel& full = VLDGradientFillPanel::sharedPanelController();
    VLDGFMini& mini = VLDGFMini::sharedPanelController();
    ASSERT_TRUE(full.loadWindow());
    full.showVLDPanel();
    full.changeForm();
    ASSERT_TRUE(mini.isWindowVisible());
    EXPECT_EQ(app.panelStateEntries.back().first, "gradientFillPanelForm");
    EXPECT_EQ(app.panelStateEntries.back().second.stringValue(), "Mini");
    const Sets& sets = *mini.controlSetArray();
    EXPECT_TRUE(setWithTag(sets, 500029).includeControlSet());
    EXPECT_EQ(setWithTag(sets, 500029).panelSlotControlSet(), 4);
    // changeForm() added "Mini" to panelStateEntries, but panelStates still holds just
    // PanelControlSets. With no form key to read there, formController() gives the full panel.
    EXPECT_EQ(&VLDGradientFillPanel::formController(), &full)
        << "the form key is read from the stored states";
    app.panelStates =
        platform::PlistValue::dictionary({{"gradientFillPanelForm", platform::PlistValue::string("Mini")}});
    EXPECT_EQ(&VLDGradientFillPanel::formController(), &mini);
    mini.changeForm();
    EXPECT_EQ(app.panelStateEntries.back().second.stringValue(), "Normal");
    // The shared panels live longer than app and palettes, which are locals, so the window is
    // closed and the observers are removed before those are destroyed.
    full.closePanelWindow();
    full.removeObservers();
    mini.removeObservers();
    platform::installVisibleFramesHooks(nullptr);
}

} // namespace
