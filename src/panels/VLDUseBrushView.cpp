#include "panels/VLDUseBrushView.h"

#include "attributes/VLDGraphicStyle.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "panels/VLDBrushLibrary.h"
#include "panels/VLDBrushPathsDrop.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {
// The line runs this far inside the row's ends.
constexpr double kLineInset = 20;
constexpr double kFullHeight = 0.95;
constexpr double kFittedHeight = 0.9;
} // namespace

VLDUseBrushView::VLDUseBrushView(const Rect& frame, Ref<const VLDBrush> shown)
    : platform::View(frame), brush(std::move(shown)) {}

Ref<platform::BezierPath> VLDUseBrushView::brushLine() const {
    const Rect b = bounds();
    Ref<platform::BezierPath> line = platform::make<platform::BezierPath>();
    line->moveTo({b.origin.x + kLineInset, platform::midY(b)});
    line->lineTo({platform::maxX(b) - kLineInset, platform::midY(b)});
    return line;
}

double VLDUseBrushView::fitScale() const {
    const double height = bounds().size.height;
    const double drawn = brush->brushBoundsWithBezier(*brushLine()).size.height;
    return drawn > kFullHeight * height && drawn > 0 ? kFittedHeight * height / drawn : 1;
}

void VLDUseBrushView::drawRect(platform::GraphicsContext& context, const Rect&) {
    const Ref<platform::BezierPath> frame = platform::BezierPath::pathWithRect(platform::insetRect(bounds(), 0.5, 0.5));
    frame->setLineWidth(1);
    context.fillPath(*frame, *(selectedRow ? Color::calibratedRGB(0.95, 0.95, 0.94) : Color::calibratedRGB(0.98, 0.98, 0.97)));
    context.strokePath(*frame, *(selectedRow ? Color::calibratedRGB(0.6, 0.3, 0.3) : Color::calibratedRGB(0.2, 0.2, 0.2)));
    const double s = fitScale();
    context.saveGraphicsState();
    if (s != 1) {
        // Scaled about the row's middle, the whole picture shrinks to fit.
        const platform::Point middle{platform::midX(bounds()), platform::midY(bounds())};
        context.concatenate(platform::AffineTransform::about(middle, platform::AffineTransform::scaling(s, s)));
    }
    const Ref<platform::BezierPath> line = brushLine();
    brush->applyBrushWithBezier(context, *line, *VLDGraphicStyle::sharedDefaultDefault());
    context.restoreGraphicsState();
    if (dimmedRow)
        context.fillPath(*platform::BezierPath::pathWithRect(platform::insetRect(bounds(), 0.5, 0.5)),
                         *Color::calibratedRGB(0.9, 0.9, 0.93, 0.6));
}

void VLDUseBrushView::mouseDown(const platform::Event& event) {
    const Ref<const VLDBrushPaths>& set = brush->brushPaths();
    if (!set || set->nBrushPaths() == 0)
        return;
    const platform::Point start = convertPointFromView(event.locationInWindow(), nullptr);
    platform::EventSource* events = eventSource();
    while (std::optional<platform::Event> next =
               events ? events->nextEvent(platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask)
                      : std::nullopt) {
        const platform::Point point = convertPointFromView(next->locationInWindow(), nullptr);
        if (next->type() == platform::EventType::leftMouseUp) {
            if (clicked)
                clicked(event.modifierFlags());
            return;
        }
        if (!brushViewDragStarted(start, point))
            continue;
        platform::DraggingItem item;
        if (const std::optional<platform::PlistData> graphics = copyDataForBrushPaths(set.get()))
            item.data.push_back({std::string(kCopyPasteboardType), *graphics});
        if (const std::optional<platform::PlistData> data = VLDBrushLibrary::exportData({brush}))
            item.data.push_back({std::string(kBrushPasteboardType), *data});
        item.image = brushPathsDragImage(set.get());
        const platform::Size size = item.image ? item.image->size() : platform::Size{};
        item.frame = platform::makeRect(point.x - size.width / 2, point.y - size.height / 2, size.width, size.height);
        platform::DraggingSession::beginDraggingSession(*this, item, event, platform::DragOperation::copy,
                                                        platform::DragOperation::none);
        return;
    }
    if (clicked)
        clicked(event.modifierFlags());
}
