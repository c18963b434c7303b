/*
 * Links the zoom and layer bar with a drawing window: menu actions change the document, and
 * notifications from the drawing view refresh the bar's menus. Actions that change a layer or the
 * layer-select mode share one ending: afterLayerChange refreshes the view and queues the layers
 * drawer, then syncLayersMenu refreshes the bar. The window controller, document and view are
 * borrowed pointers, so cleanControllerTriad must run before they go. After it, the methods that
 * need them do nothing or use a default.
 */
#include "window/VLDZoomMenuController.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/SelectCommands.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentZoomCommands.h"
#include "document/VLDLayer.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "window/CalibrationHooks.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDLayersDrawer.h"
#include "window/VLDScrollView.h"
#include "window/VLDZoomMenuView.h"

#include "platform/Menu.h"
#include "platform/NotificationCenter.h"

#include <cstdlib>

using platform::Rect;
using platform::Ref;

namespace {

// One slot for the whole program, empty until installCalibrationHooks fills it. It is looked up at
// the time of use, so hooks installed later take effect without a new controller.
HookSlot<CalibrationHooks> calibrationHooksSlot;

// The layer-select modes in which a selection can span several layers.
bool selectionSpansLayers(std::int32_t mode) {
    switch (mode) {
    case kLayerSelectSelectOthers:
    case kLayerSelectSelectAll:
    case kLayerSelectSelectAbove:
    case kLayerSelectSelectBelow:
    case kLayerSelectSelectAllAbove:
    case kLayerSelectSelectAllBelow:
        return true;
    default:
        return false;
    }
}

} // namespace

void installCalibrationHooks(CalibrationHooks* hooks) {
    calibrationHooksSlot.install(hooks);
}

bool VLDZoomMenuController::hasCalibration() {
    return calibrationHooksSlot.installed() != nullptr;
}

VLDZoomMenuController::VLDZoomMenuController(VLDDocumentWindowController& windowController, VLDDocument& doc,
                                             VLDDocumentView& drawingView)
    : bar(platform::make<VLDZoomMenuView>()), controller(&windowController), document(&doc),
      view(&drawingView) {
    // The bar gets a plain pointer back to this object and is reference-counted, so it can outlive
    // it; cleanControllerTriad takes the pointer away again.
    bar->setController(controller, document, view, this);
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Both handlers capture this, so they have to be removed before the object dies. Passing the
    // view limits them to this drawing's notifications.
    center.addObserver(this, platform::kViewBoundsDidChangeNotification, view,
                       [this](const platform::Notification& note) { zoomChanged(note); });
    center.addObserver(this, kGraphicViewSelectionDidChangeNotification, view,
                       [this](const platform::Notification&) { watchSelectionChangedLayersMenu(); });
}

VLDZoomMenuController::~VLDZoomMenuController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    cleanControllerTriad();
}

void VLDZoomMenuController::zoomChanged(const platform::Notification& notification) {
    if (view && notification.object == view)
        bar->buildZoomPopUpMenu();
}

void VLDZoomMenuController::cleanControllerTriad() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    controller = nullptr;
    document = nullptr;
    view = nullptr;
    bar->cleanControllerTriad();
    bar->removeFromSuperview();
}

void VLDZoomMenuController::invalidateZoomMenuView() {
    bar->setNeedsDisplay(true);
}

void VLDZoomMenuController::resizeZoomMenuView() {
    VLDDocumentWindow* window = controller ? controller->window() : nullptr;
    VLDScrollView* scrollView = controller ? controller->graphicScrollView() : nullptr;
    if (!window || !scrollView)
        return;
    const auto openOnLeft = [](const VLDDrawer* drawer) {
        return drawer && drawer->isOpen() && drawer->vldDrawerEdge() == VLDDrawer::kEdgeLeft;
    };
    const bool leftDrawer =
        openOnLeft(controller->gDetailsDrawer()) || openOnLeft(controller->vldLayersDrawer());
    // With a drawer on the left the bar fills the strip beside the scroll view, so it stays even
    // with overlay scrollers.
    if (!leftDrawer && scrollView->scrollerStyle() == VLDScrollerStyle::overlay) {
        bar->removeFromSuperview();
        bar->tellFace();
        return;
    }
    const Rect frame = scrollView->frame();
    Rect horizontal = scrollView->horizontalScrollerFrame();
    const double verticalWidth = scrollView->verticalScrollerFrame().size.width;
    const double height = horizontal.size.height;
    // With a left drawer, a scroll view at x 200 and 800 wide, and a vertical scroller 15 wide,
    // the bar is 200 wide and the horizontal scroller runs from 0 for 785. Without one, the
    // scroller starts at kBarWidth and is shorter by that much, which makes room for the bar.
    const double width = leftDrawer ? frame.origin.x : VLDZoomMenuView::kBarWidth;
    horizontal.origin.x = leftDrawer ? 0 : VLDZoomMenuView::kBarWidth;
    horizontal.size.width = frame.size.width - verticalWidth - (leftDrawer ? 0 : VLDZoomMenuView::kBarWidth);
    scrollView->setHorizontalScrollerFrame(horizontal);
    // The bar sits along the bottom of the content, to the left of the horizontal scroller.
    bar->setFrame(platform::makeRect(0, platform::maxY(frame) - height, width, height));
    bar->setBounds(platform::makeRect(0, 0, width, height));
    if (!bar->superview())
        window->contentView().addSubview(bar);
    // initBorderPath reads the bounds, so it has to follow setBounds. It also rebuilds the zoom
    // menu, which is why just the layer menu is asked for next.
    bar->initBorderPath();
    bar->buildLayersPopUpMenu();
    bar->setNeedsDisplay(true);
}

void VLDZoomMenuController::setWindowIsMain(bool isMain) {
    bar->setWindowIsMain(isMain);
}

void VLDZoomMenuController::straightPercentZoomAction(const std::string& title) {
    if (!document)
        return;
    // strtod stops at the percent sign, so "150%" gives 150; a title that does not start with a
    // number gives 0 and is ignored.
    const double percent = std::strtod(title.c_str(), nullptr);
    if (percent > 0)
        VLDDocumentZoomCommands(*document).autoZoomPercent(percent);
}

void VLDZoomMenuController::zoomToolsZoomAction() {
    platform::MenuItem show("");
    show.setActionName("showVLDZoomAction:");
    show.performAction();
    bar->buildZoomPopUpMenu();
}

void VLDZoomMenuController::zoomCalibrateAction() {
    const CalibrationHooks* calibration = calibrationHooksSlot.installed();
    if (!controller || !controller->window() || !document || !calibration)
        return;
    const std::optional<double> percent = calibration->calibratedZoomPercent(*controller);
    // No answer, or a percent of 0 or less, leaves zoom and calibration as they were. The bar
    // needs a positive value, as it takes one percent of it as a tolerance.
    if (!percent || *percent <= 0)
        return;
    VLDDocumentZoomCommands(*document).autoZoomPercent(*percent);
    bar->setZoomWasCalibrated(true);
    bar->setCalibratedZoom(*percent);
    // The zoom was set before the calibrated value was stored, so the menu needs this rebuild to
    // mark the entries near it.
    bar->buildZoomPopUpMenu();
}

double VLDZoomMenuController::currentZoomPercent() const {
    return document ? document->zoomPercent() : 100;
}

void VLDZoomMenuController::afterLayerChange() {
    if (view) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplay(true);
    }
    if (VLDLayersDrawer* drawer = controller ? controller->vldLayersDrawer() : nullptr)
        enqueueDeferredPanelSync(drawer, kSyncLayersDrawerRequest);
}

void VLDZoomMenuController::layerSelectMenuAction(const std::string& title) {
    if (!document)
        return;
    const std::int32_t mode = layerSelectForName(title, true);
    if (mode == kLayerSelectUnknown)
        return;
    document->setLayerSelect(mode);
    afterLayerChange();
    syncLayersMenu();
}

void VLDZoomMenuController::setActiveLayer(const std::string& title) {
    if (!document)
        return;
    // A title that matches no layer leaves the active layer as it is, yet the view and the menus
    // are still refreshed.
    if (VLDLayer* layer = document->layerWithName(title))
        document->setActiveLayer(layer);
    afterLayerChange();
    syncLayersMenu();
}

void VLDZoomMenuController::selectLayerAction(const std::string& title) {
    VLDLayersDrawer* drawer = controller ? controller->vldLayersDrawer() : nullptr;
    if (document && drawer)
        drawer->selectLayer(document->layerWithName(title));
}

void VLDZoomMenuController::layerOnMenuAction(const std::string& title) {
    if (!document)
        return;
    if (VLDLayer* layer = document->layerWithName(title))
        layer->setLayerState(VLDLayer::kLayerStateOn);
    afterLayerChange();
    syncLayersMenu();
}

void VLDZoomMenuController::layerOffMenuAction(const std::string& title) {
    VLDLayer* layer = document ? document->layerWithName(title) : nullptr;
    if (!layer)
        return;
    if (layer == document->activeLayer()) {
        // The active layer hands over to the first other layer that is on, else to the first layer.
        VLDLayer* replacement = nullptr;
        // With A active, B off and C on, turning A off picks C. With B and C both off, the first
        // layer is taken whatever its state, which here is A itself.
        for (const Ref<VLDLayer>& other : document->layers())
            if (other.get() != layer && other->layerState() == VLDLayer::kLayerStateOn) {
                replacement = other.get();
                break;
            }
        if (!replacement)
            replacement = document->layers().front().get();
        // When the active layer is also the first and no other is on, it stays on. Otherwise the
        // replacement becomes active before the layer goes off, so the layer being turned off is
        // no longer the active one.
        if (replacement != layer) {
            if (view)
                SelectCommands(*view).deselectAll();
            document->setActiveLayer(replacement);
            layer->setLayerState(VLDLayer::kLayerStateOff);
        }
    } else {
        if (view)
            SelectCommands(*view).deselectAll();
        layer->setLayerState(VLDLayer::kLayerStateOff);
    }
    afterLayerChange();
    syncLayersMenu();
}

void VLDZoomMenuController::syncLayersMenu() {
    bar->buildLayersPopUpMenu();
    invalidateZoomMenuView();
}

void VLDZoomMenuController::watchSelectionChangedLayersMenu() {
    if (watchingSelection())
        syncLayersMenu();
}

// With a single layer the menu does not depend on the selection, so selection changes then cause
// no rebuild.
bool VLDZoomMenuController::watchingSelection() const {
    return document && document->layers().size() >= 2 && selectionSpansLayers(document->layerSelect());
}
