#pragma once

#include "panels/VLDCrossOverPanel.h"
#include "panels/VLDMiniFormRows.h"

#include <cstdint>
#include <string_view>

// The compact form of the crossover panel: the same settings as rows that the user shows, hides and
// reorders. Its controls here are the places the rows lay out; the window puts its widgets there.
class VLDCrossOverMini : public VLDCrossOverPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 1200000;
    static constexpr std::int32_t kActiveRow = 1200001;
    static constexpr std::int32_t kStyleRow = 1200002;
    static constexpr std::int32_t kDirectionRow = 1200003;
    static constexpr std::int32_t kIncludeOtherLayersRow = 1200004;
    static constexpr std::int32_t kPositionModeRow = 1200005;
    static constexpr std::int32_t kPositionTextRow = 1200006;
    static constexpr std::int32_t kPositionSliderRow = 1200007;
    static constexpr std::int32_t kLengthTextRow = 1200008;
    static constexpr std::int32_t kLengthSliderRow = 1200009;
    static constexpr std::int32_t kHeightTextRow = 1200010;
    static constexpr std::int32_t kHeightSliderRow = 1200011;
    static constexpr std::uint64_t kFurlSlot = 2;
    static constexpr std::uint64_t kRollupSlot = 4;
    static constexpr std::uint64_t kShortenSlot = 6;

    static VLDCrossOverMini& sharedPanelController();

    std::string_view controllerClassName() const override { return "VLDCrossOverMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;
    bool allowResizeTextFields() const override { return false; }
    double rollupMinHeight() const override { return titleBarHeight() + 34; }
    double rollupMidHeight() const override { return titleBarHeight() + 74; }
    double rollupMaxHeight() const override { return titleBarHeight() + 93; }

    void initControlSetArray();
    const VLDMiniFormRows& rows() const { return miniRows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDCrossOverMini();

protected:
    // The full form's, then the rows, their stored arrangement and their layout.
    void windowDidLoad() override;

private:
    VLDMiniFormRows miniRows;
};
