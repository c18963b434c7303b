/*
 * Runs the main tool palette from one table that gives each tool its cell, its class or action
 * name, its tip and its artwork. Loading the window builds the matrix, fills its cells from the
 * table and picks the arrow. A click ends in toolAction, which clears the picks of the other
 * palettes and then announces the change; the trap methods take the same path without a click. The
 * picked tool is spread over several places: the matrix's selection, palletTool, the hold flag and
 * the user palette that holds the arrow or tape. Methods that change the pick must keep these in
 * step and post the notification last.
 */
#include "tools/VLDToolPanel.h"

#include "canvas/CanvasToolHooks.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDLibToolPalette.h"
#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDUserToolPalette.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Cursor.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"

#include <array>

using Palettes = VLDToolPalettes;

namespace {

using Tool = VLDToolPanel::Tool;

// Each entry holds the index, row, column, class or action name, whether it creates a graphic, the
// tip and the image name. An entry must stand at the position its index gives, because the code
// looks tools up as kTools[index]. Rows need not follow the index: tool 9 sits in row 13. The 28
// entries fill 14 rows of two columns, with no cell used twice. The action tools must stay
// together at the front, since toolControllerHasClass searches them as one range.
constexpr std::array<Tool, VLDToolPanel::kToolCount> kTools = {{
    {0, 0, 0, "ArrowActionTool", false, "Default selection tool", "VLDArrow"},
    {1, 1, 1, "HandActionTool", false, "Move Tool\nAlt Key to Pan\nSpace Bar Pans With Arrow",
     "VLDHandTool"},
    {2, 1, 0, "RotateActionTool", false, "Rotate, click on pivot, drag to target, lift and rotate",
     "VLDRotateTool"},
    {3, 0, 1, "TapeActionTool", false,
     "Adds live cursor readout,\nwith info for selected\ngraphics, or hold down\nAlt key - click "
     "and\ndrag "
     "for tape measure",
     "VLDTapeTool"},
    {4, 2, 0, "KnifeActionTool", false,
     "Knife, cut - remove vertex:\nCtrl, suppress intersections,\nAlt, suppress vertices", "VLDKnifeTool"},
    {5, 2, 1, "InsertActionTool", false, "Insert a vertex with control handles", "VLDInsertButton"},
    {6, 3, 1, "NodeEditActionTool", false,
     "Node Edit Tool, select and edit individual Bezier nodes (or vertices)", "VLDNodeArrow"},
    {7, 4, 0, "VLDSquare", true, "Square", "VLDSquareTool"},
    {8, 4, 1, "VLDRectangle", true, "Rectangle", "VLDRectangleTool"},
    {9, 13, 0, "VLDEquilateralPolygon", true,
     "Equilateral Polygon, type a number while creating to change number of sides",
     "VLDEquilateralPolygonTool"},
    {10, 13, 1, "VLDPolygon", true, "Closed Polygon", "VLDPolygonTool"},
    {11, 5, 0, "VLDCircle", true, "Circle", "VLDCircleTool"},
    {12, 5, 1, "VLDOval", true, "Oval - Ellipse", "VLDOvalTool"},
    {13, 6, 0, "VLDArc", true, "Arc of a circle", "VLDArcTool"},
    {14, 6, 1, "VLDPie", true, "Pie Shape - closed arc", "VLDPieTool"},
    {15, 7, 0, "VLDLine", true, "Line", "VLDLineTool"},
    {16, 7, 1, "VLDPath", true, "Path, lines joined with multiple vertices", "VLDPathTool"},
    {17, 8, 0, "VLDBezier", true, "Free Bezier Curve, discontinuous vertices", "VLDBezierTool"},
    {18, 8, 1, "VLDContinuousBezier", true, "Smooth Bezier Curve, continuous vertices",
     "VLDContinousBezierTool"},
    {19, 12, 1, "VLDRotatedRect", true, "Rotatable Rectangle", "VLDRotatedRect"},
    {20, 9, 1, "VLDBrushBez", true, "Brush Path, free hand smooth path", "VLDBrushForTabletPanel"},
    {21, 9, 0, "VLDPencilBez", true, "Pencil Path, free hand drawing", "VLDPencilTool"},
    {22, 12, 0, "VLDRotatedOval", true, "Rotatable Oval", "VLDRotatedOval"},
    {23, 3, 0, "VLDTextArea", true, "Text, drag out boundary then enter text", "VLDTextTool"},
    {24, 11, 1, "VLDRadiusRectangle", true, "Radius Rectangle", "VLDRadiusRect"},
    {25, 10, 1, "VLDSilhouette", true, "Silhouette", "VLDSilhouetteTool"},
    {26, 10, 0, "VLDSpiral", true, "Spiral, type a number while drawing to set number of turns",
     "VLDSpiralTool"},
    {27, 11, 0, "VLDCorner", true, "Corner - alternate Arc tool", "VLDCorner"},
}};

// A user tool palette's answer with neither its arrow nor its tape picked: the tape cell.
constexpr std::int32_t kUserPaletteNeither = VLDUserToolPalette::kNeitherArrowNorTape;

// Searches by position, as the index cannot be worked out from the cell: row 3, column 0 is tool
// 23. Null for a cell that no entry names, including the -1, -1 of an empty selection.
const Tool* toolAtCell(std::int64_t row, std::int64_t column) {
    for (const Tool& tool : kTools)
        if (tool.row == row && tool.column == column)
            return &tool;
    return nullptr;
}

// Anything but the tape gives the arrow's identifier, so the result is always one that
// resetToArrowTool can be asked for.
std::string_view arrowOrTapeIdentifier(std::int32_t tool) {
    return kTools[tool == VLDToolPanel::kTapeTool ? VLDToolPanel::kTapeTool : VLDToolPanel::kArrowTool]
        .classOrAction;
}

// The creation palettes in the order the class of the current tool is asked for.
constexpr std::array<Palettes::CreationPalette, 4> kClassQueryOrder = {
    Palettes::chart, Palettes::technical, Palettes::mathematical, Palettes::stellate};
// The order they are cleared in.
constexpr std::array<Palettes::CreationPalette, 4> kClearOrder = {Palettes::technical, Palettes::chart,
                                                                  Palettes::mathematical, Palettes::stellate};

} // namespace

// An index outside the table gives entry 0, the arrow, so the reference is always valid.
const VLDToolPanel::Tool& VLDToolPanel::toolAtIndex(std::int32_t index) {
    return kTools[index >= 0 && index < kToolCount ? index : 0];
}

platform::Ref<VLDToolPanel> VLDToolPanel::make() {
    return platform::Ref<VLDToolPanel>::adopt(new VLDToolPanel());
}

VLDToolPanel& VLDToolPanel::sharedVLDToolPanel() {
    return Palettes::current().toolPanel();
}

// This numbering is its own and does not follow the CreationPalette enum: 1 is the chart palette,
// though the enum starts with the technical one. Cases 0, 5 and 6 make their palette when it does
// not exist yet; 1 to 4 give null until one is installed.
VLDToolController* VLDToolPanel::toolPaletteControllerForIndex(std::int32_t index) {
    Palettes& palettes = Palettes::current();
    switch (index) {
    case 0:
        return &palettes.toolPanel();
    case 1:
        return palettes.creationPalette(Palettes::chart);
    case 2:
        return palettes.creationPalette(Palettes::technical);
    case 3:
        return palettes.creationPalette(Palettes::stellate);
    case 4:
        return palettes.creationPalette(Palettes::mathematical);
    case 5:
        return &palettes.selectionTools();
    case 6:
        return &palettes.zoomPanel();
    default:
        return nullptr;
    }
}

std::string VLDToolPanel::toolPaletteMenuTitle(std::int32_t index) {
    // The View menu items of the palettes by their numbers; 9706000 is not a palette's.
    constexpr std::array<std::int32_t, 7> kTags = {9701000, 9702000, 9703000, 9704000,
                                                   9705000, 9707000, 9708000};
    // The index is a position in the list, not an offset from the first tag: 5 gives 9707000, as
    // 9706000 is left out. An index outside 0 to 6 gives an empty title, as does a menu without
    // the item.
    if (index < 0 || index >= static_cast<std::int32_t>(kTags.size()))
        return {};
    const platform::MenuItem* item = Palettes::viewMenuItemWithTag(kTags[static_cast<std::size_t>(index)]);
    return item ? item->title() : std::string();
}

std::string VLDToolPanel::panelNameForMenu() const {
    return localizedAppString("Tools");
}

// The order matters: the matrix must exist before its cells can get tips, images and their enabled
// state, and padToolPanel comes last because it measures the matrix and makes the first selection.
void VLDToolPanel::windowDidLoad() {
    VLDToolController::windowDidLoad();
    toolButtons = makeContentMatrix(kRows, kColumns, {kCellWidth, kCellHeight});
    // The handler keeps a plain pointer to the panel, so the matrix must not send its action after
    // the panel has gone.
    toolButtons->setAction([this](VLDToolMatrix* sender) { toolAction(sender); });
    loadToolTipsForMatrix(*toolButtons);
    syncToolAvailability();
    padToolPanel();
}

bool VLDToolPanel::toolAvailable(std::int32_t index) {
    if (index < 0 || index >= kToolCount)
        return false;
    const Tool& tool = kTools[index];
    // A creation tool is tested by building a throwaway graphic of its class. An unknown class, an
    // object that is not a graphic and a graphic that is not created with the mouse all make the
    // tool unavailable. An action tool depends on the canvas having it installed.
    if (tool.creation) {
        const platform::Ref<VLDGraphic> sample = platform::refCast<VLDGraphic>(
            VLDArchiveClassRegistry::newObjectOfGraphicClass(tool.classOrAction));
        return sample && sample->createsWithMouse();
    }
    return canvasActionToolInstalled(index);
}

void VLDToolPanel::syncToolAvailability() {
    // Before the window has loaded there is nothing to update; windowDidLoad calls this again once
    // the cells exist.
    if (!toolButtons)
        return;
    for (const Tool& tool : kTools)
        if (VLDToolButton* cell = toolButtons->cellAtRow(tool.row, tool.column))
            cell->setEnabled(toolAvailable(tool.index));
    if (window())
        window()->controlsDidChange();
}

void VLDToolPanel::loadToolTipsForMatrix(VLDToolMatrix& matrix) {
    const Palettes& palettes = Palettes::current();
    for (const Tool& tool : kTools) {
        VLDToolButton* cell = matrix.cellAtRow(tool.row, tool.column);
        if (!cell)
            continue;
        cell->setToolTip(localizedAppString(tool.toolTip));
        platform::Ref<platform::Image> image = palettes.imageNamed(tool.image);
        cell->setImage(image);
        // Both states share one image, so the artwork alone does not show which cell is picked.
        // When no maker has the image, both are set to null.
        cell->setAlternateImage(image);
    }
}

void VLDToolPanel::padToolPanel() {
    if (!toolButtons)
        return;
    const double border = appUserInterfaceTheme()->toolPaletteBorder();
    // The cell size is set first because it refits the matrix, whose frame is read next. The
    // content is that frame plus a border on each side: with a border of 4, a grid of 60 by 420
    // gives 68 by 428.
    toolButtons->setCellSize({kCellWidth, kCellHeight});
    const platform::Size grid = toolButtons->frame().size;
    layout.matrix = platform::makeRect(border, border, grid.width, grid.height);
    setContentSize({grid.width + 2 * border, grid.height + 2 * border});
    deselectAll();
    toolButtons->setDoubleAction([this](VLDToolMatrix* sender) { doubleClickToolAction(sender); });
    // The starting pick sets palletTool and the cell together, so checkForArrowAndTape and the
    // matrix agree from the start. No notification is posted for it.
    palletTool = kArrowTool;
    toolButtons->selectCellAtRow(rowOfTool(kArrowTool), columnOfTool(kArrowTool));
    if (window())
        window()->controlsDidChange();
}

std::int64_t VLDToolPanel::rowOfTool(std::int32_t index) {
    return index >= 0 && index < kToolCount ? kTools[index].row : 0;
}

std::int64_t VLDToolPanel::columnOfTool(std::int32_t index) {
    // The neither answer of a user palette is tested before the range check and maps to the tape's
    // column, 1. Other indexes outside the table give 0, the arrow's column.
    if (index == kUserPaletteNeither)
        return kTools[kTapeTool].column;
    return index >= 0 && index < kToolCount ? kTools[index].column : 0;
}

// Together with identifierActionToolAtRow this splits the table in two, so at most one of them
// answers for a cell. Row 3, column 0 gives VLDTextArea here and an empty text there; row 3,
// column 1 gives an empty text here and NodeEditActionTool there.
std::string VLDToolPanel::graphicClassAtRow(std::int64_t row, std::int64_t column) const {
    const Tool* tool = toolAtCell(row, column);
    return tool && tool->creation ? std::string(tool->classOrAction) : std::string();
}

std::string VLDToolPanel::identifierActionToolAtRow(std::int64_t row, std::int64_t column) const {
    const Tool* tool = toolAtCell(row, column);
    return tool && !tool->creation ? std::string(tool->classOrAction) : std::string();
}

bool VLDToolPanel::toolControllerHasClass(std::string_view graphicClass, std::string_view action,
                                          std::int64_t* row, std::int64_t* column) const {
    // A class name takes precedence and goes to the base search, whatever the action says. An
    // action is searched only among the tools from the arrow to the node editor.
    if (!graphicClass.empty())
        return VLDToolController::toolControllerHasClass(graphicClass, action, row, column);
    for (std::int32_t index = kArrowTool; index <= kNodeEditTool; ++index)
        if (!action.empty() && kTools[index].classOrAction == action) {
            // Either pointer may be null when the caller wants only the yes or no. Both targets
            // are left as they were when no action matches.
            if (row)
                *row = kTools[index].row;
            if (column)
                *column = kTools[index].column;
            return true;
        }
    return false;
}

// Asks the palettes in a fixed order and stops at the first that has a pick: creation palettes,
// libraries, user palettes, then this panel's matrix. An empty answer means that an action tool,
// or nothing, is picked. This is more than a query: it also moves palletTool to an action tool it
// finds, which checkForArrowAndTape may report afterwards.
std::string VLDToolPanel::currentGraphicClass() {
    Palettes& palettes = Palettes::current();
    for (Palettes::CreationPalette which : kClassQueryOrder)
        if (VLDToolController* palette = palettes.creationPalette(which))
            if (std::string graphicClass = palette->currentGraphicClass(); !graphicClass.empty())
                return graphicClass;
    for (const VLDLibToolPalette* library : palettes.libraryPalettes())
        if (std::string graphicClass = library->currentGraphicClass(); !graphicClass.empty())
            return graphicClass;
    for (const VLDUserToolPalette* user : palettes.userToolPalettes()) {
        std::string graphicClass, identifier;
        // A user palette without a pick is passed over, whether its check fails or it succeeds
        // with two empty texts.
        if (!user->checkGraphicClass(&graphicClass, &identifier) ||
            (graphicClass.empty() && identifier.empty()))
            continue;
        if (!graphicClass.empty())
            return graphicClass;
        // The tape is not taken from a user palette here: it answers through checkForArrowAndTape.
        for (std::int32_t tool : {kArrowTool, kHandTool, kKnifeTool, kInsertTool, kRotateTool, kNodeEditTool})
            if (identifier == kTools[tool].classOrAction)
                palletTool = tool;
        // A picked action tool in a user palette ends the search even when its identifier matched
        // none of those above; palletTool then keeps its value and the matrix is not asked.
        return {};
    }
    if (!windowHasLoaded() || !toolButtons)
        return {};
    const std::int64_t row = toolButtons->selectedRow(), column = toolButtons->selectedColumn();
    // A selected cell at row 2, column 0, for example, matches the knife and gives an empty class.
    // With no selection the position is -1, -1, which matches no tool here and gives an empty
    // class below as well.
    for (std::int32_t tool :
         {kArrowTool, kKnifeTool, kHandTool, kInsertTool, kRotateTool, kTapeTool, kNodeEditTool})
        if (kTools[tool].row == row && kTools[tool].column == column) {
            palletTool = tool;
            toolButtons->selectCellAtRow(row, column);
            return {};
        }
    return graphicClassAtRow(row, column);
}

// The first user palette that has its arrow or tape picked decides. Otherwise the answer is
// palletTool, which may also be another action tool, such as the hand. A click does not set
// palletTool itself; currentGraphicClass does when it meets the pick.
std::int32_t VLDToolPanel::checkForArrowAndTape() const {
    for (const VLDUserToolPalette* user : Palettes::current().userToolPalettes())
        if (const std::int32_t answer = user->checkForArrowAndTape(); answer != kUserPaletteNeither)
            return answer;
    return palletTool;
}

// Clears the other palettes but neither this panel's own selection nor its hold flag, and posts
// nothing; the callers do what they need of that. A null keep spares no user palette.
void VLDToolPanel::clearOtherPalettes(const VLDUserToolPalette* keep) {
    Palettes& palettes = Palettes::current();
    for (VLDLibToolPalette* library : palettes.libraryPalettes()) {
        library->setHoldButtonOnUse(false);
        library->clearToolSelection();
    }
    for (VLDUserToolPalette* user : palettes.userToolPalettes())
        if (user != keep) {
            user->setHoldButtonOnUse(false);
            user->clearToolSelection();
        }
    // Two passes, so that all creation palettes have given up their hold before the first of them
    // is cleared.
    for (Palettes::CreationPalette which : kClearOrder)
        if (VLDToolController* palette = palettes.creationPalette(which))
            palette->setHoldButtonOnUse(false);
    for (Palettes::CreationPalette which : kClearOrder)
        if (VLDToolController* palette = palettes.creationPalette(which))
            palette->clearToolSelection();
    palettes.selectionTools().setSelectionTool(VLDSelectionTools::kNoSelectionTool);
    palettes.zoomPanel().clearZoomButtons();
}

// The sender is not used, so the trap methods may pass null. The pick is read from the matrix,
// which must have its new selection by now.
void VLDToolPanel::toolAction(VLDToolMatrix*) {
    Palettes& palettes = Palettes::current();
    if (toolButtons && palettes.arrowOrTapeHolder()) {
        const std::int64_t row = toolButtons->selectedRow(), column = toolButtons->selectedColumn();
        // Picking the arrow or tape in this panel takes that role away from the user palette that
        // had it. Any other tool leaves the holder in place, so a later return to the arrow can go
        // back to it.
        const bool arrowOrTape = (row == rowOfTool(kArrowTool) && column == columnOfTool(kArrowTool)) ||
                                 (row == rowOfTool(kTapeTool) && column == columnOfTool(kTapeTool));
        if (arrowOrTape)
            palettes.setArrowOrTapeHolder(nullptr);
    }
    clearOtherPalettes(nullptr);
    setHoldButtonOnUse(false);
    palettes.zoomPanel().setZoomDrag(false);
    postSelectedToolDidChange();
}

void VLDToolPanel::doubleClickToolAction(VLDToolMatrix*) {
    if (!toolButtons || !toolButtons->selectedCell())
        return;
    // The arrow never becomes sticky.
    if (toolButtons->selectedRow() == 0 && toolButtons->selectedColumn() == 0)
        return;
    externalDoubleClick();
}

void VLDToolPanel::externalDoubleClick() {
    VLDToolButton* cell = toolButtons ? toolButtons->selectedCell() : nullptr;
    if (!cell)
        return;
    // toolAction releases the hold, so a sticky pick has to be set after it. The flag is what
    // resetToolSelectionWithTool heeds; the cell's state only shows it.
    setHoldButtonOnUse(true);
    cell->setShowsStateBy(kShowsStateHeld);
    toolButtons->setNeedsDisplay(true);
}

// Resets only how the cells look; the hold flag and the selection stay as they are.
void VLDToolPanel::allButtonsToNormalSelectState() {
    if (!toolButtons)
        return;
    for (const platform::Ref<VLDToolButton>& cell : toolButtons->cells())
        cell->setShowsStateBy(kShowsStateNormal);
    toolButtons->setNeedsDisplay(true);
}

void VLDToolPanel::deselectAll() {
    if (toolButtons)
        toolButtons->deselectAllCells();
}

// Finds out whether another palette has a pick before it changes this panel's own selection. With
// a pick elsewhere the matrix is left empty; without one the panel falls back to the arrow or
// tape, so that some tool stays in force.
void VLDToolPanel::anotherToolButtonHit() {
    Palettes& palettes = Palettes::current();
    bool pickedElsewhere = false;
    for (Palettes::CreationPalette which : kClearOrder)
        if (VLDToolController* palette = palettes.creationPalette(which))
            pickedElsewhere |= !palette->currentGraphicClass().empty();
    pickedElsewhere |= palettes.selectionTools().selectionTool() != VLDSelectionTools::kNoSelectionTool;
    pickedElsewhere |= palettes.zoomPanel().zoomDrag() || palettes.zoomPanel().zoomInteractive();
    // This loop also releases the holds, so it must run through all libraries. The one for user
    // palettes only asks and can stop at the first pick.
    for (VLDLibToolPalette* library : palettes.libraryPalettes()) {
        library->setHoldButtonOnUse(false);
        pickedElsewhere |= !library->currentGraphicClass().empty();
    }
    for (const VLDUserToolPalette* user : palettes.userToolPalettes()) {
        std::string graphicClass, identifier;
        if (user->checkGraphicClass(&graphicClass, &identifier) &&
            !(graphicClass.empty() && identifier.empty())) {
            pickedElsewhere = true;
            break;
        }
    }
    setHoldButtonOnUse(false);
    for (Palettes::CreationPalette which : kClearOrder)
        if (VLDToolController* palette = palettes.creationPalette(which))
            palette->setHoldButtonOnUse(false);
    allButtonsToNormalSelectState();
    if (pickedElsewhere)
        deselectAll();
    else
        setToolPaletteToolToArrowSelectTool();
    postSelectedToolDidChange();
}

// Leaves no tool picked and posts nothing, and palletTool keeps its old value. A caller is
// expected to select a tool afterwards, as the trap methods do.
void VLDToolPanel::clearAllToolSelections() {
    clearOtherPalettes(nullptr);
    setHoldButtonOnUse(false);
    deselectAll();
    Palettes::current().zoomPanel().setZoomDrag(false);
}

void VLDToolPanel::clearFromTrapAllToolSelections() {
    // The flag is set first, so the whole clearing runs with it on.
    setToolbarButtonCall(true);
    clearAllToolSelections();
}

void VLDToolPanel::clearHandToolMove() {
    deselectAll();
    // The user palettes are cleared before the arrow is restored. The restoring may pick the arrow
    // inside one of them, and clearing afterwards would undo that.
    for (VLDUserToolPalette* user : Palettes::current().userToolPalettes()) {
        user->setHoldButtonOnUse(false);
        user->clearToolSelection();
    }
    setToolPaletteToolToArrowSelectTool();
    postSelectedToolDidChange();
}

// Moves only the matrix's selection; palletTool, the hold and the notification are left to the
// caller.
void VLDToolPanel::selectTool(std::int32_t index) {
    if (toolButtons)
        toolButtons->selectCellAtRow(rowOfTool(index), columnOfTool(index));
}

void VLDToolPanel::setToolPaletteToolToArrowSelectTool() {
    Palettes& palettes = Palettes::current();
    const VLDPaletteDrawing* drawing = palettes.mainDrawing();
    // The arrow gives way to the tape while the main drawing has its tape cursor active. Without a
    // main drawing it is the arrow.
    const std::int32_t tool = drawing && drawing->tapeCursorActive() ? kTapeTool : kArrowTool;
    palletTool = tool;
    if (VLDUserToolPalette* holder = palettes.arrowOrTapeHolder()) {
        holder->resetToArrowTool(arrowOrTapeIdentifier(tool));
        // The holder is read again because the reset may have changed it. Only if it is still the
        // holder and really shows the arrow or tape does the pick stay there; otherwise this panel
        // selects the tool itself.
        if (palettes.arrowOrTapeHolder() == holder && holder->checkForArrowAndTape() != kUserPaletteNeither)
            return;
    }
    selectTool(tool);
}

// Goes back to a given tool unless the current one is held: a sticky tool survives, and then
// nothing is cleared or posted.
void VLDToolPanel::resetToolSelectionWithTool(std::int32_t tool) {
    if (holdButtonOnUse())
        return;
    Palettes& palettes = Palettes::current();
    palletTool = tool;
    const VLDUserToolPalette* remembered = nullptr;
    VLDUserToolPalette* holder = palettes.arrowOrTapeHolder();
    // Only the arrow and the tape can be given to the holder. The hand, for one, goes straight to
    // this panel's matrix, and the holder is then cleared with the other user palettes.
    if (holder && (tool == kArrowTool || tool == kTapeTool)) {
        holder->resetToArrowTool(arrowOrTapeIdentifier(tool));
        if (palettes.arrowOrTapeHolder() == holder && holder->checkForArrowAndTape() != kUserPaletteNeither) {
            // The pick now lives in the user palette, so the matrix gives up its own, and the
            // palette is remembered so that the loop further down does not clear what was just
            // set.
            deselectAll();
            remembered = holder;
        } else {
            selectTool(tool);
        }
    } else {
        selectTool(tool);
    }
    for (Palettes::CreationPalette which :
         {Palettes::chart, Palettes::mathematical, Palettes::stellate, Palettes::technical})
        if (VLDToolController* palette = palettes.creationPalette(which))
            palette->clearToolSelection();
    palettes.zoomPanel().setZoomDrag(false);
    palettes.selectionTools().clearToolSelection();
    if (VLDPaletteDrawing* drawing = palettes.mainDrawing())
        drawing->clearToolbarSelection();
    for (VLDLibToolPalette* library : palettes.libraryPalettes())
        library->clearToolSelection();
    for (VLDUserToolPalette* user : palettes.userToolPalettes())
        if (user != remembered)
            user->clearToolSelection();
    postSelectedToolDidChange();
}

void VLDToolPanel::updateDragSelectButtonIcon(bool enclose) {
    // Before the matrix exists the request is dropped and not remembered; loading then gives the
    // arrow its plain image from the table.
    VLDToolButton* arrow = toolButtons ? toolButtons->cellAtRow(0, 0) : nullptr;
    if (!arrow)
        return;
    arrow->setImage(Palettes::current().imageNamed(enclose ? "VLDArrowEnclose" : "VLDArrow"));
    toolButtons->setNeedsDisplay(true);
}

// Prefers a built-in palette that is on screen, then a user palette with the tool, and last the
// built-in one even though it is hidden. If this panel has VLDSquare but is hidden, a user palette
// holding that tool is returned instead. The row and column go with the search that matched last,
// so a user palette's cell replaces the built-in one's.
VLDToolController* VLDToolPanel::toolControllerForClass(std::string_view graphicClass,
                                                        std::string_view action, std::int64_t* row,
                                                        std::int64_t* column) {
    Palettes& palettes = Palettes::current();
    // The order decides which palette wins when several have the tool. Creation palettes that are
    // not installed are null and are skipped; the zoom and selection palettes are made here if
    // they do not exist yet.
    const std::array<VLDToolController*, 7> builtIn = {this,
                                                       palettes.creationPalette(Palettes::technical),
                                                       palettes.creationPalette(Palettes::chart),
                                                       palettes.creationPalette(Palettes::mathematical),
                                                       palettes.creationPalette(Palettes::stellate),
                                                       &palettes.zoomPanel(),
                                                       &palettes.selectionTools()};
    VLDToolController* candidate = nullptr;
    for (VLDToolController* palette : builtIn)
        if (palette && palette->toolControllerHasClass(graphicClass, action, row, column)) {
            candidate = palette;
            break;
        }
    if (candidate && candidate->isWindowVisible())
        return candidate;
    for (VLDUserToolPalette* user : palettes.userToolPalettes())
        if (user->toolControllerHasClass(graphicClass, action, row, column))
            return user;
    return candidate;
}

void VLDToolPanel::trapToolPanelButton(std::int32_t index) {
    // Loading comes first because it is what creates the matrix tested next. An unavailable tool
    // leaves the present pick untouched.
    if (!loadWindow() || !toolButtons || !toolAvailable(index))
        return;
    // Clearing empties the matrix too, so the tool must be selected after it, and toolAction must
    // follow the selection it reads.
    clearAllToolSelections();
    selectTool(index);
    toolAction(nullptr);
}

void VLDToolPanel::trapToolPanelButtonWithDoubleClick(std::int32_t index) {
    if (!loadWindow() || !toolButtons || !toolAvailable(index))
        return;
    // This is reached only for an available tool, so a press for one that is not takes no part in
    // the double-click check. When the check answers true, the clearing and selecting are skipped.
    if (checkDoubleClickFromToolbar())
        return;
    clearFromTrapAllToolSelections();
    selectTool(index);
    toolAction(nullptr);
}

platform::Ref<const platform::Cursor> VLDToolPanel::handCursor() {
    return namedCursor(hand, "VLDHandCursor", {8, 8});
}

platform::Ref<const platform::Cursor> VLDToolPanel::bezInsertCursor() {
    return namedCursor(insert, "VLDBezInsertCursor", {8, 8});
}

platform::Ref<const platform::Cursor> VLDToolPanel::knifeCursor() {
    return namedCursor(knife, "VLDKnifeCursor", {1, 15});
}

// Callers post once their changes are finished, so that an observer asking for the current tool
// gets the new one. The panel itself is sent as the notification's object.
void VLDToolPanel::postSelectedToolDidChange() {
    platform::NotificationCenter::defaultCenter().postNotificationName(kSelectedToolDidChangeNotification,
                                                                       this);
}
