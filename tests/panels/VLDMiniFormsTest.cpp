#include "panels/VLDDashesMini.h"
#include "panels/VLDShadowMini.h"

#include "PanelFakes.h"
#include "panels/VLDControlSet.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every row of a compact form: its tag, its control set's kind, its first slot and shown state, and the
// dividers, as the stored panel states expect them.
template <typename Mini> void expectRowsAsTabled(Mini& mini, std::size_t shownAtFirst) {
    mini.initControlSetArray();
    ASSERT_TRUE(mini.controlSetArray());
    const VLDWindowController::ControlSets& sets = *mini.controlSetArray();
    ASSERT_EQ(sets.size(), Mini::kRowCount);
    std::set<std::int64_t> slots;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const auto& set = static_cast<const VLDControlSet&>(*sets[i]);
        const VLDMiniRow& row = Mini::rowTable()[i];
        EXPECT_EQ(set.controlSetTag(), row.tag) << i;
        EXPECT_EQ(set.paletteTag(), Mini::kPanelPaletteTag) << i;
        EXPECT_EQ(set.panelSlotControlSet(), row.slot) << i;
        EXPECT_EQ(set.labelControlSet()->representedControlSet(), &set) << i;
        slots.insert(row.slot);
        shown += set.includeControlSet() ? 1 : 0;
    }
    EXPECT_EQ(slots.size(), Mini::kRowCount) << "every row its own slot";
    EXPECT_EQ(shown, shownAtFirst);
    EXPECT_EQ(mini.furlDividerSlot(), Mini::kFurlSlot);
    EXPECT_EQ(mini.rollupDividerSlot(), Mini::kRollupSlot);
    EXPECT_EQ(mini.shortenDividerSlot(), Mini::kShortenSlot);
    EXPECT_EQ(mini.panelForm(), VLDPanel::kPanelFormMini);
    EXPECT_EQ(mini.otherController()->otherController(), &Mini::sharedPanelController())
        << "each form's other form is the other";
    EXPECT_EQ(mini.fineScale().get(), mini.otherController()->fineScale().get())
        << "both show the same units";
}

TEST(MiniForms, TheShadowMiniHasItsThirtyRows) {
    VLDShadowMini& mini = VLDShadowMini::sharedPanelController();
    expectRowsAsTabled(mini, 7);
    EXPECT_EQ(VLDShadowMini::rowTable().back().tag, 10000030) << "the eight-digit tag the states store";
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
    full->selection = mini->selection = {graphic};
    full->syncPanel();
    full->shadowOnAction(true);
    full->syncPanel();
    mini->syncPanel();
    EXPECT_TRUE(mini->panelState().on);
    EXPECT_EQ(mini->panelState().height.value, full->panelState().height.value);
    EXPECT_EQ(mini->panelState().unitName, full->panelState().unitName);

    const auto fullDashes = platform::make<FakeSelectionPanel<VLDDashesPanel>>();
    const auto miniDashes = platform::make<FakeSelectionPanel<VLDDashesMini>>();
    fullDashes->selection = miniDashes->selection = {graphic};
    fullDashes->setNamedPattern("Short");
    fullDashes->syncPanel();
    miniDashes->syncPanel();
    EXPECT_EQ(miniDashes->panelState().nameChoice, VLDDashesPanelState::NameChoice::named);
    EXPECT_EQ(miniDashes->panelState().names, fullDashes->panelState().names);
    EXPECT_EQ(miniDashes->panelState().dashLength, fullDashes->panelState().dashLength);
}

} // namespace
