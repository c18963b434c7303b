#pragma once

#include "document/GraphicReplacement.h"

#include <vector>

class VLDDocumentView;
class VLDLayer;

// Replacements of one layer waiting to be made in one pass, as a command taking many graphics apart or
// converting them gathers them: made one by one, each would move every graphic above it in the list. The
// layer's pass reads each graphic's index in the list as it stands, so they are made before the list is
// changed in any other way.
struct PendingReplacements {
    VLDLayer* layer = nullptr;
    std::vector<GraphicReplacement> runs;
    // The graphics going out stay in the drawing, their tags as they stand (a group's members taking its
    // place), rather than leaving it as converted graphics do.
    bool keptInDrawing = false;

    // Adds a run of layer's, making those of another layer waiting first.
    void add(VLDDocumentView& view, VLDLayer& into, GraphicReplacement run);
    // Makes the runs waiting, if any, and clears them.
    void flush(VLDDocumentView& view);
};
