/*
 * Undo by exchanging whole states: each run copies the graphic before overwriting it and registers
 * that copy, so undo and redo keep alternating.
 */
#include "canvas/SnapshotUndo.h"

#include "model/VLDGraphic.h"

#include "platform/UndoManager.h"

using platform::Ref;

void registerSnapshotUndo(platform::UndoManager& undo, void* owner, const Ref<VLDGraphic>& graphic,
                          const Ref<VLDGraphic>& snapshot) {
    undo.registerUndo(owner, [&undo, owner, graphic, snapshot] {
        const Ref<VLDGraphic> now = graphic->copy();
        graphic->takeKnobDragStateFrom(*snapshot);
        registerSnapshotUndo(undo, owner, graphic, now);
    });
}
