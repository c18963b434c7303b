#pragma once

#include "tools/VLDToolController.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class Color;
class Cursor;
} // namespace platform
class VLDPaletteDrawing;

// The "Zoom Tools" palette: eight zoom tools in 4 rows of 2, a title and the zoom of the main drawing in
// percent. Zoom drag and interactive zoom are modes the drawing view reads on mouse-down before any other
// tool; the rest are commands on the main drawing. It fixes the zoom limits. Main thread only.
class VLDZoomPanel : public VLDToolController {
public:
    static constexpr double kMaxZoom = 48000;
    static constexpr double kMinZoom = 1;
    // A requested zoom this close to the current one changes nothing.
    static constexpr double kZoomTolerance = 0.001;
    // Zooms the fields compare with the calibrated zoom, and how close counts as equal (a fraction of it).
    static constexpr double kCalibrationLow = 50;
    static constexpr double kCalibrationHigh = 250;
    static constexpr double kCalibrationCloseness = 1.0 / 200;
    // Near the limits the palette disables a tool: within this of the maximum, within that of the minimum.
    static constexpr double kNearMaximum = 1;
    static constexpr double kNearMinimum = 0.1;
    static constexpr std::int64_t kRows = 4;
    static constexpr std::int64_t kColumns = 2;
    static constexpr double kCellSide = 38;
    static constexpr std::int32_t kMenuItemTag = 9708000;
    // Sizes of the percent field and the title as laid out.
    static constexpr double kFieldWidth = 64;
    static constexpr double kFieldHeight = 22;
    static constexpr double kTitleWidth = 64;
    static constexpr double kTitleHeight = 17;

    static VLDZoomPanel& sharedZoomPanel();
    // Whether the palette exists with its window loaded and shown; never makes it.
    static bool sharedPanelVisible();
    // The zoom at which 72 points of a drawing measure one inch on a display of that physical size
    // (millimetres) and pixel size; 100 when the display reports no usable physical size.
    static double screenCalibrationZoomPercent(platform::Size physicalMillimetres, platform::Size pixels);
    // The text colour of a zoom at the display's calibrated zoom.
    static platform::Ref<const platform::Color> calibratedZoomColor();

    std::string panelName() const override { return "Zoom Tools"; }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDZoomPanel"; }
    void showWindow(const void* sender) override { showPaletteWindow(sender, true); }
    std::int32_t viewMenuItemTag() const override { return kMenuItemTag; }

    VLDToolMatrix* toolMatrix() const override { return zoomButtons.get(); }
    void padToolPanel() override;

    double maxZoom() const { return kMaxZoom; }
    double minZoom() const { return kMinZoom; }
    // The main drawing's zoom, 100 without one.
    double zoomPercent() const;
    // Clamps into the limits and zooms the main drawing when the zoom changes; the fields follow.
    void setZoomPercent(double percent);
    void zoomInAction() { setZoomPercent(zoomPercent() * 2); }
    void zoomOutAction() { setZoomPercent(zoomPercent() / 2); }
    void zoom100Action() { setZoomPercent(100); }
    void zoomDelta(double factor) { setZoomPercent(zoomPercent() * factor); }
    // A number typed into the field.
    void zoomPercentTextFieldAction(std::string_view text);
    void zoomSelAction();
    void zoomDocAction();
    void zoomCalibrateAction();
    void zoomDragAction();
    void zoomInteractiveAction();
    // The main drawing's zoom changed.
    void zoomPercentChanged();
    void updateFieldsZoomPaletteController();
    void setupAllZoomPaletteControllerEnable(bool enable, double zoom);
    // The main window changed (null when it shows no drawing).
    void setMainWindow(VLDPaletteDrawing* drawing);
    // The main drawing's selection changed: zoom to selection follows it.
    void selectionChanged();
    // Whether a toolbar item of zoom to selection may be used.
    bool validateZoomSelectionItem() const;

    bool zoomDrag() const { return drag; }
    void setZoomDrag(bool on) { drag = on; }
    bool zoomInteractive() const { return interactive; }
    void setZoomInteractive(bool on) { interactive = on; }
    // Both modes off, no cell selected.
    void clearZoomButtons();
    // The zoom-drag cursor in that mode, else the interactive one in that mode, else the arrow.
    platform::Ref<const platform::Cursor> zoomCursor();

    // The field: its text, whether it shows the calibrated colour, and whether it takes input.
    const std::string& zoomFieldText() const { return fieldText; }
    bool zoomFieldCalibrated() const { return fieldCalibrated; }
    bool zoomFieldEnabled() const { return fieldEnabled; }
    std::string zoomTitle() const;

    std::string identifierActionToolAtRow(std::int64_t row, std::int64_t column) const override;
    bool toolControllerHasClass(std::string_view graphicClass, std::string_view action, std::int64_t* row,
                                std::int64_t* column) const override;

    static platform::Ref<VLDZoomPanel> make();

protected:
    void windowDidLoad() override;

private:
    VLDZoomPanel() = default;
    void switchMode(bool& mode, std::int64_t row, std::int64_t column);

    platform::Ref<VLDToolMatrix> zoomButtons;
    bool drag = false;
    bool interactive = false;
    std::string fieldText = "100%";
    bool fieldCalibrated = false;
    bool fieldEnabled = false;
    platform::Ref<const platform::Cursor> dragCursor;
    platform::Ref<const platform::Cursor> interactiveCursor;
};
