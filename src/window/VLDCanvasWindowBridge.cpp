/*
 * Forwards a canvas's requests to the one VLDDocumentWindowController it refers to. The ruler,
 * scroll view, document, tape view, layers drawer and toolbar are fetched again at each call and
 * tested for null, so a window lacking one of them gives a neutral answer such as zero, null or no
 * action. Pointer positions arrive in window coordinates and are matched against the scroll view's
 * clip once both are in the same space. The hold-off calls keep no count here, so pairing pushes
 * with pops rests with the caller. The distribute panel is made on demand and then kept.
 */
#include "window/VLDCanvasWindowBridge.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "window/DistributePanelHooks.h"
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
#include "platform/HookSlot.h"

void VLDCanvasWindowBridge::pushWithUndoHoldOffSync(int level) {
    controller.pushWithUndoHoldOffSync(level);
}

void VLDCanvasWindowBridge::popWithUndoHoldOffSync() {
    controller.popWithUndoHoldOffSync();
}

void VLDCanvasWindowBridge::clearRulerStyleEditing() {
    if (VLDDocumentRuler* ruler = controller.graphicRuler())
        ruler->clearRulerStyleEditing();
}

double VLDCanvasWindowBridge::heightHorizontalRuler() const {
    const VLDDocumentRuler* ruler = controller.graphicRuler();
    // The controller's switch decides here, while graphicRuler() asks the ruler itself. A ruler
    // that exists but is switched off counts as height 0.
    return ruler && controller.isRulerOn() ? ruler->rulerStyle().heightHorizontalRuler() : 0;
}

// The drawer is handed out through its sync interface; null means the window has no drawer.
VLDDeferredSyncTarget* VLDCanvasWindowBridge::layersDrawer() const {
    return controller.vldLayersDrawer();
}

CanvasRuler* VLDCanvasWindowBridge::graphicRuler() const {
    VLDDocumentRuler* ruler = controller.graphicRuler();
    return ruler && ruler->isRulerOn() ? ruler : nullptr;
}

bool VLDCanvasWindowBridge::displayRulers() const {
    return controller.isRulerOn();
}

bool VLDCanvasWindowBridge::displayAttributesBar() const {
    return controller.displayAttributesBar();
}

void VLDCanvasWindowBridge::turnAttributesBarOn() {
    controller.setAttributesBarOn();
}

void VLDCanvasWindowBridge::syncAttributesBar() {
    // A visible bar must come with a view controller, as the pointer is used without a further
    // test.
    if (controller.attributesBarVisible())
        controller.attributeViewController()->syncAttributesBar();
}

void VLDCanvasWindowBridge::graphicLeftTheView() {
    controller.growCanvasForDrawing();
}

void VLDCanvasWindowBridge::scrollDragForWindowPosition(int code, double fraction) {
    controller.scrollDragForWindowPosition(code, fraction);
}

platform::Point VLDCanvasWindowBridge::visibleMiddleInWindow() const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    if (!scroll)
        return {};
    // A null view stands for the window, so the clip's bounds come back in window coordinates.
    const platform::Rect frame =
        scroll->contentView().convertRectToView(scroll->contentView().bounds(), nullptr);
    // A frame at (20, 40) sized 600 by 400 gives (320, 240).
    return {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
}

void VLDCanvasWindowBridge::iKeyZoomIn() {
    // The same point fills both arguments, as there is no pointer position to pass.
    const platform::Point middle = visibleMiddleInWindow();
    controller.iKeyZoomIn(middle, middle);
}

void VLDCanvasWindowBridge::oKeyZoomOut() {
    const platform::Point middle = visibleMiddleInWindow();
    controller.oKeyZoomOut(middle, middle);
}

void VLDCanvasWindowBridge::setZoomPercent(double percent, platform::Point center) {
    if (VLDDocument* document = controller.graphicDocument())
        document->setZoomPercent(percent, center.x, center.y);
}

double VLDCanvasWindowBridge::flatnessFromZoom() const {
    const VLDDocument* document = controller.graphicDocument();
    // Without a document there is no zoom to derive a flatness from, so a fixed 0.6 stands in.
    return document ? document->flatnessFromZoom() : 0.6;
}

bool VLDCanvasWindowBridge::anyHoldOffSync() const {
    return controller.anyHoldOffSync();
}

void VLDCanvasWindowBridge::pushHoldOffSync(int level) {
    controller.pushHoldOffSync(level);
}

void VLDCanvasWindowBridge::popHoldOffSync() {
    controller.popHoldOffSync();
}

void VLDCanvasWindowBridge::clearHoldOffSync() {
    controller.clearHoldOffSync();
}

void VLDCanvasWindowBridge::setScrollViewNeedsDisplay() {
    if (VLDScrollView* scroll = controller.graphicScrollView())
        scroll->setNeedsDisplay(true);
}

int VLDCanvasWindowBridge::mousePositionOnWindow(platform::Point pointInWindow, bool dragging) const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    // Outside a drag the answer is kAutoScrollNone wherever the pointer is.
    if (!dragging || !scroll)
        return kAutoScrollNone;
    const platform::Rect shown =
        scroll->contentView().convertRectToView(scroll->contentView().bounds(), nullptr);
    return static_cast<int>(autoScrollCode(pointInWindow, shown));
}

int VLDCanvasWindowBridge::moveEdgeCodeForWindowPosition(platform::Point pointInWindow) const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    // Without a scroll view nothing shows, so every move leaves it.
    if (!scroll)
        return static_cast<int>(kDragLeavesView);
    const VLDClipView& clip = scroll->contentView();
    const platform::View* drawing = controller.documentView();
    // Here the point goes into the clip's coordinates, the opposite of mousePositionOnWindow(),
    // because it is measured against the clip's bounds together with the drawing's frame. Without
    // a drawing view that frame is an empty rectangle.
    return static_cast<int>(dragEdgeCode(clip.convertPointFromView(pointInWindow, nullptr), clip.bounds(),
                                         drawing ? drawing->frame() : platform::Rect{}));
}

bool VLDCanvasWindowBridge::tapeViewOnScreen() const {
    const WindowTapeView* tape = controller.tapeView();
    return tape && tape->tapeViewOnScreen();
}

void VLDCanvasWindowBridge::redrawTapeViewInRect(platform::GraphicsContext& context,
                                                 const platform::Rect& rect) {
    WindowTapeView* tape = controller.tapeView();
    const VLDDocumentView* view = controller.documentView();
    if (!tape || !view || !tape->tapeViewOnScreen())
        return;
    // The overlay draws in its own coordinates over the drawing view's.
    const platform::Point origin = tape->convertPointToView({}, view);
    // The translation must stay inside this save and restore pair, or whatever the caller draws
    // next would be shifted too.
    context.saveGraphicsState();
    context.concatenate(platform::AffineTransform::translation(origin.x, origin.y));
    // The dirty rectangle is converted to match the moved origin. With the tape's origin at (30,
    // 20) in the drawing view and no scaling between them, a rectangle at (35, 25) is passed as
    // (5, 5) and lands at (35, 25) again.
    tape->drawRect(context, tape->convertRectFromView(rect, view));
    context.restoreGraphicsState();
}

// No value means the layers table lacks the keyboard focus; an empty vector means it has the focus
// but nothing is selected. The pointers are borrowed, as the vector holds no reference to the
// layers.
std::optional<std::vector<VLDLayer*>> VLDCanvasWindowBridge::focusedLayersSelection() const {
    const VLDLayersDrawer* drawer = controller.vldLayersDrawer();
    if (!drawer || !drawer->layersTableView().isFirstResponder())
        return std::nullopt;
    std::vector<VLDLayer*> layers;
    for (const platform::Ref<VLDLayer>& layer : drawer->layersTableView().selectedLayers())
        layers.push_back(layer.get());
    return layers;
}

bool VLDCanvasWindowBridge::pasteDroppedLayers(platform::Pasteboard& drag) {
    VLDLayersDrawer* drawer = controller.vldLayersDrawer();
    VLDDocument* document = controller.graphicDocument();
    if (!drawer || !document)
        return false;
    // The table is given the document before the paste, so that the layers go to this window's
    // document. True reports that a drawer and a document were there, not that any layer was
    // pasted.
    drawer->layersTableView().setLayersDoc(document);
    drawer->layersTableView().pasteLayersFromPasteboard(drag);
    return true;
}

void VLDCanvasWindowBridge::setVisibleToolbarItemImage(std::string_view identifier,
                                                       std::string_view imageName) {
    const VLDWindowToolbar* toolbar = controller.toolbar();
    if (!toolbar)
        return;
    // Items outside the visible set are left alone, and one already showing the image is not set
    // again.
    for (const platform::Ref<VLDToolbarItem>& item : toolbar->visibleItems())
        if (item->itemIdentifier() == identifier && item->imageName() != imageName)
            item->setImageName(std::string(imageName));
}

namespace {

// One slot serves all bridges, so the installed hooks apply to each window.
HookSlot<DistributePanelHooks> distributePanelHooksSlot;

} // namespace

void installDistributePanelHooks(DistributePanelHooks* hooks) {
    distributePanelHooksSlot.install(hooks);
}

CanvasDistributeHooks* VLDCanvasWindowBridge::distributePanel() const {
    // Asked before hooks are installed, this returns null and tries again at the next call. Once
    // made, the panel is kept, and installing other hooks later does not replace it.
    if (DistributePanelHooks* hooks = distributePanelHooksSlot.installed(); !distribute && hooks)
        distribute = hooks->makeDistributePanel(controller);
    return distribute.get();
}
