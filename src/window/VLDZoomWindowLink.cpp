/*
 * Connects zooming to a window through its controller: view queries are answered live, and a
 * changed zoom is pushed to the drawing view and then to the palettes. The controller must already
 * have its drawing view and scroll view, since only the palettes, the document and its grid pair
 * are tested for null.
 */
#include "window/VLDZoomWindowLink.h"

#include "canvas/CanvasLinks.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"
#include "window/WindowLinks.h"

platform::Point VLDZoomWindowLink::currentScreenCenter() const {
    return controller.currentScreenCenter();
}

bool VLDZoomWindowLink::hasClipView() const {
    return controller.documentView()->superview() != nullptr;
}

platform::Rect VLDZoomWindowLink::clipViewBounds() const {
    return controller.graphicScrollView()->contentView().bounds();
}

// Converts from the drawing view's space to that of the scroll view's content view, the same space
// clipViewBounds() reports in.
platform::Rect VLDZoomWindowLink::convertRectToClipView(const platform::Rect& rect) const {
    return controller.documentView()->convertRectToView(rect, &controller.graphicScrollView()->contentView());
}

std::vector<platform::Ref<VLDGraphic>> VLDZoomWindowLink::selectedGraphics() const {
    return controller.documentView()->selectedGraphics();
}

void VLDZoomWindowLink::zoomPercentChanged() {
    controller.setDocumentViewZoom();
    // Centring follows the zoom because the visible area depends on the scale.
    controller.setDocumentViewCenter();
    if (WindowToolPalettes* palettes = windowToolPalettes())
        palettes->zoomPercentChanged();
}

void VLDZoomWindowLink::reloadUserToolEnables() {
    if (WindowToolPalettes* palettes = windowToolPalettes())
        palettes->reloadUserToolEnables(controller);
}

void VLDZoomWindowLink::refreshRulers() {
    controller.refreshRulers();
}

void VLDZoomWindowLink::redisplayScrollView() {
    controller.graphicScrollView()->setNeedsDisplay(true);
}

platform::Point VLDZoomWindowLink::originForGrid() const {
    const VLDDocument* document = controller.graphicDocument();
    const auto* grids = document ? dynamic_cast<const CanvasGridPair*>(document->gridPair()) : nullptr;
    // Without a CanvasGridPair the grid starts at the default point, and the drawing view isn't
    // asked.
    return grids ? controller.documentView()->originForGrid(grids->gridSpacing(true)) : platform::Point{};
}

void VLDZoomWindowLink::endEditing() {
    controller.documentView()->endEditing();
}
