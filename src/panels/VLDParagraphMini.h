#pragma once

#include "panels/VLDMiniFormRows.h"
#include "panels/VLDParagraphPanel.h"

#include <array>
#include <cstdint>
#include <string_view>

// The compact form of the paragraph panel: the same target, state and actions as the full form, shown as
// thirteen rows (control sets) that the user shows, hides and reorders. Main thread only.
class VLDParagraphMini : public VLDParagraphPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 600000;
    static constexpr std::size_t kRowCount = 13;
    static constexpr std::uint64_t kFurlSlot = 2;
    static constexpr std::uint64_t kRollupSlot = 4;
    static constexpr std::uint64_t kShortenSlot = 6;

    // The rows, by the control each shows, in their table order.
    enum Row : int {
        kAlignPopUp,
        kLineSpacingText,
        kFirstIndentText,
        kBodyIndentText,
        kRightIndentText,
        kSpaceAboveText,
        kSpaceBelowText,
        kLineSpacingSlider,
        kFirstIndentSlider,
        kBodyIndentSlider,
        kRightIndentSlider,
        kSpaceAboveSlider,
        kSpaceBelowSlider,
    };
    static const std::array<VLDMiniRow, kRowCount>& rowTable();

    static VLDParagraphMini& sharedPanelController();
    static bool sharedPanelVisible();

    std::string_view controllerClassName() const override { return "VLDParagraphMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;
    double rollupMidHeight() const override { return titleBarHeight() + 64; }
    double rollupMaxHeight() const override { return titleBarHeight() + 83; }

    void initControlSetArray();
    const VLDMiniFormRows& miniRows() const { return rows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDParagraphMini();

protected:
    // The full form's, then the rows, their stored arrangement and their layout.
    void windowDidLoad() override;

private:
    VLDMiniFormRows rows;
};
