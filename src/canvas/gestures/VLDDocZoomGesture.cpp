/*
 * Zooms the document in step with a pinch while holding the point under the pointer still. The
 * visible rectangle and zoom are taken when the gesture is made; each magnify event derives a
 * target zoom from that initial zoom and the clamped sum of the pinch. Small steps and targets
 * outside the limits are skipped. The end uses the same two starting values for its undo step, so
 * it must come before deactivate resets them.
 */
#include "canvas/gestures/VLDDocZoomGesture.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "preferences/VLDTrackpadSettings.h"

#include "platform/Event.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <string>

using platform::Point;
using platform::Rect;

namespace {

// The zoom change a step must exceed, per unit of zoom speed, relative to the zoom.
constexpr double kZoomDeadBand = 0.008;
// How much of the pinch reaches the zoom, per unit of zoom speed.
constexpr double kZoomPinchFactor = 0.3;
// Zoom percentages; a target must lie strictly between them.
constexpr double kLeastGestureZoom = 10;
constexpr double kMostGestureZoom = 20000;

} // namespace

VLDDocZoomGesture::VLDDocZoomGesture(VLDDocumentView& view, const platform::Event& event,
                                     const VLDTrackpadSettings& settings)
    : VLDGestureSequence(view, event, settings) {
    takeStart();
}

VLDDocZoomGesture::VLDDocZoomGesture(const VLDGestureSequence& sequence) : VLDGestureSequence(sequence) {
    takeStart();
}

void VLDDocZoomGesture::takeStart() {
    const VLDDocumentView* view = graphicView();
    startBounds = view ? view->onScreen().documentVisibleRect() : Rect{};
    initialZoom = view && view->document() ? view->document()->zoomPercent() : 0;
}

void VLDDocZoomGesture::magnifyWithEvent(const platform::Event& event) {
    VLDGestureSequence::magnifyWithEvent(event);
    VLDDocumentView* view = graphicView();
    VLDDocument* document = view ? view->document() : nullptr;
    if (document == nullptr || !trackpadSettings())
        return;
    const double speed = trackpadSettings()->zoomSpeedTrackpad();
    // From 100 %, a pinch sum of 0.5 at speed 1 gives (1 + 0.5 × 0.3) × 100 = 115 %. As the sum is
    // kept within −0.6…0.9, one gesture at speed 1 reaches 82 % to 127 % of the initial zoom.
    const double target = (1 + sumZoom() * kZoomPinchFactor * speed) * initialZoom;
    const double current = document->zoomPercent();
    // At speed 1, going from 100 to 101 gives 1 / 151 ≈ 0.007 and is skipped, while 102 gives 2 /
    // 152 ≈ 0.013 and passes. A target at or past a limit is dropped rather than clamped, so the
    // last accepted zoom stays.
    if (std::abs(current - target) / (0.5 * current + target) <= speed * kZoomDeadBand ||
        target <= kLeastGestureZoom || target >= kMostGestureZoom)
        return;
    const Point c = cursorPoint();
    if (platform::pointInRect(c, startBounds) && startBounds.size.width > 0 && startBounds.size.height > 0) {
        // The pointer stays where it is on screen.
        const double ratio = target / current;
        // Read anew, since earlier steps of this gesture have changed it; startBounds stays fixed
        // as the record of where the pointer was. With 0…800 visible at first, the pointer at 600
        // and a ratio of 1.25, x is 600 − 0.8 × 800 × 200 / 800 = 440. The new width of 640 then
        // spans 120…760, and the pointer is again three quarters across.
        const Rect visible = view->onScreen().documentVisibleRect();
        const double x = c.x - (1 / ratio) * visible.size.width * (c.x - platform::midX(startBounds)) /
                                   startBounds.size.width;
        const double y = c.y - (1 / ratio) * visible.size.height * (c.y - platform::midY(startBounds)) /
                                   startBounds.size.height;
        document->setZoomPercent(target, x, y, false);
    } else {
        document->setZoomPercent(target, std::nullopt, std::nullopt, false);
    }
}

void VLDDocZoomGesture::deactivate() {
    startBounds = {};
    initialZoom = 0;
    VLDGestureSequence::deactivate();
}

void VLDDocZoomGesture::endGesture() {
    VLDDocumentView* view = graphicView();
    if (VLDDocument* document = view ? view->document() : nullptr; document && document->isDocumentEdited()) {
        const double zoom = initialZoom;
        // Copied out with the zoom, because the base class's endGesture runs deactivate, which
        // resets both.
        const Point center{platform::midX(startBounds), platform::midY(startBounds)};
        document->undoManager()->registerUndo(
            document, [document, zoom, center] { document->setZoomPercent(zoom, center.x, center.y); });
        document->undoManager()->setActionName(std::string("Zoom"));
    }
    VLDGestureSequence::endGesture();
}
