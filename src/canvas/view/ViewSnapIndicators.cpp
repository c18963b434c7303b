/*
 * Each kind's indicator lives in one array slot, filled by the first request that succeeds and
 * then shared by later requests, hiding and release.
 */
#include "canvas/view/ViewSnapIndicators.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasAppHooks.h"

using platform::Ref;

ViewSnapIndicators::ViewSnapIndicators(VLDDocumentView& view) : view_(view) {}

ViewSnapIndicators::~ViewSnapIndicators() = default;

CanvasSnapIndicator* ViewSnapIndicators::snapIndicator(CanvasSnapKind kind) {
    Ref<CanvasSnapIndicator>& slot = snaps[static_cast<std::size_t>(kind)];
    // A failed attempt leaves the slot null, so the next request tries again.
    if (!slot && view_.controller_ != nullptr) {
        if (CanvasAppHooks* services = canvasAppHooks())
            slot = services->makeSnapIndicator(kind, view_);
    }
    return slot.get();
}

void ViewSnapIndicators::clearSnaps() {
    for (CanvasSnapKind kind :
         {CanvasSnapKind::vertex, CanvasSnapKind::horizontalGuide, CanvasSnapKind::verticalGuide,
          CanvasSnapKind::orientGuide, CanvasSnapKind::list, CanvasSnapKind::drawing}) {
        // Reads the slot directly, as snapIndicator would make missing indicators just to hide
        // them.
        if (const Ref<CanvasSnapIndicator>& snap = snaps[static_cast<std::size_t>(kind)])
            snap->snapSnap(false);
    }
}

void ViewSnapIndicators::releaseAll() {
    for (Ref<CanvasSnapIndicator>& snap : snaps)
        snap = nullptr;
}
