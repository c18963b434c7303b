#pragma once

#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDMiniFormRows.h"

#include <array>
#include <cstdint>
#include <string_view>

// The compact form of the gradient fill panel: the same target, state and actions as the full form
// (named gradients and burst shapes included), shown as one column of rows (control sets) that the user
// shows, hides and reorders. Both forms share the default gradient and the number formats. Main thread
// only.
class VLDGFMini : public VLDGradientFillPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 500000;
    static constexpr std::size_t kRowCount = 26;
    static constexpr std::uint64_t kFurlSlot = 1;
    static constexpr std::uint64_t kRollupSlot = 3;
    static constexpr std::uint64_t kShortenSlot = 17;

    // The rows, by the control each shows, in table (tag) order.
    enum Row : int {
        kGradientPopupButton,
        kStartGradientColorWell,
        kEndGradientColorWell,
        kIntermediatePopupButton,
        kIntermediateColorWell,
        kTransitionSlider,
        kTransitionTextField,
        kAddColorButton,
        kDropColorButton,
        kEvenTransitionsButton,
        kLevelsOfGradientSlider,
        kLevelsOfGradientTextField,
        kOverlapPercentSlider,
        kOverlapPercentTextField,
        kAngleGradientSlider,
        kAngleGradientTextField,
        kRadiusGradientSlider,
        kRadiusGradientTextField,
        kSymmetryGradientSlider,
        kSymmetryGradientTextField,
        kConvergencePopupButton,
        kStartGradientSlider,
        kStartGradientTextField,
        kFinishGradientSlider,
        kFinishGradientTextField,
        kBurstNamePopupButton,
    };
    static const std::array<VLDMiniRow, kRowCount>& rowTable();

    static VLDGFMini& sharedPanelController();
    static bool sharedPanelVisible();

    std::string_view controllerClassName() const override { return "VLDGFMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;

    void initControlSetArray();
    const VLDMiniFormRows& miniRows() const { return rows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDGFMini();

protected:
    // The full form's, then the rows, their stored arrangement and their layout.
    void windowDidLoad() override;

private:
    VLDMiniFormRows rows;
};
