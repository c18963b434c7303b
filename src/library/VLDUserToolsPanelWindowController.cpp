/*
 * Builds a floating palette of buttons from a user tool set, gives the buttons their handlers by
 * action identifier and enables them by what the main drawing offers. The set is the source for
 * each cell: loadCell fills a button from it, at the first load as well as after a drop, and later
 * questions about the selected button go back to the set by row and column. A click on an action
 * tool is passed on to the shared tool, zoom and selection palettes or, for drawing commands, to
 * the hooks. Cells have to be loaded before the observers are added, because loading finds out
 * whether the palette must follow the drawing at all. Both the set and the hooks may be null.
 */
#include "library/VLDUserToolsPanelWindowController.h"

#include "canvas/VLDDocumentView.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDUserInterfaceTheme.h"
#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/WindowNotifications.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::Rect;
using platform::Ref;

namespace {

// handlerForAction gives these two identifiers one shared handler; checkForArrowAndTape is where
// they are told apart.
constexpr std::string_view kArrowAction = "ArrowActionTool";
constexpr std::string_view kTapeAction = "TapeActionTool";
// Zooms closer to 100 % than this leave the 100 % tool disabled.
constexpr double kZoom100Tolerance = 1;
// The selection counts the align and distribute tools need.
constexpr std::size_t kAlignCount = 2;
constexpr std::size_t kDistributeCount = 3;

// When a button of an action is enabled, by what the drawing offers; the actions not listed keep their
// state.
enum class Needs {
    nothing,
    drawing,
    drawingAwayFrom100,
    selection,
    alignSelection,
    distributeSelection,
    // Decided by the selected graphics themselves; an empty selection has no graphic that accepts,
    // so the button is disabled.
    flip,
    stacking
};

// Ties one action identifier to its condition. The parameter is read for flip and stacking only,
// so the other rows leave it at 0.
struct ActionRule {
    std::string_view identifier;
    Needs needs;
    // The flip spec a flip button asks about, or the stacking step of a send button.
    std::int32_t parameter = 0;
};

using Stacking = VLDPaletteDrawing::Stacking;

// Identifiers are compared whole, so the two spellings, as in DistributLeftEdges and
// DistributeTops, must stay as they are. A new row whose identifier starts with none of
// kFollowingPrefixes would be updated only when something else reloads the states.
constexpr ActionRule kActionRules[] = {
    {"ZoomInActionTool", Needs::drawing},
    {"ZoomOutActionTool", Needs::drawing},
    {"ZoomDocActionTool", Needs::drawing},
    {"ZoomDragActionTool", Needs::drawing},
    {"ZoomCalibrateActionTool", Needs::drawing},
    {"ZoomInteractiveActionTool", Needs::drawing},
    {"Zoom100ActionTool", Needs::drawingAwayFrom100},
    {"ZoomSelectActionTool", Needs::selection},
    {"FlipReversePath", Needs::selection},
    {"AlignLeft", Needs::alignSelection},
    {"AlignHorizontalCenter", Needs::alignSelection},
    {"AlignRight", Needs::alignSelection},
    {"AlignTop", Needs::alignSelection},
    {"AlignVertical", Needs::alignSelection},
    {"AlignBottom", Needs::alignSelection},
    {"DistributCentersAcross", Needs::distributeSelection},
    {"DistributLeftEdges", Needs::distributeSelection},
    {"DistributRightEdges", Needs::distributeSelection},
    {"DistributeTops", Needs::distributeSelection},
    {"DistributeCentersDown", Needs::distributeSelection},
    {"DistributeBottoms", Needs::distributeSelection},
    {"FlipHorizontal", Needs::flip, 0},
    {"FlipVertical", Needs::flip, 1},
    {"Flip90Clockwise", Needs::flip, 2},
    {"Flip90CounterClockwise", Needs::flip, 3},
    {"FlipMirror", Needs::flip, 4},
    {"SendFront", Needs::stacking, static_cast<std::int32_t>(Stacking::front)},
    {"SendBack", Needs::stacking, static_cast<std::int32_t>(Stacking::back)},
    {"SendForward", Needs::stacking, static_cast<std::int32_t>(Stacking::forward)},
    {"SendBackward", Needs::stacking, static_cast<std::int32_t>(Stacking::backward)},
};

// Whether one of the first selected graphics takes the flip.
bool someGraphicAcceptsFlip(const VLDPaletteDrawing& drawing, std::int32_t flipSpec) {
    const std::vector<VLDGraphic*> selected = drawing.selectedGraphics();
    // With 25 graphics selected only the first 10 are asked, so a flip that only the eleventh
    // accepts leaves the button disabled. An empty selection gives an empty range, for which
    // any_of is false.
    const std::size_t checked =
        std::min(selected.size(), VLDUserToolsPanelWindowController::kFlipCheckedGraphics);
    return std::any_of(selected.begin(), selected.begin() + static_cast<std::ptrdiff_t>(checked),
                       [flipSpec](const VLDGraphic* graphic) {
                           // A null entry counts as a graphic that refuses the flip.
                           return graphic && graphic->acceptsFlipWithFlipSpec(flipSpec);
                       });
}

// The action groups whose buttons depend on the main drawing, so that the palette must follow it.
constexpr std::string_view kFollowingPrefixes[] = {"Zoom", "Align", "Distribut", "Flip", "Send"};

// Compares beginnings, not whole names: "Distribut" without the e takes in both DistributLeftEdges
// and DistributeTops, and "Flip" also covers FlipReversePath.
bool needsNotifications(std::string_view identifier) {
    for (std::string_view prefix : kFollowingPrefixes)
        if (identifier.starts_with(prefix))
            return true;
    return false;
}

// Asks the registry for a new object of the class and keeps only whether one came back, so each
// question costs an attempt to create a graphic.
bool graphicClassExists(std::string_view className) {
    return static_cast<bool>(VLDArchiveClassRegistry::newObjectOfGraphicClass(className));
}

} // namespace

VLDUserToolsPanelWindowController::VLDUserToolsPanelWindowController(
    Ref<VLDUserTools> set, std::unique_ptr<VLDUserToolPaletteHooks> owner)
    : tools(std::move(set)), host(std::move(owner)) {}

// The constructor is private, so a palette is made here and is held by a Ref from the start.
Ref<VLDUserToolsPanelWindowController>
VLDUserToolsPanelWindowController::make(Ref<VLDUserTools> set,
                                        std::unique_ptr<VLDUserToolPaletteHooks> host) {
    return Ref<VLDUserToolsPanelWindowController>::adopt(
        new VLDUserToolsPanelWindowController(std::move(set), std::move(host)));
}

// A missing set and a set without a name both give an empty string.
std::string VLDUserToolsPanelWindowController::panelName() const {
    return tools && tools->nameUserTools() ? *tools->nameUserTools() : std::string();
}

// userToolAcross takes the column first, while the methods here pass the row first; this is the
// place where the two orders meet. Callers treat null as a slot without a tool.
const VLDUserTool* VLDUserToolsPanelWindowController::toolAtRow(std::int64_t row, std::int64_t column) const {
    return tools ? tools->userToolAcross(column, row) : nullptr;
}

// ---- Building

VLDUserToolsPanelWindowController::GridSize
VLDUserToolsPanelWindowController::gridSizeForSet(const VLDUserTools& set) {
    // The product is tested by division, so that huge counts cannot overflow it: 64 by 64 passes
    // because 4096 / 64 is 64, while 100 rows of 41 columns fail because 4096 / 41 is 99.
    const std::uint64_t rows = set.nDownUserTools(), columns = set.nAcrossUserTools();
    // Each count on its own too: rows of no columns would still be walked row by row.
    if (rows > kMaxCells || columns > kMaxCells || (columns != 0 && rows > kMaxCells / columns))
        return {};
    // Both counts are at most kMaxCells by now, so the casts to signed numbers keep their values.
    return {static_cast<std::int64_t>(rows), static_cast<std::int64_t>(columns)};
}

// Without a set no matrix is made and toolButtons stays null, which is why the other methods test
// it.
void VLDUserToolsPanelWindowController::windowDidLoad() {
    VLDUserToolPalette::windowDidLoad();
    if (!tools)
        return;
    // A set that is too large gives 0 rows and 0 columns; the loops below then load nothing, and
    // the window is laid out around an empty grid.
    const GridSize cells = gridSizeForSet(*tools);
    toolButtons = makeContentMatrix(cells.rows, cells.columns, userToolCellSize(tools->sizeUserTools()));
    // The three lambdas hold a plain pointer to the palette, so the matrix must not call them once
    // the palette is gone.
    toolButtons->setAction([this](VLDToolMatrix* sender) { toolAction(sender); });
    toolButtons->setDoubleAction([this](VLDToolMatrix* sender) { doubleClickToolAction(sender); });
    toolButtons->setToolDropAction(
        [this](std::int64_t row, std::int64_t column, const platform::PlistDictionary& record) {
            dropTool(row, column, record);
        });
    // This has to come before addObservers, since loadCell is what raises notificationsNeededFlag.
    for (std::int64_t row = 0; row < toolButtons->numberOfRows(); ++row)
        for (std::int64_t column = 0; column < toolButtons->numberOfColumns(); ++column)
            loadCell(row, column);
    // The cells set the size of the matrix, and the matrix sets that of the window: with a border
    // of 5, a grid of 100 by 60 gives a content of 110 by 70, to which the frame adds
    // kTitleBarHeight.
    toolButtons->sizeToCells();
    const double border = appUserInterfaceTheme()->toolPaletteBorder();
    const platform::Size grid = toolButtons->frame().size;
    layout.matrix = platform::makeRect(border, border, grid.width, grid.height);
    const platform::Size content{grid.width + 2 * border, grid.height + 2 * border};
    setContentSize(content);
    if (window()) {
        // The new size goes into the frame before it is positioned, because positionPanelWithFrame
        // works out the lower edge from the height.
        Rect frame = window()->frame();
        frame.size = {content.width, content.height + kTitleBarHeight};
        window()->setFrame(positionPanelWithFrame(frame), true);
    }
    addObservers();
    // The notifications tell only of later changes, so the first states are set by hand.
    loadEnablesUserTools();
}

// Sets each property afresh, because the cell may have shown another tool before a drop. An empty
// slot leaves its cell untouched.
void VLDUserToolsPanelWindowController::loadCell(std::int64_t row, std::int64_t column) {
    const VLDUserTool* tool = toolAtRow(row, column);
    VLDToolButton* cell = toolButtons ? toolButtons->cellAtRow(row, column) : nullptr;
    if (!tool || !cell)
        return;
    cell->setUserImageDraw(true);
    cell->setShowsStateBy(kShowsStateNormal);
    cell->setToolTip(tool->toolTipUserTool().value_or(std::string()));
    // The picture from userImageUserTool has precedence, with imageUserTool used when it is null.
    // The same picture serves as image and alternate image.
    const Ref<platform::Image>& picture =
        tool->userImageUserTool() ? tool->userImageUserTool() : tool->imageUserTool();
    cell->setImage(picture);
    cell->setAlternateImage(picture);
    // A creation tool in a slot that held an action tool must not keep that action.
    toolButtons->setCellAction(row, column, {});
    if (!tool->actionUserTool())
        return;
    // For an identifier without a handler here the function is empty, and the cell stays without
    // an action of its own.
    if (std::function<void()> handler = handlerForAction(*tool->actionUserTool()))
        toolButtons->setCellAction(row, column, std::move(handler));
    // The flag is raised and not lowered again: once one tool has needed the drawing, the palette
    // goes on following it even if that tool is replaced.
    if (needsNotifications(*tool->actionUserTool()))
        notificationsNeededFlag = true;
}

void VLDUserToolsPanelWindowController::dropTool(std::int64_t row, std::int64_t column,
                                                 const platform::PlistDictionary& record) {
    // Negative positions are turned away before the casts below, where -1 would become a huge
    // unsigned index.
    if (!tools || row < 0 || column < 0)
        return;
    // The set changes first, since loadCell reads the tool back from it. Here too the column goes
    // before the row.
    tools->loadUserTool(VLDUserTool::withCreateToolDictionary(record), static_cast<std::uint64_t>(column),
                        static_cast<std::uint64_t>(row));
    loadCell(row, column);
    // The dropped tool may be the first one that depends on the drawing. If the palette already
    // observes, the call does nothing.
    addObservers();
    loadEnablesUserTools();
    toolButtons->setNeedsDisplay(true);
    if (host)
        host->saveUserToolSet(*tools);
}

// The first match wins: arrow and tape, the zoom and selection tables, the single cases, then the
// drawing commands. The result is kept in a cell for later clicks, so the lambdas hold what they
// need from the tables and not the identifier, whose text need not outlive this call.
std::function<void()> VLDUserToolsPanelWindowController::handlerForAction(std::string_view identifier) {
    struct ZoomHandler {
        std::string_view identifier;
        void (VLDZoomPanel::*command)();
    };
    // These five run through zoomCommand, which puts the main palette back to the arrow select
    // tool. Drag, interactive and calibrate zoom have lambdas of their own below that do not.
    static constexpr ZoomHandler kZoomHandlers[] = {
        {"ZoomInActionTool", &VLDZoomPanel::zoomInAction},
        {"ZoomOutActionTool", &VLDZoomPanel::zoomOutAction},
        {"ZoomDocActionTool", &VLDZoomPanel::zoomDocAction},
        {"Zoom100ActionTool", &VLDZoomPanel::zoom100Action},
        {"ZoomSelectActionTool", &VLDZoomPanel::zoomSelAction},
    };
    struct SelectionHandler {
        std::string_view identifier;
        std::int32_t tool;
    };
    // The numbers are handed unchanged to setSelectionTool and must agree with its numbering.
    static constexpr SelectionHandler kSelectionHandlers[] = {
        {"RectangleTouchActionTool", 1}, {"RectangleIncludeActionTool", 2}, {"FreeTouchActionTool", 3},
        {"FreeIncludeActionTool", 4},    {"TopPickActionTool", 5},          {"BottomPickActionTool", 6},
    };
    if (identifier == kArrowAction || identifier == kTapeAction)
        return [this] { arrowOrTapeToolAction(); };
    for (const ZoomHandler& entry : kZoomHandlers)
        if (entry.identifier == identifier)
            return [this, command = entry.command] { zoomCommand(command); };
    for (const SelectionHandler& entry : kSelectionHandlers)
        if (entry.identifier == identifier)
            return [this, tool = entry.tool] { selectionToolAction(tool); };
    // The lambdas below keep this reference, so the palettes object must outlive the cells that
    // hold them. The member handlers ask for the current palettes again at each click.
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    if (identifier == "ZoomDragActionTool")
        return [&palettes] {
            // setZoomDrag comes last, so that clearing the buttons cannot undo it. The interactive
            // zoom below keeps the same order.
            VLDZoomPanel& zoom = palettes.zoomPanel();
            zoom.zoomDragAction();
            zoom.clearZoomButtons();
            zoom.setZoomDrag(true);
        };
    if (identifier == "ZoomInteractiveActionTool")
        return [&palettes] {
            VLDZoomPanel& zoom = palettes.zoomPanel();
            zoom.zoomInteractiveAction();
            zoom.clearZoomButtons();
            zoom.setZoomInteractive(true);
        };
    // The command tools that start a mode on the main drawing's view.
    if (identifier == "ClearColor")
        return [&palettes] {
            // The main drawing is looked up at the click and not when the cell is loaded, so the
            // command reaches the drawing that is main at that moment; without one the click does
            // nothing.
            if (VLDPaletteDrawing* drawing = palettes.mainDrawing())
                drawing->instantAlphaUserToolPalette();
        };
    if (identifier == "AbstractFill")
        return [&palettes] {
            if (VLDPaletteDrawing* drawing = palettes.mainDrawing())
                drawing->abstractFillFromUserTools();
        };
    if (identifier == "ZoomCalibrateActionTool")
        return [&palettes] {
            palettes.zoomPanel().zoomCalibrateAction();
            palettes.zoomPanel().clearZoomButtons();
        };
    // The handler keeps the pointer, so the command it points to must live as long as the cell's
    // action.
    if (const VLDUserToolCommand* command = userToolCommandForIdentifier(identifier))
        return [this, command] { drawingCommandAction(*command); };
    return {};
}

// ---- Handlers

void VLDUserToolsPanelWindowController::arrowOrTapeToolAction() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    // The position is read before the main panel clears the tool selections and is selected again
    // afterwards, so the button stays chosen even if the clearing reaches this grid.
    const std::int64_t row = toolButtons->selectedRow(), column = toolButtons->selectedColumn();
    VLDToolPanel& main = palettes.toolPanel();
    main.clearAllToolSelections();
    toolButtons->selectCellAtRow(row, column);
    // The holder is recorded before the change is announced, so that whoever reacts already finds
    // this palette as the holder.
    palettes.setArrowOrTapeHolder(this);
    main.postSelectedToolDidChange();
}

void VLDUserToolsPanelWindowController::zoomCommand(void (VLDZoomPanel::*command)()) {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    (palettes.zoomPanel().*command)();
    toolButtons->deselectAllCells();
    palettes.toolPanel().setToolPaletteToolToArrowSelectTool();
    // None of the notifications observed here is about the zoom, so the 100 % button is brought up
    // to date directly: after a zoom from 200 to 100 percent it becomes disabled.
    loadEnablesUserTools();
}

void VLDUserToolsPanelWindowController::selectionToolAction(std::int32_t tool) {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    palettes.selectionTools().setSelectionTool(tool);
    palettes.toolPanel().anotherToolButtonHit();
    palettes.selectionTools().clearSelectButtons();
}

void VLDUserToolsPanelWindowController::drawingCommandAction(const VLDUserToolCommand& command) {
    const bool exists = host && host->drawingExists(command.target);
    // For the first drawing a click without a drawing changes nothing at all, and with one the
    // main tool panel is told of the hit before the command goes out.
    if (command.target == VLDUserToolCommandTarget::firstDrawing) {
        if (!exists)
            return;
        VLDToolPalettes::current().toolPanel().anotherToolButtonHit();
        if (host)
            host->performDrawingCommand(command.target, command.action);
        return;
    }
    if (exists && host)
        host->performDrawingCommand(command.target, command.action);
    // Reached whether or not a command was sent, so a click that found no drawing does not leave
    // its button selected.
    if (toolButtons)
        toolButtons->deselectAllCells();
}

// ---- Queries of the other palettes

bool VLDUserToolsPanelWindowController::checkGraphicClass(std::string* graphicClass,
                                                          std::string* identifier) const {
    if (!toolButtons)
        return false;
    // Only one of the two strings is written: the class for a creation tool, the identifier for an
    // action tool. A caller that reuses its strings has to empty them first to tell which kind was
    // found.
    const VLDUserTool* tool = toolAtRow(toolButtons->selectedRow(), toolButtons->selectedColumn());
    if (!tool)
        return false;
    // The class goes before the action, so a tool that has both is reported as a creation tool. An
    // unknown class still gives true, with an empty name.
    if (const std::optional<std::string>& className = tool->classStringUserTool()) {
        // A class the program does not have creates nothing.
        if (graphicClass)
            *graphicClass = graphicClassExists(*className) ? *className : std::string();
        return true;
    }
    if (!tool->actionUserTool())
        return false;
    if (identifier)
        *identifier = *tool->actionUserTool();
    return true;
}

// No grid, an empty slot, a creation tool and any other action all give kNeitherArrowNorTape.
std::int32_t VLDUserToolsPanelWindowController::checkForArrowAndTape() const {
    if (!toolButtons)
        return kNeitherArrowNorTape;
    const VLDUserTool* tool = toolAtRow(toolButtons->selectedRow(), toolButtons->selectedColumn());
    if (!tool || !tool->actionUserTool())
        return kNeitherArrowNorTape;
    if (*tool->actionUserTool() == kArrowAction)
        return VLDToolPanel::kArrowTool;
    if (*tool->actionUserTool() == kTapeAction)
        return VLDToolPanel::kTapeTool;
    return kNeitherArrowNorTape;
}

bool VLDUserToolsPanelWindowController::toolControllerHasClass(std::string_view graphicClass,
                                                               std::string_view action, std::int64_t* row,
                                                               std::int64_t* column) const {
    if ((graphicClass.empty() && action.empty()) || !toolButtons)
        return false;
    // An action counts only for a tool without a class, in keeping with checkGraphicClass: a tool
    // that has both is found by its class alone.
    const auto matches = [&](const VLDUserTool& tool) {
        const std::optional<std::string>& className = tool.classStringUserTool();
        if (!graphicClass.empty() && className && *className == graphicClass)
            return true;
        return !action.empty() && !className && tool.actionUserTool() && *tool.actionUserTool() == action;
    };
    // Goes row by row from the left, so of several equal tools the first in that order is
    // reported. The row and column are written only on a match.
    for (std::int64_t r = 0; r < toolButtons->numberOfRows(); ++r)
        for (std::int64_t c = 0; c < toolButtons->numberOfColumns(); ++c)
            if (const VLDUserTool* tool = toolAtRow(r, c); tool && matches(*tool)) {
                if (row)
                    *row = r;
                if (column)
                    *column = c;
                return true;
            }
    return false;
}

void VLDUserToolsPanelWindowController::resetToArrowTool(std::string_view identifier) {
    // While the button is held in use, the selection here outlasts the reset.
    if (holdButtonOnUse() || !toolButtons)
        return;
    toolButtons->deselectAllCells();
    std::int64_t row = 0, column = 0;
    // The empty class name makes this a search by action alone. If no slot has that action, the
    // grid is left with nothing selected.
    if (toolControllerHasClass({}, identifier, &row, &column))
        toolButtons->selectCellAtRow(row, column);
}

void VLDUserToolsPanelWindowController::clearAllTools() {
    if (toolButtons)
        toolButtons->deselectAllCells();
}

void VLDUserToolsPanelWindowController::allButtonsToNormalSelectState() {
    if (!toolButtons)
        return;
    // Changes only how the cells show their state; the selection itself is cleared by
    // clearAllTools.
    for (const Ref<VLDToolButton>& cell : toolButtons->cells())
        cell->setShowsStateBy(kShowsStateNormal);
    toolButtons->setNeedsDisplay(true);
}

void VLDUserToolsPanelWindowController::clearToolSelection() {
    VLDUserToolPalette::clearToolSelection();
    // With a held button it is the main tool panel that gives up its selection, and this grid
    // keeps its own.
    if (holdButtonOnUse()) {
        VLDToolPalettes::current().toolPanel().deselectAll();
        return;
    }
    setHoldButtonOnUse(false);
    allButtonsToNormalSelectState();
    clearAllTools();
}

// ---- Enabling

void VLDUserToolsPanelWindowController::loadEnablesUserToolsWithDrawing(const VLDPaletteDrawing* drawing) {
    if (!tools || !toolButtons)
        return;
    // No drawing counts as nothing selected, so the rules that go by the count need no null test.
    const std::size_t selected = drawing ? drawing->selectedGraphicCount() : 0;
    for (std::int64_t row = 0; row < toolButtons->numberOfRows(); ++row)
        for (std::int64_t column = 0; column < toolButtons->numberOfColumns(); ++column) {
            const VLDUserTool* tool = toolAtRow(row, column);
            VLDToolButton* cell = toolButtons->cellAtRow(row, column);
            if (!tool || !cell || !tool->actionUserTool())
                continue;
            // The scan goes on after a match, so if an identifier were listed twice the later row
            // would decide.
            for (const ActionRule& rule : kActionRules) {
                if (rule.identifier != *tool->actionUserTool())
                    continue;
                switch (rule.needs) {
                case Needs::nothing:
                    break;
                case Needs::drawing:
                    cell->setEnabled(drawing != nullptr);
                    break;
                case Needs::drawingAwayFrom100:
                    // At 101 percent the distance is exactly 1, which is not above the tolerance,
                    // so the button stays disabled; at 98 percent it is enabled.
                    cell->setEnabled(drawing && std::abs(drawing->zoomPercent() - 100) > kZoom100Tolerance);
                    break;
                case Needs::selection:
                    cell->setEnabled(selected > 0);
                    break;
                case Needs::alignSelection:
                    // Two selected graphics enable the align buttons but not the distribute
                    // buttons below; three enable both.
                    cell->setEnabled(selected >= kAlignCount);
                    break;
                case Needs::distributeSelection:
                    cell->setEnabled(selected >= kDistributeCount);
                    break;
                case Needs::flip:
                    cell->setEnabled(drawing && someGraphicAcceptsFlip(*drawing, rule.parameter));
                    break;
                case Needs::stacking:
                    // A count above 0 implies a drawing, so the test on the left must stay in
                    // front of the call through the pointer.
                    cell->setEnabled(selected > 0 &&
                                     drawing->canSendSelection(static_cast<Stacking>(rule.parameter)));
                    break;
                }
            }
        }
    toolButtons->setNeedsDisplay(true);
}

// Without a main drawing this passes null on, which disables the buttons that have a rule.
void VLDUserToolsPanelWindowController::loadEnablesUserTools() {
    loadEnablesUserToolsWithDrawing(VLDToolPalettes::current().mainDrawing());
}

// ---- Window

Rect VLDUserToolsPanelWindowController::positionPanelWithFrame(const Rect& frame) const {
    Rect placed = frame;
    const platform::Point corner = tools ? tools->topLeftCornerUserTools() : platform::Point{};
    // The set remembers the top left corner while a frame starts at its lower left: a corner at
    // (100, 700) and a height of 200 give the origin (100, 500).
    placed.origin = {corner.x, corner.y - frame.size.height};
    if (rectOnAScreen(placed))
        return frameKeptOnAScreen(placed);
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    if (const VLDToolPanel* main = palettes.existingToolPanel(); main && main->isWindowVisible()) {
        const Rect mainFrame = main->window()->frame();
        // Only x changes: a tool panel whose right edge is at 80 sends the palette to 88.
        if (!platform::isEmptyRect(platform::intersectionRect(placed, mainFrame)))
            placed.origin.x = platform::maxX(mainFrame) + kPlacementGap;
    }
    // Without a main window the rectangle is empty and overlaps nothing, so the palette is not
    // moved aside here. When there is an overlap, this x replaces the one chosen beside the tool
    // panel.
    const Rect mainWindow = palettes.mainWindowFrame().value_or(Rect{});
    if (!platform::isEmptyRect(platform::intersectionRect(placed, mainWindow)))
        placed.origin.x = platform::maxX(mainWindow) + kPlacementGap;
    if (rectOnAScreen(placed))
        return frameKeptOnAScreen(placed);
    // Below the main window and a little to its left: for a main window at (200, 300) and a
    // palette 150 high this gives (170, 70). Without a main window it is reckoned from (0, 0).
    placed.origin = {mainWindow.origin.x - kFallbackLeftShift,
                     mainWindow.origin.y - frame.size.height - kFallbackDrop};
    return frameKeptOnAScreen(placed);
}

void VLDUserToolsPanelWindowController::windowDidMove() {
    if (!tools || !window())
        return;
    const Rect frame = window()->frame();
    // The reverse of the sum in positionPanelWithFrame. As the top edge is kept, a grid that later
    // has another height still opens with its top in the same place.
    tools->setTopLeftCornerUserTools({frame.origin.x, platform::maxY(frame)});
    if (host)
        host->saveUserToolSet(*tools);
}

void VLDUserToolsPanelWindowController::windowWillClose() {
    VLDUserToolPalette::windowWillClose();
    removeObservers();
    // After userToolsSignalTerminate the hooks are not told of the closing. The call comes last
    // and nothing of the palette is used after it, so the owner may let go of the palette there.
    if (!terminating && host)
        host->userToolPaletteDidClose(*this);
}

void VLDUserToolsPanelWindowController::addObservers() {
    // Called at the first load and again after each drop; a second registration would reload the
    // states twice for every notification.
    if (observing || !notificationsNeededFlag)
        return;
    observing = true;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Reloads whatever the notification says, since the states are read from the main drawing each
    // time. The lambda holds a plain pointer, so removeObservers has to run before the palette
    // goes away.
    const auto reload = [this](const platform::Notification&) { loadEnablesUserTools(); };
    center.addObserver(this, platform::kWindowDidResignMainNotification, nullptr, reload);
    center.addObserver(this, platform::kWindowDidBecomeMainNotification, nullptr, reload);
    center.addObserver(this, kGraphicViewSelectionDidChangeNotification, nullptr, reload);
}

void VLDUserToolsPanelWindowController::removeObservers() {
    // Lets a later addObservers register again; notificationsNeededFlag keeps its value.
    observing = false;
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}
