/*
 * Forwards the zooming code's queries and notifications to one window's controller, reading the
 * current view state on each call. Queries go to the drawing view or its scroll view, both
 * dereferenced without a test, while a zoom change flows on from the window to the palettes if
 * there are any.
 */
#include "window/VLDZoomWindowHooks.h"

#include "canvas/CanvasGridPair.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"
#include "window/WindowToolPalettes.h"

platform::Point VLDZoomWindowHooks::currentScreenCenter() const {
    return controller.currentScreenCenter();
}

// Looks at the drawing view's parent only: a view not yet placed in another view answers false.
bool VLDZoomWindowHooks::hasClipView() const {
    return controller.documentView()->superview() != nullptr;
}

platform::Rect VLDZoomWindowHooks::clipViewBounds() const {
    return controller.graphicScrollView()->contentView().bounds();
}

platform::Rect VLDZoomWindowHooks::convertRectToClipView(const platform::Rect& rect) const {
    return controller.documentView()->convertRectToView(rect, &controller.graphicScrollView()->contentView());
}

std::vector<platform::Ref<VLDGraphic>> VLDZoomWindowHooks::selectedGraphics() const {
    return controller.documentView()->selectedGraphics();
}

// The window is updated before the palettes are told, so they hear of the zoom once the view has
// it.
void VLDZoomWindowHooks::zoomPercentChanged() {
    controller.setDocumentViewZoom();
    controller.setDocumentViewCenter();
    if (WindowToolPalettes* palettes = windowToolPalettes())
        palettes->zoomPercentChanged();
}

void VLDZoomWindowHooks::reloadUserToolEnables() {
    if (WindowToolPalettes* palettes = windowToolPalettes())
        palettes->reloadUserToolEnables(controller);
}

void VLDZoomWindowHooks::refreshRulers() {
    controller.refreshRulers();
}

void VLDZoomWindowHooks::redisplayScrollView() {
    controller.graphicScrollView()->setNeedsDisplay(true);
}

platform::Point VLDZoomWindowHooks::originForGrid() const {
    const VLDDocument* document = controller.graphicDocument();
    // The cast also yields null for a null grid pair, so one test covers each case without a
    // usable grid.
    const auto* grids = document ? dynamic_cast<const CanvasGridPair*>(document->gridPair()) : nullptr;
    return grids ? controller.documentView()->originForGrid(grids->gridSpacing(true)) : platform::Point{};
}

void VLDZoomWindowHooks::endEditing() {
    controller.documentView()->endEditing();
}
