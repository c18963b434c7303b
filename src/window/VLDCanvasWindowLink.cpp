/*
 * Connects a canvas to its window controller for hold-off levels, rulers, the attributes bar,
 * zooming, drag scrolling and the tape overlay. Most calls pass straight through; the others first
 * fetch a ruler, scroll view, document or tape view and fall back to a neutral result when it is
 * absent. No hold-off count or zoom is stored here, so the controller and document remain the
 * source of that state.
 */
#include "window/VLDCanvasWindowLink.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDScrollView.h"
#include "window/VLDWindowLayout.h"
#include "window/WindowLinks.h"

#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"

void VLDCanvasWindowLink::pushWithUndoHoldOffSync(int level) {
    controller.pushWithUndoHoldOffSync(level);
}

void VLDCanvasWindowLink::popWithUndoHoldOffSync() {
    controller.popWithUndoHoldOffSync();
}

// This works on the ruler whether or not it is showing.
void VLDCanvasWindowLink::clearRulerStyleEditing() {
    if (VLDDocumentRuler* ruler = controller.graphicRuler())
        ruler->clearRulerStyleEditing();
}

double VLDCanvasWindowLink::heightHorizontalRuler() const {
    const VLDDocumentRuler* ruler = controller.graphicRuler();
    // A ruler that is off reports 0, so layout code can use the height without asking about the
    // switch.
    return ruler && controller.isRulerOn() ? ruler->rulerStyle().heightHorizontalRuler() : 0;
}

bool VLDCanvasWindowLink::displayRulers() const {
    return controller.isRulerOn();
}

bool VLDCanvasWindowLink::displayAttributesBar() const {
    return controller.displayAttributesBar();
}

void VLDCanvasWindowLink::turnAttributesBarOn() {
    controller.setAttributesBarOn();
}

void VLDCanvasWindowLink::syncAttributesBar() {
    // The visibility test guards the next call: a visible bar is taken to have a view controller.
    if (controller.attributesBarVisible())
        controller.attributeViewController()->syncAttributesBar();
}

void VLDCanvasWindowLink::scrollDragForWindowPosition(int code, double fraction) {
    controller.scrollDragForWindowPosition(code, fraction);
}

platform::Point VLDCanvasWindowLink::visibleMiddleInWindow() const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    if (!scroll)
        return {};
    const platform::Rect frame =
        scroll->contentView().convertRectToView(scroll->contentView().bounds(), nullptr);
    // Window coordinates are used throughout: a clip at (0, 50) sized 800 by 600 has its middle at
    // (400, 350).
    return {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
}

void VLDCanvasWindowLink::iKeyZoomIn() {
    const platform::Point middle = visibleMiddleInWindow();
    controller.iKeyZoomIn(middle, middle);
}

void VLDCanvasWindowLink::oKeyZoomOut() {
    // Both arguments get the visible middle, so a zoom by key does not depend on where the mouse
    // is.
    const platform::Point middle = visibleMiddleInWindow();
    controller.oKeyZoomOut(middle, middle);
}

void VLDCanvasWindowLink::setZoomPercent(double percent, platform::Point center) {
    if (VLDDocument* document = controller.graphicDocument())
        document->setZoomPercent(percent, center.x, center.y);
}

double VLDCanvasWindowLink::flatnessFromZoom() const {
    const VLDDocument* document = controller.graphicDocument();
    // The 0.6 is used only when there is no document to ask.
    return document ? document->flatnessFromZoom() : 0.6;
}

bool VLDCanvasWindowLink::anyHoldOffSync() const {
    return controller.anyHoldOffSync();
}

void VLDCanvasWindowLink::pushHoldOffSync(int level) {
    controller.pushHoldOffSync(level);
}

void VLDCanvasWindowLink::popHoldOffSync() {
    controller.popHoldOffSync();
}

void VLDCanvasWindowLink::clearHoldOffSync() {
    controller.clearHoldOffSync();
}

void VLDCanvasWindowLink::setScrollViewNeedsDisplay() {
    if (VLDScrollView* scroll = controller.graphicScrollView())
        scroll->setNeedsDisplay(true);
}

int VLDCanvasWindowLink::mousePositionOnWindow(platform::Point pointInWindow, bool dragging) const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    // Scrolling codes are for drags alone; any other mouse move returns kAutoScrollNone.
    if (!dragging || !scroll)
        return kAutoScrollNone;
    // Pointer and clip must share one space before they are compared, and the pointer is already
    // in the window's.
    const platform::Rect shown =
        scroll->contentView().convertRectToView(scroll->contentView().bounds(), nullptr);
    return static_cast<int>(autoScrollCode(pointInWindow, shown));
}

bool VLDCanvasWindowLink::tapeViewOnScreen() const {
    const WindowTapeView* tape = controller.tapeView();
    return tape && tape->tapeViewOnScreen();
}

void VLDCanvasWindowLink::redrawTapeViewInRect(platform::GraphicsContext& context,
                                               const platform::Rect& rect) {
    WindowTapeView* tape = controller.tapeView();
    const VLDDocumentView* view = controller.documentView();
    // The tape is drawn only when it is on screen and there is a drawing view to place it over.
    if (!tape || !view || !tape->tapeViewOnScreen())
        return;
    // The overlay draws in its own coordinates over the drawing view's.
    const platform::Point origin = tape->convertPointToView({}, view);
    context.saveGraphicsState();
    // The translation and the converted rectangle belong together: the first moves the tape's
    // origin to its place in the drawing view, the second states the dirty area from that origin.
    // With the origin at (100, 0), an area at x 130 is passed as x 30.
    context.concatenate(platform::AffineTransform::translation(origin.x, origin.y));
    tape->drawRect(context, tape->convertRectFromView(rect, view));
    // The caller's transform comes back here, so its later drawing is not displaced.
    context.restoreGraphicsState();
}
