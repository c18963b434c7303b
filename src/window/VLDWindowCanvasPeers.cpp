/*
 * Passes presses, keys and commands on to the drawing view that the window controller holds at the
 * time of the call. Some methods go through the optional handlers of windowCanvasHooks(), some
 * call the view itself, and a few work on a graphic alone and need no view. Views and handlers are
 * tested before use, so a call that lacks one it needs answers false, 0 or null, or does nothing.
 * The file-local runTool, offerKey and offerDrop hold these tests for methods of the same shape.
 */
#include "window/VLDWindowCanvasPeers.h"

#include "canvas/VLDDocumentView.h"
#include "shapes/VLDBezier.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindowController.h"
#include "window/WindowCanvasHooks.h"

#include "platform/Image.h"

namespace {

// Fetches the table on each use instead of keeping it, so handlers are looked up as they stand at
// that moment.
const WindowCanvasHooks& hooks() {
    return windowCanvasHooks();
}

} // namespace

// Modes a press is offered to first.

bool VLDWindowCanvasPeers::gestureInProgress() const {
    const VLDDocumentView* view = controller.documentView();
    // The order of the operands matters: the handler takes the view by reference, so *view may be
    // formed only after the view is known not to be null, and the handler is called only when it
    // is installed.
    return view && hooks().gestureInProgress && hooks().gestureInProgress(*view);
}

void VLDWindowCanvasPeers::endGestureWithEvent(const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().endGesture)
        hooks().endGesture(*view, event);
}

bool VLDWindowCanvasPeers::abstractFillActive() const {
    const VLDDocumentView* view = controller.documentView();
    return view && hooks().abstractFillActive && hooks().abstractFillActive(*view);
}

void VLDWindowCanvasPeers::abstractFillWithEvent(const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().abstractFill)
        hooks().abstractFill(*view, event);
}

bool VLDWindowCanvasPeers::instantAlphaActive() const {
    const VLDDocumentView* view = controller.documentView();
    return view && hooks().instantAlphaActive && hooks().instantAlphaActive(*view);
}

void VLDWindowCanvasPeers::instantAlphaWithEvent(const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().instantAlpha)
        hooks().instantAlpha(*view, event);
}

bool VLDWindowCanvasPeers::checkTextHandlesWithEvent(VLDGraphic& editing, const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    return view && hooks().checkTextHandles && hooks().checkTextHandles(*view, editing, event);
}

// The tools.

namespace {

// Runs a tool whose handler returns nothing, so the caller does not learn whether a tool took the
// event. The handler comes in by reference and is not copied, so its entry in the table has to
// stay in place until the call returns.
void runTool(VLDDocumentWindowController& controller, const WindowCanvasHooks::EventHandler& tool,
             const platform::Event& event) {
    if (VLDDocumentView* view = controller.documentView(); view && tool)
        tool(*view, event);
}

} // namespace

void VLDWindowCanvasPeers::rubberbandZoomWithEvent(const platform::Event& event) {
    runTool(controller, hooks().rubberbandZoom, event);
}

void VLDWindowCanvasPeers::interactiveZoomWithEvent(const platform::Event& event) {
    runTool(controller, hooks().interactiveZoom, event);
}

void VLDWindowCanvasPeers::vldRotateWithEvent(const platform::Event& event) {
    runTool(controller, hooks().rotate, event);
}

void VLDWindowCanvasPeers::tapeToolSelectAndTrackMouseWithEvent(const platform::Event& event) {
    runTool(controller, hooks().tape, event);
}

void VLDWindowCanvasPeers::knifeWithEvent(const platform::Event& event) {
    runTool(controller, hooks().knife, event);
}

void VLDWindowCanvasPeers::bezInsertPointWithEvent(const platform::Event& event) {
    runTool(controller, hooks().insertVertex, event);
}

// Goes straight to the view: node editing is not one of the optional handlers here, so it works
// with an empty table too.
void VLDWindowCanvasPeers::nodeEditAndTrackMouseWithEvent(const platform::Event& event) {
    if (VLDDocumentView* view = controller.documentView())
        view->nodeEditAndTrackMouseWithEvent(event);
}

void VLDWindowCanvasPeers::panWithEvent(const platform::Event& event) {
    runTool(controller, hooks().pan, event);
}

bool VLDWindowCanvasPeers::trackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    return view && view->trackKnob(knob, graphic, event);
}

bool VLDWindowCanvasPeers::tapeCursorActive() const {
    const VLDDocumentView* view = controller.documentView();
    return view && hooks().tapeCursorActive && hooks().tapeCursorActive(*view);
}

void VLDWindowCanvasPeers::popUpContextMenuWithEvent(const platform::Event& event) {
    runTool(controller, hooks().popUpContextMenu, event);
}

// Dragging the selection: with no drag image the graphics themselves move.

platform::Ref<platform::Image> VLDWindowCanvasPeers::buildDragImageWithGraphics(
    const std::vector<platform::Ref<VLDGraphic>>& graphics, const platform::Rect& visibleBounds,
    const platform::Rect& hiddenBounds, platform::Point* clippedOffset) {
    VLDDocumentView* view = controller.documentView();
    // On this path clippedOffset is left as the caller passed it, so the caller has to check the
    // image before it reads the offset.
    if (!view || !hooks().buildDragImage)
        return nullptr;
    return hooks().buildDragImage(*view, graphics, visibleBounds, hiddenBounds, clippedOffset);
}

void VLDWindowCanvasPeers::duplicateDragWithEvent(const platform::Event& event,
                                                  const platform::Event& initialEvent) {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().duplicateDrag)
        hooks().duplicateDrag(*view, event, initialEvent);
}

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

// Needs no view, since the path itself answers for its ends. A graphic that is not a VLDBezier
// gives 0.
std::int64_t VLDWindowCanvasPeers::openEndKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    return path ? path->openEndKnobAtPoint(point) : 0;
}

std::int64_t VLDWindowCanvasPeers::doubleClickClearStretchWithHitPoint(VLDGraphic& text,
                                                                       platform::Point point) {
    VLDDocumentView* view = controller.documentView();
    // The && binds tighter than ?:, so both tests together choose between the handler's answer and
    // 0. With a view but no handler the result is 0.
    return view && hooks().doubleClickClearStretch ? hooks().doubleClickClearStretch(*view, text, point) : 0;
}

void VLDWindowCanvasPeers::clearStretchOrRotation(std::int64_t knob) {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().clearStretchOrRotation)
        hooks().clearStretchOrRotation(*view, knob);
}

void VLDWindowCanvasPeers::insertTextMenuAction(bool centered) {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().insertTextMenuAction)
        hooks().insertTextMenuAction(*view, centered);
}

// Only makes the text and sets its flag; placing it in a drawing is left to the caller, who gets a
// counted reference to it.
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
        // The frame is stored before the invalidation, so bounds worked out afterwards start from
        // the new frame.
        area->setHiddenBounds(frame);
        area->invalidateBounds();
    }
}

void VLDWindowCanvasPeers::prepareValidateText() {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().prepareValidateText)
        hooks().prepareValidateText(*view);
}

void VLDWindowCanvasPeers::beginTypingIntoText(VLDGraphic& text, const std::string& characters) {
    VLDDocumentView* view = controller.documentView();
    if (!view)
        return;
    // Editing starts first, because the editor asked for below belongs to that edit. The event is
    // null, as characters and not a press begin it.
    view->startEditingGraphic(text, nullptr);
    // Asked for only now, since the call above may change which editor is active. With none active
    // the characters are not inserted.
    if (VLDEditTextView* editor = view->activeEditTextView())
        editor->insertText(characters);
}

void VLDWindowCanvasPeers::dumpGraphicsLongForm(bool longForm) {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().dumpGraphicsLongForm)
        hooks().dumpGraphicsLongForm(*view, longForm);
}

// The keyboard's other takers.

namespace {

// Unlike runTool it reports back: true means that the handler took the key. A missing view or
// handler counts as not taken, so the key can still go to another taker.
bool offerKey(VLDDocumentWindowController& controller, const WindowCanvasHooks::KeyTaker& taker,
              const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    return view && taker && taker(*view, event);
}

// Tests drop before the call, since calling an empty std::function throws std::bad_function_call.
// The handler gets the view alone, without an event.
bool offerDrop(VLDDocumentWindowController& controller, const std::function<bool(VLDDocumentView&)>& drop) {
    VLDDocumentView* view = controller.documentView();
    return view && drop && drop(*view);
}

} // namespace

bool VLDWindowCanvasPeers::checkForSpacePan(const platform::Event& event) {
    return offerKey(controller, hooks().checkForSpacePan, event);
}

bool VLDWindowCanvasPeers::checkQuickKeys(const platform::Event& event) {
    return offerKey(controller, hooks().checkQuickKeys, event);
}

bool VLDWindowCanvasPeers::checkDropTangent() {
    return offerDrop(controller, hooks().checkDropTangent);
}

bool VLDWindowCanvasPeers::checkDropNormal() {
    return offerDrop(controller, hooks().checkDropNormal);
}

void VLDWindowCanvasPeers::clearSnaps() {
    if (VLDDocumentView* view = controller.documentView())
        view->clearSnaps();
}
