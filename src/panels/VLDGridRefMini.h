#pragma once

#include "panels/VLDGridRefPanel.h"
#include "panels/VLDMiniFormRows.h"

#include <cstdint>
#include <string_view>

// The compact form of the align-to-grid panel: the position and the user-defined point as rows that the
// user shows, hides and reorders, without the picker. Its controls here are the places the rows lay out;
// the window puts its widgets there.
class VLDGridRefMini : public VLDGridRefPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 700000;
    static constexpr std::int32_t kPositionRow = 700001;
    static constexpr std::int32_t kAcrossSliderRow = 700002;
    static constexpr std::int32_t kDownSliderRow = 700003;
    static constexpr std::int32_t kAcrossTextRow = 700004;
    static constexpr std::int32_t kDownTextRow = 700005;
    static constexpr std::uint64_t kFurlSlot = 1;
    static constexpr std::uint64_t kRollupSlot = 3;
    static constexpr std::uint64_t kShortenSlot = 5;

    static VLDGridRefMini& sharedPanelController();

    std::string_view controllerClassName() const override { return "VLDGridRefMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;
    double rollupMinHeight() const override { return titleBarHeight() + 24; }
    double rollupMidHeight() const override { return titleBarHeight() + 64; }
    double rollupMaxHeight() const override { return titleBarHeight() + 104; }

    void initControlSetArray();
    const VLDMiniFormRows& rows() const { return miniRows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDGridRefMini();

protected:
    // The full form's, then the rows, their stored arrangement and their layout.
    void windowDidLoad() override;

private:
    VLDMiniFormRows miniRows;
};
