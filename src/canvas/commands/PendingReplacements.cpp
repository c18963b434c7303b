/*
 * Collects replacements while they target one layer and makes them as one batch, so the last ones
 * wait until a caller flushes.
 */
#include "canvas/commands/PendingReplacements.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphicRef.h"

#include <utility>

void PendingReplacements::add(VLDDocumentView& view, VLDLayer& into, GraphicReplacement run) {
    // Runs for layers A, A and then B: both of A's are made before B's is stored.
    if (layer != &into)
        flush(view);
    layer = &into;
    runs.push_back(std::move(run));
}

void PendingReplacements::flush(VLDDocumentView& view) {
    if (layer && !runs.empty() && keptInDrawing && view.document())
        view.document()->replacePreparedGraphics(*layer, GraphicReplacementRuns::of(runs));
    else if (layer && !runs.empty())
        view.replaceGraphics(*layer, runs);
    layer = nullptr;
    runs.clear();
}
