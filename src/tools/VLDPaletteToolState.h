#pragma once

#include "canvas/CanvasToolState.h"

#include <string>

class VLDToolPalettes;

// The drawing view's window on the tool palettes: what its mouse-down, keys and cursors ask of the main
// tool palette, the selection tools and the zoom palette, answered by the current palette set.
class VLDPaletteToolState : public CanvasToolState {
public:
    const CanvasGraphicClass* currentGraphicClass() const override;
    int toolPalletTool() const override;
    int selectionTool() const override;
    int selectAction() const override;
    void resetToolSelectionWithTool(int tool) override;
    void selectionToolWasUsedResetTool(int tool) override;
    void clearHandToolMove() override;
    void trapArrowToolToolbarItem() override;
    void clearAllToolSelections() override;
    void setSelectionToolAndSync(int tool) override;
    void returnToArrowSelectTool() override;
    bool zoomDrag() const override;
    bool zoomInteractive() const override;
    bool hasZoomPalette() const override;
    double zoomPercent() const override;
    double maxZoom() const override;

    // The program's one state, installed for the drawing views until uninstalled.
    static void install();
    static void uninstall();

private:
    // The class last answered; the answer points into it until the next question.
    mutable CanvasGraphicClass current;
};
