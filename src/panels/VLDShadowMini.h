#pragma once

#include "panels/VLDMiniFormRows.h"
#include "panels/VLDShadowPanel.h"

#include <array>
#include <cstdint>
#include <string_view>

// The compact form of the shadow panel: the same target, state and actions as the full form, shown as
// thirty rows (control sets) that the user shows, hides and reorders. Main thread only.
class VLDShadowMini : public VLDShadowPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 1000000;
    static constexpr std::size_t kRowCount = 30;
    static constexpr std::uint64_t kFurlSlot = 2;
    static constexpr std::uint64_t kRollupSlot = 3;
    static constexpr std::uint64_t kShortenSlot = 6;

    // The rows, by the control each shows, in their first order.
    enum Row : int {
        kShadowOnCheckbox,
        kNamedShadowsPopupButton,
        kShadowMethodPopupButton,
        kShadowHeightSlider,
        kShadowAngleSlider,
        kShadowBlurRadiusSlider,
        kShadowColorColorWell,
        kShadowTargetPopupButton,
        kLinewidthOverlapSlider,
        kBloomPercentSlider,
        kEdgePercentSlider,
        kShadowHeightTextField,
        kShadowAngleTextField,
        kShadowBlurRadiusTextField,
        kEdgePercentTextField,
        kBloomPercentTextField,
        kLinewidthOverlapTextField,
        kShadowAffineCheckbox,
        kM11Slider,
        kM12Slider,
        kM21Slider,
        kM22Slider,
        kPivotAngleSlider,
        kPivotRadiusPercentSlider,
        kM11TextField,
        kM12TextField,
        kM21TextField,
        kM22TextField,
        kPivotAngleTextField,
        kPivotRadiusPercentTextField,
    };
    static const std::array<VLDMiniRow, kRowCount>& rowTable();

    static VLDShadowMini& sharedPanelController();
    static bool sharedPanelVisible();

    std::string_view controllerClassName() const override { return "VLDShadowMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;
    double rollupMidHeight() const override { return titleBarHeight() + 64; }
    double rollupMaxHeight() const override { return titleBarHeight() + 83; }

    void initControlSetArray();
    const VLDMiniFormRows& miniRows() const { return rows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDShadowMini();

protected:
    // The full form's, then the rows, their stored arrangement and their layout.
    void windowDidLoad() override;

private:
    VLDMiniFormRows rows;
};
