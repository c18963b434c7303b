#include "library/VLDLibElementGraphicView.h"

#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibElementView.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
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

const GridColors& gridColors() {
    static const GridColors colors;
    return colors;
}

Rect gridInsetRect(const Rect& rect, double by) {
    return platform::makeRect(rect.origin.x + by, rect.origin.y + by, std::max(0.0, rect.size.width - 2 * by),
                              std::max(0.0, rect.size.height - 2 * by));
}

} // namespace

VLDLibElementGraphicView::VLDLibElementGraphicView() = default;

VLDLibElementGraphicView::~VLDLibElementGraphicView() = default;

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
    const auto rows = static_cast<double>((count + across - 1) / across + 1);
    setFrameSize({availableWidth, rows * side});
    setBounds(platform::makeRect(0, 0, availableWidth, rows * side));
    setNeedsDisplay(true);
}

Rect VLDLibElementGraphicView::cellRectAtIndex(std::size_t index) const {
    return platform::makeRect(static_cast<double>(index % across) * side,
                              static_cast<double>(index / across) * side, side, side);
}

Rect VLDLibElementGraphicView::selectedElementsBoundLimit() const {
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    if (!elements)
        return {};
    std::optional<Rect> bounds;
    for (const std::size_t index : hostView->selectedCollectionIndices())
        if (index < elements->count())
            bounds = bounds ? platform::unionRect(*bounds, cellRectAtIndex(index)) : cellRectAtIndex(index);
    return bounds.value_or(Rect{});
}

void VLDLibElementGraphicView::fixScroll() {
    const Rect selected = selectedElementsBoundLimit();
    if (selected.size.width > 0)
        scrollRectToVisible(selected);
}

void VLDLibElementGraphicView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (!hostView)
        return;
    const GridColors& colors = gridColors();
    context.fillRect(dirtyRect, *colors.background);
    platform::BezierPath border;
    border.appendRect(gridInsetRect(bounds(), 0.5));
    border.setLineWidth(1);
    context.strokePath(border, *colors.border);
    const VLDLibCollectionElement* elements = hostView->collection();
    if (!elements)
        return;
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
    context.saveGraphicsState();
    const Rect picture = gridInsetRect(frame, kPictureInset);
    context.clipToRect(picture);
    element.drawInRect(context, picture);
    context.restoreGraphicsState();
}

void VLDLibElementGraphicView::mouseDown(const platform::Event& event) {
    const VLDLibCollectionElement* elements = hostView ? hostView->collection() : nullptr;
    if (!elements || elements->count() == 0)
        return;
    const Point point = convertPointFromView(event.locationInWindow(), nullptr);
    const auto column = static_cast<std::size_t>(std::max(0.0, std::floor(point.x / side)));
    const auto row = static_cast<std::size_t>(std::max(0.0, std::floor(point.y / side)));
    const VLDLibPresentationView::IndexSet before = hostView->selectedCollectionIndices();
    hostView->checkNameEditing();
    const std::size_t clicked =
        std::min(row * across + std::min<std::size_t>(column, across - 1), elements->count() - 1);
    const platform::ModifierFlags flags = event.modifierFlags();
    VLDLibPresentationView::IndexSet selection{clicked};
    if ((flags & platform::kCommandKeyFlag) != 0) {
        selection = before;
        if (!selection.erase(clicked))
            selection.insert(clicked);
    } else if ((flags & platform::kShiftKeyFlag) != 0 && !before.empty()) {
        selection = before;
        const std::size_t last = *before.rbegin();
        if (clicked > last)
            for (std::size_t i = last + 1; i <= clicked; ++i)
                selection.insert(i);
        else
            for (std::size_t i = clicked; i < last; ++i)
                selection.insert(i);
    }
    hostView->setSelectedCollectionIndexSet(std::move(selection));
    fixScroll();
    if (event.clickCount() == 2 && (flags & (platform::kCommandKeyFlag | platform::kShiftKeyFlag)) == 0)
        hostView->useSelectedElements();
}

platform::DragOperation VLDLibElementGraphicView::draggingUpdated(const platform::DraggingInfo& info) {
    if (!hostView)
        return platform::DragOperation::none;
    // The grid's host shows only this presentation: a drag from the same window is one of its own.
    return hostView->vldDragOperationForDraggingInfo(info, info.fromSameWindow ? hostView : nullptr);
}

void VLDLibElementGraphicView::concludeDragOperation(const platform::DraggingInfo& info) {
    if (hostView && info.pasteboard)
        hostView->pasteGraphicsWithPasteboard(*info.pasteboard, VLDLibPresentationView::kNotFound);
}
