/*
 * Shows zoom buttons and a percent field for the main drawing, and passes their commands on to it.
 * The drawing is looked up in the current palettes for each command and not kept, so its absence
 * is an ordinary case that disables the controls and shows 100 %. Command buttons change the
 * drawing's zoom, and a refresh then reads back the zoom it ended up with. The two mode buttons
 * only flip a flag for others to read, and a refresh turns both flags off. The button matrix
 * exists only once the window has loaded, so code that can run earlier tests for it.
 */
#include "tools/VLDZoomPanel.h"

#include "canvas/VLDDocumentView.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDUserToolPalette.h"

#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/NotificationCenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

using Palettes = VLDToolPalettes;
using platform::Ref;

namespace {

// Ties a place in the matrix to the tool's identifier and to the member function its button runs.
struct ZoomCell {
    std::int64_t row;
    std::int64_t column;
    std::string_view identifier;
    void (VLDZoomPanel::*action)();
};

// Serves both for building the buttons and for looking tools up by place or by identifier. Rows
// and columns must stay inside kRows and kColumns, and a tool moved here must also be moved in the
// cell constants below, which address some of the same places by number.
const std::array<ZoomCell, 8> kZoomCells = {{
    {0, 0, "ZoomDragActionTool", &VLDZoomPanel::zoomDragAction},
    {0, 1, "ZoomSelectActionTool", &VLDZoomPanel::zoomSelAction},
    {1, 0, "ZoomInActionTool", &VLDZoomPanel::zoomInAction},
    {1, 1, "ZoomOutActionTool", &VLDZoomPanel::zoomOutAction},
    {2, 0, "ZoomDocActionTool", &VLDZoomPanel::zoomDocAction},
    {2, 1, "Zoom100ActionTool", &VLDZoomPanel::zoom100Action},
    {3, 0, "ZoomCalibrateActionTool", &VLDZoomPanel::zoomCalibrateAction},
    {3, 1, "ZoomInteractiveActionTool", &VLDZoomPanel::zoomInteractiveAction},
}};

// The cells a zoom limit disables: zoom drag at the maximum, zoom in at the minimum.
constexpr std::int64_t kMaximumCellRow = 0, kMaximumCellColumn = 0;
constexpr std::int64_t kMinimumCellRow = 1, kMinimumCellColumn = 0;
constexpr std::int64_t kSelectionCellRow = 0, kSelectionCellColumn = 1;
constexpr std::int64_t kDragCellRow = 0, kDragCellColumn = 0;
constexpr std::int64_t kInteractiveCellRow = 3, kInteractiveCellColumn = 1;

// The calibration of the main drawing's display; that of no window is 100.
double calibrationPercent(const VLDPaletteDrawing* drawing) {
    return drawing ? drawing->screenCalibrationZoomPercent() : 100;
}

} // namespace

Ref<VLDZoomPanel> VLDZoomPanel::make() {
    return Ref<VLDZoomPanel>::adopt(new VLDZoomPanel());
}

VLDZoomPanel& VLDZoomPanel::sharedZoomPanel() {
    return Palettes::current().zoomPanel();
}

bool VLDZoomPanel::sharedPanelVisible() {
    const VLDZoomPanel* palette = Palettes::current().existingZoomPanel();
    return palette && palette->windowHasLoaded() && palette->isWindowVisible();
}

Ref<const platform::Color> VLDZoomPanel::calibratedZoomColor() {
    // Made on the first call and shared by later ones.
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(75.0 / 255, 75.0 / 255, 230.0 / 255);
    return color;
}

double VLDZoomPanel::screenCalibrationZoomPercent(platform::Size physicalMillimetres, platform::Size pixels) {
    // Averages the pixels per inch of both directions and sets them against the points per inch. A
    // display of 1920 by 1080 pixels measuring 508 by 285.75 mm is 20 by 11.25 inches, 96 pixels
    // per inch either way, which at 72 points per inch gives 133.33 %. Writing the tests as "not
    // greater than zero" turns away NaN as well as zero and negative sizes.
    constexpr double kMillimetresPerInch = 25.4;
    // Many displays and virtual screens report no size, or a made-up one of zero.
    if (!(physicalMillimetres.width > 0) || !(physicalMillimetres.height > 0) || !(pixels.width > 0) ||
        !(pixels.height > 0))
        return 100;
    const double vertical = pixels.height / (physicalMillimetres.height / kMillimetresPerInch);
    const double horizontal = pixels.width / (physicalMillimetres.width / kMillimetresPerInch);
    const double percent = (vertical + horizontal) / 2 / platform::kPointsPerInch * 100;
    // A positive but extremely small size can still overflow the division, and that too counts as
    // no calibration.
    return std::isfinite(percent) ? percent : 100;
}

std::string VLDZoomPanel::panelNameForMenu() const {
    return localizedAppString("Zoom Tools");
}

std::string VLDZoomPanel::zoomTitle() const {
    return localizedAppString("Zoom");
}

void VLDZoomPanel::windowDidLoad() {
    VLDToolController::windowDidLoad();
    // Must come first: the cells are loaded into this matrix, and padToolPanel returns without
    // laying anything out while it is null.
    zoomButtons = makeContentMatrix(kRows, kColumns, {kCellSide, kCellSide});
    const Palettes& palettes = Palettes::current();
    for (const ZoomCell& cell : kZoomCells) {
        // Copied so that each button's closure holds its own member pointer and not a reference to
        // the loop's variable.
        const auto action = cell.action;
        loadActionCell(*zoomButtons, cell.row, cell.column, cell.identifier,
                       [this, action] { (this->*action)(); });
    }
    zoomButtons->deselectAllCells();
    padToolPanel();
    // The null sender means the selection of whichever view changes is heard. The handler does not
    // look at the notification but asks the main drawing anew.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kGraphicViewSelectionDidChangeNotification, nullptr,
        [this](const platform::Notification&) { selectionChanged(); });
    positionPanel();
    // Gives the buttons and the field their first state; refreshes asked for before the window
    // loaded were dropped.
    setMainWindow(palettes.mainDrawing());
}

void VLDZoomPanel::padToolPanel() {
    if (!zoomButtons)
        return;
    const double border = appUserInterfaceTheme()->toolPaletteBorder();
    const platform::Size grid = zoomButtons->frame().size;
    const double width = grid.width + 2 * border;
    // Places are stacked by growing y: field, title, matrix. With a border of 5 they start at 9, 9
    // + 22 + 3 = 34 and 34 + 17 + 1 = 52. Field and title are centred on the full width, so a grid
    // 76 wide gives a width of 86 and a field from x = 11.
    const double fieldY = 4 + border;
    const double titleY = fieldY + kFieldHeight + 3;
    layout.field = platform::makeRect(width / 2 - kFieldWidth / 2, fieldY, kFieldWidth, kFieldHeight);
    layout.title = platform::makeRect(width / 2 - kTitleWidth / 2, titleY, kTitleWidth, kTitleHeight);
    layout.matrix = platform::makeRect(border, titleY + kTitleHeight + 1, grid.width, grid.height);
    // The window is 30 points taller than its controls: the title bar and the gaps between them.
    setContentSize({width, grid.height + 2 * border + kFieldHeight + kTitleHeight + 30 - kTitleBarHeight});
    if (window())
        window()->controlsDidChange();
}

double VLDZoomPanel::zoomPercent() const {
    const VLDPaletteDrawing* drawing = Palettes::current().mainDrawing();
    return drawing ? drawing->zoomPercent() : 100;
}

void VLDZoomPanel::setZoomPercent(double percent) {
    VLDPaletteDrawing* drawing = Palettes::current().mainDrawing();
    // NaN or infinity never reaches the drawing, but the refresh below still runs, so the field
    // goes back to the zoom in force.
    if (std::isfinite(percent)) {
        // Doubling from 30000 asks for 60000 and gets 48000; a request for 0 gets 1. The tolerance
        // is applied after the clamp, so asking for more at the limit does not zoom again.
        const double zoom = std::clamp(percent, kMinZoom, kMaxZoom);
        if (drawing && std::abs(zoom - drawing->zoomPercent()) > kZoomTolerance)
            drawing->autoZoomPercent(zoom);
    }
    updateFieldsZoomPaletteController();
}

void VLDZoomPanel::zoomPercentTextFieldAction(std::string_view text) {
    setZoomPercent(numericValueOfFieldText(text));
}

void VLDZoomPanel::zoomSelAction() {
    if (VLDPaletteDrawing* drawing = Palettes::current().mainDrawing()) {
        drawing->zoomSelectedGraphics();
        // Refreshed after the drawing has zoomed, since the new zoom is the drawing's own choice
        // and is not known here beforehand.
        updateFieldsZoomPaletteController();
    }
}

void VLDZoomPanel::zoomDocAction() {
    if (VLDPaletteDrawing* drawing = Palettes::current().mainDrawing()) {
        drawing->zoomToFull();
        updateFieldsZoomPaletteController();
    }
}

void VLDZoomPanel::zoomCalibrateAction() {
    VLDPaletteDrawing* drawing = Palettes::current().mainDrawing();
    if (!drawing)
        return;
    double calibrated = drawing->screenCalibrationZoomPercent();
    // A display that reports no physical size gives no calibration; the drawing then shows at 100 %.
    if (!std::isfinite(calibrated) || calibrated <= 0)
        calibrated = 100;
    drawing->autoZoomPercent(calibrated);
    drawing->setCalibratedZoom(calibrated);
}

// The flag comes in by reference, so one routine flips either mode in the panel itself. The rest
// takes the selection away from the other palettes, so that their tools do not stay chosen beside
// the zoom mode.
void VLDZoomPanel::switchMode(bool& mode, std::int64_t row, std::int64_t column) {
    if (zoomButtons)
        zoomButtons->selectCellAtRow(row, column);
    mode = !mode;
    Palettes& palettes = Palettes::current();
    palettes.selectionTools().setSelectionTool(VLDSelectionTools::kNoSelectionTool);
    // A creation palette may be null, and is then passed over.
    for (Palettes::CreationPalette which :
         {Palettes::chart, Palettes::technical, Palettes::mathematical, Palettes::stellate})
        if (VLDToolController* palette = palettes.creationPalette(which))
            palette->forceClearSelection();
    palettes.toolPanel().anotherToolButtonHit();
    for (VLDUserToolPalette* user : palettes.userToolPalettes())
        user->clearAllTools();
}

void VLDZoomPanel::zoomDragAction() {
    switchMode(drag, kDragCellRow, kDragCellColumn);
}

void VLDZoomPanel::zoomInteractiveAction() {
    switchMode(interactive, kInteractiveCellRow, kInteractiveCellColumn);
}

// The view takes on the new zoom before the controls are refreshed. The refresh also runs without
// a drawing, to put the controls into their disabled state.
void VLDZoomPanel::zoomPercentChanged() {
    if (VLDPaletteDrawing* drawing = Palettes::current().mainDrawing())
        drawing->applyZoomToView();
    updateFieldsZoomPaletteController();
}

// Besides the field and buttons this ends zoom drag and interactive zoom, so a caller that wants
// to keep a mode on must not come through here.
void VLDZoomPanel::updateFieldsZoomPaletteController() {
    if (!windowHasLoaded())
        return;
    if (const VLDPaletteDrawing* drawing = Palettes::current().mainDrawing())
        setupAllZoomPaletteControllerEnable(true, drawing->zoomPercent());
    else
        setupAllZoomPaletteControllerEnable(false, 100);
    clearZoomButtons();
    // Posted after the modes are cleared, so an observer that reads the flags finds them already
    // off.
    platform::NotificationCenter::defaultCenter().postNotificationName(kSelectedToolDidChangeNotification,
                                                                       &Palettes::current().toolPanel());
}

// Later steps overrule earlier ones: all cells get the same state, then single cells are switched
// off. Moving the general loop further down would enable those cells again.
void VLDZoomPanel::setupAllZoomPaletteControllerEnable(bool enable, double zoom) {
    if (zoomButtons) {
        for (const Ref<VLDToolButton>& cell : zoomButtons->cells())
            cell->setEnabled(enable);
        // The two zoom modes run on the drawing only where their handlers are installed.
        if (!canvasZoomInstalled(true))
            zoomButtons->cellAtRow(kDragCellRow, kDragCellColumn)->setEnabled(false);
        // The argument picks the mode: true asks for zoom drag, false for interactive zoom.
        if (!canvasZoomInstalled(false))
            zoomButtons->cellAtRow(kInteractiveCellRow, kInteractiveCellColumn)->setEnabled(false);
    }
    fieldEnabled = enable;
    fieldCalibrated = false;
    // Both bounds are exclusive. With a calibration of 133.33 the allowed distance is 0.5 % of it,
    // about 0.67, so a zoom of 133 counts as calibrated and shows two decimals, while 132 is 1.33
    // away and gets the plain text.
    if (kCalibrationLow < zoom && zoom < kCalibrationHigh) {
        const double calibrated = calibrationPercent(Palettes::current().mainDrawing());
        if (calibrated > 0 && std::abs(zoom - calibrated) < calibrated * kCalibrationCloseness) {
            fieldText = localizeDecimalSeparator(fmt::format("{:.2f} %", zoom));
            fieldCalibrated = true;
        }
    }
    if (!fieldCalibrated)
        fieldText = fieldPercentText(zoom);
    if (enable && zoomButtons) {
        if (zoom > kMaxZoom - kNearMaximum)
            zoomButtons->cellAtRow(kMaximumCellRow, kMaximumCellColumn)->setEnabled(false);
        if (zoom < kMinZoom + kNearMinimum)
            zoomButtons->cellAtRow(kMinimumCellRow, kMinimumCellColumn)->setEnabled(false);
    }
    // Comes last because the general loop has set the zoom-to-selection cell without regard to the
    // selection. It also asks for the redraw that makes the changes above visible.
    selectionChanged();
}

// Unlike a refresh, this leaves the modes alone and posts nothing. Only the zoom is taken from the
// argument; calibration and selection are read from the palettes' main drawing, so the palettes
// should already name the same drawing when this is called.
void VLDZoomPanel::setMainWindow(VLDPaletteDrawing* drawing) {
    if (drawing)
        setupAllZoomPaletteControllerEnable(true, drawing->zoomPercent());
    else
        setupAllZoomPaletteControllerEnable(false, 100);
}

// Touches a single cell but redraws the whole matrix and tells the window, because the enabling
// code relies on it as its final step.
void VLDZoomPanel::selectionChanged() {
    if (zoomButtons) {
        zoomButtons->cellAtRow(kSelectionCellRow, kSelectionCellColumn)
            ->setEnabled(validateZoomSelectionItem());
        zoomButtons->setNeedsDisplay(true);
    }
    if (window())
        window()->controlsDidChange();
}

bool VLDZoomPanel::validateZoomSelectionItem() const {
    const VLDPaletteDrawing* drawing = Palettes::current().mainDrawing();
    // The drawing is tested first, so without one the answer is false and no count is asked for.
    return drawing && drawing->selectedGraphicCount() > 0;
}

void VLDZoomPanel::clearZoomButtons() {
    drag = interactive = false;
    if (zoomButtons)
        zoomButtons->deselectAllCells();
}

Ref<const platform::Cursor> VLDZoomPanel::zoomCursor() {
    // The setters can turn both flags on; zoom drag is tested first and then decides the cursor.
    if (drag)
        return namedCursor(dragCursor, "VLDZoomCursor", {9, 9});
    if (interactive)
        return namedCursor(interactiveCursor, "VLDZoomInteractiveCursor", {12, 12});
    return platform::Cursor::arrowCursor();
}

std::string VLDZoomPanel::identifierActionToolAtRow(std::int64_t row, std::int64_t column) const {
    for (const ZoomCell& cell : kZoomCells)
        if (cell.row == row && cell.column == column)
            return std::string(cell.identifier);
    // A place outside the table gives an empty string, which the reverse lookup below never
    // matches.
    return {};
}

bool VLDZoomPanel::toolControllerHasClass(std::string_view graphicClass, std::string_view identifier,
                                          std::int64_t* row, std::int64_t* column) const {
    // The cells carry no graphic class, so a request that names one is turned down before any
    // identifier is compared.
    if (!graphicClass.empty())
        return false;
    for (const ZoomCell& cell : kZoomCells)
        if (!identifier.empty() && cell.identifier == identifier) {
            // Either pointer may be null when the caller wants only the answer. Both targets keep
            // their values when nothing matches.
            if (row)
                *row = cell.row;
            if (column)
                *column = cell.column;
            return true;
        }
    return false;
}
