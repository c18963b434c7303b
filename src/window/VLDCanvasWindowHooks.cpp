/*
 * Answers a canvas by passing its requests to a window controller and by working out what depends
 * on the visible area. Parts of the window are looked up per call and may be absent, in which case
 * the answer is zero, null, false, an empty point or nothing done. Drag codes and key zooms both
 * start from the bounds of the scroll view's clip. The distribute panel comes from a maker shared
 * by all instances, which has to be set before a panel can be had; each instance then keeps its
 * own.
 */
#include "window/VLDCanvasWindowHooks.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDLayersDrawer.h"
#include "window/VLDLayersTableView.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDScrollView.h"
#include "window/VLDToolbarItem.h"
#include "window/VLDWindowLayout.h"
#include "window/VLDWindowToolbar.h"
#include "window/WindowAttributeBar.h"
#include "window/WindowTapeView.h"

#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"

void VLDCanvasWindowHooks::pushWithUndoHoldOffSync(int level) {
    controller.pushWithUndoHoldOffSync(level);
}

void VLDCanvasWindowHooks::popWithUndoHoldOffSync() {
    controller.popWithUndoHoldOffSync();
}

// Neither ruler switch is tested, so the editing state is cleared even on a hidden ruler.
void VLDCanvasWindowHooks::clearRulerStyleEditing() {
    if (VLDDocumentRuler* ruler = controller.graphicRuler())
        ruler->clearRulerStyleEditing();
}

double VLDCanvasWindowHooks::heightHorizontalRuler() const {
    const VLDDocumentRuler* ruler = controller.graphicRuler();
    // Both a ruler and the controller's switch are needed; otherwise the ruler takes no room and
    // the height is 0.
    return ruler && controller.isRulerOn() ? ruler->rulerStyle().heightHorizontalRuler() : 0;
}

VLDDeferredSyncTarget* VLDCanvasWindowHooks::layersDrawer() const {
    return controller.vldLayersDrawer();
}

CanvasRuler* VLDCanvasWindowHooks::graphicRuler() const {
    VLDDocumentRuler* ruler = controller.graphicRuler();
    // This reads the ruler's own switch, not the controller's, so callers get null for a ruler
    // that exists but is off.
    return ruler && ruler->isRulerOn() ? ruler : nullptr;
}

bool VLDCanvasWindowHooks::displayRulers() const {
    return controller.isRulerOn();
}

bool VLDCanvasWindowHooks::displayAttributesBar() const {
    return controller.displayAttributesBar();
}

void VLDCanvasWindowHooks::turnAttributesBarOn() {
    controller.setAttributesBarOn();
}

void VLDCanvasWindowHooks::syncAttributesBar() {
    // Nothing is synced while the bar is hidden. When it is visible, the view controller must
    // exist, as it is used directly.
    if (controller.attributesBarVisible())
        controller.attributeViewController()->syncAttributesBar();
}

void VLDCanvasWindowHooks::graphicLeftTheView() {
    controller.growCanvasForDrawing();
}

void VLDCanvasWindowHooks::scrollDragForWindowPosition(int code, double fraction) {
    controller.scrollDragForWindowPosition(code, fraction);
}

platform::Point VLDCanvasWindowHooks::visibleMiddleInWindow() const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    // With no scroll view the middle is the point (0, 0), which the key zooms then pass on as it
    // is.
    if (!scroll)
        return {};
    const platform::Rect frame =
        scroll->contentView().convertRectToView(scroll->contentView().bounds(), nullptr);
    // Half of each side is added to the origin: x 10 with width 500 gives 260, y 30 with height
    // 300 gives 180.
    return {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
}

void VLDCanvasWindowHooks::iKeyZoomIn() {
    const platform::Point middle = visibleMiddleInWindow();
    controller.iKeyZoomIn(middle, middle);
}

void VLDCanvasWindowHooks::oKeyZoomOut() {
    const platform::Point middle = visibleMiddleInWindow();
    controller.oKeyZoomOut(middle, middle);
}

void VLDCanvasWindowHooks::setZoomPercent(double percent, platform::Point center) {
    // Without a document the request is dropped and no zoom is remembered.
    if (VLDDocument* document = controller.graphicDocument())
        document->setZoomPercent(percent, center.x, center.y);
}

double VLDCanvasWindowHooks::flatnessFromZoom() const {
    const VLDDocument* document = controller.graphicDocument();
    return document ? document->flatnessFromZoom() : 0.6;
}

bool VLDCanvasWindowHooks::anyHoldOffSync() const {
    return controller.anyHoldOffSync();
}

void VLDCanvasWindowHooks::pushHoldOffSync(int level) {
    controller.pushHoldOffSync(level);
}

void VLDCanvasWindowHooks::popHoldOffSync() {
    controller.popHoldOffSync();
}

void VLDCanvasWindowHooks::clearHoldOffSync() {
    controller.clearHoldOffSync();
}

void VLDCanvasWindowHooks::setScrollViewNeedsDisplay() {
    if (VLDScrollView* scroll = controller.graphicScrollView())
        scroll->setNeedsDisplay(true);
}

int VLDCanvasWindowHooks::mousePositionOnWindow(platform::Point pointInWindow, bool dragging) const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    // Both tests come before the clip is touched: a plain mouse move never asks for scrolling, and
    // a missing scroll view has no edges to compare with.
    if (!dragging || !scroll)
        return kAutoScrollNone;
    // The clip's bounds are brought to window coordinates because the pointer is already given in
    // them.
    const platform::Rect shown =
        scroll->contentView().convertRectToView(scroll->contentView().bounds(), nullptr);
    return static_cast<int>(autoScrollCode(pointInWindow, shown));
}

int VLDCanvasWindowHooks::moveEdgeCodeForWindowPosition(platform::Point pointInWindow) const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    // Without a scroll view nothing shows, so every move leaves it.
    if (!scroll)
        return static_cast<int>(kDragLeavesView);
    const VLDClipView& clip = scroll->contentView();
    const platform::View* drawing = controller.documentView();
    // The codes are worked out in the clip's coordinates, so the window point is converted first.
    // A missing drawing view counts as an empty frame.
    return static_cast<int>(dragEdgeCode(clip.convertPointFromView(pointInWindow, nullptr), clip.bounds(),
                                         drawing ? drawing->frame() : platform::Rect{}));
}

bool VLDCanvasWindowHooks::tapeViewOnScreen() const {
    const WindowTapeView* tape = controller.tapeView();
    return tape && tape->tapeViewOnScreen();
}

void VLDCanvasWindowHooks::redrawTapeViewInRect(platform::GraphicsContext& context,
                                                const platform::Rect& rect) {
    WindowTapeView* tape = controller.tapeView();
    const VLDDocumentView* view = controller.documentView();
    // The tape's own on-screen test is part of the guard, so a hidden tape view leaves the context
    // untouched.
    if (!tape || !view || !tape->tapeViewOnScreen())
        return;
    // The overlay draws in its own coordinates over the drawing view's.
    const platform::Point origin = tape->convertPointToView({}, view);
    context.saveGraphicsState();
    // After this step the tape's (0, 0) falls where the tape lies in the drawing view. For an
    // origin of (12, 8), what the tape draws at (3, 3) appears at (15, 11).
    context.concatenate(platform::AffineTransform::translation(origin.x, origin.y));
    tape->drawRect(context, tape->convertRectFromView(rect, view));
    context.restoreGraphicsState();
}

std::optional<std::vector<VLDLayer*>> VLDCanvasWindowHooks::focusedLayersSelection() const {
    const VLDLayersDrawer* drawer = controller.vldLayersDrawer();
    // Losing focus gives no value, which callers can tell from a focused table with an empty
    // selection.
    if (!drawer || !drawer->layersTableView().isFirstResponder())
        return std::nullopt;
    std::vector<VLDLayer*> layers;
    // Raw pointers are taken out of the references, so the result does not keep the layers alive.
    for (const platform::Ref<VLDLayer>& layer : drawer->layersTableView().selectedLayers())
        layers.push_back(layer.get());
    return layers;
}

bool VLDCanvasWindowHooks::pasteDroppedLayers(platform::Pasteboard& drag) {
    VLDLayersDrawer* drawer = controller.vldLayersDrawer();
    VLDDocument* document = controller.graphicDocument();
    if (!drawer || !document)
        return false;
    // The document has to be set first, since the paste call itself names only the pasteboard.
    drawer->layersTableView().setLayersDoc(document);
    drawer->layersTableView().pasteLayersFromPasteboard(drag);
    return true;
}

void VLDCanvasWindowHooks::setVisibleToolbarItemImage(std::string_view identifier,
                                                      std::string_view imageName) {
    const VLDWindowToolbar* toolbar = controller.toolbar();
    if (!toolbar)
        return;
    // Several visible items may share the identifier, and each is updated unless it already has
    // this image.
    for (const platform::Ref<VLDToolbarItem>& item : toolbar->visibleItems())
        if (item->itemIdentifier() == identifier && item->imageName() != imageName)
            item->setImageName(std::string(imageName));
}

namespace {

// The maker lives in a function-local static, built at the first call, so it can be set from
// another file's static initialisation.
VLDCanvasWindowHooks::DistributePanelMaker& distributePanelMaker() {
    static VLDCanvasWindowHooks::DistributePanelMaker maker;
    return maker;
}

} // namespace

// An empty maker switches off the making of panels, but those already made stay with their
// instances.
void VLDCanvasWindowHooks::setDistributePanelMaker(DistributePanelMaker maker) {
    distributePanelMaker() = std::move(maker);
}

CanvasDistributeHooks* VLDCanvasWindowHooks::distributePanel() const {
    // The maker is tested before the call because none may be set. A null result is not remembered
    // as an answer: the next call asks the maker again.
    if (!distribute && distributePanelMaker())
        distribute = distributePanelMaker()(controller);
    return distribute.get();
}
