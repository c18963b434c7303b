#pragma once

#include "tools/VLDToolController.h"

#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class Cursor;
}
class VLDUserToolPalette;

// Posted with the main tool palette as object whenever another tool was picked, whoever picked it.
inline constexpr std::string_view kSelectedToolDidChangeNotification = "SelectedToolDidChange";

// The main "Tools" palette and the hub of tool picking: 28 tools in 14 rows of 2, seven action tools and
// 21 creation tools. The drawing view asks it on every mouse-down for the creation class
// (currentGraphicClass) and, when there is none, the action tool (toolPalletTool); every palette that
// picks a tool goes through it to clear the others and to announce the change. Main thread only.
class VLDToolPanel : public VLDToolController {
public:
    // The action tools: the values of toolPalletTool and the first seven tool indexes.
    enum ActionTool : std::int32_t {
        kArrowTool = 0,
        kHandTool = 1,
        kRotateTool = 2,
        kTapeTool = 3,
        kKnifeTool = 4,
        kInsertTool = 5,
        kNodeEditTool = 6,
    };
    static constexpr std::int64_t kRows = 14;
    static constexpr std::int64_t kColumns = 2;
    static constexpr std::int32_t kToolCount = 28;
    // The View menu item of the palette.
    static constexpr std::int32_t kMenuItemTag = 9701000;
    // Cell sizes on current systems and on old ones.
    static constexpr double kCellWidth = 39;
    static constexpr double kCellHeight = 42;

    // The tool at an index: its cell, its class or action identifier, tip and image.
    struct Tool {
        std::int32_t index;
        std::int64_t row;
        std::int64_t column;
        std::string_view classOrAction;
        bool creation;
        std::string_view toolTip;
        std::string_view image;
    };
    static const Tool& toolAtIndex(std::int32_t index);

    static VLDToolPanel& sharedVLDToolPanel();

    std::string panelName() const override { return "Tools"; }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDToolPanel"; }
    void showWindow(const void* sender) override { showPaletteWindow(sender, false); }
    std::int32_t viewMenuItemTag() const override { return kMenuItemTag; }

    VLDToolMatrix* toolMatrix() const override { return toolButtons.get(); }
    VLDToolMatrix* toolButtonsFromToolsController() const { return toolButtons.get(); }
    void loadToolTipsForMatrix(VLDToolMatrix& matrix) override;
    void padToolPanel() override;

    // The cell of a tool index; index 28 answers the tape cell, any other unknown index the arrow cell.
    static std::int64_t rowOfTool(std::int32_t index);
    static std::int64_t columnOfTool(std::int32_t index);
    std::string graphicClassAtRow(std::int64_t row, std::int64_t column) const override;
    std::string identifierActionToolAtRow(std::int64_t row, std::int64_t column) const override;
    bool toolControllerHasClass(std::string_view graphicClass, std::string_view action, std::int64_t* row,
                                std::int64_t* column) const override;

    std::int32_t toolPalletTool() const { return palletTool; }
    void setToolPaletteTool(std::int32_t tool) { palletTool = tool; }
    // The creation class now in use, empty when none; may update toolPalletTool and the selection.
    std::string currentGraphicClass() override;
    // 0 or 3 when a user tool palette has its arrow or tape picked, else toolPalletTool.
    std::int32_t checkForArrowAndTape() const;

    // Whether the tool at an index has what its press needs: the view's own tools, the window's handlers
    // installed for the others, and the creation tools whose graphic class the program knows and can make
    // with the mouse. The cells
    // of the others are disabled, and picking them from elsewhere does nothing.
    static bool toolAvailable(std::int32_t index);
    // The cells follow what is installed now.
    void syncToolAvailability();

    // Picking and clearing.
    void toolAction(VLDToolMatrix* sender) override;
    void doubleClickToolAction(VLDToolMatrix* sender) override;
    // The selected tool becomes sticky, the arrow too (a creation asks for it).
    void externalDoubleClick();
    void allButtonsToNormalSelectState();
    void deselectAll();
    // Another palette picked a tool.
    void anotherToolButtonHit();
    void clearAllToolSelections();
    void clearFromTrapAllToolSelections();
    // After one move of the hand.
    void clearHandToolMove();
    void setToolPaletteToolToArrowSelectTool();
    // Posts SelectedToolDidChange with this palette as its object.
    void postSelectedToolDidChange();
    // After one use of a tool: back to the arrow (0) or the tape (3) unless the tool is held.
    void resetToolSelectionWithTool(std::int32_t tool);
    void updateDragSelectButtonIcon(bool enclose);
    // The palette holding a class or an action: this or another built-in palette when it shows, else the
    // first user tool palette holding it, else the built-in one; null when none holds it.
    VLDToolController* toolControllerForClass(std::string_view graphicClass, std::string_view action,
                                              std::int64_t* row, std::int64_t* column);

    // Toolbar entry points.
    void trapToolPanelButton(std::int32_t index);
    void trapToolPanelButtonWithDoubleClick(std::int32_t index);
    void trapArrowToolToolbarItem() { trapToolPanelButton(kArrowTool); }
    void trapHandToolbarItem() { trapToolPanelButton(kHandTool); }
    void trapRotateToolbarItem() { trapToolPanelButton(kRotateTool); }
    void trapInsertToolbarItem() { trapToolPanelButton(kInsertTool); }
    void trapKnifeToolbarItem() { trapToolPanelButton(kKnifeTool); }
    void trapNodeEditToolbarItem() { trapToolPanelButton(kNodeEditTool); }
    void trapBrushToolbarItem() { trapToolPanelButton(20); }
    void trapPencilToolbarItem() { trapToolPanelButton(21); }
    void trapTextToolbarItem() { trapToolPanelButton(23); }
    void trapSpiralToolbarItem() { trapToolPanelButtonWithDoubleClick(26); }
    // The toolbar's "Star" item: this palette holds no star, so it picks the brush.
    void trapStarToolbarItem() { trapToolPanelButtonWithDoubleClick(20); }
    void trapContinuousBezierToolbarItem() { trapToolPanelButtonWithDoubleClick(18); }
    void trapBezierToolbarItem() { trapToolPanelButtonWithDoubleClick(17); }
    void trapPathToolbarItem() { trapToolPanelButtonWithDoubleClick(16); }
    void trapLineToolbarItem() { trapToolPanelButtonWithDoubleClick(15); }
    void trapPieToolbarItem() { trapToolPanelButtonWithDoubleClick(14); }
    void trapCornerToolbarItem() { trapToolPanelButtonWithDoubleClick(27); }
    void trapArcToolbarItem() { trapToolPanelButtonWithDoubleClick(13); }
    void trapOvalToolbarItem() { trapToolPanelButtonWithDoubleClick(12); }
    void trapCircleToolbarItem() { trapToolPanelButtonWithDoubleClick(11); }
    void trapPolygonToolbarItem() { trapToolPanelButtonWithDoubleClick(10); }
    void trapEquilateralPolygonToolbarItem() { trapToolPanelButtonWithDoubleClick(9); }
    void trapSquareToolbarItem() { trapToolPanelButtonWithDoubleClick(7); }
    void trapRectangleToolbarItem() { trapToolPanelButtonWithDoubleClick(8); }
    void trapRotatedRectangleToolbarItem() { trapToolPanelButtonWithDoubleClick(19); }
    void trapRotatedOvalToolbarItem() { trapToolPanelButtonWithDoubleClick(22); }

    // Cursors of the hand, the vertex insert and the knife; null while the image is missing.
    platform::Ref<const platform::Cursor> handCursor();
    platform::Ref<const platform::Cursor> bezInsertCursor();
    platform::Ref<const platform::Cursor> knifeCursor();

    static platform::Ref<VLDToolPanel> make();
    // The palettes by the numbers of the quick-key and user-tool editors: 0 this, 1 chart, 2 technical,
    // 3 stellate, 4 mathematical, 5 selection tools, 6 zoom; null for another number or a palette not
    // built.
    static VLDToolController* toolPaletteControllerForIndex(std::int32_t index);
    // The title of that palette's View menu item; empty for another number or a missing item.
    static std::string toolPaletteMenuTitle(std::int32_t index);

protected:
    void windowDidLoad() override;

private:
    VLDToolPanel() = default;
    void selectTool(std::int32_t index);
    // Hold off and clear on the library, user, creation, selection and zoom palettes, as every pick does.
    void clearOtherPalettes(const VLDUserToolPalette* keep);

    platform::Ref<VLDToolMatrix> toolButtons;
    std::int32_t palletTool = kArrowTool;
    platform::Ref<const platform::Cursor> hand;
    platform::Ref<const platform::Cursor> insert;
    platform::Ref<const platform::Cursor> knife;
};
