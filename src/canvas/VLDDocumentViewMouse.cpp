/*
 * Takes a mouse press on the canvas and hands it to whatever should act on it. mouseDown offers it
 * to the active modes, the text being edited and the double-click handler; if none takes it, zoom,
 * graphic creation, a selection tool and the palette's action tool follow in that order. Many
 * tools are reached through hooks, and one without hooks simply does nothing. The tool state may
 * be absent, in which case the press selects. One-shot tools hand back to the tape while its
 * cursor is active, otherwise to select.
 */
#include "canvas/VLDDocumentView.h"

#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "model/VLDGraphic.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaTabMarkers.h"

#include "platform/NotificationCenter.h"

using platform::Point;
using platform::Ref;

// The leading :: reaches the free function; without it the method would call itself without end.
void VLDDocumentView::flushDeferredPanelSync() const {
    ::flushDeferredPanelSync();
}

void VLDDocumentView::invalidateSelectedGraphics() {
    for (const Ref<VLDGraphic>& graphic : selectedGraphics())
        invalidateGraphic(*graphic);
}

// The hooks are asked as well, so that toolToReturnTo never names a tape that could not run.
bool VLDDocumentView::tapeCursorActive() const {
    return crossHairs_.tapeCursorActive() && canvasToolHooks(CanvasTool::tape);
}

int VLDDocumentView::toolToReturnTo() const {
    return tapeCursorActive() ? kActionToolTape : kActionToolSelect;
}

// Answers whether hooks are installed, not whether the tool changed anything. mouseDown uses this
// to let a press go on when an active mode has no tool behind it.
bool VLDDocumentView::runInstalledTool(CanvasTool tool, const platform::Event& event) {
    CanvasToolHooks* hooks = canvasToolHooks(tool);
    if (hooks)
        hooks->trackWithEvent(*this, event);
    return hooks != nullptr;
}

void VLDDocumentView::resetToolSelection() {
    if (CanvasToolState* tools = canvasToolState())
        tools->resetToolSelectionWithTool(toolToReturnTo());
}

// mouseDown has no early return, so each press ends here, whichever branch took it.
void VLDDocumentView::finishPress() {
    snapIndicators_.clearSnaps();
    flushDeferredPanelSync();
}

// handled carries the decision from stage to stage: once it is true after the double-click test,
// no tool runs. A new stage must set it and not return, or finishPress would be missed.
void VLDDocumentView::mouseDown(const platform::Event& event) {
    CanvasToolState* tools = canvasToolState();
    CanvasWindow* window = canvasWindow();
    bool handled = false;

    // A press ends a running gesture and the ruler's style editing, then goes on.
    if (gestures_.gestureInProgress())
        gestures_.endGestureWithEvent(event);
    if (window && document_ && document_->layerWindow() && document_->layerWindow()->isRulerOn())
        window->clearRulerStyleEditing();

    bool modeRan = false;
    if (abstractFillActive())
        modeRan = runInstalledTool(CanvasTool::bucketFill, event);
    // The call stands to the left of ||, so instant alpha gets the press even when the fill has
    // already run.
    if (instantAlphaImage())
        modeRan = runInstalledTool(CanvasTool::instantAlpha, event) || modeRan;
    handled = modeRan;
    if (!modeRan) {
        if (VLDGraphic* editing = editingGraphic()) {
            auto* text = dynamic_cast<VLDTextArea*>(editing);
            // Link handles are tried only for a text inside another graphic, and if they take the
            // press the tab markers are not asked.
            const bool linkHandled = text && text->acceptsTextLink() && text->allowTextLink() &&
                                     text->containingGraphic() &&
                                     knobTracking_.checkLinkHandlesWithEvent(*text, event);
            // The tab markers above an edited text take their presses first.
            const bool tabsHandled = !linkHandled && text && text->tabsOnScreen() &&
                                     VLDTextAreaTabMarkers(*text).checkTabAdjustWithEvent(event, *this);
            if (linkHandled || tabsHandled) {
                handled = true;
            } else {
                // A click away from the edited text only ends the editing, unless a creation tool makes
                // the same press create a graphic.
                endEditing();
                // With a creation tool chosen the press stays unhandled and goes on to create;
                // with any other tool it is used up by ending the editing.
                handled = !(tools && tools->currentGraphicClass());
            }
        }
    }
    // Triple clicks come here too. The handler's answer replaces the earlier one, so a press it
    // declines goes on to the tools.
    if (event.clickCount() >= 2)
        handled = handleDoubleClickWithEvent(event);
    lastClearedSelection_ = nullptr;

    // The drag zoom wins if both are set.
    if (!handled && tools && (tools->zoomDrag() || tools->zoomInteractive())) {
        runInstalledTool(tools->zoomDrag() ? CanvasTool::rubberbandZoom : CanvasTool::interactiveZoom, event);
        resetToolSelection();
    } else if (handled) {
        // Taken by a mode, the edited text or a double click.
    } else if (const CanvasGraphicClass* graphicClass = tools ? tools->currentGraphicClass() : nullptr) {
        // The hold-off covers the clearing alone and is popped before the graphic is created, so
        // the creation does not fall under it.
        if (window)
            window->pushWithUndoHoldOffSync(kHoldOffBoth);
        clearSelection();
        if (window)
            window->popWithUndoHoldOffSync();
        // The palette may change its class while the graphic is made.
        const CanvasGraphicClass chosen = *graphicClass;
        createGraphicOfClass(chosen, event);
        // Reset before the notification is posted, so observers already find the tool that
        // follows.
        resetToolSelection();
        platform::NotificationCenter::defaultCenter().postNotificationName(
            kGraphicViewSelectionDidChangeNotification, this);
    } else if (tools && tools->selectionTool() != kSelectionToolNone) {
        selectWithEvent(event, tools->selectionTool());
        tools->selectionToolWasUsedResetTool(toolToReturnTo());
    } else {
        runActionTool(event, tools ? tools->toolPalletTool() : kActionToolSelect);
        invalidateSelectedGraphics();
    }
    finishPress();
}

// A tool number not listed here does nothing. The results of runInstalledTool are ignored, as
// nothing further depends on them.
void VLDDocumentView::runActionTool(const platform::Event& event, int tool) {
    switch (tool) {
    case kActionToolSelect:
        selectAndTrackMouseWithEvent(event);
        return;
    case kActionToolHand:
        selectAndMoveWithEvent(event);
        // The state is fetched after the tracking has ended, and the move is cleared only then.
        if (CanvasToolState* tools = canvasToolState())
            tools->clearHandToolMove();
        return;
    default:
        break;
    }
    switch (tool) {
    case kActionToolRotate:
        runInstalledTool(CanvasTool::rotate, event);
        break;
    case kActionToolTape:
        runInstalledTool(CanvasTool::tape, event);
        break;
    case kActionToolKnife:
        runInstalledTool(CanvasTool::knife, event);
        break;
    case kActionToolInsertVertex:
        runInstalledTool(CanvasTool::insertVertex, event);
        break;
    case kActionToolNodeEdit:
        nodeEditAndTrackMouseWithEvent(event);
        break;
    default:
        break;
    }
}

// Runs one rubberband, lasso or pick selection, combined with the existing selection according to
// the select action.
void VLDDocumentView::selectWithEvent(const platform::Event& event, int selectionTool) {
    CanvasToolState* tools = canvasToolState();
    const int action = tools ? tools->selectAction() : kSelectActionSelect;
    switch (selectionTool) {
    case kSelectionToolRectTouching:
    case kSelectionToolRectEnclosing:
    case kSelectionToolFreeTouching:
    case kSelectionToolFreeEnclosing: {
        // Has to come before the tracking, since it may empty the selection and sets whether the
        // rubberband selects or deselects.
        setSelectAction(action, event);
        const bool enclosing =
            selectionTool == kSelectionToolRectEnclosing || selectionTool == kSelectionToolFreeEnclosing;
        const ViewRubberband::RubberbandTest test =
            enclosing ? &ViewRubberband::graphicsInsidePath : &ViewRubberband::graphicsIntersectingPath;
        // Relies on the numbering: both rectangle tools must lie at or below
        // kSelectionToolRectEnclosing and both free ones above it.
        if (selectionTool <= kSelectionToolRectEnclosing)
            rubberband_.rubberbandSelectWithEvent(event, test);
        else
            rubberband_.freeLassoSelectWithEvent(event, test);
        break;
    }
    case kSelectionToolTopPick:
    case kSelectionToolBottomPick:
        pickSelectWithEvent(event, selectionTool == kSelectionToolTopPick);
        break;
    default:
        break;
    }
    invalidateSelectedGraphics();
    flushDeferredPanelSync();
}

// The deselecting flag outlives the press, so each known action sets it one way or the other. Only
// a plain select without Shift empties the selection first.
void VLDDocumentView::setSelectAction(int action, const platform::Event& event) {
    switch (action) {
    case kSelectActionSelect:
        if (!(event.modifierFlags() & platform::kShiftKeyFlag))
            clearSelection();
        rubberband_.setRubberbandIsDeselecting(false);
        break;
    case kSelectActionDeselect:
        rubberband_.setRubberbandIsDeselecting(true);
        break;
    case kSelectActionAdd:
        rubberband_.setRubberbandIsDeselecting(false);
        break;
    default:
        break;
    }
}

// Changes one graphic under the pointer, scanning from the top or from the bottom of the stack.
void VLDDocumentView::pickSelectWithEvent(const platform::Event& event, bool topPick) {
    const Point point = convertPointFromWindow(event.locationInWindow());
    const std::vector<Ref<VLDGraphic>> hits = hitTesting_.selCheckGraphicsUnderPoint(point);
    CanvasToolState* tools = canvasToolState();
    int action = tools ? tools->selectAction() : kSelectActionSelect;
    const platform::ModifierFlags flags =
        event.modifierFlags() & platform::kDeviceIndependentModifierFlagsMask;
    // Modifiers count only while the action is plain select. Command is tested first, so Command
    // with Shift deselects; other keys leave the action as it is.
    if (action == kSelectActionSelect && flags != 0) {
        if (flags & platform::kCommandKeyFlag)
            action = kSelectActionDeselect;
        else if (flags & platform::kShiftKeyFlag)
            action = kSelectActionAdd;
    }
    // A press on empty canvas clears the selection even when adding or deselecting.
    if (hits.empty() || action == kSelectActionSelect)
        clearSelection();
    if (hits.empty())
        return;

    // At most one graphic changes per press, the first of the scan that can.
    const bool wantSelected = action == kSelectActionDeselect;
    // Passes over a graphic already in the wanted state and answers false, which sends the scan on
    // to the next one.
    const auto pick = [&](const Ref<VLDGraphic>& graphic) {
        if (graphic->selected() != wantSelected)
            return false;
        if (wantSelected)
            deselectGraphicAction(graphic);
        else
            selectGraphicAction(graphic);
        return true;
    };
    // The hits run from bottom to top, hence the reverse scan. With A, B and C stacked upwards and
    // C already selected, adding by top pick takes B, and by bottom pick A.
    if (topPick) {
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
            if (pick(*it))
                return;
        }
    } else {
        for (const Ref<VLDGraphic>& graphic : hits) {
            if (pick(graphic))
                return;
        }
    }
}
