/*
 * Turns a press near the panel's inner edge into a live change of the drawer's width, and paints
 * the backdrop behind the drawer. A drag runs through begin, continue and end steps; mouseDown
 * drives them from its own event loop, and a host may call them itself in that order. The press
 * position and starting frame are kept, so each step computes the width afresh from them and not
 * from the step before. The new width goes into the document's pages spec before the drawer and
 * the window's views are laid out again.
 */
#include "window/VLDGDetailsBackgroundView.h"

#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "model/GraphicCreationCursors.h"
#include "preferences/VLDAppHooks.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace {

// The theme's colours of the drawer: its backdrop, and its pane's.
constexpr int kBackdropRole = 6;
constexpr int kPaneRole = 7;
constexpr double kRidgeWidth = 2;
// The ridge's shades, its darker line outermost on the left edge.
constexpr double kRidgeShade = 0.2;
// Fraction of black blended into the backdrop colour, so 0.4 comes out darker than 0.2.
constexpr double kOuterRidgeShade = 0.4;
// The hot spot of the edge-resize cursor, the middle of its 16-point square.
constexpr platform::Point kEdgeCursorHotSpot{8, 8};

} // namespace

platform::Ref<const platform::Cursor> edgeResizeCursor() {
    static platform::Ref<const platform::Cursor> cursor;
    platform::Ref<const platform::Cursor> drawn =
        graphicCursorNamed(cursor, "VLDEdgeResizeCursor", kEdgeCursorHotSpot);
    // Without the program's artwork (a headless run) the system's left-right cursor stands in.
    return drawn ? drawn : platform::Cursor::resizeLeftRightCursor();
}

// With bounds 200 wide starting at 0, the strip covers 0 to 5 on the right edge and 195 to 200 on
// the left edge.
void VLDGDetailsBackgroundView::resetCursorRects() {
    const platform::Rect b = bounds();
    const double x = standsOnRightEdge() ? b.origin.x : b.origin.x + b.size.width - kEdgeStripWidth;
    edgeRect = platform::makeRect(x, b.origin.y, kEdgeStripWidth, b.size.height);
}

platform::Ref<const platform::Cursor> VLDGDetailsBackgroundView::cursorForPoint(platform::Point point) const {
    if (platform::pointInRect(point, edgeRect))
        return edgeResizeCursor();
    return View::cursorForPoint(point);
}

// Rounds the movement down to whole points, then clamps the result. For a frame at x 600 and 200
// wide, pressed at 600 and dragged to 569.5, the movement is 30.5, floored to 30, giving 230; a
// drag to 500 would give 300 and stops at 275.
double VLDGDetailsBackgroundView::draggedWidth(const platform::Rect& frameAtPress, double x0, double x) {
    // Drawn towards the drawing's middle, the inner edge widens the drawer.
    const double d = frameAtPress.origin.x > kRightEdgeFrameX ? std::floor(x0 - x) : std::floor(x - x0);
    return std::clamp(frameAtPress.size.width + d, kMinimumDrawerWidth, kMaximumDrawerWidth);
}

bool VLDGDetailsBackgroundView::beginEdgeDrag(platform::Point pointInView, double windowX) {
    // The strip is placed again first, because the bounds may have changed since it was last set
    // and the hit test reads the stored rectangle.
    resetCursorRects();
    if (!platform::pointInRect(pointInView, edgeRect))
        return false;
    beginEdgeDragInStrip(windowX);
    return true;
}

void VLDGDetailsBackgroundView::beginEdgeDragInStrip(double windowX) {
    dragging = true;
    pressX = windowX;
    pressFrame = frame();
    // The drawer's own width is what the drag changes; the backdrop reaches a little past it.
    if (gDetails && gDetails->drawerWidth() > 0)
        pressFrame.size.width = gDetails->drawerWidth();
}

// Does nothing before a begin step or once the drawer is cleared. The horizontal position is in
// window coordinates, which stay put while this view's own frame changes under the pointer.
void VLDGDetailsBackgroundView::continueEdgeDrag(double windowX) {
    if (!dragging || !gDetails)
        return;
    const double width = draggedWidth(pressFrame, pressX, windowX);
    VLDDocumentWindowController* controller = gDetails->graphicController();
    VLDDocument* document = controller ? controller->graphicDocument() : nullptr;
    VLDPagesSpec* pages = document ? document->pagesSpec().get() : nullptr;
    // A drawer at 200 ignores a result of 201 but takes 202. Skipped steps are not lost, since the
    // next width is again measured from the press.
    if (!pages || !(std::fabs(width - gDetails->drawerWidth()) > kWidthChangeLimit))
        return;
    pages->setDetailsDrawerWidth(width);
    gDetails->resizeDrawer();
    controller->setViews();
}

void VLDGDetailsBackgroundView::endEdgeDrag() {
    if (!dragging)
        return;
    // Cleared even when there is no drawer or controller left to notify, so a second call returns
    // at once.
    dragging = false;
    if (VLDDocumentWindowController* controller = gDetails ? gDetails->graphicController() : nullptr)
        controller->docWindowDidResize();
}

void VLDGDetailsBackgroundView::mouseDown(const platform::Event& event) {
    const platform::Point point = convertPointFromView(event.locationInWindow(), nullptr);
    if (!beginEdgeDrag(point, event.locationInWindow().x))
        return;
    platform::EventSource* source = eventSource();
    while (source && event.type() != platform::EventType::leftMouseUp) {
        const std::optional<platform::Event> next =
            source->nextEvent(platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask);
        // Running out of events ends the drag just as a release does.
        if (!next)
            break;
        // The release is handled as a last movement, so the width follows the pointer to where the
        // button came up.
        continueEdgeDrag(next->locationInWindow().x);
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }
    endEdgeDrag();
}

void VLDGDetailsBackgroundView::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    const platform::Ref<const VLDUserInterfaceTheme> theme = appUserInterfaceTheme();
    VLDDocumentWindowController* controller = gDetails ? gDetails->graphicController() : nullptr;
    const bool main = controller && controller->window() && controller->window()->isMainWindow();
    // Set on each draw, so the pane's colour follows whether the window is the main one.
    if (gDetails)
        gDetails->vldDrawerScrollView().setBackgroundColor(theme->uiColor(kPaneRole, main));
    const platform::Rect b = bounds();
    const platform::Ref<const platform::Color> backdrop = theme->uiColor(kBackdropRole, main);
    context.fillRect(b, *backdrop);
    const platform::Ref<const platform::Color> ridge = theme->uiColor(kBackdropRole);
    const auto line = [&](double x, double shade) {
        platform::Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({x, b.origin.y});
        path->lineTo({x, b.origin.y + b.size.height});
        path->setLineWidth(kRidgeWidth);
        context.strokePath(*path, *ridge->blendedColorWithFraction(shade, *platform::Color::black()));
    };
    if (standsOnRightEdge()) {
        line(b.origin.x + 2.5, kRidgeShade);
        return;
    }
    // Strokes are centred on their x: with a right end of 200 the outer line at 199 covers 198 to
    // 200 and the inner at 197 covers 196 to 198, so they meet without a gap.
    const double outer = b.origin.x + b.size.width - 1;
    line(outer, kOuterRidgeShade);
    line(outer - kRidgeWidth, kRidgeShade);
}
