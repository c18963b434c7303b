/*
 * Gives the mathematical palette its constants and a set of named accessors that forward to the
 * general creation palette, which keeps the chosen tool and the buttons.
 */
#pragma once

#include "tools/VLDCreationPalette.h"

#include <span>

// The "Mathematical" palette: forty creation tools that draw function curves, ten rows of four.
class VLDMathPanel : public VLDCreationPalette {
public:
    static constexpr VLDToolPalettes::CreationPalette kSlot = VLDToolPalettes::mathematical;
    static constexpr std::int32_t kMenuItemTag = 9705000;
    // One below the first tool number, 9202, so it matches no entry in the table.
    static constexpr std::int32_t kNoneTool = 9201;

    static VLDMathPanel& sharedVLDMathPanel() { return sharedCreationPalette<VLDMathPanel>(); }
    // The base must be named here: this function hides the inherited one, and an unqualified call
    // would find only the version without arguments.
    static bool sharedPanelVisible() { return VLDCreationPalette::sharedPanelVisible(kSlot); }
    static platform::Ref<VLDMathPanel> make();
    // The palette's tools, in number order.
    static std::span<const VLDCreationTool> creationTools();

    std::int32_t mathPaletteTool() const { return paletteTool(); }
    void setMathPaletteTool(std::int32_t number) { setPaletteTool(number); }
    std::int64_t rowOfMathTool(std::int32_t number) const { return rowOfTool(number); }
    std::int64_t columnOfMathTool(std::int32_t number) const { return columnOfTool(number); }
    VLDToolMatrix* toolButtonsFromMathController() const { return toolMatrix(); }
    void setMenuForMathWindowOpen(bool open) { setMenuForWindowOpen(open); }

private:
    VLDMathPanel();
};
