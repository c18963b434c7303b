/*
 * Lays out tool cells in a grid, keeps at most one selected, and turns mouse presses into clicks
 * or drags. A press is mapped to a cell and then followed: a release performs the click, while
 * enough movement starts a drag carrying the tool's record on the pasteboard. In the other
 * direction, a dragged tool is accepted over a cell and handed to the drop action. Cells and their
 * actions lie row by row in two lists of equal length, so one index serves both.
 */
#include "tools/VLDToolMatrix.h"

#include "foundation/PlaneGeometry.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolController.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDUserToolsHooks.h"

#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// The dragged icon sits under the pointer at these fractions of its size.
constexpr double kDragIconXFraction = 0.25;
constexpr double kDragIconYFraction = 0.65;

} // namespace

// Negative counts become zero, which gives an empty matrix of zero size. The action list is sized
// to match the cells, so an index that is valid for one is valid for the other.
VLDToolMatrix::VLDToolMatrix(std::int64_t rowCount, std::int64_t columnCount, platform::Size cellSize)
    : rows(rowCount < 0 ? 0 : rowCount), columns(columnCount < 0 ? 0 : columnCount), size(cellSize) {
    buttons.reserve(static_cast<std::size_t>(rows * columns));
    for (std::int64_t i = 0; i < rows * columns; ++i)
        buttons.push_back(platform::make<VLDToolButton>());
    cellActions.resize(buttons.size());
    sizeToCells();
}

// Cells are reference counted and may outlive the matrix, so their plain pointers to the
// controller are cleared here.
VLDToolMatrix::~VLDToolMatrix() {
    for (const platform::Ref<VLDToolButton>& cell : buttons)
        cell->setVLDToolController(nullptr);
}

void VLDToolMatrix::setToolController(VLDToolController* owner) {
    controller = owner;
    for (const platform::Ref<VLDToolButton>& cell : buttons)
        cell->setVLDToolController(owner);
}

// Each cell keeps outlines built for its old frame; without dropping them it would go on drawing
// at the old size.
void VLDToolMatrix::setCellSize(platform::Size cellSize) {
    size = cellSize;
    for (const platform::Ref<VLDToolButton>& cell : buttons)
        cell->invalidateSize();
    sizeToCells();
}

void VLDToolMatrix::sizeToCells() {
    setFrameSize({size.width * static_cast<double>(columns), size.height * static_cast<double>(rows)});
    setNeedsDisplay(true);
}

// With cells of 30 by 24, row 1 and column 2 give the frame (60, 24, 30, 24).
Rect VLDToolMatrix::cellFrameAtRow(std::int64_t row, std::int64_t column) const {
    return platform::makeRect(static_cast<double>(column) * size.width,
                              static_cast<double>(row) * size.height, size.width, size.height);
}

// This is the range check the other methods rely on: any position outside the grid, including the
// -1 of a missed hit, gives null. With 3 columns, row 1 and column 2 give index 5.
VLDToolButton* VLDToolMatrix::cellAtRow(std::int64_t row, std::int64_t column) const {
    if (row < 0 || column < 0 || row >= rows || column >= columns)
        return nullptr;
    return buttons[static_cast<std::size_t>(row * columns + column)].get();
}

// A position outside the grid clears the selection instead of keeping the old one. No action runs
// here, and a disabled cell can be selected this way, unlike through performClick.
void VLDToolMatrix::selectCellAtRow(std::int64_t row, std::int64_t column) {
    if (!cellAtRow(row, column)) {
        deselectAllCells();
        return;
    }
    for (const platform::Ref<VLDToolButton>& cell : buttons)
        cell->setState(false);
    cellAtRow(row, column)->setState(true);
    selRow = row;
    selColumn = column;
    setNeedsDisplay(true);
}

void VLDToolMatrix::deselectAllCells() {
    for (const platform::Ref<VLDToolButton>& cell : buttons)
        cell->setState(false);
    // The value -1 means no selection, and cellAtRow turns it into null.
    selRow = selColumn = -1;
    setNeedsDisplay(true);
}

void VLDToolMatrix::setCellAction(std::int64_t row, std::int64_t column, std::function<void()> action) {
    if (cellAtRow(row, column))
        cellActions[static_cast<std::size_t>(row * columns + column)] = std::move(action);
}

// The cell is selected before any action runs, so an action that asks for the selected cell finds
// the new one. A cell's own action replaces the matrix action; the two never both run for one
// click.
void VLDToolMatrix::performClick(std::int64_t row, std::int64_t column) {
    const VLDToolButton* cell = cellAtRow(row, column);
    if (!cell || !cell->isEnabled())
        return;
    selectCellAtRow(row, column);
    // The action may replace the matrix's actions; it runs from a copy.
    if (const std::function<void()> action = cellActions[static_cast<std::size_t>(row * columns + column)])
        action();
    else if (const std::function<void(VLDToolMatrix*)> matrix = matrixAction)
        matrix(this);
}

// With cells of 30 by 24, the point (65, 30) gives column 2 and row 1. The result is not limited
// to the grid, so callers pass it on to cellAtRow. Either out pointer may be null.
void VLDToolMatrix::loadWithHitPoint(Point point, std::int64_t* row, std::int64_t* column) const {
    std::int64_t r = -1, c = -1;
    // Cells too small in either direction give -1 for both values, which also keeps a zero size
    // out of the division.
    if (size.width > kMinimumPitch && size.height > kMinimumPitch) {
        c = static_cast<std::int64_t>(std::trunc(point.x / size.width));
        r = static_cast<std::int64_t>(std::trunc(point.y / size.height));
    }
    if (row)
        *row = r;
    if (column)
        *column = c;
}

// Gives nothing unless the pasteboard offers the tool type, the data can be read as a property
// list and its top level is a dictionary.
std::optional<platform::PlistDictionary>
VLDToolMatrix::draggedToolRecord(const platform::DraggingInfo& info) {
    if (!info.pasteboard ||
        info.pasteboard->availableTypeFromArray({std::string(kToolPasteboardType)}) != kToolPasteboardType)
        return std::nullopt;
    const std::optional<platform::PlistData> data = info.pasteboard->dataForType(kToolPasteboardType);
    platform::PlistValue tool;
    if (!data || !platform::PropertyListSerialization::propertyListFromData(*data, &tool, nullptr, nullptr) ||
        !tool.asDictionary())
        return std::nullopt;
    return *tool.asDictionary();
}

// Both out pointers must be valid, as they are read back here. They can hold a position outside
// the grid when the result is false, so use them only on true.
bool VLDToolMatrix::dropCell(const platform::DraggingInfo& info, std::int64_t* row,
                             std::int64_t* column) const {
    const Point point = convertPointFromView(info.locationInWindow, nullptr);
    // The hit rule truncates toward zero: a point just off the top or left edge would name the first cell.
    if (!platform::pointInRect(point, bounds()))
        return false;
    loadWithHitPoint(point, row, column);
    return cellAtRow(*row, *column) != nullptr;
}

platform::DragOperation VLDToolMatrix::draggingUpdated(const platform::DraggingInfo& info) {
    std::int64_t row = -1, column = -1;
    // A tool dragged within its own palette stays where it is.
    if (!toolDropAction || info.fromSameWindow || !info.sourceAllowsCopy || !dropCell(info, &row, &column) ||
        !draggedToolRecord(info))
        return platform::DragOperation::none;
    return platform::DragOperation::copy;
}

// The acceptance test is repeated at the drop, so a drop action never receives a refused drag. The
// cell is then looked up again, because draggingUpdated keeps its position to itself.
void VLDToolMatrix::concludeDragOperation(const platform::DraggingInfo& info) {
    std::int64_t row = -1, column = -1;
    if (draggingUpdated(info) != platform::DragOperation::copy || !dropCell(info, &row, &column))
        return;
    if (const std::optional<platform::PlistDictionary> record = draggedToolRecord(info))
        toolDropAction(row, column, *record);
}

void VLDToolMatrix::mouseDown(const platform::Event& event) {
    // A double click goes to the double action without a hit test; that action works from the
    // selection the first click made. It runs from a copy, so it may replace the matrix's own
    // action.
    if (event.clickCount() >= 2) {
        if (const std::function<void(VLDToolMatrix*)> action = matrixDoubleAction)
            action(this);
        return;
    }
    const Point down = convertPointFromView(event.locationInWindow(), nullptr);
    std::int64_t row = -1, column = -1;
    loadWithHitPoint(down, &row, &column);
    if (!cellAtRow(row, column))
        return;
    // A release passed in directly is already a complete click, so there is nothing left to
    // follow.
    if (event.type() == platform::EventType::leftMouseUp) {
        performClick(row, column);
        return;
    }
    if (trackClickOrDrag(event, row, column))
        dragTool(event, down, row, column);
}

// Reads the following mouse events itself until the press is decided. Without an event source
// nothing can be followed and the press counts as a click. If the source runs out of events the
// outcome is none, and the caller neither clicks nor drags.
VLDToolMatrix::PressOutcome VLDToolMatrix::followPress(const platform::View& view,
                                                       const platform::Event& mouseDown) {
    platform::EventSource* source = view.eventSource();
    if (!source)
        return PressOutcome::click;
    source->setCurrentEvent(mouseDown);
    const Point down = view.convertPointFromView(mouseDown.locationInWindow(), nullptr);
    while (std::optional<platform::Event> next =
               source->nextEvent(platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask)) {
        const Point at = view.convertPointFromView(next->locationInWindow(), nullptr);
        // Distance is tested before the event type, so a release far from the press counts as a
        // drag, not as a click. Leaving the visible part of the view starts a drag even after a
        // short move.
        if (!platform::pointInRect(at, view.visibleRect()) || distanceBetweenPoints(at, down) > kDragDistance)
            return PressOutcome::drag;
        if (next->type() == platform::EventType::leftMouseUp)
            return PressOutcome::click;
    }
    return PressOutcome::none;
}

// Follows the press until it is released (a click) or moves far enough to drag (true).
bool VLDToolMatrix::trackClickOrDrag(const platform::Event& mouseDown, std::int64_t row,
                                     std::int64_t column) {
    const PressOutcome outcome = followPress(*this, mouseDown);
    if (outcome == PressOutcome::click)
        performClick(row, column);
    return outcome == PressOutcome::drag;
}

// The position must name an existing cell, which mouseDown has checked; the cell is used here
// without another test. A cell without an image can still be dragged, just without an icon.
void VLDToolMatrix::dragTool(const platform::Event& mouseDown, Point downPoint, std::int64_t row,
                             std::int64_t column) {
    if (!controller)
        return;
    const VLDToolButton* cell = cellAtRow(row, column);
    const platform::Ref<platform::Image> icon = cell->image() ? cell->image()->copy() : nullptr;
    std::optional<platform::PlistData> record;
    // A graphic class takes precedence over an action identifier. Action tools can be dragged only
    // while the user tools window or the quick keys window is open.
    if (const std::string graphicClass = controller->graphicClassAtRow(row, column); !graphicClass.empty()) {
        record = toolDataWithClass(graphicClass, icon.get(), cell->toolTip());
    } else {
        const std::string identifier = controller->identifierActionToolAtRow(row, column);
        const VLDUserToolsHooks* userTools = VLDToolPalettes::current().userToolsHooks();
        const bool editorOpen =
            userTools && (userTools->userToolsWindowOpen() || userTools->quickKeysWindowOpen());
        if (identifier.empty() || !editorOpen)
            return;
        record = toolDataWithIdentifier(identifier, icon.get(), cell->toolTip());
    }
    if (!record)
        return;
    platform::DraggingItem item;
    item.data.push_back({std::string(kToolPasteboardType), std::move(*record)});
    item.image = icon;
    const platform::Size iconSize = icon ? icon->size() : platform::Size{};
    // A 24 by 24 icon pressed at (100, 50) gets its origin at (94, 34.4). Without an icon the
    // frame is empty and lies at the press point.
    item.frame = platform::makeRect(downPoint.x - kDragIconXFraction * iconSize.width,
                                    downPoint.y - kDragIconYFraction * iconSize.height, iconSize.width,
                                    iconSize.height);
    platform::DraggingSession::beginDraggingSession(
        *this, item, mouseDown, draggingSourceOperationMask(platform::DraggingContext::withinApplication),
        draggingSourceOperationMask(platform::DraggingContext::outsideApplication));
}

// Tools can be copied within the application; outside it the drag offers no operation.
platform::DragOperation VLDToolMatrix::draggingSourceOperationMask(platform::DraggingContext context) {
    return context == platform::DraggingContext::withinApplication ? platform::DragOperation::copy
                                                                   : platform::DragOperation::none;
}

void VLDToolMatrix::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    for (std::int64_t r = 0; r < rows; ++r)
        for (std::int64_t c = 0; c < columns; ++c) {
            const Rect frame = cellFrameAtRow(r, c);
            // Cells outside the dirty area are skipped, so a cell builds its outlines only when it
            // first has to be drawn in the themed look.
            if (platform::intersectsRect(frame, dirtyRect))
                cellAtRow(r, c)->drawWithFrame(context, frame);
        }
}
