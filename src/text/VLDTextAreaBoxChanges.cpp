/*
 * Changes a text area's box and keeps the change undoable by registering, in each undoable call,
 * an action that makes the opposite call on the graphic it is handed. Running that action
 * registers the next one, so undo and redo alternate without further bookkeeping.
 */
#include "text/VLDTextAreaBoxChanges.h"

#include "text/VLDTextArea.h"

#include "model/GraphicView.h"

#include <algorithm>

using platform::Rect;

void VLDTextAreaBoxChanges::swapOldBounds(const std::string& oldBounds, const std::string& newBounds) {
    // The strings are captured by value and passed back exchanged, so the action outlives this
    // short-lived object.
    area.registerUndo([oldBounds, newBounds](VLDGraphic& graphic) {
        VLDTextAreaBoxChanges(static_cast<VLDTextArea&>(graphic)).swapOldBounds(newBounds, oldBounds);
    });
    const Rect before = platform::rectFromString(oldBounds);
    const Rect after = platform::rectFromString(newBounds);
    area.willChange();
    area.invalidateBounds();
    area.setHiddenBounds(after);
    area.setHiddenBoundsValid(true);
    if (GraphicView* view = area.graphicView()) {
        view->setNeedsDisplayInRect(before);
        view->setNeedsDisplayInRect(after);
    }
    area.didChange();
}

void VLDTextAreaBoxChanges::setBoundsTextArea(const Rect& bounds) {
    Rect r = bounds;
    // Only the size is raised to the minimum; the origin stays as given.
    r.size.width = std::max(r.size.width, VLDTextArea::kMinWidth);
    r.size.height = std::max(r.size.height, VLDTextArea::kMinHeight);
    if (area.graphicDocument())
        if (GraphicView* view = area.graphicView())
            view->invalidateGraphic(area);
    area.setHiddenBounds(r);
    area.invalidateBounds();
    area.didChange();
}

void VLDTextAreaBoxChanges::undoSetBoundsTextArea(const Rect& bounds) {
    // The old bounds are captured before the call below replaces them.
    area.registerUndo([old = area.hiddenBounds()](VLDGraphic& graphic) {
        VLDTextAreaBoxChanges(static_cast<VLDTextArea&>(graphic)).undoSetBoundsTextArea(old);
    });
    setBoundsTextArea(bounds);
}

void VLDTextAreaBoxChanges::invalidateWithUndo() {
    GraphicView* view = area.graphicView();
    if (!view)
        return;
    view->setNeedsDisplayInRect(area.selectedBounds());
    // Marked stale between the two redisplays, so the second asks for the bounds anew.
    area.setSelectedBoundsValid(false);
    view->setNeedsDisplayInRect(area.selectedBounds());
    area.registerUndo([](VLDGraphic& graphic) {
        VLDTextAreaBoxChanges(static_cast<VLDTextArea&>(graphic)).invalidateWithUndo();
    });
}
