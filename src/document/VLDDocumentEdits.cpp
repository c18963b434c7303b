/*
 * Changes a document in steps that can be undone: its group edit mode, and the path or one path
 * segment of a bezier graphic. The inverse registered with a change calls the same method with old
 * and new exchanged, so running it registers its own opposite, which serves redo. Both path
 * changes go through swapPathOf, which wraps redrawing, undo registration and the panel update
 * around the swap it is handed.
 */
#include "document/VLDDocument.h"

#include "document/VLDLayer.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

using platform::Ref;

GraphicDetailsDrawer* VLDDocument::detailsDrawer() const {
    const GraphicController* graphics = graphicController();
    return graphics ? graphics->graphicDetailsDrawer() : nullptr;
}

// An unchanged mode returns early and leaves no undo step.
void VLDDocument::changeGroupEdit(std::int32_t mode) {
    if (mode == groupEditMode)
        return;
    const std::int32_t old = groupEditMode;
    undoManager()->registerUndo(this, [this, old] { changeGroupEdit(old); });
    setGroupEdit(mode);
    if (GraphicDetailsDrawer* drawer = detailsDrawer())
        drawer->performDeferredSync(kSyncGDetailsDrawer);
    refreshView();
    undoManager()->setActionName(localizedAppString("Change Group Edit"));
}

void VLDDocument::swapWithUndoVLDBezier(VLDBezier& graphic, const Ref<platform::BezierPath>& newBezier,
                                        const Ref<platform::BezierPath>& oldBezier) {
    // The swap runs before swapPathOf returns, so it may capture by reference. The inverse is
    // stored for later, so it copies its values and retains the graphic. Undo sets oldBezier as
    // passed; it is not compared with the graphic's present path.
    swapPathOf(
        graphic, [&] { graphic.setBezPath(newBezier); },
        [this, held = Ref<VLDBezier>::retaining(&graphic), newBezier, oldBezier] {
            swapWithUndoVLDBezier(*held, oldBezier, newBezier);
        });
}

void VLDDocument::swapWithUndoVLDBezier(VLDBezier& graphic, const Ref<VLDBezSegment>& newBezSeg,
                                        const Ref<VLDBezSegment>& oldBezSeg, std::size_t index) {
    if (!newBezSeg)
        return;
    swapPathOf(
        graphic,
        [&] {
            if (const Ref<platform::BezierPath> path = graphic.bezPath())
                swapBezSeg(*path, *newBezSeg, oldBezSeg.get(), index);
        },
        [this, held = Ref<VLDBezier>::retaining(&graphic), newBezSeg, oldBezSeg, index] {
            swapWithUndoVLDBezier(*held, oldBezSeg, newBezSeg, index);
        });
}

void VLDDocument::swapPathOf(VLDBezier& graphic, const std::function<void()>& swap,
                             std::function<void()> inverse) {
    GraphicView* view = graphicView();
    // Redrawn before and after: the new outline may reach beyond the old bounds.
    if (view)
        view->invalidateGraphic(graphic);
    swap();
    undoManager()->registerUndo(this, std::move(inverse));
    // Must follow the swap and precede the second redraw, which needs the new outline's bounds.
    graphic.invalidateBounds();
    if (view)
        view->invalidateGraphic(graphic);
    if (GraphicDetailsDrawer* drawer = detailsDrawer())
        enqueueDeferredPanelSync(drawer, kSyncGDetailsDrawer);
}
