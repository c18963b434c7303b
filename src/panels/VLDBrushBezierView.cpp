/*
 * Draws a framed box and moves brush artwork in and out of it as copy data. A drop is turned into
 * a set, handed to addBrushPlaceholderPath and followed by a queued sync of the host panel; a
 * press goes the other way, taking the set from returnBrushPlaceholderPath and starting a drag
 * session with it. Both hooks are empty here, so without an override a drop stores nothing and a
 * press starts no drag. The fit transform and the colours are available to derived views for their
 * own drawing.
 */
#include "panels/VLDBrushBezierView.h"

#include "foundation/VLDDeferredPanelSync.h"
#include "panels/VLDBrushPathsDrop.h"
#include "panels/VLDBrushesPanel.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

// The colour components run from 0 to 255, but the alpha is already a fraction from 0 to 1.
Ref<const Color> rgb255(double r, double g, double b, double a) {
    return Color::calibratedRGB(r / 255, g / 255, b / 255, a);
}

// Sides up to this length are not divided by, which keeps a flat or empty set from producing a
// huge or infinite scale.
constexpr double kMinFitSide = 0.001;

} // namespace

VLDBrushBezierView::VLDBrushBezierView(const Rect& frame) : platform::View(frame) {}

const VLDBrushBezierView::Colors& VLDBrushBezierView::colors() {
    static const Colors kColors{rgb255(150, 150, 140, 1), rgb255(250, 250, 250, 1), rgb255(10, 245, 20, 0.5),
                                rgb255(10, 20, 220, 0.5),   rgb255(200, 125, 15, 0.8), rgb255(0, 134, 239, 0.8),
                                rgb255(255, 50, 50, 0.8)};
    return kColors;
}

// The smaller factor is used for both axes, so proportions are kept. Bounds of 100 by 50 centred
// on (50, 0) in a box of 200 by 200 at the origin give factors 2 and 4, hence s = 2, tX = 100 - 2
// * 50 = 0 and tY = 100; the centre (50, 0) lands on (100, 100). A flat side enters the minimum as
// 1.
platform::AffineTransform VLDBrushBezierView::fitTransform(const Rect& setBounds, const Rect& box) {
    const double sx = setBounds.size.width > kMinFitSide ? box.size.width / setBounds.size.width : 1;
    const double sy = setBounds.size.height > kMinFitSide ? box.size.height / setBounds.size.height : 1;
    const double s = std::min(sx, sy);
    platform::AffineTransformStruct m;
    m.m11 = s;
    m.m22 = -s;
    m.tX = platform::midX(box) - s * platform::midX(setBounds);
    m.tY = platform::midY(box) + s * platform::midY(setBounds);
    return platform::AffineTransform(m);
}

platform::DragOperation VLDBrushBezierView::dragOperationForData(const platform::PlistData* data,
                                                                 bool fromThisView) const {
    if (fromThisView || !data)
        return platform::DragOperation::none;
    return copyDataHoldsBrushOutline(*data) ? platform::DragOperation::copy : platform::DragOperation::none;
}

void VLDBrushBezierView::concludeDragOperation(const platform::PlistData& data) {
    if (const Ref<const VLDBrushPaths> set = brushPathsFromCopyData(data))
        addBrushPlaceholderPath(set);
    requestPanelSync();
}

void VLDBrushBezierView::addBrushPlaceholderPath(const Ref<const VLDBrushPaths>&) {}

Ref<const VLDBrushPaths> VLDBrushBezierView::returnBrushPlaceholderPath() const {
    return nullptr;
}

// The sync is queued rather than run here, and a view without a host queues nothing.
void VLDBrushBezierView::requestPanelSync() const {
    if (host)
        enqueueDeferredPanelSync(host, kSyncPanel);
}

platform::Point VLDBrushBezierView::pointInView(const platform::Event& event) const {
    return convertPointFromView(event.locationInWindow(), nullptr);
}

void VLDBrushBezierView::drawRect(platform::GraphicsContext& context, const Rect&) {
    // The inset of 1 is half the line width of 2, so the stroke reaches the view's edge without
    // being cut off.
    const Ref<platform::BezierPath> frame = platform::BezierPath::pathWithRect(platform::insetRect(bounds(), 1, 1));
    frame->setLineWidth(2);
    context.fillPath(*frame, *colors().frameFill);
    context.strokePath(*frame, *colors().frameLine);
}

void VLDBrushBezierView::mouseDown(const platform::Event& event) {
    const Ref<const VLDBrushPaths> set = returnBrushPlaceholderPath();
    if (!set || set->nBrushPaths() == 0)
        return;
    // The data is made before any tracking; if it cannot be made, the press is dropped.
    const std::optional<platform::PlistData> data = copyDataForBrushPaths(set.get());
    if (!data)
        return;
    const platform::Point start = pointInView(event);
    platform::EventSource* events = eventSource();
    // Tracks the press in its own loop until the button is released, a drag starts or no event
    // comes. Without an event source the body does not run.
    while (std::optional<platform::Event> next =
               events ? events->nextEvent(platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask)
                      : std::nullopt) {
        if (next->type() == platform::EventType::leftMouseUp)
            return;
        const platform::Point point = pointInView(*next);
        if (!brushViewDragStarted(start, point))
            continue;
        platform::DraggingItem item;
        item.data.push_back({std::string(kDragType), *data});
        item.image = brushPathsDragImage(set.get());
        const platform::Size size = item.image ? item.image->size() : platform::Size{};
        // Centres the image under the pointer: 40 by 20 at (100, 50) starts at (80, 40). Without
        // an image the frame is empty and lies at the pointer.
        item.frame = platform::makeRect(point.x - size.width / 2, point.y - size.height / 2, size.width,
                                        size.height);
        platform::DraggingSession::beginDraggingSession(*this, item, event, platform::DragOperation::copy,
                                                        platform::DragOperation::none);
        // Leaving the loop here keeps later drag events from starting further sessions.
        return;
    }
}
