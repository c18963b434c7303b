/*
 * Shows and hides a pane at one side of a window's content view and has the window controller lay
 * everything out again around it. Opening and closing both end with the same three controller
 * calls: views, resize handling, minimum window size. The controller, document and view are plain
 * pointers that setupDrawer fills and cleanControllerTriad clears, so the methods test for null
 * before using them.
 */
#include "window/VLDDrawer.h"

#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/NotificationCenter.h"

namespace {

// An empty drawer's backdrop.
constexpr double kPaneGrey = 0.86;

} // namespace

void VLDDrawerPane::drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    context.fillRect(dirtyRect, background ? *background : *platform::Color::calibratedWhite(kPaneGrey));
}

void VLDDrawerPane::setBackgroundColor(platform::Ref<const platform::Color> color) {
    // The theme hands out a new colour each time; only a different one redraws.
    if (color == background || (color && background && color->isEqual(*background)))
        return;
    background = std::move(color);
    setNeedsDisplay(true);
}

VLDDrawer::VLDDrawer(Kind kind) : drawerKind(kind), pane(platform::make<VLDDrawerPane>()) {}

VLDDrawer::~VLDDrawer() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Passing null clears all three pointers, as cleanControllerTriad does.
void VLDDrawer::setupDrawer(VLDDocumentWindowController* windowController) {
    controller = windowController;
    document = controller ? controller->graphicDocument() : nullptr;
    view = controller ? controller->documentView() : nullptr;
}

void VLDDrawer::cleanControllerTriad() {
    controller = nullptr;
    document = nullptr;
    view = nullptr;
}

// Gives 0 without a document or page layout, which leaves the pane with no width.
double VLDDrawer::drawerWidth() const {
    const VLDPagesSpec* pages = document ? document->pagesSpec().get() : nullptr;
    if (!pages)
        return 0;
    return drawerKind == Kind::layers ? pages->layersDrawerWidth() : pages->detailsDrawerWidth();
}

void VLDDrawer::vldOpenDrawerOnEdge(std::uint64_t openEdge) {
    if (!controller || !controller->window() || isOpen())
        return;
    // Room is made while isOpen() still answers false; the state changes only afterwards, before
    // the layout calls that must see the drawer open.
    if (drawerKind == Kind::layers)
        controller->makeRoomForLayersDrawerOpening();
    else
        controller->makeRoomForGraphicDetailsDrawerOpening();
    edge = openEdge == kEdgeRight ? kEdgeRight : kEdgeLeft;
    state = kStateOpen;
    controller->window()->contentView().addSubview(pane);
    resizeDrawer();
    controller->setViews();
    controller->docWindowDidResize();
    controller->adjustMinimumWindowSize();
}

// The state and the pane change even when the controller is already gone; only the layout calls
// need it.
void VLDDrawer::vldCloseDrawer() {
    if (!isOpen())
        return;
    state = kStateClosed;
    pane->removeFromSuperview();
    if (!controller)
        return;
    controller->setViews();
    controller->docWindowDidResize();
    controller->adjustMinimumWindowSize();
}

void VLDDrawer::vldToggleDrawer() {
    if (isOpen())
        vldCloseDrawer();
    else
        vldOpenDrawer();
}

void VLDDrawer::resizeDrawer() {
    if (!controller || !controller->window())
        return;
    // The pane's bounds carry the drawer's width, which the window controller leaves room for.
    const platform::Size content = controller->window()->contentView().bounds().size;
    const double width = drawerWidth();
    // On the right edge, a content width of 1000 and a drawer width of 200 put the pane at x 800.
    const double x = edge == kEdgeLeft ? 0 : content.width - width;
    pane->setFrame(platform::makeRect(x, 0, width, content.height));
    pane->setBounds(platform::makeRect(0, 0, width, content.height));
}
