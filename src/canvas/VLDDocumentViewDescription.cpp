/*
 * Applies a text change across the selection and builds plain-text listings of the drawing, which
 * each graphic contributes to by describing itself.
 */
#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

#include <cstdio>
#include <iostream>

void VLDDocumentView::changeAttributes(const std::function<void(platform::TextAttributes&)>& change) {
    // The list is copied: a change may redraw and touch the selection.
    const Graphics selected = selectedGraphics();
    for (const platform::Ref<VLDGraphic>& graphic : selected)
        if (graphic->hasTextTarget())
            graphic->changeTextAttributes(change);
}

std::string VLDDocumentView::connectionDescriptionWithIndent(int indent) const {
    // With no document the list is empty, so the result is just the heading with a count of 0.
    const Graphics graphics =
        document_ ? document_->layerGraphics().graphicsForAllInstantiatedUnlockedLayersIncludeGuides(false)
                  : Graphics{};
    // The fixed words take 48 characters and a 64-bit count at most 20, so the heading fits with
    // its terminator.
    char head[96];
    std::snprintf(head, sizeof head, "connection description for %zu top level graphics.\n", graphics.size());
    std::string text = head;
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        text += graphic->connectionDescriptionWithIndent(indent + 1);
    return text;
}

std::string VLDDocumentView::dumpGraphicsLongForm() const {
    std::string text = "dumpStart\n";
    // Without a document or an active layer, only the start and end markers are returned.
    if (const VLDLayer* layer = document_ ? document_->activeLayer() : nullptr)
        for (const platform::Ref<VLDGraphic>& graphic : layer->layerGraphics())
            text += graphic->description() + "\n";
    text += "dumpEnd\n";
#ifndef NDEBUG
    std::clog << text;
#endif
    return text;
}
