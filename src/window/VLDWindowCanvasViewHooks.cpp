/*
 * Answers the drawing view's requests by routing them to the view that the window controller
 * holds. Many tools and modes go to the optional handlers of windowCanvasHooks(); knob tracking,
 * cross hairs and snaps go to objects the view hands out, and selection, path, duplicate and text
 * insertion commands to short-lived objects built over the view. Clearing a text's stretch or
 * rotation is worked out here, with swapStretchAndRotation making the change undoable. Calls that
 * need a view and find none do nothing, or answer false, 0 or null.
 */
#include "window/VLDWindowCanvasViewHooks.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/DuplicateCommands.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/TextInsertionCommands.h"
#include "shapes/VLDBezier.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindowController.h"
#include "window/WindowCanvasHooks.h"

#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <optional>

namespace {

const WindowCanvasHooks& hooks() {
    return windowCanvasHooks();
}

// Sets the text's stretch and rotation, registering the swap back for undo.
void swapStretchAndRotation(platform::UndoManager& undo, const platform::Ref<VLDTextArea>& text,
                            std::optional<platform::AffineTransform> stretch, double rotation) {
    // The old values are read before anything is set, as the undo closure below needs them. Going
    // from a rotation of 0.5 to 0 keeps 0.5 here; undoing calls the function with 0.5, which in
    // turn keeps 0 for the way back.
    const std::optional<platform::AffineTransform> oldStretch = text->combinedTransforms();
    const double oldRotation = text->rotateRadiansText();
    // willChange() and didChange() bracket the edit, so the setters, the invalidation and the
    // reflow stay between them.
    text->willChange();
    text->setCombinedTransforms(std::move(stretch));
    text->setRotateRadiansText(rotation);
    text->invalidateBounds();
    // The flag is set before reflowText(), so the layout is already marked out of date when the
    // reflow runs with the new stretch and rotation.
    text->setNeedsReflow(true);
    text->reflowText();
    text->didChange();
    // The closure holds a counted reference, so the text stays alive as long as the closure does,
    // even when it has left the drawing. The manager is captured by reference and has to outlive
    // the closure.
    undo.registerUndo(text.get(), [&undo, text, oldStretch, oldRotation] {
        swapStretchAndRotation(undo, text, oldStretch, oldRotation);
    });
}

} // namespace

// Modes a press is offered to first.

bool VLDWindowCanvasViewHooks::abstractFillActive() const {
    const VLDDocumentView* view = controller.documentView();
    return view && hooks().abstractFillActive && hooks().abstractFillActive(*view);
}

void VLDWindowCanvasViewHooks::abstractFillWithEvent(const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().abstractFill)
        hooks().abstractFill(*view, event);
}

bool VLDWindowCanvasViewHooks::instantAlphaActive() const {
    const VLDDocumentView* view = controller.documentView();
    return view && hooks().instantAlphaActive && hooks().instantAlphaActive(*view);
}

void VLDWindowCanvasViewHooks::instantAlphaWithEvent(const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().instantAlpha)
        hooks().instantAlpha(*view, event);
}

bool VLDWindowCanvasViewHooks::checkTextHandlesWithEvent(VLDGraphic& editing, const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    return view && hooks().checkTextHandles && hooks().checkTextHandles(*view, editing, event);
}

// The tools.

namespace {

// Shared by the tools whose handlers return nothing. The view is declared inside the if, so it is
// tested together with the handler before *view is formed. The handler is passed by reference and
// must stay in its table entry until it returns.
void runTool(VLDDocumentWindowController& controller, const WindowCanvasHooks::EventHandler& tool,
             const platform::Event& event) {
    if (VLDDocumentView* view = controller.documentView(); view && tool)
        tool(*view, event);
}

} // namespace

void VLDWindowCanvasViewHooks::rubberbandZoomWithEvent(const platform::Event& event) {
    runTool(controller, hooks().rubberbandZoom, event);
}

void VLDWindowCanvasViewHooks::interactiveZoomWithEvent(const platform::Event& event) {
    runTool(controller, hooks().interactiveZoom, event);
}

void VLDWindowCanvasViewHooks::vldRotateWithEvent(const platform::Event& event) {
    runTool(controller, hooks().rotate, event);
}

void VLDWindowCanvasViewHooks::tapeToolSelectAndTrackMouseWithEvent(const platform::Event& event) {
    runTool(controller, hooks().tape, event);
}

void VLDWindowCanvasViewHooks::knifeWithEvent(const platform::Event& event) {
    runTool(controller, hooks().knife, event);
}

void VLDWindowCanvasViewHooks::bezInsertPointWithEvent(const platform::Event& event) {
    runTool(controller, hooks().insertVertex, event);
}

void VLDWindowCanvasViewHooks::nodeEditAndTrackMouseWithEvent(const platform::Event& event) {
    if (VLDDocumentView* view = controller.documentView())
        view->nodeEditAndTrackMouseWithEvent(event);
}

void VLDWindowCanvasViewHooks::panWithEvent(const platform::Event& event) {
    runTool(controller, hooks().pan, event);
}

bool VLDWindowCanvasViewHooks::trackKnob(std::int64_t knob, VLDGraphic& graphic,
                                         const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    // Knob tracking belongs to an object the view hands out, so the view is tested before that
    // object is asked for. False also stands for a missing view.
    return view && view->knobTracking().trackKnob(knob, graphic, event);
}

void VLDWindowCanvasViewHooks::tapeMouseMovedWithEvent(const platform::Event& event) {
    runTool(controller, hooks().tapeMouseMoved, event);
}

bool VLDWindowCanvasViewHooks::tapeCursorActive() const {
    const VLDDocumentView* view = controller.documentView();
    return view && hooks().tapeCursorActive && hooks().tapeCursorActive(*view);
}

void VLDWindowCanvasViewHooks::popUpContextMenuWithEvent(const platform::Event& event) {
    // A press held still opens the drawing's own menu where a secondary click would.
    if (VLDDocumentView* view = controller.documentView())
        view->popUpContextMenu(view->menuForEvent(event), event);
}

// Dragging the selection: a picture of the graphics moves in their place.

platform::Ref<platform::Image> VLDWindowCanvasViewHooks::buildDragImageWithGraphics(
    const std::vector<platform::Ref<VLDGraphic>>& graphics, const platform::Rect& visibleBounds,
    const platform::Rect& hiddenBounds, platform::Point* clippedOffset) {
    VLDDocumentView* view = controller.documentView();
    // clippedOffset is not touched on this path, so a caller must not read it after a null image.
    if (!view)
        return nullptr;
    return view->dragImages().buildDragImageWithGraphics(graphics, visibleBounds, hiddenBounds,
                                                         clippedOffset);
}

void VLDWindowCanvasViewHooks::duplicateDragWithEvent(const platform::Event& event,
                                                      const platform::Event& initialEvent) {
    VLDDocumentView* view = controller.documentView();
    // The command object is a temporary that lives until the end of the statement, so no member of
    // it carries over from one drag to the next.
    if (view != nullptr)
        DuplicateCommands(*view).duplicateDragWithEvent(event, initialEvent);
}

// Commands of the view.

void VLDWindowCanvasViewHooks::deselectAll() {
    if (VLDDocumentView* view = controller.documentView())
        SelectCommands(*view).deselectAll();
}

void VLDWindowCanvasViewHooks::startEditingGraphic(VLDGraphic& graphic, const platform::Event* event) {
    if (VLDDocumentView* view = controller.documentView())
        view->startEditingGraphic(graphic, event);
}

void VLDWindowCanvasViewHooks::convertToClosed() {
    if (VLDDocumentView* view = controller.documentView())
        PathCommands(*view).convertToClosed();
}

void VLDWindowCanvasViewHooks::trimKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    if (VLDDocumentView* view = controller.documentView())
        PathCommands(*view).trimKnobAtPoint(graphic, point);
}

void VLDWindowCanvasViewHooks::extendKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    if (VLDDocumentView* view = controller.documentView())
        PathCommands(*view).extendKnobAtPoint(graphic, point);
}

std::int64_t VLDWindowCanvasViewHooks::openEndKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    return path ? path->openEndKnobAtPoint(point) : 0;
}

std::int64_t VLDWindowCanvasViewHooks::doubleClickClearStretchWithHitPoint(VLDGraphic& text,
                                                                           platform::Point point) {
    // Only reads the text; the clearing itself is done by clearStretchOrRotation(). A graphic that
    // is not a VLDTextArea gives 0.
    const auto* area = dynamic_cast<const VLDTextArea*>(&text);
    return area ? area->doubleClickClearStretchWithHitPoint(point) : 0;
}

// Works on the whole selection, not on one graphic: each VLDTextArea in it gets its own new values
// and its own undo registration, and other graphics are skipped.
void VLDWindowCanvasViewHooks::clearStretchOrRotation(std::int64_t knob) {
    VLDDocumentView* view = controller.documentView();
    if (!view)
        return;
    // 9 clears the horizontal stretch, 10 the vertical, 11 both, 12 the rotation, of every selected text.
    GraphicDocument* document = view->graphicDocument();
    platform::UndoManager* undo = document ? document->undoManager() : nullptr;
    // Without a document or its undo manager nothing is cleared, so no text loses its stretch or
    // rotation without a way back.
    if (!undo)
        return;
    for (const platform::Ref<VLDGraphic>& graphic : view->selectedGraphics()) {
        auto* text = dynamic_cast<VLDTextArea*>(graphic.get());
        if (!text)
            continue;
        const platform::Ref<VLDTextArea> kept = platform::Ref<VLDTextArea>::retaining(text);
        // A text with no stored transform starts from the default struct, the same value that the
        // test further down treats as no stretch.
        platform::AffineTransformStruct m = text->combinedTransforms()
                                                ? text->combinedTransforms()->transformStruct()
                                                : platform::AffineTransformStruct{};
        double rotation = text->rotateRadiansText();
        // The corner knob passes both this test and the next, so it resets both factors. With m11
        // at 2 and m22 at 1.5, kKnobStretchX leaves 1 and 1.5, kKnobStretchY leaves 2 and 1, and
        // kKnobStretchCorner leaves 1 and 1.
        if (knob == VLDTextArea::kKnobStretchX || knob == VLDTextArea::kKnobStretchCorner)
            m.m11 = 1;
        if (knob == VLDTextArea::kKnobStretchY || knob == VLDTextArea::kKnobStretchCorner)
            m.m22 = 1;
        // The rotation knob leaves the matrix alone and the stretch knobs leave the rotation
        // alone, so the value that is not cleared is written back as it was.
        if (knob == VLDTextArea::kKnobRotate)
            rotation = 0;
        // Stays empty when the matrix has come out equal to the default struct, so a fully cleared
        // text is stored like one without a transform instead of with a matrix that changes
        // nothing.
        std::optional<platform::AffineTransform> stretch;
        if (m != platform::AffineTransformStruct{}) {
            stretch = platform::AffineTransform();
            stretch->setTransformStruct(m);
        }
        swapStretchAndRotation(*undo, kept, std::move(stretch), rotation);
    }
}

void VLDWindowCanvasViewHooks::insertTextMenuAction(bool centered) {
    VLDDocumentView* view = controller.documentView();
    // A missing view fails this test even when centered is true, so the second branch has to test
    // the view again.
    if (view && centered)
        TextInsertionCommands(*view).insertCenteredTextMenuAction();
    else if (view)
        TextInsertionCommands(*view).insertTextMenuAction();
}

platform::Ref<VLDGraphic> VLDWindowCanvasViewHooks::newTextArea() {
    const platform::Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setSizeToFitUponEditComplete(true);
    return text;
}

void VLDWindowCanvasViewHooks::setSizeToFitUponEditComplete(VLDGraphic& text) {
    if (auto* area = dynamic_cast<VLDTextArea*>(&text))
        area->setSizeToFitUponEditComplete(true);
}

void VLDWindowCanvasViewHooks::setTextFrame(VLDGraphic& text, const platform::Rect& frame) {
    if (auto* area = dynamic_cast<VLDTextArea*>(&text)) {
        area->setHiddenBounds(frame);
        area->invalidateBounds();
    }
}

void VLDWindowCanvasViewHooks::prepareValidateText() {
    VLDDocumentView* view = controller.documentView();
    if (view && hooks().prepareValidateText)
        hooks().prepareValidateText(*view);
}

void VLDWindowCanvasViewHooks::beginTypingIntoText(VLDGraphic& text, const std::string& characters) {
    VLDDocumentView* view = controller.documentView();
    if (!view)
        return;
    view->startEditingGraphic(text, nullptr);
    // Read after editing has begun, because that call may put another editor in place. If none is
    // active, the characters are not inserted.
    if (VLDEditTextView* editor = view->activeEditTextView())
        editor->insertText(characters);
}

// The parameter has no name because its value is not used. With NDEBUG defined the body is empty
// and the call does nothing.
void VLDWindowCanvasViewHooks::dumpGraphicsLongForm(bool) {
#ifndef NDEBUG
    // The diagnostic dump is for debug builds only.
    if (VLDDocumentView* view = controller.documentView())
        view->dumpGraphicsLongForm();
#endif
}

// The keyboard's other takers.

namespace {

// Returns the handler's own answer, true when it took the key. A missing view or handler gives
// false, so the key is still free for others.
bool offerKey(VLDDocumentWindowController& controller, const WindowCanvasHooks::KeyTaker& taker,
              const platform::Event& event) {
    VLDDocumentView* view = controller.documentView();
    return view && taker && taker(*view, event);
}

} // namespace

bool VLDWindowCanvasViewHooks::checkForSpacePan(const platform::Event& event) {
    return offerKey(controller, hooks().checkForSpacePan, event);
}

bool VLDWindowCanvasViewHooks::checkQuickKeys(const platform::Event& event) {
    return offerKey(controller, hooks().checkQuickKeys, event);
}

// Answered by the view's own cross hairs, so it does not depend on an installed handler.
bool VLDWindowCanvasViewHooks::checkDropTangent() {
    VLDDocumentView* view = controller.documentView();
    return view && view->crossHairs().checkDropTangent();
}

bool VLDWindowCanvasViewHooks::checkDropNormal() {
    VLDDocumentView* view = controller.documentView();
    return view && view->crossHairs().checkDropNormal();
}

void VLDWindowCanvasViewHooks::clearSnaps() {
    if (VLDDocumentView* view = controller.documentView())
        view->snapIndicators().clearSnaps();
}
