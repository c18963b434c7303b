/*
 * Runs a grid of creation tools from a constant table. Loading the window builds the matrix and
 * gives each listed cell its picture, tip and enabled state. After that a pick lives in the
 * matrix's selection, and the creation class is found by looking up the selected row and column in
 * the table. The tool number is kept beside it for callers that think in numbers. The matrix is
 * null until the window has loaded, so methods that can run earlier test it first.
 */
#include "tools/VLDCreationPalette.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDUserInterfaceTheme.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPanel.h"

#include "platform/Image.h"

namespace {

// Makes a throwaway graphic so that the class can be asked about itself. Callers test the result
// for null before using it.
platform::Ref<VLDGraphic> sampleOfClass(std::string_view graphicClass) {
    return platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(graphicClass));
}

} // namespace

VLDCreationPalette::VLDCreationPalette(const VLDCreationPaletteTable& table)
    : tools(table), tool(table.noneNumber) {
    // During construction this virtual call reaches this class's own version, not an override in a
    // derived palette. There is no matrix yet, so no cells are touched.
    clearToolSelection();
    setHoldButtonOnUse(false);
}

VLDCreationPalette::~VLDCreationPalette() = default;

std::string VLDCreationPalette::panelNameForMenu() const {
    return localizedAppString(tools.panelName);
}

bool VLDCreationPalette::sharedPanelVisible(VLDToolPalettes::CreationPalette slot) {
    const VLDToolController* palette = VLDToolPalettes::current().creationPalette(slot);
    return palette && palette->windowHasLoaded() && palette->isWindowVisible();
}

void VLDCreationPalette::showWindow(const void* sender) {
    showPaletteWindow(sender, tools.recordsStatesWhenShown);
}

void VLDCreationPalette::setMenuForWindowOpen(bool open) {
    VLDToolPalettes::setViewMenuItemState(tools.menuItemTag, open);
}

const VLDCreationTool* VLDCreationPalette::toolWithNumber(std::int32_t number) const {
    for (const VLDCreationTool& entry : tools.tools)
        if (entry.number == number)
            return &entry;
    return nullptr;
}

const VLDCreationTool* VLDCreationPalette::toolAtRow(std::int64_t row, std::int64_t column) const {
    for (const VLDCreationTool& entry : tools.tools)
        if (entry.row == row && entry.column == column)
            return &entry;
    return nullptr;
}

// With the chart table, 934 gives -1, 939 gives 7, and an unlisted number gives 0, which is also
// the answer for a real tool in the first row. Test the number itself to tell those two apart.
std::int64_t VLDCreationPalette::rowOfTool(std::int32_t number) const {
    if (number == tools.noneNumber)
        return -1;
    const VLDCreationTool* entry = toolWithNumber(number);
    return entry ? entry->row : 0;
}

std::int64_t VLDCreationPalette::columnOfTool(std::int32_t number) const {
    if (number == tools.noneNumber)
        return -1;
    const VLDCreationTool* entry = toolWithNumber(number);
    return entry ? entry->column : 0;
}

void VLDCreationPalette::setPaletteTool(std::int32_t number) {
    tool = number;
    // The none number leaves the matrix's selection alone; clearToolSelection is what empties it.
    // Before the window has loaded, only the number is stored.
    if (number != tools.noneNumber && matrix)
        matrix->selectCellAtRow(rowOfTool(number), columnOfTool(number));
}

std::string VLDCreationPalette::graphicClassAtRow(std::int64_t row, std::int64_t column) const {
    const VLDCreationTool* entry = toolAtRow(row, column);
    return entry ? std::string(entry->graphicClass) : std::string();
}

std::string VLDCreationPalette::currentGraphicClass() {
    if (!windowHasLoaded() || !matrix)
        return {};
    // A position that matches no entry yields an empty name, which classAvailable turns down. The
    // answer comes from the selected cell and not from the stored tool number.
    const std::string graphicClass = graphicClassAtRow(matrix->selectedRow(), matrix->selectedColumn());
    // A class the program does not know creates nothing, as if no cell were picked.
    return classAvailable(graphicClass) ? graphicClass : std::string();
}

bool VLDCreationPalette::classAvailable(std::string_view graphicClass) {
    if (graphicClass.empty())
        return false;
    // Each check constructs one graphic, which is released on return.
    const platform::Ref<VLDGraphic> sample = sampleOfClass(graphicClass);
    return sample && sample->createsWithMouse();
}

// Resets how the cells look and forgets the tool, but leaves the matrix's selection to the caller.
void VLDCreationPalette::allButtonsToNormalSelectState() {
    if (matrix)
        for (const platform::Ref<VLDToolButton>& cell : matrix->cells())
            cell->setShowsStateBy(kShowsStateNormal);
    tool = tools.noneNumber;
}

void VLDCreationPalette::clearToolSelection() {
    // While hold is on, this palette keeps its cells and its tool. To clear it completely, turn
    // hold off before calling.
    if (holdButtonOnUse()) {
        VLDToolPalettes::current().toolPanel().deselectAll();
        return;
    }
    VLDToolController::clearToolSelection();
    setHoldButtonOnUse(false);
    allButtonsToNormalSelectState();
    if (matrix)
        matrix->deselectAllCells();
    tool = tools.noneNumber;
}

void VLDCreationPalette::loadToolTipsForMatrix(VLDToolMatrix& target) {
    if (target.cells().empty())
        return;
    target.setToolTip(localizedAppString(kMatrixToolTip));
    for (const VLDCreationTool& entry : tools.tools) {
        VLDToolButton* cell = target.cellAtRow(entry.row, entry.column);
        if (!cell)
            continue;
        const platform::Ref<VLDGraphic> sample = sampleOfClass(entry.graphicClass);
        // A class that yields no graphic, or one with an empty menu name, leaves its cell without
        // a tip of its own.
        const std::string name = sample ? sample->graphicTypeNameForMenu() : std::string();
        if (!name.empty())
            cell->setToolTip(name);
    }
}

void VLDCreationPalette::windowDidLoad() {
    VLDToolController::windowDidLoad();
    matrix = makeContentMatrix(tools.rows, tools.columns, tools.cellSize);
    // The handlers capture this palette unowned, so they must not be run after it is gone.
    matrix->setAction([this](VLDToolMatrix* sender) { toolAction(sender); });
    if (tools.doubleClickHolds)
        matrix->setDoubleAction([this](VLDToolMatrix* sender) { doubleClickToolAction(sender); });
    const VLDToolPalettes& palettes = VLDToolPalettes::current();
    for (const VLDCreationTool& entry : tools.tools)
        if (VLDToolButton* cell = matrix->cellAtRow(entry.row, entry.column)) {
            platform::Ref<platform::Image> image = palettes.imageNamed(entry.image);
            // One picture serves as both image and alternate image, so picking a cell does not
            // swap its artwork.
            cell->setImage(image);
            cell->setAlternateImage(image);
            cell->setShowsStateBy(kShowsStateNormal);
            // A tool whose class is not built yet is shown but cannot be picked.
            cell->setEnabled(classAvailable(entry.graphicClass));
        }
    loadToolTipsForMatrix(*matrix);
    matrix->deselectAllCells();
    positionPanel();
    padToolPanel();
}

void VLDCreationPalette::padToolPanel() {
    if (!matrix)
        return;
    const double border = appUserInterfaceTheme()->toolPaletteBorder();
    // The cells must be fitted before the frame is read, since the layout and the content size
    // both follow from it. With a border of 5, no controls and a grid of 140 by 520, the content
    // becomes 150 by 530.
    matrix->sizeToCells();
    const platform::Size grid = matrix->frame().size;
    layout.matrix = platform::makeRect(border, border, grid.width, grid.height);
    layoutControls(border, grid);
    setContentSize({grid.width + 2 * border, grid.height + 2 * border + controlsHeight()});
    if (window())
        window()->controlsDidChange();
}

void VLDCreationPalette::trapButton(std::int32_t number) {
    if (!matrix)
        loadWindow();
    // Loading may still leave no matrix, and then the pick is dropped.
    if (!matrix)
        return;
    if (checkDoubleClickFromToolbar())
        return;
    VLDToolPanel& main = VLDToolPalettes::current().toolPanel();
    // Clearing comes before selecting so that it cannot take away the new pick. For 939 in the
    // chart palette the cell selected next is row 7, column 0.
    main.clearAllToolSelections();
    matrix->selectCellAtRow(rowOfTool(number), columnOfTool(number));
    main.anotherToolButtonHit();
    setToolbarButtonCall(true);
}
