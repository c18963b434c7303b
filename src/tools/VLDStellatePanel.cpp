/*
 * Runs a palette of creation tools whose point count serves two ends: it is kept for new graphics,
 * or, when stellate graphics are selected in the main drawing, applied to each of them with undo.
 * Selection changes and count edits reach syncPanel through the deferred queue, while graphic
 * changes call it directly; it works out the shown count afresh from the lead graphic. The
 * notification handlers are held only while the window is open, and opening and closing both pass
 * through setMenuForStellateWindowOpen. The toolbar entry clears the tools of the palettes first,
 * then selects its own cell and runs the tool action.
 */
#include "tools/VLDStellatePanel.h"

#include "canvas/VLDDocumentView.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "shapes/StellateSides.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDLibToolPalette.h"
#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>

namespace {

// Numbers run without a gap in reading order, three to a row: number = 2502 + 3 * row + column, so
// row 2, column 0 is 2508, which kCrossStarTool repeats. The two names differ in most rows and
// cannot stand in for each other.
constexpr VLDCreationTool kStellateTools[] = {
    {2502, 0, 0, "VLDEqPolyStellate", "VLDEquilateralPolygon"},
    {2503, 0, 1, "VLDConvexEqPoly", "VLDConvexEPoly"},
    {2504, 0, 2, "VLDCaveEqPoly", "VLDConcaveEPoly"},
    {2505, 1, 0, "VLDFreeEqPoly", "VLDFreeEPoly"},
    {2506, 1, 1, "VLDConvexGear", "VLDAltConvexEPoly"},
    {2507, 1, 2, "VLDConcaveGear", "VLDAltConcaveEPoly"},
    {2508, 2, 0, "VLDCrossStarStellate", "VLDCrossStar"},
    {2509, 2, 1, "VLDSmoothEqStellate", "VLDSmoothFreeEPoly"},
    {2510, 2, 2, "VLDDualRadiusEqPoly", "VLDDualRadiusEPoly"},
    {2511, 3, 0, "VLDStarStellate", "VLDStar"},
    {2512, 3, 1, "VLDFreeStar", "VLDFreeStar"},
    {2513, 3, 2, "VLDAdjustGear", "VLDGearStellate"},
    {2514, 4, 0, "VLDSmoothFreeStar", "VLDSmoothFreeStar"},
    {2515, 4, 1, "VLDFocusStar", "VLDFocusStar"},
    {2516, 4, 2, "VLDStraightGear", "VLDStraightGearStellate"},
    {2517, 5, 0, "VLDStaggerStar", "VLDStaggerFreeStar"},
    {2518, 5, 1, "VLDFreeFocusStar", "VLDFocusFreeStar"},
    {2519, 5, 2, "VLDFocusGear", "VLDFocusGearStellate"},
    {2520, 6, 0, "VLDSmoothStaggerStar", "VLDSmoothStaggerFreeStar"},
    {2521, 6, 1, "VLDSmoothFocusStar", "VLDFocusSmoothFreeStar"},
    {2522, 6, 2, "VLDFocusRadiusGear", "VLDFocusStraightGearStellate"},
    {2523, 7, 0, "VLDSpoke", "VLDSpoke"},
    {2524, 7, 1, "VLDFreeSpoke", "VLDFreeSpoke"},
    {2525, 7, 2, "VLDRectSpoke", "VLDRectSpoke"},
};

// The 8 and 3 are the grid's rows and columns and must cover every position in kStellateTools,
// whose rows run 0 to 7 and columns 0 to 2.
constexpr VLDCreationPaletteTable kStellateTable = {"Stellate",
                                                    "VLDStellatePanel",
                                                    VLDStellatePanel::kMenuItemTag,
                                                    VLDStellatePanel::kNoneTool,
                                                    8,
                                                    3,
                                                    {34, 34},
                                                    kStellateTools,
                                                    VLDStellatePanel::kSlot,
                                                    true,
                                                    true};

// Null for a null graphic or one that is not a stellate, so the result doubles as the test for the
// kind.
StellateSides* stellateOf(VLDGraphic* graphic) {
    return dynamic_cast<StellateSides*>(graphic);
}

} // namespace

VLDStellatePanel::VLDStellatePanel() : VLDCreationPalette(kStellateTable) {}

std::span<const VLDCreationTool> VLDStellatePanel::creationTools() {
    return kStellateTools;
}

// The handlers capture this, so none may stay registered once the panel is gone.
VLDStellatePanel::~VLDStellatePanel() {
    removeObservers();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

platform::Ref<VLDStellatePanel> VLDStellatePanel::make() {
    return platform::Ref<VLDStellatePanel>::adopt(new VLDStellatePanel());
}

// 2 becomes 3, 900 becomes 500, and 5 stays 5.
std::int64_t VLDStellatePanel::clampedSides(std::int64_t requested) {
    return std::clamp(requested, kMinSides, kMaxSides);
}

void VLDStellatePanel::windowDidLoad() {
    VLDCreationPalette::windowDidLoad();
    enqueueDeferredPanelSync(this, kSyncPanel);
}

void VLDStellatePanel::layoutControls(double border, platform::Size grid) {
    // Field, gap and stepper are centred over the grid as one group 71 wide. With no border and a
    // grid 102 wide the field starts at 15.5 and the stepper at 67.5, which ends at 86.5 and
    // leaves 15.5 on the right.
    const double fieldX = border + grid.width / 2 - (kFieldWidth + kStepperWidth + kControlGap) / 2;
    const double fieldY = border + grid.height + kControlGap;
    layout.field = platform::makeRect(fieldX, fieldY, kFieldWidth, kFieldHeight);
    // The stepper is 5 taller than the field and shares its middle line, so it begins 2.5 before
    // the field's y. That still leaves 5.5 of the gap to the grid.
    layout.stepper =
        platform::makeRect(fieldX + kFieldWidth + kControlGap, fieldY + kFieldHeight / 2 - kStepperHeight / 2,
                           kStepperWidth, kStepperHeight);
}

void VLDStellatePanel::showWindow(const void* sender) {
    VLDCreationPalette::showWindow(sender);
    if (windowHasLoaded())
        setMenuForStellateWindowOpen(true);
}

void VLDStellatePanel::windowWillClose() {
    setMenuForStellateWindowOpen(false);
    VLDCreationPalette::windowWillClose();
}

// Repeated calls with the same value add or remove nothing twice, because the observing flag
// guards both branches.
void VLDStellatePanel::setMenuForStellateWindowOpen(bool open) {
    if (open)
        addObservers();
    else
        removeObservers();
    setMenuForWindowOpen(open);
}

void VLDStellatePanel::addObservers() {
    if (observing)
        return;
    // Without this flag a second showWindow would register the handlers again, and each change
    // would sync twice.
    observing = true;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kGraphicViewSelectionDidChangeNotification, nullptr,
                       [this](const platform::Notification&) {
                           // The sync is queued here, whereas the graphic handler below runs it at
                           // once.
                           if (windowHasLoaded())
                               enqueueDeferredPanelSync(this, kSyncPanel);
                       });
    center.addObserver(this, kGraphicDidChangeNotification, nullptr,
                       [this](const platform::Notification&) { syncPanel(); });
}

void VLDStellatePanel::removeObservers() {
    if (!observing)
        return;
    observing = false;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, kGraphicViewSelectionDidChangeNotification, nullptr);
    center.removeObserver(this, kGraphicDidChangeNotification, nullptr);
}

// Any other selector is ignored.
void VLDStellatePanel::performDeferredSync(std::string_view selector) {
    if (selector == kSyncPanel)
        syncPanel();
}

// Goes through the whole selection, unlike leadStellate, because an edit has to reach each
// selected stellate.
std::vector<VLDGraphic*> VLDStellatePanel::stellatesForProcessing() const {
    std::vector<VLDGraphic*> found;
    if (const VLDPaletteDrawing* drawing = VLDToolPalettes::current().mainDrawing())
        for (VLDGraphic* graphic : drawing->selectedGraphics())
            if (stellateOf(graphic))
                found.push_back(graphic);
    return found;
}

VLDGraphic* VLDStellatePanel::leadStellate() const {
    const VLDPaletteDrawing* drawing = VLDToolPalettes::current().mainDrawing();
    if (!drawing)
        return nullptr;
    const std::vector<VLDGraphic*> selected = drawing->selectedGraphics();
    // At most ten graphics are tested however large the selection. If the first stellate is the
    // eleventh graphic, the result is null and the panel shows its own count.
    const std::size_t searched = std::min(selected.size(), kLeadSearchCount);
    for (std::size_t i = 0; i < searched; ++i)
        if (stellateOf(selected[i]))
            return selected[i];
    return nullptr;
}

// With no lead the palette's own count comes back: with sides at 5, selecting an eight-point star
// shows 8, and deselecting it shows 5 again. The value is updated even without a window; only the
// redraw needs one.
void VLDStellatePanel::syncPanel() {
    VLDGraphic* lead = leadStellate();
    shownSides = lead ? stellateOf(lead)->stellateSidesNumber() : sides;
    if (window())
        window()->controlsDidChange();
}

void VLDStellatePanel::nStellatePointsAction(std::int64_t requested) {
    const std::vector<VLDGraphic*> stellates = stellatesForProcessing();
    // The palette's own count changes only when nothing is selected, so editing a graphic does not
    // alter the count for new ones.
    if (stellates.empty())
        sides = clampedSides(requested);
    for (VLDGraphic* graphic : stellates) {
        const StellateSides& stellate = *stellateOf(graphic);
        const std::int64_t current = stellate.stellateSidesNumber();
        std::int64_t next = 0;
        // Each graphic compares the request with its own count. A request of 7 is one step up for
        // a graphic at 6, which then moves by its own step, while a graphic at 10 is asked which
        // count it allows for 7.
        if (requested == current + 1)
            next = stellate.stepNSidesStellate(1);
        else if (requested == current - 1)
            next = stellate.stepNSidesStellate(-1);
        else
            next = stellate.allowedNSidesForRequestedNSides(clampedSides(requested));
        // A graphic's rule may answer outside the palette's range, so the result is clamped as
        // well: a step down from 3 cannot go below 3.
        applySidesToEPoly(clampedSides(next), *graphic);
    }
    if (windowHasLoaded())
        enqueueDeferredPanelSync(this, kSyncPanel);
}

void VLDStellatePanel::applySidesToEPoly(std::int64_t value, VLDGraphic& graphic) {
    StellateSides* stellate = stellateOf(&graphic);
    if (!stellate)
        return;
    const std::int64_t former = stellate->stellateSidesNumber();
    const VLDPaletteDrawing* drawing = VLDToolPalettes::current().mainDrawing();
    // The inverse is this same method with the former count, so undoing registers its own inverse,
    // and that gives redo. The reference keeps the graphic alive while the undo entry exists, even
    // if it leaves the drawing. Without a drawing or undo manager the change still happens, but
    // cannot be undone.
    if (platform::UndoManager* undo = drawing ? drawing->undoManager() : nullptr)
        undo->registerUndo(this, [this, former, target = platform::Ref<VLDGraphic>::retaining(&graphic)] {
            applySidesToEPoly(former, *target);
        });
    // The old outline's area is redrawn too: fewer sides can leave it.
    graphic.willChange();
    stellate->setStellateSidesWithNumber(value);
    // A path graphic has to rebuild its outline from the new count before didChange, or the old
    // outline would be what is announced as changed.
    if (auto* path = dynamic_cast<VLDBezier*>(&graphic))
        path->bezCreate();
    graphic.didChange();
}

void VLDStellatePanel::clearAllToolSelections() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    for (VLDLibToolPalette* library : palettes.libraryPalettes()) {
        library->setHoldButtonOnUse(false);
        library->clearToolSelection();
    }
    // The stellate palette is left out here because its own hold is released further down. A
    // palette that comes back null is skipped.
    for (VLDToolPalettes::CreationPalette which :
         {VLDToolPalettes::technical, VLDToolPalettes::chart, VLDToolPalettes::mathematical})
        if (VLDToolController* palette = palettes.creationPalette(which))
            palette->setHoldButtonOnUse(false);
    palettes.toolPanel().setHoldButtonOnUse(false);
    for (VLDToolPalettes::CreationPalette which : {VLDToolPalettes::technical, VLDToolPalettes::chart,
                                                   VLDToolPalettes::mathematical, VLDToolPalettes::stellate})
        if (VLDToolController* palette = palettes.creationPalette(which))
            palette->clearToolSelection();
    // This only stores the number; the selection palette's cells are not touched here.
    palettes.selectionTools().setSelectionTool(VLDSelectionTools::kNoSelectionTool);
    palettes.zoomPanel().clearZoomButtons();
    setHoldButtonOnUse(false);
    if (toolMatrix())
        toolMatrix()->deselectAllCells();
    palettes.zoomPanel().setZoomDrag(false);
}

void VLDStellatePanel::clearFromTrapAllToolSelections() {
    setToolbarButtonCall(true);
    clearAllToolSelections();
}

void VLDStellatePanel::trapCrossStarToolbarItem() {
    // The toolbar item can be used before the window was ever loaded, so it is loaded here to get
    // the matrix. The second test covers a load that yields none.
    if (!toolMatrix())
        loadWindow();
    if (!toolMatrix())
        return;
    // Tested before anything is cleared, so that a double click handled there leaves the current
    // selections as they are.
    if (checkDoubleClickFromToolbar())
        return;
    clearFromTrapAllToolSelections();
    // This must follow the clearing, which deselects all cells, and precede toolAction. The tool
    // 2508 sits at row 2, column 0.
    toolMatrix()->selectCellAtRow(rowOfTool(kCrossStarTool), columnOfTool(kCrossStarTool));
    toolAction(nullptr);
}
