/*
 * Answers questions about the open documents by asking the one installed hooks object afresh on
 * each call, so no document list is cached here. The drawing and palette queries filter that
 * answer by kind, keep its order and skip null entries.
 */
#include "app/VLDShellDocuments.h"

#include "app/OrderedDocumentsHooks.h"
#include "foundation/HookSlot.h"

namespace {

HookSlot<OrderedDocumentsHooks> orderedDocumentsHooksSlot;

} // namespace

std::vector<VLDShellDocument*> orderedDocuments() {
    const OrderedDocumentsHooks* hooks = orderedDocumentsHooksSlot.installed();
    return hooks ? hooks->orderedDocuments() : std::vector<VLDShellDocument*>{};
}

void installOrderedDocumentsHooks(OrderedDocumentsHooks* hooks) {
    orderedDocumentsHooksSlot.install(hooks);
}

std::vector<VLDShellDocument*> openDrawingDocuments() {
    std::vector<VLDShellDocument*> drawings;
    for (VLDShellDocument* document : orderedDocuments())
        if (document && document->documentKind() == VLDShellDocument::Kind::drawing)
            drawings.push_back(document);
    return drawings;
}

std::vector<VLDShellLibPalette*> openLibraryPalettes() {
    std::vector<VLDShellLibPalette*> palettes;
    // The kind is checked before libPalette is asked, so a palette answered by a document of
    // another kind is left out.
    for (VLDShellDocument* document : orderedDocuments())
        if (document && document->documentKind() == VLDShellDocument::Kind::library)
            if (VLDShellLibPalette* palette = document->libPalette())
                palettes.push_back(palette);
    return palettes;
}

bool hasOpenDrawingDocument() {
    return !openDrawingDocuments().empty();
}
