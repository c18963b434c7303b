/*
 * Holds the current selection tool and selection action, shows them in a palette of buttons and
 * chooses the mouse cursor that goes with them. A button reaches pickTool, which stores the tool,
 * clears the other palettes and brings buttons and menu into line through syncSelectionTools. The
 * same sync runs when the tool or the selection changes elsewhere, or when another main window
 * brings a new drawing. While no selection tool is current, the zoom panel and the tool panel
 * decide the cursor, and after them the drawing's cursor mode.
 */
#include "tools/VLDSelectionTools.h"

#include "canvas/VLDDocumentView.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCursorSettings.h"
#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDUserToolPalette.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Cursor.h"
#include "platform/NotificationCenter.h"

#include <array>

using Palettes = VLDToolPalettes;
using platform::Cursor;
using platform::Ref;

namespace {

// Ties a tool to its place in the grid and its identifier. Loading, highlighting and both lookups
// read the same table, so moving a button means changing one entry.
struct ToolCell {
    std::int32_t tool;
    std::int64_t row;
    std::int64_t column;
    std::string_view identifier;
};

// kInstantAlpha and kBucketFill have no entry: they can be the current tool, but no button here
// shows them. In the last row the bottom pick stands left of the top pick.
constexpr std::array<ToolCell, 6> kToolCells = {{
    {VLDSelectionTools::kRectTouchLasso, 0, 0, "RectangleTouchActionTool"},
    {VLDSelectionTools::kRectIncludeLasso, 0, 1, "RectangleIncludeActionTool"},
    {VLDSelectionTools::kFreeTouchLasso, 1, 0, "FreeTouchActionTool"},
    {VLDSelectionTools::kFreeIncludeLasso, 1, 1, "FreeIncludeActionTool"},
    {VLDSelectionTools::kTopPick, 2, 1, "TopPickActionTool"},
    {VLDSelectionTools::kBottomPick, 2, 0, "BottomPickActionTool"},
}};

// The extended cursor kinds of the cursor settings.
enum ExtendedCursor : std::int32_t { kReticle = 1, kCircle = 2, kSquare = 3, kCross = 4 };

} // namespace

Ref<VLDSelectionTools> VLDSelectionTools::make() {
    return Ref<VLDSelectionTools>::adopt(new VLDSelectionTools());
}

VLDSelectionTools& VLDSelectionTools::sharedSelectionToolPanelController() {
    return Palettes::current().selectionTools();
}

// A palette that does not exist yet, or whose window has not loaded, counts as hidden.
bool VLDSelectionTools::sharedPanelVisible() {
    const VLDSelectionTools* palette = Palettes::current().existingSelectionTools();
    return palette && palette->windowHasLoaded() && palette->isWindowVisible();
}

std::string VLDSelectionTools::panelNameForMenu() const {
    return localizedAppString("Selection Tools");
}

// The matrix has to exist before padToolPanel, which measures it, and before the last sync, which
// highlights a cell in it.
void VLDSelectionTools::windowDidLoad() {
    VLDToolController::windowDidLoad();
    selectionToolButtons = makeContentMatrix(kRows, kColumns, {kCellSide, kCellSide});
    for (const ToolCell& cell : kToolCells) {
        // Copied so that the button's action keeps its own tool number after the loop has moved
        // on.
        const std::int32_t tool = cell.tool;
        loadActionCell(*selectionToolButtons, cell.row, cell.column, cell.identifier,
                       [this, tool] { pickTool(tool); });
    }
    positionPanel();
    padToolPanel();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    for (std::string_view name :
         {kSelectedToolDidChangeNotification, kGraphicViewSelectionDidChangeNotification})
        center.addObserver(this, name, nullptr,
                           [this](const platform::Notification&) { syncSelectionTools(); });
    // The observers only hear of later changes; this call shows the tool and selection that are
    // already there.
    syncSelectionTools();
}

// Stacks the radio rows over the button grid and sizes the window to fit. Does nothing until
// windowDidLoad has made the grid.
void VLDSelectionTools::padToolPanel() {
    if (!selectionToolButtons)
        return;
    const double border = appUserInterfaceTheme()->toolPaletteBorder();
    const platform::Size grid = selectionToolButtons->frame().size;
    const double radioHeight = kRadioRowHeight * 3;
    // The radio rows are centred on the full width, borders included.
    layout.radio =
        platform::makeRect((grid.width + 2 * border - kRadioWidth) / 2, border + 4, kRadioWidth, radioHeight);
    layout.matrix = platform::makeRect(border, border + 4 + radioHeight + 4, grid.width, grid.height);
    // The 8 is the two gaps of 4, above and below the radio rows. With a border of 5, radio rows
    // 60 high and a grid 90 high, the radio starts at 9, the grid at 73 and ends at 163, and the
    // content height of 168 leaves the border of 5 below.
    setContentSize({grid.width + 2 * border, grid.height + radioHeight + 2 * border + 8});
    if (window())
        window()->controlsDidChange();
}

// Clears the highlight only; the current tool stays, and the next sync highlights it again.
void VLDSelectionTools::clearSelectButtons() {
    if (selectionToolButtons)
        selectionToolButtons->deselectAllCells();
}

void VLDSelectionTools::allButtonsToNormalSelectState() {
    if (!selectionToolButtons)
        return;
    for (const Ref<VLDToolButton>& cell : selectionToolButtons->cells())
        cell->setShowsStateBy(kShowsStateNormal);
}

void VLDSelectionTools::setTarget(VLDPaletteDrawing* drawing) {
    doc = drawing;
}

// Each drawing has its own selection, so the enabled actions are worked out again. With a null
// drawing both counts are 0 and the action falls back to kSelect.
void VLDSelectionTools::mainWindowChanged(VLDPaletteDrawing* drawing) {
    setTarget(drawing);
    syncSelectionTools();
}

// Answers from the flags that syncSelectionTools last set; it does not look at the drawing itself.
// Unknown actions are disabled.
bool VLDSelectionTools::selectActionEnabled(std::int32_t selectAction) const {
    switch (selectAction) {
    case kSelect:
        return true;
    case kDeselect:
        return deselectEnabled;
    case kAdd:
        return addEnabled;
    default:
        return false;
    }
}

void VLDSelectionTools::pickTool(std::int32_t value) {
    tool = value;
    clearOthersAndSync();
}

// The sync has the last word: with nothing selected, a picked kAdd or kDeselect is put back to
// kSelect before the menu is prepared.
void VLDSelectionTools::pickAction(std::int32_t value) {
    action = value;
    syncSelectionTools();
    Palettes::current().prepareSelectMenu();
}

// Makes this palette's tool the only one chosen. The caller stores the new tool first, because the
// sync in the middle highlights whatever is current.
void VLDSelectionTools::clearOthersAndSync() {
    Palettes& palettes = Palettes::current();
    // A creation palette may be null here and is then skipped.
    for (Palettes::CreationPalette which :
         {Palettes::chart, Palettes::technical, Palettes::mathematical, Palettes::stellate})
        if (VLDToolController* palette = palettes.creationPalette(which))
            palette->forceClearSelection();
    palettes.toolPanel().anotherToolButtonHit();
    syncSelectionTools();
    palettes.prepareSelectMenu();
    for (VLDUserToolPalette* user : palettes.userToolPalettes())
        user->clearAllTools();
}

// Unlike clearSelectButtons this also forgets the tool, so the menu is prepared again.
void VLDSelectionTools::clearToolSelection() {
    VLDToolController::clearToolSelection();
    tool = kNoSelectionTool;
    Palettes::current().prepareSelectMenu();
}

// Lassos, instant alpha and the bucket serve for one use, after which the tool panel goes back to
// mainTool. With no selection tool current the call changes nothing.
void VLDSelectionTools::selectionToolWasUsedResetTool(std::int32_t mainTool) {
    switch (tool) {
    case kRectTouchLasso:
    case kRectIncludeLasso:
    case kFreeTouchLasso:
    case kFreeIncludeLasso:
    case kInstantAlpha:
    case kBucketFill:
        // Cleared before the panel and the menu are told, so that they find no selection tool if
        // they ask.
        tool = kNoSelectionTool;
        Palettes::current().toolPanel().resetToolSelectionWithTool(mainTool);
        Palettes::current().prepareSelectMenu();
        break;
    default:
        // The picks stay current until another tool is chosen.
        break;
    }
}

// Derives the enabled actions from the drawing's counts, then updates the buttons, window and
// menu. It works before the window has loaded too, since the matrix and the window are each
// tested.
void VLDSelectionTools::syncSelectionTools() {
    const std::size_t selected = doc ? doc->selectedGraphicCount() : 0;
    const std::size_t reachable = doc ? doc->selectableGraphicCount() : 0;
    if (selected > 0) {
        deselectEnabled = true;
        // Adding needs something left to add: 3 selected of 5 selectable enables it, 3 of 3 does
        // not.
        addEnabled = selected < reachable;
    } else {
        // With an empty selection there is nothing to deselect or add to, so a leftover action is
        // dropped.
        action = kSelect;
        deselectEnabled = addEnabled = false;
    }
    if (selectionToolButtons) {
        // These values match no cell in the table, so the loop below would leave an old highlight
        // standing.
        if (tool == kNoSelectionTool || tool == kInstantAlpha || tool == kBucketFill)
            selectionToolButtons->deselectAllCells();
        for (const ToolCell& cell : kToolCells)
            if (cell.tool == tool)
                selectionToolButtons->selectCellAtRow(cell.row, cell.column);
    }
    if (window())
        window()->controlsDidChange();
    Palettes::current().prepareSelectMenu();
}

// The reverse of toolControllerHasClass: from a place in the grid to the identifier, or an empty
// string where the table has no cell.
std::string VLDSelectionTools::identifierActionToolAtRow(std::int64_t row, std::int64_t column) const {
    for (const ToolCell& cell : kToolCells)
        if (cell.row == row && cell.column == column)
            return std::string(cell.identifier);
    return {};
}

// These buttons are known by identifier alone, so a request that names a graphic class is refused.
// Row and column may be null and are written only on a match.
bool VLDSelectionTools::toolControllerHasClass(std::string_view graphicClass, std::string_view identifier,
                                               std::int64_t* row, std::int64_t* column) const {
    if (!graphicClass.empty() || identifier.empty())
        return false;
    for (const ToolCell& cell : kToolCells)
        if (cell.identifier == identifier) {
            if (row)
                *row = cell.row;
            if (column)
                *column = cell.column;
            return true;
        }
    return false;
}

// Null means that no tool claims the cursor; selectionToolCursorForDocument then goes on to the
// extended cursor.
Ref<const Cursor> VLDSelectionTools::toolCursor() {
    Palettes& palettes = Palettes::current();
    switch (tool) {
    case kNoSelectionTool: {
        // An active zoom wins over whatever tool the tool panel has chosen.
        VLDZoomPanel& zoom = palettes.zoomPanel();
        if (zoom.zoomDrag() || zoom.zoomInteractive())
            return zoom.zoomCursor();
        VLDToolPanel& tools = palettes.toolPanel();
        switch (tools.toolPalletTool()) {
        case VLDToolPanel::kHandTool:
            return tools.handCursor();
        case VLDToolPanel::kRotateTool:
            return rotateCursor();
        case VLDToolPanel::kKnifeTool:
            return tools.knifeCursor();
        case VLDToolPanel::kInsertTool:
            return tools.bezInsertCursor();
        case VLDToolPanel::kNodeEditTool:
            return nodeEditCursor();
        default:
            return nullptr;
        }
    }
    case kRectTouchLasso:
    case kRectIncludeLasso:
        return rectLassoCursor();
    case kFreeTouchLasso:
    case kFreeIncludeLasso:
        return freeLassoCursor();
    case kTopPick:
        return topPickCursor();
    case kBottomPick:
        return bottomPickCursor();
    case kInstantAlpha:
        return instantAlphaCursor();
    case kBucketFill:
        return paintBucketCursor();
    default:
        return nullptr;
    }
}

// Falls back to the arrow at each step: no drawing, cursor mode 0, no settings, an unknown kind,
// or a shape that could not be had.
Ref<const Cursor> VLDSelectionTools::extendedCursor(const VLDPaletteDrawing* drawing) {
    if (!drawing || drawing->cursorMode() == 0)
        return Cursor::arrowCursor();
    // Without the application's pointer settings there is no extended shape to choose.
    const VLDAppHooks* app = appHooks();
    const Ref<VLDCursorSettings> settings = app ? app->cursorSettings() : nullptr;
    if (!settings)
        return Cursor::arrowCursor();
    // Stays null for a kind outside the enum; the return line turns that into the arrow.
    Ref<const Cursor> cursor;
    switch (settings->extendedCursorCursor()) {
    case kReticle:
        cursor = reticleExtendedCursor();
        break;
    case kCircle:
        cursor = circleExtendedCursor();
        break;
    case kSquare:
        cursor = squareExtendedCursor();
        break;
    case kCross:
        cursor = crossExtendedCursor();
        break;
    default:
        break;
    }
    return cursor ? cursor : Cursor::arrowCursor();
}

// A tool's cursor hides the drawing's own cursor mode; the mode shows only when toolCursor gives
// null.
Ref<const Cursor> VLDSelectionTools::selectionToolCursorForDocument(const VLDPaletteDrawing* drawing) {
    if (Ref<const Cursor> cursor = toolCursor())
        return cursor;
    return extendedCursor(drawing);
}

// Like the accessors below, this names its own slot in cursors, its picture and its hot spot. The
// hot spot is the place in the picture that counts as the mouse position, so it has to be checked
// whenever the artwork changes.
Ref<const Cursor> VLDSelectionTools::rectLassoCursor() {
    return namedCursor(cursors.rectLasso, "VLDRectLassoCursor", {3, 11});
}
Ref<const Cursor> VLDSelectionTools::freeLassoCursor() {
    return namedCursor(cursors.freeLasso, "VLDFreeLassoCursor", {3, 11});
}
Ref<const Cursor> VLDSelectionTools::rotateCursor() {
    return namedCursor(cursors.rotate, "VLDRotateCursor", {13, 13});
}
Ref<const Cursor> VLDSelectionTools::nodeEditCursor() {
    return namedCursor(cursors.nodeEdit, "VLDNodeEditCursor", {4, 0});
}
// The two picks do not share a hot spot: this one uses (4, 15), the bottom pick (0, 4).
Ref<const Cursor> VLDSelectionTools::topPickCursor() {
    return namedCursor(cursors.topPick, "VLDTopPickCursor", {4, 15});
}
Ref<const Cursor> VLDSelectionTools::bottomPickCursor() {
    return namedCursor(cursors.bottomPick, "VLDBottomPickCursor", {0, 4});
}
// This and the next three are the shapes extendedCursor chooses from.
Ref<const Cursor> VLDSelectionTools::reticleExtendedCursor() {
    return namedCursor(cursors.reticle, "VLDReticleCursor", {12, 12});
}
Ref<const Cursor> VLDSelectionTools::circleExtendedCursor() {
    return namedCursor(cursors.circle, "VLDCircleCursor", {8, 8});
}
Ref<const Cursor> VLDSelectionTools::squareExtendedCursor() {
    return namedCursor(cursors.square, "VLDSquareCursor", {8, 8});
}
Ref<const Cursor> VLDSelectionTools::crossExtendedCursor() {
    return namedCursor(cursors.cross, "VLDCrossCursor", {8, 8});
}
Ref<const Cursor> VLDSelectionTools::instantAlphaCursor() {
    return namedCursor(cursors.instantAlpha, "VLDInstantAlphaCursor", {8, 8});
}
// The bucket's artwork is ours; its hot spot is the tip of the pouring paint.
Ref<const Cursor> VLDSelectionTools::paintBucketCursor() {
    return namedCursor(cursors.bucket, "VLDPaintBucketCursor", {2, 14});
}
