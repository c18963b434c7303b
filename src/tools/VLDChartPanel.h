#pragma once

#include "tools/VLDCreationPalette.h"

#include <span>

// The "Charting" palette: sixty creation tools for chart and flowchart shapes, fifteen rows of four, its
// cells placed by a table of their own. Showing it records no panel states; closing it does.
class VLDChartPanel : public VLDCreationPalette {
public:
    static constexpr VLDToolPalettes::CreationPalette kSlot = VLDToolPalettes::chart;
    static constexpr std::int32_t kMenuItemTag = 9702000;
    static constexpr std::int32_t kNoneTool = 934;

    static VLDChartPanel& sharedVLDChartPanel() { return sharedCreationPalette<VLDChartPanel>(); }
    static bool sharedPanelVisible() { return VLDCreationPalette::sharedPanelVisible(kSlot); }
    static platform::Ref<VLDChartPanel> make();
    // The palette's tools, in number order.
    static std::span<const VLDCreationTool> creationTools();

    std::int32_t chartPaletteTool() const { return paletteTool(); }
    void setChartPaletteTool(std::int32_t number) { setPaletteTool(number); }
    std::int64_t rowOfChartTool(std::int32_t number) const { return rowOfTool(number); }
    std::int64_t columnOfChartTool(std::int32_t number) const { return columnOfTool(number); }
    VLDToolMatrix* toolButtonsFromChartController() const { return toolMatrix(); }
    void setMenuForChartingWindowOpen(bool open) { setMenuForWindowOpen(open); }
    // The document toolbar's picks.
    void trapRndRectToolbarItem() { trapButton(939); }
    void trapChampherRectToolbarItem() { trapButton(940); }
    void trapDiamondToolbarItem() { trapButton(981); }

private:
    VLDChartPanel();
};
