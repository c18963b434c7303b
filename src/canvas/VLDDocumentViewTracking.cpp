/*
 * Turns a mouse press into selecting, dragging, knob or node editing, or a rubber band. The press
 * is first hit-tested, and the selection is settled from the result and the modifier keys. Control
 * then passes to one of the tracking helpers, whose result tells whether the press is used up. A
 * press that led to no drag can end by moving the selection to another graphic in the stack under
 * the point. A second, simpler entry pans, moves the selection, or adds or removes one graphic
 * before moving.
 */
#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasApplication.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/EventSource.h"

#include <algorithm>
#include <optional>

using platform::Point;
using platform::Ref;

namespace {

using GraphicList = std::vector<Ref<VLDGraphic>>;

constexpr platform::EventMask kTrackingDragOrRelease =
    platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask;
// The path classes whose vertex the graphic details drawer follows when a knob is pressed and let go.
constexpr std::string_view kContinuousBezierClassName = "VLDContinuousBezier";

// Compares by identity, so only the very same object counts as a match.
bool contains(const GraphicList& graphics, const VLDGraphic* graphic) {
    return std::any_of(graphics.begin(), graphics.end(),
                       [graphic](const Ref<VLDGraphic>& each) { return each.get() == graphic; });
}

} // namespace

// Takes drag events off the queue up to and including the release, so that nothing later reacts to
// the rest of this press. Without an event source it returns at once.
void VLDDocumentView::swallowMouseUntilRelease() {
    platform::EventSource* events = eventSource();
    while (std::optional<platform::Event> next =
               events ? events->nextEvent(kTrackingDragOrRelease) : std::nullopt) {
        if (next->type() != platform::EventType::leftMouseDragged)
            break;
    }
}

void VLDDocumentView::recordAndClearSelection() {
    const GraphicList ordered = orderedSelectedGraphics();
    // Must be read before the selection is cleared. If nothing is selected the earlier value
    // stays, so a second clear does not wipe what the first one recorded.
    if (!ordered.empty())
        lastClearedSelection_ = ordered.front().get();
    clearSelectionAction();
}

void VLDDocumentView::selectAndTrackMouseWithEvent(const platform::Event& event) {
    trackPressWithEvent(event, false);
}

void VLDDocumentView::nodeEditAndTrackMouseWithEvent(const platform::Event& event) {
    trackPressWithEvent(event, true);
}

// Shared by the select and node-edit tools, which differ only in nodeEdit. Helpers called from
// here may run their own event loops, so by the time it returns the mouse may already be up.
void VLDDocumentView::trackPressWithEvent(const platform::Event& event, bool nodeEdit) {
    const platform::ModifierFlags flags = event.modifierFlags();
    const bool shift = flags & platform::kShiftKeyFlag;
    const bool command = flags & platform::kCommandKeyFlag;
    const Point point = convertPointFromWindow(event.locationInWindow());
    const GraphicList hits = hitTesting_.selCheckGraphicsUnderPoint(point);
    const GraphicList selectedHits = hitTesting_.selectedGraphicsInArray(hits);
    std::int64_t knob = kNoKnob;
    Ref<VLDGraphic> knobGraphic;
    const bool knobHit = hitTesting_.knobsAtPoint(point, selectedHits, &knob, &knobGraphic, flags);
    // The node-edit tool selects, deselects or drags the path node under the press instead.
    std::optional<VLDNode> node;
    if (nodeEdit && knobHit) {
        VLDNode conflict;
        // editKnob may name a node that conflicts with the pressed one; that node leaves the
        // selection. A default VLDNode means there was no conflict.
        if (knobGraphic && knobGraphic->editKnob(knob, nodes, &conflict)) {
            if (conflict != VLDNode{})
                deselectNode(conflict);
            node = VLDNode{knobGraphic->graphicTag(), knob};
        }
    }
    const bool rulerOn = document_ && document_->layerWindow() && document_->layerWindow()->isRulerOn();
    lastFocusClickPoint_ = point;
    lastFocusClickValid_ = true;

    const auto rubberband = [&] {
        // Option inverts the drag-select setting.
        const std::int32_t setting =
            canvasApplication() ? canvasApplication()->dragSelect() : kDragSelectTouching;
        const bool option = flags & platform::kOptionKeyFlag;
        // With the setting on touching, a plain drag takes whatever the path crosses. Holding
        // Option compares against enclosing instead, which fails, so only graphics inside the path
        // are taken.
        const bool touching = option ? setting == kDragSelectEnclosing : setting == kDragSelectTouching;
        rubberband_.rubberbandSelectWithEvent(event, touching ? &ViewRubberband::graphicsIntersectingPath
                                                              : &ViewRubberband::graphicsInsidePath);
    };
    const auto cycleThroughStack = [&] {
        // Cycling needs a selected graphic under the point and at least one more graphic there to
        // move on to.
        if (selectedHits.empty() || hits.size() < 2)
            return;
        const Ref<VLDGraphic> next =
            hitTesting_.sortOutHitGraphicAtPoint(point, shift, hits, knobGraphic.get(), flags);
        // In node editing the graphic whose node was pressed keeps the selection as it is.
        if (next && !(nodeEdit && next == knobGraphic)) {
            recordAndClearSelection();
            selectGraphicAction(next);
        }
    };

    // A plain press on a selected graphic moves the selection as it is.
    bool selectedNow = false;
    if (command || shift || knobHit || selectedHits.empty()) {
        const Ref<VLDGraphic> picked =
            hitTesting_.sortOutHitGraphicAtPoint(point, shift, hits, knobGraphic.get(), flags);
        // Noted before the selection is cleared below, since after that the graphic could no
        // longer tell whether it was selected when the press came.
        const bool wasSelected = picked && picked->selected();
        if (shift) {
            if (!picked) {
                rubberband();
                return;
            }
            if (wasSelected)
                deselectGraphicAction(picked);
            else
                selectGraphicAction(picked);
            // A Shift press never moves anything.
            swallowMouseUntilRelease();
            return;
        }
        // When the only selected graphic is the one hit, it is asked for a knob directly, unless
        // the earlier hit test already named it as the knob's owner. A knob found here keeps the
        // selection too.
        if (selectedHits.size() == 1 && picked && orderedSelectedGraphics().size() == 1 &&
            picked != knobGraphic)
            knob = picked->knobUnderPoint(point);
        // A press on a knob keeps the selection.
        const bool kept = knob != kNoKnob;
        if (!kept)
            recordAndClearSelection();
        const GraphicList candidates =
            document_
                ? document_->layerGraphics().graphicsForAllInstantiatedUnlockedLayersIncludeGuides(rulerOn)
                : GraphicList{};
        // A hit outside the candidate list is treated like a press on empty canvas and starts a
        // rubber band.
        if (!picked || !contains(candidates, picked.get())) {
            rubberband();
            return;
        }
        if (!kept) {
            selectGraphicAction(picked);
            selectedNow = true;
        }
        // Knobs and nodes respond only on a graphic that was selected before this press and is not
        // locked against moving. One selected just now goes on to the move below.
        if (wasSelected && !picked->moveLock()) {
            const std::int64_t pressedKnob = picked == knobGraphic ? knob : picked->knobUnderPoint(point);
            if (pressedKnob != kNoKnob && node) {
                // A press without a drag toggles the node: an unselected one is selected, and a
                // selected one is deselected only after tracking reports that it was not dragged.
                if (selectedNode(*node)) {
                    if (knobTracking_.trackNodesWithEvent(event))
                        return;
                    deselectNode(*node);
                } else {
                    selectNode(*node);
                }
                if (VLDGraphic* owner = graphicOfNode(*node))
                    setNeedsDisplayInRect(owner->selectedBoundsRectForNode(*node));
                cycleThroughStack();
                return;
            }
            if (pressedKnob != kNoKnob) {
                if (knobTracking_.trackKnob(pressedKnob, *picked, event))
                    return;
                // A knob let go without a drag points the details drawer at that vertex of a plain path.
                const std::string_view name = picked->className();
                GraphicController* controller = document_ ? document_->graphicController() : nullptr;
                GraphicDetailsDrawer* drawer = controller ? controller->graphicDetailsDrawer() : nullptr;
                auto* path = dynamic_cast<VLDBezier*>(picked.get());
                if (path && (name == VLDBezier::kClassName || name == kContinuousBezierClassName) && drawer &&
                    drawer->vldDrawerState() == kDrawerStateOpen) {
                    path->setLastTickledVertex(pressedKnob);
                    drawer->performDeferredSync(kSyncGDetailsDrawer);
                    invalidateGraphic(*picked);
                }
                cycleThroughStack();
                return;
            }
        }
    }
    // The move has to stand first in this test, so that a graphic selected by this press can be
    // dragged at once. If there is no drag, selectedNow stops the cycling, which could otherwise
    // replace the selection just made.
    if (selectionDrag_.moveSelectedGraphicsWithEvent(event) || selectedNow)
        return;
    cycleThroughStack();
}

void VLDDocumentView::selectAndMoveWithEvent(const platform::Event& event) {
    const platform::ModifierFlags flags = event.modifierFlags();
    const std::size_t count = selectedGraphics().size();
    if (flags & platform::kOptionKeyFlag) {
        runInstalledTool(CanvasTool::pan, event);
        return;
    }
    // Command removes a graphic only if more than one is selected, so the selection cannot be
    // emptied this way. With three selected, a Command press on one of them drops it and moves the
    // other two; with one selected, Command alone simply moves it.
    const bool deselecting = (flags & platform::kCommandKeyFlag) && count > 1;
    if (!deselecting && count > 0 && !(flags & platform::kShiftKeyFlag)) {
        selectionDrag_.moveSelectedGraphicsWithEvent(event);
        return;
    }
    // The bottom-most graphic under the press that can change joins or leaves the selection.
    for (const Ref<VLDGraphic>& graphic :
         hitTesting_.selCheckGraphicsUnderPoint(convertPointFromWindow(event.locationInWindow()))) {
        // Removal looks for a selected graphic and adding for an unselected one; hits already in
        // the wanted state are passed over. If no hit qualifies, nothing changes and nothing
        // moves.
        if (graphic->selected() != deselecting)
            continue;
        if (deselecting)
            deselectGraphicAction(graphic);
        else
            selectGraphicAction(graphic);
        selectionDrag_.moveSelectedGraphicsWithEvent(event);
        return;
    }
}
