/*
 * Answers the palettes' questions about one drawing and passes their zoom requests to it, through
 * a single remembered window controller. linkTo and mainDrawing set that controller; the methods
 * that need a drawing test it on each call, so an unlinked object does nothing or answers a
 * fallback: zoom 100, count 0, cursor mode 0 or false.
 */
#include "tools/VLDPaletteDrawingLink.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDAppHooks.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDWindowToolbar.h"

namespace {

// The drawing's zoom when the palettes ask without one.
constexpr double kTrueSizeZoom = 100;

} // namespace

VLDPaletteDrawing* VLDPaletteDrawingLink::linkTo(VLDDocumentWindowController* target) {
    // A controller without a document counts as none, so the methods below test only controller
    // before they use graphicDocument().
    controller = target && target->graphicDocument() ? target : nullptr;
    // Linking again redirects pointers handed out earlier, because the answer is this same object.
    return controller ? this : nullptr;
}

VLDPaletteDrawing* VLDPaletteDrawingLink::mainDrawing() {
    const VLDAppHooks* app = appHooks();
    // The cast gives null for a null pointer and for a main window of another kind; either one
    // clears the link.
    return linkTo(
        dynamic_cast<VLDDocumentWindowController*>(app ? app->mainWindowDocumentController() : nullptr));
}

double VLDPaletteDrawingLink::zoomPercent() const {
    return controller ? controller->graphicDocument()->zoomPercent() : kTrueSizeZoom;
}

void VLDPaletteDrawingLink::autoZoomPercent(double percent) {
    if (controller)
        controller->graphicDocument()->autoZoomPercent(percent);
}

void VLDPaletteDrawingLink::zoomSelectedGraphics() {
    if (controller)
        controller->graphicDocument()->zoomSelectedGraphics();
}

void VLDPaletteDrawingLink::zoomToFull() {
    if (controller)
        controller->graphicDocument()->zoomToFull();
}

void VLDPaletteDrawingLink::applyZoomToView() {
    if (!controller)
        return;
    controller->setDocumentViewZoom();
    controller->setDocumentViewCenter();
}

double VLDPaletteDrawingLink::screenCalibrationZoomPercent() const {
    return calibration ? calibration() : kTrueSizeZoom;
}

std::size_t VLDPaletteDrawingLink::selectedGraphicCount() const {
    return controller ? controller->documentView()->selectedGraphics().size() : 0;
}

std::size_t VLDPaletteDrawingLink::selectableGraphicCount() const {
    return controller ? controller->graphicDocument()->graphicsForSelectionCheckIncludeGuides(false).size()
                      : 0;
}

bool VLDPaletteDrawingLink::tapeCursorActive() const {
    return controller && controller->documentView()->tapeCursorActive();
}

std::int32_t VLDPaletteDrawingLink::cursorMode() const {
    return controller ? controller->graphicDocument()->cursorMode() : 0;
}

void VLDPaletteDrawingLink::clearToolbarSelection() {
    // One null test covers both an unlinked object and a window without a toolbar.
    if (VLDWindowToolbar* toolbar = controller ? controller->toolbar() : nullptr)
        toolbar->setSelectedItemIdentifier({});
}
