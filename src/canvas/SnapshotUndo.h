#pragma once

#include "platform/Object.h"

class VLDGraphic;

namespace platform {
class UndoManager;
}

// Registers taking the graphic's state back from a copy of it, and on undo the way back to the state it
// leaves: for changes the reverse steps would not retrace (a drag that turns a wall, a connector
// re-routed when what it is glued to moves).
void registerSnapshotUndo(platform::UndoManager& undo, void* owner, const platform::Ref<VLDGraphic>& graphic,
                          const platform::Ref<VLDGraphic>& snapshot);
