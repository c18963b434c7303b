#pragma once

#include "panels/VLDDashesPanel.h"
#include "panels/VLDMiniFormRows.h"

#include <array>
#include <cstdint>
#include <string_view>

// The compact form of the dashes panel: the same target, state and actions as the full form, shown as
// twelve rows (control sets) that the user shows, hides and reorders. Main thread only.
class VLDDashesMini : public VLDDashesPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 300000;
    static constexpr std::size_t kRowCount = 12;
    static constexpr std::uint64_t kFurlSlot = 2;
    static constexpr std::uint64_t kRollupSlot = 4;
    static constexpr std::uint64_t kShortenSlot = 7;

    // The rows, by the control each shows, in their table order.
    enum Row : int {
        kDashCheckbox,
        kDashNamePopup,
        kDashesStepper,
        kDashLengthSlider,
        kDashSpaceSlider,
        kSequenceStepper,
        kSequenceText,
        kDashStartSlider,
        kDashesText,
        kDashLengthText,
        kDashSpaceText,
        kDashStartText,
    };
    static const std::array<VLDMiniRow, kRowCount>& rowTable();

    static VLDDashesMini& sharedPanelController();
    static bool sharedPanelVisible();

    std::string_view controllerClassName() const override { return "VLDDashesMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;

    void initControlSetArray();
    const VLDMiniFormRows& miniRows() const { return rows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDDashesMini();

protected:
    void windowDidLoad() override;

private:
    VLDMiniFormRows rows;
};
