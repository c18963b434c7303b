/*
 * Answers the document's zoom and on-screen questions by asking the window controller at each
 * call, so no result is cached here. Geometry comes from the drawing view and its scroll view,
 * which are used unchecked and must exist before these calls; the tool palettes are optional and
 * skipped when none are installed.
 */
#include "window/VLDZoomWindowBridge.h"

#include "canvas/CanvasGridPair.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphicRef.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"
#include "window/WindowToolPalettes.h"

platform::Point VLDZoomWindowBridge::currentScreenCenter() const {
    return controller.currentScreenCenter();
}

bool VLDZoomWindowBridge::hasClipView() const {
    return controller.documentView()->superview() != nullptr;
}

platform::Rect VLDZoomWindowBridge::clipViewBounds() const {
    return controller.graphicScrollView()->contentView().bounds();
}

// Takes a rectangle in the drawing view's coordinates; the result can be compared with
// clipViewBounds().
platform::Rect VLDZoomWindowBridge::convertRectToClipView(const platform::Rect& rect) const {
    return controller.documentView()->convertRectToView(rect, &controller.graphicScrollView()->contentView());
}

std::vector<platform::Ref<VLDGraphic>> VLDZoomWindowBridge::selectedGraphics() const {
    return controller.documentView()->selectedGraphics();
}

void VLDZoomWindowBridge::zoomPercentChanged() {
    // Zoom goes first, so the centre is set on a view already at the new scale.
    controller.setDocumentViewZoom();
    controller.setDocumentViewCenter();
    if (WindowToolPalettes* palettes = windowToolPalettes())
        palettes->zoomPercentChanged();
}

void VLDZoomWindowBridge::reloadUserToolEnables() {
    if (WindowToolPalettes* palettes = windowToolPalettes())
        palettes->reloadUserToolEnables(controller);
}

void VLDZoomWindowBridge::refreshRulers() {
    controller.refreshRulers();
}

void VLDZoomWindowBridge::redisplayScrollView() {
    controller.graphicScrollView()->setNeedsDisplay(true);
}

platform::Point VLDZoomWindowBridge::originForGrid() const {
    const VLDDocument* document = controller.graphicDocument();
    // A null document, a null pair or another pair type all give null here, and the origin is then
    // the zero point.
    const auto* grids = document ? dynamic_cast<const CanvasGridPair*>(document->gridPair()) : nullptr;
    return grids ? controller.documentView()->originForGrid(grids->gridSpacing(true)) : platform::Point{};
}

void VLDZoomWindowBridge::endEditing() {
    controller.documentView()->endEditing();
}
