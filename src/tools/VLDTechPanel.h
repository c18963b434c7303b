/*
 * Gives the Technical palette its identity and its own names for what VLDCreationPalette does. The
 * methods forward to the base class, so selection, layout and menu state live there. The constants
 * are read by the table in the source file, which builds the palette.
 */
#pragma once

#include "tools/VLDCreationPalette.h"

#include <span>

// The "Technical" palette: forty creation tools for technical drawing (connectors, dimensions, text
// bubbles, walls, cogs, labels, grids), ten rows of four.
class VLDTechPanel : public VLDCreationPalette {
public:
    static constexpr VLDToolPalettes::CreationPalette kSlot = VLDToolPalettes::technical;
    static constexpr std::int32_t kMenuItemTag = 9703000;
    // One below the first tool, 3013, so it matches no entry of the table.
    static constexpr std::int32_t kNoneTool = 3012;

    static VLDTechPanel& sharedVLDTechPanel() { return sharedCreationPalette<VLDTechPanel>(); }
    // The base class must be named: this method hides the base's of the same name.
    static bool sharedPanelVisible() { return VLDCreationPalette::sharedPanelVisible(kSlot); }
    static platform::Ref<VLDTechPanel> make();
    // The palette's tools, in number order.
    static std::span<const VLDCreationTool> creationTools();

    std::int32_t techPaletteTool() const { return paletteTool(); }
    void setTechPaletteTool(std::int32_t number) { setPaletteTool(number); }
    std::int64_t rowOfTechTool(std::int32_t number) const { return rowOfTool(number); }
    std::int64_t columnOfTechTool(std::int32_t number) const { return columnOfTool(number); }
    VLDToolMatrix* toolButtonsFromTechController() const { return toolMatrix(); }
    void setMenuForTechWindowOpen(bool open) { setMenuForWindowOpen(open); }
    // The document toolbar's picks.
    void trapRoundTextBubbleToolToolbarItem() { trapButton(3033); }
    // The numbers in these picks are entries of the tool table and must change with it: 3034 is
    // row 5, column 1.
    void trapOvalTextBubbleToolToolbarItem() { trapButton(3034); }
    void trapCloudTextBubbleToolToolbarItem() { trapButton(3035); }
    void trapShoutTextBubbleToolToolbarItem() { trapButton(3036); }
    void trapConnectorToolToolbarItem() { trapButton(3015); }
    void trapCogToolbarItem() { trapButton(3045); }
    void trapKeyToolbarItem() { trapButton(3046); }
    void trapFlatCircleToolbarItem() { trapButton(3047); }
    void trapDoubleFlatCircleToolbarItem() { trapButton(3048); }

private:
    // Private, so that panels are made through make() or the class's own code.
    VLDTechPanel();
};
