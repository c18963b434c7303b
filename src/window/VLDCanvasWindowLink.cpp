#include "window/VLDCanvasWindowLink.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"
#include "window/VLDWindowLayout.h"

#include <algorithm>

namespace {

// The thickness of the horizontal ruler while rulers show.
constexpr double kRulerHeight = 16;

// Auto-scroll bands inside an edge of what shows: the last kFastBand points and beyond move two steps,
// the next band to kWholeBand one, the next to kSlowBand half a step.
constexpr double kFastBand = 8;
constexpr double kWholeBand = 17;
constexpr double kSlowBand = 27;

// The code of a pointer at distance inside an edge, for that edge's slow, whole and fast codes.
std::int64_t edgeCode(double inside, std::int64_t slow, std::int64_t whole, std::int64_t fast) {
    if (inside < kFastBand)
        return fast;
    if (inside < kWholeBand)
        return whole;
    if (inside < kSlowBand)
        return slow;
    return kAutoScrollNone;
}

} // namespace

void VLDCanvasWindowLink::pushWithUndoHoldOffSync(int level) {
    controller.pushWithUndoHoldOffSync(level);
}

void VLDCanvasWindowLink::popWithUndoHoldOffSync() {
    controller.popWithUndoHoldOffSync();
}

void VLDCanvasWindowLink::clearRulerStyleEditing() {
    if (VLDDocumentRuler* ruler = controller.graphicRuler())
        ruler->clearRulerStyleEditing();
}

double VLDCanvasWindowLink::heightHorizontalRuler() const {
    return controller.isRulerOn() ? kRulerHeight : 0;
}

bool VLDCanvasWindowLink::displayRulers() const {
    return controller.isRulerOn();
}

bool VLDCanvasWindowLink::displayAttributesBar() const {
    return controller.displayAttributesBar();
}

void VLDCanvasWindowLink::turnAttributesBarOn() {
    controller.setAttributesBarOn();
}

void VLDCanvasWindowLink::scrollDragForWindowPosition(int code, double fraction) {
    controller.scrollDragForWindowPosition(code, fraction);
}

platform::Point VLDCanvasWindowLink::visibleMiddleInWindow() const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    if (!scroll)
        return {};
    const platform::Rect frame =
        scroll->contentView().convertRectToView(scroll->contentView().bounds(), nullptr);
    return {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
}

void VLDCanvasWindowLink::iKeyZoomIn() {
    const platform::Point middle = visibleMiddleInWindow();
    controller.iKeyZoomIn(middle, middle);
}

void VLDCanvasWindowLink::oKeyZoomOut() {
    const platform::Point middle = visibleMiddleInWindow();
    controller.oKeyZoomOut(middle, middle);
}

void VLDCanvasWindowLink::setZoomPercent(double percent, platform::Point center) {
    if (VLDDocument* document = controller.graphicDocument())
        document->setZoomPercent(percent, center.x, center.y);
}

double VLDCanvasWindowLink::flatnessFromZoom() const {
    const VLDDocument* document = controller.graphicDocument();
    return document ? document->flatnessFromZoom() : 0.6;
}

bool VLDCanvasWindowLink::anyHoldOffSync() const {
    return controller.anyHoldOffSync();
}

void VLDCanvasWindowLink::pushHoldOffSync(int level) {
    controller.pushHoldOffSync(level);
}

void VLDCanvasWindowLink::popHoldOffSync() {
    controller.popHoldOffSync();
}

void VLDCanvasWindowLink::clearHoldOffSync() {
    controller.clearHoldOffSync();
}

void VLDCanvasWindowLink::setScrollViewNeedsDisplay() {
    if (VLDScrollView* scroll = controller.graphicScrollView())
        scroll->setNeedsDisplay(true);
}

int VLDCanvasWindowLink::mousePositionOnWindow(platform::Point pointInWindow, bool dragging) const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    if (!dragging || !scroll)
        return kAutoScrollNone;
    const platform::Rect shown =
        scroll->contentView().convertRectToView(scroll->contentView().bounds(), nullptr);
    const double left = pointInWindow.x - shown.origin.x;
    const double right = shown.origin.x + shown.size.width - pointInWindow.x;
    const double top = pointInWindow.y - shown.origin.y;
    const double bottom = shown.origin.y + shown.size.height - pointInWindow.y;
    // The nearest edge decides.
    const double nearest = std::min({left, right, top, bottom});
    if (nearest == left)
        return static_cast<int>(edgeCode(left, kAutoScrollSlowLeft, kAutoScrollLeft, kAutoScrollFastLeft));
    if (nearest == right)
        return static_cast<int>(
            edgeCode(right, kAutoScrollSlowRight, kAutoScrollRight, kAutoScrollFastRight));
    if (nearest == top)
        return static_cast<int>(edgeCode(top, kAutoScrollSlowUp, kAutoScrollUp, kAutoScrollFastUp));
    return static_cast<int>(edgeCode(bottom, kAutoScrollSlowDown, kAutoScrollDown, kAutoScrollFastDown));
}
