#pragma once

#include "tools/VLDToolController.h"
#include "tools/VLDToolPalettes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One cell of a creation palette: its fixed tool number, its place in the grid, its artwork and the
// graphic class it creates.
struct VLDCreationTool {
    std::int32_t number;
    std::int64_t row;
    std::int64_t column;
    std::string_view image;
    std::string_view graphicClass;
};

// What tells one creation palette from another: names, View menu item, tool numbers and grid.
struct VLDCreationPaletteTable {
    std::string_view panelName;
    std::string_view controllerClassName;
    std::int32_t menuItemTag;
    // One below the first tool: no tool; its row and column are both -1.
    std::int32_t noneNumber;
    std::int64_t rows;
    std::int64_t columns;
    platform::Size cellSize;
    // Every tool, in number order.
    std::span<const VLDCreationTool> tools;
    VLDToolPalettes::CreationPalette slot;
    // A double click on a cell holds its tool.
    bool doubleClickHolds;
    // Showing the palette records the panel states (closing always does).
    bool recordsStatesWhenShown;
};

// The shared shape of the creation palettes: a grid of creation tools with fixed tool numbers, the class
// of the selected cell as the current creation class, the tips from the classes' menu names, the View menu
// check mark and the toolbar's picks. A cell whose class the program does not know stays disabled and
// without a tip. Main thread only.
class VLDCreationPalette : public VLDToolController {
public:
    // The grid's own tip.
    static constexpr std::string_view kMatrixToolTip = "Select a tool, click and drag on the drawing.";

    const VLDCreationPaletteTable& table() const { return tools; }

    std::string panelName() const override { return std::string(tools.panelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return tools.controllerClassName; }
    void showWindow(const void* sender) override;
    std::int32_t viewMenuItemTag() const override { return tools.menuItemTag; }

    VLDToolMatrix* toolMatrix() const override { return matrix.get(); }
    std::string graphicClassAtRow(std::int64_t row, std::int64_t column) const override;
    // Nil until the window has loaded; then the class of the selected cell.
    std::string currentGraphicClass() override;
    void loadToolTipsForMatrix(VLDToolMatrix& matrix) override;
    void padToolPanel() override;
    // With hold after use on, only the main palette's cells go; otherwise every cell and the tool.
    void clearToolSelection() override;
    void allButtonsToNormalSelectState();

    // The cell of a tool number: -1 for the none number, 0 for numbers outside the palette.
    std::int64_t rowOfTool(std::int32_t number) const;
    std::int64_t columnOfTool(std::int32_t number) const;
    std::int32_t paletteTool() const { return tool; }
    // Stores the number and, unless it is the none number, selects its cell.
    void setPaletteTool(std::int32_t number);
    // The check mark of the palette's View menu item.
    void setMenuForWindowOpen(bool open);
    // A pick on behalf of the document toolbar. The window is loaded first when it never was, so the pick
    // always leaves the tool picked; a second pick within a second holds the tool instead.
    void trapButton(std::int32_t number);

    // Whether the palette in that slot exists with its window loaded and shown; never makes it.
    static bool sharedPanelVisible(VLDToolPalettes::CreationPalette slot);

protected:
    explicit VLDCreationPalette(const VLDCreationPaletteTable& table);
    ~VLDCreationPalette() override;
    void windowDidLoad() override;
    // A palette with controls above its grid: the content height they add, and their places for a grid
    // of that size at (border, border).
    virtual double controlsHeight() const { return 0; }
    virtual void layoutControls(double /*border*/, platform::Size /*grid*/) {}

private:
    const VLDCreationTool* toolWithNumber(std::int32_t number) const;
    const VLDCreationTool* toolAtRow(std::int64_t row, std::int64_t column) const;
    // Whether the program can create graphics of the class with the mouse.
    static bool classAvailable(std::string_view graphicClass);

    const VLDCreationPaletteTable& tools;
    platform::Ref<VLDToolMatrix> matrix;
    std::int32_t tool;
};

// The shared palette of the slot, made and installed on first request.
template <typename Palette> Palette& sharedCreationPalette() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    if (auto* existing = dynamic_cast<Palette*>(palettes.creationPalette(Palette::kSlot)))
        return *existing;
    platform::Ref<Palette> made = Palette::make();
    Palette& palette = *made;
    palettes.adoptCreationPalette(Palette::kSlot, std::move(made));
    return palette;
}
