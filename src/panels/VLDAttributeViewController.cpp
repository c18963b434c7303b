/*
 * Picks which of nine attribute views fills the strip at the top of a drawing window and swaps it
 * as the selection changes. While the bar is visible, notifications from the document view and the
 * document lead to syncAttributesBar, which chooses by the number and kind of selected graphics,
 * puts the view beside the scroll view and has it read the model. The views are made once and
 * kept, and only current is placed in the window. The pointers to the window controller, document
 * and document view are not owned, so cleanControllerTriad has to run before those objects go
 * away.
 */
#include "panels/VLDAttributeViewController.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/SelectCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "images/VLDImage.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDGroup.h"
#include "panels/VLDAlignAttributeView.h"
#include "panels/VLDAttributeView.h"
#include "panels/VLDBezierAttributeView.h"
#include "panels/VLDDimAttributeView.h"
#include "panels/VLDDrawingAttributeView.h"
#include "panels/VLDImageAttributeView.h"
#include "panels/VLDTextAttributeView.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDWallFreePath.h"
#include "shapes/chart/VLDRectGraphic.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"
#include "window/VLDZoomMenuController.h"
#include "window/WindowAttributeBarMaker.h"

#include "platform/NotificationCenter.h"

#include <string_view>
#include <typeinfo>

using platform::NotificationCenter;

namespace {

constexpr std::string_view kPaintingOrderDidChangeNotification = "GraphicPaintingOrderDidChange";

// Which view shows one selected graphic.
enum class BarKind { text, line, rectShape, rect, dimension, bezier, image, none };

// The first match wins, so the order of the tests decides for a graphic that passes several.
// typeid asks for the exact class, where dynamic_cast also takes subclasses: a plain VLDPath with
// one segment counts as a line, while one with three segments goes on to the later tests.
BarKind barKindForGraphic(VLDGraphic& graphic) {
    if (dynamic_cast<VLDTextArea*>(&graphic))
        return BarKind::text;
    const auto* path = dynamic_cast<VLDPath*>(&graphic);
    if ((path && typeid(graphic) == typeid(VLDPath) && path->numSegments() == 1) ||
        dynamic_cast<VLDLine*>(&graphic) || typeid(graphic) == typeid(VLDWallFreePath))
        return BarKind::line;
    if (dynamic_cast<VLDRectGraphic*>(&graphic))
        return BarKind::rectShape;
    if (dynamic_cast<VLDRectangle*>(&graphic))
        return BarKind::rect;
    if (graphic.isDimension())
        return BarKind::dimension;
    if (dynamic_cast<VLDBezier*>(&graphic))
        return BarKind::bezier;
    if (dynamic_cast<VLDGroup*>(&graphic) || dynamic_cast<VLDImage*>(&graphic))
        return BarKind::image;
    return BarKind::none;
}

class AttributeBarMaker : public WindowAttributeBarMaker {
public:
    platform::Ref<WindowAttributeBar> makeAttributeBar(VLDDocumentWindowController& controller) override {
        return platform::make<VLDAttributeViewController>(&controller, controller.graphicDocument(),
                                                          controller.documentView());
    }
};

} // namespace

// Members are set in the order the header declares them, so drawing exists when current takes it.
// The drawing view has no superview yet; the first sync places it.
VLDAttributeViewController::VLDAttributeViewController(VLDDocumentWindowController* controller,
                                                       VLDDocument* document, VLDDocumentView* view)
    : windowController(controller), graphicDocument(document), graphicView(view),
      text(platform::make<VLDTextAttributeView>()), bezier(platform::make<VLDBezierAttributeView>()),
      line(platform::make<VLDLineAttributeView>()), rectShape(platform::make<VLDRectShapeAttributeView>()),
      rect(platform::make<VLDRectAttributeView>()), align(platform::make<VLDAlignAttributeView>()),
      drawing(platform::make<VLDDrawingAttributeView>()), image(platform::make<VLDImageAttributeView>()),
      dimension(platform::make<VLDDimAttributeView>()), current(drawing.get()) {
    // The dimension view's arrow menu is the path view's.
    dimension->setBezAttrView(bezier.get());
    for (VLDAttributeView* each : allViews())
        each->setController(controller, document, view);
}

VLDAttributeViewController::~VLDAttributeViewController() {
    cleanControllerTriad();
}

std::vector<VLDAttributeView*> VLDAttributeViewController::allViews() const {
    return {text.get(),  bezier.get(), line.get(),    rectShape.get(), rect.get(),
            image.get(), align.get(),  drawing.get(), dimension.get()};
}

// The bar is a sibling of the scroll view, so it stays put while the drawing scrolls. Null without
// a controller or scroll view, or while the scroll view has no superview.
platform::View* VLDAttributeViewController::barContainer() const {
    VLDScrollView* scroll = windowController ? windowController->graphicScrollView() : nullptr;
    return scroll ? scroll->superview() : nullptr;
}

std::size_t VLDAttributeViewController::returnNumberSelectedGraphics() const {
    return graphicView ? graphicView->orderedSelectedGraphics().size() : 0;
}

// A null graphicView counts as nothing selected, so the dereference further down is reached only
// with a view.
VLDAttributeView* VLDAttributeViewController::attributeViewForSelection() const {
    const std::size_t n = returnNumberSelectedGraphics();
    if (n == 0)
        return drawing.get();
    if (n > 1)
        return align.get();
    VLDGraphic* focus = SelectCommands::focusGraphic(*graphicView);
    // The focused graphic may name another graphic as its focus, and the kind is judged from that
    // one.
    focus = focus ? focus->focusGraphic() : nullptr;
    if (!focus)
        return nullptr;
    switch (barKindForGraphic(*focus)) {
    case BarKind::text:
        return text.get();
    case BarKind::line:
        return line.get();
    case BarKind::rectShape:
        return rectShape.get();
    case BarKind::rect:
        return rect.get();
    case BarKind::dimension:
        return dimension.get();
    case BarKind::bezier:
        return bezier.get();
    case BarKind::image:
        return image.get();
    case BarKind::none:
        break;
    }
    return nullptr;
}

void VLDAttributeViewController::syncAttributesBar() {
    if (!visible)
        return;
    VLDAttributeView* chosen = attributeViewForSelection();
    platform::View* container = barContainer();
    // The second test covers a view that is current but not in the window: after construction,
    // with nothing selected, chosen and current are both the drawing view and it still has to be
    // added. It also retries after a sync that found no container.
    if (chosen != current || (chosen && !chosen->superview())) {
        if (current && current->superview())
            current->removeFromSuperview();
        if (chosen && container) {
            container->addSubview(platform::Ref<platform::View>::retaining(chosen));
            current = chosen;
            resizeAttributeView();
        } else {
            current = chosen;
        }
    }
    if (current)
        current->syncAttributesView();
    if (chosen)
        chosen->setNeedsDisplay(true);
}

void VLDAttributeViewController::resizeAttributeView() {
    platform::View* container = barContainer();
    if (!current || !container)
        return;
    // The container is flipped: the bar takes its top edge.
    const platform::Rect bounds = container->bounds();
    // The frame places the strip in the container, and the bounds let the controls count from 0,0.
    // adjustContentClip comes last because it hides groups by the new width.
    current->setFrame(
        platform::makeRect(bounds.origin.x, bounds.origin.y, bounds.size.width, kHeightAttributesBar));
    current->setBounds(platform::makeRect(0, 0, bounds.size.width, kHeightAttributesBar));
    current->adjustContentClip();
}

void VLDAttributeViewController::setAttributesBarVisible(bool show) {
    // Set before the sync below, which returns at once while this is false.
    visible = show;
    setWindowIsMain(true);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (show) {
        const auto sync = [this](const platform::Notification&) { syncAttributesBar(); };
        // Selection changes are observed on the view, attribute and painting order changes on the
        // document. The callbacks hold this, so they have to be removed before the controller
        // dies.
        center.addObserver(this, kGraphicViewSelectionDidChangeNotification, graphicView, sync);
        center.addObserver(this, kGraphicAttributeDidChangeNotification, graphicDocument, sync);
        center.addObserver(this, kPaintingOrderDidChangeNotification, graphicDocument, sync);
        syncAttributesBar();
    } else {
        center.removeObserver(this);
        if (current && current->superview())
            current->removeFromSuperview();
        if (graphicDocument && graphicDocument->pagesSpec() &&
            graphicDocument->pagesSpec()->displayRulers() && windowController &&
            windowController->graphicRuler())
            windowController->graphicRuler()->hostWindowDidResize();
    }
    // The zoom menu and the scrollers sit beside the bar's strip: both take the room it leaves or takes.
    if (!windowController || !windowController->graphicScrollView())
        return;
    if (VLDZoomMenuController* zoom = windowController->zoomMenuController())
        zoom->resizeZoomMenuView();
    windowController->adjustScrollersForRulers();
}

void VLDAttributeViewController::invalidateAttributeView() {
    if (current)
        current->setNeedsDisplay(true);
}

void VLDAttributeViewController::setWindowIsMain(bool isMain) {
    // Views outside the window get the state too, so one swapped in later already has it.
    for (VLDAttributeView* each : allViews())
        each->setWindowIsMain(isMain);
}

void VLDAttributeViewController::cleanControllerTriad() {
    // Observers go first, so no notification finds the bar half taken down.
    NotificationCenter::defaultCenter().removeObserver(this);
    windowController = nullptr;
    graphicDocument = nullptr;
    graphicView = nullptr;
    if (current && current->superview())
        current->removeFromSuperview();
    for (VLDAttributeView* each : allViews())
        each->cleanControllerTriad();
}

void installAttributeBar(bool install) {
    // A static maker outlives each window, so the registered pointer stays valid, and installing
    // twice registers the same object.
    static AttributeBarMaker maker;
    installWindowAttributeBarMaker(install ? &maker : nullptr);
}
