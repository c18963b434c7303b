#pragma once

#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDToolsHooks.h"

#include <functional>

class VLDDocumentWindowController;

// The drawing of the application's main window as the tool palettes see it, answered by its window
// controller: zoom and its commands, the selection's size, the tape cursor and the toolbar's pick.
// Pointed at the main window's controller each time the palettes ask for the main drawing; it also
// answers the main window's frame. Main thread only.
class VLDPaletteDrawingBridge : public VLDPaletteDrawing, public VLDToolsHooks {
public:
    // The zoom at which a drawing shows at true size on the main window's display; 100 while no source is
    // set.
    void setCalibrationSource(std::function<double()> source) { calibration = std::move(source); }
    // Null for null.
    VLDPaletteDrawing* linkTo(VLDDocumentWindowController* controller);
    // The main window's drawing window controller, as the application delegate knows it.
    VLDPaletteDrawing* mainDrawing() override;
    std::optional<platform::Rect> mainWindowFrame() const override;

    double zoomPercent() const override;
    void autoZoomPercent(double percent) override;
    void zoomSelectedGraphics() override;
    void zoomToFull() override;
    void applyZoomToView() override;
    double screenCalibrationZoomPercent() const override;
    // The window's zoom menu is not part of the window yet: there is nothing to tell.
    void setCalibratedZoom(double) override {}
    std::size_t selectedGraphicCount() const override;
    std::size_t selectableGraphicCount() const override;
    std::vector<VLDGraphic*> selectedGraphics() const override;
    platform::UndoManager* undoManager() const override;
    bool canSendSelection(Stacking where) const override;
    bool tapeCursorActive() const override;
    std::int32_t cursorMode() const override;
    void clearToolbarSelection() override;
    void instantAlphaUserToolPalette() override;
    void abstractFillFromUserTools() override;

private:
    VLDDocumentWindowController* controller = nullptr;
    std::function<double()> calibration;
};
