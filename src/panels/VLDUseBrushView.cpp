/*
 * Paints a brush along a line in its row and turns presses and drops into calls of the two
 * handlers. Drawing asks fitted() for the scale and for a brush and host style whose line widths
 * allow for it. A press runs its own event loop until it ends as a click or becomes a drag. While
 * a drag runs, a file-wide pointer names the row it left, and the row under the drop reads it to
 * tell a move within the table from brushes brought from outside.
 */
#include "panels/VLDUseBrushView.h"

#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "effects/VLDBrushPaths.h"
#include "effects/VLDMutableBrush.h"
#include "panels/VLDBrushLibrary.h"
#include "panels/VLDBrushPathsDrop.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"

#include <algorithm>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

// The line runs from 8 % to 92 % of the row's width.
constexpr double kLineStart = 0.08;
constexpr double kLineEnd = 0.92;
constexpr double kFullHeight = 0.95;
constexpr double kFittedHeight = 0.9;
// The "X" mark: a 12-point capital, its right end 11 points before the row's right edge and its baseline
// 4 above the bottom; its hit area reaches 4 points beyond it.
constexpr double kMarkWidth = 8;
constexpr double kMarkHeight = 9;
constexpr double kMarkRightInset = 11;
constexpr double kMarkBaseline = 4;
constexpr double kMarkHitMargin = 4;

// The row a drag in progress started from: a drop from it is a move within the table, and the row
// itself takes none of it.
const VLDUseBrushView* draggedRow = nullptr;

VLDUseBrushView::Brushes paintingBrushes(VLDUseBrushView::Brushes brushes) {
    std::erase_if(brushes, [](const Ref<const VLDBrush>& b) { return !b || b->brushType() == kBrushTypeNone; });
    return brushes;
}

// A type other than the brush type is decoded as copy data, so pass one of those two. A missing
// pasteboard or type gives an empty list, which the callers take as nothing offered.
VLDUseBrushView::Brushes brushesOfType(const platform::DraggingInfo& info, std::string_view type) {
    if (!info.pasteboard)
        return {};
    const std::optional<platform::Pasteboard::Data> data = info.pasteboard->dataForType(type);
    if (!data)
        return {};
    return paintingBrushes(type == kBrushPasteboardType ? VLDBrushLibrary::brushesOfData(*data)
                                                        : brushesOfCopyData(*data));
}

// Dividing cancels the later scaling: a width of 3 at scale 0.75 becomes 4 and draws as 3 again.
// The change is made on a copy, so the brush keeps its own style.
Ref<const VLDGraphicStyle> widthDivided(const VLDGraphicStyle& style, double scale) {
    const Ref<VLDMutableGraphicStyle> copy = VLDMutableGraphicStyle::withGraphicStyle(style);
    copy->setLineWidth(style.lineWidth() / scale);
    return copy;
}

} // namespace

VLDUseBrushView::VLDUseBrushView(const Rect& frame, Ref<const VLDBrush> shown)
    : platform::View(frame), brush(std::move(shown)) {}

Ref<platform::BezierPath> VLDUseBrushView::brushLine() const {
    const Rect b = bounds();
    Ref<platform::BezierPath> line = platform::make<platform::BezierPath>();
    line->moveTo({b.origin.x + kLineStart * b.size.width, platform::midY(b)});
    line->lineTo({b.origin.x + kLineEnd * b.size.width, platform::midY(b)});
    return line;
}

const VLDUseBrushView::Fitted& VLDUseBrushView::fitted() const {
    const platform::Size size = bounds().size;
    // Size alone decides whether the fit is still good, because the brush is set in the
    // constructor and never replaced. The returned reference holds until a call after a resize
    // rebuilds the fit.
    if (!fit || fit->size.width != size.width || fit->size.height != size.height) {
        const double scale = measuredFitScale();
        fit = Fitted{size, scale, fittedBrush(scale), fittedHostStyle(scale)};
    }
    return *fit;
}

double VLDUseBrushView::fitScale() const {
    return fitted().scale;
}

double VLDUseBrushView::measuredFitScale() const {
    const double height = bounds().size.height;
    const double drawn = brush->brushBoundsWithBezier(*brushLine()).size.height;
    // In a row 50 high, a brush drawn 60 high passes 47.5 and gets 45 / 60 = 0.75; one drawn 46
    // high stays at 1. A fitted scale is below 0.95, so the other methods can test for exactly 1.
    // A row of one point or less is not fitted.
    return height > 1 && drawn > kFullHeight * height ? kFittedHeight * height / drawn : 1;
}

Ref<const VLDBrush> VLDUseBrushView::fittedBrush(double s) const {
    const Ref<const VLDBrushPaths>& set = brush->brushPaths();
    const VLDGraphicStyle* own = brush->brushGraphicStyle();
    // The paths' widths need correcting just when the brush paints with their own styles;
    // otherwise the row's brush is used uncopied. For brushes styled from the path,
    // fittedHostStyle does the correcting.
    if (s == 1 || !set || brush->brushStyle() != kBrushStyleFromBrush || !own || !own->drawsLine())
        return brush;
    std::vector<Ref<const VLDBrushPath>> members;
    for (const Ref<const VLDBrushPath>& member : set->brushPaths()) {
        const Ref<const VLDGraphicStyle>& style = member->gStyleBrushPath();
        members.push_back(platform::make<VLDBrushPath>(member->pathBrushPath()->copy(),
                                                       style ? widthDivided(*style, s) : nullptr));
    }
    return VLDMutableBrush::withBrushTypeAndPaths(
        *brush, brush->brushType(), platform::make<VLDBrushPaths>(std::move(members), set->nameBrushPath()));
}

Ref<const VLDGraphicStyle> VLDUseBrushView::fittedHostStyle(double s) const {
    const VLDGraphicStyle* own = brush->brushGraphicStyle();
    if (!own)
        return nullptr;
    const Ref<VLDMutableGraphicStyle> host = VLDMutableGraphicStyle::withGraphicStyle(*own);
    host->setLineColor(Color::calibratedRGB(0.3, 0.3, 0.34));
    host->setFillColor(Color::calibratedRGB(0.3, 0.3, 0.34));
    if (s != 1 && brush->brushStyle() == kBrushStyleFromPath && host->drawsLine())
        host->setLineWidth(own->lineWidth() / s);
    return host;
}

Rect VLDUseBrushView::deselectRect() const {
    const Rect b = bounds();
    // The row's y grows upward: its bottom is the least y.
    const Rect mark = platform::makeRect(platform::maxX(b) - kMarkRightInset - kMarkWidth, b.origin.y + kMarkBaseline,
                                         kMarkWidth, kMarkHeight);
    // In a row 200 wide at the origin, the mark covers x 181 to 189 and y 4 to 13, and the hit
    // area x 177 to 193 and y 0 to 17.
    return platform::insetRect(mark, -kMarkHitMargin, -kMarkHitMargin);
}

platform::ModifierFlags VLDUseBrushView::clickFlags(platform::Point pressed, platform::ModifierFlags held) const {
    if (selectedRow && platform::pointInRect(pressed, deselectRect()))
        return held | platform::kShiftKeyFlag | platform::kCommandKeyFlag;
    return held;
}

void VLDUseBrushView::drawDeselectMark(platform::GraphicsContext& context) const {
    // Takes the hit margin off again and goes one point further in, which leaves a cross of 6 by 7
    // points.
    const Rect mark = platform::insetRect(deselectRect(), kMarkHitMargin + 1, kMarkHitMargin + 1);
    const Ref<platform::BezierPath> cross = platform::BezierPath::path();
    cross->moveTo(mark.origin);
    cross->lineTo({platform::maxX(mark), platform::maxY(mark)});
    cross->moveTo({platform::maxX(mark), mark.origin.y});
    cross->lineTo({mark.origin.x, platform::maxY(mark)});
    cross->setLineWidth(1.5);
    context.strokePath(*cross, *Color::calibratedRGB(0.3, 0.3, 0.35));
}

void VLDUseBrushView::drawRect(platform::GraphicsContext& context, const Rect&) {
    // Half a point in, the 1-point stroke falls wholly inside the bounds.
    const Ref<platform::BezierPath> frame = platform::BezierPath::pathWithRect(platform::insetRect(bounds(), 0.5, 0.5));
    frame->setLineWidth(1);
    context.fillPath(*frame, *(selectedRow ? Color::calibratedRGB(0.95, 0.95, 0.94) : Color::calibratedRGB(0.98, 0.98, 0.97)));
    context.strokePath(*frame, *(selectedRow ? Color::calibratedRGB(0.6, 0.3, 0.3) : Color::calibratedRGB(0.2, 0.2, 0.2)));
    const Fitted& shown = fitted();
    const double s = shown.scale;
    context.saveGraphicsState();
    if (s != 1) {
        // Scaled about the row's middle; the painted brush's line widths are divided to match.
        const platform::Point middle{platform::midX(bounds()), platform::midY(bounds())};
        context.concatenate(platform::AffineTransform::about(middle, platform::AffineTransform::scaling(s, s)));
    }
    shown.brush->applyBrushWithBezier(context, *brushLine(),
                                      shown.host ? *shown.host : *VLDGraphicStyle::sharedDefaultDefault());
    // Restored before the mark is drawn, or the cross would be scaled away from its hit area. The
    // veil comes last so that it covers brush and mark.
    context.restoreGraphicsState();
    if (selectedRow)
        drawDeselectMark(context);
    if (dimmedRow)
        context.fillPath(*platform::BezierPath::pathWithRect(platform::insetRect(bounds(), 0.5, 0.5)),
                         *Color::calibratedRGB(0.9, 0.9, 0.93, 0.6));
}

void VLDUseBrushView::mouseDown(const platform::Event& event) {
    const Ref<const VLDBrushPaths>& set = brush->brushPaths();
    if (!set || set->nBrushPaths() == 0)
        return;
    const platform::Point start = convertPointFromView(event.locationInWindow(), nullptr);
    // Fixed at the press: letting go of a modifier key before the button does not change what the
    // click means.
    const platform::ModifierFlags flags = clickFlags(start, event.modifierFlags());
    platform::EventSource* events = eventSource();
    // Waits here for the next drag or mouse-up. Without an event source, or when it gives no
    // event, the loop ends and the press is reported as a click at the bottom.
    while (std::optional<platform::Event> next =
               events ? events->nextEvent(platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask)
                      : std::nullopt) {
        const platform::Point point = convertPointFromView(next->locationInWindow(), nullptr);
        if (next->type() == platform::EventType::leftMouseUp) {
            if (clicked)
                clicked(flags);
            return;
        }
        if (!brushViewDragStarted(start, point))
            continue;
        platform::DraggingItem item;
        // The artwork and the brush itself travel in one item. A form that cannot be made is left
        // out, and the drag still starts.
        if (const std::optional<platform::PlistData> graphics = copyDataForBrushPaths(set.get()))
            item.data.push_back({std::string(kCopyPasteboardType), *graphics});
        if (const std::optional<platform::PlistData> data = VLDBrushLibrary::exportData({brush}))
            item.data.push_back({std::string(kBrushPasteboardType), *data});
        item.image = brushPathsDragImage(set.get());
        const platform::Size size = item.image ? item.image->size() : platform::Size{};
        item.frame = platform::makeRect(point.x - size.width / 2, point.y - size.height / 2, size.width, size.height);
        // The session runs until the drop; the row's own brush then stays where it was.
        const Ref<VLDUseBrushView> keep = Ref<VLDUseBrushView>::retaining(this);
        // Set for the length of the session and cleared straight after, or a later drop from
        // outside would count as a move. The view retains itself because the drop may lead to its
        // release while this method is still running.
        draggedRow = this;
        platform::DraggingSession::beginDraggingSession(*this, item, event, platform::DragOperation::copy,
                                                        platform::DragOperation::none);
        draggedRow = nullptr;
        return;
    }
    if (clicked)
        clicked(flags);
}

bool VLDUseBrushView::upperHalf(const platform::DraggingInfo& info) const {
    // The row's y grows upward.
    return convertPointFromView(info.locationInWindow, nullptr).y >= platform::midY(bounds());
}

platform::DragOperation VLDUseBrushView::draggingUpdated(const platform::DraggingInfo& info) {
    if (draggedRow == this || !info.sourceAllowsCopy || !info.pasteboard)
        return platform::DragOperation::none;
    // Brush data is judged first, by its first brush: one equal to this row's is refused, as it
    // would be dropped beside itself. Copy data counts when no brush that paints came that way.
    const Brushes brushes = brushesOfType(info, kBrushPasteboardType);
    if (!brushes.empty())
        return brushes.front()->targetMatches(*brush) ? platform::DragOperation::none : platform::DragOperation::copy;
    return brushesOfType(info, kCopyPasteboardType).empty() ? platform::DragOperation::none
                                                            : platform::DragOperation::copy;
}

void VLDUseBrushView::concludeDragOperation(const platform::DraggingInfo& info) {
    // The offer is judged again at the drop, so brushes the row would refuse do not reach the
    // handler.
    if (!dropped || draggingUpdated(info) != platform::DragOperation::copy)
        return;
    const bool upper = upperHalf(info);
    // A dragged row can carry both forms, and a move reads the brush data. For drags from
    // elsewhere the copy data goes first and the brush data is the fallback; a row's drag without
    // usable brush data is handled that way too.
    if (draggedRow) {
        if (const Brushes moved = brushesOfType(info, kBrushPasteboardType); !moved.empty()) {
            dropped(moved, true, upper);
            return;
        }
    }
    Brushes brought = brushesOfType(info, kCopyPasteboardType);
    if (brought.empty())
        brought = brushesOfType(info, kBrushPasteboardType);
    if (!brought.empty())
        dropped(brought, false, upper);
}
