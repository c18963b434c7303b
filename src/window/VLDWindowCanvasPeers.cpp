#include "window/VLDWindowCanvasPeers.h"

#include "canvas/VLDDocumentView.h"
#include "shapes/VLDBezier.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"
#include "tools/VLDKnifeTool.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Image.h"

// Modes a press is offered to first: none of them is running.

bool VLDWindowCanvasPeers::gestureInProgress() const {
    return false;
}

void VLDWindowCanvasPeers::endGestureWithEvent(const platform::Event&) {}

bool VLDWindowCanvasPeers::abstractFillActive() const {
    return false;
}

void VLDWindowCanvasPeers::abstractFillWithEvent(const platform::Event&) {}

bool VLDWindowCanvasPeers::instantAlphaActive() const {
    return false;
}

void VLDWindowCanvasPeers::instantAlphaWithEvent(const platform::Event&) {}

bool VLDWindowCanvasPeers::checkTextHandlesWithEvent(VLDGraphic&, const platform::Event&) {
    return false;
}

// The tools.

void VLDWindowCanvasPeers::rubberbandZoomWithEvent(const platform::Event&) {}

void VLDWindowCanvasPeers::interactiveZoomWithEvent(const platform::Event&) {}

void VLDWindowCanvasPeers::vldRotateWithEvent(const platform::Event&) {}

void VLDWindowCanvasPeers::tapeToolSelectAndTrackMouseWithEvent(const platform::Event&) {}

void VLDWindowCanvasPeers::knifeWithEvent(const platform::Event& event) {
    if (VLDDocumentView* view = controller.documentView())
        ::knifeWithEvent(*view, event);
}

void VLDWindowCanvasPeers::bezInsertPointWithEvent(const platform::Event& event) {
    if (VLDDocumentView* view = controller.documentView())
        ::bezInsertPointWithEvent(*view, event);
}

void VLDWindowCanvasPeers::nodeEditAndTrackMouseWithEvent(const platform::Event& event) {
    if (VLDDocumentView* view = controller.documentView())
        view->nodeEditAndTrackMouseWithEvent(event);
}

void VLDWindowCanvasPeers::panWithEvent(const platform::Event&) {}

bool VLDWindowCanvasPeers::trackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    return view && view->trackKnob(knob, graphic, event);
}

bool VLDWindowCanvasPeers::tapeCursorActive() const {
    return false;
}

void VLDWindowCanvasPeers::popUpContextMenuWithEvent(const platform::Event&) {}

// Dragging the selection: with no drag image the graphics themselves move.

platform::Ref<platform::Image>
VLDWindowCanvasPeers::buildDragImageWithGraphics(const std::vector<platform::Ref<VLDGraphic>>&,
                                                 const platform::Rect&, const platform::Rect&,
                                                 platform::Point*) {
    return nullptr;
}

void VLDWindowCanvasPeers::duplicateDragWithEvent(const platform::Event&, const platform::Event&) {}

// Commands of the view.

void VLDWindowCanvasPeers::deselectAll() {
    if (VLDDocumentView* view = controller.documentView())
        view->deselectAll();
}

void VLDWindowCanvasPeers::startEditingGraphic(VLDGraphic& graphic, const platform::Event* event) {
    if (VLDDocumentView* view = controller.documentView())
        view->startEditingGraphic(graphic, event);
}

void VLDWindowCanvasPeers::convertToClosed() {
    if (VLDDocumentView* view = controller.documentView())
        view->convertToClosed();
}

void VLDWindowCanvasPeers::trimKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    if (VLDDocumentView* view = controller.documentView())
        view->trimKnobAtPoint(graphic, point);
}

void VLDWindowCanvasPeers::extendKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    if (VLDDocumentView* view = controller.documentView())
        view->extendKnobAtPoint(graphic, point);
}

std::int64_t VLDWindowCanvasPeers::openEndKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    return path ? path->openEndKnobAtPoint(point) : 0;
}

std::int64_t VLDWindowCanvasPeers::doubleClickClearStretchWithHitPoint(VLDGraphic&, platform::Point) {
    return 0;
}

void VLDWindowCanvasPeers::clearStretchOrRotation(std::int64_t) {}

void VLDWindowCanvasPeers::insertTextMenuAction(bool) {}

platform::Ref<VLDGraphic> VLDWindowCanvasPeers::newTextArea() {
    const platform::Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setSizeToFitUponEditComplete(true);
    return text;
}

void VLDWindowCanvasPeers::setSizeToFitUponEditComplete(VLDGraphic& text) {
    if (auto* area = dynamic_cast<VLDTextArea*>(&text))
        area->setSizeToFitUponEditComplete(true);
}

void VLDWindowCanvasPeers::setTextFrame(VLDGraphic& text, const platform::Rect& frame) {
    if (auto* area = dynamic_cast<VLDTextArea*>(&text)) {
        area->setHiddenBounds(frame);
        area->invalidateBounds();
    }
}

void VLDWindowCanvasPeers::prepareValidateText() {}

void VLDWindowCanvasPeers::beginTypingIntoText(VLDGraphic& text, const std::string& characters) {
    VLDDocumentView* view = controller.documentView();
    if (!view)
        return;
    view->startEditingGraphic(text, nullptr);
    if (VLDEditTextView* editor = view->activeEditTextView())
        editor->insertText(characters);
}

void VLDWindowCanvasPeers::dumpGraphicsLongForm(bool) {}

// The keyboard's other takers.

bool VLDWindowCanvasPeers::checkForSpacePan(const platform::Event&) {
    return false;
}

bool VLDWindowCanvasPeers::checkQuickKeys(const platform::Event&) {
    return false;
}

bool VLDWindowCanvasPeers::checkDropTangent() {
    return false;
}

bool VLDWindowCanvasPeers::checkDropNormal() {
    return false;
}

void VLDWindowCanvasPeers::clearSnaps() {
    if (VLDDocumentView* view = controller.documentView())
        view->clearSnaps();
}
