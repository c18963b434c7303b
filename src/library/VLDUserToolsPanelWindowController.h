#pragma once

#include "library/VLDUserToolDrawingCommands.h"
#include "library/VLDUserTools.h"
#include "tools/VLDUserToolPalette.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class VLDPaletteDrawing;
class VLDToolMatrix;
class VLDZoomPanel;

class VLDUserToolsPanelWindowController;

// What a user tool palette asks of the application: that its set be written to its file after a move,
// that its closing be noted, whether a command button's drawing exists, and that a command be sent to it.
class VLDUserToolPaletteHooks {
public:
    virtual ~VLDUserToolPaletteHooks() = default;
    virtual void saveUserToolSet(const VLDUserTools& set) = 0;
    virtual void userToolPaletteDidClose(VLDUserToolsPanelWindowController& palette) = 0;
    virtual bool drawingExists(VLDUserToolCommandTarget target) const = 0;
    virtual void performDrawingCommand(VLDUserToolCommandTarget target, std::string_view action) = 0;
};

// The floating palette of one user tool set: a grid of its tools that act as the program's own tool
// palettes do. Creation tools make the drawing view create their class; the arrow, tape, zoom and
// selection tools switch the modes of the main tool, zoom and selection palettes. Buttons that need a
// drawing or a selection are disabled without one. The palette remembers where it was moved in its set.
class VLDUserToolsPanelWindowController : public VLDUserToolPalette {
public:
    // The flip and stacking buttons look at no more of the selection than this.
    static constexpr std::size_t kFlipCheckedGraphics = 10;
    // The gap between the palette and a window it is moved off, and where it goes when nothing fits.
    static constexpr double kPlacementGap = 8;
    static constexpr double kFallbackLeftShift = 30;
    static constexpr double kFallbackDrop = 80;
    // Grids larger than this are not built: a damaged set file must not make millions of buttons.
    static constexpr std::uint64_t kMaxCells = 4096;

    // Null hooks: nothing is saved or noted, and command buttons find no drawing.
    static platform::Ref<VLDUserToolsPanelWindowController>
    make(platform::Ref<VLDUserTools> set, std::unique_ptr<VLDUserToolPaletteHooks> host);
    // The rows and columns of the grid built for the set: none at all for a set of more than kMaxCells.
    struct GridSize {
        std::int64_t rows = 0;
        std::int64_t columns = 0;
    };
    static GridSize gridSizeForSet(const VLDUserTools& set);

    const platform::Ref<VLDUserTools>& userTools() const { return tools; }
    std::string panelName() const override;
    VLDToolMatrix* toolMatrix() const override { return toolButtons.get(); }
    // Whether the palette follows the main window and the selection.
    bool notificationsNeeded() const { return notificationsNeededFlag; }

    // VLDUserToolPalette
    bool checkGraphicClass(std::string* graphicClass, std::string* identifier) const override;
    std::int32_t checkForArrowAndTape() const override;
    void resetToArrowTool(std::string_view identifier) override;
    void clearAllTools() override;
    bool toolControllerHasClass(std::string_view graphicClass, std::string_view action, std::int64_t* row,
                                std::int64_t* column) const override;
    void clearToolSelection() override;
    void allButtonsToNormalSelectState();

    // The enabled states of the buttons that depend on the drawing (null: no drawing).
    void loadEnablesUserToolsWithDrawing(const VLDPaletteDrawing* drawing);
    void loadEnablesUserTools();

    // Where a palette window of that size goes: the remembered corner when it can be seen, else moved off
    // the main tool palette and the main window.
    platform::Rect positionPanelWithFrame(const platform::Rect& frame) const;
    // The window moved: the set keeps the new corner and is written to its file.
    void windowDidMove() override;
    void windowWillClose() override;
    void userToolsSignalTerminate() { terminating = true; }
    void addObservers();
    void removeObservers();

protected:
    void windowDidLoad() override;

private:
    VLDUserToolsPanelWindowController(platform::Ref<VLDUserTools> set,
                                      std::unique_ptr<VLDUserToolPaletteHooks> host);

    // The handler of an action identifier this palette runs itself; empty for others.
    std::function<void()> handlerForAction(std::string_view identifier);
    void arrowOrTapeToolAction();
    void zoomCommand(void (VLDZoomPanel::*command)());
    void selectionToolAction(std::int32_t tool);
    // A command button: its command goes to its drawing. Buttons acting on the main drawing give up their
    // selection; those acting on the first drawing window keep it.
    void drawingCommandAction(const VLDUserToolCommand& command);
    const VLDUserTool* toolAtRow(std::int64_t row, std::int64_t column) const;
    // One button shows the set's tool in its slot (its picture, tip and action).
    void loadCell(std::int64_t row, std::int64_t column);
    // A tool dropped on a button takes that slot of the set, which is written to its file.
    void dropTool(std::int64_t row, std::int64_t column, const platform::PlistDictionary& record);

    platform::Ref<VLDUserTools> tools;
    platform::Ref<VLDToolMatrix> toolButtons;
    std::unique_ptr<VLDUserToolPaletteHooks> host;
    bool notificationsNeededFlag = false;
    bool terminating = false;
    bool observing = false;
};
