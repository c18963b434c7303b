/*
 * Shows the tool palettes one document window controller as the main drawing. mainDrawing asks the
 * application hooks for the controller on each call and links to it, and the other drawing calls
 * then answer for the controller linked last. Without a link, queries give neutral values such as
 * 100 percent, zero or an empty list, and commands do nothing. The controller is a plain pointer
 * that is not owned, so it must still exist whenever a call uses it.
 */
#include "tools/VLDPaletteDrawingBridge.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/AbstractFillCommands.h"
#include "canvas/commands/InstantAlphaCommands.h"
#include "canvas/view/ViewMenuState.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentZoomCommands.h"
#include "model/VLDGraphicRef.h"
#include "preferences/VLDAppHooks.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDWindowToolbar.h"

namespace {

// The drawing's zoom when the palettes ask without one.
constexpr double kTrueSizeZoom = 100;

} // namespace

// A controller without a document counts as none and also drops the earlier link. The other
// methods rely on this when they use graphicDocument() without a test. The result is this same
// object for every controller, so a pointer kept by a caller follows later links.
VLDPaletteDrawing* VLDPaletteDrawingBridge::linkTo(VLDDocumentWindowController* target) {
    controller = target && target->graphicDocument() ? target : nullptr;
    return controller ? this : nullptr;
}

VLDPaletteDrawing* VLDPaletteDrawingBridge::mainDrawing() {
    const VLDAppHooks* app = appHooks();
    // The cast gives null both for no controller and for one of another kind, and linkTo then
    // clears the link.
    return linkTo(
        dynamic_cast<VLDDocumentWindowController*>(app ? app->mainWindowDocumentController() : nullptr));
}

// Asks the application directly and leaves the link untouched, so the frame is available even for
// a window whose controller has no document.
std::optional<platform::Rect> VLDPaletteDrawingBridge::mainWindowFrame() const {
    const VLDAppHooks* app = appHooks();
    const auto* main =
        dynamic_cast<VLDDocumentWindowController*>(app ? app->mainWindowDocumentController() : nullptr);
    if (!main || !main->window())
        return std::nullopt;
    return main->window()->frame();
}

double VLDPaletteDrawingBridge::zoomPercent() const {
    return controller ? controller->graphicDocument()->zoomPercent() : kTrueSizeZoom;
}

void VLDPaletteDrawingBridge::autoZoomPercent(double percent) {
    // The command object is built for this one call, so nothing in it carries over to the next
    // zoom command.
    if (controller)
        VLDDocumentZoomCommands(*controller->graphicDocument()).autoZoomPercent(percent);
}

void VLDPaletteDrawingBridge::zoomSelectedGraphics() {
    if (controller)
        VLDDocumentZoomCommands(*controller->graphicDocument()).zoomSelectedGraphics();
}

void VLDPaletteDrawingBridge::zoomToFull() {
    if (controller)
        VLDDocumentZoomCommands(*controller->graphicDocument()).zoomToFull();
}

void VLDPaletteDrawingBridge::applyZoomToView() {
    if (!controller)
        return;
    controller->setDocumentViewZoom();
    controller->setDocumentViewCenter();
}

double VLDPaletteDrawingBridge::screenCalibrationZoomPercent() const {
    // Independent of the link. The test is needed because calling an empty std::function throws.
    return calibration ? calibration() : kTrueSizeZoom;
}

// Keeps the order of the view's selection. The pointers do not own the graphics, so they should be
// used at once and not stored.
std::vector<VLDGraphic*> VLDPaletteDrawingBridge::selectedGraphics() const {
    std::vector<VLDGraphic*> graphics;
    if (controller)
        for (const platform::Ref<VLDGraphic>& graphic : controller->documentView()->selectedGraphics())
            graphics.push_back(graphic.get());
    return graphics;
}

platform::UndoManager* VLDPaletteDrawingBridge::undoManager() const {
    return controller ? controller->graphicDocument()->undoManager() : nullptr;
}

bool VLDPaletteDrawingBridge::canSendSelection(Stacking where) const {
    const VLDDocumentView* view = controller ? controller->documentView() : nullptr;
    if (!view)
        return false;
    const ViewMenuState& state = view->menuState();
    const ViewMenuState::Graphics& selected = view->selectedGraphics();
    // Each direction has its own test, given the same selection. The return after the switch
    // covers a value outside the four cases.
    switch (where) {
    case Stacking::front:
        return state.canSendToFrontWithGraphics(selected);
    case Stacking::back:
        return state.canSendToBackWithGraphics(selected);
    case Stacking::forward:
        return state.canSendForwardWithGraphics(selected);
    case Stacking::backward:
        return state.canSendBackwardWithGraphics(selected);
    }
    return false;
}

std::size_t VLDPaletteDrawingBridge::selectedGraphicCount() const {
    return controller ? controller->documentView()->selectedGraphics().size() : 0;
}

// The false argument leaves guides out: three shapes and one guide count as 3.
std::size_t VLDPaletteDrawingBridge::selectableGraphicCount() const {
    return controller ? controller->graphicDocument()
                            ->layerGraphics()
                            .graphicsForSelectionCheckIncludeGuides(false)
                            .size()
                      : 0;
}

bool VLDPaletteDrawingBridge::tapeCursorActive() const {
    return controller && controller->documentView()->crossHairs().tapeCursorActive();
}

std::int32_t VLDPaletteDrawingBridge::cursorMode() const {
    return controller ? controller->graphicDocument()->cursorMode() : 0;
}

void VLDPaletteDrawingBridge::clearToolbarSelection() {
    // A window may have no toolbar even when a controller is linked; the one null test covers both
    // cases.
    if (VLDWindowToolbar* toolbar = controller ? controller->toolbar() : nullptr)
        toolbar->setSelectedItemIdentifier({});
}

void VLDPaletteDrawingBridge::instantAlphaUserToolPalette() {
    // Here the view is tested as well, because the command object takes it by reference and a null
    // pointer must not be dereferenced.
    if (controller && controller->documentView())
        InstantAlphaCommands(*controller->documentView()).instantAlphaUserToolPalette();
}

void VLDPaletteDrawingBridge::abstractFillFromUserTools() {
    if (controller && controller->documentView())
        AbstractFillCommands(*controller->documentView()).abstractFillFromUserTools();
}
