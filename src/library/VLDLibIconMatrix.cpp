/*
 * Lays a library's elements out as a grid of buttons and turns presses, drags and drops on them
 * into calls on the host view. The cells are built afresh by loadCells from the host's collection,
 * so what a cell holds besides (enabled, held look, alternate image) lasts only until the next
 * load. A press runs from mouseDown through trackClickOrDrag to performClick or dragCell, and the
 * rectangle noted when a drag starts tells the drop which button moves. A change of the grid's
 * counts goes back to the host, which sizes this matrix again; a flag ends that loop after one
 * round.
 */
#include "library/VLDLibIconMatrix.h"

#include "library/LibraryArrangeHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibIconView.h"
#include "library/VLDLibPalette.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"

#include "foundation/PlaneGeometry.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The picture takes this share of a cell.
constexpr double kIconWidthShare = 0.7;
constexpr double kIconHeightShare = 0.6;
// Cells are measured as at least this big when their pictures are made.
constexpr double kLeastCellSide = 8;
constexpr std::string_view kReturnImage = "VLDReturnToLibModeButton";
constexpr std::string_view kSmallReturnImage = "VLDSmallReturnToLibModeButton";
constexpr std::string_view kGraphicsCopyType = "com.tobrenn.velonmar.copy";
// Where the dragged picture hangs from the pointer, as shares of its size.
constexpr double kDragImageXShare = 0.25;
constexpr double kDragImageYShare = 0.65;

// The colours here are function-local statics: each is made on the first call and shared
// afterwards, so no platform object is made while the program's globals are being set up.
const platform::Color& heldFill() {
    static const Ref<const platform::Color> color = platform::Color::calibratedWhite(0.75);
    return *color;
}

const platform::Color& selectedFill() {
    static const Ref<const platform::Color> color = platform::Color::calibratedWhite(0.85);
    return *color;
}

const platform::Color& cellOutline() {
    static const Ref<const platform::Color> color = platform::Color::calibratedWhite(0.7);
    return *color;
}

std::optional<platform::PlistData> binaryList(const PlistValue& value) {
    platform::PlistData data;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            value, platform::PropertyListFormat::binary, &data, nullptr))
        return std::nullopt;
    return data;
}

} // namespace

VLDLibIconMatrix::VLDLibIconMatrix() = default;
VLDLibIconMatrix::~VLDLibIconMatrix() = default;

// Counts the library's elements, not the buttons, and is 0 without a host or a collection. It can
// be larger than the number of cells, and then the surplus elements have no button.
std::size_t VLDLibIconMatrix::elementCount() const {
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    return elements ? elements->count() : 0;
}

// Both counts start at 1 and sizeLibIconMatrix keeps them at 1 or more, so neither division meets
// a zero.
platform::Size VLDLibIconMatrix::cellSize() const {
    const Rect bounds = frame();
    return {bounds.size.width / static_cast<double>(columns), bounds.size.height / static_cast<double>(rows)};
}

// Row by row from the top: with 3 columns and cells of 40 by 40, index 7 is row 2, column 1, so
// its rectangle starts at (40, 80).
Rect VLDLibIconMatrix::cellRectAtIndex(std::size_t index) const {
    const platform::Size size = cellSize();
    const auto row = static_cast<double>(static_cast<std::int64_t>(index) / columns);
    const auto column = static_cast<double>(static_cast<std::int64_t>(index) % columns);
    return platform::makeRect(column * size.width, row * size.height, size.width, size.height);
}

// The last cell is kept for the return button, so at most count - 1 elements are shown: 3 columns
// by 4 rows with 8 elements give elements in cells 0 to 7, empty cells 8 to 10 and the return
// button in cell 11. With no collection shown is 0 and elements is never dereferenced. New cells
// start enabled and not held, so disabled buttons look enabled until syncPresentationView runs
// again.
void VLDLibIconMatrix::loadCells() {
    const std::size_t count = static_cast<std::size_t>(columns * rows);
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    const std::size_t shown = std::min(elementCount(), count - 1);
    const platform::Size size = cellSize();
    // A 40 by 40 cell asks for pictures within 28 by 24. The floor of 8 keeps the request above
    // zero while the matrix has no frame yet: it is then 5.6 by 4.8.
    const Rect iconRect = platform::makeRect(0, 0, kIconWidthShare * std::max(size.width, kLeastCellSide),
                                             kIconHeightShare * std::max(size.height, kLeastCellSide));
    std::vector<Cell> loaded(count);
    for (std::size_t i = 0; i < count; ++i) {
        Cell& cell = loaded[i];
        cell.tag = i;
        if (i < shown) {
            const VLDLibElement* element = elements->libElementAtIndex(i);
            cell.kind = CellKind::element;
            cell.image = element->iconImageWithRect(iconRect);
            // Both pictures are the same until the host puts another in for a held button through
            // setCellAlternateImage.
            cell.alternateImage = cell.image;
            cell.toolTip = element->nameElement().value_or(std::string());
        } else if (i + 1 == count) {
            cell.kind = CellKind::returnButton;
            // The shorter side decides, so a cell of 60 by 36 takes the small picture.
            const bool small = std::min(size.width, size.height) < kSmallReturnSide;
            cell.image = VLDToolPalettes::current().imageNamed(small ? kSmallReturnImage : kReturnImage);
        }
    }
    cells = std::move(loaded);
    // The selection is an index, so it survives a reload and is dropped only when the grid has
    // become too short for it.
    if (selected && *selected >= cells.size())
        selected.reset();
    setNeedsDisplay(true);
}

// Counts, frame and cells are all in place before the host is called, because the host comes back
// here through sizePresentationLibView, possibly with other counts. forceInEffect lets that inner
// call set its values without asking the host again; without it, each change of counts could start
// a further rebuild.
void VLDLibIconMatrix::sizeLibIconMatrix(const Rect& rect, std::int64_t c, std::int64_t r) {
    const std::int64_t wantColumns = std::max<std::int64_t>(c, 1);
    const std::int64_t wantRows = std::max<std::int64_t>(r, 1);
    const bool changed = wantColumns != columns || wantRows != rows;
    columns = wantColumns;
    rows = wantRows;
    setFrame(rect);
    loadCells();
    if (changed && !forceInEffect && hostView) {
        forceInEffect = true;
        // The count per line: columns of a vertical palette, rows of a horizontal one, so that a palette
        // turned over by its window keeps its new shape.
        const VLDLib* lib = hostView->library();
        hostView->forceMatrixRebuildWithNewNColumns(!lib || lib->verticalLibButtons() ? c : r);
        forceInEffect = false;
    }
}

// Only element cells are visited, since the return button stays enabled. An element that is more
// than attributes is enabled whatever the selection. The others need a selection, and an arrange
// button among them also needs the arrange hooks, a front drawing and the hooks' consent for its
// tag.
void VLDLibIconMatrix::syncPresentationView(bool hasSelection) {
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    if (cells.size() == 1 || !elements || elements->count() == 0)
        return;
    const LibraryArrangeHooks* arrange = libraryArrangeHooks();
    for (std::size_t i = 0; i + 1 < cells.size() && i < elements->count(); ++i) {
        const VLDLibElement* element = elements->libElementAtIndex(i);
        bool enabled = !element->propertiesOnlyTransfer();
        if (!enabled && hasSelection) {
            const auto* tool = dynamic_cast<const VLDLibArrangeToolElement*>(element);
            enabled = !tool || (arrange && VLDLibPalette::frontDrawingView() &&
                                arrange->arrageToolEnableWithTagInFrontDrawing(tool->arrangeButtonTag()));
        }
        cells[i].enabled = enabled;
    }
    setNeedsDisplay(true);
}

bool VLDLibIconMatrix::activeLibraryButton(std::optional<std::size_t> index) const {
    return index && *index + 1 < cells.size() && *index < elementCount();
}

// The added 1 stands for the return button: with 12 cells, 10 elements leave one cell empty and 11
// leave none.
bool VLDLibIconMatrix::isThereAnEmptyCell() const {
    return elementCount() + 1 < cells.size();
}

// Gives plain quotients without checking them against the grid, so callers must test the range
// themselves. A pitch too small to divide by sensibly gives -1 for both.
void VLDLibIconMatrix::loadWithHitPoint(Point point, std::int64_t* row, std::int64_t* column) const {
    const platform::Size pitch = cellSize();
    if (pitch.width <= VLDToolMatrix::kMinimumPitch || pitch.height <= VLDToolMatrix::kMinimumPitch) {
        *row = *column = -1;
        return;
    }
    *column = static_cast<std::int64_t>(point.x / pitch.width);
    *row = static_cast<std::int64_t>(point.y / pitch.height);
}

std::optional<std::size_t> VLDLibIconMatrix::indexAtWindowPoint(Point point) const {
    const Point inView = convertPointFromView(point, nullptr);
    std::int64_t row = -1, column = -1;
    loadWithHitPoint(inView, &row, &column);
    // The cast in loadWithHitPoint cuts toward zero, so a point 3 to the left of the grid gives
    // column 0, not -1. The signs of the coordinates therefore have to be tested as well as the
    // row and column.
    if (inView.x < 0 || inView.y < 0 || row < 0 || column < 0 || row >= rows || column >= columns)
        return std::nullopt;
    return static_cast<std::size_t>(row * columns + column);
}

std::string VLDLibIconMatrix::toolTipAtWindowPoint(Point point) const {
    const std::optional<std::size_t> index = indexAtWindowPoint(point);
    return index && *index < cells.size() ? cells[*index].toolTip : std::string();
}

// An index beyond the cells clears the selection instead of leaving the old one.
void VLDLibIconMatrix::selectCellAtIndex(std::size_t index) {
    selected = index < cells.size() ? std::optional<std::size_t>(index) : std::nullopt;
    setNeedsDisplay(true);
}

void VLDLibIconMatrix::deselectAllCells() {
    selected.reset();
    setNeedsDisplay(true);
}

// Sets the flag only. drawRect looks at it for the selected cell alone, so a held cell that is not
// selected is drawn plain.
void VLDLibIconMatrix::setCellShowsHeld(std::size_t index, bool held) {
    if (index < cells.size())
        cells[index].showsHeld = held;
    setNeedsDisplay(true);
}

void VLDLibIconMatrix::setCellAlternateImage(std::size_t index, Ref<platform::Image> image) {
    if (index < cells.size())
        cells[index].alternateImage = std::move(image);
}

void VLDLibIconMatrix::allCellsToNormalState() {
    for (Cell& cell : cells)
        cell.showsHeld = false;
    setNeedsDisplay(true);
}

// The cell is selected before its action runs, so the action may take the selection away again, as
// the host does for arrange buttons and for elements that only hand attributes over. A disabled
// cell is neither selected nor acted on.
void VLDLibIconMatrix::performClick(std::size_t index) {
    if (index >= cells.size() || !cells[index].enabled || !hostView)
        return;
    selectCellAtIndex(index);
    switch (cells[index].kind) {
    case CellKind::returnButton:
        hostView->returnToLibraryMode();
        break;
    case CellKind::element:
        hostView->elementButtonAction(index);
        break;
    case CellKind::empty:
        break;
    }
}

std::optional<std::pair<std::string, platform::PlistData>>
VLDLibIconMatrix::dragDataAtIndex(std::size_t index) const {
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    if (!elements || index >= elements->count() || index + 1 >= cells.size())
        return std::nullopt;
    const VLDLibElement* element = elements->libElementAtIndex(index);
    const platform::Image* image = cells[index].image.get();
    if (const auto* tool = dynamic_cast<const VLDLibCreateToolElement*>(element)) {
        const std::optional<platform::PlistData> data =
            VLDToolMatrix::toolDataWithClass(tool->classStringLibCreateToolElement().value_or(""), image, "");
        if (data)
            return std::make_pair(std::string(kToolPasteboardType), *data);
        return std::nullopt;
    }
    if (const auto* arrange = dynamic_cast<const VLDLibArrangeToolElement*>(element)) {
        // The arrange palette's own record of a button: its tag and its picture.
        PlistValue record =
            PlistValue::dictionary({{"ToolTag", PlistValue::integer(arrange->arrangeButtonTag())}});
        platform::PlistData icon;
        // The picture is optional: if it is missing or cannot be archived, the record still goes
        // out with its tag.
        if (image && platform::archivedDataWithObject(image, &icon, nullptr))
            record.set("ToolIcon", PlistValue::data(std::move(icon)));
        if (std::optional<platform::PlistData> data = binaryList(record))
            return std::make_pair(std::string(VLDLibPresentationView::kArrangeToolPasteboardType), *data);
        return std::nullopt;
    }
    if (dynamic_cast<const VLDLibGraphicElement*>(element)) {
        platform::PlistData data;
        const PlistValue selection = hostView->dictionaryWithIndexSet({index});
        if (!selection.isNull() && platform::archivedDataWithValue(selection, &data, nullptr))
            return std::make_pair(std::string(kGraphicsCopyType), std::move(data));
    }
    return std::nullopt;
}

// A second or later press in a row is not hit-tested: the host applies it to the button that the
// first click left selected.
void VLDLibIconMatrix::mouseDown(const platform::Event& event) {
    if (event.clickCount() >= 2) {
        if (hostView)
            hostView->doubleClickToolAction();
        return;
    }
    const std::optional<std::size_t> index = indexAtWindowPoint(event.locationInWindow());
    if (!index)
        return;
    if (trackClickOrDrag(event, *index))
        dragCell(event, convertPointFromView(event.locationInWindow(), nullptr), *index);
}

// Performs a click itself and leaves a drag to the caller; any other outcome does nothing.
bool VLDLibIconMatrix::trackClickOrDrag(const platform::Event& mouseDown, std::size_t index) {
    const VLDToolMatrix::PressOutcome outcome = VLDToolMatrix::followPress(*this, mouseDown);
    if (outcome == VLDToolMatrix::PressOutcome::click)
        performClick(index);
    return outcome == VLDToolMatrix::PressOutcome::drag;
}

void VLDLibIconMatrix::dragCell(const platform::Event& mouseDown, Point down, std::size_t index) {
    std::optional<std::pair<std::string, platform::PlistData>> carried = dragDataAtIndex(index);
    if (!carried)
        return;
    platform::DraggingItem item;
    item.data.push_back({std::move(carried->first), std::move(carried->second)});
    item.image = cells[index].image ? cells[index].image->copy() : nullptr;
    const platform::Size size = item.image ? item.image->size() : platform::Size{};
    // down is in this view's coordinates. A picture of 40 by 20 gets its origin 10 to the left of
    // the pointer and 13 above it.
    item.frame = platform::makeRect(down.x - kDragImageXShare * size.width,
                                    down.y - kDragImageYShare * size.height, size.width, size.height);
    // Must be set before the session begins, because draggingUpdated and concludeDragOperation
    // know the source button only by this rectangle.
    launchRectangle = cellRectAtIndex(index);
    platform::DraggingSession::beginDraggingSession(*this, item, mouseDown, platform::DragOperation::copy,
                                                    platform::DragOperation::none);
}

platform::DragOperation VLDLibIconMatrix::draggingUpdated(const platform::DraggingInfo& info) {
    if (!hostView)
        return platform::DragOperation::none;
    if (info.fromSameWindow) {
        // A button dropped back on its own cell does nothing.
        const Point at = convertPointFromView(info.locationInWindow, nullptr);
        return platform::pointInRect(at, launchRectangle) ? platform::DragOperation::none
                                                          : platform::DragOperation::copy;
    }
    return hostView->vldDragOperationForDraggingInfo(info, nullptr);
}

void VLDLibIconMatrix::concludeDragOperation(const platform::DraggingInfo& info) {
    const std::optional<std::size_t> target = indexAtWindowPoint(info.locationInWindow);
    if (!target || !hostView)
        return;
    if (info.fromSameWindow) {
        // The source index is worked out again from the middle of the launch rectangle, which lies
        // half a cell from every edge, so rounding cannot push it into a neighbour. A rectangle
        // from (40, 80) of 40 by 40 has its centre at (60, 100): column 1, row 2, index 7 with 3
        // columns.
        const Point centre{platform::midX(launchRectangle), platform::midY(launchRectangle)};
        std::int64_t row = -1, column = -1;
        loadWithHitPoint(centre, &row, &column);
        if (row < 0 || column < 0)
            return;
        hostView->moveElementsWithSet({static_cast<std::size_t>(row * columns + column)}, *target);
        loadCells();
    } else if (info.pasteboard) {
        // Has to be read before the paste, which can add elements. With a cell to spare the grid
        // keeps its shape and only reloads; without one the layout must grow first.
        const bool roomLeft = isThereAnEmptyCell();
        hostView->pasteGraphicsWithPasteboard(*info.pasteboard, *target);
        if (roomLeft) {
            loadCells();
        } else {
            hostView->sizePresentationLibView();
            hostView->forceMatrixRebuildWithNewNColumns(-1);
        }
    }
    hostView->queueSyncPalette();
    setNeedsDisplay(true);
}

void VLDLibIconMatrix::drawRect(platform::GraphicsContext& context, const Rect&) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const Rect rect = cellRectAtIndex(i);
        // An empty optional never equals an index, so nothing is drawn pressed while no cell is
        // selected.
        const bool pressed = selected == i;
        if (pressed)
            context.fillRect(rect, cell.showsHeld ? heldFill() : selectedFill());
        if (cell.kind == CellKind::empty)
            continue;
        const Ref<platform::BezierPath> outline =
            platform::BezierPath::pathWithRect(platform::insetRect(rect, 0.5, 0.5));
        // The inset of half a unit puts the one-unit line wholly inside the cell, so the fills of
        // neighbours drawn later do not cover it.
        outline->setLineWidth(1);
        context.strokePath(*outline, cellOutline());
        const Ref<platform::Image>& image = pressed && cell.showsHeld ? cell.alternateImage : cell.image;
        if (!image)
            continue;
        const platform::Size size = image->size();
        const Rect at = platform::makeRect(platform::midX(rect) - size.width / 2,
                                           platform::midY(rect) - size.height / 2, size.width, size.height);
        context.drawImage(*image, at, Rect{}, platform::CompositingOperation::sourceOver,
                          cell.enabled ? 1.0 : 0.35);
    }
}
