/*
 * Draws the slots of the target set as a grid, and turns clicks and tool drops into a new tool or
 * a new selected slot. The geometry is worked out afresh from the set on each call: cellRect goes
 * from slot to rectangle and checkWithPoint from point to slot, and drawing, clicks and drags
 * share them, so they agree on where a cell lies. The view's frame is stored, however, so
 * layoutConstructUserToolsView has to run again once the set or its size changes. Between drag
 * events the view keeps the highlighted rectangle; the selected slot is kept outside it and read
 * back when drawing.
 */
#include "library/VLDConstructUserToolsView.h"

#include "foundation/PlaneGeometry.h"
#include "library/VLDUprightImage.h"
#include "library/VLDUserTools.h"
#include "library/VLDUserToolsPanelWindowController.h"
#include "library/VLDUserToolsWindowController.h"
#include "tools/VLDToolMatrix.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The highlight follows the drag to another cell only when the cell's corner moved further than this.
constexpr double kHooverMoveDistance = 1;
// An image this much narrower than its cell is drawn at its own size; larger ones fill the inset cell.
constexpr double kImageCellInset = 6;

// The last two are translucent, since they are painted over cells that are already drawn.
struct GridColours {
    Ref<const Color> frameFill, frameStroke, matrixFill, matrixStroke, cellFill, cellStroke, hooverFill,
        selectedFrame;
};

// Built on the first call and shared by all later ones.
const GridColours& gridColours() {
    static const GridColours colours{Color::calibratedRGB(240 / 255.0, 240 / 255.0, 234 / 255.0),
                                     Color::calibratedRGB(140 / 255.0, 140 / 255.0, 134 / 255.0),
                                     Color::calibratedRGB(235 / 255.0, 235 / 255.0, 229 / 255.0),
                                     Color::calibratedRGB(140 / 255.0, 140 / 255.0, 144 / 255.0),
                                     Color::calibratedRGB(230 / 255.0, 230 / 255.0, 224 / 255.0),
                                     Color::calibratedRGB(160 / 255.0, 160 / 255.0, 164 / 255.0),
                                     Color::calibratedRGB(122 / 255.0, 122 / 255.0, 109 / 255.0, 0.4),
                                     Color::calibratedRGB(152 / 255.0, 100 / 255.0, 100 / 255.0, 0.4)};
    return colours;
}

void strokeRect(platform::GraphicsContext& context, const Rect& rect, const Color& color, double width,
                bool round) {
    Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(rect);
    path->setLineWidth(width);
    if (round) {
        path->setLineCapStyle(platform::LineCapStyle::round);
        path->setLineJoinStyle(platform::LineJoinStyle::round);
    }
    context.strokePath(*path, color);
}

} // namespace

VLDConstructUserToolsView::VLDConstructUserToolsView() = default;
VLDConstructUserToolsView::~VLDConstructUserToolsView() = default;

// Without a set the grid is 0 by 0, so the drawing loops run no pass and no point hits a cell.
VLDConstructUserToolsView::Grid VLDConstructUserToolsView::builtGrid() const {
    if (!targetSet)
        return {};
    // The cells a palette of the set would have: none for a set larger than any palette builds.
    const VLDUserToolsPanelWindowController::GridSize size =
        VLDUserToolsPanelWindowController::gridSizeForSet(*targetSet);
    return {size.rows, size.columns};
}

platform::Size VLDConstructUserToolsView::cellSize() const {
    return targetSet ? userToolCellSize(targetSet->sizeUserTools()) : platform::Size{};
}

// There is one gap more than there are cells, as both edges have one. Three cells 32 wide take 3 *
// 32 + 4 * 4 = 112; an empty grid still measures 4 by 4.
platform::Size VLDConstructUserToolsView::sizeMatrixRectConstructUserToolsView() const {
    const platform::Size cell = cellSize();
    const Grid grid = builtGrid();
    const auto across = static_cast<double>(grid.columns);
    const auto down = static_cast<double>(grid.rows);
    return {cell.width * across + (across + 1) * kInterCell, cell.height * down + (down + 1) * kInterCell};
}

// A grid 112 wide gives a view 112 + 2 * 12 = 136 wide. Bounds take the same size as the frame, so
// one unit of the view stays one unit of its parent.
void VLDConstructUserToolsView::layoutConstructUserToolsView() {
    const platform::Size size = sizeMatrixRectConstructUserToolsView();
    const platform::Size framed{size.width + 2 * kMargin, size.height + 2 * kMargin};
    setFrame(Rect{frame().origin, framed});
    setBounds(Rect{bounds().origin, framed});
    setNeedsDisplay(true);
}

Rect VLDConstructUserToolsView::matrixRect() const {
    const platform::Size size = sizeMatrixRectConstructUserToolsView();
    const Rect area = bounds();
    return platform::makeRect(platform::midX(area) - size.width / 2, platform::midY(area) - size.height / 2,
                              size.width, size.height);
}

// Rows are counted from the top but y grows upwards, hence rows - 1 - down. With three rows of
// cells 32 high, row 0 starts 4 + 2 * 36 = 76 above the grid's bottom and row 2 starts 4 above it.
Rect VLDConstructUserToolsView::cellRect(std::int64_t across, std::int64_t down) const {
    const Rect matrix = matrixRect();
    const platform::Size cell = cellSize();
    const std::int64_t rows = builtGrid().rows;
    return platform::makeRect(
        matrix.origin.x + kInterCell + static_cast<double>(across) * (cell.width + kInterCell),
        matrix.origin.y + kInterCell + static_cast<double>(rows - 1 - down) * (cell.height + kInterCell),
        cell.width, cell.height);
}

// The outputs are written on success alone, so a caller's starting values survive a miss. A true
// result also proves that there is a target set, which the callers rely on before they use it.
bool VLDConstructUserToolsView::checkWithPoint(Point point, Rect* hooverRect, std::int64_t* across,
                                               std::int64_t* down) const {
    const Rect matrix = matrixRect();
    const platform::Size cell = cellSize();
    if (!targetSet || cell.width <= 0 || cell.height <= 0 || !platform::pointInRect(point, matrix))
        return false;
    // Dividing by cell plus gap gives a candidate, not yet a hit. With cells 32 wide, x = 37 gives
    // column 1, whose cell starts at 40, so the rectangle test below refuses it; in a grid of
    // three columns x = 110 gives column 3, which the range test refuses.
    const auto column =
        static_cast<std::int64_t>(std::floor((point.x - matrix.origin.x) / (cell.width + kInterCell)));
    const auto rowFromBottom =
        static_cast<std::int64_t>(std::floor((point.y - matrix.origin.y) / (cell.height + kInterCell)));
    const auto [rows, columns] = builtGrid();
    // The grid's far edge holds one gap more than its cells.
    if (column < 0 || column >= columns || rowFromBottom < 0 || rowFromBottom >= rows)
        return false;
    const Rect candidate = cellRect(column, rows - 1 - rowFromBottom);
    if (!platform::pointInRect(point, candidate))
        return false;
    if (hooverRect)
        *hooverRect = candidate;
    if (across)
        *across = column;
    if (down)
        *down = rows - 1 - rowFromBottom;
    return true;
}

// The old rectangle has to be marked for redrawing before it is cleared, or the highlight would
// stay on screen.
void VLDConstructUserToolsView::hideHoover() {
    if (!hooverActive)
        return;
    setNeedsDisplayInRect(hoover);
    hooverActive = false;
    hoover = Rect{};
}

// Runs again as the drag moves, so each refusal also takes down a highlight left by an earlier
// accepted position.
platform::DragOperation VLDConstructUserToolsView::draggingUpdated(const platform::DraggingInfo& info) {
    if (info.fromSameWindow || !info.sourceAllowsCopy || !VLDToolMatrix::draggedToolRecord(info)) {
        hideHoover();
        return platform::DragOperation::none;
    }
    Rect cell;
    if (!checkWithPoint(convertPointFromView(info.locationInWindow, nullptr), &cell, nullptr, nullptr)) {
        hideHoover();
        return platform::DragOperation::none;
    }
    // The origins of two cells lie at least a cell and a gap apart, far more than the threshold,
    // so comparing origins is enough to tell a new cell from the same one. On a change both the
    // old and the new rectangle are redrawn.
    if (!hooverActive) {
        hooverActive = true;
        hoover = cell;
        setNeedsDisplayInRect(hoover);
    } else if (distanceBetweenPoints(cell.origin, hoover.origin) > kHooverMoveDistance) {
        setNeedsDisplayInRect(hoover);
        hoover = cell;
        setNeedsDisplayInRect(hoover);
    }
    return platform::DragOperation::copy;
}

// Tool and cell are read again from the drop itself and not taken from the highlight. The
// highlight goes first, so that it is gone on the early return too.
void VLDConstructUserToolsView::concludeDragOperation(const platform::DraggingInfo& info) {
    hideHoover();
    const std::optional<platform::PlistDictionary> tool = VLDToolMatrix::draggedToolRecord(info);
    std::int64_t across = -1, down = -1;
    Rect cell;
    if (!tool || !targetSet ||
        !checkWithPoint(convertPointFromView(info.locationInWindow, nullptr), &cell, &across, &down))
        return;
    // The casts to unsigned cannot wrap, because a hit gives indexes from 0 up to the grid's last
    // row and column.
    targetSet->loadUserTool(VLDUserTool::withCreateToolDictionary(*tool), static_cast<std::uint64_t>(across),
                            static_cast<std::uint64_t>(down));
    // Selecting comes after loading, so the editor is synchronised with the new tool already in
    // its slot.
    selectSlot(across, down);
    setNeedsDisplayInRect(cell);
}

// Slots are numbered row by row from the top: with four across, across 1 and down 2 give 2 * 4 + 1
// = 9. A target set is required; both callers have passed checkWithPoint, which fails without one.
void VLDConstructUserToolsView::selectSlot(std::int64_t across, std::int64_t down) {
    setSelectedUserToolSlot(down * static_cast<std::int64_t>(targetSet->nAcrossUserTools()) + across,
                            *targetSet);
    if (hostEditor)
        hostEditor->syncUserToolsWindow();
    // The frame of the slot selected before goes too.
    setNeedsDisplay(true);
}

// Clicks in a gap, in the margin or with no set fall through to the base class and leave the
// selection alone.
void VLDConstructUserToolsView::mouseDown(const platform::Event& event) {
    std::int64_t across = -1, down = -1;
    if (!checkWithPoint(convertPointFromView(event.locationInWindow(), nullptr), nullptr, &across, &down)) {
        View::mouseDown(event);
        return;
    }
    if (hooverActive)
        setNeedsDisplayInRect(hoover);
    selectSlot(across, down);
}

// The panel behind the grid is painted whatever part is dirty; the grid then goes on top and skips
// the cells outside the dirty part.
void VLDConstructUserToolsView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    const GridColours& colours = gridColours();
    const Rect framed = platform::insetRect(bounds(), 2, 2);
    context.fillRect(framed, *colours.frameFill);
    strokeRect(context, framed, *colours.frameStroke, 1.2, true);
    drawMatrixBackground(context, dirtyRect);
}

void VLDConstructUserToolsView::drawMatrixBackground(platform::GraphicsContext& context,
                                                     const Rect& dirtyRect) {
    const Rect matrix = matrixRect();
    if (!targetSet || !platform::intersectsRect(matrix, dirtyRect))
        return;
    const GridColours& colours = gridColours();
    context.fillRect(matrix, *colours.matrixFill);
    strokeRect(context, matrix, *colours.matrixStroke, 1, true);
    const auto [rows, columns] = builtGrid();
    const std::int64_t slot = selectedUserToolSlot(*targetSet);
    // The reverse of the numbering in selectSlot: slot 9 with four columns is row 2, column 1. An
    // empty grid must not reach the division; it yields 0 and 0, which the range test before the
    // selection frame then turns away.
    const std::int64_t selectedRow = columns > 0 && rows > 0 ? slot / columns : 0;
    const std::int64_t selectedColumn = columns > 0 && rows > 0 ? slot % columns : 0;
    const bool preview = VLDUserToolsWindowController::userToolsEditorPreview();
    for (std::int64_t down = 0; down < rows; ++down)
        for (std::int64_t across = 0; across < columns; ++across) {
            const Rect cell = cellRect(across, down);
            if (!platform::intersectsRect(cell, dirtyRect))
                continue;
            context.fillRect(cell, *colours.cellFill);
            strokeRect(context, cell, *colours.cellStroke, 0.8, false);
            const VLDUserTool* tool = targetSet->userToolAcross(across, down);
            // In preview mode the user's picture wins where there is one, and a tool without one
            // still shows its own image. A slot with no tool keeps its bare cell.
            const platform::Image* image = !tool ? nullptr
                                           : preview && tool->userImageUserTool()
                                               ? tool->userImageUserTool().get()
                                               : tool->imageUserTool().get();
            if (!image)
                continue;
            // The shorter side of the image is compared with the cell's width less 6. In a cell 32
            // wide the limit is 26: a 20 by 20 image is centred at its own size, while a 26 by 26
            // one no longer passes and takes the inset cell, 3 in from the left and 2 up from the
            // bottom.
            const platform::Size size = image->size();
            const Rect at =
                cell.size.width - kImageCellInset > std::min(size.width, size.height)
                    ? platform::makeRect(platform::midX(cell) - size.width / 2,
                                         platform::midY(cell) - size.height / 2, size.width, size.height)
                    : platform::makeRect(cell.origin.x + 3, cell.origin.y + 2,
                                         cell.size.width - kImageCellInset,
                                         cell.size.height - kImageCellInset);
            drawImageUpright(context, *image, at);
        }
    // The negative inset grows the frame by 2 into the gap of 4. It is drawn after the loop so
    // that no neighbouring cell paints over it.
    if (selectedRow < rows && selectedColumn < columns)
        strokeRect(context, platform::insetRect(cellRect(selectedColumn, selectedRow), -2, -2),
                   *colours.selectedFrame, 3, false);
    // Last of all, so the translucent fill tints the cell together with its tool.
    if (hooverActive && platform::intersectsRect(hoover, dirtyRect))
        context.fillRect(hoover, *colours.hooverFill);
}
