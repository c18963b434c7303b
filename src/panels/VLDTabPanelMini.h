#pragma once

#include "panels/VLDMiniFormRows.h"
#include "panels/VLDTabPanel.h"

#include <array>
#include <cstdint>
#include <string_view>

// The compact form of the tab panel: the same target, state and actions as the full form, shown as
// fourteen rows (control sets) that the user shows, hides and reorders. Main thread only.
class VLDTabPanelMini : public VLDTabPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 1300000;
    static constexpr std::size_t kRowCount = 14;
    static constexpr std::uint64_t kFurlSlot = 3;
    static constexpr std::uint64_t kRollupSlot = 4;
    static constexpr std::uint64_t kShortenSlot = 7;

    // The rows, by the control each shows, in their table order.
    enum Row : int {
        kTabsTable,
        kShowCheckbox,
        kAlignmentPopUp,
        kLeaderPopUp,
        kShiftText,
        kShiftSlider,
        kWeightText,
        kWeightSlider,
        kArrowPopUp,
        kRunText,
        kLeaderColor,
        kAlternateColor,
        kFromTextCheckbox,
        kAlternateCheckbox,
    };
    static const std::array<VLDMiniRow, kRowCount>& rowTable();

    static VLDTabPanelMini& sharedPanelController();
    static bool sharedPanelVisible();

    std::string_view controllerClassName() const override { return "VLDTabPanelMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;

    void initControlSetArray();
    const VLDMiniFormRows& miniRows() const { return rows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDTabPanelMini();

protected:
    // The full form's, then the rows, their stored arrangement and their layout.
    void windowDidLoad() override;

private:
    VLDMiniFormRows rows;
};
