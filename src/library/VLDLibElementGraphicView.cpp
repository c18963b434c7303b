/*
 * Lays the elements of the host view's collection out as a grid of square cells, draws them, and
 * turns presses, drags and drops into calls on the host view. The grid keeps no element list or
 * selection of its own: it asks hostView for both each time, and without a host most operations do
 * nothing. Drawing and hit testing share across and side, which sizeElementGraphicView recomputes,
 * so it has to run again when the width or the number of elements changes. A press records
 * launchRectangle, which later tells a drop back on the starting cell from a real move.
 */
#include "library/VLDLibElementGraphicView.h"

#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibPalette.h"
#include "library/VLDLibPaletteMenu.h"
#include "tools/VLDToolMatrix.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/DraggingSession.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/Pasteboard.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Room around a cell's picture inside its frame.
constexpr double kPictureInset = 5;
// Frame widths of selected and unselected cells, and of the dashed frame of attribute-only elements.
constexpr double kSelectedFrameWidth = 3;
constexpr double kUnselectedFrameWidth = 2;
constexpr double kPropertyOnlyFrameWidth = 1.5;

// The frame colours are partly transparent, so the cell's fill shows through the stroke. Each
// selected fill is 90% of its unselected counterpart: 235 * 0.9 = 211.5 for the grid background,
// and 224 * 0.9 / 255 = 0.7906 for the attribute-only fill. Change them in pairs to keep that
// relation.
struct GridColors {
    Ref<const Color> background = Color::calibratedRGB(235 / 255.0, 235 / 255.0, 225 / 255.0);
    Ref<const Color> border = Color::calibratedRGB(35 / 255.0, 35 / 255.0, 35 / 255.0);
    Ref<const Color> unselectedFrame = Color::calibratedRGB(35 / 255.0, 35 / 255.0, 165 / 255.0, 0.6);
    Ref<const Color> selectedFrame = Color::calibratedRGB(165 / 255.0, 35 / 255.0, 35 / 255.0, 0.6);
    Ref<const Color> selectedGraphicFill = Color::calibratedRGB(211.5 / 255.0, 211.5 / 255.0, 202.5 / 255.0);
    Ref<const Color> propertyOnlyFill = Color::calibratedRGB(224 / 255.0, 230 / 255.0, 177 / 255.0);
    Ref<const Color> selectedPropertyOnlyFill =
        Color::calibratedRGB(0.7905882352941177, 0.8117647058823529, 0.6247058823529412);
};

// Built on the first call and kept, so drawing many cells creates the colours only once.
const GridColors& gridColors() {
    static const GridColors colors;
    return colors;
}

// The drag pictures: one element as a cell of its own, several as tiles at least two across.
constexpr double kSingleDragSide = 48;
constexpr double kTileDragSide = 32;
constexpr std::size_t kMinDragColumns = 2;

// A flipped picture drawn at full opacity.
Ref<platform::Image> gridPicture(platform::Size size,
                                 const std::function<void(platform::GraphicsContext&)>& draw) {
    // Fractional sizes round up to whole pixels so nothing is cut off; setSize below then gives
    // the image the exact size asked for.
    const auto width = static_cast<int>(std::ceil(size.width));
    const auto height = static_cast<int>(std::ceil(size.height));
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(width, height, 8, 4, true, false, "NSDeviceRGBColorSpace");
    // Null when the bitmap can't be made. When only the context is missing, the picture still
    // comes back, with nothing drawn in it.
    if (!bitmap)
        return nullptr;
    if (const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {
        draw(*context);
        context->flushGraphics();
    }
    const Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize(size);
    return image;
}

// The size stops at zero rather than going negative in a tiny cell: a rect 8 wide inset by 5
// becomes 0 wide, with its origin still moved by 5.
Rect gridInsetRect(const Rect& rect, double by) {
    return platform::makeRect(rect.origin.x + by, rect.origin.y + by, std::max(0.0, rect.size.width - 2 * by),
                              std::max(0.0, rect.size.height - 2 * by));
}

} // namespace

VLDLibElementGraphicView::VLDLibElementGraphicView() = default;

VLDLibElementGraphicView::~VLDLibElementGraphicView() = default;

// Fits as many columns of at least kMinElementWidth as the width holds, then stretches side so
// they fill it exactly. Below that minimum there is still one column, as narrow as the view. A
// width of zero or less gives one column of the minimum width, which keeps side usable as a
// divisor.
std::uint64_t VLDLibElementGraphicView::nAcrossWithViewWidth(double width) {
    across = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::floor(std::max(0.0, width) / kMinElementWidth)));
    side = width > 0 ? width / static_cast<double>(across) : kMinElementWidth;
    return across;
}

void VLDLibElementGraphicView::setAvailableWidth(double width) {
    availableWidth = width;
    sizeElementGraphicView();
}

void VLDLibElementGraphicView::sizeElementGraphicView() {
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    const std::size_t count = elements ? elements->count() : 0;
    nAcrossWithViewWidth(availableWidth);
    // Rounds up to whole rows and adds an empty one, which leaves room to drop after the last
    // element: 7 elements at 3 across give (7 + 2) / 3 + 1 = 4 rows, and an empty collection gives
    // 1.
    const auto rows = static_cast<double>((count + across - 1) / across + 1);
    setFrameSize({availableWidth, rows * side});
    // Bounds the same size as the frame and starting at 0, 0 keep one unit to a point, which the
    // cell arithmetic relies on.
    setBounds(platform::makeRect(0, 0, availableWidth, rows * side));
    setNeedsDisplay(true);
}

// Cells fill row by row: with 3 across, index 7 is in column 1 of row 2. The index isn't checked
// against the collection.
Rect VLDLibElementGraphicView::cellRectAtIndex(std::size_t index) const {
    return platform::makeRect(static_cast<double>(index % across) * side,
                              static_cast<double>(index / across) * side, side, side);
}

Rect VLDLibElementGraphicView::selectedElementsBoundLimit() const {
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    if (!elements)
        return {};
    // Stays unset until a valid index is met, so the union starts from a real cell and not from an
    // empty rect at the origin. Selected indices past the end of the collection are passed over.
    std::optional<Rect> bounds;
    for (const std::size_t index : hostView->selectedCollectionIndices())
        if (index < elements->count())
            bounds = bounds ? platform::unionRect(*bounds, cellRectAtIndex(index)) : cellRectAtIndex(index);
    return bounds.value_or(Rect{});
}

void VLDLibElementGraphicView::fixScroll() {
    const Rect selected = selectedElementsBoundLimit();
    // A zero width means that no selected cell was found, and the scroll position is then left
    // alone.
    if (selected.size.width > 0)
        scrollRectToVisible(selected);
}

void VLDLibElementGraphicView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (!hostView)
        return;
    const GridColors& colors = gridColors();
    context.fillRect(dirtyRect, *colors.background);
    platform::BezierPath border;
    // The half-point inset puts the whole 1-point stroke inside the bounds; centred on the edge,
    // half of it would be clipped.
    border.appendRect(gridInsetRect(bounds(), 0.5));
    border.setLineWidth(1);
    context.strokePath(border, *colors.border);
    const VLDLibCollectionElement* elements = hostView->collection();
    if (!elements)
        return;
    // Fetched once for the whole pass instead of once for each cell.
    const VLDLibPresentationView::IndexSet selection = hostView->selectedCollectionIndices();
    for (std::size_t index = 0; index < elements->count(); ++index) {
        const Rect cell = cellRectAtIndex(index);
        if (platform::intersectsRect(cell, dirtyRect))
            drawElement(context, *elements->libElementAtIndex(index), cell, selection.count(index) > 0);
    }
}

void VLDLibElementGraphicView::drawElement(platform::GraphicsContext& context, const VLDLibElement& element,
                                           const Rect& cell, bool selected) const {
    const GridColors& colors = gridColors();
    const double width = selected ? kSelectedFrameWidth : kUnselectedFrameWidth;
    // The stroke is centred on this rect, so the inset keeps it within the cell. Selected, a
    // 3-point line at inset 2.5 covers 1 to 4 points from the edge; unselected, a 2-point line at
    // 1.5 covers 0.5 to 2.5.
    const Rect frame = gridInsetRect(cell, width - 0.5);
    const bool propertyOnly = element.propertiesOnlyTransfer();
    platform::BezierPath path;
    path.appendRect(frame);
    if (propertyOnly)
        context.fillPath(path, selected ? *colors.selectedPropertyOnlyFill : *colors.propertyOnlyFill);
    else if (selected)
        context.fillPath(path, *colors.selectedGraphicFill);
    if (propertyOnly) {
        path.setLineWidth(kPropertyOnlyFrameWidth);
        path.setLineDash({4, 3}, 0);
    } else {
        path.setLineWidth(width);
    }
    context.strokePath(path, selected ? *colors.selectedFrame : *colors.unselectedFrame);
    // The clip keeps an element's picture off its frame and neighbours. It has to be undone by the
    // restore below, or later cells would be clipped to this one. In an unselected 48-point cell
    // the frame is 45 wide and the picture 35.
    context.saveGraphicsState();
    const Rect picture = gridInsetRect(frame, kPictureInset);
    context.clipToRect(picture);
    element.drawInRect(context, picture);
    context.restoreGraphicsState();
}

Ref<platform::Image>
VLDLibElementGraphicView::dragImageWithElements(const VLDLibPresentationView::IndexSet& set) const {
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    if (!elements)
        return nullptr;
    const std::vector<Ref<VLDLibElement>> chosen = elements->libraryElementsWithElementSet(set);
    if (chosen.empty())
        return nullptr;
    // Cells in drag pictures are drawn unselected, although the elements dragged are the selected
    // ones. The lambdas may capture locals by reference because gridPicture calls them before it
    // returns.
    if (chosen.size() == 1 && side > 1)
        return gridPicture({kSingleDragSide, kSingleDragSide}, [&](platform::GraphicsContext& context) {
            drawElement(context, *chosen.front(), platform::makeRect(0, 0, kSingleDragSide, kSingleDragSide),
                        false);
        });
    // Tiles use the grid's own column count but are packed in order, without the gaps between the
    // selected cells. Five elements in 3 columns take 2 rows, a picture of 96 by 64.
    const std::size_t columns = std::max<std::size_t>(
        kMinDragColumns, static_cast<std::size_t>(std::floor(bounds().size.width / side)));
    const std::size_t rows = (chosen.size() + columns - 1) / columns;
    return gridPicture(
        {static_cast<double>(columns) * kTileDragSide, static_cast<double>(rows) * kTileDragSide},
        [&](platform::GraphicsContext& context) {
            for (std::size_t i = 0; i < chosen.size(); ++i)
                drawElement(context, *chosen[i],
                            platform::makeRect(static_cast<double>(i % columns) * kTileDragSide,
                                               static_cast<double>(i / columns) * kTileDragSide,
                                               kTileDragSide, kTileDragSide),
                            false);
        });
}

void VLDLibElementGraphicView::loadDraggingLaunchRectangleWithAcross(std::size_t column, std::size_t row) {
    launchRectangle =
        platform::makeRect(static_cast<double>(column) * side, static_cast<double>(row) * side, side, side);
}

// Points left of or above the grid count as the first column or row, and points to the right as
// the last column. The result isn't limited to the collection, so a drop in the spare row gives an
// index at or past the count. With 3 across and side 50, the point (120, 60) gives 1 * 3 + 2 = 5.
std::size_t VLDLibElementGraphicView::indexAtWindowPoint(const Point& window) const {
    const Point point = convertPointFromView(window, nullptr);
    const auto column = static_cast<std::size_t>(std::max(0.0, std::floor(point.x / side)));
    const auto row = static_cast<std::size_t>(std::max(0.0, std::floor(point.y / side)));
    return row * across + std::min<std::size_t>(column, across - 1);
}

void VLDLibElementGraphicView::mouseDown(const platform::Event& event) {
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    if (!elements || elements->count() == 0)
        return;
    const Point point = convertPointFromView(event.locationInWindow(), nullptr);
    const auto column = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(0.0, std::floor(point.x / side))), across - 1);
    const auto row = static_cast<std::size_t>(std::max(0.0, std::floor(point.y / side)));
    // Copied before the calls below can change the host's selection: command and shift clicks
    // build on the selection as it was at the press.
    const VLDLibPresentationView::IndexSet before = hostView->selectedCollectionIndices();
    hostView->checkNameEditing();
    // A press past the last element counts as one on the last element; the early return for an
    // empty collection keeps count() - 1 from wrapping.
    const std::size_t clicked = std::min(row * across + column, elements->count() - 1);
    hostView->selectLibElement(clicked);
    // Takes the cell under the pointer, not the one of clicked, so the two differ when the press
    // was past the last element.
    loadDraggingLaunchRectangleWithAcross(column, row);
    const platform::ModifierFlags flags = event.modifierFlags();
    // Shift with nothing selected is handled as a plain click, since there is no index to extend
    // from. Command wins when both keys are down.
    if ((flags & platform::kCommandKeyFlag) != 0 ||
        ((flags & platform::kShiftKeyFlag) != 0 && !before.empty())) {
        VLDLibPresentationView::IndexSet selection = before;
        if ((flags & platform::kCommandKeyFlag) != 0) {
            if (!selection.erase(clicked))
                selection.insert(clicked);
        } else {
            // Shift extends from the highest selected index and never deselects. With {3}
            // selected, a click on 6 adds 4, 5 and 6, and a click on 1 adds 1 and 2; a click on 3
            // adds nothing.
            const std::size_t last = *before.rbegin();
            for (std::size_t i = std::min(clicked, last + 1); i <= std::max(clicked, last); ++i)
                if (i != last || clicked > last)
                    selection.insert(i);
        }
        hostView->setSelectedCollectionIndexSet(std::move(selection));
        fixScroll();
        syncHostPalette();
        // A press with command or shift ends here, so it neither starts a drag nor counts as a
        // double click.
        return;
    }
    if (event.clickCount() == 2) {
        hostView->useSelectedElements();
        return;
    }
    // Waits to learn whether the press becomes a drag. Scrolling is left to the other outcomes, so
    // the cells don't shift under the pointer as a drag begins.
    if (VLDToolMatrix::followPress(*this, event) != VLDToolMatrix::PressOutcome::drag) {
        fixScroll();
        syncHostPalette();
        return;
    }
    dragSelectedElements(event, point);
}

void VLDLibElementGraphicView::dragSelectedElements(const platform::Event& mouseDown, const Point& down) {
    const VLDLibPresentationView::IndexSet selection = hostView->selectedCollectionIndices();
    platform::PlistData data;
    const platform::PlistValue carried = hostView->seletedLibraryGraphicElements();
    // Without data that can be archived there is nothing to carry, and no drag begins.
    if (carried.isNull() || !platform::archivedDataWithValue(carried, &data, nullptr))
        return;
    platform::DraggingItem item;
    item.data.push_back({std::string(kCopyPasteboardType), std::move(data)});
    item.image = dragImageWithElements(selection);
    const platform::Size size = item.image ? item.image->size() : platform::Size{};
    // Centres the picture on the press: 48 points square, pressed at (100, 60), it starts at (76,
    // 36). Without a picture the frame is empty and lies at the press point.
    item.frame =
        platform::makeRect(down.x - size.width / 2, down.y - size.height / 2, size.width, size.height);
    platform::DraggingSession::beginDraggingSession(*this, item, mouseDown, platform::DragOperation::copy,
                                                    platform::DragOperation::none);
}

void VLDLibElementGraphicView::syncHostPalette() const {
    if (VLDLibPalette* palette = hostView ? hostView->hostLibPalette() : nullptr)
        palette->syncPalette();
}

Ref<platform::Menu> VLDLibElementGraphicView::menuForEvent(const platform::Event&) {
    VLDLibPalette* palette = hostView ? hostView->hostLibPalette() : nullptr;
    if (!palette)
        return nullptr;
    const Ref<platform::Menu> menu = platform::make<platform::Menu>(std::string());
    VLDLibPaletteMenu::addLibPaletteCopyPasteMenuItemsToMenu(*palette, *menu);
    return menu;
}

// Within the window the answer is copy, the operation dragSelectedElements offers, even though
// concludeDragOperation then moves the elements. Over the cell where the drag began it is none.
// Drags from elsewhere are left to the host to judge.
platform::DragOperation VLDLibElementGraphicView::draggingUpdated(const platform::DraggingInfo& info) {
    if (!hostView)
        return platform::DragOperation::none;
    // The grid's window shows only this presentation: a drag from the same window is one of the grid's.
    if (info.fromSameWindow)
        return platform::pointInRect(convertPointFromView(info.locationInWindow, nullptr), launchRectangle)
                   ? platform::DragOperation::none
                   : platform::DragOperation::copy;
    return hostView->vldDragOperationForDraggingInfo(info, nullptr);
}

void VLDLibElementGraphicView::concludeDragOperation(const platform::DraggingInfo& info) {
    if (!hostView)
        return;
    // Worked out before anything is moved or pasted, while across and side still match the grid
    // the user dropped on.
    const std::size_t target = indexAtWindowPoint(info.locationInWindow);
    if (info.fromSameWindow) {
        if (platform::pointInRect(convertPointFromView(info.locationInWindow, nullptr), launchRectangle))
            return;
        // A drag within the grid ignores the pasteboard and moves the host's current selection.
        // The returned start and length then become the new selection: start 2 and length 3 select
        // 2, 3 and 4.
        const auto [location, length] = hostView->moveSelectedElementsToIndex(target);
        VLDLibPresentationView::IndexSet moved;
        for (std::size_t i = 0; i < length; ++i)
            moved.insert(location + i);
        hostView->setSelectedCollectionIndexSet(std::move(moved));
    } else if (info.pasteboard) {
        const std::optional<platform::PlistData> brushes = info.pasteboard->dataForType(kBrushPasteboardType);
        // Brushes dragged from a brush list come alone; a drawing's copy carries its brush beside its
        // graphics.
        if (brushes && !info.pasteboard->dataForType(kCopyPasteboardType))
            hostView->pasteBrushWithData(*brushes, target);
        else
            hostView->pasteGraphicsWithPasteboard(*info.pasteboard, target);
        // Pasting can add elements, so the number of rows is worked out again.
        sizeElementGraphicView();
    }
    setNeedsDisplay(true);
    syncHostPalette();
}
