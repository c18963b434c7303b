/*
 * Gives the tool palettes their common behaviour: building the window content, keeping a single
 * pick across palettes, and making a tool sticky. A click on a cell leads to toolAction, which
 * clears the picks of the other palettes, while a double click or two quick toolbar picks turn the
 * hold flag on. The matrix itself is reached through the toolMatrix hook, which may return null,
 * so the methods here check it before use.
 */
#include "tools/VLDToolController.h"

#include "attributes/VLDImageExt.h"
#include "tools/VLDLibToolPalette.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPaletteBackdropView.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDUserToolPalette.h"
#include "tools/VLDUserToolsHooks.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Image.h"

VLDToolController::VLDToolController() = default;
VLDToolController::~VLDToolController() = default;

platform::View* VLDToolController::contentView() const {
    return backdrop.get();
}

// The matrix gets a plain pointer back to this palette, while the backdrop takes it as a subview.
// The backdrop is made on the first call and reused by later ones. The palette has to keep the
// returned matrix itself if its toolMatrix hook is to find it.
platform::Ref<VLDToolMatrix> VLDToolController::makeContentMatrix(std::int64_t rows, std::int64_t columns,
                                                                  platform::Size cellSize) {
    platform::Ref<VLDToolMatrix> matrix = platform::make<VLDToolMatrix>(rows, columns, cellSize);
    matrix->setToolController(this);
    if (!backdrop)
        backdrop = platform::make<VLDToolPaletteBackdropView>();
    backdrop->addSubview(matrix);
    return matrix;
}

// A position outside the matrix is ignored. An identifier without a known tool name gives an empty
// tool tip. Since the cell gets an action of its own, clicking it runs that action in place of the
// matrix's common one.
void VLDToolController::loadActionCell(VLDToolMatrix& matrix, std::int64_t row, std::int64_t column,
                                       std::string_view identifier, std::function<void()> action) {
    VLDToolButton* cell = matrix.cellAtRow(row, column);
    if (!cell)
        return;
    cell->setShowsStateBy(kShowsStateNormal);
    cell->setImage(VLDToolPalettes::current().imageNamed(identifier));
    cell->setToolTip(VLDToolMatrix::toolNameWithIdentifier(identifier).value_or(std::string()));
    matrix.setCellAction(row, column, std::move(action));
}

void VLDToolController::showPaletteWindow(const void* sender, bool recordStates) {
    VLDWindowController::showWindow(sender);
    // If the window did not load, the menu item must not be checked and no panel state is
    // recorded.
    if (!windowHasLoaded())
        return;
    VLDToolPalettes::setViewMenuItemState(viewMenuItemTag(), true);
    if (recordStates)
        VLDToolPalettes::recordPanelStates();
}

void VLDToolController::windowWillClose() {
    VLDToolPalettes::setViewMenuItemState(viewMenuItemTag(), false);
    VLDToolPalettes::recordPanelStates();
}

// The empty default means that no cell stands for a graphic class, so the search below finds
// nothing and a drag from the matrix looks for an action identifier instead.
std::string VLDToolController::graphicClassAtRow(std::int64_t, std::int64_t) const {
    return {};
}

std::string VLDToolController::identifierActionToolAtRow(std::int64_t, std::int64_t) const {
    return {};
}

void VLDToolController::loadToolTipsForMatrix(VLDToolMatrix&) {}

bool VLDToolController::toolControllerHasClass(std::string_view graphicClass, std::string_view,
                                               std::int64_t* row, std::int64_t* column) const {
    const VLDToolMatrix* matrix = toolMatrix();
    // An empty class is refused up front: cells without a class also report an empty name, and the
    // first of them would otherwise count as a match.
    if (graphicClass.empty() || !matrix || matrix->numberOfColumns() == 0)
        return false;
    for (std::int64_t r = 0; r < matrix->numberOfRows(); ++r)
        for (std::int64_t c = 0; c < matrix->numberOfColumns(); ++c)
            if (graphicClassAtRow(r, c) == graphicClass) {
                if (row)
                    *row = r;
                if (column)
                    *column = c;
                return true;
            }
    return false;
}

// Only switching on is passed to the quick keys, and only while their panel is visible; switching
// off changes just this palette's flag.
void VLDToolController::setHoldButtonOnUse(bool on) {
    hold = on;
    VLDUserToolsHooks* userTools = VLDToolPalettes::current().userToolsHooks();
    if (on && userTools && userTools->quickKeysPanelVisible())
        userTools->setQuickKeysHoldButtonOnUse(true);
}

// The first pick stores its time and the next one uses it up. Picks at 10.0 and 10.4 give false,
// then true; one at 10.7 starts a new pair and gives false again. A gap of exactly the interval is
// too long.
bool VLDToolController::checkDoubleClickFromToolbar() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    const double now = palettes.now();
    if (doubleClickCheckDate) {
        const double elapsed = now - *doubleClickCheckDate;
        doubleClickCheckDate.reset();
        if (elapsed < kToolbarDoubleClickInterval) {
            setHoldButtonOnUse(true);
            palettes.toolPanel().setHoldButtonOnUse(true);
            return true;
        }
        return false;
    }
    doubleClickCheckDate = now;
    return false;
}

// The sender is not used, so a null one is fine. Hold goes on even when no cell is selected; only
// the cell's held display depends on a selection.
void VLDToolController::doubleClickToolAction(VLDToolMatrix*) {
    VLDToolButton* cell = toolMatrix() ? toolMatrix()->selectedCell() : nullptr;
    setHoldButtonOnUse(true);
    if (!cell)
        return;
    // The cell draws its alternate image only if it has one and its state display is the held one,
    // so both are set before the redraw.
    if (cell->image())
        cell->setAlternateImage(toolAlternateImage(*cell->image()));
    cell->setShowsStateBy(kShowsStateHeld);
    toolMatrix()->setNeedsDisplay(true);
}

// Hold is dropped along with the pick, so the palette is not left sticky with no tool. The base
// clearToolSelection resets only the toolbar flag and touches no cell.
void VLDToolController::forceClearSelection() {
    setHoldButtonOnUse(false);
    clearToolSelection();
}

// Runs after the matrix has selected the clicked cell. The creation and user palettes are compared
// with this one, so that the new pick and its hold flag survive the clearing.
void VLDToolController::toolAction(VLDToolMatrix*) {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    const std::vector<VLDLibToolPalette*> libraries = palettes.libraryPalettes();
    if (!libraries.empty()) {
        libraries.front()->setHoldButtonOnUse(false);
        libraries.front()->clearToolSelection();
    }
    for (int which = 0; which < VLDToolPalettes::creationPaletteCount; ++which)
        if (VLDToolController* palette =
                palettes.creationPalette(static_cast<VLDToolPalettes::CreationPalette>(which));
            palette && palette != this)
            palette->forceClearSelection();
    for (VLDUserToolPalette* palette : palettes.userToolPalettes())
        if (palette != this) {
            palette->setHoldButtonOnUse(false);
            palette->clearToolSelection();
        }
    palettes.selectionTools().setSelectionTool(VLDSelectionTools::kNoSelectionTool);
    palettes.zoomPanel().clearZoomButtons();
    palettes.zoomPanel().setZoomDrag(false);
    palettes.toolPanel().anotherToolButtonHit();
}

// The layout must be filled in before this call, since the matrix takes its origin from it; the
// matrix's size comes from its cells. The backdrop and matrix are placed even when there is no
// window yet.
void VLDToolController::setContentSize(platform::Size content) {
    if (backdrop)
        backdrop->setFrame(platform::makeRect(0, 0, content.width, content.height));
    if (VLDToolMatrix* matrix = toolMatrix())
        matrix->setFrameOrigin(layout.matrix.origin);
    if (!window())
        return;
    platform::Rect frame = window()->frame();
    // The window frame includes the title bar: a content 200 high needs a frame of 200 plus
    // kTitleBarHeight.
    frame.size = {content.width, content.height + kTitleBarHeight};
    window()->setFrame(frame, true);
}
