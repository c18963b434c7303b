#pragma once

#include "panels/VLDMiniFormRows.h"
#include "panels/VLDWallSpecPanel.h"

#include <cstdint>
#include <string_view>

// The compact form of the walls panel: the same settings as rows that the user shows, hides and
// reorders. Its controls here are the places the rows lay out; the window puts its widgets there.
class VLDWallMini : public VLDWallSpecPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 800000;
    static constexpr std::int32_t kThicknessRow = 800001;
    static constexpr std::int32_t kStartMatchRow = 800003;
    static constexpr std::int32_t kNodesMatchRow = 800004;
    static constexpr std::int32_t kEndMatchRow = 800005;
    static constexpr std::int32_t kMiterSliderRow = 800006;
    static constexpr std::int32_t kMiterTextRow = 800007;
    static constexpr std::int32_t kDimensionRow = 800008;
    static constexpr std::int32_t kAutoMateRow = 800009;
    static constexpr std::int32_t kStartLeftCornerRow = 800010;
    static constexpr std::int32_t kEndLeftCornerRow = 800011;
    static constexpr std::int32_t kEndRightCornerRow = 800012;
    static constexpr std::int32_t kStartRightCornerRow = 800013;
    static constexpr std::uint64_t kFurlSlot = 3;
    static constexpr std::uint64_t kRollupSlot = 7;
    static constexpr std::uint64_t kShortenSlot = 11;

    static VLDWallMini& sharedPanelController();

    std::string_view controllerClassName() const override { return "VLDWallMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;
    // No tabs.
    std::uint64_t panelTabSelection() const override { return kNotFound; }
    void setPanelTabSelection(std::uint64_t) override {}

    void initControlSetArray();
    const VLDMiniFormRows& rows() const { return miniRows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDWallMini();

protected:
    // The full form's, then the rows, their stored arrangement and their layout.
    void windowDidLoad() override;

private:
    VLDMiniFormRows miniRows;
};
